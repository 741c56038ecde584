/*
 * Checks the per-item summary and the CSV text without any window, on results built in memory.
 * ResultItemSummary::of() turns one item slot into voters, bar maximum and ranked rows, and
 * VoteResultCsv::write() turns the whole result into one string. Damaged data is made by changing
 * counts or tallies after the builder has set consistent ones. CSV output is compared as complete
 * text, so a change of separator, quoting or line ending fails here.
 */
#include "ballot_results/engine/ResultItemSummary.h"
#include "ballot_results/engine/VoteResultCsv.h"

#include "core/FileIo.h"

#include <gtest/gtest.h>

using namespace kelvora;

namespace {

VoteResult result(const std::vector<std::pair<std::string, std::vector<std::pair<std::string, int>>>>& items)
{
    VoteResult made;
    made.date = "2009-03-05";
    made.votes.count = static_cast<int>(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto& item = made.votes.items[i];
        item.question = items[i].first;
        item.answerCount = static_cast<int>(items[i].second.size());
        for (std::size_t j = 0; j < items[i].second.size(); ++j) {
            item.answers[j] = items[i].second[j].first;
            made.tallies.at(static_cast<int>(i), static_cast<int>(j)) = items[i].second[j].second;
        }
    }
    return made;
}

std::vector<std::string> rankLabels(const ResultItemSummary& summary)
{
    std::vector<std::string> labels;
    for (const auto& row : summary.rows)
        labels.push_back(row.rankLabel);
    return labels;
}

} // namespace

TEST(ResultItemSummary, VotersBarsAndRanksOfOneItem)
{
    // With no votes at all the bar maximum is 1 instead of 0, and every answer ties for 1st
    // because none has a higher tally above it.
    const struct {
        std::vector<int> votes;
        int voters;
        int maximum;
        std::vector<std::string> ranks;
    } cases[] = {
        {{5, 3, 5, 0}, 13, 13, {"1st", "3rd", "1st", "4th"}},
        {{0, 0, 0}, 0, 1, {"1st", "1st", "1st"}},
        {{7}, 7, 7, {"1st"}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, int>> answers;
        for (const int votes : c.votes)
            answers.emplace_back("답", votes);
        const ResultItemSummary summary = ResultItemSummary::of(result({{"질문", answers}}), 0);
        EXPECT_EQ(summary.question, "질문");
        EXPECT_EQ(summary.voters, c.voters);
        EXPECT_EQ(summary.barMaximum, c.maximum);
        EXPECT_EQ(rankLabels(summary), c.ranks);
    }
    const ResultItemSummary ten = ResultItemSummary::of(
        result(
            {{"q",
              {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}, {"f", 1}, {"g", 1}, {"h", 1}, {"i", 1}, {"j", 1}}}}),
        0);
    EXPECT_EQ(ten.rows[0].label, "① a");
    // The tenth row has its own mark instead of a circled number, the same one the viewer shows.
    EXPECT_EQ(ten.rows[9].label, "◎ j");
}

TEST(ResultItemSummary, VotersCountEveryTallyOfTheSlotButRanksOnlyItsAnswers)
{
    VoteResult damaged = result({{"q", {{"a", 2}, {"b", 4}}}});
    // A tally beyond the answer count still counts as a voter, as the file holds it.
    damaged.tallies.at(0, 5) = 3;
    ResultItemSummary summary = ResultItemSummary::of(damaged, 0);
    // 2 + 4 + 3 = 9, with the stray 3 included. It takes no part in the ranking, or the answer
    // with 2 votes would be 3rd instead of 2nd.
    EXPECT_EQ(summary.voters, 9);
    EXPECT_EQ(summary.rows.size(), 2u);
    EXPECT_EQ(rankLabels(summary), (std::vector<std::string> {"2nd", "1st"}));

    // A count above the table gives ten rows and a negative one gives none. Item indexes 5 and -1
    // lie outside the slots and give an empty summary.
    damaged.votes.items[0].answerCount = 14;
    EXPECT_EQ(ResultItemSummary::of(damaged, 0).rows.size(), 10u);
    damaged.votes.items[0].answerCount = -3;
    EXPECT_TRUE(ResultItemSummary::of(damaged, 0).rows.empty());
    EXPECT_TRUE(ResultItemSummary::of(damaged, 5).rows.empty());
    EXPECT_TRUE(ResultItemSummary::of(damaged, -1).rows.empty());

    damaged = result({{"q", {{"a", -4}, {"b", 1}}}});
    summary = ResultItemSummary::of(damaged, 0);
    // -4 + 1 = -3, and the maximum follows it: the replacement by 1 applies to a total of zero,
    // not to a negative one.
    EXPECT_EQ(summary.voters, -3);
    EXPECT_EQ(summary.barMaximum, -3);
}

TEST(VoteResultCsv, MatchesTheFixtureByteForByte)
{
    const VoteResult shown = result(
        {{"반장 선거, 2학기", {{"철수", 5}, {"영희", 3}, {"민수", 5}}}, {"소풍 \"장소\"", {{"산", 0}, {"바다", 2}}}});
    const auto fixture = readFileBytes(KELVORA_TEST_DATA "/tests/data/two_items.csv");
    // Stops the test here if the fixture cannot be read, because the next line dereferences the
    // optional.
    ASSERT_TRUE(fixture);
    EXPECT_EQ(VoteResultCsv::write(shown), *fixture);
}

TEST(VoteResultCsv, ItemsBeyondTheCountAreLeftOut)
{
    VoteResult shown = result({{"q", {{"a", 1}}}, {"r", {{"b", 2}}}});
    // The second slot stays filled, so its absence from the output shows that the count decides
    // what is written.
    shown.votes.count = 1;
    EXPECT_EQ(VoteResultCsv::write(shown), "\xEF\xBB\xBF질문,답,득표수,순위\r\nq,a,1,1\r\n");
    // A line break inside a cell forces quotes around it and is kept as it is.
    EXPECT_EQ(VoteResultCsv::field("a\nb"), "\"a\nb\"");
    EXPECT_EQ(VoteResultCsv::field("plain"), "plain");
}

// A question with no answers still gets one row, with the other three cells empty.
TEST(VoteResultCsv, AnItemWithoutAnswersKeepsItsQuestion)
{
    const VoteResult shown = result({{"소감", {}}, {"장소", {{"산", 2}}}});
    EXPECT_EQ(VoteResultCsv::write(shown), "\xEF\xBB\xBF질문,답,득표수,순위\r\n소감,,,\r\n장소,산,2,1\r\n");
}

// A cell that starts with =, +, - or @ gets a leading apostrophe. In "a,=b" the = is not first, so
// the comma brings quotes but no apostrophe is added.
TEST(VoteResultCsv, CellsASpreadsheetWouldRunAreProtected)
{
    const VoteResult shown = result({{"=1+1", {{"-3도", 4}, {"@SUM(A1)", 1}}}, {"+?", {{"a,=b", 0}}}});
    EXPECT_EQ(VoteResultCsv::write(shown),
              "\xEF\xBB\xBF질문,답,득표수,순위\r\n"
              "'=1+1,'-3도,4,1\r\n"
              "'=1+1,'@SUM(A1),1,2\r\n"
              "'+?,\"a,=b\",0,1\r\n");
}
