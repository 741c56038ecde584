#pragma once

#include "core/RunnerRandom.h"
#include "core/SeatGrid.h"
#include "core/StudentList.h"
#include "seating/SeatSearchRules.h"

#include <array>
#include <span>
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
                                  const SeatSearchRules& rules, RunnerRandom& random);

    const std::vector<int>& studentOrder() const { return studentOrder_; }
    const std::vector<int>& seatOrder() const { return seatOrder_; }
    // Fixed students on their active fixed seats, every other cell empty.
    const Cells& startSeating() const { return startSeating_; }
    const SeatSearchRules& rules() const { return rules_; }

    // A student this one must not sit beside (left or right in the row) or, when `around`,
    // in any of the eight cells around it: previous and remembered deskmates, kept-apart pairs.
    struct Conflict {
        int student = 0;
        bool around = false;
    };
    // A cell near another: one of the eight around it, `beside` when left or right of it.
    struct Near {
        int cell = 0;
        bool beside = false;
    };

    // The tests that do not depend on where others sit: gender, the same seat, the front.
    bool fitsAlone(int student, int cell) const;
    // Whether a student this one must be kept from sits near the cell.
    bool blocked(int student, int cell, const Cells& seating) const;
    // Whether `other` on `otherCell` keeps the student off `cell`.
    bool blocks(int student, int cell, int other, int otherCell) const;
    // Every test of the search.
    bool fits(int student, int cell, const Cells& seating) const
    {
        return seating[static_cast<std::size_t>(cell)] == 0 && fitsAlone(student, cell) &&
            !blocked(student, cell, seating);
    }
    // The students this one must be kept from; empty for a student outside 1..N.
    std::span<const Conflict> conflictsOf(int student) const;
    // Whether some student must be kept out of the eight cells around another.
    bool anyAroundRule() const { return anyAround_; }
    // Whether the student is a boy ("남자"); false outside 1..N.
    bool isBoy(int student) const;
    // Whether the student must sit at the front.
    bool isFront(int student) const;
    // Whether a cell is one front students may take (any cell when nobody must).
    bool frontCell(int cell) const { return frontCells_.empty() || frontCells_[static_cast<std::size_t>(cell)] != 0; }
    // Clusters of three or more of `students`, each kept from every other of its cluster both
    // ways, beside when `around` is false, around when it is true; as indices into
    // `students`, found greedily, the most bound first. They can only sit far apart, which
    // pair by pair rules do not show a search until it is too late.
    std::vector<std::vector<std::size_t>> mutualClusters(const std::vector<int>& students, bool around) const;
    // Whether the students on fixed seats already break a kept-apart pair or the front
    // rule, which no placement can mend. Fixed previous deskmates may stay side by side.
    bool fixedStudentsBreakARule() const;

    // The first cell whose value is the student, or -1.
    static int firstCellOf(const Cells& cells, int student);
    // The left and right neighbours of a cell in its row, -1 where the row ends.
    static std::array<int, 2> neighbours(int cell);
    // The cells around a cell inside the grid, the left and right neighbours first; only
    // those two unless `aroundToo`.
    static std::span<const Near> nearCells(int cell, bool aroundToo);

private:
    enum class Gender { Boy, Girl, Other };

    SeatSearchProblem(const SeatGrid& grid, const StudentList& students, int studentCount,
                      const SeatSearchRules& rules);
    void drawStudentOrder(RunnerRandom& random);
    void drawSeatOrder(RunnerRandom& random);

    SeatSearchRules rules_;
    int studentCount_ = 0;
    Cells active_ {};
    Cells seatGender_ {};
    Cells previous_ {};
    Cells fixedStudent_ {};
    void addConflict(int student, int other, bool around);

    // Indexed by list position 1..N (entry 0 unused).
    std::vector<Gender> genders_;
    std::vector<std::vector<Conflict>> conflicts_;
    std::vector<char> front_;
    // The cells front students may take; empty when nobody must sit at the front.
    std::vector<char> frontCells_;
    bool anyAround_ = false;
    std::vector<int> studentOrder_;
    std::vector<int> seatOrder_;
    Cells startSeating_ {};
};

} // namespace kelvora
