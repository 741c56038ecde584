/*
 * Builds small classrooms and seating rules, runs the seat engine on them and compares the answers
 * with results worked out by hand or with a slower search that checks the rules on finished
 * placements. A room description becomes an instance, a seed fixes the random draws, and both
 * searches work from the same drawn problem, so they must agree on the exact seating and not just
 * on whether one exists. An answer of "not found" counts as proof of no seating only when the work
 * bound was not reached, so the two flags are checked together. The last test covers the
 * step-by-step shuffle, which has to keep the rules in each step.
 */
#include "bench/PlainSeatSearch.h"
#include "bench/SeatInstances.h"
#include "seating/SeatAssignmentEngine.h"
#include "seating/SeatSearch.h"
#include "seating/SeatSearchProblem.h"
#include "seating/tests/TestClassroom.h"

#include <gtest/gtest.h>

#include <random>

using namespace kelvora;
using test::addSeat;
using test::studentsWithGenders;
using Distance = SeatingRuleList::Distance;

namespace {

constexpr const char* Boy = StudentList::Boy;

// The three lists work differently: `previous` runs parallel to `seats` by position, while
// `fixedCells` holds cell numbers. In {{0, 36, 37}, {0, 1, 0}, {36}} student 1 sat at cell 36 and
// stays there.
struct Room {
    std::vector<int> seats;
    // Previous students of the seats, 0 for none.
    std::vector<int> previous = {};
    // Cells whose student stays.
    std::vector<int> fixedCells = {};
};

// Seats and students are all of the same gender, so gender cannot be what makes a room impossible.
// Students are numbered from 1, as 0 stands for nobody.
SeatInstance instanceOf(const Room& room, int students, SeatSearchRules rules)
{
    SeatInstance instance;
    // `previous` may be shorter than `seats`, or empty; the seats past its end get 0, no previous
    // student.
    for (std::size_t i = 0; i < room.seats.size(); ++i)
        addSeat(instance.grid, room.seats[i], SeatGrid::BoySeat, i < room.previous.size() ? room.previous[i] : 0);
    for (const int cell : room.fixedCells)
        instance.grid.fixed[static_cast<std::size_t>(cell)] = 1;
    instance.students = studentsWithGenders(std::vector<std::string>(static_cast<std::size_t>(students), Boy));
    instance.studentCount = students;
    instance.rules = std::move(rules);
    return instance;
}

// A pair given without a distance concerns side by side seats alone: in the square, {1, 2} is
// possible, while the same pair with Distance::Around is not.
SeatSearchRules keptApart(std::vector<SeatingRuleList::KeptApart> pairs)
{
    SeatSearchRules rules;
    rules.keptApart = std::move(pairs);
    return rules;
}

// `rows` counts rows that have seats, not grid rows. With seats at 0, 36 and 37, two front rows
// take in all three seats although the grid row between them is empty.
SeatSearchRules front(std::vector<int> students, int rows)
{
    SeatSearchRules rules;
    rules.frontStudents = std::move(students);
    rules.frontRows = rows;
    return rules;
}

// With `deskmateRule` off the pairs are still stored, which lets a case show that remembered pairs
// have no effect by themselves.
SeatSearchRules remembered(std::vector<std::pair<int, int>> pairs, bool deskmateRule = true)
{
    SeatSearchRules rules;
    rules.noRepeatedDeskmate = deskmateRule;
    rules.rememberedDeskmates = std::move(pairs);
    return rules;
}

// The generator is created here from the seed, so a caller can repeat the same draws for a
// reference search by starting another generator from that seed.
SeatSearchResult search(const SeatInstance& instance, std::uint32_t seed)
{
    RunnerRandom random(seed);
    return SeatAssignmentEngine::computeSeating(instance.grid, instance.students, instance.studentCount, instance.rules,
                                                random);
}

// A row of three seats at the front; a square of four; a seat in front with two behind a
// row without seats.
const Room Row {{0, 1, 2}};
// A grid row is 18 cells wide, so 18 and 19 lie directly behind 0 and 1. Any two of these four
// cells are at most one row and one column apart.
const Room Square {{0, 1, 18, 19}};
// Cell 3 is two columns away from cell 1, with no seat at 2, so whoever sits there is outside the
// surroundings of the other four.
const Room SquareAndOne {{0, 1, 18, 19, 3}};
// Cell 36 begins the third grid row; cells 18 to 35 have no seats here.
const Room FrontAndBack {{0, 36, 37}};
const Room TwoRows {{0, 1, 18, 19}};

} // namespace

