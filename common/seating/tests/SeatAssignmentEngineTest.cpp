/*
 * Tests the engine's seat search, its shuffle and the draws behind them. The search tests build
 * small grids, run compute, mostly over many seeds, and check what must hold for any draw; where
 * an outcome depends on luck, a flag gathers it over the seeds and is checked at the end. The
 * tests of the draws replay the picks on a second generator with the same seed and compare orders
 * and final states, so a draw added, dropped or moved makes them fail.
 */
#include "seating/SeatAssignmentEngine.h"
#include "bench/PlainSeatSearch.h"
#include "seating/SeatSearchProblem.h"
#include "seating/tests/TestClassroom.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kelvora;
using test::addSeat;
using test::studentsWithGenders;

namespace {

constexpr const char* Boy = StudentList::Boy;
constexpr const char* Girl = StudentList::Girl;

// A fresh generator per call ties each seed to one result. N is boys plus girls, so a row of
// another gender makes N shorter than the list.
SeatSearchResult compute(const SeatGrid& grid, const StudentList& students, const SeatSearchRules& rules,
                         std::uint32_t seed)
{
    RunnerRandom random(seed);
    const auto counts = students.counts();
    return SeatAssignmentEngine::computeSeating(grid, students, counts.boys + counts.girls, rules, random);
}

// The row check is what separates cells 17 and 18, whose numbers also differ by 1.
bool sideBySide(int a, int b)
{
    return std::abs(a - b) == 1 && SeatGrid::rowOf(a) == SeatGrid::rowOf(b);
}

int countOf(const SeatGrid::Cells& cells, int student)
{
    return static_cast<int>(std::count(cells.begin(), cells.end(), student));
}

} // namespace

TEST(SeatAssignment, SeatsEveryStudentOnceWithoutRules)
{
    SeatGrid grid;
    const std::vector<std::string> genders {Boy, Girl, Boy, Girl, Boy, Girl};
    // Two rows of three: 4 becomes row 1, column 1. Three seats of each gender for three boys and
    // three girls leave no spare, and the gender test applies because noGender is false by
    // default.
    for (int cell = 0; cell < 6; ++cell)
        addSeat(grid, SeatGrid::index(cell / 3, cell % 3), cell % 2, cell + 1);
    const auto students = studentsWithGenders(genders);
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        const auto result = compute(grid, students, {}, seed);
        ASSERT_TRUE(result.found);
        for (int s = 1; s <= 6; ++s) {
            ASSERT_EQ(countOf(result.seating, s), 1);
            const int cell = SeatAssignmentEngine::seatOf(result.seating, s);
            EXPECT_EQ(grid.active[static_cast<std::size_t>(cell)], 1);
            EXPECT_EQ(grid.gender[static_cast<std::size_t>(cell)],
                      genders[static_cast<std::size_t>(s - 1)] == Boy ? 0 : 1);
        }
    }
}

TEST(SeatAssignment, FixedSeatKeepsItsStudentAndAnEmptyFixedSeatIsOrdinary)
{
    SeatGrid grid;
    // A girl fixed on a boys' seat, and a fixed seat that nobody holds.
    addSeat(grid, 0, SeatGrid::BoySeat, 2, 1);
    addSeat(grid, 1, SeatGrid::BoySeat, 0, 1);
    // Boys 1 and 3 have cells 1 and 5 left between them, so a seating exists just when the fixed
    // but empty cell 1 is open. The girl stays put because fixed students enter the starting
    // seating without a gender test.
    addSeat(grid, 5, SeatGrid::BoySeat, 1);
    const auto students = studentsWithGenders({Boy, Girl, Boy});
    bool emptyFixedSeatUsed = false;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        const auto result = compute(grid, students, {}, seed);
        ASSERT_TRUE(result.found);
        EXPECT_EQ(result.seating[0], 2);
        EXPECT_EQ(countOf(result.seating, 2), 1);
        emptyFixedSeatUsed |= result.seating[1] != 0;
    }
    EXPECT_TRUE(emptyFixedSeatUsed);
}

TEST(SeatAssignment, GenderRuleHoldsUnlessSwitchedOff)
{
    SeatGrid grid;
    for (int cell = 0; cell < 4; ++cell)
        addSeat(grid, cell, cell < 2 ? SeatGrid::BoySeat : SeatGrid::GirlSeat);
    // A fifth seat for four students. It suits both genders, which is why the checks below rule
    // out the wrong gender instead of asking for the right one.
    addSeat(grid, 20, SeatGrid::EitherSeat);
    const auto students = studentsWithGenders({Boy, Boy, Girl, Girl});
    bool crossed = false;
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        const auto separated = compute(grid, students, {}, seed);
        ASSERT_TRUE(separated.found);
        for (int s = 1; s <= 4; ++s) {
            const int gender =
                grid.gender[static_cast<std::size_t>(SeatAssignmentEngine::seatOf(separated.seating, s))];
            EXPECT_NE(gender, s <= 2 ? SeatGrid::GirlSeat : SeatGrid::BoySeat);
        }
        const auto mixed = compute(grid, students, {.noGender = true}, seed);
        ASSERT_TRUE(mixed.found);
        for (int s = 1; s <= 4; ++s) {
            const int gender = grid.gender[static_cast<std::size_t>(SeatAssignmentEngine::seatOf(mixed.seating, s))];
            crossed |= gender == (s <= 2 ? SeatGrid::GirlSeat : SeatGrid::BoySeat);
        }
    }
    EXPECT_TRUE(crossed);
}

