#pragma once

#include "core/StudentRosterReader.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// An Excel 97-2003 workbook (.xls), read with FreeXL. FreeXL opens files by path only, so
// the bytes go into an anonymous memory file (memfd) that FreeXL opens through /proc:
// what was read and checked is exactly what is parsed, and no file is left anywhere.
// Every sheet's size, and the cells all sheets claim together, are checked in an
// information-only pass before FreeXL loads any cells, since it sets aside room for every
// cell a sheet claims.
class XlsWorkbook {
public:
    explicit XlsWorkbook(std::string_view bytes);
    ~XlsWorkbook();
    XlsWorkbook(const XlsWorkbook&) = delete;
    XlsWorkbook& operator=(const XlsWorkbook&) = delete;

    // Why the workbook cannot be read at all; nullopt when its sheets are listed.
    std::optional<StudentRosterReader::Problem> problem() const { return problem_; }
    const std::vector<std::string>& sheetNames() const { return sheetNames_; }
    // The rows of a sheet holding any text, in row order, cells from column A.
    std::optional<std::vector<StudentRosterReader::Row>> readSheet(std::size_t index,
                                                                   StudentRosterReader::Problem& problem);

private:
    // The sheets' names and sizes from the information-only pass.
    bool checkSheets(const std::string& path);

    int memoryFile_ = -1;
    const void* handle_ = nullptr;
    std::optional<StudentRosterReader::Problem> problem_;
    std::vector<std::string> sheetNames_;
};

} // namespace kelvora
