/*
 * Cuts the given bytes to one bounded line and compares it byte for byte.
 */
#include "kelvora/engine/VersionCheck.h"

namespace kelvora {

std::string_view VersionCheck::firstLine(std::string_view body)
{
    const std::string_view head = body.substr(0, MaxChars);
    const std::size_t lineEnd = head.find('\n');
    return lineEnd == std::string_view::npos ? head : head.substr(0, lineEnd + 1);
}

VersionCheck::Result VersionCheck::compare(std::string_view body)
{
    // "209\r\n" stays five bytes long here, so it gives NewerPublished, as "208" does.
    return firstLine(body) == LauncherVersionText ? Result::UpToDate : Result::NewerPublished;
}

} // namespace kelvora
