#include "core/DutyDrawFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The first byte picks the editor's or the runner's reader; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto reader = data[0] % 2 == 0 ? kelvora::DutyDrawFile::Reader::Editor
                                         : kelvora::DutyDrawFile::Reader::Runner;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    kelvora::DutyDrawDocument document;
    kelvora::DutyDrawFile::read(bytes, document, reader);
    kelvora::DutyDrawFile::write(document, kelvora::CivilDate {2009, 3, 5});
    return 0;
}
