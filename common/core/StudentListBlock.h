#pragma once

#include "core/SaveResult.h"
#include "core/StudentList.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// The one-line text form of a student list: ten header fields (the writer's version and
// nine "0"), the row count, the column count and every cell, each value followed by ";".
// It is the content of "@studentlist@" and the whole of a .kvl file.
namespace StudentListBlock {

inline constexpr std::size_t HeaderFieldLimit = 127;
inline constexpr std::size_t CountFieldLimit = 10;
inline constexpr std::size_t CellFieldLimit = 2047;
// Empty cells a block may announce beyond what its bytes hold.
inline constexpr long long CellSlack = 4096;

// CP949 bytes, no line end.
std::string write(const StudentList& list, int version);
// What write puts before the cells: the version, nine "0" and the shape.
std::string head(int version, std::size_t rows, std::size_t columns);

struct ReadResult {
    int version = 0;
    std::vector<std::string> messages;
};

// Reads a block into `list` the way the editors do: every cell is cleared first, then the
// table takes the block's size and cells. A block bigger than its bytes can fill is cut to
// what they can (at most one cell per remaining byte, plus CellSlack), so memory and time
// follow the size of the bytes, whatever shape the block announces. A block of a newer
// version than ownVersion is read all the same, with the message to show.
ReadResult read(std::string_view bytes, int ownVersion, StudentList& list);

// The same reading, one cell at a time, for a caller that does not hold the table (kvfile
// prints a student list file of any size this way). The shape is read's, cut the same way;
// the cells come row by row as raw CP949, and after the last one the bytes hold, every
// further cell of the shape is empty.
class CellReader {
public:
    CellReader(std::string_view bytes, int ownVersion);

    const ReadResult& result() const { return result_; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // The next cell's bytes, valid until the next call; nullopt once the bytes hold no more.
    std::optional<std::string_view> next();

private:
    // The bytes in text mode, and where the next cell starts in them.
    std::string text_;
    std::size_t position_ = 0;
    ReadResult result_;
    int rows_ = 0;
    int columns_ = 0;
    long long cellsRead_ = 0;
};

} // namespace StudentListBlock

// The student list file (.kvl): exactly one block.
namespace StudentListFile {

inline constexpr const char* Filter = "Kelvora2 학생 목록 파일(*.kvl)|*.kvl";
inline constexpr const char* Extension = "kvl";

// A file that cannot be opened leaves every cell empty and says nothing.
StudentListBlock::ReadResult load(const std::string& path, int ownVersion, StudentList& list);
SaveResult save(const std::string& path, const StudentList& list, int version);

} // namespace StudentListFile

} // namespace kelvora
