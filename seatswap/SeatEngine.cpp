#include "seatswap/SeatEngine.h"

#include "seatswap/engine/SeatAssignmentEngine.h"

#include "core/SeatingRulesCheck.h"

namespace kelvora {
namespace {

SeatRules engineRules(const SeatingSettings& settings, const SeatingRules& rules)
{
    SeatRules out {settings.noGenderSeparation, settings.notNextToPreviousDeskmate, settings.notOnSameSeatAgain};
    out.keptApart = rules.keptApart;
    out.frontStudents = rules.frontStudents;
    out.frontRows = rules.frontRows;
    out.rememberedDeskmates = rules.rememberedDeskmates();
    return out;
}

std::string blockingRuleText(SeatAssignmentEngine::BlockingRule rule)
{
    switch (rule) {
    case SeatAssignmentEngine::BlockingRule::KeptApart:
        return "짝 금지·주변 금지 규칙을 모두 지키는 자리배치가 없습니다.";
    case SeatAssignmentEngine::BlockingRule::Front:
        return "앞자리 규칙을 지키는 자리배치가 없습니다.";
    case SeatAssignmentEngine::BlockingRule::Memory:
        return "지난 짝꿍 기억을 지키는 자리배치가 없습니다.";
    case SeatAssignmentEngine::BlockingRule::None:
        break;
    }
    return {};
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

void SeatEngine::keepFixedStudents(SeatGrid& grid)
{
    SeatAssignmentEngine::keepFixedStudents(grid);
}

SeatEngine::SearchOutcome SeatEngine::computeSeating(const SeatGrid& grid, const StudentList& students,
                                                     int studentCount, const SeatingSettings& settings,
                                                     const SeatingRules& rules, RunnerRandom& random)
{
    const SeatRules engine = engineRules(settings, rules);
    const RunnerRandom before = random;
    const SeatSearchResult result = SeatAssignmentEngine::computeSeating(grid, students, studentCount, engine, random);
    SearchOutcome outcome {result.found, result.seating, {}};
    if (result.found || rules.empty())
        return outcome;
    const auto layout = SeatingRulesCheck::impossibilities(grid, students, studentCount, rules,
                                                           settings.noGenderSeparation);
    outcome.blockingRule = !layout.empty()
        ? layout.front()
        : blockingRuleText(SeatAssignmentEngine::blockingRule(grid, students, studentCount, engine, before));
    return outcome;
}

bool SeatEngine::canShuffle(const SeatGrid& grid)
{
    return SeatAssignmentEngine::canShuffle(grid);
}

std::vector<int> SeatEngine::buildRevealOrder(StudentList& students, int placementOrder, SeatGrid::Cells& newSeating,
                                              RunnerRandom& random)
{
    return SeatAssignmentEngine::buildRevealOrder(students, placementOrder, newSeating, random);
}

int SeatEngine::seatOf(const SeatGrid::Cells& seating, int student)
{
    return SeatAssignmentEngine::seatOf(seating, student);
}

std::pair<int, int> SeatEngine::shuffleStep(SeatGrid& grid, RunnerRandom& random, const SeatingRules& rules)
{
    if (rules.keptApart.empty() && rules.frontStudents.empty())
        return SeatAssignmentEngine::shuffleStep(grid, random);
    return SeatAssignmentEngine::shuffleStep(grid, random, engineRules(SeatingSettings(), rules));
}

} // namespace kelvora
