#pragma once

#include "core/ByteReader.h"
#include "core/SaveResult.h"
#include "core/SeatGrid.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// The one-line text form of a seat layout: the version, the nine layout settings, the size
// mode, ten reserved fields, then the shown flags, active flags and seat genders as 864
// digits without separators. It is the first "@seatlist@" line and the whole .kvp file.
namespace SeatListBlock {

inline constexpr std::size_t SettingFieldLimit = 8;

// CP949 bytes, no line end. Every flag and gender is written as the first character of its
// decimal form.
std::string write(const SeatGrid& grid, int version);

struct ReadResult {
    int version = 0;
    std::vector<std::string> messages;
};

// Resets the five arrays, then reads the block's settings and arrays from `in`. A size-mode
// character other than "1" or "2" keeps the grid's size mode. Returns the block's version.
int readFrom(ByteReader& in, SeatGrid& grid);
// readFrom on a block of its own; a block newer than ownVersion gives the message to show.
ReadResult read(std::string_view bytes, int ownVersion, SeatGrid& grid);

} // namespace SeatListBlock

// The second "@seatlist@" line: every cell's seated student as a number followed by ";",
// then the 288 fixed flags as digits without separators.
namespace SeatAssignmentLine {

// The longest seated-student value one read takes, its ";" included.
inline constexpr std::size_t ValueFieldLimit = 16;

// CP949 bytes, no line end. A fixed flag is written as 1 for any non-zero value.
std::string write(const SeatGrid& grid);
// Reads the students and fixed flags from `in`, stopping after the last fixed flag. A value
// without ";" within ValueFieldLimit marks the line damaged: the read stops there, the
// cells not yet read stay empty and not fixed, and false is returned.
bool readFrom(ByteReader& in, SeatGrid& grid);

} // namespace SeatAssignmentLine

// The seat plan file (.kvp): a layout without students, exactly one seat list block.
namespace SeatPlanFile {

inline constexpr const char* OpenFilter = "Kelvora2 자리 데이터 파일(*.kvp)|*.kvp";
inline constexpr const char* SaveFilter = "Kelvora2 자리 데이터(*.kvp)|*.kvp";
inline constexpr const char* Extension = "kvp";
// Shown after every save, whether or not the file could be written.
inline constexpr const char* SavedReminder =
    "자리 데이터에는 학생 지정 데이터가 저장되지 않습니다.\n이 점 유의해 주세요~!";

// Reads the block into `grid`, clearing every seated student and fixed flag. A file that
// cannot be opened leaves the arrays reset and says nothing.
SeatListBlock::ReadResult load(const std::string& path, int ownVersion, SeatGrid& grid);
SaveResult save(const std::string& path, const SeatGrid& grid, int version);

} // namespace SeatPlanFile

} // namespace kelvora
