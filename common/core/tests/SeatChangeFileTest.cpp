/*
 * Pins down the text form of a seating document and of a bare layout file by comparing exact
 * bytes, reading damaged or reordered input and going through files on disk. Expected texts come
 * from hand-typed blocks, from variedDocument() and from a stored fixture, which lines() cuts up
 * and fileOf() joins again after a test has changed it. Reading changes a document in place, so
 * several tests fill it beforehand to see what a file replaces and what it leaves alone. Some run
 * once per reader: both fill the document alike, but differ in their warnings and in the raw
 * blocks they hand back.
 */
#include "core/SeatChangeFile.h"
#include "core/Cp949.h"
#include "core/FileIo.h"
#include "core/FileMessages.h"
#include "core/SeatListBlock.h"
#include "core/SectionFileReader.h"

#include "core/tests/TestFiles.h"
#include <filesystem>

#include <gtest/gtest.h>

using namespace kelvora;
using kelvora::test::repeat;

namespace {

// Writing stamps the date it is given into the file, and the fixture carries this same date, so
// byte comparisons do not depend on the day of the run.
const CivilDate FixtureDate {2009, 3, 5};
const std::vector<std::string> NoMessages;

std::string fixturePath()
{
    return std::string(KELVORA_TEST_DATA) + "/tests/data/seatchange.kvc";
}

// A missing fixture is reported here, but the calling test goes on with an empty string: the
// ASSERT macros need a void function and cannot be used in one that returns the bytes.
std::string fixtureBytes()
{
    const auto bytes = readFileBytes(fixturePath());
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or("");
}

// The lines of a section file, split at CR LF.
std::vector<std::string> lines(const std::string& bytes)
{
    std::vector<std::string> result;
    std::size_t start = 0;
    // The condition sets end before the body uses it, and start then skips both characters of the
    // line end. What follows the last CR LF is added after the loop, even when empty: "a\r\nb"
    // gives two lines, "a\r\n" gives "a" and "".
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        result.push_back(bytes.substr(start, end - start));
    result.push_back(bytes.substr(start));
    return result;
}

// Undoes lines(): CR LF goes between the lines but not after the last, so splitting and joining
// returns the same bytes.
std::string fileOf(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i)
        bytes += lines[i] + (i + 1 < lines.size() ? "\r\n" : "");
    return bytes;
}

// A seat list block of the given size-mode character on a layout of one active girls' seat.
std::string blockWithSizeMode(char sizeMode)
{
    // One digit for each of the 288 cells, 16 rows of 18 columns, with cell 0 set in the three
    // arrays.
    std::string shown(288, '0'), active(288, '0'), gender(288, '0');
    shown[0] = active[0] = gender[0] = '1';
    // The fields are version 208, five zeros, zoom 4, a zero, width 7, height 5, the size mode and
    // ten zeros. The arrays follow without separators, so they come out right only if exactly the
    // characters before them were consumed.
    return std::string("208;0;0;0;0;0;4;0;7;5;") + sizeMode + ";" + repeat("0;", 10) + shown + active + gender;
}

// Gives values to the list, the grid, both media choices and the settings, so that a field lost or
// swapped on the way through a file shows up in a comparison of whole documents.
SeatChangeDocument variedDocument()
{
    SeatChangeDocument document;
    // A new document already has student row 1 below the headings in row 0; this adds row 2, which
    // the cells below fill.
    document.students.appendRow();
    document.students.renumber();
    document.students.setCell(1, StudentList::Name, "김민준");
    document.students.setCell(2, StudentList::Number, "2");
    document.students.setCell(2, StudentList::Name, "이서연");
    document.students.setCell(2, StudentList::Gender, StudentList::Girl);
    document.students.setCell(2, StudentList::Note, "부반장");
    SeatGrid& grid = document.grid;
    grid.themeFlag = 1;
    grid.themeIndex = 6;
    grid.seatsPerGroupRow = 1;
    grid.themeRows = 16;
    grid.frontBlankRow = 1;
    grid.zoom = -2;
    grid.themeWidth = 17;
    grid.sizeMode = SeatGrid::ThemeSizeMode;
    // Cell 4 is active but gets no student, and 287 is the last cell, so an array read one place
    // off would be noticed.
    grid.active[3] = grid.active[4] = grid.active[287] = 1;
    grid.gender[4] = SeatGrid::GirlSeat;
    grid.gender[287] = SeatGrid::EitherSeat;
    // The values are row numbers in the student list, with 0 for an empty seat: cell 3 holds the
    // student of row 2.
    grid.student[3] = 2;
    grid.student[287] = 1;
    grid.fixed[287] = 1;
    document.music = {1, true, false, MediaChoice::NoPath};
    document.picture = {0, false, true, "/home/교사/사진 1.jpg"};
    document.settings = {2, 10, 5, true, false, true, false, true};
    // Must equal the date the tests pass when writing. The file gets that date and not this field,
    // so any other value would make the document read back differ.
    document.lastModified = FixtureDate.stored();
    // The semicolon is part of the text: it separates fields in other sections, but must not cut
    // the description short.
    document.description = "2학기 자리; 창가 제외";
    return document;
}

} // namespace