// Rooms small enough to know every answer by hand. `only` is the one seating there is
// (cell by cell as seated students), empty where several exist or none.
TEST(SeatRulesSearch, HandKnownRoomsForEachRuleAloneAndCombined)
{
    const struct {
        const char* name;
        SeatInstance instance;
        bool possible;
        // Pairs of cell and student that must hold in the result; cells left out are not checked.
        // For the single front seat, {0, 2} pins student 2, while students 1 and 3 may take 36 and
        // 37 either way round.
        std::vector<std::pair<int, int>> only;
    } cases[] = {
        {"짝 금지: one kept from both others in a row", instanceOf(Row, 3, keptApart({{1, 2}, {1, 3}})), false, {}},
        {"짝 금지: the ends of a row", instanceOf(Row, 3, keptApart({{1, 3}})), true, {}},
        {"짝 금지: a fixed end leaves one seating",
         instanceOf({{0, 1, 2}, {1, 0, 0}, {0}}, 3, keptApart({{1, 3}})),
         true,
         {{0, 1}, {1, 2}, {2, 3}}},
        {"짝 금지: side by side fixed", instanceOf({{0, 1, 2}, {1, 2, 0}, {0, 1}}, 3, keptApart({{1, 2}})), false, {}},
        {"짝 금지 in a square: above and diagonal are allowed", instanceOf(Square, 4, keptApart({{1, 2}})), true, {}},
        {"주변 금지 in a square", instanceOf(Square, 4, keptApart({{1, 2, Distance::Around}})), false, {}},
        {"주변 금지 with a seat apart", instanceOf(SquareAndOne, 5, keptApart({{1, 2, Distance::Around}})), true, {}},
        {"주변 금지: fixed diagonally",
         instanceOf({{0, 19}, {1, 2}, {0, 19}}, 2, keptApart({{1, 2, Distance::Around}})),
         false,
         {}},
        {"front: K = 1 is the first row with a seat", instanceOf(FrontAndBack, 3, front({2}, 1)), true, {{0, 2}}},
        {"front: two for one front seat", instanceOf(FrontAndBack, 3, front({1, 2}, 1)), false, {}},
        {"front: K = 2 skips the row without seats", instanceOf(FrontAndBack, 3, front({1, 2}, 2)), true, {}},
        {"front: fixed at the back", instanceOf({{0, 36, 37}, {0, 1, 0}, {36}}, 3, front({1}, 1)), false, {}},
        {"memory: the middle student remembered beside both",
         instanceOf(Row, 3, remembered({{1, 2}, {2, 3}})),
         false,
         {}},
        {"memory: only with the deskmate rule", instanceOf(Row, 3, remembered({{1, 2}, {2, 3}}, false)), true, {}},
        {"memory and previous deskmates together",
         instanceOf({{0, 1, 2}, {1, 2, 0}}, 3, remembered({{1, 3}})),
         false,
         {}},
        {"front and 짝 금지: both front students in one front row",
         instanceOf(TwoRows, 4,
                    [] {
                        // The front row has just cells 0 and 1, so students 1 and 2 must fill it
                        // side by side, which the added pair forbids.
                        SeatSearchRules rules = front({1, 2}, 1);
                        rules.keptApart = {{1, 2}};
                        return rules;
                    }()),
         false,
         {}},
        {"front with 짝 금지 and 주변 금지: one kept from both others in the front row",
         instanceOf({{0, 1, 2, 36}, {0, 0, 0, 4}, {36}}, 4,
                    [] {
                        // Student 4 stays at 36, leaving cells 0 to 2 for students 1, 2 and 3.
                        // Student 1 has 2 or 3 as a neighbour at either end and both in the
                        // middle, and the two pairs forbid both neighbours.
                        SeatSearchRules rules = front({1, 2, 3}, 1);
                        rules.keptApart = {{1, 3, Distance::Around}, {1, 2}};
                        return rules;
                    }()),
         false,
         {}},
        {"front, 짝 금지 and a fixed seat: one seating",
         instanceOf({{0, 1, 2, 36}, {1, 0, 0, 0}, {0}}, 4,
                    [] {
                        // Student 1 stays at cell 0. Student 3 may not sit beside them at 1, so 2
                        // goes there and 3 goes to 2; the front row is then full and 4 is left
                        // with 36.
                        SeatSearchRules rules = front({1, 2, 3}, 1);
                        rules.keptApart = {{1, 3}};
                        return rules;
                    }()),
         true,
         {{0, 1}, {1, 2}, {2, 3}, {36, 4}}},
    };
    for (const auto& c : cases) {
        // Whether a seating exists depends on the room and rules, not on the draws, so the verdict
        // must be the same for all five seeds.
        for (std::uint32_t seed : {1u, 7u, 99u, 2027u, 20090305u}) {
            const auto result = search(c.instance, seed);
            ASSERT_FALSE(result.boundReached) << c.name;
            EXPECT_EQ(result.found, c.possible) << c.name << " seed " << seed;
            // The rule-checked plain search on the same draws agrees, seating and all.
            RunnerRandom random(seed);
            // Needs a fresh generator with the same seed: the one inside search() has already
            // advanced, and other draws could lead to a different first seating.
            const auto problem = SeatSearchProblem::draw(c.instance.grid, c.instance.students, c.instance.studentCount,
                                                         c.instance.rules, random);
            const auto reference = ruleCheckedSeatSearch(problem, c.instance, 1'000'000);
            EXPECT_EQ(reference.found, c.possible) << c.name;
            if (!result.found)
                continue;
            EXPECT_EQ(result.seating, reference.seating) << c.name;
            for (const auto& [cell, student] : c.only)
                EXPECT_EQ(result.seating[static_cast<std::size_t>(cell)], student) << c.name;
        }
    }
}

