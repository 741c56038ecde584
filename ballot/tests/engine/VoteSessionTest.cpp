/*
 * Exercises the voting engine without a window: who gets onto the roll, how key presses become
 * tallies, how the test fill draws its votes, and how a panel height moves in steps. Small helpers
 * build the student list, vote list and roll in memory. A session is driven in a fixed order:
 * nextVoter() opens a turn, press() answers one item after another until it reports VoterDone, and
 * nextVoter() returns false once no turn is left.
 */
#include "ballot/engine/VoteSession.h"
#include "ballot/engine/PanelGrowth.h"
#include "ballot/engine/TestFillCode.h"
#include "ballot/engine/VoterRoll.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace kelvora;

namespace {

// Student rows start at 1, so two students need a list of three rows, with row 0 left unset.
StudentList students(const std::vector<std::pair<std::string, std::string>>& nameAndGender)
{
    StudentList list(static_cast<int>(nameAndGender.size()) + 1, StudentList::Columns);
    for (int row = 1; row <= static_cast<int>(nameAndGender.size()); ++row) {
        list.setCell(row, StudentList::Name, nameAndGender[static_cast<std::size_t>(row - 1)].first);
        list.setCell(row, StudentList::Gender, nameAndGender[static_cast<std::size_t>(row - 1)].second);
    }
    return list;
}

// The count is the full length of the vector, while at most five answer counts are copied, so a
// longer vector cannot write past the items.
VoteList votes(const std::vector<int>& answerCounts)
{
    VoteList list;
    list.count = static_cast<int>(answerCounts.size());
    for (std::size_t i = 0; i < answerCounts.size() && i < 5; ++i)
        list.items[i].answerCount = answerCounts[i];
    return list;
}

// Odd numbers become boys and even ones girls, so everyone is on the roll; roll(3) gives boy,
// girl, boy.
VoterRoll roll(int voters)
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (int k = 1; k <= voters; ++k)
        rows.emplace_back("학생" + std::to_string(k), k % 2 ? "남자" : "여자");
    return VoterRoll::of(students(rows));
}

} // namespace

TEST(VoterRoll, OnlyBoysAndGirlsVoteInListOrder)
{
    // Only the full words count: the blank gender and the shortened "남" make up the two left out.
    // The kept rows are list rows, so the third voter, "마", has row 5 rather than 3.
    const VoterRoll voters = VoterRoll::of(
        students({{"가", "남자"}, {"나", "여자"}, {"다", ""}, {"라", "남"}, {"마", "남자"}, {"바", "여자"}}));
    EXPECT_EQ(voters.names, (std::vector<std::string> {"가", "나", "마", "바"}));
    EXPECT_EQ(voters.rows, (std::vector<int> {1, 2, 5, 6}));
    EXPECT_EQ(voters.boys, 2);
    EXPECT_EQ(voters.girls, 2);
    EXPECT_EQ(voters.leftOut, 2);
    // A list with nothing beyond row 0 and a default-built list both give an empty roll.
    EXPECT_EQ(VoterRoll::of(StudentList(1, 5)).count(), 0);
    EXPECT_EQ(VoterRoll::of(StudentList()).count(), 0);
}

TEST(VoteSession, KeysVoteOnlyForAnswersTheItemHas)
{
    // ':' and '/' are the characters next to the digits in ASCII, so they catch a range check that
    // is off by one. Keys count from 1 and tally columns from 0: '3' lands in column 2.
    const struct {
        char key;
        int answer;
    } keys[] = {{'1', 1}, {'3', 3}, {'4', 0}, {'9', 0}, {'0', 0}, {'a', 0}, {':', 0}, {'/', 0}, {'\r', 0}};
    for (const auto& c : keys) {
        // Each key needs a fresh session, because one accepted answer to the single item finishes
        // the only voter.
        VoteSession session(votes({3}), roll(1));
        ASSERT_TRUE(session.nextVoter());
        const VoteSession::Key result = session.press(c.key);
        EXPECT_EQ(result, c.answer ? VoteSession::Key::VoterDone : VoteSession::Key::Ignored) << c.key;
        for (int j = 0; j < 10; ++j)
            EXPECT_EQ(session.tallies().at(0, j), j + 1 == c.answer ? 1 : 0) << c.key;
    }
    // '0' means the tenth answer, column 9, and is accepted only when the item has that many; with
    // three answers above it was ignored.
    VoteSession tenAnswers(votes({10}), roll(1));
    tenAnswers.nextVoter();
    EXPECT_EQ(tenAnswers.press('0'), VoteSession::Key::VoterDone);
    EXPECT_EQ(tenAnswers.tallies().at(0, 9), 1);
}

