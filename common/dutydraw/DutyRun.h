#pragma once

#include "core/DutyDrawDocument.h"
#include "core/RunnerSettings.h"

namespace kelvora {

// One presentation of the duty draw: the opened file's data with the run settings of the
// start window over it, and the runner's own options.
struct DutyRun {
    enum class Method { OneByOne = 0, AllAtOnce = 1 };

    DutyDrawDocument document;
    Method method = Method::OneByOne;
    RunnerSettings settings;
};

} // namespace kelvora