TEST(SeatAssignment, SameSeatRuleFailsWithTheOnlySeatTaken)
{
    SeatGrid grid;
    addSeat(grid, 0, SeatGrid::BoySeat, 1, 1);
    addSeat(grid, 1, SeatGrid::BoySeat, 2);
    const auto students = studentsWithGenders({Boy, Boy});
    // Student 1 keeps cell 0, and the one seat left is the one student 2 had. The search fails for
    // lack of seats, not at its bound, and the last call succeeds with the rule off.
    EXPECT_FALSE(compute(grid, students, {.noSameSeat = true}, 3).found);
    EXPECT_FALSE(compute(grid, students, {.noSameSeat = true}, 3).boundReached);
    EXPECT_TRUE(compute(grid, students, {}, 3).found);
}

// Cells 18 and 19 are deskmates; cells 17 and 18 are the end of one row and the start of
// the next, which are not.
TEST(SeatAssignment, DeskmatesAreLeftAndRightInTheSameRowOnly)
{
    SeatGrid grid;
    const int cells[] = {17, 18, 19, 21, 23};
    // Students 2 and 3 were deskmates, while 1 and 2 sat on 17 and 18. Cells 21 and 23 have no
    // active neighbour, so 18 and 19 are the one pair of seats side by side.
    const std::vector<int> previous = {1, 2, 3, 0, 0};
    for (std::size_t i = 0; i < 5; ++i)
        addSeat(grid, cells[i], SeatGrid::BoySeat, previous[i]);
    const auto students = studentsWithGenders({Boy, Boy, Boy});
    bool rowEndPairSideBySide = false;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        const auto result = compute(grid, students, {.noRepeatedDeskmate = true}, seed);
        ASSERT_TRUE(result.found);
        const int seat2 = SeatAssignmentEngine::seatOf(result.seating, 2);
        const int seat3 = SeatAssignmentEngine::seatOf(result.seating, 3);
        const int seat1 = SeatAssignmentEngine::seatOf(result.seating, 1);
        EXPECT_FALSE(sideBySide(seat2, seat3)) << seed;
        // Students 1 and 2 must share 18 and 19 for some seed; if the row end made them deskmates,
        // the flag would stay false.
        rowEndPairSideBySide |= sideBySide(seat1, seat2);
    }
    EXPECT_TRUE(rowEndPairSideBySide);
}

TEST(SeatAssignment, OnlyBoysAndGirlsArePlacedAndInactiveFixedSeatsStayEmpty)
{
    SeatGrid grid;
    for (int cell = 0; cell < 5; ++cell)
        addSeat(grid, cell, SeatGrid::BoySeat);
    // Student 3 sat on a fixed seat that is not active: a fixed student without a seat.
    grid.student[40] = 3;
    // Being fixed takes the student out of the drawn order, but the starting seating skips the
    // inactive cell, so 3 ends up nowhere.
    grid.fixed[40] = 1;
    // Four rows, one of them neither boy nor girl: N = 3, so students 1..3 are placed and
    // student 4 never is.
    const auto students = studentsWithGenders({Boy, "?", Boy, Boy});
    for (std::uint32_t seed = 0; seed < 30; ++seed) {
        const auto result = compute(grid, students, {}, seed);
        ASSERT_TRUE(result.found);
        EXPECT_EQ(countOf(result.seating, 1), 1);
        // Student 2 is neither boy nor girl yet is placed: N cuts the list by length and does not
        // pick by gender.
        EXPECT_EQ(countOf(result.seating, 2), 1);
        EXPECT_EQ(countOf(result.seating, 3), 0);
        EXPECT_EQ(countOf(result.seating, 4), 0);
        EXPECT_EQ(result.seating[40], 0);
    }
}