TEST(VoteSession, ThreeVotersGoThroughEveryItem)
{
    VoteSession session(votes({2, 3}), roll(3));
    // One row per voter, one column per item. The first item receives 1, 2, 1, so its columns hold
    // 2 and 1; the second receives 3, 3, 1, so column 2 holds 2 and column 0 holds 1.
    const char presses[3][2] = {{'1', '3'}, {'2', '3'}, {'1', '1'}};
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(session.nextVoter());
        EXPECT_EQ(session.voterNumber(), k);
        EXPECT_EQ(session.currentItem(), 0);
        // An ignored key must not use up the item: the next press still answers item 0.
        EXPECT_EQ(session.press('7'), VoteSession::Key::Ignored);
        EXPECT_EQ(session.press(presses[k - 1][0]), VoteSession::Key::NextItem);
        EXPECT_EQ(session.currentItem(), 1);
        EXPECT_EQ(session.press(presses[k - 1][1]), VoteSession::Key::VoterDone);
    }
    EXPECT_FALSE(session.nextVoter());
    EXPECT_TRUE(session.votingOver());
    EXPECT_EQ(session.tallies().at(0, 0), 2);
    EXPECT_EQ(session.tallies().at(0, 1), 1);
    EXPECT_EQ(session.tallies().at(1, 0), 1);
    EXPECT_EQ(session.tallies().at(1, 2), 2);
    EXPECT_EQ(session.voterName(3), "학생3");
    // Voter numbers start at 1, and a number past the roll yields an empty name.
    EXPECT_EQ(session.voterName(4), "");
}

TEST(VoteSession, NoVotersEndsAtOnce)
{
    VoteSession session(votes({2}), roll(0));
    EXPECT_FALSE(session.nextVoter());
    EXPECT_EQ(session.tallies(), VoteTallies {});
}

