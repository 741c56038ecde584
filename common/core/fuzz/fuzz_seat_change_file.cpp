/*
 * Reads fuzzed bytes as a seat change document, parses any seat text the reader returned into the
 * same grid, then writes the document out.
 */
#include "core/SeatChangeFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The first byte picks the editor's or the runner's reader; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Without a first byte there is no reader to pick, and size - 1 would wrap around.
    if (size == 0)
        return 0;
    const auto reader = data[0] % 2 == 0 ? kelvora::SeatChangeFile::Reader::Editor
                                         : kelvora::SeatChangeFile::Reader::Runner;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    kelvora::SeatChangeDocument document;
    const auto result = kelvora::SeatChangeFile::read(bytes, document, reader);
    if (result.seatText)
        kelvora::SeatChangeFile::readRunnerSeatText(*result.seatText, document.grid);
    kelvora::SeatChangeFile::write(document, kelvora::CivilDate {2009, 3, 5});
    return 0;
}
