#include "grouping/GroupingEngine.h"

#include "GroupingReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

using namespace kelvora;
using kelvora::test::GroupingReference;
using Gender = GroupingProblem::Gender;
using Status = GroupSearch::Status;

namespace {

// A small class with random genders, levels, leaders, pairs, past rounds and rules on.
GroupingProblem randomClass(std::mt19937& random)
{
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    GroupingProblem problem;
    const int n = 4 + static_cast<int>(random() % 9);
    problem.groupCount = 2 + static_cast<int>(random() % static_cast<unsigned>(std::min(3, n / 2 - 1)));
    const bool levels = chance(50);
    const bool leaders = chance(50);
    for (int s = 0; s < n; ++s) {
        problem.genders.push_back(chance(10) ? Gender::Other : chance(50) ? Gender::Boy : Gender::Girl);
        problem.levels.push_back(levels ? static_cast<int>(random() % 4) : 0);
        problem.leaders.push_back(leaders && chance(40) ? 1 : 0);
    }
    std::set<std::pair<int, int>> used;
    const auto pair = [&] {
        const int a = static_cast<int>(random() % static_cast<unsigned>(n));
        int b = static_cast<int>(random() % static_cast<unsigned>(n - 1));
        b += b >= a ? 1 : 0;
        return std::make_pair(std::min(a, b), std::max(a, b));
    };
    for (int i = static_cast<int>(random() % 4); i > 0; --i) {
        if (const auto p = pair(); used.insert(p).second)
            problem.apart.push_back(p);
    }
    for (int i = static_cast<int>(random() % 3); i > 0; --i) {
        if (const auto p = pair(); used.insert(p).second)
            problem.together.push_back(p);
    }
    // Past rounds: random groups of two to four.
    std::set<std::pair<int, int>> repeated;
    for (int round = chance(60) ? 1 + static_cast<int>(random() % 2) : 0; round > 0; --round) {
        std::vector<int> order(static_cast<std::size_t>(n));
        for (int s = 0; s < n; ++s)
            order[static_cast<std::size_t>(s)] = s;
        std::shuffle(order.begin(), order.end(), random);
        const int size = 2 + static_cast<int>(random() % 3);
        for (int start = 0; start < n; start += size) {
            for (int i = start; i < std::min(n, start + size); ++i) {
                for (int j = i + 1; j < std::min(n, start + size); ++j)
                    repeated.insert({std::min(order[i], order[j]), std::max(order[i], order[j])});
            }
        }
    }
    problem.repeated.assign(repeated.begin(), repeated.end());
    GroupRuleSet rules = GroupRuleSet::none();
    for (const GroupRule rule : GroupRuleDropOrder) {
        if (chance(70))
            rules = rules.with(rule);
    }
    problem.rules = rules;
    return problem;
}

// The reference's answer to "which rules to drop".
std::vector<GroupRule> referenceToDrop(const GroupingProblem& problem)
{
    std::vector<GroupRule> active;
    for (const GroupRule rule : GroupRuleDropOrder) {
        if (problem.rules.has(rule))
            active.push_back(rule);
    }
    const auto exists = [&](GroupRuleSet rules) {
        GroupingProblem changed = problem;
        changed.rules = rules;
        return GroupingReference(changed).exists();
    };
    for (const GroupRule rule : active) {
        if (exists(problem.rules.without(rule)))
            return {rule};
    }
    GroupRuleSet rules = problem.rules;
    std::vector<GroupRule> dropped;
    for (const GroupRule rule : active) {
        rules = rules.without(rule);
        dropped.push_back(rule);
        if (exists(rules))
            return dropped;
    }
    return {};
}

std::vector<int> groupOfStudents(const std::vector<std::vector<int>>& groups, int students)
{
    std::vector<int> groupOf(static_cast<std::size_t>(students), -1);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (const int p : groups[g])
            groupOf[static_cast<std::size_t>(p - 1)] = static_cast<int>(g);
    }
    return groupOf;
}

GroupingProblem plainClass(int boys, int girls, int groups)
{
    GroupingProblem problem;
    for (int s = 0; s < boys + girls; ++s) {
        problem.genders.push_back(s < boys ? Gender::Boy : Gender::Girl);
        problem.levels.push_back(0);
        problem.leaders.push_back(0);
    }
    problem.groupCount = groups;
    problem.rules = GroupRuleSet::none().with(GroupRule::GenderBalance);
    return problem;
}

} // namespace

