/*
 * Pins the bytes of the vote list line and of the sectioned vote file around it by writing,
 * reading back and comparing whole texts. VoteList puts its items into one line, a 22-byte header
 * followed by fields ended by ";", and VoteFile places that line under @electlist@ among the other
 * sections. Reading fills a document the caller owns, so a section absent from the bytes leaves
 * the earlier values standing, and anything odd comes back as messages in the result. The date is
 * an argument of write, which keeps the expected bytes fixed.
 */
#include "core/VoteFile.h"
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

// A vote list line with one item whose answers are given, the rest empty.
std::string lineWithAnswers(const std::vector<std::string>& answers)
{
    // After the header come the item count 1, five questions of which only the first is set, and
    // five answer counts of which only the first is not 0.
    std::string line = "207;0;0;0;0;0;0;0;0;0;1;q;;;;;" + std::to_string(answers.size()) + ";0;0;0;0;";
    for (const auto& answer : answers)
        line += cp(answer) + ";";
    // Five items of ten answers make 50 fields, so two given answers are followed by 48 empty
    // ones.
    return line + repeat(";", 50 - static_cast<int>(answers.size()));
}

} // namespace

TEST(VoteList, NewFileLine)
{
    // A new list counts one item even though its question is empty. All five questions, five
    // answer counts and 50 answers are written whatever the count says.
    const std::string expected = "207;0;0;0;0;0;0;0;0;0;"
                                 "1;"
                                 ";;;;;"
                                 "0;0;0;0;0;" +
        repeat(";", 50);
    EXPECT_EQ(VoteList().line(), expected);
    EXPECT_EQ(expected.substr(0, VoteList::HeaderBytes), "207;0;0;0;0;0;0;0;0;0;");
}

TEST(VoteList, SevenByteAnswersFitAndEightByteAnswersShiftTheRest)
{
    VoteList read;
    // Three syllables and a digit make seven bytes, the longest answer whose ";" is still taken as
    // its end. The return value is the block number.
    EXPECT_EQ(read.readLine(lineWithAnswers({"가나다1", "라마"})), 207);
    EXPECT_EQ(read.items[0].answers[0], "가나다1");
    EXPECT_EQ(read.items[0].answers[1], "라마");

    // Eight bytes fill the field; its ";" then reads as an empty answer of its own.
    read.readLine(lineWithAnswers({"가나다라", "라마"}));
    EXPECT_EQ(read.items[0].answers[0], "가나다라");
    EXPECT_EQ(read.items[0].answers[1], "");
    EXPECT_EQ(read.items[0].answers[2], "라마");

    EXPECT_TRUE(VoteList::fitsAnswer("가나다1"));
    EXPECT_FALSE(VoteList::fitsAnswer("가나다라"));
    EXPECT_TRUE(VoteList::fitsAnswer("1234567"));
    EXPECT_FALSE(VoteList::fitsAnswer("12345678"));
}

TEST(VoteList, QuestionOf499BytesReadsBack)
{
    // 249 syllables of two bytes and one "!" make 499 bytes, exactly the limit.
    const std::string question = repeat("가", 249) + "!";
    ASSERT_EQ(cp949::byteLength(question), VoteList::QuestionByteLimit);
    VoteList votes;
    votes.items[0].question = question;
    // This item lies beyond the count of 1 and follows the full-length question, so a read that is
    // one byte off would garble it.
    votes.items[1].question = "둘째";
    VoteList read;
    read.readLine(votes.line());
    EXPECT_EQ(read, votes);
    EXPECT_TRUE(VoteList::fitsQuestion(question));
    EXPECT_FALSE(VoteList::fitsQuestion(question + "x"));
}

TEST(VoteList, TextsTheFormatCannotHoldAreRefused)
{
    // A ";" ends a field and a line end ends the whole list, so either would shift or cut what
    // follows. The emoji has no CP949 bytes.
    for (const char* text : {"a;b", "a\nb", "a\rb", "😀"}) {
        EXPECT_FALSE(VoteList::fitsAnswer(text)) << text;
        EXPECT_FALSE(VoteList::fitsQuestion(text)) << text;
    }
    EXPECT_TRUE(VoteList::fitsQuestion(""));
}

