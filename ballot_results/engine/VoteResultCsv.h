#pragma once

#include "core/VoteResult.h"

#include <string>

namespace kelvora {

// The results of every vote item as a table for a spreadsheet: UTF-8 with a byte order
// mark (so spreadsheets read the Korean text right), CR LF line ends, a header row, then
// one row per answer: question, answer, votes, rank. An item without answers gives one
// row with its question alone.
class VoteResultCsv {
public:
    static constexpr const char* Filter = "CSV 파일(*.csv)|*.csv";
    static constexpr const char* Extension = "csv";

    static std::string write(const VoteResult& result);
    // A field quoted when it holds a comma, a quote or a line end; quotes doubled. A cell a
    // spreadsheet would run as a formula is protected first (CsvFormulaGuard).
    static std::string field(const std::string& cell);
};

} // namespace kelvora
