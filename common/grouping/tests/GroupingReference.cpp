/*
 * Walks recursively through the ways to split the students into groups whose sizes differ by at
 * most one, and hands each finished split to a callback. exists and fewestRepeats pass callbacks
 * that keep a running result in a captured variable, and both judge through keepsAllButRepeats.
 * Repeats are counted apart, so splits can be ranked by them. The problem is held by reference and
 * must outlive this object.
 */
#include "GroupingReference.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace kelvora::test {

void GroupingReference::forEachPartition(const std::function<void(const std::vector<int>&)>& visit) const
{
    const int n = problem_.studentCount();
    const int k = problem_.groupCount;
    // No students ends here too, as k >= 1 then exceeds n; past this point small is at least 1.
    if (k < 1 || k > n)
        return;
    // Blocks are opened in student order; afterwards the blocks are labelled by size, the
    // larger ones first, which is how the groups' sizes stand.
    const int small = n / k;
    const int large = n % k;
    std::vector<int> blockOf(static_cast<std::size_t>(n), -1);
    std::vector<int> blockSize;
    // Student s joins each open block in turn or opens the next one, so a block's number follows
    // its lowest student and no split arises under two numberings. blockSize is restored after
    // each branch; blockOf is simply overwritten before a leaf reads it.
    std::function<void(int)> step = [&](int s) {
        if (s == n) {
            int bigBlocks = 0;
            for (const int size : blockSize) {
                if (size != small && size != small + 1)
                    return;
                bigBlocks += size == small + 1 ? 1 : 0;
            }
            // Fitting sizes can still mean too few blocks: 4 students in 3 groups (small 1, large
            // 1) can end as 2 and 2.
            if (static_cast<int>(blockSize.size()) != k || bigBlocks != large)
                return;
            std::vector<int> label(static_cast<std::size_t>(k));
            // Block sizes 2, 3, 2 get labels 1, 0, 2: big blocks count from 0, small ones from
            // large.
            int nextBig = 0, nextSmall = large;
            for (int b = 0; b < k; ++b)
                label[static_cast<std::size_t>(b)] = blockSize[static_cast<std::size_t>(b)] == small + 1 && large > 0
                    ? nextBig++
                    : nextSmall++;
            std::vector<int> groupOf(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                groupOf[static_cast<std::size_t>(i)] =
                    label[static_cast<std::size_t>(blockOf[static_cast<std::size_t>(i)])];
            visit(groupOf);
            return;
        }
        const int limit = large > 0 ? small + 1 : small;
        for (int b = 0; b < static_cast<int>(blockSize.size()); ++b) {
            if (blockSize[static_cast<std::size_t>(b)] >= limit)
                continue;
            blockOf[static_cast<std::size_t>(s)] = b;
            ++blockSize[static_cast<std::size_t>(b)];
            step(s + 1);
            --blockSize[static_cast<std::size_t>(b)];
        }
        if (static_cast<int>(blockSize.size()) < k) {
            blockOf[static_cast<std::size_t>(s)] = static_cast<int>(blockSize.size());
            blockSize.push_back(1);
            step(s + 1);
            blockSize.pop_back();
        }
    };
    step(0);
}

bool GroupingReference::keepsAllButRepeats(const std::vector<int>& groupOf) const
{
    using Gender = GroupingProblem::Gender;
    const int n = problem_.studentCount();
    const int k = problem_.groupCount;
    const auto& rules = problem_.rules;
    // Per group: members, boys, girls, leaders, then the three levels.
    std::vector<std::array<int, 7>> tally(static_cast<std::size_t>(k), std::array<int, 7> {});
    std::array<int, 7> total {};
    for (int s = 0; s < n; ++s) {
        const auto i = static_cast<std::size_t>(s);
        std::array<int, 7> one {};
        one[0] = 1;
        one[1] = problem_.genders[i] == Gender::Boy ? 1 : 0;
        one[2] = problem_.genders[i] == Gender::Girl ? 1 : 0;
        one[3] = problem_.leaders[i] != 0 ? 1 : 0;
        // Levels 1 to 3 land in slots 4 to 6; a level below 1 adds to none.
        if (problem_.levels[i] >= 1)
            one[static_cast<std::size_t>(3 + problem_.levels[i])] = 1;
        for (std::size_t c = 0; c < one.size(); ++c) {
            tally[static_cast<std::size_t>(groupOf[i])][c] += one[c];
            total[c] += one[c];
        }
    }
    // Whole numbers keep the limit exact. With 7 students, 3 of them boys, a group of 3 is
    // measured against 9: 1 or 2 boys are off by 2 or 5 and pass, 0 or 3 are off by 9 or 12 and
    // fail.
    for (const auto& group : tally) {
        // |count - size * total / n| <= 1, multiplied out by n.
        if (rules.has(GroupRule::GenderBalance) &&
            (std::abs(group[1] * n - group[0] * total[1]) > n || std::abs(group[2] * n - group[0] * total[2]) > n))
            return false;
        if (rules.has(GroupRule::Leaders) && group[3] == 0)
            return false;
    }
    if (rules.has(GroupRule::LevelSpread)) {
        for (std::size_t level = 4; level < 7; ++level) {
            // Group size plays no part here: counts 0, 1, 1 pass and 0, 1, 2 fail.
            int least = n, most = 0;
            for (const auto& group : tally) {
                least = std::min(least, group[level]);
                most = std::max(most, group[level]);
            }
            if (most - least > 1)
                return false;
        }
    }
    const auto same = [&](const GroupingProblem::Pair& p) {
        return groupOf[static_cast<std::size_t>(p.first)] == groupOf[static_cast<std::size_t>(p.second)];
    };
    if (rules.has(GroupRule::Apart) && std::any_of(problem_.apart.begin(), problem_.apart.end(), same))
        return false;
    if (rules.has(GroupRule::Together) && !std::all_of(problem_.together.begin(), problem_.together.end(), same))
        return false;
    return true;
}

int GroupingReference::repeats(const std::vector<int>& groupOf) const
{
    // Students joined by a chain of together pairs are no repeat while that rule is on:
    // label each chain by spreading labels along the pairs until nothing changes.
    const int n = problem_.studentCount();
    std::vector<int> chain(static_cast<std::size_t>(n));
    for (int s = 0; s < n; ++s)
        chain[static_cast<std::size_t>(s)] = s;
    // With the rule off, each student keeps a label of their own. Labels only ever drop, so the
    // loop ends: pairs (1,2), (0,1) give 0, 0, 1 after one pass and 0, 0, 0 after the next.
    for (bool changed = problem_.rules.has(GroupRule::Together); changed;) {
        changed = false;
        for (const auto& [a, b] : problem_.together) {
            int& x = chain[static_cast<std::size_t>(a)];
            int& y = chain[static_cast<std::size_t>(b)];
            if (x != y) {
                x = y = std::min(x, y);
                changed = true;
            }
        }
    }
    int found = 0;
    for (const auto& [a, b] : problem_.repeated) {
        const auto i = static_cast<std::size_t>(a);
        const auto j = static_cast<std::size_t>(b);
        found += groupOf[i] == groupOf[j] && chain[i] != chain[j] ? 1 : 0;
    }
    return found;
}

bool GroupingReference::keeps(const std::vector<int>& groupOf) const
{
    return keepsAllButRepeats(groupOf) && (!problem_.rules.has(GroupRule::NoRepeats) || repeats(groupOf) == 0);
}

bool GroupingReference::exists() const
{
    bool found = false;
    // The walk runs to its end regardless, but keeps is skipped once found is set.
    forEachPartition([&](const std::vector<int>& groupOf) { found = found || keeps(groupOf); });
    return found;
}

int GroupingReference::fewestRepeats() const
{
    // 0 is a real result, so a negative value marks that nothing has qualified yet. NoRepeats is
    // not consulted here.
    int fewest = -1;
    forEachPartition([&](const std::vector<int>& groupOf) {
        if (keepsAllButRepeats(groupOf) && (fewest < 0 || repeats(groupOf) < fewest))
            fewest = repeats(groupOf);
    });
    return fewest;
}

} // namespace kelvora::test
