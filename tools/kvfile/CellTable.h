#pragma once

#include "kvfile/CellRows.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kelvora::kvfile {

// The rows of text cells of a member such as "students", held packed: each cell's bytes
// behind their length, so that a table of any size takes less room than its JSON instead
// of a JSON value per cell. Cells are checked as they come, as every text a file holds in
// a field is; the first one a list cannot hold gives error(), and nothing after it is kept.
class CellTable {
public:
    explicit CellTable(std::string name);
    ~CellTable();
    CellTable(CellTable&&) noexcept;
    CellTable& operator=(CellTable&&) noexcept;

    void startRow();
    void addCell(std::string_view utf8);
    // A value that is no string where a cell stands: it counts as an empty cell.
    void addNonString();
    // A value that is no array where a row stands.
    void addNonRow();
    void endRow();

    // Every row of `rows`, each cell as addCell takes it.
    void addRows(CellRows& rows);

    // Empty while every cell is one a list can hold.
    const std::string& error() const { return error_; }
    std::size_t rowCount() const { return rows_; }
    // The longest row's length: shorter rows are filled with empty cells up to it.
    std::size_t columnCount() const { return columns_; }

    // The student list block of these cells (as StudentListBlock::write gives it for the
    // same list), written straight from them.
    std::string block(int version) const;
    // Every cell of the full table, empty ones of short rows included, row by row, as UTF-8.
    void forEachCell(const std::function<void(std::size_t row, std::size_t column, std::string cell)>& visit) const;

private:
    class Encoder;

    void fail(std::string reason);
    void failCell(const std::string& reason);

    std::string name_;
    // Per cell its length plus one, as a base-128 number, and its UTF-8 bytes; 0 ends a row.
    std::string entries_;
    std::unique_ptr<Encoder> encoder_;
    std::size_t rows_ = 0;
    std::size_t columns_ = 0;
    std::size_t rowCells_ = 0;
    // The CP949 bytes of all cells.
    std::size_t cellBytes_ = 0;
    std::string error_;
};

} // namespace kelvora::kvfile
