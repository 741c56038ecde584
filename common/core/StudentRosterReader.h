#pragma once

#include "core/StudentList.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// A class roster as rows of cells, from a CSV file or a spreadsheet's sheet, read into a
// student list. A row among the first HeaderSearchRows that names columns (번호/학번,
// 이름/성명, 성별/남녀, 비고/메모, number, name, gender, note and the like), the name column
// among them, is the header: it says where they are, in any order, and the rows above it
// (a title such as "3학년 2반 명렬표") are skipped. Without one the columns are number,
// name, gender and note. Rows the list cannot store are refused with their line.
namespace StudentRosterReader {

// No class roster comes near these; they bound what a damaged or hostile file costs.
inline constexpr int MaxStudents = 1000;
inline constexpr std::size_t MaxListedRefusals = 100;
// Where a header is looked for: title rows and blank rows above it stay within this.
inline constexpr std::size_t HeaderSearchRows = 10;
// Above this a number is a school number (학번 such as 30201), not a class number.
inline constexpr int MaxClassNumber = 999;
// What a cell of the student list block holds, in CP949 bytes.
inline constexpr std::size_t MaxCellBytes = 2046;
// A roster is read from at most this many columns of a row; later ones are ignored.
inline constexpr std::size_t MaxColumns = 64;
// A spreadsheet file, packed, and the rows a sheet may reach; a roster of MaxStudents
// with its titles is a small fraction of either.
inline constexpr std::size_t MaxWorkbookBytes = 16u * 1024u * 1024u;
inline constexpr int MaxSheetRows = 10000;

enum class Problem {
    FileTooLarge,
    BrokenQuote,
    TooLong,
    Semicolon,
    LineEnd,
    Unencodable,
    EmptyName,
    TooManyStudents,
    // The list's block would no longer fit the one line of a file it is saved in.
    ListFull,
    // Workbooks: the file as a whole is refused.
    WorkbookTooLarge,
    NotWorkbook,
    // An entry unpacks to more than a roster needs, or far more than its packed size.
    UnpacksTooLarge,
    SheetTooLarge,
    Encrypted,
    NoSheet,
};

struct Refusal {
    // The line of the file (the row of the sheet) the row starts on; 0 for the whole file.
    int line = 0;
    Problem problem = Problem::EmptyName;
};

// A row above the header, skipped.
struct SkippedRow {
    int line = 0;
    // Its non-blank cells joined by blanks, cut to MaxSkippedRowBytes.
    std::string text;
};
inline constexpr std::size_t MaxSkippedRowBytes = 200;

enum class Format { Csv, Xlsx, Xls };
enum class Encoding { Utf8, Cp949, Utf16Le, Utf16Be };

struct Result {
    // The header row and the students that can be stored, column 0 numbered 1..n. A roster
    // without a number column numbers its students 1..n as well.
    StudentList list;
    // The first MaxListedRefusals refused rows, in file order.
    std::vector<Refusal> refusals;
    int refusedRows = 0;
    Format format = Format::Csv;
    // CSV only: how its text was read.
    Encoding encoding = Encoding::Utf8;
    char separator = ',';
    // Workbooks only: the sheet read, and how many the teacher could choose from.
    std::string sheet;
    int sheetCount = 0;
    bool hasHeader = false;
    // The line the header stands on; 0 without a header.
    int headerLine = 0;
    std::vector<SkippedRow> skippedRows;
    // Some student's number is above MaxClassNumber: the numbers are school numbers.
    bool schoolNumbers = false;

    Result();
    // Refuses the file as a whole, or the row on `line`.
    void refuse(int line, Problem problem);
};

struct Row {
    // The line of the file, or the row of the sheet, the row starts on (1 for the first).
    int line = 0;
    std::vector<std::string> fields;
    // CSV: a quote opened in the row was never closed; the row is refused.
    bool brokenQuote = false;
    // Sheets: the row of a merged cell that reaches down into this row, 0 for none. A
    // row a merged header cell reaches into is part of the header (a two-line header).
    int mergedInto = 0;
};

// The next row of the roster, nullopt after the last.
using RowSource = std::function<std::optional<Row>()>;

// Reads rows into `result`, whose list holds the header row alone. Blank rows are
// skipped without a word. Reading stops after MaxStudents students, or before the
// student whose row would make the list's block longer than a line of a file.
void read(const RowSource& rows, Result& result);

// Whether a row names the columns of a roster, the name column among them.
bool isHeader(const std::vector<std::string>& fields);

// "남", "남자", "M", "male" give "남자"; "여", "여자", "F", "female" give "여자" (letters in
// any case); anything else stays as written.
std::string normalizedGender(std::string_view text);

// Why a row or a file was refused, as the teacher reads it.
std::string problemText(Problem problem);

} // namespace StudentRosterReader

} // namespace kelvora
