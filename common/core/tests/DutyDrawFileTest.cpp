/*
 * Pins down the duty list block and the duty draw file built around it, mostly by exact bytes.
 * Small lists from twoDuties() and students() are written, read back and compared, and hand-made
 * texts cover newer versions, absent sections and odd values. Several tests run both the editor's
 * and the runner's reader: they agree on a well-formed file and part ways on a newer one or on a
 * duty whose student is not in the list. Reading fills a document the caller already holds, so
 * many tests put a value in it first to see whether it is replaced or kept.
 */
#include "core/DutyDrawFile.h"
#include "core/Cp949.h"
#include "core/FileIo.h"
#include "core/FileMessages.h"
#include "core/StudentListBlock.h"

#include "core/tests/TestFiles.h"

#include <gtest/gtest.h>

using namespace kelvora;
using kelvora::test::cp;
using kelvora::test::fixture;

namespace {

// The date in the expected bytes below and in duty_class.kvt. The writer takes its date as an
// argument, so only this one gives those bytes back.
const CivilDate FixtureDate {2009, 3, 5};

// Two duties: the first held by student row 3, the second by nobody.
DutyList twoDuties()
{
    // A new list already holds one empty duty under its heading row, so a single appendRow() makes
    // two.
    DutyList duties = DutyList::newDocument();
    duties.appendRow();
    duties.setCell(1, DutyList::Duty, "칠판 지우기");
    duties.setCell(1, DutyList::Student, "학생3");
    duties.setCell(1, DutyList::StudentNo, "3");
    duties.setCell(2, DutyList::Duty, "우유 당번");
    duties.setCell(2, DutyList::Student, DutyList::Nobody);
    duties.setCell(2, DutyList::StudentNo, "0");
    return duties;
}

// The new document brings the first student, so the loop appends from 2 and count must be at least
// 1. Odd rows are boys and even rows girls, and row n is named 학생n, the name the duty tests expect
// for No. n.
StudentList students(int count)
{
    StudentList list = StudentList::newDocument();
    for (int i = 2; i <= count; ++i)
        list.appendRow();
    list.renumber();
    for (int i = 1; i <= count; ++i) {
        list.setCell(i, StudentList::Number, std::to_string(i));
        list.setCell(i, StudentList::Name, "학생" + std::to_string(i));
        list.setCell(i, StudentList::Gender, i % 2 ? StudentList::Boy : StudentList::Girl);
    }
    return list;
}

} // namespace

TEST(DutyList, ExampleBlockBytes)
{
    // A block is the version, nine zeros, the row count, the column count and then the cells row
    // by row. The heading is a row too, so two duties give 3;3 and nine cells.
    EXPECT_EQ(twoDuties().block(207),
              cp("207;0;0;0;0;0;0;0;0;0;3;3;당번명;해당 학생;학생 No.;칠판 지우기;학생3;3;우유 당번;(없음);0;"));

    DutyList read;
    EXPECT_EQ(read.readBlock(twoDuties().block(207)), 207);
    EXPECT_EQ(read, twoDuties());
}

TEST(DutyList, HeaderOnlyAndOversizedBlocks)
{
    // Starts with two duties, so a count of 0 shows that a block replaces the old rows instead of
    // adding to them. Its row count of 1 is the heading alone.
    DutyList read = twoDuties();
    read.readBlock(cp("207;0;0;0;0;0;0;0;0;0;1;3;당번명;해당 학생;학생 No.;"));
    EXPECT_EQ(read.dutyCount(), 0);
    EXPECT_EQ(read.cell(0, DutyList::StudentNo), "학생 No.");

    // The row count comes from the file and may claim far more than the text holds. Two billion
    // rows must be cut to fewer than 10000, and a cell the text never reached reads as empty.
    read.readBlock("207;0;0;0;0;0;0;0;0;0;2000000000;3;a;b;c;");
    EXPECT_LT(read.rowCount(), 10000);
    EXPECT_EQ(read.cell(1, 0), "");
}

// The number cell decides and the name follows from it: 3 gives 학생3. With five students, 6 is the
// first number past the end; like 7 and -1 it is reset to 0 with nobody as the student. Text such
// as x stays in the number cell, but the duty still goes to nobody.
TEST(DutyList, RebuildTiesDutiesToTheStudentList)
{
    struct Case {
        const char* number;
        const char* expectedNumber;
        const char* expectedStudent;
    };
    // Five students: rows 1..5 of a six-row table.
    const Case cases[] = {
        {"3", "3", "학생3"},          {"5", "5", "학생5"},          {"0", "0", DutyList::Nobody},
        {"6", "0", DutyList::Nobody}, {"7", "0", DutyList::Nobody}, {"-1", "0", DutyList::Nobody},
        {"x", "x", DutyList::Nobody},
    };
    for (const auto& c : cases) {
        DutyList duties = DutyList::newDocument();
        // A name no case expects, so a pass means the rebuild overwrote it.
        duties.setCell(1, DutyList::Student, "옛 이름");
        duties.setCell(1, DutyList::StudentNo, c.number);
        duties.rebuildStudents(students(5));
        EXPECT_EQ(duties.cell(1, DutyList::StudentNo), c.expectedNumber) << c.number;
        EXPECT_EQ(duties.cell(1, DutyList::Student), c.expectedStudent) << c.number;
    }
}

