/*
 * Keeps a table of texts as spans, row by row, that point into one shared character buffer.
 * Reading goes from row and column to a span and then to its bytes; moving or removing rows
 * rearranges spans and leaves the text where it is. The bytes in use plus unused_ must equal the
 * buffer's size, so code that drops a span reports its length to release(), which may pack the
 * buffer. Packing changes offsets and walks cells_, so release() comes last, once the spans are in
 * their final state.
 */
#include "core/StudentList.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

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

std::string_view StudentList::cell(int row, int column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return {};
    const std::size_t index = at(row, column);
    return index < cells_.size() ? textOf(cells_[index]) : std::string_view();
}

void StudentList::setCell(int row, int column, std::string_view value)
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return;
    const std::size_t index = at(row, column);
    // A cell past the held spans already reads as empty, so it needs no span.
    if (index >= cells_.size() && value.empty())
        return;
    const bool held = index < cells_.size();
    const Span old = held ? cells_[index] : Span {};
    // A cell not yet held never enters this branch: its old length is 0 and the value is not
    // empty. Replacing "abcdef" by "ab" keeps the offset and reports 4 bytes as unused.
    if (value.size() <= old.length) {
        // Shorter text takes the old one's place; a text of this very list may overlap it.
        std::char_traits<char>::move(text_.data() + old.offset, value.data(), value.size());
        cells_[index] = {value.empty() ? 0 : old.offset, static_cast<std::uint32_t>(value.size())};
        release(old.length - value.size());
        return;
    }
    // std::less and std::greater_equal order pointers into unrelated buffers too, which the plain
    // operators do not promise. The copy made below lies outside the buffer, so the call recurses
    // once.
    const char* const begin = text_.data();
    if (std::greater_equal<const char*>()(value.data(), begin) &&
        std::less<const char*>()(value.data(), begin + text_.size())) {
        // Another cell's text: packing or growing the buffer would move it.
        setCell(row, column, std::string(value));
        return;
    }
    // Throwing here leaves the cell with its earlier text. After compact() the offset in old is
    // stale; only its length is used further down.
    if (text_.size() + value.size() > MaxTextBytes) {
        compact();
        if (text_.size() + value.size() > MaxTextBytes)
            throwTooLarge();
    }
    // A reader fills the cells in order: appending spares a resize per cell.
    if (!held)
        cells_.resize(index + 1);
    cells_[index] = {static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(value.size())};
    text_.insert(text_.end(), value.begin(), value.end());
    release(old.length);
}

void StudentList::release(std::size_t length)
{
    unused_ += length;
    // Packing costs the text still used, and waits until as much is unused: each byte
    // written is copied about once more at most.
    constexpr std::size_t SmallText = 4096;
    // With 10000 bytes in the buffer, 5000 unused bytes are left alone and 5001 trigger packing.
    if (unused_ > 0 && text_.size() > SmallText && unused_ > text_.size() / 2)
        compact();
}

void StudentList::compact()
{
    std::vector<char, BulkAllocator<char>> packed;
    // Exactly the bytes still in use, so the inserts below never reallocate.
    packed.reserve(text_.size() - unused_);
    for (Span& span : cells_) {
        const std::string_view text = textOf(span);
        span.offset = text.empty() ? 0 : static_cast<std::uint32_t>(packed.size());
        packed.insert(packed.end(), text.begin(), text.end());
    }
    text_ = std::move(packed);
    unused_ = 0;
}

void StudentList::throwTooLarge()
{
    throw std::length_error("StudentList: cells too large");
}

void StudentList::Filler::makeRoom(std::size_t bytes)
{
    // Compared by subtraction, with used_ capped first, so that neither side can wrap around.
    if (bytes > MaxTextBytes - std::min(used_, MaxTextBytes))
        throwTooLarge();
    // The room already reserved, else twice what is held: the buffer grows a stretch of
    // cells at a time, not cell by cell.
    auto& text = list_.text_;
    // With 1000 bytes used, a capacity of 1000 and 50 requested, the buffer grows to 2000. The
    // filler's destructor cuts off what was not written.
    text.resize(std::max({used_ + bytes, text.capacity(), std::min(2 * used_, MaxTextBytes)}));
}

