#pragma once

#include "dutydraw/DutyTimings.h"
#include "ui/RunnerServices.h"

namespace kelvora {

// What the duty draw runner's windows are handed: the runners' services and the draw's
// intervals, which tests shorten.
struct DutyRunnerServices : RunnerServices {
    DutyTimings timings;
};

} // namespace kelvora