TEST(VoteList, ReservedFieldsAreSkippedByByteCount)
{
    // Whatever the nineteen bytes after the block number hold, the fields start at byte 22.
    VoteList read;
    EXPECT_EQ(read.readLine("208xxxxxxxxxxxxxxxxxxx3;a;b;c;;;"), 208);
    EXPECT_EQ(read.count, 3);
    EXPECT_EQ(read.items[2].question, "c");

    // One reserved byte too many shifts everything by it.
    read.readLine("207;0;0;0;0;0;0;0;0;00;3;a;");
    // The header is 23 bytes long here, so byte 22 is its last ";". The count reads as empty,
    // which gives 0, and the real count 3 lands in the first question.
    EXPECT_EQ(read.count, 0);
    EXPECT_EQ(read.items[0].question, "3");

    read.readLine("");
    // An empty line clears what the earlier reads left behind and gives a count of 0, not the 1 of
    // a new list.
    EXPECT_EQ(read, (VoteList {0, {}}));
}

TEST(VoteList, SlotsBeyondTheCountSurvive)
{
    VoteList votes;
    votes.count = 2;
    // All five items are filled although the count is 2. Each text names its place: the second
    // answer of item 3 is "②3", so a swapped slot would be noticed.
    for (int item = 0; item < VoteList::MaxItems; ++item) {
        votes.items[item].question = "질문" + std::to_string(item + 1);
        votes.items[item].answerCount = item + 1;
        for (int answer = 0; answer <= item; ++answer)
            votes.items[item].answers[answer] = VoteList::answerMark(answer + 1) + std::to_string(item);
    }
    VoteList read;
    read.readLine(votes.line());
    EXPECT_EQ(read, votes);
}

TEST(VoteList, AnswerKeysAndMarks)
{
    // The tenth answer takes the key '0'. A number without a key gives '\0', and one without a
    // mark gives an empty text.
    EXPECT_EQ(VoteList::answerKey(1), '1');
    EXPECT_EQ(VoteList::answerKey(9), '9');
    EXPECT_EQ(VoteList::answerKey(10), '0');
    EXPECT_EQ(VoteList::answerKey(11), '\0');
    EXPECT_EQ(VoteList::answerMark(1), "①");
    EXPECT_EQ(VoteList::answerMark(9), "⑨");
    EXPECT_EQ(VoteList::answerMark(10), "◎");
    EXPECT_EQ(VoteList::answerMark(0), "");
}

TEST(VoteFile, NewDocumentBytes)
{
    // The bytes stop right after @end@ with no line end, and the date passed to write appears
    // under @lastmodify@.
    const std::string expected = cp("@version@\r\n207\r\n"
                                    "@studentlist@\r\n207;0;0;0;0;0;0;0;0;0;2;5;No.;번호;이름;성별;비고;1;1;;남자;;\r\n"
                                    "@electlist@\r\n") +
        VoteList().line() +
        cp("\r\n@sound@\r\n0;0;0;(열어주세요);\r\n"
           "@lastmodify@\r\n2009-03-05\r\n"
           "@lastseat@\r\nnone\r\n"
           "@information@\r\n(설명)\r\n"
           "@end@");
    EXPECT_EQ(VoteFile::write(VoteDocument(), FixtureDate), expected);
}