TEST(VoteSession, ItemsWithoutAnswersAreNamed)
{
    // The reported item numbers start at 1, so {2, 0, 4, 0} gives 2 and 4. A negative count is
    // treated as no answers, 11 is not reported, and a list without items reports item 1.
    const struct {
        std::vector<int> answers;
        std::vector<int> empty;
    } cases[] = {
        {{3}, {}}, {{0}, {1}}, {{2, 0, 4, 0}, {2, 4}}, {{-1, 11}, {1}}, {{}, {1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VoteSession::itemsWithoutAnswers(votes(c.answers)), c.empty);
    // All five items have an answer, so a count of 40 must add nothing to the result.
    VoteList damaged = votes({1, 1, 1, 1, 1});
    damaged.count = 40;
    EXPECT_TRUE(VoteSession::itemsWithoutAnswers(damaged).empty());
}

// The session cuts nine items to five and fourteen answers to ten. '0' then hits the last column
// of each item, and the fifth press ends the turn.
TEST(VoteSession, DamagedCountsNeverReachPastTheTables)
{
    VoteList damaged = votes({12});
    damaged.count = 9;
    for (auto& item : damaged.items)
        item.answerCount = 14;
    VoteSession session(damaged, roll(1));
    EXPECT_EQ(session.itemCount(), 5);
    session.nextVoter();
    for (int item = 0; item < 4; ++item)
        EXPECT_EQ(session.press('0'), VoteSession::Key::NextItem);
    EXPECT_EQ(session.press('0'), VoteSession::Key::VoterDone);
    for (int item = 0; item < 5; ++item)
        EXPECT_EQ(session.tallies().at(item, 9), 1);
}

TEST(VoteSession, TestFillAddsThreeHundredRandomVotesPerItem)
{
    VoteSession session(votes({3, 1, 0}), roll(2));
    session.nextVoter();
    RunnerRandom random(12345);
    session.fillTestVotes(random);
    // The fill moves the voter number to 300 although the roll holds two students.
    EXPECT_EQ(session.voterNumber(), 300);
    const auto& counts = session.tallies().counts;
    EXPECT_EQ(std::accumulate(counts[0].begin(), counts[0].end(), 0), 300);
    EXPECT_EQ(counts[1][0], 300);
    // An item without answers gets no votes, and an item with one answer gets all 300 in its first
    // column.
    EXPECT_EQ(std::accumulate(counts[2].begin(), counts[2].end(), 0), 0);
    EXPECT_EQ(counts[0][3], 0);
    // One draw per vote, item by item, from the runner's generator.
    RunnerRandom replay(12345);
    // The first item is filled first, so the first 300 draws from the same seed are its votes. Any
    // extra draw or change of item order breaks this match.
    std::array<int, 3> expected {};
    for (int vote = 0; vote < 300; ++vote)
        ++expected[static_cast<std::size_t>(replay.pick(3))];
    EXPECT_EQ(counts[0][0], expected[0]);
    EXPECT_EQ(counts[0][1], expected[1]);
    EXPECT_EQ(counts[0][2], expected[2]);
    // The voter at the keyboard still votes; the next turn ends the vote.
    EXPECT_EQ(session.press('1'), VoteSession::Key::NextItem);
    EXPECT_EQ(session.press('1'), VoteSession::Key::NextItem);
    // The third item has no answers, so no key can complete this turn. nextVoter() still returns
    // false, though the second student never had one.
    EXPECT_EQ(session.press('1'), VoteSession::Key::Ignored);
    EXPECT_FALSE(session.nextVoter());
}

// The code is the text before the first line break, so "abc\r\nrest" gives "abc". An empty first
// line disables it, and empty input must not match even then.
TEST(TestFillCode, TheSettingNamesTheCodeAndEmptyTurnsItOff)
{
    const struct {
        std::string bytes;
        bool enabled;
        std::string code;
    } cases[] = {
        {"qelm", true, "qelm"}, {"abc\r\nrest", true, "abc"}, {"xyz\n", true, "xyz"},
        {"", false, ""},        {"\r\n", false, ""},
    };
    for (const auto& c : cases) {
        const TestFillCode code = TestFillCode::read(c.bytes);
        EXPECT_EQ(code.enabled(), c.enabled);
        EXPECT_EQ(code.code(), c.code);
        EXPECT_FALSE(code.matches(""));
        EXPECT_EQ(code.matches(c.code), c.enabled);
    }
    // A file that cannot be read falls back to the default code, unlike an empty setting, which
    // turns the feature off.
    EXPECT_EQ(TestFillCode::load("/nonexistent/folder/none.vtd").code(), "qelm");
    EXPECT_TRUE(TestFillCode().matches("qelm"));
    EXPECT_FALSE(TestFillCode().matches("qel"));
    EXPECT_FALSE(TestFillCode().matches("qelmx"));
}

// The step is 2 near either end and far larger at the midpoint: 253 opens to 280, and 265 closes
// to 237.
TEST(PanelGrowth, OpensAndClosesSlowAtTheEnds)
{
    EXPECT_EQ(PanelGrowth::opening(0, 253, 506), 2);
    EXPECT_EQ(PanelGrowth::opening(253, 253, 506), 280);
    EXPECT_EQ(PanelGrowth::opening(500, 253, 506), 502);
    EXPECT_EQ(PanelGrowth::opening(504, 253, 506), 506);
    EXPECT_EQ(PanelGrowth::closing(506, 253), 504);
    EXPECT_EQ(PanelGrowth::closing(265, 265), 237);
    EXPECT_EQ(PanelGrowth::closing(530, 265), 528);
    EXPECT_EQ(PanelGrowth::closing(2, 253), 0);
    int height = 0;
    int ticks = 0;
    // Each result is fed back in until the end height is hit exactly. The tick limits stop the
    // test from hanging if a step were ever 0; ticks carries on into the closing loop, hence its
    // higher limit.
    while (height < 506 && ticks < 1000) {
        height = PanelGrowth::opening(height, 253, 506);
        ++ticks;
    }
    EXPECT_EQ(height, 506);
    EXPECT_LT(ticks, 100);
    while (height > 0 && ticks < 2000) {
        height = PanelGrowth::closing(height, 253);
        ++ticks;
    }
    EXPECT_EQ(height, 0);
}
