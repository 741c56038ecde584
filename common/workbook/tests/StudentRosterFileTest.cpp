/*
 * Runs workbook fixtures and a short CSV text through StudentRosterFile::read and compares the
 * outcome with tables written out by hand. The sheet-choosing callback steers each test: it
 * records the names offered and picks one, cancels, or fails the test if it is called at all.
 * Small helpers flatten a result into plain vectors, so that one comparison covers a whole list.
 */
#include "workbook/StudentRosterFile.h"
#include "core/FileIo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kelvora;
using Format = StudentRosterReader::Format;
using Problem = StudentRosterReader::Problem;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// A file that cannot be read is reported by name but gives an empty string, because a fatal
// assertion cannot be used in a function that returns a value. The caller's own checks then run on
// empty bytes.
std::string fixture(const std::string& name)
{
    const auto bytes = readFileBytes(std::string(KELVORA_TEST_DATA) + "/tests/data/" + name);
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or("");
}

// Row 0 of a list is its column header, so students start at 1 and the bound is inclusive: five
// students are rows 1 to 5.
Rows studentRows(const StudentList& list)
{
    Rows rows;
    for (int row = 1; row <= list.studentCount(); ++row)
        rows.push_back(list.row(row));
    return rows;
}

std::vector<std::pair<int, Problem>> refusalsOf(const StudentRosterReader::Result& result)
{
    std::vector<std::pair<int, Problem>> refusals;
    for (const auto& refusal : result.refusals)
        refusals.emplace_back(refusal.line, refusal.problem);
    return refusals;
}

// The columns are those of row 0: No., 번호, 이름, 성별, 비고. The first counts from 1 while the second
// holds the sheet's own number, here 30201 and up, as whole-number text.
const Rows TitleStudents {
    {"1", "30201", "김민준", "남자", "반장"}, {"2", "30202", "이서연", "여자", ""},
    {"3", "30203", "박지훈", "남자", "안경"}, {"4", "30204", "최수아", "여자", "급식 도우미"},
    {"5", "30205", "정하늘", "여자", ""},
};
const Rows SecondClass {
    {"1", "1", "오지민", "여자", "전학생"},
    {"2", "2", "서하준", "남자", ""},
    {"3", "3", "신예린", "여자", ""},
};
const Rows TwoLineHeaderStudents {
    {"1", "1", "문채원", "여자", ""},
    {"2", "2", "배준호", "남자", ""},
};

} // namespace

