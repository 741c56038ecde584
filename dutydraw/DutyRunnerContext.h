#pragma once

#include "dutydraw/DutyTimings.h"
#include "ui/SoundPlayer.h"

#include <QString>

namespace kelvora {

class DateSource;
class Dialogs;
class ModuleStarter;

// What the duty draw runner's windows are handed by the program (or by a test).
struct DutyRunnerContext {
    Dialogs& dialogs;
    const DateSource& dates;
    ModuleStarter& modules;
    SoundPlayerFactory sounds;
    // The folder the program was started in: settings file and built-in media.
    QString startFolder;
    // The folder of the program file, where the editor is found.
    QString programFolder;
    DutyTimings timings;
};

} // namespace kelvora
