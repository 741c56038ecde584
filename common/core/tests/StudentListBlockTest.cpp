/*
 * Pins down the saved form of a student list: CP949 text in which a semicolon ends each value,
 * with a version first, then nine zeros, the row count, the column count and the cells row by row.
 * Lists are written and read back, and handmade blocks try long cells, line ends, false counts and
 * missing data. Reading goes into an existing list, so several tests also check what remains of
 * its former shape and text.
 */
#include "core/StudentListBlock.h"
#include "core/Cp949.h"
#include "core/FileMessages.h"

#include <gtest/gtest.h>

using namespace kelvora;

namespace {

// Relies on newDocument already holding the header and a first student with number 1 and the
// gender for boys; only the second row needs all its fields.
StudentList twoStudents()
{
    StudentList list = StudentList::newDocument();
    list.appendRow();
    list.renumber();
    list.setCell(1, StudentList::Name, "김민준");
    list.setCell(1, StudentList::Note, "안경");
    list.setCell(2, StudentList::Number, "2");
    list.setCell(2, StudentList::Name, "이서연");
    list.setCell(2, StudentList::Gender, StudentList::Girl);
    return list;
}

} // namespace

TEST(StudentListBlock, TwoStudentsGiveTheseBytes)
{
    // The 3 counts the header row and the 5 is the columns. The last student's empty note still
    // has its own semicolon, hence the two at the end.
    const std::string expected = cp949::fromUtf8Lossy(
        "208;0;0;0;0;0;0;0;0;0;3;5;No.;번호;이름;성별;비고;1;1;김민준;남자;안경;2;2;이서연;여자;;");
    EXPECT_EQ(StudentListBlock::write(twoStudents(), 208), expected);
}

TEST(StudentListBlock, ReadsBackTheSameTableWithEmptyNotes)
{
    StudentList read;
    const auto result = StudentListBlock::read(StudentListBlock::write(twoStudents(), 207), 207, read);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(result.version, 207);
    EXPECT_EQ(read, twoStudents());
    EXPECT_EQ(read.cell(2, StudentList::Note), "");
    const auto counts = read.counts();
    // Two students from three rows: the header is not counted.
    EXPECT_EQ(counts.students, 2);
    EXPECT_EQ(counts.boys, 1);
    EXPECT_EQ(counts.girls, 1);
}

TEST(StudentListBlock, NewerBlockIsReadInFullWithAWarning)
{
    StudentList read;
    // Written as version 208 but read by a program of version 207, which adds a message and drops
    // no cell.
    const auto result = StudentListBlock::read(StudentListBlock::write(twoStudents(), 208), 207, read);
    EXPECT_EQ(result.messages, (std::vector<std::string> {messages::NewerBlock}));
    EXPECT_EQ(read, twoStudents());
}

TEST(StudentListBlock, LongCellsSplitAndShiftTheRest)
{
    const std::string exact(2046, 'a');
    // A cell holds at most 2047 bytes, so of these 2048 one is left over and takes the next cell.
    const std::string tooLong(2048, 'b');
    const std::string block = "207;0;0;0;0;0;0;0;0;0;1;3;" + exact + ";" + tooLong + ";c;";
    StudentList read;
    StudentListBlock::read(block, 207, read);
    ASSERT_EQ(read.rowCount(), 1);
    EXPECT_EQ(read.cell(0, 0), exact);
    EXPECT_EQ(read.cell(0, 1), std::string(2047, 'b'));
    EXPECT_EQ(read.cell(0, 2), "b"); // the rest of the long cell, and "c" is lost
}

