/*
 * Maps file kinds to their text names and back through one table, and works out a kind from a
 * path. The path lookup tries the fixed names of the settings files first and then passes the
 * extension through the same table.
 */
#include "kvfile/FileKind.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace kelvora::kvfile {
namespace {

// Both directions search this table, so a new FileKind needs a row here; without one kindName
// gives an empty text.
constexpr std::array<std::pair<FileKind, std::string_view>, 11> Names {{
    {FileKind::Kvc, "kvc"},
    {FileKind::Kvp, "kvp"},
    {FileKind::Kvl, "kvl"},
    {FileKind::Kvt, "kvt"},
    {FileKind::Kve, "kve"},
    {FileKind::Kvr, "kvr"},
    {FileKind::SetupSeat, "setup_seat"},
    {FileKind::SetupDang, "setup_dang"},
    {FileKind::SetupElect, "setup_elect"},
    {FileKind::SetupLauncher, "setup_launcher"},
    {FileKind::Kvg, "kvg"},
}};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which the
// bytes of a non-ASCII name can be where char is signed.
std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

std::string_view kindName(FileKind kind)
{
    for (const auto& [value, name] : Names)
        if (value == kind)
            return name;
    return {};
}

std::optional<FileKind> kindFromName(std::string_view name)
{
    for (const auto& [value, text] : Names)
        if (text == name)
            return value;
    return std::nullopt;
}

// A path without a separator works too: find_last_of gives npos, and npos + 1 wraps to 0, so the
// whole path is the name.
std::optional<FileKind> kindFromPath(std::string_view path)
{
    // Teachers' files come from Windows too, where names are not case-sensitive.
    const std::string name = lowerCase(path.substr(path.find_last_of("/\\") + 1));
    if (name == "setup_seat.vtd")
        return FileKind::SetupSeat;
    if (name == "setup_dang.vtd")
        return FileKind::SetupDang;
    if (name == "setup_elect.vtd")
        return FileKind::SetupElect;
    if (name == "setup.vtd")
        return FileKind::SetupLauncher;
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return std::nullopt;
    const auto kind = kindFromName(name.substr(dot + 1));
    // The table also holds the long settings names, which are no extensions. "A.KVC" gives "kvc"
    // and passes, while "x.setup_seat" is found in the table but refused for its length.
    if (kind && name.substr(dot + 1).size() == 3)
        return kind;
    return std::nullopt;
}

std::vector<std::string_view> kindNames()
{
    std::vector<std::string_view> names;
    for (const auto& entry : Names)
        names.push_back(entry.second);
    return names;
}

} // namespace kelvora::kvfile
