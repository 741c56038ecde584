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
    const std::size_t index = at(row, column);
    return index < cells_.size() ? cells_[index] : empty;
}

void StudentList::setCell(int row, int column, std::string value)
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return;
    const std::size_t index = at(row, column);
    if (index >= cells_.size()) {
        if (value.empty())
            return;
        // A reader fills the cells in order: appending spares a resize per cell.
        cells_.resize(index);
        cells_.push_back(std::move(value));
        return;
    }
    cells_[index] = std::move(value);
}

std::vector<std::string> StudentList::row(int row) const
{
    if (row < 0 || row >= rows_)
        throw std::out_of_range("StudentList::row");
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(columns_));
    for (int column = 0; column < columns_; ++column)
        cells.push_back(cell(row, column));
    return cells;
}

void StudentList::resize(int rows, int columns)
{
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    const std::size_t held = std::min(cells_.size(),
                                      static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns_));
    if (columns == columns_) {
        cells_.resize(held);
        rows_ = rows;
        return;
    }
    const int heldRows = columns_ > 0
        ? static_cast<int>((held + static_cast<std::size_t>(columns_) - 1) / static_cast<std::size_t>(columns_))
        : 0;
    std::vector<std::string> resized(static_cast<std::size_t>(heldRows) * static_cast<std::size_t>(columns));
    const int keptColumns = std::min(columns, columns_);
    for (int row = 0; row < heldRows; ++row)
        for (int column = 0; column < keptColumns; ++column)
            if (at(row, column) < held)
                resized[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                        static_cast<std::size_t>(column)] = std::move(cells_[at(row, column)]);
    cells_ = std::move(resized);
    rows_ = rows;
    columns_ = columns;
}

void StudentList::clearCells()
{
    cells_.clear();
}

void StudentList::appendRow()
{
    ++rows_;
}

void StudentList::removeRow(int row)
{
    if (row < 0 || row >= rows_)
        return;
    const std::size_t first = std::min(at(row, 0), cells_.size());
    const std::size_t last = std::min(at(row + 1, 0), cells_.size());
    cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(first),
                 cells_.begin() + static_cast<std::ptrdiff_t>(last));
    --rows_;
}

void StudentList::moveRow(int from, int to)
{
    if (from < 0 || from >= rows_ || to < 0 || to >= rows_ || from == to)
        return;
    // Both rows and those between are held while the moved row's cells rotate past them.
    cells_.resize(std::max(cells_.size(), at(std::max(from, to) + 1, 0)));
    const auto begin = cells_.begin();
    const auto width = static_cast<std::ptrdiff_t>(columns_);
    if (from < to)
        std::rotate(begin + from * width, begin + (from + 1) * width, begin + (to + 1) * width);
    else
        std::rotate(begin + to * width, begin + from * width, begin + (from + 1) * width);
}

bool StudentList::operator==(const StudentList& other) const
{
    if (rows_ != other.rows_ || columns_ != other.columns_)
        return false;
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column)
            if (cell(row, column) != other.cell(row, column))
                return false;
    return true;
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
