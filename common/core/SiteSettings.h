#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

// Where the maker's web site is: the pages opened in the browser and both downloads use it.
// The line "site=http://host[:port]" in kelvora.ini in the program folder sets it, and the
// environment variable KELVORA_SITE overrides the file.
class SiteSettings {
public:
    static constexpr std::string_view FileName = "kelvora.ini";
    static constexpr std::string_view EnvironmentVariable = "KELVORA_SITE";
    // A reserved name that never resolves: without a configured site every fetch fails at
    // once with the failure texts instead of waiting on somebody's real host.
    static constexpr std::string_view DefaultSite = "http://vantrel.invalid";
    static constexpr std::string_view MakerName = "Vantrel";

    SiteSettings() = default;

    // A value that is not a plain http or https address is ignored, so the next source
    // (then the default) applies.
    static SiteSettings resolve(std::optional<std::string_view> iniBytes, std::optional<std::string_view> environment);
    // Reads kelvora.ini in the given folder and the environment.
    static SiteSettings load(const std::string& programFolder);

    // The address without a trailing "/", or nullopt when it is not an http or https
    // address of a host (with an optional port and path) and nothing else.
    static std::optional<std::string> normalized(std::string_view text);

    const std::string& site() const { return site_; }
    // `path` starts with "/".
    std::string pageUrl(std::string_view path) const { return site_ + std::string(path); }
    // The maker's name and web address, as the notice line shows them.
    std::string makerLine() const;

private:
    explicit SiteSettings(std::string site) : site_(std::move(site)) { }

    static std::optional<std::string> siteFromIni(std::string_view bytes);

    std::string site_ {DefaultSite};
};

} // namespace kelvora
