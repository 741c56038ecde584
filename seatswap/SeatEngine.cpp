/*
 * Passes the windows' calls on to SeatAssignmentEngine and turns a failed search into text for the
 * user. Most functions only forward. computeSeating does more: it runs the search and, when that
 * finds nothing, picks an explanation: the undecided rules, an impossibility seen in the layout,
 * or the rules the engine names as blocking. shuffleStep chooses between the plain and the rule
 * keeping swap.
 */
#include "seatswap/SeatEngine.h"

#include "seatswap/engine/SeatAssignmentEngine.h"

#include "core/SeatingRulesCheck.h"

namespace kelvora {
namespace {

using Rule = SeatAssignmentEngine::BlockingRule;

// Short names to be built into longer sentences; blockingRuleText holds the full sentence for a
// single rule.
const char* ruleName(Rule rule)
{
    switch (rule) {
    case Rule::KeptApart:
        return "짝 금지·주변 금지";
    case Rule::Front:
        return "앞자리";
    case Rule::Memory:
        return "지난 짝꿍 기억";
    case Rule::None:
        break;
    }
    return "";
}

std::string blockingRuleText(Rule rule)
{
    switch (rule) {
    case Rule::KeptApart:
        return "짝 금지·주변 금지 규칙을 모두 지키는 자리배치가 없습니다.";
    case Rule::Front:
        return "앞자리 규칙을 지키는 자리배치가 없습니다.";
    case Rule::Memory:
        return "지난 짝꿍 기억을 지키는 자리배치가 없습니다.";
    case Rule::None:
        break;
    }
    return {};
}

std::string blockingText(const SeatAssignmentEngine::Blocking& blocking)
{
    std::string text;
    for (const Rule rule : blocking.alone)
        text += (text.empty() ? "" : "\n* ") + blockingRuleText(rule);
    // A pair replaces the lines gathered above, as its one sentence names both rules and says that
    // switching off either helps.
    if (blocking.together.size() == 2) {
        text = std::string(ruleName(blocking.together[0])) + " 규칙과 " + ruleName(blocking.together[1]) +
            " 규칙을 함께 지키는 자리배치가 없습니다. 둘 중 하나를 끄면 자리배치가 됩니다.";
    }
    return text;
}

// The added rules a search that could not decide ran with.
std::string undecidedRulesText(const SeatingRules& rules, bool deskmateRule)
{
    std::string names;
    const auto add = [&](Rule rule) { names += (names.empty() ? "" : ", ") + std::string(ruleName(rule)); };
    if (!rules.keptApart.empty())
        add(Rule::KeptApart);
    if (!rules.frontStudents.empty())
        add(Rule::Front);
    // Remembered deskmates count only under the deskmate rule, so with that off they are not named
    // even if the file holds some.
    if (deskmateRule && !rules.rememberedDeskmates().empty())
        add(Rule::Memory);
    return names.empty() ? std::string() : "가려내지 못한 규칙: " + names;
}

} // namespace

const char* SeatEngine::failureCaption()
{
    return SeatAssignmentEngine::FailureCaption;
}

const char* SeatEngine::failureMessage()
{
    return SeatAssignmentEngine::FailureMessage;
}

const char* SeatEngine::undecidedMessage()
{
    return SeatAssignmentEngine::UndecidedMessage;
}

void SeatEngine::keepFixedStudents(SeatGrid& grid)
{
    SeatAssignmentEngine::keepFixedStudents(grid);
}

SeatEngine::SearchOutcome SeatEngine::computeSeating(const SeatGrid& grid, const StudentList& students,
                                                     int studentCount, const SeatingSettings& settings,
                                                     const SeatingRules& rules, RunnerRandom& random)
{
    const SeatRules engine = SeatRules::of(settings, rules);
    // The search takes random by reference and may advance it. The copy lets blockingRules start
    // from the same state as the search, and the caller's random is not touched by the diagnosis.
    const RunnerRandom before = random;
    const SeatSearchResult result = SeatAssignmentEngine::computeSeating(grid, students, studentCount, engine, random);
    SearchOutcome outcome {result.found, result.boundReached, result.seating, {}};
    if (result.found)
        return outcome;
    // A search that reached its bound has proven nothing, so the rules are merely listed as
    // undecided and no blame is worked out.
    if (result.boundReached) {
        outcome.blockingRule = undecidedRulesText(rules, settings.notNextToPreviousDeskmate);
        return outcome;
    }
    // Without added rules the settings alone leave no seating, and blockingRule stays empty.
    if (rules.empty())
        return outcome;
    const auto layout = SeatingRulesCheck::impossibilities(grid, students, studentCount, rules,
                                                           settings.noGenderSeparation);
    // The layout check comes first and only its first line is shown; the engine is asked for
    // blocking rules only if that check finds nothing.
    outcome.blockingRule = !layout.empty()
        ? layout.front()
        : blockingText(SeatAssignmentEngine::blockingRules(grid, students, studentCount, engine, before));
    return outcome;
}

bool SeatEngine::canShuffle(const SeatGrid& grid)
{
    return SeatAssignmentEngine::canShuffle(grid);
}

std::vector<int> SeatEngine::buildRevealOrder(StudentList& students, int placementOrder, SeatGrid::Cells& newSeating,
                                              RunnerRandom& random)
{
    // The student list and newSeating are handed on as changeable references, so a caller that
    // still needs the old state must keep a copy.
    return SeatAssignmentEngine::buildRevealOrder(students, placementOrder, newSeating, random);
}

int SeatEngine::seatOf(const SeatGrid::Cells& seating, int student)
{
    return SeatAssignmentEngine::seatOf(seating, student);
}

std::pair<int, int> SeatEngine::shuffleStep(SeatGrid& grid, RunnerRandom& random, const SeatingRules& rules)
{
    // Remembered deskmates are not looked at: a run with only those set shuffles like one without
    // rules.
    if (rules.keptApart.empty() && rules.frontStudents.empty())
        return SeatAssignmentEngine::shuffleStep(grid, random);
    // Default settings stand in here, so the run's own settings do not influence the swaps.
    return SeatAssignmentEngine::shuffleStep(grid, random, SeatRules::of(SeatingSettings(), rules));
}

} // namespace kelvora
