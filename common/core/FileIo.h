#pragma once

#include "core/SaveResult.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

// No activity or settings file comes near this; a bigger file is read only this far.
inline constexpr std::size_t MaxFileBytes = 32u * 1024u * 1024u;

// The file's bytes, at most maxBytes of them; nullopt when it cannot be opened.
std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxBytes = MaxFileBytes);

// Writes beside the target and renames over it, so a failure at any point leaves the
// earlier file as it was. The file keeps its permissions, its owner where the process may
// keep it, and a symbolic link stays a link whose target gets the bytes. Where the folder
// takes no temporary file but the file itself is writable, the file is written in place.
// Nothing of the old file is overwritten before the room for the whole new content is
// reserved. Returns false on any failure.
bool saveFileAtomically(const std::string& path, std::string_view bytes);

// The same save, with the text the teacher reads when it fails: a disk without room for
// the new content says so.
SaveResult saveFile(const std::string& path, std::string_view bytes);

} // namespace kelvora