TEST(VoteFile, HandWrittenFileReadsAndWritesTheSameBytes)
{
    const std::string bytes = fixture("vote_class.kve");
    for (const auto reader : {VoteFile::Reader::Editor, VoteFile::Reader::Runner}) {
        VoteDocument document;
        const auto result = VoteFile::read(bytes, document, reader);
        EXPECT_TRUE(result.messages.empty());
        EXPECT_EQ(document.votes.count, 2);
        EXPECT_EQ(document.votes.items[1].question, "소풍 장소");
        EXPECT_EQ(document.votes.items[1].answerCount, 4);
        EXPECT_EQ(document.votes.items[1].answers[3], "가나다1");
        EXPECT_TRUE(document.music.random);
        EXPECT_EQ(document.students.studentCount(), 2);
        // The fixture must carry the date of FixtureDate, since write puts that date into the
        // bytes compared here.
        EXPECT_EQ(VoteFile::write(document, FixtureDate), bytes);
    }
}

TEST(VoteFile, ReadersDifferInWhatTheyCheck)
{
    // Both blocks are numbered 208 instead of 207, and the vote line stops after its answer
    // counts. Neither keeps the question or the student's name from being read.
    const std::string bytes = cp("@version@\r\n207\r\n"
                                 "@studentlist@\r\n208;0;0;0;0;0;0;0;0;0;2;5;No.;번호;이름;성별;비고;1;1;가;남자;;\r\n"
                                 "@electlist@\r\n208;0;0;0;0;0;0;0;0;0;1;질문;;;;;0;0;0;0;0;\r\n"
                                 "@image@\r\n0;0;0;x;\r\n"
                                 "@end@");
    struct Case {
        VoteFile::Reader reader;
        std::vector<std::string> messages;
    };
    // Only the Editor expects NewerBlock, once for each 208 block and ahead of the unread content.
    // The order of the messages is part of the comparison.
    const Case cases[] = {
        {VoteFile::Reader::Editor,
         {messages::NewerBlock, messages::NewerBlock, messages::UnreadContent, messages::UnreadContent}},
        {VoteFile::Reader::Runner, {messages::UnreadContent, messages::UnreadContent}},
        {VoteFile::Reader::Host, {messages::UnreadContent, messages::UnreadContent}},
    };
    for (const auto& c : cases) {
        VoteDocument document;
        const auto result = VoteFile::read(bytes, document, c.reader);
        EXPECT_EQ(result.messages, c.messages);
        EXPECT_EQ(document.votes.items[0].question, "질문");
        EXPECT_EQ(document.students.cell(1, StudentList::Name), "가");
        EXPECT_TRUE(result.has("@studentlist@"));
    }
}

TEST(VoteFile, RoundTripAndMissingSections)
{
    VoteDocument document;
    document.votes.count = 3;
    document.votes.items[2] = {"어디로 갈까요?", 2, {"산", "바다"}};
    document.music = {1, false, true, "D:\\음악\\노래.mp3"};
    document.description = "";
    VoteDocument read;
    EXPECT_TRUE(
        VoteFile::read(VoteFile::write(document, FixtureDate), read, VoteFile::Reader::Editor).messages.empty());
    EXPECT_EQ(read.lastModified, "2009-03-05");
    // Reading fills in the date that write added. The original document has none, so it is cleared
    // before the two are compared.
    read.lastModified.clear();
    EXPECT_EQ(read, document);

    // A file with only its vote list keeps the rest of what the caller held.
    VoteDocument kept = document;
    const auto result = VoteFile::read("@electlist@\r\n" + VoteList().line() + "\r\n@end@", kept,
                                       VoteFile::Reader::Runner);
    // No @version@ section was given, which the result reports while the vote list is still read.
    EXPECT_FALSE(result.versionRead);
    EXPECT_EQ(kept.votes, VoteList());
    EXPECT_EQ(kept.music, document.music);
    EXPECT_EQ(kept.description, "");
}

TEST(VoteFile, LineEndsInTheDescriptionCannotBreakTheFile)
{
    VoteDocument document;
    document.description = "a\nb";
    VoteDocument read;
    EXPECT_TRUE(
        VoteFile::read(VoteFile::write(document, FixtureDate), read, VoteFile::Reader::Runner).messages.empty());
    // The description does not come back unchanged: its line break turns into a space. A raw break
    // would leave "b" standing as a line of its own.
    EXPECT_EQ(read.description, "a b");
}
