/*
 * Turns the student list and the seating into complete text or CSV strings for the caller to
 * write. The text exports first measure their cells in CP949 bytes and then align them with
 * padded, while the CSV exports quote with csvField and convert afterwards. Both seating exports
 * start with frontLines and walk the grid row by row.
 */
#include "seatswap_edit/engine/SeatEditorExports.h"

#include "core/Cp949.h"
#include "core/CsvFormulaGuard.h"

#include <algorithm>
#include <vector>

namespace kelvora::SeatEditorExports {
namespace {

constexpr const char* LineEnd = "\r\n";
constexpr const char* FrontLine = "[칠판]";
constexpr std::size_t Gap = 2;

std::string padded(std::string_view text, std::size_t width)
{
    const std::string bytes = cp949::fromUtf8Lossy(text);
    // min keeps the unsigned subtraction from wrapping when the text is wider than width. A 4-byte
    // name at width 6 gets 2 + 2 = 4 spaces and so fills 8 bytes.
    return bytes + std::string(width - std::min(width, bytes.size()) + Gap, ' ');
}

std::string frontLines()
{
    return cp949::fromUtf8Lossy(FrontLine) + LineEnd + LineEnd;
}

} // namespace

std::string csvField(const std::string& text)
{
    std::string field = "\"";
    // Protection comes before quoting so that it sees the bare text. Going byte by byte works for
    // UTF-8, where no multibyte character contains the quote's byte; a"b becomes "a""b".
    for (const char c : CsvFormulaGuard::protect(text)) {
        if (c == '"')
            field += '"';
        field += c;
    }
    return field + "\"";
}

std::string studentListText(const StudentList& students)
{
    std::vector<std::size_t> widths(static_cast<std::size_t>(students.columnCount()), 0);
    for (int row = 0; row < students.rowCount(); ++row)
        for (int column = 0; column < students.columnCount(); ++column) {
            auto& width = widths[static_cast<std::size_t>(column)];
            width = std::max(width, cp949::byteLength(students.cell(row, column)));
        }
    std::string text;
    for (int row = 0; row < students.rowCount(); ++row) {
        for (int column = 0; column < students.columnCount(); ++column)
            text += padded(students.cell(row, column), widths[static_cast<std::size_t>(column)]);
        text += LineEnd;
    }
    return text;
}

std::string studentListCsv(const StudentList& students)
{
    std::string text;
    for (int row = 0; row < students.rowCount(); ++row) {
        for (int column = 0; column < students.columnCount(); ++column)
            text += cp949::fromUtf8Lossy(csvField(std::string(students.cell(row, column)))) + ",";
        text += LineEnd;
    }
    return text;
}

std::string seatingText(const SeatGrid& grid, const StudentList& students)
{
    std::size_t longest = 0;
    // Row 0 is the header, so names start at row 1 and student n stands in row n.
    for (int row = 1; row < students.rowCount(); ++row)
        longest = std::max(longest, cp949::byteLength(students.cell(row, StudentList::Name)));
    std::string text = frontLines();
    for (int row = 0; row < SeatGrid::Rows; ++row) {
        for (int column = 0; column < SeatGrid::Columns; ++column) {
            const int cell = SeatGrid::index(row, column);
            const int student = grid.student[cell];
            // Keeps cell() from being asked for a row beyond the list, or for the header, which
            // student 0 would reach.
            const bool seated = grid.active[cell] && student > 0 && student <= students.studentCount();
            text += padded(seated ? students.cell(student, StudentList::Name) : std::string_view(), longest);
        }
        text += LineEnd;
    }
    return text;
}

std::string seatingCsv(const SeatLabels::Texts& texts)
{
    std::string text = frontLines();
    for (int row = 0; row < SeatGrid::Rows; ++row) {
        for (int column = 0; column < SeatGrid::Columns; ++column)
            text += cp949::fromUtf8Lossy(csvField(texts[static_cast<std::size_t>(SeatGrid::index(row, column))])) + ",";
        text += LineEnd;
    }
    return text;
}

} // namespace kelvora::SeatEditorExports
