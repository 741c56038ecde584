#include "kelvora/engine/NoticeText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The maker's notice file as the launcher downloads it: one line is shown.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string line = kelvora::NoticeText::firstLine(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (line.find('\n') != std::string::npos)
        __builtin_trap();
    return 0;
}
