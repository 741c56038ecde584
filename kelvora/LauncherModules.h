#pragma once

#include <QString>
#include <array>

namespace kelvora {

// One program the launcher starts: its button, its tray menu item and its file name in
// the program folder.
struct LauncherModule {
    enum class Group { Activities, Editors };

    Group group;
    QString button;
    QString trayItem;
    QString program;
};

// In the order of the buttons in each group.
const std::array<LauncherModule, 8>& launcherModules();

} // namespace kelvora
