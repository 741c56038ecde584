#pragma once

#include "core/GroupDrawDocument.h"
#include "core/GroupSettings.h"
#include "core/RunnerSettings.h"

#include <string>
#include <vector>

namespace kelvora {

// One run of the group draw runner, as the start window hands it to the presentation.
struct GroupRun {
    enum class Mode { Groups, SpeakingOrder, PickOne };
    Mode mode = Mode::Groups;

    // The file as opened. A start from a student list or another activity's file holds
    // that file's students and a new document's settings, and `path` is empty: nothing of
    // the run is written back.
    GroupDrawDocument document;
    std::string path;

    // This run's choices on the start window.
    GroupSettings::Style style = GroupSettings::Style::OneByOne;
    int speed = 3;

    // Groups: each group's name and its members as 0-based positions in the document's
    // student list, in the drawn order, and each group's leader (a position, or -1).
    std::vector<std::string> groupNames;
    std::vector<std::vector<int>> groups;
    std::vector<int> leaders;

    // SpeakingOrder: every student of the list, as positions, in the drawn order.
    std::vector<int> order;

    // PickOne: the students picked in this round so far, in pick order; the file keeps
    // them so that the next lesson goes on with the round.
    std::vector<int> picked;

    // The runner's own settings at the start: sounds off, window mode.
    RunnerSettings settings;
};

} // namespace kelvora