// Every workbook made by openpyxl and by LibreOffice gives the same students, cell by
// cell, as the sheet shows them; titles above the header are named and skipped.
TEST(StudentRosterFile, ReadsWorkbooksOfBothTools)
{
    struct Case {
        const char* file;
        Format format;
        // The names offered when there are several sheets, and the one chosen.
        std::vector<std::string> sheets;
        // Zero-based, so 1 picks "2반" out of {"1반", "2반"}.
        std::size_t chosen;
        std::string sheet;
        int headerLine;
        std::vector<std::pair<int, std::string>> skipped;
        bool schoolNumbers;
        Rows students;
    };
    const std::vector<Case> cases {
        {"openpyxl-title.xlsx", Format::Xlsx, {}, 0, "3학년 2반", 3, {{1, "3학년 2반 명렬표"}}, true, TitleStudents},
        {"libreoffice-title.xlsx", Format::Xlsx, {}, 0, "3학년 2반", 3, {{1, "3학년 2반 명렬표"}}, true, TitleStudents},
        {"libreoffice-title.xls", Format::Xls, {}, 0, "3학년 2반", 3, {{1, "3학년 2반 명렬표"}}, true, TitleStudents},
        // The hidden sheet is not offered in .xlsx; FreeXL does not tell hidden sheets apart.
        {"openpyxl-two-sheets.xlsx", Format::Xlsx, {"1반", "2반"}, 1, "2반", 1, {}, false, SecondClass},
        {"libreoffice-two-sheets.xls", Format::Xls, {"1반", "2반", "숨김"}, 1, "2반", 1, {}, false, SecondClass},
        {"openpyxl-two-line-header.xlsx",
         Format::Xlsx,
         {},
         0,
         "명단",
         2,
         {{1, "2026학년도 1학년 3반"}},
         false,
         TwoLineHeaderStudents},
        {"libreoffice-two-line-header.xlsx",
         Format::Xlsx,
         {},
         0,
         "명단",
         2,
         {{1, "2026학년도 1학년 3반"}},
         false,
         TwoLineHeaderStudents},
        // Inline strings, rich text with a phonetic run, numbers as doubles, a boolean, an
        // error value, cells without references and a header cell with blanks.
        {"inline.xlsx",
         Format::Xlsx,
         {},
         0,
         "학생",
         1,
         {},
         false,
         {{"1", "1", "김민준", "남자", "TRUE"},
          {"2", "2", "이&서연", "여자", "2.5"},
          {"3", "3", "박지훈", "남자", "#N/A"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> offered;
        // The names stay empty unless the callback runs, so an empty expected list also checks
        // that a workbook with one sheet to offer asks nothing.
        const auto result = StudentRosterFile::read(fixture(c.file), c.file,
                                                    [&](const std::vector<std::string>& names) {
                                                        offered = names;
                                                        return std::optional(c.chosen);
                                                    });
        ASSERT_TRUE(result);
        EXPECT_EQ(result->format, c.format);
        EXPECT_EQ(offered, c.sheets);
        EXPECT_EQ(result->sheet, c.sheet);
        // An empty list of offered names means one sheet, not none.
        EXPECT_EQ(result->sheetCount, c.sheets.empty() ? 1 : static_cast<int>(c.sheets.size()));
        EXPECT_TRUE(result->hasHeader);
        EXPECT_EQ(result->headerLine, c.headerLine);
        std::vector<std::pair<int, std::string>> skipped;
        for (const auto& row : result->skippedRows)
            skipped.emplace_back(row.line, row.text);
        EXPECT_EQ(skipped, c.skipped);
        // The vector type is spelled out because a bare brace list cannot be passed to the macro,
        // and the outer parentheses keep its commas from splitting the arguments.
        EXPECT_EQ(refusalsOf(*result), (std::vector<std::pair<int, Problem>> {}));
        EXPECT_EQ(result->schoolNumbers, c.schoolNumbers);
        EXPECT_EQ(studentRows(result->list), c.students);
        EXPECT_EQ(result->list.row(0), (std::vector<std::string> {"No.", "번호", "이름", "성별", "비고"}));
    }
}

TEST(StudentRosterFile, CancelledSheetChoiceGivesNothing)
{
    for (const char* file : {"openpyxl-two-sheets.xlsx", "libreoffice-two-sheets.xls"}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(StudentRosterFile::read(fixture(file), file, [](const auto&) { return std::nullopt; }));
    }
}

// The first bytes decide: a workbook saved under another name is still read as one, and
// CSV text goes to the CSV reader unless the name promises a workbook.
TEST(StudentRosterFile, TellsFormatsByTheirBytes)
{
    // The failure is not fatal here, so the lambda still returns; the empty choice then lets the
    // caller's ASSERT_TRUE end the test.
    const auto noChoice = [](const std::vector<std::string>&) -> std::optional<std::size_t> {
        ADD_FAILURE() << "no choice expected";
        return std::nullopt;
    };
    const auto xlsx = StudentRosterFile::read(fixture("openpyxl-title.xlsx"), "명렬표.csv", noChoice);
    ASSERT_TRUE(xlsx);
    EXPECT_EQ(xlsx->format, Format::Xlsx);
    EXPECT_EQ(studentRows(xlsx->list), TitleStudents);

    const auto xls = StudentRosterFile::read(fixture("libreoffice-title.xls"), "명렬표.XLSX", noChoice);
    ASSERT_TRUE(xls);
    EXPECT_EQ(xls->format, Format::Xls);
    EXPECT_EQ(studentRows(xls->list), TitleStudents);

    // The text has neither a number nor a remarks column: the number is filled in as 1, the remark
    // stays empty, and "남" is stored as "남자".
    const std::string csv = "이름,성별\r\n김민준,남\r\n";
    const auto text = StudentRosterFile::read(csv, "roster.csv", noChoice);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->format, Format::Csv);
    EXPECT_EQ(studentRows(text->list), (Rows {{"1", "1", "김민준", "남자", ""}}));

    for (const char* name : {"roster.xlsx", "roster.xls"}) {
        const auto refused = StudentRosterFile::read(csv, name, noChoice);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->list.studentCount(), 0);
        EXPECT_EQ(refusalsOf(*refused), (std::vector<std::pair<int, Problem>> {{0, Problem::NotWorkbook}}));
    }
}
