#pragma once

#include "core/StudentRosterReader.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// An Excel 97-2003 workbook (.xls), read with FreeXL. FreeXL is not safe against every
// damaged file (fuzzing finds memory errors inside it), so it runs in a child process
// that sends the sheets back as rows: a crash or a hang there costs the import of that
// file, never the program. FreeXL opens files by path only, so the child hands it the
// bytes through an anonymous memory file (memfd): no file is left anywhere. Every sheet's
// size, and the cells all sheets claim together, are checked in an information-only pass
// before FreeXL loads any cells, since it sets aside room for every cell a sheet claims.
class XlsWorkbook {
public:
    // All the text the child may send back, cells and names.
    static constexpr std::size_t MaxTextBytes = 32u * 1024u * 1024u;
    // How long the child may take before it is stopped.
    static constexpr int MaxSeconds = 8;

    explicit XlsWorkbook(std::string_view bytes);

    // Why the workbook cannot be read at all; nullopt when its sheets are listed.
    std::optional<StudentRosterReader::Problem> problem() const { return problem_; }
    const std::vector<std::string>& sheetNames() const { return sheetNames_; }
    // The rows of a sheet holding any text, in row order, cells from column A.
    std::optional<std::vector<StudentRosterReader::Row>> readSheet(std::size_t index,
                                                                   StudentRosterReader::Problem& problem);

private:
    std::optional<StudentRosterReader::Problem> problem_;
    std::vector<std::string> sheetNames_;
    std::vector<std::vector<StudentRosterReader::Row>> sheets_;
};

} // namespace kelvora