TEST(SeatListBlock, NewDocumentGivesTheseLines)
{
    for (const int zoom : {0, 3}) {
        std::string shown;
        // Cells are numbered row by row, 18 to a row. Cell 29 is row 1, column 11, and so lies
        // just outside the 11 shown columns, which are 0 to 10.
        for (int cell = 0; cell < SeatGrid::CellCount; ++cell)
            shown += cell % 18 < 11 && cell / 18 < 6 ? '1' : '0';
        const std::string expected = "208;0;0;0;0;0;" + std::to_string(zoom) + ";0;11;6;1;0;0;0;0;0;0;0;0;0;0;" +
            shown + std::string(288, '0') + std::string(288, '0');
        const SeatGrid grid = SeatGrid::newDocument(11, 6, zoom);
        EXPECT_EQ(SeatListBlock::write(grid, 208), expected) << zoom;
        // The line holds 288 student numbers, each closed by a semicolon, then 288 fixed flags as
        // bare digits.
        EXPECT_EQ(SeatAssignmentLine::write(grid), repeat("0;", 288) + std::string(288, '0'));
        // Guards the expectation itself: 11 columns by 6 rows are 66 shown cells.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), '1'), 66);
    }
}

TEST(SeatChangeFile, NewDocumentGivesThisFile)
{
    SeatChangeDocument document;
    const auto fileLines = lines(SeatChangeFile::write(document, FixtureDate));
    // The seat list section takes two lines, the block and the assignment line; the other sections
    // take one. Korean text is expected in CP949, hence the conversions. Since lines() would
    // return a final empty string for a closing CR LF, this list also fixes that nothing follows
    // "@end@".
    const std::vector<std::string> expected {
        "@version@",
        "208",
        "@studentlist@",
        cp949::fromUtf8Lossy("208;0;0;0;0;0;0;0;0;0;2;5;No.;번호;이름;성별;비고;1;1;;남자;;"),
        "@seatlist@",
        SeatListBlock::write(SeatGrid::newDocument(), 208),
        SeatAssignmentLine::write(SeatGrid::newDocument()),
        "@sound@",
        cp949::fromUtf8Lossy("0;0;0;(열어주세요);"),
        "@image@",
        cp949::fromUtf8Lossy("0;0;0;(열어주세요);"),
        "@setup@",
        "0;0;3;0;0;0;0;0;",
        "@lastmodify@",
        "2009-03-05",
        "@lastseat@",
        "none",
        "@information@",
        cp949::fromUtf8Lossy("(설명)"),
        "@end@"};
    EXPECT_EQ(fileLines, expected);
}

TEST(SeatListBlock, SizeModeCharacterOnlyTakesOneOrTwo)
{
    // Each case starts from the opposite or an unrelated mode, so a kept value can be told from
    // one that was read. The last case puts a semicolon where the mode belongs: it has to count as
    // the one mode character, with the next semicolon as its separator. Splitting at semicolons
    // would find an extra empty field and shift the arrays.
    const struct {
        char character;
        int before;
        int after;
    } cases[] = {{'1', 2, 1}, {'2', 1, 2}, {'x', 2, 2}, {'3', 1, 1}, {';', 2, 2}};
    for (const auto& c : cases) {
        SeatGrid grid;
        grid.sizeMode = c.before;
        // Set beforehand to show that reading a block empties the seats, although the block
        // carries no students.
        grid.student[0] = 4;
        const auto result = SeatListBlock::read(blockWithSizeMode(c.character), 208, grid);
        EXPECT_EQ(grid.sizeMode, c.after) << c.character;
        EXPECT_EQ(result.version, 208);
        EXPECT_EQ(grid.zoom, 4);
        EXPECT_EQ(grid.directWidth, 7);
        EXPECT_EQ(grid.directHeight, 5);
        // The arrays are still found at their places, and the students are cleared.
        EXPECT_EQ(grid.shown[0], 1);
        EXPECT_EQ(grid.shown[1], 0);
        EXPECT_EQ(grid.active[0], 1);
        EXPECT_EQ(grid.gender[0], 1);
        EXPECT_EQ(grid.gender[287], 0);
        EXPECT_EQ(grid.student[0], 0);
    }
}

