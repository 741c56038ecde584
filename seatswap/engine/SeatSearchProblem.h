#pragma once

#include "core/RunnerRandom.h"
#include "core/SeatGrid.h"
#include "core/StudentList.h"
#include "seatswap/engine/SeatRules.h"

#include <array>
#include <vector>

namespace kelvora {

// One seat search, drawn and ready: the students to place in their drawn order (the slots),
// the movable seats in their drawn order, the seating the search starts from and the tests
// a seat must pass. Both the engine's search and the benchmark's reference search run on it.
class SeatSearchProblem {
public:
    using Cells = SeatGrid::Cells;

    // Makes the draws of the student order and then of the seat order. `studentCount` is N,
    // the boys and girls of the list: students 1..N are placed.
    static SeatSearchProblem draw(const SeatGrid& grid, const StudentList& students, int studentCount,
                                  const SeatRules& rules, RunnerRandom& random);

    const std::vector<int>& studentOrder() const { return studentOrder_; }
    const std::vector<int>& seatOrder() const { return seatOrder_; }
    // Fixed students on their active fixed seats, every other cell empty.
    const Cells& startSeating() const { return startSeating_; }
    const SeatRules& rules() const { return rules_; }

    // The tests that do not depend on where others sit: gender and the same seat.
    bool fitsAlone(int student, int cell) const;
    // Whether a previous deskmate of the student sits directly beside the cell.
    bool besideDeskmate(int student, int cell, const Cells& seating) const;
    // All four tests of the search.
    bool fits(int student, int cell, const Cells& seating) const
    {
        return seating[static_cast<std::size_t>(cell)] == 0 && fitsAlone(student, cell) &&
            !besideDeskmate(student, cell, seating);
    }
    // The students who sat directly beside this one before (at most two, 0 = nobody).
    const std::array<int, 2>& deskmatesOf(int student) const;

    // The first cell whose value is the student, or -1.
    static int firstCellOf(const Cells& cells, int student);
    // The left and right neighbours of a cell in its row, -1 where the row ends.
    static std::array<int, 2> neighbours(int cell);

private:
    enum class Gender { Boy, Girl, Other };

    SeatSearchProblem(const SeatGrid& grid, const StudentList& students, int studentCount, const SeatRules& rules);
    void drawStudentOrder(RunnerRandom& random);
    void drawSeatOrder(RunnerRandom& random);

    SeatRules rules_;
    int studentCount_ = 0;
    Cells active_ {};
    Cells seatGender_ {};
    Cells previous_ {};
    Cells fixedStudent_ {};
    // Indexed by list position 1..N (entry 0 unused).
    std::vector<Gender> genders_;
    std::vector<std::array<int, 2>> deskmates_;
    std::vector<int> studentOrder_;
    std::vector<int> seatOrder_;
    Cells startSeating_ {};
};

} // namespace kelvora
