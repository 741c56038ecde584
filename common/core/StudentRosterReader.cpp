#include "core/StudentRosterReader.h"

#include "core/Cp949.h"
#include "core/CsvFormulaGuard.h"
#include "core/DecimalNumber.h"
#include "core/FileVersions.h"
#include "core/SectionLineCheck.h"
#include "core/StudentListBlock.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kelvora {
namespace {

using StudentRosterReader::Problem;
using StudentRosterReader::Row;

// A cell CP949 can hold in MaxCellBytes takes at most half as many bytes again in UTF-8;
// a field longer than this is too long whatever it holds.
constexpr std::size_t KeepBytes = StudentRosterReader::MaxCellBytes * 3 / 2;

enum Role { NumberRole, NameRole, GenderRole, NoteRole, RoleCount };

// Column names by role, the most telling first: "번호" wins over "no." when both stand.
const std::array<std::vector<std::string_view>, RoleCount>& columnNames()
{
    static const std::array<std::vector<std::string_view>, RoleCount> names {{
        {"번호", "학번", "출석번호", "number", "studentnumber", "no.", "no", "num"},
        {"이름", "성명", "학생명", "학생이름", "name", "studentname"},
        {"성별", "남/여", "남여", "남녀", "gender", "sex"},
        {"비고", "메모", "참고", "note", "notes", "memo", "remark", "remarks"},
    }};
    return names;
}

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Trimmed, without inner blanks, ASCII letters in lower case.
std::string folded(std::string_view text)
{
    std::string out;
    for (const char c : trimmed(text)) {
        if (c == ' ' || c == '\t')
            continue;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

struct Columns {
    std::array<int, RoleCount> index {0, 1, 2, 3};
};

// The columns a header row names, or nullopt when the row is no header. A header names
// the name column at least: a first student's note may well read "메모", but no first
// student is called "이름".
std::optional<Columns> headerColumns(const std::vector<std::string>& fields)
{
    Columns columns;
    for (int role = 0; role < RoleCount; ++role) {
        const auto& names = columnNames()[static_cast<std::size_t>(role)];
        std::size_t bestRank = names.size();
        int found = -1;
        for (std::size_t column = 0; column < fields.size(); ++column) {
            const std::string name = folded(fields[column]);
            const auto at = std::find(names.begin(), names.end(), name);
            const auto rank = static_cast<std::size_t>(at - names.begin());
            if (rank < bestRank) {
                bestRank = rank;
                found = static_cast<int>(column);
            }
        }
        columns.index[static_cast<std::size_t>(role)] = found;
    }
    return columns.index[NameRole] >= 0 ? std::optional(columns) : std::nullopt;
}

bool isBlank(const Row& row)
{
    return std::all_of(row.fields.begin(), row.fields.end(),
                       [](const std::string& field) { return trimmed(field).empty(); });
}

// The columns of a row that is a header, or nullopt.
std::optional<Columns> headerOf(const Row& row)
{
    if (row.brokenQuote || isBlank(row))
        return std::nullopt;
    return headerColumns(row.fields);
}

StudentRosterReader::SkippedRow skippedRow(const Row& row)
{
    std::string text;
    for (const std::string& field : row.fields) {
        const std::string_view cell = trimmed(field);
        if (cell.empty())
            continue;
        if (!text.empty())
            text += ' ';
        text += cell;
    }
    if (text.size() > StudentRosterReader::MaxSkippedRowBytes) {
        std::size_t cut = StudentRosterReader::MaxSkippedRowBytes;
        // Not inside a character.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u)
            --cut;
        text.resize(cut);
    }
    return {row.line, text};
}

// One converter for every cell: opening one costs far more than a cell's conversion.
class CellCheck {
public:
    struct Checked {
        std::optional<Problem> problem;
        // The cell's CP949 bytes.
        std::size_t bytes = 0;
    };

    Checked check(std::string_view cell)
    {
        if (cell.size() > KeepBytes)
            return {Problem::TooLong};
        // Every character CP949 lacks becomes one "?", and no CP949 byte but "?" itself
        // is one: more of them than the cell had means a character cannot be stored.
        const std::string encoded = encoder_.fromUtf8(cell);
        if (encoded.size() > StudentRosterReader::MaxCellBytes)
            return {Problem::TooLong};
        if (cell.find(';') != std::string_view::npos)
            return {Problem::Semicolon};
        if (cell.find_first_of("\r\n") != std::string_view::npos)
            return {Problem::LineEnd};
        if (std::count(encoded.begin(), encoded.end(), '?') != std::count(cell.begin(), cell.end(), '?'))
            return {Problem::Unencodable};
        return {std::nullopt, encoded.size()};
    }

private:
    cp949::LossyEncoder encoder_;
};

class RosterBuilder {
public:
    explicit RosterBuilder(StudentRosterReader::Result& result)
        : result_(result)
        , blockBytes_(StudentListBlock::write(result_.list, versions::SeatChange).size())
    {
    }

    // Blank rows go without a word and rows with a broken quote are refused; false once
    // the list is full.
    bool take(const Row& row, const Columns& columns)
    {
        if (row.brokenQuote) {
            result_.refuse(row.line, Problem::BrokenQuote);
            return true;
        }
        return isBlank(row) || add(row, columns);
    }

private:
    // False once the list is full, by its count or by the one line its block must fit in:
    // the row is refused and nothing more is read.
    bool add(const Row& row, const Columns& columns)
    {
        if (result_.list.studentCount() >= StudentRosterReader::MaxStudents) {
            result_.refuse(row.line, Problem::TooManyStudents);
            return false;
        }
        std::array<std::string, RoleCount> cells;
        for (std::size_t role = 0; role < cells.size(); ++role) {
            const int column = columns.index[role];
            if (column >= 0 && static_cast<std::size_t>(column) < row.fields.size())
                cells[role] = CsvFormulaGuard::unprotect(
                    std::string(trimmed(row.fields[static_cast<std::size_t>(column)])));
        }
        if (columns.index[NumberRole] < 0)
            cells[NumberRole] = std::to_string(result_.list.studentCount() + 1);
        cells[GenderRole] = StudentRosterReader::normalizedGender(cells[GenderRole]);
        StudentList& list = result_.list;
        const int listRow = list.studentCount() + 1;
        // The row's share of the block: every cell and its ";", the row count one digit
        // longer now and then.
        std::size_t rowBytes = std::to_string(listRow).size() + 1 + std::to_string(listRow + 1).size() -
            std::to_string(listRow).size();
        for (const std::string& cell : cells) {
            const auto checked = check_.check(cell);
            if (checked.problem) {
                result_.refuse(row.line, *checked.problem);
                return true;
            }
            rowBytes += checked.bytes + 1;
        }
        if (cells[NameRole].empty()) {
            result_.refuse(row.line, Problem::EmptyName);
            return true;
        }
        if (blockBytes_ + rowBytes > SectionLineCheck::MaxContentBytes) {
            result_.refuse(row.line, Problem::ListFull);
            return false;
        }
        blockBytes_ += rowBytes;
        if (hasDecimalPrefix(cells[NumberRole]) &&
            readDecimalPrefix(cells[NumberRole]) > StudentRosterReader::MaxClassNumber)
            result_.schoolNumbers = true;
        list.appendRow();
        list.setCell(listRow, StudentList::Position, std::to_string(listRow));
        list.setCell(listRow, StudentList::Number, cells[NumberRole]);
        list.setCell(listRow, StudentList::Name, cells[NameRole]);
        list.setCell(listRow, StudentList::Gender, cells[GenderRole]);
        list.setCell(listRow, StudentList::Note, cells[NoteRole]);
        return true;
    }

    StudentRosterReader::Result& result_;
    CellCheck check_;
    // The length of the list's block as the editors write it.
    std::size_t blockBytes_ = 0;
};

} // namespace

StudentRosterReader::Result::Result() : list(1, StudentList::Columns)
{
    const auto head = StudentList::header();
    for (int column = 0; column < StudentList::Columns; ++column)
        list.setCell(0, column, head[static_cast<std::size_t>(column)]);
}

void StudentRosterReader::Result::refuse(int line, Problem problem)
{
    ++refusedRows;
    if (refusals.size() < MaxListedRefusals)
        refusals.push_back({line, problem});
}

void StudentRosterReader::read(const RowSource& rows, Result& result)
{
    RosterBuilder roster(result);
    // The rows read while the header is looked for: skipped when it turns up below them,
    // students when it does not.
    std::vector<Row> above;
    std::optional<Columns> columns;
    while (!columns && above.size() < HeaderSearchRows) {
        auto row = rows();
        if (!row)
            break;
        columns = headerOf(*row);
        if (columns)
            result.headerLine = row->line;
        else
            above.push_back(std::move(*row));
    }
    result.hasHeader = columns.has_value();
    if (result.hasHeader) {
        for (const Row& row : above)
            if (!isBlank(row) || row.brokenQuote)
                result.skippedRows.push_back(skippedRow(row));
    } else {
        columns = Columns {};
        for (const Row& row : above)
            if (!roster.take(row, *columns))
                return;
    }
    while (const auto row = rows()) {
        if (result.hasHeader && row->mergedInto == result.headerLine)
            continue;
        if (!roster.take(*row, *columns))
            return;
    }
}

bool StudentRosterReader::isHeader(const std::vector<std::string>& fields)
{
    return headerColumns(fields).has_value();
}

std::string StudentRosterReader::normalizedGender(std::string_view text)
{
    const std::string key = folded(text);
    if (key == "남" || key == "남자" || key == "m" || key == "male")
        return StudentList::Boy;
    if (key == "여" || key == "여자" || key == "f" || key == "female")
        return StudentList::Girl;
    return std::string(text);
}

std::string StudentRosterReader::problemText(Problem problem)
{
    switch (problem) {
    case Problem::FileTooLarge:
        return "파일이 너무 큽니다. 4MB까지 가져올 수 있습니다.";
    case Problem::BrokenQuote:
        return "따옴표가 닫히지 않았습니다.";
    case Problem::TooLong:
        return "칸의 내용이 너무 깁니다.";
    case Problem::Semicolon:
        return "\";\" 문자는 저장할 수 없습니다.";
    case Problem::LineEnd:
        return "칸 안의 줄바꿈은 저장할 수 없습니다.";
    case Problem::Unencodable:
        return "저장할 수 없는 문자가 있습니다.";
    case Problem::EmptyName:
        return "이름이 비어 있습니다.";
    case Problem::TooManyStudents:
        return "학생이 " + std::to_string(MaxStudents) + "명을 넘어 여기부터는 가져오지 않습니다.";
    case Problem::ListFull:
        return "학생 목록이 파일 한 줄(" + std::to_string(SectionLineCheck::MaxContentBytes) +
            "바이트)을 넘어 여기부터는 가져오지 않습니다.";
    case Problem::WorkbookTooLarge:
        return "파일이 너무 큽니다. Excel 파일은 " + std::to_string(MaxWorkbookBytes / (1024u * 1024u)) +
            "MB까지 가져올 수 있습니다.";
    case Problem::NotWorkbook:
        return "Excel 파일(.xlsx, .xls)로 읽을 수 없습니다. 파일이 손상되었거나 다른 형식입니다.";
    case Problem::UnpacksTooLarge:
        return "압축을 풀면 지나치게 커지는 파일이라 가져오지 않습니다.";
    case Problem::SheetTooLarge:
        return "시트가 너무 큽니다. " + std::to_string(MaxSheetRows) + "행까지 가져올 수 있습니다.";
    case Problem::Encrypted:
        return "암호가 걸린 파일은 가져올 수 없습니다. Excel에서 암호를 풀어 저장한 뒤 가져오십시오.";
    case Problem::NoSheet:
        return "파일에 가져올 시트가 없습니다.";
    }
    return {};
}

} // namespace kelvora