TEST(SeatListBlock, GenderTwoAndNegativeZoomSurviveARoundTrip)
{
    SeatGrid grid = SeatGrid::newDocument(11, 6, -2);
    grid.gender[40] = SeatGrid::EitherSeat;
    const std::string block = SeatListBlock::write(grid, 208);
    // These 23 characters run through the shown height; the minus sign of the zoom makes the block
    // one character longer than with a one-digit positive zoom.
    EXPECT_EQ(block.substr(0, 23), "208;0;0;0;0;0;-2;0;11;6");
    // The gender digits are the last 288 characters, so this is the digit of cell 40, whatever the
    // length of the fields before them.
    EXPECT_EQ(block[block.size() - 288 + 40], '2');

    SeatGrid read;
    EXPECT_EQ(SeatListBlock::read(block, 208, read).messages, NoMessages);
    EXPECT_EQ(read.zoom, -2);
    EXPECT_EQ(read.gender[40], 2);
    EXPECT_EQ(read, grid);
    EXPECT_EQ(SeatListBlock::write(read, 208), block);
}

TEST(SeatListBlock, ShortBlockReadsMissingDigitsAsZeroAndNewerBlockWarns)
{
    SeatGrid grid;
    grid.zoom = 5;
    // The text stops after the first shown digit. Its version 209 is above the supported 208,
    // which adds a warning but does not stop the read: zoom goes from 5 to 1.
    const auto result = SeatListBlock::read("209;1;2;3;4;0;1;5;6;7;2;0;0;0;0;0;0;0;0;0;0;1", 208, grid);
    EXPECT_EQ(result.version, 209);
    EXPECT_EQ(result.messages, (std::vector<std::string> {messages::NewerBlock}));
    EXPECT_EQ(grid.themeFlag, 1);
    EXPECT_EQ(grid.zoom, 1);
    EXPECT_EQ(grid.sizeMode, 2);
    EXPECT_EQ(grid.shown[0], 1);
    EXPECT_EQ(grid.shown[1], 0);
}

TEST(SeatAssignmentLine, DamagedValueStopsTheReadAndIsReported)
{
    SeatGrid grid;
    // Nonzero everywhere, so that the zeros checked below prove the cells were cleared and not
    // just left alone.
    grid.student.fill(9);
    // The second of the 288 values has 20 digits, more than a number may have. Value 3 before it
    // is kept, the cells from there on are empty, and the flags at the end are not reached, so
    // fixed[0] stays 0.
    ByteReader in("3;" + std::string(20, '7') + ";" + repeat("0;", 286) + std::string(288, '1'));
    EXPECT_FALSE(SeatAssignmentLine::readFrom(in, grid));
    EXPECT_EQ(grid.student[0], 3);
    EXPECT_EQ(grid.student[1], 0);
    EXPECT_EQ(grid.student[2], 0);
    EXPECT_EQ(grid.fixed[0], 0);

    // Every valid value, up to eleven characters, fits within the bound.
    ByteReader valid("-2147483648;" + repeat("0;", 287) + "1" + std::string(287, '0'));
    EXPECT_TRUE(SeatAssignmentLine::readFrom(valid, grid));
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would be
    // applied only afterwards.
    EXPECT_EQ(grid.student[0], -2147483647 - 1);
    EXPECT_EQ(grid.fixed[0], 1);
}

