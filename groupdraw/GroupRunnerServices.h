#pragma once

#include "grouping/GroupingEngine.h"
#include "ui/RunnerServices.h"

namespace kelvora {

// The stage's intervals, which tests shorten.
struct GroupStageTimings {
    // The animation tick of the stage.
    int tickMs = 30;
};

// What the group draw runner's windows are handed: the runners' services and the stage's
// intervals.
struct GroupRunnerServices : RunnerServices {
    GroupStageTimings timings;
    // The engine's work bounds; tests shrink them to reach what a search cannot decide.
    GroupingBudgets budgets;
};

} // namespace kelvora
