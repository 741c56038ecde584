#include "core/SettingsFolder.h"

#include "core/FileIo.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace kelvora {

namespace {

std::optional<std::string_view> environment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return std::string_view(value);
}

std::string join(const std::string& folder, std::string_view name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + std::string(name);
    return folder + "/" + std::string(name);
}

} // namespace

std::optional<std::string> SettingsFolder::userFolder(std::optional<std::string_view> configHome,
                                                      std::optional<std::string_view> home)
{
    if (configHome && !configHome->empty() && configHome->front() == '/')
        return join(std::string(*configHome), UserFolderName);
    if (home && !home->empty() && home->front() == '/')
        return join(join(std::string(*home), ".config"), UserFolderName);
    return std::nullopt;
}

std::string SettingsFolder::filePath(const std::string& baseFolder, bool baseWritable, const std::string& fileName,
                                     const std::optional<std::string>& userFolder)
{
    const std::string inBase = join(baseFolder, fileName);
    if (baseWritable || !userFolder)
        return inBase;
    std::error_code error;
    std::filesystem::create_directories(*userFolder, error);
    if (!std::filesystem::is_directory(*userFolder, error))
        return inBase;
    const std::string own = join(*userFolder, fileName);
    if (!std::filesystem::exists(own, error)) {
        // A failed copy leaves no file: the program then starts from its defaults.
        if (const auto seed = readFileBytes(inBase, MaxSeedBytes))
            saveFileAtomically(own, *seed);
    }
    return own;
}

std::string SettingsFolder::filePath(const std::string& baseFolder, const std::string& fileName)
{
    return filePath(baseFolder, isWritable(baseFolder), fileName,
                    userFolder(environment("XDG_CONFIG_HOME"), environment("HOME")));
}

bool SettingsFolder::isWritable(const std::string& folder)
{
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

} // namespace kelvora
