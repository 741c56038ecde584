#pragma once

#include "groupdraw/GroupRun.h"

#include <string>

namespace kelvora {

// A run's result as a table for a spreadsheet, in the form the vote result viewer exports:
// UTF-8 with a byte order mark, CR LF line ends, a header row, a field quoted when it holds
// a comma, a quote or a line end and protected when a spreadsheet would run it as a formula.
// Groups: one row per member (group, number, name, gender, "모둠장" for the leader), group
// by group; a speaking order or a pick round: one row per student (place, number, name).
namespace GroupResultCsv {

inline constexpr const char* Filter = "CSV 파일(*.csv)|*.csv";
inline constexpr const char* Extension = "csv";

std::string write(const GroupRun& run);

} // namespace GroupResultCsv

} // namespace kelvora
