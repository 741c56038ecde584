#include "core/GroupDrawFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The first byte picks the editor's or the runner's reader; the rest is the file. What was
// read is written again and read back, so the writer sees every value a reader lets through.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto reader = data[0] % 2 == 0 ? kelvora::GroupDrawFile::Reader::Editor
                                         : kelvora::GroupDrawFile::Reader::Runner;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    kelvora::GroupDrawDocument document;
    kelvora::GroupDrawFile::read(bytes, document, reader);
    const auto written = kelvora::GroupDrawFile::write(document, kelvora::CivilDate {2026, 12, 18});
    kelvora::GroupDrawDocument again;
    kelvora::GroupDrawFile::read(written, again, reader);
    return 0;
}
