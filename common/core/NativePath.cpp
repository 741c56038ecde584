/*
 * Converts between UTF-8 text and filesystem paths, using char8_t on Windows because that type
 * marks the bytes as UTF-8 for std::filesystem.
 */
#include "core/NativePath.h"

namespace kelvora {

std::filesystem::path nativePath(std::string_view utf8)
{
#ifdef _WIN32
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
#else
    return std::filesystem::path(std::string(utf8));
#endif
}

std::string utf8Path(const std::filesystem::path& path)
{
#ifdef _WIN32
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
#else
    return path.string();
#endif
}

} // namespace kelvora
