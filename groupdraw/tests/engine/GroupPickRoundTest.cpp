/*
 * Drives GroupPickRound with seeded RunnerRandom objects and checks the order of picks, the
 * restart and the number of draws. A round keeps the positions picked so far, and next() adds one
 * that is not among them until none remain; the call after that reports newRound and begins a
 * fresh list. Positions count from 0. The generator is passed in by the caller, so its state
 * carries the sequence from one pick to the next.
 */
#include "groupdraw/engine/GroupPickRound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace kelvora;

namespace {

std::vector<int> sorted(std::vector<int> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

std::vector<int> all(int students)
{
    std::vector<int> positions;
    for (int position = 0; position < students; ++position)
        positions.push_back(position);
    return positions;
}

} // namespace

TEST(GroupPickRound, ARoundPicksEveryStudentOnceThenANewRoundBegins)
{
    // A class of one is the edge case: its second pick already begins a new round, and remaining()
    // is empty again after it.
    for (const int students : {1, 2, 7, 30, 60}) {
        for (const std::uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
            RunnerRandom random(seed);
            GroupPickRound round(students, {});
            std::vector<int> order;
            for (int i = 0; i < students; ++i) {
                const auto pick = round.next(random);
                EXPECT_FALSE(pick.newRound) << students << " students, pick " << i;
                order.push_back(pick.position);
            }
            EXPECT_EQ(sorted(order), all(students)) << students << " students, seed " << seed;
            EXPECT_EQ(round.picked(), order);
            EXPECT_TRUE(round.everyoneHadATurn());
            EXPECT_TRUE(round.remaining().empty());

            const auto first = round.next(random);
            EXPECT_TRUE(first.newRound);
            EXPECT_EQ(round.picked(), std::vector<int> {first.position});
            EXPECT_EQ(round.remaining().size(), static_cast<std::size_t>(students - 1));
        }
    }
}

TEST(GroupPickRound, GoesOnFromTheKeptPicksWithoutPickingThemAgain)
{
    RunnerRandom random(77);
    const std::vector<int> kept {4, 0, 9};
    GroupPickRound round(10, kept);
    EXPECT_EQ(round.remaining(), (std::vector<int> {1, 2, 3, 5, 6, 7, 8}));
    std::set<int> picked;
    for (int i = 0; i < 7; ++i) {
        const auto pick = round.next(random);
        EXPECT_FALSE(pick.newRound);
        EXPECT_EQ(std::count(kept.begin(), kept.end(), pick.position), 0) << "picked again: " << pick.position;
        EXPECT_TRUE(picked.insert(pick.position).second);
    }
    // New picks are appended behind the kept ones, whose order 4, 0, 9 stays as given.
    EXPECT_EQ(std::vector<int>(round.picked().begin(), round.picked().begin() + 3), kept);
    EXPECT_TRUE(round.next(random).newRound);
}

TEST(GroupPickRound, KeptPicksOutsideTheClassOrRepeatedAreDropped)
{
    // Valid positions run from 0 to students - 1, and a repeat keeps its first place: with 5
    // students {1, 1, 3} becomes {1, 3}, and {-1, 5, 99, 2} leaves just 2.
    const struct {
        int students;
        std::vector<int> kept;
        std::vector<int> picked;
    } cases[] = {
        {5, {1, 1, 3}, {1, 3}},
        {5, {-1, 5, 99, 2}, {2}},
        {0, {0, 1}, {}},
        {3, {2, 1, 0}, {2, 1, 0}},
    };
    for (const auto& c : cases) {
        GroupPickRound round(c.students, c.kept);
        EXPECT_EQ(round.picked(), c.picked) << c.students << " students";
    }
}

TEST(GroupPickRound, AFullKeptRoundStartsOverAtTheNextPick)
{
    RunnerRandom random(3);
    GroupPickRound round(3, {2, 0, 1});
    // The constructor leaves a full round standing; it is next() that clears it.
    EXPECT_TRUE(round.everyoneHadATurn());
    const auto pick = round.next(random);
    EXPECT_TRUE(pick.newRound);
    EXPECT_EQ(round.picked().size(), 1u);
}

TEST(GroupPickRound, AClassWithoutStudentsPicksNobody)
{
    RunnerRandom random(5);
    GroupPickRound round(0, {});
    // An empty class has to return -1 without drawing, so the generator's state is compared as
    // well.
    const std::uint32_t before = random.state();
    EXPECT_EQ(round.next(random).position, -1);
    EXPECT_EQ(random.state(), before);
    EXPECT_TRUE(round.picked().empty());
}

TEST(GroupPickRound, OneSeedGivesOneOrderAndEachPickDrawsOnce)
{
    RunnerRandom first(2024);
    RunnerRandom second(2024);
    GroupPickRound a(12, {});
    GroupPickRound b(12, {});
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(a.next(first).position, b.next(second).position);

    // The pick is the draw's choice among those left, in list order.
    RunnerRandom random(9);
    RunnerRandom copy(9);
    GroupPickRound round(6, {0, 2});
    // With 0 and 2 taken, the draw covers four places and its result indexes {1, 3, 4, 5}: a draw
    // of 2 means position 4.
    const int expected = std::vector<int> {1, 3, 4, 5}[static_cast<std::size_t>(copy.pick(4))];
    EXPECT_EQ(round.next(random).position, expected);
    // Equal states show that next() drew once; a further draw would shift what the same seed gives
    // later.
    EXPECT_EQ(random.state(), copy.state());
}