TEST(SeatAssignment, DrawsTheStudentOrderThenTheSeatOrder)
{
    SeatGrid grid;
    addSeat(grid, 3, SeatGrid::BoySeat);
    const auto students = studentsWithGenders({Boy});
    RunnerRandom random(77);
    const auto result = SeatAssignmentEngine::computeSeating(grid, students, 1, {}, random);
    ASSERT_TRUE(result.found);
    EXPECT_EQ(result.seating[3], 1);
    RunnerRandom expected(77);
    // One student and one seat leave a single value to pick each time, so no pick can repeat: one
    // draw for each order.
    expected.draw();
    expected.draw();
    EXPECT_EQ(random.state(), expected.state());

    // The engine's seating is the plain search's on the same draws.
    SeatGrid classroom;
    std::vector<std::string> genders;
    for (int cell = 0; cell < 12; ++cell) {
        addSeat(classroom, cell, cell % 2, cell + 1);
        genders.push_back(cell % 2 == 0 ? Boy : Girl);
    }
    const auto roster = studentsWithGenders(genders);
    // noGender is left false, so the gender test is in force as well.
    const SeatSearchRules all {.noRepeatedDeskmate = true, .noSameSeat = true};
    RunnerRandom forEngine(5), forPlain(5);
    const auto engine = SeatAssignmentEngine::computeSeating(classroom, roster, 12, all, forEngine);
    const auto plain = plainSeatSearch(SeatSearchProblem::draw(classroom, roster, 12, all, forPlain), 10'000'000);
    EXPECT_EQ(engine.found, plain.found);
    EXPECT_EQ(engine.seating, plain.seating);
    // The plain search gets no generator, so equal states show that the engine draws nothing
    // beyond what SeatSearchProblem::draw takes.
    EXPECT_EQ(forEngine.state(), forPlain.state());
}

namespace {

// The draws read straight off the generator: the values of picks from k in the order they
// first appear, and the generator state once all k have appeared.
struct FirstAppearances {
    std::vector<int> values;
    std::uint32_t stateAfter = 0;
};

// Advances the caller's generator, so a second call goes on where the first stopped. Repeated
// picks add no value but still move the state. With k = 0 nothing is drawn.
FirstAppearances firstAppearances(RunnerRandom& random, int k)
{
    FirstAppearances out;
    std::vector<char> seen(static_cast<std::size_t>(k), 0);
    while (static_cast<int>(out.values.size()) < k) {
        const int value = random.pick(k);
        if (seen[static_cast<std::size_t>(value)] == 0) {
            seen[static_cast<std::size_t>(value)] = 1;
            out.values.push_back(value);
        }
    }
    out.stateAfter = random.state();
    return out;
}

} // namespace

