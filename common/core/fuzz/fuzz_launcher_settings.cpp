/*
 * Parses arbitrary fuzzer bytes as launcher settings and writes the result out at once.
 */
#include "core/LauncherSettings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kelvora::LauncherSettings::read(std::string_view(reinterpret_cast<const char*>(data), size)).write();
    return 0;
}
