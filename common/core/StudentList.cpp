#include "core/StudentList.h"

#include <algorithm>

namespace kelvora {

StudentList::StudentList(int rows, int columns)
{
    resize(rows, columns);
}

std::vector<std::string> StudentList::header()
{
    return {"No.", "번호", "이름", "성별", "비고"};
}

StudentList StudentList::newDocument()
{
    StudentList list(2, Columns);
    const auto head = header();
    for (int column = 0; column < Columns; ++column)
        list.setCell(0, column, head[static_cast<std::size_t>(column)]);
    list.setCell(1, Position, "1");
    list.setCell(1, Number, "1");
    list.setCell(1, Gender, Boy);
    return list;
}

const std::string& StudentList::cell(int row, int column) const
{
    static const std::string empty;
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns_)
        return empty;
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void StudentList::setCell(int row, int column, std::string value)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns_)
        return;
    rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = std::move(value);
}

void StudentList::resize(int rows, int columns)
{
    columns_ = std::max(columns, 0);
    rows_.resize(static_cast<std::size_t>(std::max(rows, 0)));
    for (auto& row : rows_)
        row.resize(static_cast<std::size_t>(columns_));
}

void StudentList::clearCells()
{
    for (auto& row : rows_)
        std::fill(row.begin(), row.end(), std::string());
}

void StudentList::appendRow()
{
    rows_.emplace_back(static_cast<std::size_t>(columns_));
}

void StudentList::removeRow(int row)
{
    if (row >= 0 && row < rowCount())
        rows_.erase(rows_.begin() + row);
}

void StudentList::moveRow(int from, int to)
{
    if (from < 0 || from >= rowCount() || to < 0 || to >= rowCount() || from == to)
        return;
    auto moved = std::move(rows_[static_cast<std::size_t>(from)]);
    rows_.erase(rows_.begin() + from);
    rows_.insert(rows_.begin() + to, std::move(moved));
}

void StudentList::renumber()
{
    for (int row = 1; row < rowCount(); ++row)
        setCell(row, Position, std::to_string(row));
}

StudentList::Counts StudentList::counts() const
{
    Counts counts;
    counts.students = studentCount();
    for (int row = 1; row < rowCount(); ++row) {
        const std::string& gender = cell(row, Gender);
        if (gender == Boy)
            ++counts.boys;
        else if (gender == Girl)
            ++counts.girls;
    }
    return counts;
}

} // namespace kelvora