// Student order: picks from N, repeats and fixed students drawn again, ending once every
// student has come up. Seat order: picks from the movable seats until each has come up.
TEST(SeatAssignment, DrawsUntilEveryStudentAndEverySeatHasComeUp)
{
    const struct {
        std::uint32_t seed;
        int students;
        std::vector<int> fixedCells;
    } cases[] = {
        {1, 5, {}},
        {20090305, 5, {1}},
        {77, 6, {0, 4}},
        {4242, 4, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        SeatGrid grid;
        const int seats = c.students + 2;
        // Student s sat on cell s - 1; the two last cells were empty.
        for (int cell = 0; cell < seats; ++cell)
            addSeat(grid, cell, SeatGrid::BoySeat, cell < c.students ? cell + 1 : 0);
        for (const int cell : c.fixedCells)
            grid.fixed[static_cast<std::size_t>(cell)] = 1;
        const auto students = studentsWithGenders(std::vector<std::string>(static_cast<std::size_t>(c.students), Boy));

        RunnerRandom expected(c.seed);
        // Fixed students are part of these picks, as the drawing lasts until they too have come
        // up; they are dropped from the slots afterwards.
        const auto studentDraws = firstAppearances(expected, c.students);
        std::vector<int> slots;
        // Value v is student v + 1, who sat on cell v, so it can be looked up in fixedCells
        // directly: with fixedCells {1}, value 1 is student 2 and is left out.
        for (const int value : studentDraws.values) {
            if (std::find(c.fixedCells.begin(), c.fixedCells.end(), value) == c.fixedCells.end())
                slots.push_back(value + 1);
        }
        std::vector<int> movable;
        for (int cell = 0; cell < seats; ++cell) {
            if (std::find(c.fixedCells.begin(), c.fixedCells.end(), cell) == c.fixedCells.end())
                movable.push_back(cell);
        }
        const auto seatDraws = firstAppearances(expected, static_cast<int>(movable.size()));
        std::vector<int> seatOrder;
        // Picks are positions among the movable cells: with cell 1 fixed, value 1 means cell 2.
        for (const int value : seatDraws.values)
            seatOrder.push_back(movable[static_cast<std::size_t>(value)]);

        RunnerRandom random(c.seed);
        const auto problem = SeatSearchProblem::draw(grid, students, c.students, {}, random);
        EXPECT_EQ(problem.studentOrder(), slots) << "seed " << c.seed;
        EXPECT_EQ(problem.seatOrder(), seatOrder) << "seed " << c.seed;
        EXPECT_EQ(random.state(), seatDraws.stateAfter) << "seed " << c.seed;
    }
}

TEST(SeatAssignment, ShuffleNeedsTwoSeatsBesideTheFixedOnes)
{
    // A fixed seat is out of the shuffle just when it holds a student: of two seats, one remains
    // if the fixed one is taken and two if it is empty.
    const struct {
        int seats;
        bool fixedHasStudent;
        bool possible;
    } cases[] = {
        {2, true, false},
        {3, true, true},
        {2, false, true},
        {1, false, false},
    };
    for (const auto& c : cases) {
        SeatGrid grid;
        for (int cell = 0; cell < c.seats; ++cell)
            addSeat(grid, cell, SeatGrid::BoySeat);
        grid.fixed[0] = 1;
        grid.student[0] = c.fixedHasStudent ? 1 : 0;
        EXPECT_EQ(SeatAssignmentEngine::canShuffle(grid), c.possible) << c.seats << c.fixedHasStudent;
    }
}

TEST(SeatAssignment, ShuffleStepSwapsWithinASeatGenderAndLeavesFixedSeats)
{
    SeatGrid grid;
    // Students 1 to 4 sit on the boys' cells 0 to 3 and 5 to 7 on the girls' cells 4 to 6; cell 7
    // is empty.
    for (int cell = 0; cell < 8; ++cell)
        addSeat(grid, cell, cell < 4 ? SeatGrid::BoySeat : SeatGrid::GirlSeat, cell == 7 ? 0 : cell + 1);
    // A fixed boy, and a girls' seat marked fixed but empty, which shuffles like any other.
    grid.fixed[0] = 1;
    grid.fixed[7] = 1;
    SeatAssignmentEngine::keepFixedStudents(grid);
    EXPECT_EQ(grid.fixed[0], 1);
    EXPECT_EQ(grid.fixed[7], 0);
    RunnerRandom random(11);
    bool emptySeatTaken = false;
    for (int step = 0; step < 300; ++step) {
        const auto before = grid.student;
        const auto [d, e] = SeatAssignmentEngine::shuffleStep(grid, random);
        ASSERT_GE(d, 1);
        ASSERT_GE(e, 1);
        EXPECT_EQ(grid.gender[static_cast<std::size_t>(d)], grid.gender[static_cast<std::size_t>(e)]);
        EXPECT_EQ(grid.student[static_cast<std::size_t>(d)], before[static_cast<std::size_t>(e)]);
        EXPECT_EQ(grid.student[0], 1);
        emptySeatTaken |= grid.student[7] != 0;
        // With swaps kept inside a seat gender, students 1 to 4 stay on cells below 4 and the
        // others on 4 to 7, and nobody gets lost.
        for (int s = 1; s <= 7; ++s) {
            const int cell = SeatAssignmentEngine::seatOf(grid.student, s);
            ASSERT_GE(cell, 0);
            EXPECT_EQ(cell < 4, s <= 4) << "student " << s << " changed seat gender";
        }
    }
    EXPECT_TRUE(emptySeatTaken);

    SeatGrid allFixed;
    addSeat(allFixed, 0, SeatGrid::BoySeat, 1, 1);
    SeatAssignmentEngine::keepFixedStudents(allFixed);
    // With no seat to swap, the step answers with -1 twice instead of two cells.
    EXPECT_EQ(SeatAssignmentEngine::shuffleStep(allFixed, random), std::make_pair(-1, -1));
}

TEST(SeatAssignment, SeatOfFindsTheFirstCellOrNone)
{
    // The cells start at 0, yet looking up 0 must give -1, where SeatSearchProblem::firstCellOf
    // would return cell 0. Cell 40 is set first to show that grid position decides, not the order
    // of writing.
    SeatGrid::Cells cells {};
    cells[40] = 3;
    cells[7] = 3;
    EXPECT_EQ(SeatAssignmentEngine::seatOf(cells, 3), 7);
    EXPECT_EQ(SeatAssignmentEngine::seatOf(cells, 4), -1);
    EXPECT_EQ(SeatAssignmentEngine::seatOf(cells, 0), -1);
}

TEST(SeatAssignment, MoreStudentsThanCellsFailAtOnce)
{
    SeatGrid grid;
    addSeat(grid, 0, SeatGrid::BoySeat);
    const auto students = studentsWithGenders(std::vector<std::string>(SeatGrid::CellCount + 1, Boy));
    RunnerRandom random(8);
    // One student more than there are cells cannot be seated. The state still equals the seed, so
    // the call must return before the orders are drawn.
    const auto result = SeatAssignmentEngine::computeSeating(grid, students, SeatGrid::CellCount + 1, {}, random);
    EXPECT_FALSE(result.found);
    EXPECT_EQ(random.state(), 8u);
}