// Every rule alone and together, on a few hundred small classes: the engine finds a
// grouping exactly when the reference over all partitions does, the grouping keeps every
// rule, the fewest repeats are the true minimum, and the rules to drop are the reference's;
// with the depth-first search deciding, and with everything left to the SAT solver.
TEST(GroupingEngine, AgreesWithEveryPartition)
{
    std::mt19937 random(20261218);
    int found = 0, none = 0, fallbacks = 0;
    GroupingBudgets solverOnly;
    solverOnly.search = 0;
    std::vector<std::pair<unsigned, GroupingBudgets>> runs {{1u, GroupingBudgets {}}};
    if (SatGrouping::Available)
        runs.push_back({77u, solverOnly});
    for (int c = 0; c < 300; ++c) {
        const GroupingProblem problem = randomClass(random);
        const GroupingReference reference(problem);
        SCOPED_TRACE("case " + std::to_string(c));
        for (const auto& [seed, budgets] : runs) {
            RunnerRandom draws(seed);
            const auto outcome = GroupingEngine::compute(problem, draws, budgets);
            ASSERT_NE(outcome.status, Status::Undecided);
            const bool exists = reference.exists();
            ASSERT_EQ(outcome.status == Status::Found, exists);
            if (exists) {
                ++found;
                EXPECT_TRUE(reference.keeps(groupOfStudents(outcome.groups, problem.studentCount())));
                EXPECT_TRUE(problem.keeps(groupOfStudents(outcome.groups, problem.studentCount())));
                continue;
            }
            ++none;
            EXPECT_EQ(outcome.toDrop, referenceToDrop(problem));
            if (outcome.toDrop == std::vector<GroupRule> {GroupRule::NoRepeats}) {
                ++fallbacks;
                ASSERT_TRUE(outcome.fewestRepeats);
                const auto groupOf = groupOfStudents(outcome.fewestRepeats->groups, problem.studentCount());
                EXPECT_TRUE(reference.keepsAllButRepeats(groupOf));
                EXPECT_EQ(reference.repeats(groupOf), outcome.fewestRepeats->repeats);
                EXPECT_EQ(outcome.fewestRepeats->repeats, reference.fewestRepeats());
                EXPECT_TRUE(outcome.fewestRepeats->proven);
            }
        }
    }
    // The table holds both answers and the fallback often enough to mean something.
    EXPECT_GT(found, 100);
    EXPECT_GT(none, 50);
    EXPECT_GT(fallbacks, 10);
}

// The fewest repeats with "no repeats" left on or off, on classes where zero is often out of
// reach: the true minimum and a grouping that has it.
TEST(GroupingEngine, FewestRepeatsIsTheMinimum)
{
    std::mt19937 random(7);
    for (int c = 0; c < 150; ++c) {
        GroupingProblem problem = randomClass(random);
        SCOPED_TRACE("case " + std::to_string(c));
        const GroupingReference reference(problem);
        const int fewest = reference.fewestRepeats();
        std::vector<int> order(static_cast<std::size_t>(problem.studentCount()));
        for (int s = 0; s < problem.studentCount(); ++s)
            order[static_cast<std::size_t>(s)] = problem.studentCount() - 1 - s;
        const auto result = GroupSearch(problem, order).fewestRepeats();
        if (fewest < 0) {
            EXPECT_EQ(result.status, Status::None);
            continue;
        }
        ASSERT_EQ(result.status, Status::Found);
        EXPECT_EQ(result.repeats, fewest);
        EXPECT_TRUE(result.proven);
        EXPECT_LE(GroupSearch(problem, order).partnerLowerBound(), fewest);
        EXPECT_TRUE(reference.keepsAllButRepeats(result.groupOf));

        // Started from a grouping that keeps the other rules, the search ends at the same
        // minimum.
        GroupingProblem others = problem;
        others.rules = problem.rules.without(GroupRule::NoRepeats);
        const auto incumbent = GroupSearch(others, order).find();
        ASSERT_EQ(incumbent.status, Status::Found);
        const auto fromIncumbent =
            GroupSearch(problem, order).fewestRepeats(GroupSearch::DefaultNodeBudget, incumbent.groupOf);
        EXPECT_EQ(fromIncumbent.repeats, fewest);
        EXPECT_TRUE(fromIncumbent.proven);
        EXPECT_TRUE(reference.keepsAllButRepeats(fromIncumbent.groupOf));
    }
}

struct BlockingCase {
    const char* name;
    GroupingProblem problem;
    std::vector<GroupRule> toDrop;
};

