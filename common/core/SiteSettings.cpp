/*
 * Settles which site address the program uses: a usable environment value first, then the "site"
 * entry of the ini file, then the default. load() gathers the two inputs and resolve() chooses
 * between them. Both candidates pass through normalized(), so an unusable environment value falls
 * back to the ini instead of ending the choice.
 */
#include "core/SiteSettings.h"

#include "core/FileIo.h"

#include <algorithm>
#include <cstdlib>

namespace kelvora {
namespace {

constexpr std::size_t MaxIniBytes = 64 * 1024;

// The result is a view into the given text and must not outlive it.
std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string lowered(std::string_view text)
{
    std::string result(text);
    // Changes ASCII letters only, whatever the locale, and keeps the length, so a position in the
    // lowered text is the same position in the original.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return result;
}

// Host names, IPv4 and bracketed IPv6 addresses, a port and path segments; no user
// name, query or fragment that could make the address point somewhere unexpected.
bool isAddressCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~' || c == ':' || c == '[' || c == ']' || c == '/';
}

} // namespace

std::optional<std::string> SiteSettings::normalized(std::string_view text)
{
    text = trimmed(text);
    const std::string lower = lowered(text);
    std::string_view rest;
    std::string scheme;
    for (const std::string_view prefix : {std::string_view("http://"), std::string_view("https://")}) {
        // At most one prefix can match, since they differ at the fifth character. The match is
        // made on the lowered text, the rest cut from the original.
        if (std::string_view(lower).substr(0, prefix.size()) == prefix) {
            scheme = prefix;
            rest = text.substr(prefix.size());
        }
    }
    // An empty rest passes the character test, so a bare scheme is refused only by the host test
    // below.
    if (scheme.empty() || !std::all_of(rest.begin(), rest.end(), isAddressCharacter))
        return std::nullopt;
    while (!rest.empty() && rest.back() == '/')
        rest.remove_suffix(1);
    // Serves only to see whether a host is there: ":80" gives nothing and is refused, while
    // "[::1]" gives "[", which is enough.
    const std::string_view host = rest.substr(0, rest.find_first_of(":/"));
    if (host.empty())
        return std::nullopt;
    return scheme + std::string(rest);
}

std::optional<std::string> SiteSettings::siteFromIni(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view line = bytes.substr(0, end);
        // Moves on before the line is examined; a last line without LF empties `bytes` and ends
        // the loop.
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        const std::size_t equals = line.find('=');
        // The first "site" key decides, in any case and with blanks around it. If its value is
        // unusable, the result is nullopt and later lines are not tried. Section headings play no
        // part.
        if (equals != std::string_view::npos && lowered(trimmed(line.substr(0, equals))) == "site")
            return normalized(line.substr(equals + 1));
    }
    return std::nullopt;
}

SiteSettings SiteSettings::resolve(std::optional<std::string_view> iniBytes,
                                   std::optional<std::string_view> environment)
{
    if (environment) {
        if (auto site = normalized(*environment))
            return SiteSettings(std::move(*site));
    }
    if (iniBytes) {
        if (auto site = siteFromIni(*iniBytes))
            return SiteSettings(std::move(*site));
    }
    return SiteSettings();
}

SiteSettings SiteSettings::load(const std::string& programFolder)
{
    const std::optional<std::string> ini = readFileBytes(programFolder + "/" + std::string(FileName), MaxIniBytes);
    const char* environment = std::getenv(std::string(EnvironmentVariable).c_str());
    // The views point into `ini` and the environment, which both last through this call.
    return resolve(ini ? std::optional<std::string_view>(*ini) : std::nullopt,
                   environment ? std::optional<std::string_view>(environment) : std::nullopt);
}

std::string SiteSettings::makerLine() const
{
    const std::size_t schemeEnd = site_.find("://");
    return std::string(MakerName) + " - " + site_.substr(schemeEnd == std::string::npos ? 0 : schemeEnd + 3);
}

} // namespace kelvora
