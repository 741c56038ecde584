/*
 * Picks a stage's screen by falling preference and returns its index. A chosen screen is looked up
 * in two passes, name with size and then name alone, and it may be the teacher's own. Without a
 * match, one scan keeps the largest screen that is not the teacher's.
 */
#include "core/StageScreenChoice.h"

namespace kelvora {

namespace {

long long area(const StageScreenChoice::Screen& screen)
{
    // Widened before multiplying: 65536 by 32768 is already one more than a 32-bit int holds.
    return static_cast<long long>(screen.width) * screen.height;
}

int byName(const std::vector<StageScreenChoice::Screen>& screens, const StageScreenSetting& setting, bool sameSize)
{
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const auto& screen = screens[i];
        if (screen.name == setting.name &&
            (!sameSize || (screen.width == setting.width && screen.height == setting.height)))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

int StageScreenChoice::pick(const std::vector<Screen>& screens, int teacherScreen, const StageScreenSetting& setting)
{
    if (screens.empty())
        return -1;
    if (!setting.isAutomatic()) {
        if (const int exact = byName(screens, setting, true); exact >= 0)
            return exact;
        if (const int named = byName(screens, setting, false); named >= 0)
            return named;
    }
    int best = -1;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (static_cast<int>(i) == teacherScreen)
            continue;
        if (best < 0 || area(screens[i]) > area(screens[static_cast<std::size_t>(best)]))
            best = static_cast<int>(i);
    }
    if (best >= 0)
        return best;
    // Reached only when the single screen is the teacher's; an index outside the list, such as -1,
    // excludes nothing in the scan above.
    return teacherScreen >= 0 && teacherScreen < static_cast<int>(screens.size()) ? teacherScreen : 0;
}

} // namespace kelvora