TEST(DutyDrawFile, NewDocumentBytes)
{
    // Both tables have a row count of 2, the heading and one row, so a new document holds one
    // student, a boy with no name, and one duty held by nobody. No line end follows @end@, and the
    // comparison would catch one.
    const std::string expected = cp("@version@\r\n207\r\n"
                                    "@studentlist@\r\n207;0;0;0;0;0;0;0;0;0;2;5;No.;번호;이름;성별;비고;1;1;;남자;;\r\n"
                                    "@danglist@\r\n207;0;0;0;0;0;0;0;0;0;2;3;당번명;해당 학생;학생 No.;;(없음);0;\r\n"
                                    "@sound@\r\n0;0;0;(열어주세요);\r\n"
                                    "@image@\r\n0;0;0;(열어주세요);\r\n"
                                    "@setup@\r\n0;\r\n"
                                    "@lastmodify@\r\n2009-03-05\r\n"
                                    "@lastseat@\r\nnone\r\n"
                                    "@information@\r\n(설명)\r\n"
                                    "@end@");
    EXPECT_EQ(DutyDrawFile::write(DutyDrawDocument(), FixtureDate), expected);
}

TEST(DutyDrawFile, HandWrittenFileReadsAndWritesTheSameBytes)
{
    const std::string bytes = fixture("duty_class.kvt");
    for (const auto reader : {DutyDrawFile::Reader::Editor, DutyDrawFile::Reader::Runner}) {
        DutyDrawDocument document;
        const auto result = DutyDrawFile::read(bytes, document, reader);
        EXPECT_TRUE(result.messages.empty());
        EXPECT_EQ(result.version, 207);
        EXPECT_EQ(result.sections.size(), 9u);
        EXPECT_EQ(document.students.studentCount(), 3);
        EXPECT_EQ(document.duties.dutyCount(), 2);
        EXPECT_EQ(document.duties.cell(1, DutyList::Student), "박지호");
        EXPECT_EQ(document.music.index, 1);
        EXPECT_TRUE(document.picture.random);
        EXPECT_EQ(document.picture.path, "C:\\사진\\교실.jpg");
        EXPECT_TRUE(document.noRepeat);
        EXPECT_EQ(document.lastModified, "2009-03-05");
        EXPECT_EQ(document.description, "3학년 2반 당번");
        EXPECT_EQ(DutyDrawFile::write(document, FixtureDate), bytes);

        // Another day changes the date line and nothing else.
        std::string otherDay = bytes;
        otherDay.replace(otherDay.find("2009-03-05"), 10, "2024-11-30");
        // The document still holds 2009-03-05 in lastModified; the written date comes from the
        // argument alone.
        EXPECT_EQ(DutyDrawFile::write(document, {2024, 11, 30}), otherDay);
    }
}

TEST(DutyDrawFile, RoundTripKeepsEveryValue)
{
    DutyDrawDocument document;
    document.students = students(4);
    document.duties = twoDuties();
    // Row 3 of the four students bears this very name. The editor's reader ties duties to the
    // list, and a name that differed would come back changed and fail the comparison.
    document.duties.setCell(1, DutyList::Student, "학생3");
    document.music = {1, true, true, "/home/t/bgm.mp3"};
    document.picture = {1, false, false, MediaChoice::NoPath};
    document.noRepeat = true;
    document.description = "";
    const std::string bytes = DutyDrawFile::write(document, FixtureDate);
    for (const auto reader : {DutyDrawFile::Reader::Editor, DutyDrawFile::Reader::Runner}) {
        DutyDrawDocument read;
        // The written description is empty. A reader that skipped an empty line would leave this
        // text standing.
        read.description = "before";
        EXPECT_TRUE(DutyDrawFile::read(bytes, read, reader).messages.empty());
        // The file carries the date given to write(), while the original document never had one
        // set, so the field is emptied before the two are compared.
        read.lastModified.clear();
        EXPECT_EQ(read, document);
    }
}

