#pragma once

#include <string>
#include <string_view>

namespace kelvora {

// Cells a spreadsheet would run as a formula when it opens a CSV file: one beginning with
// "=", "+", "-", "@", a tab or a carriage return. An export gives such a cell a leading
// apostrophe, which spreadsheets take as "text follows"; an import takes it off again, so
// a list exported and imported comes back as it was. A cell that already begins with an
// apostrophe before such a character gets one more, so every text survives the round trip.
namespace CsvFormulaGuard {

std::string protect(const std::string& cell);
// The cell as it was before protect().
std::string unprotect(const std::string& cell);
// The cell as every export writes it: protected, then quoted when it holds a comma, a
// quote or a line end, its quotes doubled.
std::string exportField(std::string_view cell);

} // namespace CsvFormulaGuard

} // namespace kelvora
