/*
 * Offers the steps of a seat change on a grid of cells, in which student 0 means empty. A full
 * draw goes through computeSeating() and then buildRevealOrder(), which renumbers the result; the
 * auto shuffle instead asks canShuffle() and repeats shuffleStep().
 */
#include "seatswap/engine/SeatAssignmentEngine.h"

#include "seatswap/engine/RevealOrder.h"
#include "seatswap/engine/SeatSearchProblem.h"

#include <algorithm>

namespace kelvora {
namespace {

bool isMovable(const SeatGrid& grid, int cell)
{
    const auto i = static_cast<std::size_t>(cell);
    return grid.active[i] != 0 && grid.fixed[i] == 0;
}

} // namespace

// Turns the marks into student numbers; a fixed cell without a student becomes 0 and so is no
// longer fixed.
void SeatAssignmentEngine::keepFixedStudents(SeatGrid& grid)
{
    for (std::size_t i = 0; i < grid.fixed.size(); ++i)
        grid.fixed[i] = grid.fixed[i] != 0 ? grid.student[i] : 0;
}

SeatSearchResult SeatAssignmentEngine::computeSeating(const SeatGrid& grid, const StudentList& students,
                                                      int studentCount, const SeatRules& rules, RunnerRandom& random,
                                                      long long workBound)
{
    // More students than cells can never be seated, and the student order could not even
    // draw them all (a pick yields at most 32768 values).
    if (studentCount > SeatGrid::CellCount)
        return {};
    const auto problem = SeatSearchProblem::draw(grid, students, studentCount, rules, random);
    return SeatSearch(problem, workBound).run();
}

bool SeatAssignmentEngine::canShuffle(const SeatGrid& grid)
{
    int active = 0;
    int fixed = 0;
    for (std::size_t i = 0; i < grid.active.size(); ++i) {
        if (grid.active[i] == 0)
            continue;
        ++active;
        if (grid.student[i] != 0 && grid.fixed[i] != 0)
            ++fixed;
    }
    // At least two active cells must be free to change: of 10 active cells, 8 fixed pass (8 < 9)
    // and 9 do not.
    return fixed < active - 1;
}

std::vector<int> SeatAssignmentEngine::buildRevealOrder(StudentList& students, int placementOrder,
                                                        SeatGrid::Cells& newSeating, RunnerRandom& random)
{
    auto orderMap = RevealOrder::arrange(students, placementOrder, random);
    // Must follow arrange(), whose map turns the old rows in newSeating into the new ones.
    RevealOrder::translate(newSeating, orderMap);
    return orderMap;
}

int SeatAssignmentEngine::seatOf(const SeatGrid::Cells& seating, int student)
{
    // Without this, 0 would match the first empty cell.
    if (student == 0)
        return -1;
    return SeatSearchProblem::firstCellOf(seating, student);
}

std::pair<int, int> SeatAssignmentEngine::shuffleStep(SeatGrid& grid, RunnerRandom& random)
{
    int movable = 0;
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell)
        movable += isMovable(grid, cell) ? 1 : 0;
    if (movable == 0)
        return {-1, -1};

    const auto drawMovable = [&] {
        int cell = random.pick(SeatGrid::CellCount);
        while (!isMovable(grid, cell))
            cell = random.pick(SeatGrid::CellCount);
        return cell;
    };
    int d = drawMovable();
    int e = drawMovable();
    // Two movable seats of different genders are each alone, so the loop ends when d and e are the
    // same seat, and the swap changes nothing.
    while (grid.gender[static_cast<std::size_t>(d)] != grid.gender[static_cast<std::size_t>(e)]) {
        const int gender = grid.gender[static_cast<std::size_t>(d)];
        int sameGender = 0;
        for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
            if (isMovable(grid, cell) && grid.gender[static_cast<std::size_t>(cell)] == gender)
                ++sameGender;
        }
        // A d that no other shuffle seat shares a seat gender with is given up for a new one.
        if (sameGender <= 1)
            d = drawMovable();
        e = drawMovable();
    }
    // Only the students trade places; gender and fixed marks stay with the cells.
    std::swap(grid.student[static_cast<std::size_t>(d)], grid.student[static_cast<std::size_t>(e)]);
    return {d, e};
}

} // namespace kelvora
