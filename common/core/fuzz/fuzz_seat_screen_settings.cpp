/*
 * Parses arbitrary bytes as seat screen settings, then writes out whatever the parse gave.
 */
#include "core/SeatScreenSettings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto settings = kelvora::SeatScreenSettings::read(
        std::string_view(reinterpret_cast<const char*>(data), size));
    settings.write();
    return 0;
}