TEST(SeatChangeFile, HandWrittenFileReadsAndWritesBackTheSameBytes)
{
    const std::string bytes = fixtureBytes();
    SeatChangeDocument document;
    const auto result = SeatChangeFile::read(bytes, document, SeatChangeFile::Reader::Editor);
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(result.messages, NoMessages);
    EXPECT_EQ(result.version, 208);

    EXPECT_EQ(document.students.studentCount(), 4);
    EXPECT_EQ(document.students.cell(3, StudentList::Name), "박지호");
    EXPECT_EQ(document.students.cell(2, StudentList::Note), "");
    EXPECT_EQ(document.grid.zoom, -2);
    EXPECT_EQ(document.grid.sizeMode, SeatGrid::ThemeSizeMode);
    // Row 2, column 5, which is cell 41.
    EXPECT_EQ(document.grid.gender[2 * 18 + 5], SeatGrid::EitherSeat);
    EXPECT_EQ(document.grid.student[21], 4);
    EXPECT_EQ(document.grid.fixed[19], 1);
    EXPECT_EQ(document.grid.student[40], 0); // an empty seat carrying a fixed flag
    EXPECT_EQ(document.grid.fixed[40], 1);
    EXPECT_EQ(document.music, (MediaChoice {1, false, true, "C:\\음악\\행진곡.mp3"}));
    EXPECT_EQ(document.picture, (MediaChoice {0, true, false, MediaChoice::NoPath}));
    EXPECT_EQ(document.settings, (SeatingSettings {1, 4, 2, true, false, true, false, true}));
    EXPECT_EQ(document.lastModified, "2009-03-05");
    EXPECT_EQ(document.description, "3학년 2반 2학기 자리");

    // Gives back the same bytes because FixtureDate equals the date in the fixture; with another
    // date the "@lastmodify@" line would differ.
    EXPECT_EQ(SeatChangeFile::write(document, FixtureDate), bytes);
}

TEST(SeatChangeFile, WriteThenReadGivesTheSameDocument)
{
    const SeatChangeDocument written = variedDocument();
    for (const auto reader : {SeatChangeFile::Reader::Editor, SeatChangeFile::Reader::Runner}) {
        SeatChangeDocument read;
        // An earlier text, so that the comparison also proves the description was replaced.
        read.description = "이전 설명";
        const auto result = SeatChangeFile::read(SeatChangeFile::write(written, FixtureDate), read, reader);
        EXPECT_EQ(result.messages, NoMessages);
        EXPECT_EQ(read, written);
    }
}

// CR and LF are each written as a space, which is why two spaces stand in the result. Left as they
// are, they would put "@end@" on a line of its own, where it would read as the end of the file.
TEST(SeatChangeFile, LineEndsInTheDescriptionCannotBreakTheFile)
{
    SeatChangeDocument written;
    written.description = "첫 줄\r\n@end@";
    SeatChangeDocument read;
    const auto result = SeatChangeFile::read(SeatChangeFile::write(written, FixtureDate), read,
                                             SeatChangeFile::Reader::Editor);
    EXPECT_EQ(result.messages, NoMessages);
    EXPECT_EQ(read.description, "첫 줄  @end@");
    EXPECT_EQ(read.lastModified, "2009-03-05");
}

TEST(SeatChangeFile, SetupLineIsReadAsFarAsTheVersionAllows)
{
    // The line holds three numbers and up to five flags. Version 203 reads five fields, 206 six,
    // 207 seven and 208 eight. "2089" behaves like 208: all eight fields are read and no
    // newer-file warning comes, as it would for 209. Its flag value 7 shows that any nonzero
    // number sets a flag.
    const struct {
        const char* version;
        const char* setupLine;
        SeatingSettings expected;
    } cases[] = {
        // Settings the version does not have keep the document's earlier value (all set).
        {"203", "1;2;4;1;0;", {1, 2, 4, true, false, true, true, true}},
        {"206", "1;2;4;1;0;0;", {1, 2, 4, true, false, false, true, true}},
        {"207", "1;2;4;1;0;0;0;", {1, 2, 4, true, false, false, false, true}},
        {"208", "1;2;4;1;0;0;0;0;", {1, 2, 4, true, false, false, false, false}},
        {"2089", "0;10;1;0;1;0;7;0;", {0, 10, 1, false, true, false, true, false}},
        // A version 206 file with all eight fields: the rest of the line is stepped over.
        {"206", "2;3;5;0;0;0;0;0;", {2, 3, 5, false, false, false, true, true}},
    };
    for (const auto& c : cases) {
        SeatChangeDocument document;
        document.settings = {9, 9, 9, true, true, true, true, true};
        // The description after the setup line shows that the reader found the next section, even
        // where it left fields of that line unread.
        const std::string file = fileOf(
            {"@version@", c.version, "@setup@", c.setupLine, "@information@", "after", "@end@"});
        const auto result = SeatChangeFile::read(file, document, SeatChangeFile::Reader::Editor);
        EXPECT_EQ(result.messages, NoMessages) << c.version << " " << c.setupLine;
        EXPECT_EQ(document.settings, c.expected) << c.version << " " << c.setupLine;
        EXPECT_EQ(document.description, "after");
    }
}