// The engine against the plain search that checks every rule after placing, on random
// small rooms with random rules: the same first seating, or no seating for both.
TEST(SeatRulesSearch, AgreesWithTheRuleCheckedPlainSearch)
{
    if (!SatGroupSearch::Available)
        GTEST_SKIP() << "decided by the SAT solver, which this build goes without";
    // The fixed seed repeats the same sequence of rooms in each run, so a failing round number can
    // be reproduced.
    std::mt19937 generator(27);
    int compared = 0;
    int found = 0;
    int withNewRules = 0;
    for (int round = 0; round < 3000; ++round) {
        const auto instance = seat_instances::randomSmallWithRules(generator);
        // Gives each round its own draws, from 0 in round 0 to 314082271 in round 2999, which
        // still fits in an int before the cast.
        RunnerRandom random(static_cast<std::uint32_t>(round * 104729));
        const auto problem = SeatSearchProblem::draw(instance.grid, instance.students, instance.studentCount,
                                                     instance.rules, random);
        const auto reference = ruleCheckedSeatSearch(problem, instance, 2'000'000);
        // A reference that ran out of steps has no verdict to compare with. Such rooms are not
        // counted in `compared`, and the check after the loop tolerates at most 99 of them.
        if (reference.boundReached)
            continue;
        // The engine as it runs, and with the solver deciding every group from its start.
        for (const long long depthFirstWork : {SeatSearch::DefaultDepthFirstWork, 0LL}) {
            const auto engine = SeatSearch(problem, depthFirstWork).run();
            ASSERT_FALSE(engine.boundReached) << round;
            ASSERT_EQ(engine.found, reference.found) << round;
            // The seating is compared only where one exists; for an impossible room the matching
            // `found` flags are the whole answer.
            if (reference.found)
                ASSERT_EQ(engine.seating, reference.seating) << round;
        }
        found += reference.found ? 1 : 0;
        const auto& rules = instance.rules;
        // Counts rooms, not rules: a room with several of these rules adds 1.
        withNewRules += !rules.keptApart.empty() || !rules.frontStudents.empty() || !rules.rememberedDeskmates.empty()
            ? 1
            : 0;
        ++compared;
    }
    // These floors keep the test from passing on a one-sided sample, such as rooms that are nearly
    // all solvable, mostly skipped or without the rules being tested.
    EXPECT_GT(compared, 2900);
    EXPECT_GT(found, 500);
    EXPECT_GT(compared - found, 500);
    EXPECT_GT(withNewRules, 2000);
}

