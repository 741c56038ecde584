/*
 * Keeps the duties as a rectangular table of strings and converts it to and from the student
 * list's block form. Every row holds columns_ cells, which resize() and appendRow() maintain and
 * the range checks in cell() and setCell() rely on. For file access the cells are copied through a
 * temporary StudentList, and rebuildStudents() derives the name column from the number column.
 */
#include "core/DutyList.h"

#include "core/DecimalNumber.h"
#include "core/StudentListBlock.h"

#include <algorithm>
#include <limits>

namespace kelvora {

DutyList::DutyList(int rows, int columns)
{
    resize(rows, columns);
}

std::vector<std::string> DutyList::header()
{
    return {"당번명", "해당 학생", "학생 No."};
}

DutyList DutyList::newDocument()
{
    DutyList list(2, Columns);
    const auto head = header();
    for (int column = 0; column < Columns; ++column)
        list.setCell(0, column, head[static_cast<std::size_t>(column)]);
    list.setCell(1, Student, Nobody);
    list.setCell(1, StudentNo, "0");
    return list;
}

const std::string& DutyList::cell(int row, int column) const
{
    // Being static, the empty string can be returned by reference for a cell outside the table.
    static const std::string empty;
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns_)
        return empty;
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void DutyList::setCell(int row, int column, std::string value)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns_)
        return;
    rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = std::move(value);
}

void DutyList::resize(int rows, int columns)
{
    // Negative sizes count as 0. Cells that still fit keep their text, and new ones are empty.
    columns_ = std::max(columns, 0);
    rows_.resize(static_cast<std::size_t>(std::max(rows, 0)));
    for (auto& row : rows_)
        row.resize(static_cast<std::size_t>(columns_));
}

void DutyList::appendRow()
{
    rows_.emplace_back(static_cast<std::size_t>(columns_));
}

void DutyList::rebuildStudents(const StudentList& students)
{
    for (int row = 1; row < rowCount(); ++row) {
        const int number = readDecimalPrefix(cell(row, StudentNo));
        // Row 0 of the student list is not a student, so with 31 rows the numbers 1 to 30 name
        // one; "31" or "-1" is reset to "0" and nobody.
        if (number < 0 || number >= students.rowCount()) {
            setCell(row, StudentNo, "0");
            setCell(row, Student, Nobody);
        } else {
            // With number 0 only the name is set: a number cell without digits reads as 0 and
            // keeps its text.
            setCell(row, Student,
                    number == 0 ? std::string(Nobody) : std::string(students.cell(number, StudentList::Name)));
        }
    }
}

// The duty list block has exactly the student list block's layout, so it goes through the
// same bounded reader and writer.
std::string DutyList::block(int version) const
{
    StudentList table(rowCount(), columns_);
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columns_; ++column)
            table.setCell(row, column, cell(row, column));
    return StudentListBlock::write(table, version);
}

int DutyList::readBlock(std::string_view bytes)
{
    StudentList table;
    // With the largest int as the known version, no block can count as newer. Only the block's
    // version is returned; its messages are dropped.
    const auto result = StudentListBlock::read(bytes, std::numeric_limits<int>::max(), table);
    // Emptying the table first makes sure no earlier cell survives the new size.
    resize(0, 0);
    resize(table.rowCount(), table.columnCount());
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columns_; ++column)
            setCell(row, column, std::string(table.cell(row, column)));
    return result.version;
}

} // namespace kelvora
