/*
 * Starts a seat change on copies of the opened file's data, which stays unchanged. It reduces the
 * file's rules to those this run applies, then either hands over the opened seating for the auto
 * shuffle or searches for a new one and puts it in reveal order. When the search fails, it works
 * out which rules to name, and the outcome's message() joins them to the general text.
 */
#include "seating/SeatDraw.h"

#include "seating/SeatAssignmentEngine.h"

#include <numeric>

namespace kelvora {
namespace {

using Rule = SeatAssignmentEngine::BlockingRule;

// Short names to build into a longer sentence or list; blockingRuleText gives the full sentence
// for a rule that blocks alone.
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
    // The first line gets no bullet because message() puts one before the whole text: two rules
    // give "A\n* B" here.
    for (const Rule rule : blocking.alone)
        text += (text.empty() ? "" : "\n* ") + blockingRuleText(rule);
    // blockingRules fills `together` only when `alone` is empty, so this assignment overwrites no
    // text.
    if (blocking.together.size() == 2) {
        text = std::string(ruleName(blocking.together[0])) + " 규칙과 " + ruleName(blocking.together[1]) +
            " 규칙을 함께 지키는 자리배치가 없습니다. 둘 중 하나를 끄면 자리배치가 됩니다.";
    }
    return text;
}

// The added rules a search that could not decide ran with.
std::string undecidedRulesText(const SeatingRuleList& rules, bool deskmateRule)
{
    std::string names;
    const auto add = [&](Rule rule) { names += (names.empty() ? "" : ", ") + std::string(ruleName(rule)); };
    if (!rules.keptApart.empty())
        add(Rule::KeptApart);
    if (!rules.frontStudents.empty())
        add(Rule::Front);
    if (deskmateRule && !rules.rememberedDeskmates().empty())
        add(Rule::Memory);
    return names.empty() ? std::string() : "가려내지 못한 규칙: " + names;
}

std::vector<int> listOrder(const StudentList& students)
{
    // One entry more than there are students, since rows count from 1: three students give 0, 1,
    // 2, 3, each row mapped to itself.
    std::vector<int> order(static_cast<std::size_t>(students.studentCount()) + 1);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

} // namespace

std::string SeatDraw::Outcome::message() const
{
    if (failure == Failure::None)
        return {};
    // NoShuffle and NoSeating share one text.
    std::string text = failure == Failure::Undecided ? UndecidedMessage : FailureMessage;
    if (!blockingRule.empty())
        text += "\n\n* " + blockingRule;
    return text;
}

SeatDraw::Outcome SeatDraw::run(const SeatChangeDocument& opened, const Choices& choices)
{
    const SeatingSettings& settings = choices.settings;
    const SeatingRuleList applied = SeatingRulesCheck::applied(opened.rules, choices.switches,
                                                               settings.notNextToPreviousDeskmate);
    Outcome outcome;
    outcome.rules = SeatSearchRules::of(settings, applied);
    outcome.students = opened.students;
    outcome.orderMap = listOrder(opened.students);
    outcome.random = choices.random;
    SeatGrid grid = opened.grid;
    // Must come before both branches: the search and the shuffle check then see the same fixed
    // students.
    SeatAssignmentEngine::keepFixedStudents(grid);

    // This branch draws nothing, so the generator goes on to the shuffle steps just as it came in.
    if (settings.placementMethod == SeatingSettings::AutoShuffle) {
        outcome.seating = grid.student;
        if (!SeatAssignmentEngine::canShuffle(grid))
            outcome.failure = Failure::NoShuffle;
        return outcome;
    }

    const auto counts = opened.students.counts();
    const int studentCount = counts.boys + counts.girls;
    // Saved before the search advances the generator, so that blockingRules can repeat the failed
    // draw from the same state.
    const RunnerRandom before = outcome.random;
    const SeatSearchResult result = SeatAssignmentEngine::computeSeating(grid, opened.students, studentCount,
                                                                         outcome.rules, outcome.random);
    outcome.seating = result.seating;
    if (result.found) {
        outcome.orderMap = SeatAssignmentEngine::buildRevealOrder(outcome.students, settings.placementOrder,
                                                                  outcome.seating, outcome.random);
        return outcome;
    }
    // Has to be asked before NoSeating is set, or a search that merely ran out of work would be
    // reported as proof that no seating exists.
    if (result.boundReached) {
        outcome.failure = Failure::Undecided;
        outcome.blockingRule = undecidedRulesText(applied, settings.notNextToPreviousDeskmate);
        return outcome;
    }
    outcome.failure = Failure::NoSeating;
    // With no added rule there is nothing to name, and blockingRule stays empty.
    if (applied.empty())
        return outcome;
    const auto layout = SeatingRulesCheck::impossibilities(grid, opened.students, studentCount, applied,
                                                           settings.noGenderSeparation);
    // A reason found from the layout is used first, and only its first line; the repeated searches
    // of blockingRules run only when there is none.
    outcome.blockingRule = !layout.empty()
        ? layout.front()
        : blockingText(SeatAssignmentEngine::blockingRules(grid, opened.students, studentCount, outcome.rules, before));
    return outcome;
}

} // namespace kelvora