TEST(DutyDrawFile, EditorAndRunnerReadOneNewerFileDifferently)
{
    // Version line and student list block both 208, and a duty held by student No. 7 of
    // a list of two students.
    const std::string bytes = cp(
        "@version@\r\n208\r\n"
        "@studentlist@\r\n208;0;0;0;0;0;0;0;0;0;3;5;No.;번호;이름;성별;비고;1;1;가;남자;;2;2;나;여자;;\r\n"
        "@danglist@\r\n207;0;0;0;0;0;0;0;0;0;3;3;당번명;해당 학생;학생 No.;청소;다;7;급식;가;1;\r\n"
        "@end@");
    // The editor warns twice, for the version line and for the student list block. It also checks
    // each duty against the list: No. 7 is beyond two students and becomes 0 with nobody, while
    // No. 1 is found as 가.
    DutyDrawDocument editor;
    const auto editorResult = DutyDrawFile::read(bytes, editor, DutyDrawFile::Reader::Editor);
    EXPECT_EQ(editorResult.messages, (std::vector<std::string> {messages::NewerFile, messages::NewerBlock}));
    EXPECT_EQ(editor.duties.cell(1, DutyList::StudentNo), "0");
    EXPECT_EQ(editor.duties.cell(1, DutyList::Student), DutyList::Nobody);
    EXPECT_EQ(editor.duties.cell(2, DutyList::Student), "가");

    // The runner warns about the file alone and takes the duty cells as they stand, so 7 and 다
    // survive although no such student is listed.
    DutyDrawDocument runner;
    const auto runnerResult = DutyDrawFile::read(bytes, runner, DutyDrawFile::Reader::Runner);
    EXPECT_EQ(runnerResult.messages, (std::vector<std::string> {messages::NewerFile}));
    EXPECT_EQ(runner.duties.cell(1, DutyList::StudentNo), "7");
    EXPECT_EQ(runner.duties.cell(1, DutyList::Student), "다");
    EXPECT_EQ(runner.students, editor.students);
}

TEST(DutyDrawFile, MissingSectionsKeepTheCallersValues)
{
    // Every field gets a value first. Only @setup@ is in the file besides the version, so noRepeat
    // alone may change, and result.has() tells the caller which sections were there.
    DutyDrawDocument document;
    document.students = students(3);
    document.description = "이전 설명";
    document.noRepeat = true;
    document.lastModified = "2001-01-01";
    const auto result = DutyDrawFile::read(cp("@version@\r\n207\r\n@setup@\r\n0;\r\n@end@\r\n"), document,
                                           DutyDrawFile::Reader::Runner);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_TRUE(result.has("@setup@"));
    EXPECT_FALSE(result.has("@information@"));
    EXPECT_FALSE(document.noRepeat);
    EXPECT_EQ(document.students, students(3));
    EXPECT_EQ(document.description, "이전 설명");
    EXPECT_EQ(document.lastModified, "2001-01-01");
}

TEST(DutyDrawFile, SetupFlagAndForeignMarkers)
{
    struct Case {
        const char* setup;
        bool noRepeat;
    };
    // The number before the semicolon counts as set when it is not zero, so 5;junk is true. A
    // missing number, with or without the semicolon, counts as 0.
    for (const Case& c :
         {Case {"1;", true}, Case {"0;", false}, Case {"5;junk", true}, Case {";", false}, Case {"", false}}) {
        DutyDrawDocument document;
        // Starts from the opposite value, so a section that was skipped cannot pass by chance.
        document.noRepeat = !c.noRepeat;
        DutyDrawFile::read(std::string("@setup@\r\n") + c.setup + "\r\n@end@", document, DutyDrawFile::Reader::Editor);
        EXPECT_EQ(document.noRepeat, c.noRepeat) << c.setup;
    }

    // A vote file's section is foreign here: its marker and content line are unread lines.
    DutyDrawDocument document;
    const auto result = DutyDrawFile::read("@electlist@\r\n207;0;\r\n@end@", document, DutyDrawFile::Reader::Editor);
    EXPECT_EQ(result.messages, std::vector<std::string>(2, messages::UnreadContent));
}

TEST(DutyDrawFile, UnopenableFileIsReportedAndChangesNothing)
{
    DutyDrawDocument document;
    document.description = "그대로";
    const auto result = DutyDrawFile::load("/nonexistent/duty.kvt", document, DutyDrawFile::Reader::Editor);
    EXPECT_FALSE(result.opened);
    EXPECT_EQ(result.messages, (std::vector<std::string> {messages::OpenError}));
    EXPECT_EQ(document.description, "그대로");
}

TEST(DutyDrawFile, LineEndsInTheDescriptionCannotBreakTheFile)
{
    // The description takes one line in the file, so each line end character is written as a
    // space: \r\n becomes two and \n one. The @end@ inside the text therefore never starts a line,
    // where it would be taken for the marker.
    DutyDrawDocument document;
    document.description = "첫 줄\r\n둘째 줄\n@end@";
    DutyDrawDocument read;
    const auto result = DutyDrawFile::read(DutyDrawFile::write(document, FixtureDate), read,
                                           DutyDrawFile::Reader::Editor);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(read.description, "첫 줄  둘째 줄 @end@");
}
