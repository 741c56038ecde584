#include "core/StudentList.h"
#include "core/Cp949.h"
#include "core/StudentListBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kelvora;

namespace {

// The cells as plain strings, to hold the list against.
using Model = std::vector<std::vector<std::string>>;

Model modelOf(int rows, int columns)
{
    return Model(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(columns)));
}

void expectSame(const StudentList& list, const Model& model)
{
    ASSERT_EQ(list.rowCount(), static_cast<int>(model.size()));
    for (int row = 0; row < list.rowCount(); ++row) {
        const auto& cells = model[static_cast<std::size_t>(row)];
        ASSERT_EQ(list.columnCount(), static_cast<int>(cells.size()));
        for (int column = 0; column < list.columnCount(); ++column)
            ASSERT_EQ(list.cell(row, column), cells[static_cast<std::size_t>(column)])
                << "row " << row << ", column " << column;
    }
}

// A text of `length` bytes that tells its row, column and round apart from every other.
std::string textFor(int row, int column, int round, std::size_t length)
{
    std::string text = std::to_string(row) + "." + std::to_string(column) + "." + std::to_string(round) + ":";
    while (text.size() < length)
        text += static_cast<char>('a' + (text.size() + static_cast<std::size_t>(round)) % 26);
    return text;
}

// Same small steps for both the list and the model.
struct Rows {
    StudentList list;
    Model model;

    Rows(int rows, int columns) : list(rows, columns), model(modelOf(rows, columns)) { }

    void set(int row, int column, const std::string& text)
    {
        list.setCell(row, column, text);
        model[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
    }
};

TEST(StudentList, EditsAfterEditsKeepEveryCellThroughPacking)
{
    // Texts that grow, shrink and empty, round after round: far more is written than the
    // cells hold at any time, so the unused text is packed away many times over.
    Rows rows(30, 5);
    for (int round = 0; round < 40; ++round) {
        for (int row = 0; row < 30; ++row)
            for (int column = 0; column < 5; ++column) {
                const std::size_t length = static_cast<std::size_t>((row * 7 + column * 13 + round * 31) % 90);
                rows.set(row, column, length < 6 ? std::string() : textFor(row, column, round, length));
            }
        expectSame(rows.list, rows.model);
    }
}

TEST(StudentList, CellCopiedFromTheSameListSurvivesGrowthAndPacking)
{
    // The copied text lies in the list itself; storing a longer one may move or pack it.
    Rows rows(40, 3);
    for (int row = 0; row < 40; ++row)
        rows.set(row, 0, textFor(row, 0, 0, 200));
    for (int round = 1; round < 30; ++round)
        for (int row = 0; row < 40; ++row) {
            const int from = (row + round) % 40;
            const std::string copied(rows.list.cell(from, round % 3));
            rows.list.setCell(row, (round + 1) % 3, rows.list.cell(from, round % 3));
            rows.model[static_cast<std::size_t>(row)][static_cast<std::size_t>((round + 1) % 3)] = copied;
            // Shorter texts in place, from the cell that is written over.
            rows.set(from, 2, textFor(from, 2, round, 200 - static_cast<std::size_t>(round)));
            const std::string shorter(rows.list.cell(from, 2).substr(1));
            rows.list.setCell(from, 2, rows.list.cell(from, 2).substr(1));
            rows.model[static_cast<std::size_t>(from)][2] = shorter;
        }
    expectSame(rows.list, rows.model);
}

TEST(StudentList, RowMovesRemovalsAndReshapesKeepCells)
{
    Rows rows(12, 4);
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 4; ++column)
            if ((row + column) % 3 != 0)
                rows.set(row, column, textFor(row, column, 0, 10 + static_cast<std::size_t>(row)));

    const auto move = [&rows](int from, int to) {
        rows.list.moveRow(from, to);
        auto moved = rows.model[static_cast<std::size_t>(from)];
        rows.model.erase(rows.model.begin() + from);
        rows.model.insert(rows.model.begin() + to, moved);
    };
    const auto remove = [&rows](int row) {
        rows.list.removeRow(row);
        rows.model.erase(rows.model.begin() + row);
    };
    move(0, 11);
    move(10, 2);
    move(5, 6);
    expectSame(rows.list, rows.model);
    remove(0);
    remove(10);
    remove(4);
    expectSame(rows.list, rows.model);
    // Edits after the moves, then enough of them to pack the text.
    for (int round = 1; round < 60; ++round)
        rows.set(round % 9, round % 4, textFor(round % 9, round % 4, round, 120));
    expectSame(rows.list, rows.model);

