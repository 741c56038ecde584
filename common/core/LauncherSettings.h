#pragma once

#include <string>
#include <string_view>

namespace kelvora {

// The launcher's settings file "setup.vtd" in the start folder: four flag characters.
struct LauncherSettings {
    static constexpr const char* FileName = "setup.vtd";

    bool checkUpdateAtStart = true;
    bool fetchNoticeAtStart = true;
    bool useTrayIcon = false;
    bool hideInTrayOnStart = false;

    bool operator==(const LauncherSettings&) const = default;

    // Starting a module hides the window only while the tray icon is there to bring it back.
    bool hidesOnModuleStart() const { return useTrayIcon && hideInTrayOnStart; }

    // Any character but "0" sets an option, and so does a character the file does not have.
    static LauncherSettings read(std::string_view bytes);
    // The defaults (set, set, not set, not set) when the file cannot be read.
    static LauncherSettings load(const std::string& path);

    std::string write() const;
    // False when the file could not be written; the earlier file then stays.
    bool save(const std::string& path) const;
};

} // namespace kelvora