// Each rule alone leaves no grouping, and the engine names it; sizes that cannot be met
// name nothing.
TEST(GroupingEngine, NamesTheRuleThatBlocks)
{
    std::vector<BlockingCase> cases;
    {
        // Student 0 was with everyone: it can have no new partner.
        GroupingProblem p = plainClass(2, 2, 2);
        p.repeated = {{0, 1}, {0, 2}, {0, 3}};
        p.rules = p.rules.with(GroupRule::NoRepeats);
        cases.push_back({"no repeats", p, {GroupRule::NoRepeats}});
    }
    {
        // The two "상" students must go together, but two groups take one each.
        GroupingProblem p = plainClass(2, 2, 2);
        p.levels = {1, 1, 0, 0};
        p.together = {{0, 1}};
        p.rules = p.rules.with(GroupRule::LevelSpread).with(GroupRule::Together);
        cases.push_back({"level spread", p, {GroupRule::LevelSpread}});
    }
    {
        GroupingProblem p = plainClass(3, 3, 2);
        p.leaders = {1, 0, 0, 0, 0, 0};
        p.rules = p.rules.with(GroupRule::Leaders);
        cases.push_back({"leaders", p, {GroupRule::Leaders}});
    }
    {
        // Four boys kept together in one of two groups of four.
        GroupingProblem p = plainClass(4, 4, 2);
        p.together = {{0, 1}, {1, 2}, {2, 3}};
        p.rules = p.rules.with(GroupRule::Together);
        cases.push_back({"gender balance", p, {GroupRule::GenderBalance}});
    }
    {
        // Three students kept apart from one another, two groups.
        GroupingProblem p = plainClass(3, 3, 2);
        p.apart = {{0, 1}, {0, 2}, {1, 2}};
        p.rules = p.rules.with(GroupRule::Apart);
        cases.push_back({"apart", p, {GroupRule::Apart}});
    }
    {
        // A chain of three together, groups of two.
        GroupingProblem p = plainClass(2, 2, 2);
        p.together = {{0, 1}, {1, 2}};
        p.rules = p.rules.with(GroupRule::Together);
        cases.push_back({"together", p, {GroupRule::Together}});
    }
    {
        // Neither rule alone: the first rules of the order that together leave a grouping.
        GroupingProblem p = plainClass(3, 3, 2);
        p.leaders = {1, 0, 0, 0, 0, 0};
        p.apart = {{0, 1}, {0, 2}, {1, 2}};
        p.rules = p.rules.with(GroupRule::Leaders).with(GroupRule::Apart);
        cases.push_back({"leaders and apart", p, {GroupRule::Leaders, GroupRule::GenderBalance, GroupRule::Apart}});
    }
    {
        GroupingProblem p = plainClass(1, 1, 3);
        cases.push_back({"more groups than students", p, {}});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerRandom random(5);
        const auto outcome = GroupingEngine::compute(c.problem, random);
        EXPECT_EQ(outcome.status, Status::None);
        EXPECT_EQ(outcome.toDrop, c.toDrop);
        EXPECT_EQ(outcome.toDrop, referenceToDrop(c.problem));
        EXPECT_EQ(outcome.fewestRepeats.has_value(), c.toDrop == std::vector<GroupRule> {GroupRule::NoRepeats});
    }
}

// Without rules the grouping is a plain deal of the drawn order; one seed gives one grouping;
// the rules never change the draws.
TEST(GroupingEngine, DrawsComeFromTheSeedAlone)
{
    GroupingProblem plain = plainClass(7, 6, 3);
    plain.rules = GroupRuleSet::none();
    GroupingProblem ruled = plain;
    ruled.rules = GroupRuleSet::all().without(GroupRule::Leaders);
    ruled.apart = {{0, 1}, {2, 3}};
    ruled.together = {{4, 5}};
    ruled.repeated = {{6, 7}, {8, 9}};

    std::set<std::vector<std::vector<int>>> seen;
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        RunnerRandom a(seed), b(seed), c(seed), d(seed);
        const auto order = GroupingEngine::drawOrder(plain.studentCount(), d);
        const auto first = GroupingEngine::compute(plain, a);
        const auto again = GroupingEngine::compute(plain, b);
        const auto withRules = GroupingEngine::compute(ruled, c);
        EXPECT_EQ(first.groups, again.groups);
        EXPECT_EQ(a.state(), d.state());
        EXPECT_EQ(c.state(), d.state());
        ASSERT_EQ(withRules.status, Status::Found);
        EXPECT_TRUE(ruled.keeps(groupOfStudents(withRules.groups, ruled.studentCount())));
        std::vector<std::vector<int>> deal(3);
        for (std::size_t i = 0; i < order.size(); ++i)
            deal[i % 3].push_back(order[i] + 1);
        EXPECT_EQ(first.groups, deal);
        seen.insert(first.groups);
    }
    EXPECT_GT(seen.size(), 15u);
}

// Impossible classes are proven so in a handful of steps, however large the class: three
// students kept apart, two groups.
TEST(GroupingEngine, ProvesSmallContradictionsQuickly)
{
    for (const int half : {5, 10, 20, 40}) {
        GroupingProblem p = plainClass(half, half, 2);
        p.rules = GroupRuleSet::all();
        p.apart = {{0, 1}, {0, 2}, {1, 2}};
        std::vector<int> order(static_cast<std::size_t>(p.studentCount()));
        for (int s = 0; s < p.studentCount(); ++s)
            order[static_cast<std::size_t>(s)] = s;
        const auto result = GroupSearch(p, order).find();
        EXPECT_EQ(result.status, Status::None);
        EXPECT_LE(result.nodes, 10);
    }
}

