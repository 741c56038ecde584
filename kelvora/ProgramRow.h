#pragma once

namespace kelvora {

enum class ProgramKind { Launcher, Runner, Editor, Viewer, Client };

// One program of the suite as the launcher shows it: a row of the program table that
// CMake writes into "kelvora/ProgramTable.h".
struct ProgramRow {
    const char* folder;
    const char* caption; // UTF-8
    ProgramKind kind;
    const char* version;
    int launcherPlace; // the button's place in its group from 1; 0 when not in the launcher
    char trayKey;      // the tray menu item's key
};

} // namespace kelvora
