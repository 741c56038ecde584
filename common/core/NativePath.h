#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kelvora {

// Paths are UTF-8 text everywhere in the suite. Windows' file calls take UTF-16 and read a
// narrow string in the ANSI code page, so every path reaches the system through these.
std::filesystem::path nativePath(std::string_view utf8);
std::string utf8Path(const std::filesystem::path& path);

} // namespace kelvora
