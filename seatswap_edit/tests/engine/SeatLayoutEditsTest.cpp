/*
 * Exercises the rules that change a seating: repairs after the student list changes, automatic and
 * single placement, clicks on seats, tools for the whole grid, and the check that empties invalid
 * seats. A seat refers to its student by list row, with 0 for nobody, so a change to the row order
 * needs a matching change to the grid. The tests build a small list or grid, call a rule that
 * edits the grid in place, and compare cells; the last test counts seats and students by gender.
 */
#include "seatswap_edit/engine/SeatLayoutEdits.h"
#include "seatswap_edit/engine/SeatCounts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kelvora;
namespace rules = kelvora::SeatLayoutEdits;

namespace {

// A roster of the given genders ('b' boy, 'g' girl, '?' neither), named "s1", "s2" ...
StudentList roster(const std::string& genders)
{
    // Starts with the header row alone, so after each append the student count is also the row of
    // the new student.
    StudentList list(1, StudentList::Columns);
    const auto header = StudentList::header();
    for (int column = 0; column < StudentList::Columns; ++column)
        list.setCell(0, column, header[static_cast<std::size_t>(column)]);
    for (const char gender : genders) {
        list.appendRow();
        const int row = list.studentCount();
        list.setCell(row, StudentList::Number, std::to_string(row));
        list.setCell(row, StudentList::Name, "s" + std::to_string(row));
        list.setCell(row, StudentList::Gender,
                     gender == 'b'       ? StudentList::Boy
                         : gender == 'g' ? StudentList::Girl
                                         : "모름");
    }
    list.renumber();
    return list;
}

// The first `count` cells of the grid active, everything else shown but inactive.
SeatGrid activeCells(int count)
{
    SeatGrid grid;
    for (int cell = 0; cell < count; ++cell)
        grid.active[cell] = 1;
    return grid;
}

std::vector<int> students(const SeatGrid& grid, int cells)
{
    return {grid.student.begin(), grid.student.begin() + cells};
}

TEST(SeatFixUps, DeletingAStudentEmptiesItsSeatAndMovesLaterOnesUp)
{
    SeatGrid grid = activeCells(6);
    grid.student = {};
    for (int cell = 0; cell < 6; ++cell)
        grid.student[cell] = cell; // 0 (empty), 1, 2, 3, 4, 5
    grid.fixed[3] = 1;
    rules::studentDeleted(grid, 3);
    // Rows 4 and 5 became 3 and 4 when student 3 went, and their seats must say so; 1 and 2 keep
    // their rows.
    EXPECT_EQ(students(grid, 6), (std::vector<int> {0, 1, 2, 0, 3, 4}));
    // The seat of the deleted student stays fixed, empty; the periodic check clears it.
    EXPECT_EQ(grid.fixed[3], 1);
}

TEST(SeatFixUps, MovingAStudentRowMovesEverySeatWithItsStudent)
{
    // For 4 to 2, student 4 becomes 2 while 2 and 3 become 3 and 4. The cells keep their people;
    // only the row numbers in them change.
    const struct {
        int from, to;
        std::vector<int> expected;
    } cases[] = {
        {2, 4, {0, 1, 4, 2, 3, 5}}, // down: 3 and 4 move up by one
        {4, 2, {0, 1, 3, 4, 2, 5}}, // up: 2 and 3 move down by one
        {1, 5, {0, 5, 1, 2, 3, 4}},
        {3, 3, {0, 1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SeatGrid grid = activeCells(6);
        for (int cell = 0; cell < 6; ++cell)
            grid.student[cell] = cell;
        rules::studentMoved(grid, c.from, c.to);
        EXPECT_EQ(students(grid, 6), c.expected) << c.from << " -> " << c.to;
    }
}

TEST(SeatFixUps, MovingThenReadingTheListGivesEveryoneTheSameSeat)
{
    StudentList list = roster("bgbgb");
    SeatGrid grid = activeCells(5);
    for (int cell = 0; cell < 5; ++cell)
        grid.student[cell] = 5 - cell;
    std::vector<std::string> before;
    // Names are noted first, as row numbers no longer identify a student once the list is
    // reordered.
    for (int cell = 0; cell < 5; ++cell)
        before.emplace_back(list.cell(grid.student[cell], StudentList::Name));
    list.moveRow(1, 4);
    // Must get the same rows as the list move. Student 4 on cell 1 becomes 3, and row 3 now holds
    // s4; without this call cell 1 would show s1.
    rules::studentMoved(grid, 1, 4);
    for (int cell = 0; cell < 5; ++cell)
        EXPECT_EQ(list.cell(grid.student[cell], StudentList::Name), before[static_cast<std::size_t>(cell)]);
}

TEST(AutomaticPlacement, TooFewSeatsPlacesTheFirstStudentsAndCountsTheRest)
{
    const StudentList list = roster(std::string(30, 'b'));
    SeatGrid grid = activeCells(24);
    // The result is the number of students left without a seat, 30 - 24.
    EXPECT_EQ(rules::placeInListOrder(grid, list), 6);
    for (int cell = 0; cell < 24; ++cell)
        EXPECT_EQ(grid.student[cell], cell + 1);
    EXPECT_EQ(grid.student[24], 0);
}

TEST(AutomaticPlacement, EmptiesSeatsAfterTheLastStudentAndUnfixesChangedSeats)
{
    const StudentList list = roster("bgb");
    SeatGrid grid = activeCells(6);
    grid.active[1] = 0;
    // A previous seating: student 1 on cell 5, fixed; student 2 on cell 0, fixed.
    grid.student[5] = 1;
    grid.fixed[5] = 1;
    grid.student[0] = 2;
    grid.fixed[0] = 1;
    // Cell 1 is not a seat, so list order puts student 2 here, where they already are; the fixed
    // flag must survive that.
    grid.student[2] = 2;
    grid.fixed[2] = 1;
    EXPECT_EQ(rules::placeInListOrder(grid, list), 0);
    EXPECT_EQ(students(grid, 6), (std::vector<int> {1, 0, 2, 3, 0, 0}));
    EXPECT_EQ(grid.fixed[0], 0); // 2 became 1
    EXPECT_EQ(grid.fixed[2], 1); // kept student 2
    EXPECT_EQ(grid.fixed[5], 0); // emptied
    EXPECT_EQ(grid.gender[2], SeatGrid::GirlSeat);
    EXPECT_EQ(grid.gender[3], SeatGrid::BoySeat);
}

TEST(Placement, MovesAStudentAlreadySeatedAndTakesTheirGender)
{
    const StudentList list = roster("bg?");
    SeatGrid grid = activeCells(4);
    grid.student[0] = 2;
    grid.fixed[0] = 1;
    grid.gender[3] = SeatGrid::GirlSeat;
    // The arguments are cell, then student. Student 2 leaves cell 0, which also loses its fixed
    // flag, so nobody sits twice.
    rules::placeStudent(grid, list, 3, 2);
    EXPECT_EQ(students(grid, 4), (std::vector<int> {0, 0, 0, 2}));
    EXPECT_EQ(grid.fixed[0], 0);
    EXPECT_EQ(grid.gender[3], SeatGrid::GirlSeat);
    rules::placeStudent(grid, list, 1, 1);
    EXPECT_EQ(grid.gender[1], SeatGrid::BoySeat);
    // A gender that is neither keeps the seat's.
    grid.gender[2] = SeatGrid::GirlSeat;
    rules::placeStudent(grid, list, 2, 3);
    EXPECT_EQ(grid.gender[2], SeatGrid::GirlSeat);
    // On the seat the student already has: stays.
    rules::placeStudent(grid, list, 3, 2);
    EXPECT_EQ(grid.student[3], 2);
}

TEST(Placement, SelectionMovesOnToTheNextEmptySeatCyclically)
{
    SeatGrid grid = activeCells(0);
    for (const int cell : {5, 40, 200})
        grid.active[cell] = 1;
    grid.student[40] = 1;
    // Cell 40 is taken, so the search goes on to 200; from 200 it wraps round to 5.
    EXPECT_EQ(rules::nextEmptySeat(grid, 5), 200);
    EXPECT_EQ(rules::nextEmptySeat(grid, 200), 5);
    grid.student[5] = 2;
    grid.student[200] = 3;
    // With no empty seat left, the selection stays where it was.
    EXPECT_EQ(rules::nextEmptySeat(grid, 200), 200);
    EXPECT_EQ(rules::firstActiveCell(grid), 5);
    EXPECT_EQ(rules::firstActiveCell(grid, true), 5);
    EXPECT_EQ(rules::firstActiveCell(SeatGrid {}), rules::NoCell);
}

TEST(SeatClicks, ActiveToggleLeavesSeatsWithStudentsAndMendsUnknownGenders)
{
    SeatGrid grid;
    grid.gender[0] = SeatGrid::EitherSeat;
    // A cell turned into a seat while it holds EitherSeat becomes a boys' seat.
    EXPECT_TRUE(rules::toggleActive(grid, 0));
    EXPECT_EQ(grid.active[0], 1);
    EXPECT_EQ(grid.gender[0], SeatGrid::BoySeat);
    grid.student[0] = 1;
    EXPECT_FALSE(rules::toggleActive(grid, 0));
    EXPECT_EQ(grid.active[0], 1);
    // 288 is 18 * 16, one past the last cell, and is refused.
    EXPECT_FALSE(rules::toggleActive(grid, 288));
}

TEST(SeatClicks, GenderToggleKnowsTwoGenders)
{
    // 0 becomes 1 and the other values here become 0, so an unknown gender such as 7 is mended by
    // one click.
    const struct {
        int before, after;
    } cases[] = {{0, 1}, {1, 0}, {2, 0}, {7, 0}};
    for (const auto& c : cases) {
        SeatGrid grid = activeCells(1);
        grid.gender[0] = c.before;
        EXPECT_TRUE(rules::toggleGender(grid, 0));
        EXPECT_EQ(grid.gender[0], c.after) << c.before;
    }
    SeatGrid grid = activeCells(1);
    grid.student[0] = 1;
    EXPECT_FALSE(rules::toggleGender(grid, 0));
    EXPECT_FALSE(rules::toggleGender(grid, 1)); // not active
}

TEST(SeatClicks, SwapExchangesGenderStudentAndFixedFlag)
{
    SeatGrid grid = activeCells(2);
    grid.student[0] = 4;
    grid.fixed[0] = 1;
    grid.gender[1] = SeatGrid::GirlSeat;
    rules::swapCells(grid, 0, 1);
    EXPECT_EQ(grid.student[1], 4);
    EXPECT_EQ(grid.fixed[1], 1);
    EXPECT_EQ(grid.gender[1], SeatGrid::BoySeat);
    EXPECT_EQ(grid.student[0], 0);
    EXPECT_EQ(grid.fixed[0], 0);
    EXPECT_EQ(grid.gender[0], SeatGrid::GirlSeat);
}

TEST(SeatTools, ActOnTheRightSeats)
{
    SeatGrid grid = activeCells(3);
    grid.shown[5] = 0;
    grid.gender[4] = SeatGrid::EitherSeat;
    grid.student[1] = 1;
    grid.fixed[0] = 1;

    // The steps share one grid, so their order matters. Only cell 1 has a student; the empty cell
    // 2 must stay unfixed.
    rules::setFixedOnSeated(grid, true);
    EXPECT_EQ(grid.fixed[1], 1);
    EXPECT_EQ(grid.fixed[2], 0);
    // Cell 0 was fixed but empty: it stops being a seat and its flag goes too.
    rules::deactivateEmptySeats(grid);
    EXPECT_EQ(grid.active[0], 0);
    EXPECT_EQ(grid.fixed[0], 0);
    EXPECT_EQ(grid.active[1], 1);
    rules::activateAllShown(grid);
    EXPECT_EQ(grid.active[4], 1);
    EXPECT_EQ(grid.gender[4], SeatGrid::BoySeat);
    EXPECT_EQ(grid.active[5], 0);
    rules::setFixedOnSeated(grid, false);
    EXPECT_EQ(grid.fixed[1], 0);
    EXPECT_TRUE(rules::setFixed(grid, 1, true));
    // Cell 2 is a seat again by now, but an empty seat cannot be fixed.
    EXPECT_FALSE(rules::setFixed(grid, 2, true));
}

TEST(PeriodicCheck, EmptiesInactiveSeatsAndStudentsBeyondTheList)
{
    SeatGrid grid = activeCells(3);
    grid.student = {};
    grid.student[0] = 2;
    grid.student[1] = 3; // beyond a list of two
    grid.fixed[1] = 1;
    grid.student[3] = 1; // not active
    grid.fixed[4] = 1; // not active, nobody
    // True means that something was changed. Student 2 is the last row of the list and stays,
    // while 3 is past it. The second call finds nothing left to do and returns false.
    EXPECT_TRUE(rules::emptyInvalidSeats(grid, 2));
    EXPECT_EQ(students(grid, 5), (std::vector<int> {2, 0, 0, 0, 0}));
    EXPECT_EQ(grid.fixed[1], 0);
    EXPECT_EQ(grid.fixed[4], 0);
    EXPECT_FALSE(rules::emptyInvalidSeats(grid, 2));
}

TEST(SeatCountsTest, CountsSeatsStudentsAndPlacedByGender)
{
    const StudentList list = roster("bgg?");
    SeatGrid grid = activeCells(5);
    grid.gender = {};
    grid.gender[1] = SeatGrid::GirlSeat;
    grid.gender[2] = SeatGrid::GirlSeat;
    grid.gender[4] = SeatGrid::EitherSeat;
    grid.student[0] = 1;
    grid.student[1] = 2;
    grid.student[4] = 4;
    const SeatCounts counts = SeatCounts::of(grid, list);
    // The values are total, boys, girls. Five seats are active, but the EitherSeat on cell 4 is
    // left out of the total as well.
    EXPECT_EQ(counts.seats, (SeatCounts::ByGender {4, 2, 2}));
    // Student 4 has neither gender and counts in this total, but not in the one for placed
    // students, which is 2 with three seated.
    EXPECT_EQ(counts.students, (SeatCounts::ByGender {4, 1, 2}));
    EXPECT_EQ(counts.placed, (SeatCounts::ByGender {2, 1, 1}));
    EXPECT_FALSE(counts.everyonePlaced());
    grid.student[2] = 3;
    grid.student[4] = 0;
    const SeatCounts allPlaced = SeatCounts::of(grid, roster("bgg"));
    EXPECT_EQ(allPlaced.placed, (SeatCounts::ByGender {3, 1, 2}));
    EXPECT_TRUE(allPlaced.everyonePlaced());
}

} // namespace
