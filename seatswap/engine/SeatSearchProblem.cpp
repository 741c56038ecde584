/*
 * Turns a seat grid and a student list into the input of a depth-first seat search: a shuffled
 * student order, a shuffled order of the free seats and the tests a seat must pass. The draw runs
 * the constructor first, because both shuffles read the fixed students it fills in, and then
 * shuffles students before seats on one random source, so the same picks give the same problem.
 * Students are list positions from 1, with 0 for an empty cell and -1 for no cell.
 */
#include "seatswap/engine/SeatSearchProblem.h"

#include <algorithm>

namespace kelvora {

SeatSearchProblem::SeatSearchProblem(const SeatGrid& grid, const StudentList& students, int studentCount,
                                     const SeatRules& rules)
    : rules_(rules)
    , studentCount_(std::max(studentCount, 0))
    , active_(grid.active)
    , seatGender_(grid.gender)
    , previous_(grid.student)
{
    // A fixed seat without a student is an ordinary seat.
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
        const auto i = static_cast<std::size_t>(cell);
        // A student fixed on an inactive cell stays in fixedStudent_ but not in startSeating_, so
        // drawStudentOrder leaves him out and the search starts with him on no seat.
        fixedStudent_[i] = grid.fixed[i] != 0 ? grid.student[i] : 0;
        startSeating_[i] = active_[i] != 0 ? fixedStudent_[i] : 0;
    }
    genders_.resize(static_cast<std::size_t>(studentCount_) + 1, Gender::Other);
    deskmates_.resize(static_cast<std::size_t>(studentCount_) + 1, {0, 0});
    for (int student = 1; student <= studentCount_; ++student) {
        const std::string& gender = students.cell(student, StudentList::Gender);
        const auto s = static_cast<std::size_t>(student);
        genders_[s] = gender == StudentList::Boy ? Gender::Boy
            : gender == StudentList::Girl        ? Gender::Girl
                                                 : Gender::Other;
        const int seat = firstCellOf(previous_, student);
        if (seat < 0)
            continue;
        const auto beside = neighbours(seat);
        for (std::size_t side = 0; side < 2; ++side) {
            if (beside[side] >= 0)
                deskmates_[s][side] = previous_[static_cast<std::size_t>(beside[side])];
        }
    }
}

SeatSearchProblem SeatSearchProblem::draw(const SeatGrid& grid, const StudentList& students, int studentCount,
                                          const SeatRules& rules, RunnerRandom& random)
{
    SeatSearchProblem problem(grid, students, studentCount, rules);
    problem.drawStudentOrder(random);
    problem.drawSeatOrder(random);
    return problem;
}

// Picks until enough different students have come up, so the number of draws varies from run to
// run. With no students the loop is skipped and no pick from an empty range is made.
void SeatSearchProblem::drawStudentOrder(RunnerRandom& random)
{
    // Every retry draws again; the loop ends once each student 1..N is either in the student order or
    // known to sit on a fixed seat.
    std::vector<char> taken(static_cast<std::size_t>(studentCount_) + 1, 0);
    int unplaced = studentCount_;
    while (static_cast<int>(studentOrder_.size()) < unplaced) {
        const int candidate = random.pick(studentCount_) + 1;
        auto& mark = taken[static_cast<std::size_t>(candidate)];
        if (mark != 0)
            continue;
        const int seat = firstCellOf(previous_, candidate);
        if (seat >= 0 && fixedStudent_[static_cast<std::size_t>(seat)] != 0) {
            mark = 1;
            // Lowering the target lets the loop end: with 6 students and 1 fixed it stops at 5 in
            // the order.
            --unplaced;
            continue;
        }
        mark = 1;
        studentOrder_.push_back(candidate);
    }
}

void SeatSearchProblem::drawSeatOrder(RunnerRandom& random)
{
    std::vector<int> movable;
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
        const auto i = static_cast<std::size_t>(cell);
        if (active_[i] != 0 && fixedStudent_[i] == 0)
            movable.push_back(cell);
    }
    const int count = static_cast<int>(movable.size());
    std::vector<char> used(movable.size(), 0);
    while (static_cast<int>(seatOrder_.size()) < count) {
        const auto pick = static_cast<std::size_t>(random.pick(count));
        if (used[pick] != 0)
            continue;
        used[pick] = 1;
        seatOrder_.push_back(movable[pick]);
    }
}

bool SeatSearchProblem::fitsAlone(int student, int cell) const
{
    const auto i = static_cast<std::size_t>(cell);
    if (rules_.noSameSeat && previous_[i] == student)
        return false;
    if (rules_.noGender || student < 1 || student > studentCount_)
        return true;
    switch (genders_[static_cast<std::size_t>(student)]) {
    case Gender::Boy:
        // Just the other gender's seat is refused, so a seat with a third gender value takes boys
        // and girls alike.
        return seatGender_[i] != SeatGrid::GirlSeat;
    case Gender::Girl:
        return seatGender_[i] != SeatGrid::BoySeat;
    case Gender::Other:
        break;
    }
    return true;
}

bool SeatSearchProblem::besideDeskmate(int student, int cell, const Cells& seating) const
{
    if (!rules_.noRepeatedDeskmate || student < 1 || student > studentCount_)
        return false;
    const auto beside = neighbours(cell);
    for (const int mate : deskmates_[static_cast<std::size_t>(student)]) {
        // An empty cell holds 0 as well, so without this skip a missing deskmate would match an
        // empty neighbour.
        if (mate == 0)
            continue;
        for (const int next : beside) {
            if (next >= 0 && seating[static_cast<std::size_t>(next)] == mate)
                return true;
        }
    }
    return false;
}

const std::array<int, 2>& SeatSearchProblem::deskmatesOf(int student) const
{
    // Static because a reference to it is returned.
    static const std::array<int, 2> none {0, 0};
    if (student < 1 || student > studentCount_)
        return none;
    return deskmates_[static_cast<std::size_t>(student)];
}

int SeatSearchProblem::firstCellOf(const Cells& cells, int student)
{
    const auto found = std::find(cells.begin(), cells.end(), student);
    return found == cells.end() ? -1 : static_cast<int>(found - cells.begin());
}

std::array<int, 2> SeatSearchProblem::neighbours(int cell)
{
    const int column = SeatGrid::columnOf(cell);
    // The column check keeps rows apart: with 18 columns, cell 17 gives {16, -1} and cell 18 gives
    // {-1, 19}.
    return {column > 0 ? cell - 1 : -1, column < SeatGrid::Columns - 1 ? cell + 1 : -1};
}

} // namespace kelvora
