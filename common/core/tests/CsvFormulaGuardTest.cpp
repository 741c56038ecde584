#include "core/CsvFormulaGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace kelvora;

TEST(CsvFormulaGuard, ProtectsWhatASpreadsheetWouldRunAndReadsItBack)
{
    const std::vector<std::pair<std::string, std::string>> cases {
        {"=1+1", "'=1+1"},
        {"+82-10", "'+82-10"},
        {"-3", "'-3"},
        {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
        {"\tx", "'\tx"},
        {"\rx", "'\rx"},
        // An apostrophe already before a formula character is kept by one more.
        {"'=x", "''=x"},
        {"''-", "'''-"},
        // Everything else stays as it is.
        {"", ""},
        {"'", "'"},
        {"'abc", "'abc"},
        {"김=민준", "김=민준"},
        {" =x", " =x"},
        {"1-2", "1-2"},
    };
    for (const auto& [cell, exported] : cases) {
        EXPECT_EQ(CsvFormulaGuard::protect(cell), exported) << cell;
        EXPECT_EQ(CsvFormulaGuard::unprotect(exported), cell) << exported;
    }
}

TEST(CsvFormulaGuard, ExportFieldQuotesOnlyWhatWouldSplitTheLine)
{
    const std::vector<std::pair<std::string, std::string>> cases {
        {"김민준", "김민준"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"a\nb", "\"a\nb\""},
        {"a\rb", "\"a\rb\""},
        // Guarded first, then quoted: the apostrophe stands inside the quotes.
        {"=1,2", "\"'=1,2\""},
        {"-3", "'-3"},
    };
    for (const auto& [cell, field] : cases)
        EXPECT_EQ(CsvFormulaGuard::exportField(cell), field) << cell;
}