TEST(SeatChangeFile, SectionsInAnotherOrderReadTheSame)
{
    const auto fileLines = lines(fixtureBytes());
    // Sections from the end first: "@information@" ... "@version@", then "@end@".
    std::vector<std::vector<std::string>> sections;
    // A line enclosed in "@" opens a new section and the lines after it join that section, which
    // keeps the two seat list lines together. The first line has to be such a tag, since back() on
    // an empty vector is undefined.
    for (const auto& line : fileLines) {
        if (line.size() > 2 && line.front() == '@' && line.back() == '@')
            sections.push_back({});
        sections.back().push_back(line);
    }
    std::vector<std::string> reordered;
    // The first reversed section is "@end@" itself; it is skipped here and put back last, because
    // reading stops there.
    for (auto section = sections.rbegin() + 1; section != sections.rend(); ++section)
        reordered.insert(reordered.end(), section->begin(), section->end());
    reordered.push_back("@end@");
    // These two checks guard the test: no line was lost in the regrouping, and the order really
    // changed.
    ASSERT_EQ(reordered.size(), fileLines.size());
    ASSERT_NE(reordered, fileLines);

    SeatChangeDocument inOrder, outOfOrder;
    SeatChangeFile::read(fixtureBytes(), inOrder, SeatChangeFile::Reader::Editor);
    EXPECT_EQ(SeatChangeFile::read(fileOf(reordered), outOfOrder, SeatChangeFile::Reader::Editor).messages, NoMessages);
    EXPECT_EQ(outOfOrder, inOrder);
}

TEST(SeatChangeFile, MissingSectionsKeepTheDocumentAndEmptyOnesClearIt)
{
    // The document starts out filled, so a section that is absent and one that is present but
    // empty can be told apart: the first leaves its part unchanged, the second sets the
    // description to "".
    SeatChangeDocument document = variedDocument();
    const SeatChangeDocument before = document;
    EXPECT_EQ(
        SeatChangeFile::read(fileOf({"@version@", "208", "@end@"}), document, SeatChangeFile::Reader::Editor).messages,
        NoMessages);
    EXPECT_EQ(document, before);

    SeatChangeFile::read(fileOf({"@information@", "", "@end@"}), document, SeatChangeFile::Reader::Editor);
    EXPECT_EQ(document.description, "");
}

TEST(SeatChangeFile, NewerBlocksWarnOnlyInTheEditor)
{
    std::string bytes = fixtureBytes();
    // The search may go on from the same place, because the "209;" just written no longer matches.
    // The semicolon limits it to the blocks; the version line ends in CR LF and is changed
    // separately below.
    for (std::size_t at = 0; (at = bytes.find("208;", at)) != std::string::npos;)
        bytes.replace(at, 4, "209;");
    bytes.replace(bytes.find("208\r\n"), 3, "209");

    SeatChangeDocument editorDocument, runnerDocument;
    const auto editor = SeatChangeFile::read(bytes, editorDocument, SeatChangeFile::Reader::Editor);
    EXPECT_EQ(editor.version, 209);
    // One message for the file, then one each for the student list and the seat list. The runner
    // reports just the first, yet reads the same content.
    EXPECT_EQ(editor.messages,
              (std::vector<std::string> {messages::NewerFile, messages::NewerBlock, messages::NewerBlock}));
    const auto runner = SeatChangeFile::read(bytes, runnerDocument, SeatChangeFile::Reader::Runner);
    EXPECT_EQ(runner.messages, (std::vector<std::string> {messages::NewerFile}));
    EXPECT_EQ(runnerDocument, editorDocument);
}

