#include "core/SiteSettings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// kelvora.ini in the program folder, or the same text from the environment: whatever it
// holds, the site is an http or https address or the default.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto settings = data[0] % 2 == 0 ? kelvora::SiteSettings::resolve(text, std::nullopt)
                                           : kelvora::SiteSettings::resolve(std::nullopt, text);
    const std::string& site = settings.site();
    if (site != kelvora::SiteSettings::DefaultSite && kelvora::SiteSettings::normalized(site) != site)
        __builtin_trap();
    settings.pageUrl("/kelvora2/help");
    settings.makerLine();
    return 0;
}
