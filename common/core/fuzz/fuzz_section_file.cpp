#include "core/FileVersions.h"
#include "core/MediaChoice.h"
#include "core/SectionFileReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The bare reading loop with content readers of every kind: text lines, field lines and
// a reader that takes nothing, so a marker alone must still move the loop on.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kelvora::SectionFileReader reader(kelvora::versions::SeatChange);
    reader.on("@information@",
              [](kelvora::ByteReader& in, kelvora::SectionFileReader::Context&) { in.readTextLine(); });
    reader.on("@sound@",
              [](kelvora::ByteReader& in, kelvora::SectionFileReader::Context&) { kelvora::MediaChoice::read(in); });
    reader.on("@setup@", [](kelvora::ByteReader& in, kelvora::SectionFileReader::Context&) {
        in.readField(256);
        in.skipRestOfLine();
    });
    reader.on("@lastseat@", [](kelvora::ByteReader&, kelvora::SectionFileReader::Context&) {});
    const auto context = reader.read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (context.messages.size() > static_cast<std::size_t>(kelvora::SectionFileReader::MaxCycles))
        __builtin_trap();
    return 0;
}
