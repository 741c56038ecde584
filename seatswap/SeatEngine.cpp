#include "seatswap/SeatEngine.h"

#include "seatswap/engine/SeatAssignmentEngine.h"

namespace kelvora {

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
                                                     int studentCount, bool noGender, bool noRepeatedDeskmate,
                                                     bool noSameSeat, RunnerRandom& random)
{
    const SeatRules rules {noGender, noRepeatedDeskmate, noSameSeat};
    const SeatSearchResult result = SeatAssignmentEngine::computeSeating(grid, students, studentCount, rules, random);
    return {result.found, result.seating};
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

std::pair<int, int> SeatEngine::shuffleStep(SeatGrid& grid, RunnerRandom& random)
{
    return SeatAssignmentEngine::shuffleStep(grid, random);
}

} // namespace kelvora
