#include "kvfile/Json.h"
#include "kvfile/JsonInput.h"
#include "kvfile/KindCodec.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The JSON that "kvfile build" reads, built into a file as the tool does. What kvfile
// prints must read back as the same value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parsed = kelvora::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.value)
        return 0;
    const std::string text = parsed.value->dump();
    const auto again = kelvora::Json::parse(text);
    if (!again.value || again.value->dump() != text)
        __builtin_trap();

    const kelvora::Json* kind = parsed.value->find("kind");
    if (!kind || !kind->isString())
        return 0;
    const auto fileKind = kelvora::kvfile::kindFromName(kind->asString());
    if (!fileKind)
        return 0;
    kelvora::kvfile::JsonInput in(*parsed.value);
    kelvora::kvfile::codecFor(*fileKind).build(in, kelvora::CivilDate {2009, 3, 5});
    return 0;
}