TEST(SeatChangeFile, RunnerKeepsTheBlocksToRestoreTheOpenedFile)
{
    const std::string bytes = fixtureBytes();
    const auto fileLines = lines(bytes);
    SeatChangeDocument document;
    const auto result = SeatChangeFile::read(bytes, document, SeatChangeFile::Reader::Runner);
    // Stops the test if either text is absent, since both are dereferenced below.
    ASSERT_TRUE(result.studentListText && result.seatText);
    EXPECT_EQ(*result.studentListText, fileLines[3]);
    // The block and the assignment line are kept joined without the CR LF between them, the form
    // that readRunnerSeatText() takes.
    EXPECT_EQ(*result.seatText, fileLines[5] + fileLines[6]);

    // Students and zoom are altered to stand for a changed seating; reading the kept text back
    // must undo both.
    SeatGrid changed = document.grid;
    changed.student.fill(0);
    changed.zoom = 3;
    EXPECT_TRUE(SeatChangeFile::readRunnerSeatText(*result.seatText, changed));
    EXPECT_EQ(changed, document.grid);

    SeatChangeDocument editorDocument;
    SeatChangeFile::read(bytes, editorDocument, SeatChangeFile::Reader::Editor);
    EXPECT_EQ(document, editorDocument);
    EXPECT_FALSE(SeatChangeFile::read(bytes, editorDocument, SeatChangeFile::Reader::Editor).seatText);
}

TEST(SeatChangeFile, DamagedAssignmentLineIsReportedAndTheRestIsRead)
{
    auto fileLines = lines(fixtureBytes());
    // The line now starts with a valid 1 and a number of 30 digits. The read of the seats stops
    // there with a single message, and the reader still finds the sections that follow.
    fileLines[6] = "1;" + std::string(30, '5') + ";" + fileLines[6];
    for (const auto reader : {SeatChangeFile::Reader::Editor, SeatChangeFile::Reader::Runner}) {
        SeatChangeDocument document;
        const auto result = SeatChangeFile::read(fileOf(fileLines), document, reader);
        EXPECT_EQ(result.messages, (std::vector<std::string> {messages::UnreadContent}));
        EXPECT_EQ(document.grid.student[0], 1);
        EXPECT_EQ(document.grid.student[1], 0);
        EXPECT_EQ(document.description, "3학년 2반 2학기 자리");
    }
}

TEST(SeatChangeFile, DoubledSectionsAreReadTwiceAndTheLaterWins)
{
    const auto fileLines = lines(fixtureBytes());
    std::string laterSeats = fileLines[6];
    // The fixture line begins with "1;", so this changes the student on cell 0 from 1 to 3 and
    // leaves the other cells as they are, which tells the later seat list from the earlier one.
    laterSeats.replace(0, 2, "3;");
    const std::string file = fileOf({"@setup@", "2;9;5;0;1;0;1;0;", "@seatlist@", fileLines[5], fileLines[6],
                                     "@version@", "208", "@setup@", "1;4;2;1;0;1;0;1;", "@information@",
                                     cp949::fromUtf8Lossy("첫째"), "@seatlist@", fileLines[5], laterSeats,
                                     "@information@", cp949::fromUtf8Lossy("둘째"), "@end@"});
    for (const auto reader : {SeatChangeFile::Reader::Editor, SeatChangeFile::Reader::Runner}) {
        SeatChangeDocument document;
        const auto result = SeatChangeFile::read(file, document, reader);
        EXPECT_EQ(result.messages, NoMessages);
        EXPECT_EQ(document.settings, (SeatingSettings {1, 4, 2, true, false, true, false, true}));
        EXPECT_EQ(document.grid.student[0], 3);
        EXPECT_EQ(document.grid.student[21], 4);
        EXPECT_EQ(document.description, "둘째");
        if (reader == SeatChangeFile::Reader::Runner) {
            // The kept text has to belong to the later seat list as well, or restoring it would
            // bring back other seats than the document shows.
            EXPECT_EQ(result.seatText, fileLines[5] + laterSeats);
        }
    }
}

