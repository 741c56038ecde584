/*
 * Pins the vote protocol from both ends: the bytes the writer builds, how the client splits a
 * stream into messages, and how the host turns digits into a vote and a tally. The readers keep
 * bytes between calls, so many cases feed one reader several reads and compare the whole run of
 * results. A stored sample of one content message is the reference for both writing and reading
 * it. Each table row gets a reader of its own, so rows cannot affect one another.
 */
#include "core/Cp949.h"
#include "protocol/ClientMessageReader.h"
#include "protocol/HostMessageReader.h"
#include "protocol/VoteMessages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace kelvora;

namespace {

// A file that cannot be opened gives an empty string, not an error; the 85-byte check on the
// content sample catches that.
std::string fixture(const char* name)
{
    std::ifstream in(std::string(KELVORA_TEST_DATA) + "/tests/data/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One vote item, "소풍 장소", with the answers 바다 and 산.
VoteList picnicVote()
{
    VoteList votes;
    votes.count = 1;
    votes.items[0].question = "소풍 장소";
    votes.items[0].answerCount = 2;
    votes.items[0].answers[0] = "바다";
    votes.items[0].answers[1] = "산";
    return votes;
}

std::vector<HostMessage::Kind> kinds(const std::vector<HostMessage>& messages)
{
    std::vector<HostMessage::Kind> result;
    for (const auto& message : messages)
        result.push_back(message.kind);
    return result;
}

using Kind = HostMessage::Kind;

} // namespace

TEST(VoteMessages, ContentIsTheExampleBytes)
{
    const std::string expected = fixture("content_example.bin");
    // 3 bytes of "#01", 2 of "1;", 14 of questions (9 of CP949 text and five ";"), 10 of answer
    // counts and 56 of answers (6 of text and fifty ";") make 85.
    ASSERT_EQ(expected.size(), 85u);
    EXPECT_EQ(VoteMessages::content(picnicVote()), expected);
}

TEST(VoteMessages, VoteIsOneDigitPerItem)
{
    EXPECT_EQ(VoteMessages::vote({3}), "2");
    // Answers go in 1-based and come out as digits from '0'; the host test below reads the same
    // "091" back as the 0-based {0, 9, 1}.
    EXPECT_EQ(VoteMessages::vote({1, 10, 2}), "091");
    EXPECT_EQ(std::string(VoteMessages::Start), "#02");
    EXPECT_EQ(std::string(VoteMessages::End), "#03");
}

TEST(ClientMessageReader, ReadsTheContentInOneReadOrInPieces)
{
    const std::string bytes = fixture("content_example.bin");
    // Each row lists the offsets where the stream is cut: 2 falls inside the "#01" mark, and 84
    // holds back only the closing ";", without which the content must not count as complete.
    const std::vector<std::vector<std::size_t>> splits = {
        {},
        {2, 40},
        {30, 60},
        {84},
    };
    for (const auto& cuts : splits) {
        ClientMessageReader reader;
        std::vector<HostMessage> messages;
        std::size_t from = 0;
        for (const std::size_t cut : cuts) {
            EXPECT_TRUE(reader.feed(std::string_view(bytes).substr(from, cut - from)).empty());
            from = cut;
        }
        messages = reader.feed(std::string_view(bytes).substr(from));
        ASSERT_EQ(kinds(messages), std::vector<Kind> {Kind::Content});
        EXPECT_EQ(messages[0].votes, picnicVote());
    }
    // Messages are gathered over all reads, so a content reported early or twice would fail the
    // check too.
    ClientMessageReader byteByByte;
    std::vector<HostMessage> messages;
    for (const char c : bytes) {
        auto got = byteByByte.feed(std::string_view(&c, 1));
        messages.insert(messages.end(), got.begin(), got.end());
    }
    ASSERT_EQ(kinds(messages), std::vector<Kind> {Kind::Content});
}

TEST(ClientMessageReader, SeparatesMergedMessages)
{
    const std::string content = fixture("content_example.bin");
    const struct {
        std::string bytes;
        std::vector<Kind> kinds;
    } cases[] = {
        {content + "#02", {Kind::Content, Kind::Start}},
        {"#02#03", {Kind::Start, Kind::End}},
        {"#03", {Kind::End}},
        // The first character is not looked at.
        {"x02", {Kind::Start}},
    };
    for (const auto& c : cases) {
        ClientMessageReader reader;
        EXPECT_EQ(kinds(reader.feed(c.bytes)), c.kinds) << c.bytes;
    }
}

// Each read the host makes is one send; whatever is left over from one read must not take
// the next message with it.
TEST(ClientMessageReader, LeftoverBytesDoNotSwallowTheNextMessage)
{
    // An answer of eight bytes (only a damaged vote file holds one) is read up to its limit:
    // its ";" becomes one more field and the content's last field stays behind.
    VoteList damaged = picnicVote();
    damaged.items[0].answers[0] = "가나다라";
    VoteList damagedWithLastAnswer = damaged;
    // The fiftieth answer now has text, so the field left behind is "abc;" and not a lone ";".
    // Neither may show up as text of its own.
    damagedWithLastAnswer.items[4].answers[9] = "abc";
    // Two bytes are too few to settle what a message is, so "hi" has to wait: followed by "there"
    // it comes out as one text, followed by "#02" as a text and then a start. What trails a
    // message in the same read, such as "#05 x", is dropped and not shown.
    const struct {
        std::vector<std::string> reads;
        std::vector<Kind> kinds;
        std::vector<std::string> shown;
    } cases[] = {
        {{VoteMessages::content(damaged), "#02"}, {Kind::Content, Kind::Start}, {}},
        {{VoteMessages::content(damagedWithLastAnswer), "#02"}, {Kind::Content, Kind::Start}, {}},
        {{"hi", "#02"}, {Kind::Other, Kind::Start}, {"hi"}},
        {{"hi", "there"}, {Kind::Other}, {"hithere"}},
        {{"#02#05 x"}, {Kind::Start}, {}},
        {{"#0", "2"}, {Kind::Start}, {}},
        {{"#", "03"}, {Kind::End}, {}},
        {{"#0", "2#03"}, {Kind::Start, Kind::End}, {}},
    };
    for (const auto& c : cases) {
        ClientMessageReader reader;
        std::vector<HostMessage> messages;
        for (const auto& read : c.reads) {
            auto got = reader.feed(read);
            messages.insert(messages.end(), got.begin(), got.end());
        }
        EXPECT_EQ(kinds(messages), c.kinds) << c.reads.back();
        std::vector<std::string> shown;
        for (const auto& message : messages) {
            if (message.kind == Kind::Other)
                shown.push_back(message.text);
        }
        EXPECT_EQ(shown, c.shown) << c.reads.back();
    }
}

TEST(ClientMessageReader, ShowsAnyOtherTextWhole)
{
    // The reader is fed CP949 but hands the text out as UTF-8, hence the plain literal in the
    // comparison below.
    const std::string notice = *cp949::fromUtf8("#05 서버 점검 중입니다");
    ClientMessageReader reader;
    const auto messages = reader.feed(notice);
    ASSERT_EQ(kinds(messages), std::vector<Kind> {Kind::Other});
    EXPECT_EQ(messages[0].text, "#05 서버 점검 중입니다");

    // One ASCII letter is one byte in both encodings, so the shown length can be compared with the
    // byte limit directly.
    const std::string flood(5000, 'z');
    const auto long_ = reader.feed(flood);
    ASSERT_EQ(long_.size(), 1u);
    EXPECT_EQ(long_[0].text.size(), ClientMessageReader::MaxShownBytes);
    // Nothing is left over to spoil the next message.
    EXPECT_EQ(kinds(reader.feed("#02")), std::vector<Kind> {Kind::Start});
}

// Five questions of 499 bytes make a content longer than one 2047-byte read; every field
// still arrives whole.
TEST(ClientMessageReader, ReadsContentLongerThanOneRead)
{
    // The content is 2920 bytes: 5 for the mark and item count, 2500 for questions, 15 for answer
    // counts and 400 for answers. The cut at 2047 falls 42 bytes into the fifth question, so a
    // half-read field must survive until the next read.
    VoteList votes = picnicVote();
    votes.count = 5;
    for (auto& item : votes.items) {
        item.question = std::string(499, 'q');
        item.answerCount = 10;
        for (auto& answer : item.answers)
            answer = "가나다1";
    }
    const std::string bytes = VoteMessages::content(votes) + "#02";
    ASSERT_GT(bytes.size(), 2047u);
    ClientMessageReader reader;
    EXPECT_TRUE(reader.feed(std::string_view(bytes).substr(0, 2047)).empty());
    const auto messages = reader.feed(std::string_view(bytes).substr(2047));
    ASSERT_EQ(kinds(messages), (std::vector<Kind> {Kind::Content, Kind::Start}));
    EXPECT_EQ(messages[0].votes, votes);
}

// Items of 3, 10 and 2 answers.
static VoteList threeItems()
{
    // The highest digit each item accepts is its answer count less one: '2', '9' and '1'.
    VoteList votes;
    votes.count = 3;
    votes.items[0].answerCount = 3;
    votes.items[1].answerCount = 10;
    votes.items[2].answerCount = 2;
    return votes;
}

TEST(HostMessageReader, TakesExactlyOneDigitPerItemNamingAnAnswer)
{
    using ResultKind = HostMessageReader::Result::Kind;
    // In "391" the 3 asks for a fourth answer of an item with three; in "092" the 2 asks for a
    // third of an item with two. "09" then "11" is refused because the pieces add up to four
    // characters for three items.
    const struct {
        std::vector<std::string> reads;
        std::vector<ResultKind> kinds;
        std::vector<int> vote;
    } cases[] = {
        {{"091"}, {ResultKind::Vote}, {0, 9, 1}},
        {{"0", "91"}, {ResultKind::Pending, ResultKind::Vote}, {0, 9, 1}},
        {{"2", "9", "0"}, {ResultKind::Pending, ResultKind::Pending, ResultKind::Vote}, {2, 9, 0}},
        // A character that is no digit, an answer the item lacks, too many characters: the
        // whole text is refused and the next read starts afresh.
        {{"x91", "191"}, {ResultKind::Refused, ResultKind::Vote}, {1, 9, 1}},
        {{"391", "091"}, {ResultKind::Refused, ResultKind::Vote}, {0, 9, 1}},
        {{"092", "090"}, {ResultKind::Refused, ResultKind::Vote}, {0, 9, 0}},
        {{"0910", "091"}, {ResultKind::Refused, ResultKind::Vote}, {0, 9, 1}},
        {{"09", "11", "000"}, {ResultKind::Pending, ResultKind::Refused, ResultKind::Vote}, {0, 0, 0}},
        {{"", "000"}, {ResultKind::Pending, ResultKind::Vote}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        // The vote list is a temporary that ends with this line; the reader lives on with its own
        // answer counts.
        HostMessageReader reader(threeItems());
        std::vector<ResultKind> kinds;
        std::vector<int> vote;
        for (const auto& read : c.reads) {
            auto result = reader.feed(read);
            kinds.push_back(result.kind);
            if (result.kind == ResultKind::Vote)
                vote = result.answers;
        }
        EXPECT_EQ(kinds, c.kinds) << c.reads.front();
        EXPECT_EQ(vote, c.vote) << c.reads.front();
    }
}

TEST(HostMessageReader, RefusedTextIsBounded)
{
    HostMessageReader reader(threeItems());
    // '1' is a valid answer for all three items, so the length alone causes the refusal.
    const auto result = reader.feed(std::string(100000, '1'));
    EXPECT_EQ(result.kind, HostMessageReader::Result::Kind::Refused);
    EXPECT_EQ(result.text.size(), HostMessageReader::MaxShownBytes);
    EXPECT_EQ(reader.feed("000").kind, HostMessageReader::Result::Kind::Vote);
}

TEST(HostMessageReader, CountAddsOneVotePerItem)
{
    VoteTallies tallies;
    // Both votes choose answer 0 of item 0, which therefore reaches 2, while their choices for
    // item 1 are counted apart.
    HostMessageReader::count({0, 1}, tallies);
    HostMessageReader::count({0, 9}, tallies);
    EXPECT_EQ(tallies.at(0, 0), 2);
    EXPECT_EQ(tallies.at(1, 1), 1);
    EXPECT_EQ(tallies.at(1, 9), 1);
}
