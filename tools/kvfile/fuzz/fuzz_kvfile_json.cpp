#include "kvfile/JsonInput.h"
#include "kvfile/JsonParser.h"
#include "kvfile/JsonWriter.h"
#include "kvfile/KindCodec.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The JSON that "kvfile build" reads, built into a file as the tool does. What kvfile
// prints must read back as the same value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kelvora::kvfile;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = JsonParser::parse(text);
    const auto source = JsonParser::parseSource(text);
    // The build's reading takes and refuses the same texts as the plain one.
    if (parsed.value.has_value() != source.value.has_value() || parsed.error != source.error)
        __builtin_trap();
    if (!parsed.value)
        return 0;
    const std::string printed = JsonWriter::text(*parsed.value);
    const auto again = JsonParser::parse(printed);
    if (!again.value || JsonWriter::text(*again.value) != printed)
        __builtin_trap();

    const Json* kind = memberOf(source.value->object, "kind");
    if (!kind || !kind->is_string())
        return 0;
    const auto fileKind = kindFromName(kind->get<std::string>());
    if (!fileKind)
        return 0;
    JsonInput in(*source.value);
    codecFor(*fileKind).build(in, kelvora::CivilDate {2009, 3, 5});
    return 0;
}
