#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

// Where a program reads and writes one of its settings files. In a base folder that can
// be written (the portable build folder) nothing changes: the file lies there. An
// installed suite's folder belongs to the system, so each teacher gets the file in a
// folder of their own, first copied from the base folder where that holds one.
class SettingsFolder {
public:
    static constexpr std::string_view UserFolderName = "kelvora";
    // Settings files are a few dozen bytes; a bigger one is copied only this far.
    static constexpr std::size_t MaxSeedBytes = 64u * 1024u;

    // $XDG_CONFIG_HOME/kelvora, or $HOME/.config/kelvora where XDG_CONFIG_HOME is unset,
    // empty or relative (the XDG rules); nullopt when there is no usable home either.
    static std::optional<std::string> userFolder(std::optional<std::string_view> configHome,
                                                 std::optional<std::string_view> home);

    // This user's folder on this system: the one above from this process's environment, and
    // on Windows "Kelvora" in the user's application data folder (%APPDATA%).
    static std::optional<std::string> userFolder();

    // The path of `fileName` for a program whose base folder is `baseFolder`. Not
    // writable: the per-user folder is created and seeded with the base folder's copy of
    // the file when it has none yet. Without a per-user folder that can be made the base
    // folder's path stays, and settings fall back to defaults as with any unwritable file.
    static std::string filePath(const std::string& baseFolder, bool baseWritable, const std::string& fileName,
                                const std::optional<std::string>& userFolder);

    // The same, probing the folder and reading the environment of this process.
    static std::string filePath(const std::string& baseFolder, const std::string& fileName);

    // Whether this process may create files in the folder (on Windows found by creating
    // one: its access lists are not read from a mode).
    static bool isWritable(const std::string& folder);
};

} // namespace kelvora
