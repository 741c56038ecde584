/*
 * Two exhaustive depth-first seat searches and a test of finished seatings. Both searches take the
 * student order, seat order and starting seating from the problem, put each student on the first
 * seat that passes, and step back to the previous student when none does. They differ in who
 * judges a seat: one asks the problem, the other a rule checker that reads the raw instance. That
 * checker also judges finished seatings. With the draws shared, the two searches make the same
 * placements as long as the two judgements agree.
 */
#include "bench/PlainSeatSearch.h"

#include "bench/SeatInstances.h"

#include <algorithm>
#include <cstdlib>

namespace kelvora {

// `k` is the position in the student order and `resume` the last seat index already tried for that
// student, -1 for none. Passing the last student means success, so an empty student order succeeds
// at once; stepping back before the first means every arrangement was tried.
SeatSearchResult plainSeatSearch(const SeatSearchProblem& problem, long long stepLimit)
{
    SeatSearchResult result;
    auto& seating = result.seating;
    seating = problem.startSeating();
    const auto& slots = problem.studentOrder();
    const auto& order = problem.seatOrder();
    const int count = static_cast<int>(slots.size());
    const int seats = static_cast<int>(order.size());

    int k = 0;
    int resume = -1;
    while (k < count) {
        if (k < 0)
            return result;
        const int student = slots[static_cast<std::size_t>(k)];
        int found = -1;
        for (int j = resume + 1; j < seats; ++j) {
            // Counts each seat looked at, taken ones included, since this loop leaves occupancy to
            // `fits`.
            ++result.work;
            if (problem.fits(student, order[static_cast<std::size_t>(j)], seating)) {
                found = j;
                break;
            }
        }
        if (found >= 0) {
            seating[static_cast<std::size_t>(order[static_cast<std::size_t>(found)])] = student;
            // Placement stepLimit + 1 is the one that stops the search, and it stays in the
            // returned partial seating.
            if (++result.steps > stepLimit) {
                result.boundReached = true;
                return result;
            }
            resume = -1;
            ++k;
            continue;
        }
        --k;
        if (k < 0)
            return result;
        // The previous student goes on with the seats after the one it had.
        const int previous = slots[static_cast<std::size_t>(k)];
        // The seat index was not stored, so it is looked up from the seating. If the previous
        // student sat on order[4], that cell is emptied and the next pass starts at index 5; left
        // filled, the student would be seated twice.
        for (int j = 0; j < seats; ++j) {
            const auto cell = static_cast<std::size_t>(order[static_cast<std::size_t>(j)]);
            if (seating[cell] == previous) {
                seating[cell] = 0;
                resume = j;
                break;
            }
        }
    }
    result.found = true;
    return result;
}

} // namespace kelvora

namespace kelvora {
namespace {

// Without `around` only the left and right neighbours in the same row count; with it, all eight
// surrounding cells do. A cell is not near itself.
bool near(int a, int b, bool around)
{
    const int rows = std::abs(SeatGrid::rowOf(a) - SeatGrid::rowOf(b));
    const int columns = std::abs(SeatGrid::columnOf(a) - SeatGrid::columnOf(b));
    if (a == b || columns > 1)
        return false;
    return rows == 0 || (around && rows == 1);
}

// Gives -1 when the student has no cell, which callers use for a student without a previous seat.
int firstCell(const SeatGrid::Cells& cells, int student)
{
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
        if (cells[static_cast<std::size_t>(cell)] == student)
            return cell;
    }
    return -1;
}

// Keeps a reference to the instance, which must outlive it. Pair rules are tested from the side of
// the student being placed, so in a search a pair is covered when the later of the two is seated.
class RuleCheck {
public:
    explicit RuleCheck(const SeatInstance& instance) : instance_(instance)
    {
        // Only rows with an active seat use up the quota, but the bound is a row number. With
        // frontRows 2 and row 1 wholly inactive, rows 0 and 2 are counted and frontRowsEnd_
        // becomes 3. With frontRows 0 no cell is in front.
        int rowsLeft = instance.rules.frontRows;
        for (int row = 0; row < SeatGrid::Rows; ++row) {
            bool anyActive = false;
            for (int column = 0; column < SeatGrid::Columns; ++column)
                anyActive = anyActive || instance.grid.active[static_cast<std::size_t>(SeatGrid::index(row, column))];
            if (anyActive && rowsLeft > 0) {
                frontRowsEnd_ = row + 1;
                --rowsLeft;
            }
        }
    }

    bool isFront(int student) const
    {
        const auto& front = instance_.rules.frontStudents;
        return student <= instance_.studentCount && std::find(front.begin(), front.end(), student) != front.end();
    }

    bool inFront(int cell) const { return SeatGrid::rowOf(cell) < frontRowsEnd_; }

    // Whether the two students, seated as given, break a kept-apart pair.
    bool keptApartBroken(int a, int cellA, int b, int cellB) const
    {
        // A matching pair that is not broken does not end the loop, since the same two may be
        // listed again with the wider distance.
        for (const auto& pair : instance_.rules.keptApart) {
            if ((pair.first == a && pair.second == b) || (pair.first == b && pair.second == a)) {
                if (near(cellA, cellB, pair.distance == SeatingRuleList::Distance::Around))
                    return true;
            }
        }
        return false;
    }

