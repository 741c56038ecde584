#pragma once

#include "core/DateSource.h"
#include "ui/Dialogs.h"
#include "ui/ModuleStarter.h"
#include "ui/SoundPlayer.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace kelvora {

// What every runner's windows are handed, one way for all of them: the program passes the
// real services and folders, tests scripted dialogs, a recording starter, a fixed date,
// recording players, folders of their own and a fixed seed. A runner that needs more (its
// intervals, a page opener) derives its own services from this.
struct RunnerServices {
    Dialogs& dialogs;
    ModuleStarter& modules;
    const DateSource& dates;
    SoundPlayerFactory sounds;
    // The current folder at start: the base folder of the duty draw and vote programs.
    QString startFolder;
    // The folder of the running program, where the editors lie; the seat change runner's
    // base folder.
    QString programFolder;
    // The random generator's seed, taken when the start window is created and when the
    // presentation is shown.
    std::function<std::uint32_t()> seed = clockSeed;

    // The time in whole seconds, as the programs seed.
    static std::uint32_t clockSeed();
};

} // namespace kelvora
