/*
 * Fills the parts of a run that surround the grouping itself and builds the documents a save
 * writes. The set functions change the run in place, while savedDocument and withPickRound work on
 * a copy and leave the run's document as it was. The run holds 0-based positions and the rules and
 * history count from 1, so each crossing shifts by one.
 */
#include "groupdraw/engine/GroupRunPreparation.h"

#include "core/GroupDrawFile.h"
#include "grouping/GroupingEngine.h"
#include "grouping/GroupingProblem.h"

#include <algorithm>

namespace kelvora {

std::vector<GroupRule> GroupRunPreparation::presentRules(const GroupDrawDocument& document)
{
    // Built only to ask which rules it has; no grouping is computed here.
    const auto problem = GroupingProblem::fromDocument(document.students, document.rules, document.history, 1);
    std::vector<GroupRule> present;
    for (const GroupRule rule : GroupRuleDropOrder)
        if (problem.rules.has(rule))
            present.push_back(rule);
    return present;
}

void GroupRunPreparation::setGroups(GroupRun& run, const std::vector<std::vector<int>>& listGroups,
                                    RunnerRandom& random)
{
    // Cleared first, so preparing the same run again replaces its groups.
    run.groupNames.clear();
    run.groups.clear();
    run.leaders.clear();
    for (std::size_t g = 0; g < listGroups.size(); ++g) {
        std::vector<int> members;
        std::vector<int> candidates;
        for (const int listPosition : listGroups[g]) {
            members.push_back(listPosition - 1);
            // isLeader takes the 1-based position, but the candidate is stored 0-based: a group
            // {3, 1} with 3 as its only candidate gives members {2, 0} and leader 2.
            if (run.document.rules.isLeader(listPosition))
                candidates.push_back(listPosition - 1);
        }
        run.groupNames.push_back(run.document.settings.groupName(static_cast<int>(g)));
        run.groups.push_back(std::move(members));
        run.leaders.push_back(
            candidates.empty()
                ? -1
                : candidates[static_cast<std::size_t>(random.pick(static_cast<int>(candidates.size())))]);
    }
}

void GroupRunPreparation::setSpeakingOrder(GroupRun& run, RunnerRandom& random)
{
    run.order = GroupingEngine::drawOrder(run.document.students.studentCount(), random);
}

void GroupRunPreparation::setPickRound(GroupRun& run)
{
    run.picked = run.document.picked;
    // With 25 students, 24 picks go on and 25 start an empty round.
    if (static_cast<int>(run.picked.size()) >= run.document.students.studentCount())
        run.picked.clear();
}

GroupDrawDocument GroupRunPreparation::savedDocument(const GroupRun& run, const CivilDate& today)
{
    GroupDrawDocument document = run.document;
    // Has to come before the round is added, since add receives this length: 0 becomes 1, while 3
    // stays 3.
    if (run.path.empty())
        document.rules.memoryLength = std::max(document.rules.memoryLength, 1);
    GroupHistory::Round round;
    round.date = today.stored();
    for (const auto& group : run.groups) {
        std::vector<int> members;
        for (const int p : group)
            members.push_back(p + 1);
        round.groups.push_back(std::move(members));
    }
    document.history.add(std::move(round), document.rules.memoryLength);
    // Runs after the add, so the new round counts towards what has to fit.
    GroupDrawFile::fitHistoryToLine(document);
    return document;
}

GroupDrawDocument GroupRunPreparation::withPickRound(const GroupRun& run)
{
    GroupDrawDocument document = run.document;
    document.picked = run.picked;
    return document;
}

} // namespace kelvora
