#pragma once

#include "kelvora/ProgramRow.h"

#include <QString>
#include <span>
#include <vector>

namespace kelvora {

// One program the launcher starts: its button, its tray menu item and its file name in
// the program folder.
struct LauncherModule {
    enum class Group { Activities, Editors };

    Group group;
    QString button;
    QString trayItem;
    QString program;
    int tableRow; // the tray menu lists each group in the order of the program table
};

// The programs of the rows the launcher starts: the runners in the activities' group, the
// editors and viewers in the editors' group; the activities first, each group in the order
// of its buttons.
std::vector<LauncherModule> launcherModulesOf(std::span<const ProgramRow> rows);

// The modules of the suite's program table.
const std::vector<LauncherModule>& launcherModules();

} // namespace kelvora