    rows.list.resize(6, 2);
    rows.model.resize(6);
    for (auto& cells : rows.model)
        cells.resize(2);
    expectSame(rows.list, rows.model);
    rows.list.resize(8, 5);
    rows.model.resize(8);
    for (auto& cells : rows.model)
        cells.resize(5);
    expectSame(rows.list, rows.model);
    rows.set(7, 4, "끝");
    move(7, 0);
    expectSame(rows.list, rows.model);
}

TEST(StudentList, ListsReadAndBuiltCellByCellAreEqual)
{
    // Empty cells between texts and at the end; Korean text decoded from CP949.
    const std::vector<std::vector<std::string>> cells {
        {"No.", "번호", "이름", "성별", "비고"},
        {"1", "", "김민준", StudentList::Boy, ""},
        {"", "", "", "", ""},
        {"3", "30201", "", StudentList::Girl, "안경"},
        {"", "", "", "", ""},
    };
    std::string bytes = "207;0;0;0;0;0;0;0;0;0;5;5;";
    StudentList built(5, 5);
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column) {
            const std::string& text = cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            bytes += cp949::fromUtf8Lossy(text) + ";";
            built.setCell(row, column, text);
        }
    StudentList read;
    StudentListBlock::read(bytes, 207, read);
    EXPECT_EQ(read, built);
    EXPECT_EQ(built, read);

    // Texts edited away and back leave unused text behind, which equality does not see.
    for (int round = 0; round < 200; ++round)
        built.setCell(1, StudentList::Note, textFor(1, 4, round, 40));
    EXPECT_NE(read, built);
    built.setCell(1, StudentList::Note, "");
    EXPECT_EQ(read, built);
    read.setCell(4, 4, "x");
    EXPECT_NE(read, built);
}

TEST(StudentList, AppendedCellsFillTheTableInOrderAndStopAtItsEnd)
{
    StudentList list(2, 2);
    const std::vector<std::string> texts {"a", "", "가나", "b"};
    const auto put = [](const std::string& text) {
        return [text](char* out) {
            text.copy(out, text.size());
            return text.size();
        };
    };
    {
        StudentList::Filler filler(list);
        for (const auto& text : texts)
            EXPECT_TRUE(filler.append(text.size() + 3, put(text)));
        EXPECT_FALSE(filler.append(4, put("over")));
    }
    EXPECT_EQ(list.row(0), (std::vector<std::string> {"a", ""}));
    EXPECT_EQ(list.row(1), (std::vector<std::string> {"가나", "b"}));
    // An edit after appends: the appended cells stay.
    list.setCell(0, 1, "가운데");
    EXPECT_EQ(list.row(0), (std::vector<std::string> {"a", "가운데"}));
    EXPECT_EQ(list.row(1), (std::vector<std::string> {"가나", "b"}));
}

TEST(StudentList, FilledCellsKeepEveryTextWhileTheBufferGrowsUnderThem)
{
    // No room reserved and a text already held: the buffer grows many times under the
    // filler, and every cell, the earlier one too, keeps its text.
    StudentList list(400, 3);
    list.setCell(0, 0, "머리");
    std::vector<std::string> expected {"머리"};
    {
        StudentList::Filler filler(list);
        for (int index = 1; index < 400 * 3; ++index) {
            std::string text(static_cast<std::size_t>(index % 41), static_cast<char>('a' + index % 26));
            // Room for more than is written: what is left over must not show in the next cell.
            EXPECT_TRUE(filler.append(text.size() * 3, [&text](char* out) {
                text.copy(out, text.size());
                return text.size();
            }));
            expected.push_back(text);
        }
        EXPECT_FALSE(filler.append(1, [](char*) { return std::size_t {0}; }));
    }
    for (int index = 0; index < 400 * 3; ++index)
        ASSERT_EQ(list.cell(index / 3, index % 3), expected[static_cast<std::size_t>(index)]) << index;
    // An edit after the filler appends after the settled text.
    list.setCell(399, 2, "끝");
    EXPECT_EQ(list.cell(399, 2), "끝");
    EXPECT_EQ(list.cell(399, 1), expected[399 * 3 + 1]);
}

TEST(StudentList, OutOfRangeCellsReadEmptyAndIgnoreWrites)
{
    StudentList list(2, 2);
    list.setCell(1, 1, "x");
    for (const auto& [row, column] : std::vector<std::pair<int, int>> {{-1, 0}, {2, 0}, {0, -1}, {0, 2}}) {
        list.setCell(row, column, "y");
        EXPECT_EQ(list.cell(row, column), "");
    }
    EXPECT_EQ(list.cell(1, 1), "x");
    list.removeRow(0);
    EXPECT_EQ(list.cell(0, 1), "x");
    EXPECT_EQ(list.cell(1, 1), "");
}

} // namespace
