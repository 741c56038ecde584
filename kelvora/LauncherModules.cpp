/*
 * Turns rows of the program table into the launcher's list of modules, sorted for its buttons.
 * launcherModules() keeps one such list for the whole run, and an index into it identifies a
 * module to its callers.
 */
#include "kelvora/LauncherModules.h"

#include "kelvora/ProgramTable.h"
#include "ui/GuiTools.h"

#include <algorithm>

namespace kelvora {

std::vector<LauncherModule> launcherModulesOf(std::span<const ProgramRow> rows)
{
    using Group = LauncherModule::Group;
    std::vector<std::pair<int, LauncherModule>> placed;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const ProgramRow& program = rows[row];
        // A place of 0 keeps a program out of the launcher; other values only order the buttons.
        if (program.launcherPlace == 0)
            continue;
        const QString caption = gui::fromUtf8(program.caption);
        const Group group = program.kind == ProgramKind::Runner ? Group::Activities : Group::Editors;
        // The tray text gets its access key in brackets: caption "Quiz" with key 'Q' gives
        // "Quiz(&Q)". row still counts the skipped rows.
        placed.push_back({program.launcherPlace,
                          {group, caption, QStringLiteral("%1(&%2)").arg(caption, QChar(program.trayKey)),
                           gui::fromUtf8(program.folder), row}});
    }
    // Sorts by group, then place. Activities comes first because the enum declares it first; rows
    // with equal places keep their table order.
    std::ranges::stable_sort(placed, {}, [](const auto& entry) { return std::pair {entry.second.group, entry.first}; });
    std::vector<LauncherModule> modules;
    for (auto& entry : placed)
        modules.push_back(std::move(entry.second));
    return modules;
}

const std::vector<LauncherModule>& launcherModules()
{
    static const std::vector<LauncherModule> modules = launcherModulesOf(programTable);
    return modules;
}

} // namespace kelvora
