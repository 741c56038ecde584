#include "core/StudentList.h"

#include <algorithm>
#include <stdexcept>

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
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return empty;
    return cells_[at(row, column)];
}

void StudentList::setCell(int row, int column, std::string value)
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return;
    cells_[at(row, column)] = std::move(value);
}

std::vector<std::string> StudentList::row(int row) const
{
    if (row < 0 || row >= rows_)
        throw std::out_of_range("StudentList::row");
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(at(row, 0));
    return {first, first + columns_};
}

void StudentList::resize(int rows, int columns)
{
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    if (columns == columns_) {
        cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
        rows_ = rows;
        return;
    }
    std::vector<std::string> resized(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    const int keptRows = std::min(rows, rows_);
    const int keptColumns = std::min(columns, columns_);
    for (int row = 0; row < keptRows; ++row)
        for (int column = 0; column < keptColumns; ++column)
            resized[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)] =
                std::move(cells_[at(row, column)]);
    cells_ = std::move(resized);
    rows_ = rows;
    columns_ = columns;
}

void StudentList::clearCells()
{
    std::fill(cells_.begin(), cells_.end(), std::string());
}

void StudentList::appendRow()
{
    cells_.resize(cells_.size() + static_cast<std::size_t>(columns_));
    ++rows_;
}

void StudentList::removeRow(int row)
{
    if (row < 0 || row >= rows_)
        return;
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(at(row, 0));
    cells_.erase(first, first + columns_);
    --rows_;
}

void StudentList::moveRow(int from, int to)
{
    if (from < 0 || from >= rows_ || to < 0 || to >= rows_ || from == to)
        return;
    // The moved row's cells rotate past the rows between its old and new place.
    const auto begin = cells_.begin();
    const auto width = static_cast<std::ptrdiff_t>(columns_);
    if (from < to)
        std::rotate(begin + from * width, begin + (from + 1) * width, begin + (to + 1) * width);
    else
        std::rotate(begin + to * width, begin + from * width, begin + (from + 1) * width);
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
