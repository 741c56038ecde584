#pragma once

#include "core/StageScreenSetting.h"

#include <string>
#include <vector>

namespace kelvora {

// Which connected screen a stage goes to. The teacher's screen is the one the start window
// is on; the stage belongs on another one, the projector, when there is one.
class StageScreenChoice {
public:
    struct Screen {
        std::string name;
        int width = 0;
        int height = 0;
    };

    // The index into `screens` of the stage's screen, -1 when there is no screen at all.
    // A chosen screen is found by its name and size, or by its name alone when its size
    // changed (a projector at another resolution); a chosen screen that is not connected,
    // and "자동", take the largest screen other than the teacher's (the first of equals);
    // with one screen the stage shares it with the teacher.
    static int pick(const std::vector<Screen>& screens, int teacherScreen, const StageScreenSetting& setting);
};

} // namespace kelvora