// Without a new rule the draws and the seating are what they always were; with rules the
// generator makes exactly the same draws.
TEST(SeatRulesSearch, RulesTakeNoDrawsOfTheirOwn)
{
    const auto plain = seat_instances::easyRoom(6, 6, 30, {.noRepeatedDeskmate = true});
    SeatInstance ruled = plain;
    // The second pair has no distance and so concerns side by side seats, which puts both kinds of
    // pair into the ruled room.
    ruled.rules.keptApart = {{1, 2, Distance::Around}, {3, 9}};
    ruled.rules.frontStudents = {4, 5};
    ruled.rules.rememberedDeskmates = {{6, 7}};
    for (std::uint32_t seed : {3u, 30u, 300u}) {
        // Three generators from one seed, because each call advances the one it is given; sharing
        // one would give the later calls different draws.
        RunnerRandom withRules(seed), without(seed), reference(seed);
        const auto a = SeatAssignmentEngine::computeSeating(ruled.grid, ruled.students, 30, ruled.rules, withRules);
        const auto b = SeatAssignmentEngine::computeSeating(plain.grid, plain.students, 30, plain.rules, without);
        const auto c = plainSeatSearch(SeatSearchProblem::draw(plain.grid, plain.students, 30, plain.rules, reference),
                                       1'000'000);
        EXPECT_TRUE(a.found);
        // Equal states after both runs show that the rules used up no extra random numbers. The
        // seatings `a` and `b` are not compared, since rules may rightly change the result.
        EXPECT_EQ(withRules.state(), without.state());
        EXPECT_EQ(b.seating, c.seating);
    }
}

TEST(SeatRulesSearch, NamesTheRuleThatLeavesNoSeating)
{
    using Rule = SeatAssignmentEngine::BlockingRule;
    // Two students want the one front seat, which alone makes the room impossible. The pair {3, 4}
    // cannot matter among three students, so the answer must be Front even though a kept-apart
    // rule is present.
    SeatSearchRules frontAndApart = front({1, 2}, 1);
    frontAndApart.keptApart = {{3, 4}};
    const struct {
        SeatInstance instance;
        Rule expected;
    } cases[] = {
        {instanceOf(Row, 3, keptApart({{1, 2}, {1, 3}})), Rule::KeptApart},
        {instanceOf(FrontAndBack, 3, front({1, 2}, 1)), Rule::Front},
        {instanceOf(Row, 3, remembered({{1, 2}, {2, 3}})), Rule::Memory},
        {instanceOf(FrontAndBack, 3, frontAndApart), Rule::Front},
        {instanceOf({{0}}, 2, keptApart({{1, 2}})), Rule::None},
    };
    // The search must fail first, as asking for a blocking rule has meaning only for a room
    // without a seating. The last case has one seat for two students, so dropping rules cannot
    // help and None is expected.
    for (const auto& c : cases) {
        RunnerRandom random(5);
        const auto& i = c.instance;
        EXPECT_FALSE(search(i, 5).found);
        EXPECT_EQ(SeatAssignmentEngine::blockingRule(i.grid, i.students, i.studentCount, i.rules, random), c.expected);
    }
}

