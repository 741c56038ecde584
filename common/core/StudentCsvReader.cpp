#include "core/StudentCsvReader.h"

#include "core/Cp949.h"
#include "core/CsvFormulaGuard.h"
#include "core/CsvRecordReader.h"
#include "core/DecimalNumber.h"
#include "core/FileVersions.h"
#include "core/SectionLineCheck.h"
#include "core/StudentListBlock.h"
#include "core/Utf8Check.h"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>
#include <utility>

namespace kelvora {
namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeBom = "\xFF\xFE";
constexpr std::string_view Utf16BeBom = "\xFE\xFF";
constexpr std::array<char, 3> Separators {',', ';', '\t'};
// A cell CP949 can hold in MaxCellBytes takes at most half as many bytes again in UTF-8;
// a field cut beyond this is too long whatever it holds.
constexpr std::size_t KeepBytes = StudentCsvReader::MaxCellBytes * 3 / 2;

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

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 without its BOM as UTF-8. A lone surrogate or a last odd byte becomes U+FFFD,
// which CP949 cannot hold, so its row is refused rather than changed.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    constexpr char32_t Replacement = 0xFFFD;
    const auto unitAt = [&bytes, bigEndian](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    const auto isHigh = [](char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
    const auto isLow = [](char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    std::size_t at = 0;
    for (; at + 1 < bytes.size(); at += 2) {
        const char32_t unit = unitAt(at);
        if (isHigh(unit) && at + 3 < bytes.size() && isLow(unitAt(at + 2))) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(at + 2) - 0xDC00));
            at += 2;
        } else {
            appendUtf8(out, isHigh(unit) || isLow(unit) ? Replacement : unit);
        }
    }
    if (at < bytes.size())
        appendUtf8(out, Replacement);
    return out;
}

// The file's text as UTF-8 and the encoding it was read in.
std::pair<std::string, StudentCsvReader::Encoding> decodedText(std::string_view bytes)
{
    using Encoding = StudentCsvReader::Encoding;
    if (bytes.substr(0, Utf16LeBom.size()) == Utf16LeBom)
        return {utf16ToUtf8(bytes.substr(Utf16LeBom.size()), false), Encoding::Utf16Le};
    if (bytes.substr(0, Utf16BeBom.size()) == Utf16BeBom)
        return {utf16ToUtf8(bytes.substr(Utf16BeBom.size()), true), Encoding::Utf16Be};
    // Some tools put the UTF-8 BOM before CP949 text: the BOM alone does not make UTF-8.
    if (bytes.substr(0, Bom.size()) == Bom)
        bytes.remove_prefix(Bom.size());
    if (utf8::isValid(bytes))
        return {std::string(bytes), Encoding::Utf8};
    // The decoder looks each pair up once: a whole roster decodes at memory speed.
    return {cp949::Decoder().toUtf8(bytes), Encoding::Cp949};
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

bool isBlank(const CsvRecordReader::Record& record)
{
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const std::string& field) { return trimmed(field).empty(); });
}

// The columns of a record that is a header, or nullopt.
std::optional<Columns> headerOf(const CsvRecordReader::Record& record)
{
    if (record.brokenQuote || isBlank(record))
        return std::nullopt;
    return headerColumns(record.fields);
}

bool hasHeaderWithin(std::string_view text, char separator, std::size_t fieldKeep)
{
    CsvRecordReader records(text, separator, fieldKeep);
    for (std::size_t read = 0; read < StudentCsvReader::HeaderSearchRows; ++read) {
        const auto record = records.next();
        if (!record)
            return false;
        if (headerOf(*record))
            return true;
    }
    return false;
}

// The separator the first line uses most, unless only another one shows a header.
char separatorOf(std::string_view text, std::size_t fieldKeep)
{
    const char detected = CsvRecordReader::detectSeparator(text);
    if (hasHeaderWithin(text, detected, fieldKeep))
        return detected;
    for (const char candidate : Separators)
        if (candidate != detected && hasHeaderWithin(text, candidate, fieldKeep))
            return candidate;
    return detected;
}

StudentCsvReader::SkippedRow skippedRow(const CsvRecordReader::Record& record)
{
    std::string text;
    for (const std::string& field : record.fields) {
        const std::string_view cell = trimmed(field);
        if (cell.empty())
            continue;
        if (!text.empty())
            text += ' ';
        text += cell;
    }
    if (text.size() > StudentCsvReader::MaxSkippedRowBytes) {
        std::size_t cut = StudentCsvReader::MaxSkippedRowBytes;
        // Not inside a character.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u)
            --cut;
        text.resize(cut);
    }
    return {record.line, text};
}

// One converter for every cell: opening one costs far more than a cell's conversion.
class CellCheck {
public:
    struct Checked {
        std::optional<StudentCsvReader::Problem> problem;
        // The cell's CP949 bytes.
        std::size_t bytes = 0;
    };

