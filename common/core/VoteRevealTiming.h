#pragma once

#include <algorithm>

namespace kelvora {

// The intervals of the result reveal, in milliseconds. The defaults are the reveal as the
// class sees it; tests divide them to run a whole reveal in a moment.
struct VoteRevealTiming {
    int quickStepMs = 70;
    // The unrevealed answers blink: shown this long, then hidden that long.
    int blinkShownMs = 400;
    int blinkHiddenMs = 150;
    // From one reveal to the choice of the next result the bars climb to.
    int pickMs = 2000;
    int climbStartMs = 50;
    // Within climbSlowUnits of the next result a climb step takes
    // climbSlowestMs - climbSlowStepMs * (units left).
    int climbSlowestMs = 800;
    int climbSlowStepMs = 75;
    int climbSlowUnits = 10;
    // From the bar reaching a result to that answer's reveal.
    int revealMs = 1000;

    // Every interval divided by `factor`, none below 1 ms.
    VoteRevealTiming dividedBy(int factor) const
    {
        const auto divide = [factor](int ms) { return std::max(1, ms / std::max(1, factor)); };
        VoteRevealTiming timing = *this;
        timing.quickStepMs = divide(quickStepMs);
        timing.blinkShownMs = divide(blinkShownMs);
        timing.blinkHiddenMs = divide(blinkHiddenMs);
        timing.pickMs = divide(pickMs);
        timing.climbStartMs = divide(climbStartMs);
        timing.climbSlowestMs = divide(climbSlowestMs);
        timing.climbSlowStepMs = std::max(0, climbSlowStepMs / std::max(1, factor));
        timing.revealMs = divide(revealMs);
        return timing;
    }
};

} // namespace kelvora
