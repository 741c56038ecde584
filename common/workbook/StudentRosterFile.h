#pragma once

#include "core/StudentRosterReader.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// A class roster from a file the teacher picks: CSV, an Excel workbook (.xlsx) or an
// Excel 97-2003 workbook (.xls). A workbook is told by its first bytes, whatever its
// name; a file named .xlsx or .xls that is no workbook is refused as such. The sheet's
// rows go through the same column guessing, title skipping and checks as a CSV file's.
namespace StudentRosterFile {

inline constexpr const char* Filter =
    "학생 명단 파일(*.csv;*.xlsx;*.xls;*.tsv;*.txt)|*.csv;*.xlsx;*.xls;*.tsv;*.txt|"
    "Excel 파일(*.xlsx;*.xls)|*.xlsx;*.xls|CSV 파일(*.csv;*.tsv;*.txt)|*.csv;*.tsv;*.txt";
// Enough to tell that a file is too big for any of the formats.
inline constexpr std::size_t MaxBytes = StudentRosterReader::MaxWorkbookBytes;

// Which of several sheets to read, given their names; nullopt when the teacher cancels.
using SheetChoice = std::function<std::optional<std::size_t>(const std::vector<std::string>& names)>;

// Nullopt only when the teacher cancelled the choice of a sheet. A workbook with one
// visible sheet asks nothing.
std::optional<StudentRosterReader::Result> read(std::string_view bytes, std::string_view fileName,
                                                const SheetChoice& chooseSheet);

} // namespace StudentRosterFile

} // namespace kelvora
