#pragma once

#include "ballot/engine/VoteRunTiming.h"

#include "core/VoteRevealTiming.h"
#include "ui/RunnerServices.h"

namespace kelvora {

// What the vote runner's windows are handed: the runners' services and the vote's
// intervals, which tests shorten.
struct VoteRunnerServices : RunnerServices {
    VoteRunTiming timing = {};
    VoteRevealTiming revealTiming = {};
};

} // namespace kelvora
