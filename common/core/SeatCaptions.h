#pragma once

#include "core/SeatGrid.h"
#include "core/StudentList.h"

#include <array>
#include <string>

namespace kelvora {

// What a seat cell reads, in the runner's stage and in the editor's seat layout window.
namespace SeatCaptions {

// How a seated student is labelled: "이름", "번호" or "번호+이름".
enum class StudentLabel { Name = 0, Number = 1, NumberAndName = 2 };

// The runner's caption modes: 1 seat numbers, 2 the previous seating by name, 4 the reveal
// (students by the chosen label in bold, empty seats by their number).
enum class Mode { SeatNumbers = 1, PreviousSeating = 2, Reveal = 4 };

struct Caption {
    std::string text;
    bool bold = false;

    bool operator==(const Caption&) const = default;
};

using Captions = std::array<Caption, SeatGrid::CellCount>;

// The active cells numbered 1, 2, 3, ... in cell index order; 0 for every other cell. A
// seat's number always comes from here, never from what its caption shows.
SeatGrid::Cells seatNumbers(const SeatGrid::Cells& active);

// The label of the student in `row` (a list position or a row of the reveal order): the
// name; the number and "번"; or the number, "." and the name. Empty for a row the list
// does not hold.
std::string studentCaption(const StudentList& students, int row, StudentLabel label);

// Every cell's caption in one of the runner's modes; inactive cells are empty.
Captions runnerCaptions(Mode mode, const SeatGrid& grid, const StudentList& students, StudentLabel label);
// One cell's caption of runnerCaptions, its seat number given (from seatNumbers).
Caption runnerCaption(Mode mode, const SeatGrid& grid, const StudentList& students, StudentLabel label, int cell,
                      int seatNumber);

} // namespace SeatCaptions

} // namespace kelvora
