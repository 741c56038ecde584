#include "seating/SeatSearch.h"
#include "bench/PlainSeatSearch.h"
#include "bench/SeatInstances.h"
#include "core/RunnerRandom.h"
#include "seating/SeatSearchProblem.h"

#include <gtest/gtest.h>

#include <random>

using namespace kelvora;

namespace {

SeatSearchProblem drawProblem(const SeatInstance& instance, std::uint32_t seed)
{
    RunnerRandom random(seed);
    return SeatSearchProblem::draw(instance.grid, instance.students, instance.studentCount, instance.rules, random);
}

} // namespace

// The pruned search must give exactly the seating the plain search finds first, and fail
// exactly when it fails.
TEST(SeatSearch, FindsTheSameFirstSeatingAsThePlainSearch)
{
    if (!SatGroupSearch::Available)
        GTEST_SKIP() << "decided by the SAT solver, which this build goes without";
    std::mt19937 generator(7);
    int compared = 0;
    int found = 0;
    long long plainSteps = 0;
    long long prunedSteps = 0;
    for (int round = 0; round < 3000; ++round) {
        const auto instance = seat_instances::randomSmall(generator);
        const auto problem = drawProblem(instance, static_cast<std::uint32_t>(round * 7919));
        const auto plain = plainSeatSearch(problem, 2'000'000);
        if (plain.boundReached)
            continue;
        const auto pruned = SeatSearch(problem).run();
        // The solver alone, from the start of every group, must agree as well.
        const auto solved = SeatSearch(problem, 0).run();
        for (const auto* result : {&pruned, &solved}) {
            ASSERT_FALSE(result->boundReached) << round;
            ASSERT_EQ(result->found, plain.found) << round;
            if (plain.found)
                ASSERT_EQ(result->seating, plain.seating) << round;
        }
        found += plain.found ? 1 : 0;
        plainSteps += plain.steps;
        prunedSteps += pruned.steps;
        ++compared;
    }
    // Both outcomes must be well represented for the comparison to mean something.
    EXPECT_GT(compared, 2900);
    EXPECT_GT(found, 500);
    EXPECT_GT(compared - found, 500);
    EXPECT_LT(prunedSteps, plainSteps);
}

TEST(SeatSearch, AgreesWithThePlainSearchOnTheHardSeatChanges)
{
    for (const auto& instance : {seat_instances::loneGirl(6), seat_instances::deskmateTriangle(6),
                                 seat_instances::linkedTriangle(6), seat_instances::fullClass(2)}) {
        for (std::uint32_t seed : {1u, 99u, 4242u}) {
            const auto problem = drawProblem(instance, seed);
            const auto plain = plainSeatSearch(problem, 50'000'000);
            ASSERT_FALSE(plain.boundReached) << instance.name;
            const auto pruned = SeatSearch(problem).run();
            EXPECT_EQ(pruned.found, plain.found) << instance.name;
            if (plain.found) {
                EXPECT_EQ(pruned.seating, plain.seating) << instance.name;
            }
        }
    }
}

// The hard seat changes at full size: decided quickly, by pruning rather than by the bound.
TEST(SeatSearch, DecidesLargeHardSeatChangesWithoutTheBound)
{
    const struct {
        SeatInstance instance;
        bool exists;
    } cases[] = {
        {seat_instances::loneGirl(19), false},         {seat_instances::loneGirl(287), false},
        {seat_instances::deskmateTriangle(19), false}, {seat_instances::deskmateTriangle(250), false},
        {seat_instances::linkedTriangle(19), false},   {seat_instances::linkedTriangle(250), false},
        {seat_instances::fullClass(16), true},
    };
    for (const auto& c : cases) {
        const auto problem = drawProblem(c.instance, 20090305);
        // The work bound, not the clock, keeps this independent of how busy the machine is;
        // the times are the benchmark's.
        const auto result = SeatSearch(problem).run();
        EXPECT_EQ(result.found, c.exists) << c.instance.name;
        EXPECT_FALSE(result.boundReached) << c.instance.name;
    }
}

// With both searches bounded to nothing the answer is "could not decide", never "none".
TEST(SeatSearch, SaysItCouldNotDecideWhenBothSearchesAreBounded)
{
    const auto problem = drawProblem(seat_instances::keptApartClass(9), 1);
    const auto result = SeatSearch(problem, 10, 0).run();
    EXPECT_FALSE(result.found);
    EXPECT_TRUE(result.boundReached);
    const auto unbounded = SeatSearch(problem).run();
    EXPECT_TRUE(unbounded.found);
}

// Rooms where students kept out of each other's surroundings leave few seatings, and a
// room whose few boys' seats tie every boy to the others: each has a seating for every
// draw, found without the bound and keeping every rule.
TEST(SeatSearch, FindsASeatingInTightRoomsForEveryDraw)
{
    if (!SatGroupSearch::Available)
        GTEST_SKIP() << "decided by the SAT solver, which this build goes without";
    struct Case {
        SeatInstance instance;
        int seeds;
    };
    std::vector<Case> cases;
    for (int kept = 5; kept <= 9; ++kept)
        cases.push_back({seat_instances::keptApartClass(kept), 60});
    cases.push_back({seat_instances::keptApartPair(), 100});
    cases.push_back({seat_instances::keptApartFront(), 10});
    cases.push_back({seat_instances::fourBoysSeats(), 30});
    cases.push_back({seat_instances::onlyOneSeating(15), 3});
    for (const auto& c : cases) {
        for (int seed = 0; seed < c.seeds; ++seed) {
            const auto problem = drawProblem(c.instance, static_cast<std::uint32_t>(seed * 48271 + 11));
            const auto result = SeatSearch(problem).run();
            ASSERT_TRUE(result.found) << c.instance.name << ", seed " << seed;
            ASSERT_FALSE(result.boundReached) << c.instance.name;
            ASSERT_TRUE(seatingKeepsEveryRule(c.instance, result.seating)) << c.instance.name << ", seed " << seed;
        }
    }
}

// Where the plain search can still finish, the tight rooms' seatings are exactly its own.
TEST(SeatSearch, TightRoomsGiveThePlainSearchsSeating)
{
    for (const auto& instance : {seat_instances::keptApartPair(), seat_instances::keptApartClass(5)}) {
        int compared = 0;
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            const auto problem = drawProblem(instance, seed * 7);
            const auto plain = plainSeatSearch(problem, 300'000);
            if (plain.boundReached)
                continue;
            ++compared;
            const auto result = SeatSearch(problem).run();
            ASSERT_TRUE(plain.found);
            EXPECT_EQ(result.seating, plain.seating) << instance.name << ", seed " << seed;
        }
        EXPECT_GT(compared, 5) << instance.name;
    }
}
