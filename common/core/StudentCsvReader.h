#pragma once

#include "core/StudentList.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// A class roster exported as CSV by a spreadsheet or a school record system, read into a
// student list. UTF-16 with its BOM (a spreadsheet's "유니코드 텍스트", little or big endian),
// otherwise UTF-8 or CP949 after an optional UTF-8 BOM, told apart by whether the bytes
// are valid UTF-8; comma, semicolon or tab separated, whichever the first line uses most
// unless another one makes a header appear. A row among the first HeaderSearchRows that
// names columns (번호/학번, 이름/성명, 성별/남녀, 비고/메모, number, name, gender, note and the
// like), the name column among them, is the header: it says where they are, in any order,
// and the rows above it (a title such as "3학년 2반 명렬표") are skipped. Without one the
// columns are number, name, gender and note. Rows the list cannot store are refused with
// their line.
namespace StudentCsvReader {

inline constexpr const char* Filter = "CSV 파일(*.csv;*.tsv;*.txt)|*.csv;*.tsv;*.txt";
// No class roster comes near these; they bound what a damaged or hostile file costs.
inline constexpr std::size_t MaxBytes = 4u * 1024u * 1024u;
inline constexpr int MaxStudents = 1000;
inline constexpr std::size_t MaxListedRefusals = 100;
// Where a header is looked for: title rows and blank rows above it stay within this.
inline constexpr std::size_t HeaderSearchRows = 10;
// Above this a number is a school number (학번 such as 30201), not a class number.
inline constexpr int MaxClassNumber = 999;
// What a cell of the student list block holds, in CP949 bytes.
inline constexpr std::size_t MaxCellBytes = 2046;

enum class Encoding { Utf8, Cp949, Utf16Le, Utf16Be };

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
};

struct Refusal {
    // The line of the file the row starts on; 0 for the whole file.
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

struct Result {
    // The header row and the students that can be stored, column 0 numbered 1..n. A file
    // without a number column numbers its students 1..n as well.
    StudentList list;
    // The first MaxListedRefusals refused rows, in file order.
    std::vector<Refusal> refusals;
    int refusedRows = 0;
    Encoding encoding = Encoding::Utf8;
    char separator = ',';
    bool hasHeader = false;
    // The line the header stands on; 0 without a header.
    int headerLine = 0;
    std::vector<SkippedRow> skippedRows;
    // Some student's number is above MaxClassNumber: the numbers are school numbers.
    bool schoolNumbers = false;
};

// Blank rows are skipped without a word. Reading stops after MaxStudents students, or
// before the student whose row would make the list's block longer than a line of a file.
Result read(std::string_view bytes);

// "남", "남자", "M", "male" give "남자"; "여", "여자", "F", "female" give "여자" (letters in
// any case); anything else stays as written.
std::string normalizedGender(std::string_view text);

// Why a row was refused, as the teacher reads it.
std::string problemText(Problem problem);

} // namespace StudentCsvReader

} // namespace kelvora
