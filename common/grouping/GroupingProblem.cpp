/*
 * Builds the zero-based problem from the document and holds the arithmetic of its rules.
 * fromDocument copies the students, converts the pairs and switches off rules with nothing to act
 * on. The size, gender and level bounds computed here serve both the SAT encoding and keeps, which
 * checks a finished grouping, so a change to a bound reaches both. togetherRoots lets repeatsOf
 * pass over pairs that the together rule joins anyway.
 */
#include "grouping/GroupingProblem.h"

#include "core/GroupHistory.h"
#include "core/GroupRules.h"
#include "core/StudentList.h"

#include <algorithm>
#include <numeric>

namespace kelvora {
namespace {

std::vector<GroupingProblem::Pair> zeroBased(const std::vector<std::pair<int, int>>& pairs, int students)
{
    std::vector<GroupingProblem::Pair> result;
    for (const auto& [a, b] : pairs) {
        // Pairs come in as list positions from 1. With 3 students (1, 3) becomes (0, 2), while (2,
        // 4) and (2, 2) are left out, so later code can index by either member unchecked.
        if (a >= 1 && b >= 1 && a <= students && b <= students && a != b)
            result.emplace_back(a - 1, b - 1);
    }
    return result;
}

} // namespace

int GroupingProblem::groupSize(int group) const
{
    if (groupCount <= 0)
        return 0;
    const int n = studentCount();
    // 14 students in 4 groups give 14 / 4 = 3 and 14 % 4 = 2, so the sizes are 4, 4, 3, 3.
    return n / groupCount + (group < n % groupCount ? 1 : 0);
}

std::vector<int> GroupingProblem::groupSizes() const
{
    std::vector<int> sizes;
    for (int g = 0; g < groupCount; ++g)
        sizes.push_back(groupSize(g));
    return sizes;
}

GroupingProblem GroupingProblem::fromDocument(const StudentList& students, const GroupRules& rules,
                                              const GroupHistory& history, int groupCount, GroupRuleSet enabled)
{
    GroupingProblem problem;
    const int n = students.studentCount();
    // The three vectors grow together, one entry per student; studentCount reads the length of
    // genders and the others are indexed by the same number.
    for (int p = 1; p <= n; ++p) {
        const auto gender = students.cell(p, StudentList::Gender);
        problem.genders.push_back(gender == StudentList::Boy        ? Gender::Boy
                                      : gender == StudentList::Girl ? Gender::Girl
                                                                    : Gender::Other);
        problem.levels.push_back(static_cast<int>(rules.level(p)));
        problem.leaders.push_back(rules.isLeader(p) ? 1 : 0);
    }
    problem.apart = zeroBased(rules.apart, n);
    problem.together = zeroBased(rules.together, n);
    problem.repeated = zeroBased(history.pairsWithin(rules.memoryLength), n);
    problem.groupCount = groupCount;

    const auto any = [](const auto& values) {
        return std::any_of(values.begin(), values.end(), [](auto v) { return v != 0; });
    };
    // Rules are only ever taken away from `enabled`, so one switched off for this run stays off.
    // Leaders must go when nobody is marked, because keeps would otherwise reject every group for
    // having no leader.
    GroupRuleSet on = enabled;
    const auto keepIf = [&](GroupRule rule, bool meaningful) {
        if (!meaningful)
            on = on.without(rule);
    };
    keepIf(GroupRule::NoRepeats, !problem.repeated.empty());
    keepIf(GroupRule::LevelSpread, any(problem.levels));
    keepIf(GroupRule::Leaders, any(problem.leaders));
    keepIf(GroupRule::GenderBalance, rules.genderBalance);
    keepIf(GroupRule::Apart, !problem.apart.empty());
    keepIf(GroupRule::Together, !problem.together.empty());
    problem.rules = on;
    return problem;
}

std::pair<int, int> GroupingProblem::genderRange(int total, int size) const
{
    const int n = std::max(studentCount(), 1);
    // |count - size * total / n| <= 1, in whole numbers.
    const long long scaled = static_cast<long long>(total) * size;
    // The first case stops the bound at 0; the second rounds up. With 5 boys among 12 students and
    // a group of 4, scaled is 20, so low is 19 / 12 = 1 and high is 32 / 12 = 2.
    const long long low = scaled - n <= 0 ? 0 : (scaled - n + n - 1) / n;
    const long long high = (scaled + n) / n;
    return {static_cast<int>(low), static_cast<int>(std::min<long long>(high, size))};
}

std::pair<int, int> GroupingProblem::levelRange(int total) const
{
    const int k = std::max(groupCount, 1);
    // 5 students of a level over 3 groups give 5 / 3 = 1 and 7 / 3 = 2.
    return {total / k, (total + k - 1) / k};
}

std::vector<int> GroupingProblem::togetherRoots() const
{
    std::vector<int> root(static_cast<std::size_t>(studentCount()));
    std::iota(root.begin(), root.end(), 0);
    if (!rules.has(GroupRule::Together))
        return root;
    const auto find = [&](int s) {
        while (root[static_cast<std::size_t>(s)] != s)
            s = root[static_cast<std::size_t>(s)];
        return s;
    };
    for (const auto& [a, b] : together) {
        const int x = find(a);
        const int y = find(b);
        // The larger root always goes under the smaller, so a chain ends at its lowest student.
        // Pairs (1, 2) and (0, 2) first set root[2] = 1, then root[1] = 0. A pair already joined
        // has x == y and changes nothing.
        root[static_cast<std::size_t>(std::max(x, y))] = std::min(x, y);
    }
    // Flattens the chains, so that callers can compare two entries directly; in the example above
    // root[2] becomes 0.
    for (int s = 0; s < studentCount(); ++s)
        root[static_cast<std::size_t>(s)] = find(s);
    return root;
}

int GroupingProblem::repeatsOf(const std::vector<int>& groupOf) const
{
    const auto root = togetherRoots();
    int repeats = 0;
    for (const auto& [a, b] : repeated) {
        const auto i = static_cast<std::size_t>(a);
        const auto j = static_cast<std::size_t>(b);
        // Compares roots as well as groups, so a pair joined only through a chain is not counted
        // either.
        repeats += groupOf[i] == groupOf[j] && root[i] != root[j] ? 1 : 0;
    }
    return repeats;
}

bool GroupingProblem::keeps(const std::vector<int>& groupOf, int* repeats) const
{
    const int n = studentCount();
    const int k = groupCount;
    if (static_cast<int>(groupOf.size()) != n || k <= 0)
        return false;
    struct Tally {
        int members = 0, boys = 0, girls = 0, leaders = 0;
        int levels[3] = {0, 0, 0};
    };
    std::vector<Tally> tallies(static_cast<std::size_t>(k));
    int boys = 0, girls = 0;
    int levelTotals[3] = {0, 0, 0};
    for (int s = 0; s < n; ++s) {
        const int g = groupOf[static_cast<std::size_t>(s)];
        // The index is checked before it is used on the tallies. Returning here, or on a wrong
        // length above, leaves `repeats` unwritten.
        if (g < 0 || g >= k)
            return false;
        auto& tally = tallies[static_cast<std::size_t>(g)];
        const auto i = static_cast<std::size_t>(s);
        ++tally.members;
        tally.boys += genders[i] == Gender::Boy ? 1 : 0;
        tally.girls += genders[i] == Gender::Girl ? 1 : 0;
        boys += genders[i] == Gender::Boy ? 1 : 0;
        girls += genders[i] == Gender::Girl ? 1 : 0;
        tally.leaders += leaders[i] != 0 ? 1 : 0;
        // Students with no level count as members but towards no level total.
        if (levels[i] >= 1 && levels[i] <= 3) {
            ++tally.levels[levels[i] - 1];
            ++levelTotals[levels[i] - 1];
        }
    }
    const int found = repeatsOf(groupOf);
    // Written before the rules are checked, so the caller gets the count even when a rule then
    // fails.
    if (repeats)
        *repeats = found;
    for (int g = 0; g < k; ++g) {
        const auto& tally = tallies[static_cast<std::size_t>(g)];
        // Sizes are compared by group index, not as a set: with 5 students in 2 groups, group 0
        // must hold the 3.
        if (tally.members != groupSize(g))
            return false;
        if (rules.has(GroupRule::GenderBalance)) {
            // Students of gender Other are in neither tally, yet they count in the group size and
            // class size behind the even share.
            const auto [boysLow, boysHigh] = genderRange(boys, tally.members);
            const auto [girlsLow, girlsHigh] = genderRange(girls, tally.members);
            if (tally.boys < boysLow || tally.boys > boysHigh || tally.girls < girlsLow || tally.girls > girlsHigh)
                return false;
        }
        if (rules.has(GroupRule::LevelSpread)) {
            for (int level = 0; level < 3; ++level) {
                const auto [low, high] = levelRange(levelTotals[level]);
                if (tally.levels[level] < low || tally.levels[level] > high)
                    return false;
            }
        }
        if (rules.has(GroupRule::Leaders) && tally.leaders == 0)
            return false;
    }
    const auto same = [&](const Pair& pair) {
        return groupOf[static_cast<std::size_t>(pair.first)] == groupOf[static_cast<std::size_t>(pair.second)];
    };
    if (rules.has(GroupRule::Apart) && std::any_of(apart.begin(), apart.end(), same))
        return false;
    if (rules.has(GroupRule::Together) && !std::all_of(together.begin(), together.end(), same))
        return false;
    return !rules.has(GroupRule::NoRepeats) || found == 0;
}

} // namespace kelvora