    Checked check(std::string_view cell)
    {
        using StudentCsvReader::Problem;
        if (cell.size() > KeepBytes)
            return {Problem::TooLong};
        // Every character CP949 lacks becomes one "?", and no CP949 byte but "?" itself
        // is one: more of them than the cell had means a character cannot be stored.
        const std::string encoded = encoder_.fromUtf8(cell);
        if (encoded.size() > StudentCsvReader::MaxCellBytes)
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
    RosterBuilder(StudentCsvReader::Result& result) : result_(result)
    {
        result_.list = StudentList(1, StudentList::Columns);
        const auto head = StudentList::header();
        for (int column = 0; column < StudentList::Columns; ++column)
            result_.list.setCell(0, column, head[static_cast<std::size_t>(column)]);
        blockBytes_ = StudentListBlock::write(result_.list, versions::SeatChange).size();
    }

    void refuse(int line, StudentCsvReader::Problem problem)
    {
        ++result_.refusedRows;
        if (result_.refusals.size() < StudentCsvReader::MaxListedRefusals)
            result_.refusals.push_back({line, problem});
    }

    // Blank rows go without a word and rows with a broken quote are refused; false once
    // the list is full.
    bool take(const CsvRecordReader::Record& record, const Columns& columns)
    {
        if (record.brokenQuote) {
            refuse(record.line, StudentCsvReader::Problem::BrokenQuote);
            return true;
        }
        return isBlank(record) || add(record, columns);
    }

    // False once the list is full, by its count or by the one line its block must fit in:
    // the row is refused and nothing more is read.
    bool add(const CsvRecordReader::Record& record, const Columns& columns)
    {
        if (result_.list.studentCount() >= StudentCsvReader::MaxStudents) {
            refuse(record.line, StudentCsvReader::Problem::TooManyStudents);
            return false;
        }
        std::array<std::string, RoleCount> cells;
        for (std::size_t role = 0; role < cells.size(); ++role) {
            const int column = columns.index[role];
            if (column >= 0 && static_cast<std::size_t>(column) < record.fields.size())
                cells[role] = CsvFormulaGuard::unprotect(
                    std::string(trimmed(record.fields[static_cast<std::size_t>(column)])));
        }
        if (columns.index[NumberRole] < 0)
            cells[NumberRole] = std::to_string(result_.list.studentCount() + 1);
        cells[GenderRole] = StudentCsvReader::normalizedGender(cells[GenderRole]);
        StudentList& list = result_.list;
        const int row = list.studentCount() + 1;
        // The row's share of the block: every cell and its ";", the row count one digit
        // longer now and then.
        std::size_t rowBytes = std::to_string(row).size() + 1 + std::to_string(row + 1).size() -
            std::to_string(row).size();
        for (const std::string& cell : cells) {
            const auto checked = check_.check(cell);
            if (checked.problem) {
                refuse(record.line, *checked.problem);
                return true;
            }
            rowBytes += checked.bytes + 1;
        }
        if (cells[NameRole].empty()) {
            refuse(record.line, StudentCsvReader::Problem::EmptyName);
            return true;
        }
        if (blockBytes_ + rowBytes > SectionLineCheck::MaxContentBytes) {
            refuse(record.line, StudentCsvReader::Problem::ListFull);
            return false;
        }
        blockBytes_ += rowBytes;
        if (hasDecimalPrefix(cells[NumberRole]) &&
            readDecimalPrefix(cells[NumberRole]) > StudentCsvReader::MaxClassNumber)
            result_.schoolNumbers = true;
        list.appendRow();
        list.setCell(row, StudentList::Position, std::to_string(row));
        list.setCell(row, StudentList::Number, cells[NumberRole]);
        list.setCell(row, StudentList::Name, cells[NameRole]);
        list.setCell(row, StudentList::Gender, cells[GenderRole]);
        list.setCell(row, StudentList::Note, cells[NoteRole]);
        return true;
    }

private:
    StudentCsvReader::Result& result_;
    CellCheck check_;
    // The length of the list's block as the editors write it.
    std::size_t blockBytes_ = 0;
};

} // namespace

StudentCsvReader::Result StudentCsvReader::read(std::string_view bytes)
{
    Result result;
    RosterBuilder roster(result);
    if (bytes.size() > MaxBytes) {
        roster.refuse(0, Problem::FileTooLarge);
        return result;
    }
    std::string text;
    std::tie(text, result.encoding) = decodedText(bytes);
    result.separator = separatorOf(text, KeepBytes);

    CsvRecordReader records(text, result.separator, KeepBytes);
    // The rows read while the header is looked for: skipped when it turns up below them,
    // students when it does not.
    std::vector<CsvRecordReader::Record> above;
    std::optional<Columns> columns;
    while (!columns && above.size() < HeaderSearchRows) {
        auto record = records.next();
        if (!record)
            break;
        columns = headerOf(*record);
        if (columns)
            result.headerLine = record->line;
        else
            above.push_back(std::move(*record));
    }
    result.hasHeader = columns.has_value();
    if (result.hasHeader) {
        for (const auto& record : above)
            if (!isBlank(record) || record.brokenQuote)
                result.skippedRows.push_back(skippedRow(record));
    } else {
        columns = Columns {};
        for (const auto& record : above)
            if (!roster.take(record, *columns))
                return result;
    }
    while (const auto record = records.next())
        if (!roster.take(*record, *columns))
            break;
    return result;
}

std::string StudentCsvReader::normalizedGender(std::string_view text)
{
    const std::string key = folded(text);
    if (key == "남" || key == "남자" || key == "m" || key == "male")
        return StudentList::Boy;
    if (key == "여" || key == "여자" || key == "f" || key == "female")
        return StudentList::Girl;
    return std::string(text);
}

std::string StudentCsvReader::problemText(Problem problem)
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
    }
    return {};
}

} // namespace kelvora