TEST(SeatChangeFile, CutShortFileKeepsWhatWasReadAndReportsEveryRemainingCycle)
{
    const std::string bytes = fixtureBytes();
    // The search includes the line end before the first four values, so 2 is added to reach the
    // start of the line.
    const std::size_t assignmentLine = bytes.find("\r\n1;0;0;2;") + 2;
    // Without "@end@" the reader uses up its remaining cycles, and each adds one message. The
    // first cut is in the third section, so three cycles are used; the second falls after version,
    // students, seats, sound, image and setup, so six are.
    const struct {
        std::size_t length;
        int cyclesUsed;
        int studentOnCell21;
        int fixedOnCell19;
        SeatingSettings settings;
    } cases[] = {
        // Cut inside the assignment line after four values: the later cells stay empty.
        {assignmentLine + 8, 3, 0, 0, SeatingSettings()},
        {bytes.find("@lastmodify@"), 6, 4, 1, {1, 4, 2, true, false, true, false, true}},
    };
    for (const auto& c : cases) {
        for (const auto reader : {SeatChangeFile::Reader::Editor, SeatChangeFile::Reader::Runner}) {
            SeatChangeDocument document;
            document.description = "이전 설명";
            const auto result = SeatChangeFile::read(bytes.substr(0, c.length), document, reader);
            EXPECT_EQ(result.messages,
                      std::vector<std::string>(SectionFileReader::MaxCycles - c.cyclesUsed, messages::UnreadContent))
                << c.length;
            EXPECT_EQ(document.students.studentCount(), 4);
            EXPECT_EQ(document.grid.sizeMode, SeatGrid::ThemeSizeMode);
            // Cell 3 holds the fourth value, the last one before the earlier cut: "1;0;0;2;" is 8
            // characters long.
            EXPECT_EQ(document.grid.student[3], 2);
            EXPECT_EQ(document.grid.student[21], c.studentOnCell21) << c.length;
            EXPECT_EQ(document.grid.fixed[19], c.fixedOnCell19) << c.length;
            EXPECT_EQ(document.settings, c.settings) << c.length;
            EXPECT_EQ(document.description, "이전 설명");
        }
    }
}

TEST(SeatChangeFile, FilesOnDisk)
{
    const auto folder = std::filesystem::temp_directory_path() / "kelvora_seatchange_test";
    // An earlier run that stopped at the ASSERT below leaves its folder behind, and the first load
    // needs the file to be missing.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "반.kvc").string();
    const SeatChangeDocument written = variedDocument();

    SeatChangeDocument untouched = variedDocument();
    const auto missing = SeatChangeFile::load(path, untouched, SeatChangeFile::Reader::Editor);
    EXPECT_FALSE(missing.opened);
    EXPECT_EQ(missing.messages, (std::vector<std::string> {messages::OpenError}));
    // A file that cannot be opened must leave the document exactly as it was.
    EXPECT_EQ(untouched, written);

    ASSERT_TRUE(SeatChangeFile::save(path, written, FixtureDate));
    SeatChangeDocument read;
    EXPECT_TRUE(SeatChangeFile::load(path, read, SeatChangeFile::Reader::Runner).opened);
    EXPECT_EQ(read, written);
    // Saving does not create missing folders; it returns false.
    EXPECT_FALSE(SeatChangeFile::save((folder / "없는 폴더" / "a.kvc").string(), written, FixtureDate));
    std::filesystem::remove_all(folder);
}

TEST(SeatPlanFile, CarriesTheLayoutWithoutStudents)
{
    const auto folder = std::filesystem::temp_directory_path() / "kelvora_seatplan_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "배치.kvp").string();
    const SeatGrid layout = variedDocument().grid;
    ASSERT_TRUE(SeatPlanFile::save(path, layout, 208));
    // The file is the bare seat list block, with no tags and no assignment line. The layout has
    // students on cells 3 and 287, and they are not written.
    EXPECT_EQ(readFileBytes(path), SeatListBlock::write(layout, 208));

    SeatGrid grid = layout;
    grid.student.fill(3);
    grid.fixed.fill(1);
    // Loading a layout empties the seats and clears the fixed flags too, so no student of the
    // earlier seating stays on the new layout.
    EXPECT_EQ(SeatPlanFile::load(path, 208, grid).messages, NoMessages);
    SeatGrid expected = layout;
    expected.student.fill(0);
    expected.fixed.fill(0);
    EXPECT_EQ(grid, expected);

    grid.active.fill(1);
    grid.zoom = 7;
    // A missing layout file gives no message, unlike a missing seating file. The grid falls back
    // to no active seats, with cell 287 shown, while the zoom of 7 is kept.
    const auto missing = SeatPlanFile::load((folder / "없음.kvp").string(), 208, grid);
    EXPECT_EQ(missing.messages, NoMessages);
    EXPECT_EQ(grid.active[0], 0);
    EXPECT_EQ(grid.shown[287], 1);
    EXPECT_EQ(grid.zoom, 7);
    std::filesystem::remove_all(folder);
}
