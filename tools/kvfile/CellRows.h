#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kelvora::kvfile {

// A table of text cells read once, row by row, for a table too big to hold as JSON values
// (a student list file of any size): dump prints it as an array of arrays of strings.
class CellRows {
public:
    virtual ~CellRows() = default;

    virtual std::size_t rowCount() const = 0;
    // Every row has this many cells.
    virtual std::size_t columnCount() const = 0;
    // The next cell, row by row, as UTF-8, valid until the next call; it is asked for at
    // most rowCount() times columnCount() times.
    virtual std::string_view nextCell() = 0;
};

// Tables printed as they are read, by the key of the top object's member they stand for.
using CellStreams = std::map<std::string, std::unique_ptr<CellRows>, std::less<>>;

} // namespace kelvora::kvfile
