/*
 * Pins the single line a vote result is stored as: a 33-byte header with the date, the same item
 * fields a vote list has, then 50 tallies. Fields are found by position, so several tests make one
 * field too long and follow how the later ones move. Reading goes into a result the caller owns
 * and reports the format number and messages separately, while load adds whether the file could be
 * opened.
 */
#include "core/VoteResultFile.h"
#include "core/Cp949.h"
#include "core/FileIo.h"
#include "core/FileMessages.h"

#include "core/tests/TestFiles.h"

#include <gtest/gtest.h>

using namespace kelvora;
using kelvora::test::cp;
using kelvora::test::fixture;
using kelvora::test::repeat;

namespace {

const CivilDate FixtureDate {2009, 3, 5};

// A result of one item with two answers and the given first two tallies, as text.
std::string resultWithTallies(const std::string& head, const std::string& first, const std::string& second)
{
    // The head must supply everything before the item count. Two answers and two tallies are each
    // filled up with 48 more fields to reach 50.
    return head + "1;q;;;;;2;0;0;0;0;a;b;" + repeat(";", 48) + first + ";" + second + ";" + repeat("0;", 48);
}

} // namespace

TEST(VoteResultFile, FreshResultBytes)
{
    VoteResult result;
    // The line has no line end, and its date comes from the argument, since the fresh result holds
    // none.
    const std::string expected = "207;2009-03-05;0;0;0;0;0;0;0;0;0;"
                                 "1;"
                                 ";;;;;"
                                 "0;0;0;0;0;" +
        repeat(";", 50) + repeat("0;", 50);
    EXPECT_EQ(VoteResultFile::write(result, FixtureDate), expected);
}

TEST(VoteResultFile, HandWrittenFileReadsAndWritesTheSameBytes)
{
    const std::string bytes = fixture("vote_class.kvr");
    VoteResult result;
    const auto read = VoteResultFile::read(bytes, result);
    EXPECT_TRUE(read.messages.empty());
    EXPECT_EQ(read.formatNumber, 207);
    EXPECT_EQ(result.date, "2009-03-05");
    EXPECT_EQ(result.votes.count, 2);
    EXPECT_EQ(result.votes.items[0].answers[2], "박지호");
    // Tallies are addressed by item first and answer second, both counted from 0.
    EXPECT_EQ(result.tallies.at(0, 0), 12);
    EXPECT_EQ(result.tallies.at(1, 1), 10);
    EXPECT_EQ(result.tallies.at(1, 3), 4);
    EXPECT_EQ(VoteResultFile::write(result, FixtureDate), bytes);
}

TEST(VoteResultFile, TallyWidths)
{
    // A tally field holds up to seven digits before its ";". With eight digits the ";" reads as a
    // tally of 0, and the 5 moves on to the third place.
    struct Case {
        const char* first;
        const char* second;
        int expectedFirst;
        int expectedSecond;
        int expectedThird;
    };
    const Case cases[] = {
        {"9999999", "5", 9999999, 5, 0},
        // Eight digits lose their ";", which then reads as a tally of its own.
        {"12345678", "5", 12345678, 0, 5},
    };
    for (const auto& c : cases) {
        VoteResult result;
        VoteResultFile::read(resultWithTallies("207;2009-03-05;0;0;0;0;0;0;0;0;0;", c.first, c.second), result);
        EXPECT_EQ(result.tallies.at(0, 0), c.expectedFirst) << c.first;
        EXPECT_EQ(result.tallies.at(0, 1), c.expectedSecond) << c.first;
        EXPECT_EQ(result.tallies.at(0, 2), c.expectedThird) << c.first;
    }
}

TEST(VoteResultFile, ReservedFieldsAreSkippedByByteCount)
{
    VoteResult result;
    // "207;2009-03-05;" takes 15 bytes and the filler 18, so the item count is found at byte 33
    // whatever the filler says.
    VoteResultFile::read(resultWithTallies("207;2009-03-05;xxxxxxxxxxxxxxxxxx", "3", "4"), result);
    EXPECT_EQ(result.votes.count, 1);
    EXPECT_EQ(result.votes.items[0].answers[1], "b");
    EXPECT_EQ(result.tallies.at(0, 1), 4);

    // A writer that wrote "00;" once would shift the item count into the reserved bytes.
    VoteResultFile::read(resultWithTallies("207;2009-03-05;00;0;0;0;0;0;0;0;0;", "3", "4"), result);
    // The head is 34 bytes long here, so byte 33 is a ";" and the count reads as 0. The real count
    // 1 becomes the first question.
    EXPECT_EQ(result.votes.count, 0);
    EXPECT_EQ(result.votes.items[0].question, "1");
}

TEST(VoteResultFile, NewerFormatIsReadAfterTheMessage)
{
    VoteResult result;
    // The higher number only adds a message; date, items and tallies are still taken from the
    // line.
    const auto read = VoteResultFile::read(resultWithTallies("208;2010-01-02;0;0;0;0;0;0;0;0;0;", "1", "2"), result);
    EXPECT_EQ(read.messages, (std::vector<std::string> {messages::NewerFile}));
    EXPECT_EQ(read.formatNumber, 208);
    EXPECT_EQ(result.date, "2010-01-02");
    EXPECT_EQ(result.tallies.at(0, 1), 2);
}

TEST(VoteResultFile, RoundTripAndUnopenableFile)
{
    VoteResult result;
    result.votes.count = 5;
    for (int item = 0; item < VoteList::MaxItems; ++item) {
        result.votes.items[item] = {
            "질문 " + std::to_string(item), 10, {"①", "b", "c", "d", "e", "f", "g", "h", "i", "열번째"}};
        // Every tally is different, such as 203 for item 2, answer 3, so a value stored in the
        // wrong place cannot pass.
        for (int answer = 0; answer < VoteList::MaxAnswers; ++answer)
            result.tallies.at(item, answer) = item * 100 + answer;
    }
    VoteResult read;
    VoteResultFile::read(VoteResultFile::write(result, FixtureDate), read);
    EXPECT_EQ(read.date, "2009-03-05");
    // The date was added by write and is missing from the original, so it is cleared before
    // comparing.
    read.date.clear();
    EXPECT_EQ(read, result);

    VoteResult untouched = result;
    // A file that cannot be opened is told by opened alone: there is no message, and the caller's
    // result keeps its contents.
    const auto outcome = VoteResultFile::load("/nonexistent/result.kvr", untouched);
    EXPECT_FALSE(outcome.opened);
    EXPECT_TRUE(outcome.messages.empty());
    EXPECT_EQ(untouched, result);
}
