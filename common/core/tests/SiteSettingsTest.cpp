/*
 * Covers how the site address is chosen and used. resolve tries the environment value, then the
 * ini text, then the built-in default, and takes the first address that normalized accepts; load
 * gets the first two from KELVORA_SITE and from kelvora.ini in the given folder. A normalized
 * address has no slash at its end, so pageUrl can append paths that start with one.
 */
#include "core/SiteSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace kelvora;

namespace {

// Sets or, with nullptr, removes a variable of this process's environment.
void setVariable(const char* name, const char* value)
{
#ifdef _WIN32
    ::_putenv_s(name, value ? value : "");
#else
    // The 1 lets setenv replace an existing value. On Windows the empty string passed above is
    // what removes the variable.
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
#endif
}

} // namespace

TEST(SiteSettings, AcceptsPlainWebAddressesOnly)
{
    // Accepted texts are trimmed, get a lower-case scheme and lose the final slash, while the case
    // of the host is kept. Refused are other schemes, a missing host even when a port is given,
    // user names, queries, fragments and inner spaces.
    const struct {
        std::string_view text;
        std::optional<std::string> site;
    } cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"  http://example.org/  ", "http://example.org"},
        {"HTTPS://Example.org/mirror/", "https://Example.org/mirror"},
        {"http://[::1]:8080", "http://[::1]:8080"},
        {"ftp://example.org", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"example.org", std::nullopt},
        {"http://", std::nullopt},
        {"http:///path", std::nullopt},
        {"http://:80", std::nullopt},
        {"http://user@example.org", std::nullopt},
        {"http://example.org/?q=1", std::nullopt},
        {"http://example.org/#top", std::nullopt},
        {"http://exa mple.org", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SiteSettings::normalized(c.text), c.site) << "text: " << c.text;
}

TEST(SiteSettings, EnvironmentOverridesTheFileWhichOverridesTheDefault)
{
    // The wanted line comes after a comment and a foreign key, with a capital letter and spaces
    // around key and value, so finding it shows that all of these are tolerated.
    const std::string ini = "# the maker's site\r\nother=1\r\n Site = http://ini.example:81/ \r\n";

    EXPECT_EQ(SiteSettings::resolve(std::nullopt, std::nullopt).site(), SiteSettings::DefaultSite);
    EXPECT_EQ(SiteSettings::resolve(ini, std::nullopt).site(), "http://ini.example:81");
    EXPECT_EQ(SiteSettings::resolve(ini, "http://127.0.0.1:8080").site(), "http://127.0.0.1:8080");
    // A broken value gives way to the next source.
    EXPECT_EQ(SiteSettings::resolve(ini, "not an address").site(), "http://ini.example:81");
    // A variable set to an empty text counts as broken, not as a wish for no site.
    EXPECT_EQ(SiteSettings::resolve(ini, "").site(), "http://ini.example:81");
    EXPECT_EQ(SiteSettings::resolve("site=file:///tmp\n", std::nullopt).site(), SiteSettings::DefaultSite);
    // The first site line counts, even when its value is no use.
    EXPECT_EQ(SiteSettings::resolve("site=nowhere\nsite=http://second.example\n", std::nullopt).site(),
              SiteSettings::DefaultSite);
    EXPECT_EQ(SiteSettings::resolve("", std::nullopt).site(), SiteSettings::DefaultSite);
}

TEST(SiteSettings, BuildsPagesAndTheMakerLine)
{
    // The slash at the end is dropped here; otherwise the page addresses below would contain two
    // in a row.
    const SiteSettings site = SiteSettings::resolve(std::nullopt, "http://127.0.0.1:8080/");
    EXPECT_EQ(site.pageUrl("/kelvora2/version.vtd"), "http://127.0.0.1:8080/kelvora2/version.vtd");
    EXPECT_EQ(site.pageUrl("/"), "http://127.0.0.1:8080/");
    // The maker line shows the address without its scheme but with its port.
    EXPECT_EQ(site.makerLine(), "Vantrel - 127.0.0.1:8080");
    EXPECT_EQ(SiteSettings().makerLine(), "Vantrel - vantrel.invalid");
}

TEST(SiteSettings, LoadsTheFileBesideTheProgram)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
        ("kelvora_site_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Binary mode keeps the CRLF as written. The temporary stream is destroyed at the end of the
    // statement, which closes the file before load reads it.
    std::ofstream(folder / "kelvora.ini", std::ios::binary) << "site=http://ini.example\r\n";
    // A value inherited from the shell would outrank the file and hide it.
    setVariable("KELVORA_SITE", nullptr);
    EXPECT_EQ(SiteSettings::load(folder.string()).site(), "http://ini.example");
    setVariable("KELVORA_SITE", "http://env.example:9");
    EXPECT_EQ(SiteSettings::load(folder.string()).site(), "http://env.example:9");
    // Cleared again so that the missing folder really leads to the default, and so that later
    // tests in this process do not inherit the value.
    setVariable("KELVORA_SITE", nullptr);
    EXPECT_EQ(SiteSettings::load((folder / "missing").string()).site(), SiteSettings::DefaultSite);
    std::filesystem::remove_all(folder);
}
