#pragma once

#include <string>
#include <string_view>

namespace kelvora {

// The teacher's "발표 화면": which connected screen a runner's stage opens on. Either
// automatic ("자동": another screen than the teacher's, the largest) or one screen by its
// name and size, as the desktop reports them. It has a settings file of its own beside the
// runners' others (the teacher's folder in an installed suite), "name;width;height;" in
// CP949, an empty name meaning automatic, so the runners' older settings files keep their
// bytes.
struct StageScreenSetting {
    static constexpr const char* FileName = "setup_screen.vtd";
    // A screen name longer than this is not a desktop's.
    static constexpr std::size_t MaxNameBytes = 200;
    static constexpr std::size_t MaxFileBytes = 256;

    std::string name;
    int width = 0;
    int height = 0;

    bool isAutomatic() const { return name.empty(); }
    bool operator==(const StageScreenSetting&) const = default;

    // A chosen screen; a name that the file could not hold (a ";", a line end or a
    // character CP949 lacks in it, or one longer than MaxNameBytes) gives automatic.
    static StageScreenSetting chosen(std::string_view name, int width, int height);

    // Automatic for anything that is not a whole record.
    static StageScreenSetting read(std::string_view bytes);
    // Automatic when the file is missing or unreadable.
    static StageScreenSetting load(const std::string& path);
    std::string write() const;
    // False when the file could not be written; the earlier file then stays.
    bool save(const std::string& path) const;
};

} // namespace kelvora
