/*
 * Feeds arbitrary bytes to VersionCheck and traps when the cut line exceeds its limit or compare()
 * disagrees with firstLine().
 */
#include "kelvora/engine/VersionCheck.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The published version file as the launcher downloads it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const std::string_view line = kelvora::VersionCheck::firstLine(body);
    if (line.size() > kelvora::VersionCheck::MaxChars)
        __builtin_trap();
    const bool upToDate = kelvora::VersionCheck::compare(body) == kelvora::VersionCheck::Result::UpToDate;
    // Both directions count: UpToDate without "209" traps, and so does "209" without UpToDate.
    if (upToDate != (line == kelvora::VersionCheck::LauncherVersionText))
        __builtin_trap();
    return 0;
}
