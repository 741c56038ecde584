/*
 * Turns the result of a group search into a verdict and a Korean sentence for the teacher. The
 * status decides first; whatever is neither found nor undecided counts as impossible, and the
 * rules in toDrop then supply the reason. The other two functions word the cases that have no
 * search result to describe.
 */
#include "groupdraw_edit/engine/GroupCheckWording.h"

#include "grouping/GroupRuleName.h"

namespace kelvora {

GroupCheckWording GroupCheckWording::of(const GroupingOutcome& outcome, int groupCount, int memoryLength)
{
    using Status = GroupSearch::Status;
    if (outcome.status == Status::Found)
        return {Verdict::Keepable, std::to_string(groupCount) + "개 모둠으로 모든 규칙을 지킬 수 있습니다."};
    if (outcome.status == Status::Undecided)
        return {Verdict::Undecided,
                "규칙을 모두 지킬 수 있는지 확인하지 못했습니다. 규칙이 많고 까다로우면 그럴 수 "
                "있습니다. 규칙을 줄이면 확인할 수 있습니다."};
    // With no rule to blame, the sentence gives the numbers of students and groups as the cause.
    if (outcome.toDrop.empty())
        return {Verdict::Impossible, "학생 수와 모둠 수가 맞지 않아 모둠을 나눌 수 없습니다."};
    // Each pass closes the previous quotation and opens the next, and the last mark is added after
    // the loop: A and B become “A”, “B”.
    std::string names;
    for (std::size_t i = 0; i < outcome.toDrop.size(); ++i)
        names += (i ? "”, “" : "“") + groupRuleName(outcome.toDrop[i], memoryLength);
    names += "”";
    std::string text = outcome.toDrop.size() == 1
        ? "규칙을 모두 지킬 수 없습니다. " + names + " 규칙 때문입니다."
        : "규칙을 모두 지킬 수 없습니다. " + names + " 규칙을 함께 지킬 수 없습니다.";
    // The smallest number of repeated pairs is offered only when the ban on repeats is the single
    // rule in the way and the engine supplied that number.
    if (outcome.toDrop.size() == 1 && outcome.toDrop.front() == GroupRule::NoRepeats && outcome.fewestRepeats)
        text += " 다른 규칙은 지키고 겹치는 짝을 " + std::to_string(outcome.fewestRepeats->repeats) +
            "쌍으로 줄일 수 있습니다.";
    return {Verdict::Impossible, text};
}

GroupCheckWording GroupCheckWording::noClass()
{
    return {Verdict::NoClass, "학생이 두 명 이상이어야 모둠을 나눌 수 있습니다."};
}

GroupCheckWording GroupCheckWording::tooLarge(int limit)
{
    return {Verdict::Undecided,
            "학생이 " + std::to_string(limit) +
                "명보다 많아 규칙을 미리 확인하지 않습니다. 모둠 정하기에서 시작할 때 확인합니다."};
}

} // namespace kelvora
