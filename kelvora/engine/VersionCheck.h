#pragma once

#include "core/FileVersions.h"

#include <cstddef>
#include <string_view>

namespace kelvora {

// Compares the published version file with the launcher's own number.
class VersionCheck {
public:
    static constexpr int LauncherVersion = versions::Launcher;
    static constexpr std::string_view LauncherVersionText = "209";
    // The version file is read this far, or through its first line end.
    static constexpr std::size_t MaxChars = 13;

    enum class Result { UpToDate, NewerPublished };

    // What is compared: at most MaxChars bytes, ending after the first line end, which
    // stays part of the text.
    static std::string_view firstLine(std::string_view body);

    // The whole text must be "209": a line end or anything else after it counts as newer.
    static Result compare(std::string_view body);
};

} // namespace kelvora