    // Every rule about the student just placed on `cell`, against everyone seated.
    bool placementKeepsRules(const SeatGrid::Cells& seating, int student, int cell) const
    {
        const auto& grid = instance_.grid;
        const auto& rules = instance_.rules;
        // `grid.student` is the previous seating, while `seating` is the one being built.
        if (rules.noSameSeat && grid.student[static_cast<std::size_t>(cell)] == student)
            return false;
        const std::string_view gender = instance_.students.cell(student, StudentList::Gender);
        const int seatGender = grid.gender[static_cast<std::size_t>(cell)];
        if (!rules.noGender && student <= instance_.studentCount) {
            if (gender == StudentList::Boy && seatGender == SeatGrid::GirlSeat)
                return false;
            if (gender == StudentList::Girl && seatGender == SeatGrid::BoySeat)
                return false;
        }
        if (isFront(student) && !inFront(cell))
            return false;
        const int previousSeat = firstCell(grid.student, student);
        for (int other = 0; other < SeatGrid::CellCount; ++other) {
            const int mate = seating[static_cast<std::size_t>(other)];
            if (mate == 0 || other == cell)
                continue;
            if (keptApartBroken(student, cell, mate, other))
                return false;
            if (!rules.noRepeatedDeskmate || !near(cell, other, false))
                continue;
            if (previousSeat >= 0) {
                // One cell less or more can cross into another row, so `near` must confirm that
                // the neighbour really shares the row.
                for (const int beside : {previousSeat - 1, previousSeat + 1}) {
                    if (beside >= 0 && beside < SeatGrid::CellCount && near(beside, previousSeat, false) &&
                        grid.student[static_cast<std::size_t>(beside)] == mate)
                        return false;
                }
            }
            for (const auto& [a, b] : rules.rememberedDeskmates) {
                if ((a == student && b == mate) || (b == student && a == mate))
                    return false;
            }
        }
        return true;
    }

    // The fixed students alone: front students off the front, kept-apart pairs together.
    bool fixedKeepRules(const SeatGrid::Cells& seating) const
    {
        // A fixed student keeps its old seat, so the same-seat rule could not hold for it and is
        // not tested; gender and deskmates are left out as well.
        for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
            const int student = seating[static_cast<std::size_t>(cell)];
            if (student == 0)
                continue;
            if (isFront(student) && !inFront(cell))
                return false;
            for (int other = 0; other < SeatGrid::CellCount; ++other) {
                const int mate = seating[static_cast<std::size_t>(other)];
                if (mate != 0 && other != cell && keptApartBroken(student, cell, mate, other))
                    return false;
            }
        }
        return true;
    }

private:
    const SeatInstance& instance_;
    int frontRowsEnd_ = 0;
};

} // namespace

SeatSearchResult ruleCheckedSeatSearch(const SeatSearchProblem& problem, const SeatInstance& instance,
                                       long long stepLimit)
{
    SeatSearchResult result;
    auto& seating = result.seating;
    seating = problem.startSeating();
    const RuleCheck check(instance);
    // The loop below tests only the students it places, so a clash among the fixed ones must be
    // caught here. No placement could mend it, and the search ends with no steps.
    if (!check.fixedKeepRules(seating))
        return result;
    const auto& slots = problem.studentOrder();
    const auto& order = problem.seatOrder();
    const int count = static_cast<int>(slots.size());
    const int seats = static_cast<int>(order.size());
    // Holds each depth's index into the seat order, so stepping back needs no scan. Entries from
    // `k` on may be stale, but are written again before they are read.
    std::vector<int> taken(static_cast<std::size_t>(count), -1);
    int k = 0;
    int from = 0;
    while (k < count) {
        const int student = slots[static_cast<std::size_t>(k)];
        int found = -1;
        for (int j = from; j < seats && found < 0; ++j) {
            const auto cell = static_cast<std::size_t>(order[static_cast<std::size_t>(j)]);
            if (seating[cell] != 0)
                continue;
            seating[cell] = student;
            // Counts empty seats only, so `work` is not comparable with that of plainSeatSearch,
            // while `steps` is.
            ++result.work;
            if (check.placementKeepsRules(seating, student, static_cast<int>(cell)))
                found = j;
            else
                seating[cell] = 0;
        }
        if (found >= 0) {
            taken[static_cast<std::size_t>(k)] = found;
            if (++result.steps > stepLimit) {
                result.boundReached = true;
                return result;
            }
            from = 0;
            ++k;
            continue;
        }
        if (--k < 0)
            return result;
        const int previous = taken[static_cast<std::size_t>(k)];
        seating[static_cast<std::size_t>(order[static_cast<std::size_t>(previous)])] = 0;
        from = previous + 1;
    }
    result.found = true;
    return result;
}

// Puts each free student through the placement test against the whole seating. A pair of one fixed
// and one free student is still tested, from the free one's side.
bool seatingKeepsEveryRule(const SeatInstance& instance, const SeatGrid::Cells& seating)
{
    const RuleCheck check(instance);
    std::vector<int> seats(static_cast<std::size_t>(instance.studentCount) + 1, 0);
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
        const auto i = static_cast<std::size_t>(cell);
        const int student = seating[i];
        if (instance.grid.fixed[i] != 0 && instance.grid.student[i] != 0 && instance.grid.active[i] != 0 &&
            student != instance.grid.student[i])
            return false;
        if (student == 0)
            continue;
        // The range is tested before the counter is touched, so studentCount + 1 is refused
        // instead of indexing past the end of `seats`.
        if (instance.grid.active[i] == 0 || student < 1 || student > instance.studentCount ||
            ++seats[static_cast<std::size_t>(student)] > 1)
            return false;
        const bool fixed = instance.grid.fixed[i] != 0 && instance.grid.student[i] == student;
        if (!fixed && !check.placementKeepsRules(seating, student, cell))
            return false;
    }
    // Repeats were refused above, so the count falls short only when a student is missing. Slot 0
    // belongs to no student and is skipped.
    return std::count(seats.begin() + 1, seats.end(), 1) == instance.studentCount;
}

} // namespace kelvora