// Students kept mutually apart (three or four, beside or around) are counted as a group by
// the search; on random small rooms it must still give the rule-checked search's seating.
TEST(SeatRulesSearch, AgreesWithTheRuleCheckedPlainSearchWhenSeveralAreKeptMutuallyApart)
{
    if (!SatGroupSearch::Available)
        GTEST_SKIP() << "decided by the SAT solver, which this build goes without";
    std::mt19937 generator(2026);
    int compared = 0;
    int found = 0;
    for (int round = 0; round < 1500; ++round) {
        auto instance = seat_instances::randomSmallWithRules(generator);
        const int n = instance.studentCount;
        // A group needs at least three students, so smaller rooms are skipped; this is one reason
        // the floor for `compared` is well below the 1500 rounds.
        if (n < 3)
            continue;
        std::vector<int> kept;
        // Three or four, limited by the class size. Without the limit, a class of three asked for
        // four distinct students would keep the loop below running forever.
        const auto size = static_cast<std::size_t>(std::min(n, 3 + static_cast<int>(generator() % 2)));
        while (kept.size() < size) {
            const int student = 1 + static_cast<int>(generator() % static_cast<unsigned>(n));
            if (std::find(kept.begin(), kept.end(), student) == kept.end())
                kept.push_back(student);
        }
        const auto distance = generator() % 2 == 0 ? Distance::Around : Distance::Beside;
        // Adds each pair of the group once, on top of the rules the room already has: {5, 2, 7}
        // gives {5, 2}, {5, 7} and {2, 7}, and four students give six pairs. A missing pair would
        // leave the group not mutually apart.
        for (std::size_t a = 0; a < kept.size(); ++a) {
            for (std::size_t b = a + 1; b < kept.size(); ++b)
                instance.rules.keptApart.push_back({kept[a], kept[b], distance});
        }
        RunnerRandom random(static_cast<std::uint32_t>(round * 7727 + 3));
        const auto problem = SeatSearchProblem::draw(instance.grid, instance.students, instance.studentCount,
                                                     instance.rules, random);
        const auto reference = ruleCheckedSeatSearch(problem, instance, 2'000'000);
        if (reference.boundReached)
            continue;
        // Past the plain attempt at once, so the grouped search decides; and the solver alone.
        for (const long long depthFirstWork : {SeatSearch::DefaultDepthFirstWork, 0LL}) {
            const auto engine = SeatSearch(problem, depthFirstWork, SatGroupSearch::DefaultWorkBound, 0).run();
            ASSERT_FALSE(engine.boundReached) << round;
            ASSERT_EQ(engine.found, reference.found) << round;
            if (reference.found)
                ASSERT_EQ(engine.seating, reference.seating) << round;
        }
        found += reference.found ? 1 : 0;
        ++compared;
    }
    EXPECT_GT(compared, 800);
    EXPECT_GT(found, 150);
    EXPECT_GT(compared - found, 150);
}

// Every rule whose removal alone gives a seating is named; where only removing two together
// does, those two are.
TEST(SeatRulesSearch, NamesEveryRuleAloneOrTheTwoThatBlockTogether)
{
    using Rule = SeatAssignmentEngine::BlockingRule;
    // In a row of three, student 1 has 2 or 3 beside them wherever they sit. Without the
    // kept-apart pair 1, 2, 3 works; without the remembered pair 1, 3, 2 works, so each removal is
    // enough.
    SeatSearchRules apartAndRemembered = remembered({{1, 3}});
    apartAndRemembered.keptApart = {{1, 2}};
    // Without the front rule, two of the three students still sit side by side at 36 and 37.
    // Without the pairs, two students still want the one front seat. Only dropping both rules
    // gives a seating.
    SeatSearchRules frontAndAllApart = front({1, 2}, 1);
    frontAndAllApart.keptApart = {{1, 2}, {1, 3}, {2, 3}};
    const struct {
        const char* name;
        SeatInstance instance;
        // Both lists are compared as vectors, so the order of the rules counts too: KeptApart is
        // expected before Memory and before Front.
        std::vector<Rule> alone;
        std::vector<Rule> together;
    } cases[] = {
        {"either rule alone leaves student 1 no neighbour",
         instanceOf(Row, 3, apartAndRemembered),
         {Rule::KeptApart, Rule::Memory},
         {}},
        {"each rule blocks on its own",
         instanceOf(FrontAndBack, 3, frontAndAllApart),
         {},
         {Rule::KeptApart, Rule::Front}},
        {"the settings alone", instanceOf({{0}}, 2, keptApart({{1, 2}})), {}, {}},
    };
    for (const auto& c : cases) {
        const auto& i = c.instance;
        EXPECT_FALSE(search(i, 5).found) << c.name;
        const auto blocking = SeatAssignmentEngine::blockingRules(i.grid, i.students, i.studentCount, i.rules,
                                                                  RunnerRandom(5));
        EXPECT_EQ(blocking.alone, c.alone) << c.name;
        EXPECT_EQ(blocking.together, c.together) << c.name;
    }
}

