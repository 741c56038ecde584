/*
 * Checks that a value's rank is one more than the number of greater values, so that ties share a
 * rank and the ranks after them are skipped.
 */
#include "core/VoteRanking.h"

#include <gtest/gtest.h>

using namespace kelvora;

TEST(VoteRanking, CompetitionRanksInAnswerOrder)
{
    // In {1, 2, 2, 3} one value beats each 2, giving "2nd" twice, and three beat the 1, giving
    // "4th".
    const struct {
        std::vector<int> values;
        std::vector<std::string> labels;
    } cases[] = {
        {{5, 3, 5}, {"1st", "3rd", "1st"}},
        {{0, 0, 0, 0}, {"1st", "1st", "1st", "1st"}},
        {{7}, {"1st"}},
        {{1, 2, 2, 3}, {"4th", "2nd", "2nd", "1st"}},
        {{3, 3, 1, 0}, {"1st", "1st", "3rd", "4th"}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {"10th", "9th", "8th", "7th", "6th", "5th", "4th", "3rd", "2nd", "1st"}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VoteRanking::labels(c.values), c.labels);
}

TEST(VoteRanking, SuffixFollowsTheRankNumberOnly)
{
    EXPECT_EQ(VoteRanking::label(1), "1st");
    EXPECT_EQ(VoteRanking::label(2), "2nd");
    EXPECT_EQ(VoteRanking::label(3), "3rd");
    EXPECT_EQ(VoteRanking::label(4), "4th");
    EXPECT_EQ(VoteRanking::label(10), "10th");
}
