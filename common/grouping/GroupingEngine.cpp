/*
 * Turns a grouping problem and a random generator into groups, or into the rules that stand in the
 * way. The student order is drawn once, and each later question to decide reuses it, changing only
 * the rule set. When no grouping keeps all the rules, they are dropped one at a time, then
 * cumulatively. If dropping NoRepeats alone is enough, the grouping found on the way seeds a
 * search for the fewest repeats. An undecided first answer ends the run with no rules named.
 */
#include "grouping/GroupingEngine.h"

#include <algorithm>

namespace kelvora {
namespace {

// Members as list positions, each group in the drawn order.
std::vector<std::vector<int>> groupsOf(const std::vector<int>& groupOf, int groupCount, const std::vector<int>& order)
{
    std::vector<std::vector<int>> groups(static_cast<std::size_t>(std::max(groupCount, 0)));
    // Walking the order rather than 0..n-1 is what keeps the drawn order inside each group. With
    // order {2, 0, 1} and groupOf {0, 1, 0} the result is {3, 1} and {2}.
    for (const int s : order)
        groups[static_cast<std::size_t>(groupOf[static_cast<std::size_t>(s)])].push_back(s + 1);
    return groups;
}

GroupingProblem withRules(const GroupingProblem& problem, GroupRuleSet rules)
{
    GroupingProblem changed = problem;
    changed.rules = rules;
    return changed;
}

} // namespace

std::vector<int> GroupingEngine::drawOrder(int students, RunnerRandom& random)
{
    std::vector<int> order;
    std::vector<char> drawn(static_cast<std::size_t>(std::max(students, 0)), 0);
    // A pick already drawn is thrown away, so the number of draws varies, but it depends only on
    // the generator and the class size. A count of 0 or less takes no draw at all.
    while (static_cast<int>(order.size()) < students) {
        const int pick = random.pick(students);
        if (drawn[static_cast<std::size_t>(pick)] != 0)
            continue;
        drawn[static_cast<std::size_t>(pick)] = 1;
        order.push_back(pick);
    }
    return order;
}

GroupSearch::Result GroupingEngine::decide(const GroupingProblem& problem, const std::vector<int>& order,
                                           const GroupingBudgets& budgets)
{
    auto result = GroupSearch(problem, order).find(budgets.search);
    if (result.status != GroupSearch::Status::Undecided)
        return result;
    // Only the status and the groups are replaced; the other fields still describe the depth-first
    // search.
    const auto solved = SatGrouping::find(problem, order, budgets.solver);
    result.status = solved.status;
    result.groupOf = solved.groupOf;
    return result;
}

GroupingOutcome GroupingEngine::compute(const GroupingProblem& problem, RunnerRandom& random, GroupingBudgets budgets)
{
    GroupingOutcome outcome;
    const auto order = drawOrder(problem.studentCount(), random);
    const auto found = decide(problem, order, budgets);
    outcome.status = found.status;
    if (found.status == GroupSearch::Status::Found) {
        outcome.groups = groupsOf(found.groupOf, problem.groupCount, order);
        return outcome;
    }
    if (found.status == GroupSearch::Status::Undecided)
        return outcome;

    // The grouping found without "no repeats", the fallback's first incumbent.
    std::vector<int> withoutRepeats;
    const auto feasible = [&](GroupRuleSet rules) {
        auto result = decide(withRules(problem, rules), order, budgets);
        if (result.status == GroupSearch::Status::Found && rules == problem.rules.without(GroupRule::NoRepeats))
            withoutRepeats = std::move(result.groupOf);
        return result.status;
    };
    std::vector<GroupRule> active;
    for (const GroupRule rule : GroupRuleDropOrder) {
        if (problem.rules.has(rule))
            active.push_back(rule);
    }
    bool undecided = false;
    // An undecided rule does not end the loop, since a later rule may still give a grouping.
    for (const GroupRule rule : active) {
        const auto status = feasible(problem.rules.without(rule));
        if (status == GroupSearch::Status::Found) {
            outcome.toDrop = {rule};
            break;
        }
        undecided = undecided || status == GroupSearch::Status::Undecided;
    }
    // Runs only when each single drop is proven to fail. With A, B and C on, it tries without A,
    // without A and B, then without all three; None on the last leaves toDrop empty.
    if (outcome.toDrop.empty() && !undecided) {
        GroupRuleSet rules = problem.rules;
        std::vector<GroupRule> dropped;
        for (const GroupRule rule : active) {
            rules = rules.without(rule);
            dropped.push_back(rule);
            const auto status = feasible(rules);
            if (status == GroupSearch::Status::Found)
                outcome.toDrop = dropped;
            if (status != GroupSearch::Status::None)
                break;
        }
    }

    if (outcome.toDrop == std::vector<GroupRule> {GroupRule::NoRepeats}) {
        const long long budget = problem.studentCount() <= ExactRepeatsUpTo ? GroupSearch::DefaultNodeBudget
                                                                            : budgets.repeats;
        // toDrop is {NoRepeats} only after feasible has found a grouping for that very rule set,
        // so withoutRepeats is filled here.
        const auto fewest = GroupSearch(problem, order).fewestRepeats(budget, withoutRepeats);
        if (fewest.status == GroupSearch::Status::Found) {
            outcome.fewestRepeats = GroupingOutcome::Fallback {groupsOf(fewest.groupOf, problem.groupCount, order),
                                                               fewest.repeats, fewest.lowerBound, fewest.proven};
        }
    }
    return outcome;
}

GroupingOutcome GroupingEngine::compute(const StudentList& students, const GroupRules& rules,
                                        const GroupHistory& history, int groupCount, GroupRuleSet enabled,
                                        RunnerRandom& random, GroupingBudgets budgets)
{
    return compute(GroupingProblem::fromDocument(students, rules, history, groupCount, enabled), random, budgets);
}

} // namespace kelvora