// Classes too large for the partition reference: the depth-first search and the SAT solver,
// each exact, agree on every one, and each grouping found keeps every rule.
TEST(GroupingEngine, SearchAndSolverAgreeOnLargerClasses)
{
    if (!SatGrouping::Available)
        GTEST_SKIP() << "compares with the SAT solver, which this build goes without";
    std::mt19937 random(31);
    int compared = 0, found = 0;
    for (int c = 0; c < 60; ++c) {
        SCOPED_TRACE("case " + std::to_string(c));
        GroupingProblem problem;
        const int n = 16 + static_cast<int>(random() % 15);
        problem.groupCount = 3 + static_cast<int>(random() % 4);
        for (int s = 0; s < n; ++s) {
            problem.genders.push_back(s % 2 ? Gender::Boy : Gender::Girl);
            problem.levels.push_back(1 + static_cast<int>(random() % 3));
            problem.leaders.push_back(random() % 3 == 0 ? 1 : 0);
        }
        std::set<std::pair<int, int>> pairs;
        const int pairCount = n * (1 + static_cast<int>(random() % 4));
        while (static_cast<int>(pairs.size()) < pairCount) {
            const int a = static_cast<int>(random() % static_cast<unsigned>(n));
            const int b = static_cast<int>(random() % static_cast<unsigned>(n));
            if (a != b)
                pairs.insert({std::min(a, b), std::max(a, b)});
        }
        problem.repeated.assign(pairs.begin(), pairs.end());
        problem.apart = {{0, 1}, {2, 3}};
        problem.together = {{4, 5}};
        problem.rules = GroupRuleSet::all();
        std::vector<int> order(static_cast<std::size_t>(n));
        for (int s = 0; s < n; ++s)
            order[static_cast<std::size_t>(s)] = s;
        const auto searched = GroupSearch(problem, order).find(2'000'000);
        const auto solved = SatGrouping::find(problem, order);
        ASSERT_NE(solved.status, Status::Undecided);
        if (solved.status == Status::Found) {
            EXPECT_TRUE(problem.keeps(solved.groupOf));
        }
        if (searched.status == Status::Undecided)
            continue;
        ++compared;
        found += searched.status == Status::Found ? 1 : 0;
        EXPECT_EQ(searched.status, solved.status);
        if (searched.status == Status::Found) {
            EXPECT_TRUE(problem.keeps(searched.groupOf));
        }
    }
    EXPECT_GT(compared, 50);
    // Both answers, often enough to mean something.
    EXPECT_GT(found, 10);
    EXPECT_GT(compared - found, 10);
}

// A class too large for the exact fallback: with a small repeats budget the engine still
// offers a grouping that keeps every other rule, with its true count of repeats and a lower
// bound no larger.
TEST(GroupingEngine, LargeClassFallbackKeepsTheOtherRules)
{
    std::mt19937 random(5);
    GroupingProblem problem = plainClass(12, 12, 4);
    problem.rules = GroupRuleSet::all().without(GroupRule::Leaders);
    for (int s = 0; s < problem.studentCount(); ++s)
        problem.levels[static_cast<std::size_t>(s)] = 1 + s % 3;
    problem.apart = {{0, 1}, {2, 3}};
    problem.together = {{4, 5}};
    // Everyone remembered with nearly everyone: zero repeats are out of reach.
    for (int a = 0; a < problem.studentCount(); ++a) {
        for (int b = a + 1; b < problem.studentCount(); ++b) {
            if (random() % 4 != 0)
                problem.repeated.emplace_back(a, b);
        }
    }
    GroupingBudgets budgets;
    budgets.repeats = 20'000;
    RunnerRandom draws(3);
    const auto outcome = GroupingEngine::compute(problem, draws, budgets);
    ASSERT_EQ(outcome.toDrop, std::vector<GroupRule> {GroupRule::NoRepeats});
    ASSERT_TRUE(outcome.fewestRepeats);
    const auto groupOf = groupOfStudents(outcome.fewestRepeats->groups, problem.studentCount());
    GroupingProblem others = problem;
    others.rules = problem.rules.without(GroupRule::NoRepeats);
    EXPECT_TRUE(others.keeps(groupOf));
    EXPECT_EQ(problem.repeatsOf(groupOf), outcome.fewestRepeats->repeats);
    EXPECT_GT(outcome.fewestRepeats->repeats, 0);
    EXPECT_LE(outcome.fewestRepeats->lowerBound, outcome.fewestRepeats->repeats);
}
