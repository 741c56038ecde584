/*
 * Runs the same bytes through the seat list block and the seat assignment line, reading and
 * writing each. They share one grid, so the second starts from what the first left.
 */
#include "core/FileVersions.h"
#include "core/SeatListBlock.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    kelvora::SeatGrid grid;
    kelvora::SeatListBlock::read(bytes, kelvora::versions::SeatChange, grid);
    kelvora::SeatListBlock::write(grid, kelvora::versions::SeatChange);
    kelvora::ByteReader in(bytes);
    kelvora::SeatAssignmentLine::readFrom(in, grid);
    kelvora::SeatAssignmentLine::write(grid);
    return 0;
}
