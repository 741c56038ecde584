#pragma once

#include <algorithm>

namespace kelvora {

// The vote runner's intervals in milliseconds. Tests divide them to run a whole vote in a
// moment.
struct VoteRunTiming {
    int loadingMs = 800;
    int introDelayMs = 2000;
    int nextVoterMs = 1500;
    int animationStepMs = 30;
    // How often the waiting panel takes the keyboard back.
    int focusMs = 300;

    VoteRunTiming dividedBy(int factor) const
    {
        const auto divide = [factor](int ms) { return std::max(1, ms / std::max(1, factor)); };
        return {divide(loadingMs), divide(introDelayMs), divide(nextVoterMs), divide(animationStepMs), divide(focusMs)};
    }
};

} // namespace kelvora
