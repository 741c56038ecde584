#pragma once

#include "core/RunnerRandom.h"
#include "core/SeatGrid.h"
#include "core/StudentList.h"

#include <utility>
#include <vector>

namespace kelvora {

// The calls the windows make into the seat assignment engine. The engine's own headers
// declare a member named like Qt's "slots" keyword, so they are included only where no Qt
// header is: in this unit's source.
namespace SeatEngine {

struct SearchOutcome {
    bool found = false;
    SeatGrid::Cells seating {};
};

const char* failureCaption();
const char* failureMessage();

void keepFixedStudents(SeatGrid& grid);
SearchOutcome computeSeating(const SeatGrid& grid, const StudentList& students, int studentCount, bool noGender,
                             bool noRepeatedDeskmate, bool noSameSeat, RunnerRandom& random);
bool canShuffle(const SeatGrid& grid);
std::vector<int> buildRevealOrder(StudentList& students, int placementOrder, SeatGrid::Cells& newSeating,
                                  RunnerRandom& random);
int seatOf(const SeatGrid::Cells& seating, int student);
std::pair<int, int> shuffleStep(SeatGrid& grid, RunnerRandom& random);

} // namespace SeatEngine

} // namespace kelvora