// Every instance of the benchmark is decided without the bound, the found seatings keep
// every rule (checked by the reference search's test on the same draws).
TEST(SeatRulesSearch, DecidesTheBenchmarkRoomsWithoutTheBound)
{
    const struct {
        SeatInstance instance;
        bool exists;
    } cases[] = {
        {seat_instances::ruledClass(), true},
        {seat_instances::ruledFullRoom(40), true},
        {seat_instances::onlyOneSeating(15), true},
        {seat_instances::loneStar(15), false},
    };
    for (const auto& c : cases) {
        const auto result = search(c.instance, 20090305);
        // `found` alone would not do for the impossible room: a search that gave up also reports
        // false, so the bound is checked as well.
        EXPECT_EQ(result.found, c.exists) << c.instance.name;
        EXPECT_FALSE(result.boundReached) << c.instance.name;
    }
    const auto only = search(seat_instances::onlyOneSeating(0), 1);
    // Stops here on failure, before the seating is read. In the first row the cell number equals
    // the column, so cell 0 must hold student 1, cell 1 student 2, and so on.
    ASSERT_TRUE(only.found);
    for (int column = 0; column < SeatGrid::Columns; ++column)
        EXPECT_EQ(only.seating[static_cast<std::size_t>(column)], column + 1);
}

TEST(SeatRulesSearch, ShuffleKeepsKeptApartPairsAndFrontStudents)
{
    SeatGrid grid;
    // Two rows of four; student 1 must stay in the front row, 2 and 3 (at 1 and 21) apart.
    const int front[] = {1, 2, 5, 6};
    const int back[] = {7, 8, 4, 3};
    for (int column = 0; column < 4; ++column) {
        addSeat(grid, column, SeatGrid::BoySeat, front[column]);
        addSeat(grid, 18 + column, SeatGrid::BoySeat, back[column]);
    }
    SeatSearchRules rules;
    rules.frontStudents = {1};
    rules.keptApart = {{2, 3, Distance::Around}};
    // Done before the grid is copied below, so that both shuffles start from the same prepared
    // grid.
    SeatAssignmentEngine::keepFixedStudents(grid);
    RunnerRandom random(12);
    RunnerRandom same(12);
    SeatGrid unruled = grid;
    bool oneMoved = false;
    bool unruledBroke = false;
    // True when students 2 and 3 are within one row and one column of each other. At the start
    // they are at cells 1 and 21, one row but two columns apart, so it is false.
    const auto together = [](const SeatGrid& g) {
        const int two = SeatAssignmentEngine::seatOf(g.student, 2);
        const int three = SeatAssignmentEngine::seatOf(g.student, 3);
        return std::abs(SeatGrid::rowOf(two) - SeatGrid::rowOf(three)) <= 1 &&
            std::abs(SeatGrid::columnOf(two) - SeatGrid::columnOf(three)) <= 1;
    };
    for (int step = 0; step < 500; ++step) {
        SeatAssignmentEngine::shuffleStep(grid, random, rules);
        const int one = SeatAssignmentEngine::seatOf(grid.student, 1);
        // Seats exist at 0 to 3 and 18 to 21, so a cell below 4 means the front row. Checking
        // after each step also catches a break that a later step would undo.
        ASSERT_LT(one, 4) << step;
        ASSERT_FALSE(together(grid)) << step;
        // Student 1 starts at cell 0. Seeing them elsewhere shows that the front rule limits where
        // they go without pinning them to their seat.
        oneMoved |= one != 0;
        SeatAssignmentEngine::shuffleStep(unruled, same);
        unruledBroke |= together(unruled) || SeatAssignmentEngine::seatOf(unruled.student, 1) >= 4;
    }
    EXPECT_TRUE(oneMoved);
    // Without the rules the same shuffle breaks them: the test above means something.
    EXPECT_TRUE(unruledBroke);
}
