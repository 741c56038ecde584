#include "core/FileIo.h"
#include "workbook/StudentRosterFile.h"
#include "workbook/XlsxWorkbook.h"
#include "workbook/tests/ZipBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace kelvora;
using kelvora::test::sheetXml;
using kelvora::test::workbookParts;
using kelvora::test::zipBytes;
using Problem = StudentRosterReader::Problem;

namespace {

const std::string Header = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>이름</t></is></c></row>)";

std::string rowsOf(int count, int firstRow = 2)
{
    std::string rows;
    for (int row = firstRow; row < firstRow + count; ++row)
        rows += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) +
            "\" t=\"inlineStr\"><is><t>학생" + std::to_string(row) + "</t></is></c></row>";
    return rows;
}

StudentRosterReader::Result readWorkbook(const std::string& bytes, const std::string& name = "roster.xlsx")
{
    auto result = StudentRosterFile::read(bytes, name, [](const auto&) { return std::optional<std::size_t>(0); });
    EXPECT_TRUE(result);
    return result.value_or(StudentRosterReader::Result {});
}

} // namespace

// Every hostile or broken workbook ends in one message for the whole file and no student;
// none is unpacked beyond the limits.
TEST(HostileWorkbook, IsRefusedWithItsReason)
{
    const std::string header = sheetXml(Header);
    auto withoutPart = [&](const std::string& dropped) {
        auto parts = workbookParts(header);
        std::erase_if(parts, [&](const auto& part) { return part.first == dropped; });
        return zipBytes(parts);
    };
    // A roster that unpacks to far more than it is packed: 5 MB of blanks.
    const std::string blanks(5u * 1024u * 1024u, ' ');
    const std::string bomb = sheetXml(Header + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>" + blanks +
                                      "a</t></is></c></row>");
    // Blanks with a letter now and then: packs well, but not suspiciously well.
    std::string scattered(XlsxWorkbook::MaxEntryBytes, ' ');
    std::uint32_t state = 1;
    for (std::size_t at = 0; at < scattered.size(); at += 8) {
        state = state * 22695477u + 1u;
        scattered[at] = static_cast<char>('a' + (state >> 16) % 26);
    }
    const std::string huge = sheetXml(Header + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>" + scattered +
                                      "</t></is></c></row>");
    std::string millionRows;
    millionRows.reserve(31'000'000);
    for (int row = 1; row <= 1'000'000; ++row)
        millionRows += "<row><c><v>" + std::to_string(row) + "</v></c></row>";

    struct Case {
        const char* what;
        std::string bytes;
        std::string name;
        Problem problem;
    };
    const std::vector<Case> cases {
        {"zip bomb by ratio", zipBytes(workbookParts(bomb)), "a.xlsx", Problem::UnpacksTooLarge},
        {"entry over the limit", zipBytes(workbookParts(huge)), "a.xlsx", Problem::UnpacksTooLarge},
        {"a million rows", zipBytes(workbookParts(sheetXml(millionRows))), "a.xlsx", Problem::SheetTooLarge},
        {"huge dimension", zipBytes(workbookParts(sheetXml(Header, {}, R"(<dimension ref="A1:XFD1048576"/>)"))),
         "a.xlsx", Problem::SheetTooLarge},
        {"cell far below",
         zipBytes(workbookParts(sheetXml(Header + R"(<row r="1048576"><c r="A1048576"><v>1</v></c></row>)"))), "a.xlsx",
         Problem::SheetTooLarge},
        {"broken XML", zipBytes(workbookParts(sheetXml(Header + "<row r=\"2\"><c r=\"A2\"><v>1</c></row>"))), "a.xlsx",
         Problem::NotWorkbook},
        {"broken shared strings", zipBytes(workbookParts(header, "<sst><si><t>이름</si></sst>")), "a.xlsx",
         Problem::NotWorkbook},
        {"no workbook part", withoutPart("xl/workbook.xml"), "a.xlsx", Problem::NotWorkbook},
        {"no sheet part", withoutPart("xl/worksheets/sheet1.xml"), "a.xlsx", Problem::NotWorkbook},
        {"no sheet listed",
         zipBytes({{"xl/workbook.xml", "<workbook><sheets/></workbook>"},
                   {"xl/_rels/workbook.xml.rels", "<Relationships/>"}}),
         "a.xlsx", Problem::NoSheet},
        {"a zip of something else", zipBytes({{"readme.txt", "hello"}}), "a.xlsx", Problem::NotWorkbook},
        {"cut short", zipBytes(workbookParts(header)).substr(0, 300), "a.xlsx", Problem::NotWorkbook},
        {"a PDF named xlsx", "%PDF-1.4\n1 0 obj\n", "a.xlsx", Problem::NotWorkbook},
        {"an empty file named xls", "", "a.xls", Problem::NotWorkbook},
        {"a compound file without a workbook",
         std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0'), "a.xls", Problem::NotWorkbook},
        {"an xlsx with a password",
         std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(100, '\0') +
             std::string("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32),
         "a.xlsx", Problem::Encrypted},
        {"a workbook over the size", "PK\x03\x04" + std::string(StudentRosterReader::MaxWorkbookBytes, 'x'), "a.csv",
         Problem::WorkbookTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = readWorkbook(c.bytes, c.name);
        EXPECT_EQ(result.list.studentCount(), 0);
        ASSERT_EQ(result.refusals.size(), 1u);
        EXPECT_EQ(result.refusals[0].line, 0);
        EXPECT_EQ(result.refusals[0].problem, c.problem);
        EXPECT_FALSE(StudentRosterReader::problemText(c.problem).empty());
    }
}

// Rows up to the limit are read, and the roster's own limits then apply as for CSV; one
// row more and the sheet is refused.
TEST(HostileWorkbook, SheetAtTheRowLimitIsRead)
{
    const auto result = readWorkbook(
        zipBytes(workbookParts(sheetXml(Header + rowsOf(StudentRosterReader::MaxSheetRows - 1)))));
    // The line a list is saved in is full long before the sheet's end.
    EXPECT_GT(result.list.studentCount(), 700);
    ASSERT_EQ(result.refusals.size(), 1u);
    EXPECT_EQ(result.refusals[0].line, result.list.studentCount() + 2);
    EXPECT_EQ(result.refusals[0].problem, Problem::ListFull);

    const auto over = readWorkbook(
        zipBytes(workbookParts(sheetXml(Header + rowsOf(StudentRosterReader::MaxSheetRows)))));
    ASSERT_EQ(over.refusals.size(), 1u);
    EXPECT_EQ(over.refusals[0].problem, Problem::SheetTooLarge);
}

// A long shared string used by every cell keeps only what a cell can hold, and a cell
// that long is refused as too long rather than cut.
TEST(HostileWorkbook, LongSharedStringsAreNotMultiplied)
{
    const std::string longText(1'000'000, 'x');
    std::string rows = R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)";
    for (int row = 2; row < 200; ++row) {
        rows += "<row r=\"" + std::to_string(row) + "\">";
        for (int column = 0; column < 26; ++column)
            rows += std::string("<c r=\"") + static_cast<char>('A' + column) + std::to_string(row) +
                "\" t=\"s\"><v>1</v></c>";
        rows += "</row>";
    }
    const auto result = readWorkbook(
        zipBytes(workbookParts(sheetXml(rows), "<sst><si><t>이름</t></si><si><t>" + longText + "</t></si></sst>")));
    EXPECT_EQ(result.list.studentCount(), 0);
    EXPECT_EQ(result.refusedRows, 198);
    EXPECT_EQ(result.refusals.front().problem, Problem::TooLong);
}

// A damaged .xls on which FreeXL itself reads outside a buffer (found by fuzzing): FreeXL
// runs in a child process, so the file is refused and the program goes on.
TEST(HostileWorkbook, FreeXlErrorsStayInTheirProcess)
{
    const auto bytes = readFileBytes(std::string(KELVORA_TEST_DATA) + "/tests/data/freexl-memory-error.xls");
    ASSERT_TRUE(bytes);
    const auto result = readWorkbook(*bytes, "roster.xls");
    EXPECT_EQ(result.list.studentCount(), 0);
    ASSERT_EQ(result.refusals.size(), 1u);
    EXPECT_EQ(result.refusals[0].problem, Problem::NotWorkbook);
}