std::vector<std::string> StudentList::row(int row) const
{
    if (row < 0 || row >= rows_)
        throw std::out_of_range("StudentList::row");
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(columns_));
    for (int column = 0; column < columns_; ++column)
        cells.emplace_back(cell(row, column));
    return cells;
}

void StudentList::resize(int rows, int columns)
{
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    // Counts the held spans that survive the row cut, still measured in the old column count.
    const std::size_t held = std::min(cells_.size(),
                                      static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns_));
    std::size_t dropped = 0;
    for (std::size_t index = held; index < cells_.size(); ++index)
        dropped += cells_[index].length;
    // With the width unchanged each cell keeps its index, so added rows need no spans at all.
    if (columns == columns_) {
        cells_.resize(held);
        rows_ = rows;
        release(dropped);
        return;
    }
    // Rounds up so that a partly held last row counts: 7 spans in 5 columns make (7 + 4) / 5 = 2
    // rows. Narrowing those to 3 columns allocates 6 spans and drops columns 3 and 4 of row 0.
    const int heldRows = columns_ > 0
        ? static_cast<int>((held + static_cast<std::size_t>(columns_) - 1) / static_cast<std::size_t>(columns_))
        : 0;
    std::vector<Span, BulkAllocator<Span>> resized(static_cast<std::size_t>(heldRows) *
                                                   static_cast<std::size_t>(columns));
    const int keptColumns = std::min(columns, columns_);
    for (int row = 0; row < heldRows; ++row)
        for (int column = 0; column < columns_; ++column) {
            // The last held row may stop short: in the case of 7 spans, row 1 has nothing from
            // column 2 on.
            if (at(row, column) >= held)
                continue;
            const Span span = cells_[at(row, column)];
            if (column < keptColumns)
                resized[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                        static_cast<std::size_t>(column)] = span;
            else
                dropped += span.length;
        }
    cells_ = std::move(resized);
    rows_ = rows;
    // Changed only now, because at() in the loop above needs the old width.
    columns_ = columns;
    release(dropped);
}

void StudentList::clearCells()
{
    // The row and column counts stay, so the table keeps its shape and its cells read as empty.
    cells_.clear();
    text_.clear();
    unused_ = 0;
}

void StudentList::appendRow()
{
    ++rows_;
}

void StudentList::removeRow(int row)
{
    if (row < 0 || row >= rows_)
        return;
    // For a row beyond the held spans both bounds clamp to the same index; nothing is erased and
    // only the row count drops.
    const std::size_t first = std::min(at(row, 0), cells_.size());
    const std::size_t last = std::min(at(row + 1, 0), cells_.size());
    std::size_t dropped = 0;
    for (std::size_t index = first; index < last; ++index)
        dropped += cells_[index].length;
    cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(first),
                 cells_.begin() + static_cast<std::ptrdiff_t>(last));
    --rows_;
    release(dropped);
}

void StudentList::moveRow(int from, int to)
{
    if (from < 0 || from >= rows_ || to < 0 || to >= rows_ || from == to)
        return;
    // Both rows and those between are held while the moved row's cells rotate past them.
    cells_.resize(std::max(cells_.size(), at(std::max(from, to) + 1, 0)));
    // Taken after the resize, which may move the spans and invalidate iterators.
    const auto begin = cells_.begin();
    const auto width = static_cast<std::ptrdiff_t>(columns_);
    // Moving row 1 to 3 turns rows 1, 2, 3 into 2, 3, 1; moving row 3 to 1 turns them into 3, 1,
    // 2.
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

// Removing or moving rows leaves the Position texts as they were, so they match the list order
// again only after this call.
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
        const std::string_view gender = cell(row, Gender);
        // Compares the text itself; a student with another or an empty gender counts only in
        // students, so boys and girls may add up to less.
        if (gender == Boy)
            ++counts.boys;
        else if (gender == Girl)
            ++counts.girls;
    }
    return counts;
}

} // namespace kelvora
