/*
 * Compares exports of a student list and of a seating with stored files, and checks separately the
 * rules behind those bytes: column widths, row lengths, seat numbers and quoting. The tests share
 * one class of three and one seating, in which a seat names its student by list row and 0 means
 * nobody. For the seating CSV, the label of each cell is made first and then handed to the export,
 * so the choice of label and the file format are tested apart.
 */
#include "seatswap_edit/engine/SeatEditorExports.h"
#include "seatswap_edit/engine/SeatLabels.h"

#include "core/Cp949.h"
#include "core/FileIo.h"

#include <gtest/gtest.h>

#include <string>

using namespace kelvora;

namespace {

std::string fixture(const char* name)
{
    const auto bytes = readFileBytes(std::string(KELVORA_TEST_DATA "/tests/engine/data/") + name);
    // EXPECT, because an ASSERT needs a function returning void. An unreadable file is reported by
    // name and then compares as empty text.
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or("");
}

// Three students; the third name holds quotes, which a CSV cell must double.
StudentList classOfThree()
{
    StudentList list(4, StudentList::Columns);
    // Row 0 is the header, so student n sits in row n. Student 3 has the number 12, which shows
    // whether a label takes the number or the row.
    const char* cells[4][5] = {{"No.", "번호", "이름", "성별", "비고"},
                               {"1", "1", "김철수", "남자", ""},
                               {"2", "2", "이영희", "여자", "반장"},
                               {"3", "12", "Kim \"K\"", "남자", ""}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 5; ++column)
            list.setCell(row, column, cells[row][column]);
    return list;
}

// Front row: 이영희, Kim "K", two empty seats; second row: 김철수 and an empty seat. Cell 5
// is not a seat and still holds a student the periodic check has not emptied yet.
SeatGrid seating()
{
    SeatGrid grid;
    // A row has 18 cells, so 18 and 19 are the first two of the second row.
    for (const int cell : {0, 1, 2, 3, 18, 19})
        grid.active[cell] = 1;
    grid.student[0] = 2;
    grid.student[1] = 3;
    grid.student[18] = 1;
    grid.student[5] = 1;
    return grid;
}

TEST(StudentListExports, TextAndCsvMatchTheirFixturesByteForByte)
{
    EXPECT_EQ(SeatEditorExports::studentListText(classOfThree()), fixture("students.txt"));
    EXPECT_EQ(SeatEditorExports::studentListCsv(classOfThree()), fixture("students.csv"));
}

TEST(StudentListExports, ColumnWidthCountsCp949BytesOfEveryRow)
{
    // The longest name cell is 6 bytes, so every name column is 8 bytes wide: a 2-byte
    // name is followed by 6 blanks.
    StudentList list = classOfThree();
    // Otherwise Kim "K", with 7 bytes, would be the longest name.
    list.removeRow(3);
    list.setCell(1, StudentList::Name, "김");
    const std::string text = SeatEditorExports::studentListText(list);
    // Skips the header line. Row 1 is measured, while the 6-byte name in row 2 sets the width.
    const std::string row1 = text.substr(text.find("\r\n") + 2);
    const std::string name = cp949::fromUtf8Lossy("김");
    EXPECT_EQ(row1.substr(row1.find(name) + name.size(), 8), std::string(6, ' ') + cp949::fromUtf8Lossy("남"));
}

TEST(SeatingExports, TextAndCsvMatchTheirFixturesByteForByte)
{
    const SeatGrid grid = seating();
    EXPECT_EQ(SeatEditorExports::seatingText(grid, classOfThree()), fixture("seating.txt"));
    const auto names = SeatLabels::texts(grid, classOfThree(), SeatLabels::Mode::Name);
    EXPECT_EQ(SeatEditorExports::seatingCsv(names), fixture("seating_names.csv"));
}

TEST(SeatingExports, TwoByteNamesGiveSixteenRowsOfFourByteCells)
{
    StudentList list = classOfThree();
    for (int row = 1; row <= 3; ++row)
        list.setCell(row, StudentList::Name, "가");
    const std::string text = SeatEditorExports::seatingText(seating(), list);
    const std::string head = cp949::fromUtf8Lossy("[칠판]") + "\r\n\r\n";
    ASSERT_EQ(text.substr(0, head.size()), head);
    // Each row is 18 cells of 4 bytes and a line end of 2, so 74 bytes, whether or not its cells
    // are seats.
    EXPECT_EQ(text.size(), head.size() + 16 * (18 * 4 + 2));
}

TEST(SeatingExports, SeatNumbersNumberTheActiveCellsOnly)
{
    const auto numbers = SeatLabels::texts(seating(), classOfThree(), SeatLabels::Mode::SeatNumber);
    const std::string csv = SeatEditorExports::seatingCsv(numbers);
    const std::string rows = csv.substr(csv.find("\r\n\r\n") + 4);
    std::string emptyFields;
    // Cells 4 to 17 are no seats but still get a field each, and the last field of a row also ends
    // in a comma.
    for (int field = 0; field < 14; ++field)
        emptyFields += "\"\",";
    EXPECT_EQ(rows.substr(0, rows.find("\r\n")), "\"1\",\"2\",\"3\",\"4\"," + emptyFields);
    const std::string second = rows.substr(rows.find("\r\n") + 2);
    // Numbering runs on from the first row: 5 and 6 are cells 18 and 19.
    EXPECT_EQ(second.substr(0, 10), "\"5\",\"6\",\"\"");
}

TEST(SeatLabelsTest, EveryModeWritesItsTextOnSeatedCells)
{
    const SeatGrid grid = seating();
    const StudentList list = classOfThree();
    // Cell 2 is a seat without a student, so only the seat number mode writes anything there.
    const struct {
        SeatLabels::Mode mode;
        std::string cell0, cell1, cell2;
    } cases[] = {
        {SeatLabels::Mode::Name, "이영희", "Kim \"K\"", ""},
        {SeatLabels::Mode::Number, "2번", "12번", ""},
        {SeatLabels::Mode::NumberAndName, "2.이영희", "12.Kim \"K\"", ""},
        {SeatLabels::Mode::SeatNumber, "1", "2", "3"},
    };
    for (const auto& c : cases) {
        const auto texts = SeatLabels::texts(grid, list, c.mode);
        EXPECT_EQ(texts[0], c.cell0);
        EXPECT_EQ(texts[1], c.cell1);
        EXPECT_EQ(texts[2], c.cell2);
        EXPECT_EQ(texts[5], ""); // not a seat
    }
    SeatGrid beyond = grid;
    // A list of three students has no row 9, so the seat must read as empty.
    beyond.student[2] = 9;
    EXPECT_EQ(SeatLabels::texts(beyond, list, SeatLabels::Mode::Name)[2], "");
}

TEST(SeatingExports, CsvFieldsDoubleTheirQuotes)
{
    EXPECT_EQ(SeatEditorExports::csvField("a\"b\"\""), "\"a\"\"b\"\"\"\"\"");
    EXPECT_EQ(SeatEditorExports::csvField(""), "\"\"");
}

TEST(SeatingExports, CsvFieldsASpreadsheetWouldRunAreProtected)
{
    // The apostrophe goes inside the enclosing quotes, ahead of the sign, and inner quotes are
    // still doubled. A minus after the first character needs none.
    EXPECT_EQ(SeatEditorExports::csvField("=HYPERLINK(\"x\")"), "\"'=HYPERLINK(\"\"x\"\")\"");
    EXPECT_EQ(SeatEditorExports::csvField("-김"), "\"'-김\"");
    EXPECT_EQ(SeatEditorExports::csvField("김-"), "\"김-\"");
}

} // namespace
