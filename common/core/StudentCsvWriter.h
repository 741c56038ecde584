#pragma once

#include "core/SaveResult.h"
#include "core/StudentList.h"

#include <string>

namespace kelvora {

// A student list as CSV for spreadsheets: UTF-8 with BOM (which spreadsheets need to tell
// UTF-8 from the local code page), the header row "번호,이름,성별,비고", one row per student,
// CR LF line ends. A field with a comma, a quote or a line end is quoted, its quotes
// doubled; a cell a spreadsheet would run as a formula gets a leading apostrophe
// (CsvFormulaGuard). StudentCsvReader reads the students back as they were, but for blanks
// around a cell, which it trims.
namespace StudentCsvWriter {

inline constexpr const char* Filter = "CSV 파일(*.csv)|*.csv";
inline constexpr const char* Extension = "csv";

std::string write(const StudentList& list);
// Atomic: a failed save leaves the earlier file as it was.
SaveResult save(const std::string& path, const StudentList& list);

} // namespace StudentCsvWriter

} // namespace kelvora
