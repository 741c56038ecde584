#pragma once

#include "core/StudentRosterReader.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace kelvora {

// An Excel workbook (.xlsx): a zip container of XML parts, read from memory with libzip
// and QXmlStreamReader. Cells come as text: shared and inline strings as written, numbers
// that are whole as whole-number text ("30201", not "30201.0"), other numbers, booleans,
// errors and formula results as the file holds them. A merged cell's text stands in its
// first cell, as the file keeps it. Every part is bounded before it is unpacked: its
// declared size, how far it expands over its packed size, and what the sheet may hold.
class XlsxWorkbook {
public:
    // No roster's part comes near these; a zip bomb passes neither.
    static constexpr std::size_t MaxEntryBytes = 32u * 1024u * 1024u;
    static constexpr std::size_t MaxEntries = 10000;
    // Parts bigger than this may expand at most MaxExpansion times their packed size.
    static constexpr std::size_t ExpansionCheckBytes = 1024u * 1024u;
    static constexpr std::size_t MaxExpansion = 200;
    // All the text a sheet's cells may keep, so a long shared string used in every cell
    // costs nothing like its size times the cells.
    static constexpr std::size_t MaxSheetTextBytes = 32u * 1024u * 1024u;
    // Beyond these, merged ranges are not looked at.
    static constexpr std::size_t MaxMergedRanges = 1000;

    explicit XlsxWorkbook(std::string_view bytes);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // Why the workbook cannot be read at all; nullopt when its sheets are listed.
    std::optional<StudentRosterReader::Problem> problem() const { return problem_; }
    // The visible worksheets, in the workbook's order.
    std::vector<std::string> sheetNames() const;
    // The rows of a sheet holding any text, in row order, cells from column A; nullopt
    // and a problem when the sheet cannot be read.
    std::optional<std::vector<StudentRosterReader::Row>> readSheet(std::size_t index,
                                                                   StudentRosterReader::Problem& problem);

private:
    struct Sheet {
        std::string name;
        std::string part;
    };

    void listSheets();
    // The unpacked part, nullopt (with problem_ set) when it is missing or too big.
    std::optional<std::string> part(const std::string& name, StudentRosterReader::Problem& problem);
    bool readSharedStrings(StudentRosterReader::Problem& problem);

    std::string bytes_;
    zip* zip_ = nullptr;
    std::optional<StudentRosterReader::Problem> problem_;
    std::vector<Sheet> sheets_;
    std::string sharedStringsPart_;
    std::optional<std::vector<std::string>> sharedStrings_;
};

} // namespace kelvora
