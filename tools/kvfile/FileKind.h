#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora::kvfile {

enum class FileKind { Kvc, Kvp, Kvl, Kvt, Kve, Kvr, SetupSeat, SetupDang, SetupElect, SetupLauncher, Kvg };

// "kvc", "setup_seat" and so on: the names the "kind" key and --kind take.
std::string_view kindName(FileKind kind);
std::optional<FileKind> kindFromName(std::string_view name);
// From the extension, or from the name of a settings file ("setup.vtd" is the launcher's).
std::optional<FileKind> kindFromPath(std::string_view path);
std::vector<std::string_view> kindNames();

} // namespace kelvora::kvfile
