#pragma once

#include "ballot/engine/VoteRunTiming.h"

#include "core/DateSource.h"
#include "core/VoteRevealTiming.h"
#include "ui/Dialogs.h"
#include "ui/ModuleStarter.h"
#include "ui/SoundPlayer.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace kelvora {

// What the vote runner's windows are handed: the dialogs, the program starter, today's
// date, the sound players, the two folders and the intervals. The program passes the real
// ones; tests pass scripted dialogs, a recording starter and short intervals.
struct VoteRunnerServices {
    Dialogs& dialogs;
    ModuleStarter& modules;
    const DateSource& dates;
    SoundPlayerFactory sounds;
    // The current folder at start: settings file, test fill code, built-in media.
    QString startFolder;
    // The folder of the running program, where the vote editor lies.
    QString programFolder;
    VoteRunTiming timing = {};
    VoteRevealTiming revealTiming = {};
    // The random generator's seed, taken when the start window is created and when the
    // presentation is shown: the time in whole seconds.
    std::function<std::uint32_t()> seed;
};

} // namespace kelvora
