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
