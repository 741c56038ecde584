/*
 * Picks the path of a settings file: beside the program where that folder can be written,
 * otherwise in the user's own folder, seeded on first use. The short filePath() probes the system
 * and leaves the decision to the long one, which works from its arguments and the disk. The user
 * folder and the write test differ by platform, while the XDG lookup takes its variables as
 * arguments and needs none.
 */
#include "core/SettingsFolder.h"

#include "core/FileIo.h"
#include "core/NativePath.h"

#include <cstdlib>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
#else
#include <unistd.h>
#endif

namespace kelvora {

namespace {

#ifndef _WIN32
// Keeps an unset variable apart from an empty one. The view points into the environment itself, so
// it holds only until the variable is changed.
std::optional<std::string_view> environment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return std::string_view(value);
}
#endif

std::string join(const std::string& folder, std::string_view name)
{
    // An empty folder gives the bare name, a relative path, and "/" does not get a second slash.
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
    // A home of "/home/user" gives "/home/user/.config/kelvora".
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
    std::filesystem::create_directories(nativePath(*userFolder), error);
    // The outcome of the creation is judged here, not by its error code: a folder that was already
    // there is as good as a new one.
    if (!std::filesystem::is_directory(nativePath(*userFolder), error))
        return inBase;
    const std::string own = join(*userFolder, fileName);
    // Copies only when the user has no file yet; otherwise each start would overwrite the user's
    // own settings.
    if (!std::filesystem::exists(nativePath(own), error)) {
        // A failed copy leaves no file: the program then starts from its defaults.
        if (const auto seed = readFileBytes(inBase, MaxSeedBytes))
            saveFileAtomically(own, *seed);
    }
    return own;
}

std::string SettingsFolder::filePath(const std::string& baseFolder, const std::string& fileName)
{
    return filePath(baseFolder, isWritable(baseFolder), fileName, userFolder());
}

#ifdef _WIN32

std::optional<std::string> SettingsFolder::userFolder()
{
    PWSTR appData = nullptr;
    std::optional<std::string> folder;
    // The path buffer has to be freed whether or not the call succeeds, and CoTaskMemFree accepts
    // null.
    if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &appData) == S_OK)
        folder = utf8Path(std::filesystem::path(appData) / L"Kelvora");
    ::CoTaskMemFree(appData);
    return folder;
}

bool SettingsFolder::isWritable(const std::string& folder)
{
    const std::wstring probe = (nativePath(folder) / L"kelvora-write-probe.tmp").wstring();
    // CREATE_NEW cannot overwrite an existing file, and the delete-on-close flag removes the probe
    // with its handle.
    const HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    // A probe file that already exists, for instance from another program testing at the same
    // moment, counts as writable.
    if (file == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_FILE_EXISTS;
    ::CloseHandle(file);
    return true;
}

#else

std::optional<std::string> SettingsFolder::userFolder()
{
    return userFolder(environment("XDG_CONFIG_HOME"), environment("HOME"));
}

bool SettingsFolder::isWritable(const std::string& folder)
{
    // Creating a file in a directory takes both write and search permission.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

#endif

} // namespace kelvora