TEST(StudentListBlock, EveryCellUpToTheLastTextIsReadWhateverTheBlocksLength)
{
    // Separators are counted eight bytes at a time, in rounds of 2040 bytes: lengths around
    // both, with empty cells, Korean and ASCII between them and separators and line ends
    // after the last text.
    for (const int cells : {1, 2, 3, 7, 8, 9, 679, 680, 681, 1500, 4100}) {
        for (const std::string tail : {"", ";;;", ";\r\n;\n"}) {
            StudentList list(cells, 1);
            for (int row = 0; row < cells; ++row)
                list.setCell(row, 0, row % 3 == 0 ? "" : row % 3 == 1 ? "가" : "ab");
            // For 1, 7 or 679 cells the pattern would end in an empty cell; a text there marks
            // where the cells end and the tail begins.
            list.setCell(cells - 1, 0, "끝");
            StudentList read;
            StudentListBlock::read(StudentListBlock::write(list, 207) + tail, 207, read);
            EXPECT_EQ(read, list) << cells << " cells, tail of " << tail.size();
        }
    }
}

TEST(StudentListBlock, LineEndsReadInTextModeByBothReaders)
{
    // CR LF anywhere, the head included, reads as LF; a CR alone stays.
    const std::string block = cp949::fromUtf8Lossy("207;0;0;0;\r\n0;0;0;0;0;0;2;3;a\r\nb;\r\r\n;c\r;끝;\r\ny;");
    // Five texts for six cells. In "\r\r\n" only the second CR belongs to a line end, so "\r\n"
    // remains.
    const std::vector<std::string> expected {"a\nb", "\r\n", "c\r", "끝", "\ny"};

    StudentList read;
    StudentListBlock::read(block, 207, read);
    ASSERT_EQ(read.rowCount(), 2);
    ASSERT_EQ(read.columnCount(), 3);
    StudentListBlock::CellReader cells(block, 207);
    ASSERT_EQ(cells.rows(), 2);
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(read.cell(static_cast<int>(index / 3), static_cast<int>(index % 3)), expected[index]) << index;
        const auto cell = cells.next();
        ASSERT_TRUE(cell) << index;
        // CellReader hands out the cells still in CP949, unlike the list.
        EXPECT_EQ(cp949::toUtf8(*cell), expected[index]) << index;
    }
    // The sixth cell has no bytes: the table shows it empty, while CellReader simply ends after
    // five.
    EXPECT_EQ(read.cell(1, 2), "");
    EXPECT_FALSE(cells.next());
}

TEST(StudentListBlock, HugeCountsAllocateOnlyWhatTheBytesFill)
{
    for (const char* block : {"207;0;0;0;0;0;0;0;0;0;2000000000;5;a;b;", "207;0;0;0;0;0;0;0;0;0;1;2000000000;a;",
                              "207;0;0;0;0;0;0;0;0;0;2000000000;0;", "207;0;0;0;0;0;0;0;0;0;-4;-5;"}) {
        StudentList read;
        StudentListBlock::read(block, 207, read);
        // Widened before multiplying, as 2000000000 rows of 5 would overflow an int. Zero columns
        // count as one, so that a huge row count alone is caught too.
        EXPECT_LE(static_cast<long long>(read.rowCount()) * std::max(read.columnCount(), 1),
                  2 * StudentListBlock::CellSlack)
            << block;
    }
}

TEST(StudentListBlock, ReadClearsCellsFirstAndKeepsShapeOfShortBlock)
{
    StudentList list = twoStudents();
    // Without any head there are no counts, so the table shrinks to nothing.
    StudentListBlock::read("", 207, list);
    EXPECT_EQ(list.rowCount(), 0);

    // Filled again, so that the check on the name below proves the old text is gone.
    list = twoStudents();
    StudentListBlock::read("207;0;0;0;0;0;0;0;0;0;3;5;No.;", 207, list);
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.cell(0, 0), "No.");
    EXPECT_EQ(list.cell(1, StudentList::Name), "");
}

TEST(StudentListFile, UnopenableFileEmptiesEveryCell)
{
    StudentList list = twoStudents();
    // Unlike an empty block, a file that cannot be opened leaves the table's shape as it was, and
    // it is not reported by a message.
    const auto result = StudentListFile::load("/nonexistent/class.kvl", 208, list);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.cell(1, StudentList::Name), "");
}
