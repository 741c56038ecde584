#pragma once

namespace kelvora {

// The presentation's timer intervals in milliseconds for a speed from 1 (fast) to 5 (slow).
struct RunnerTimings {
    int introDelay;
    int musicStart;
    int grow;
    int seats;
    int banner;
    int nextAutoRandom;
    int spin;
    int nextLot;
    int lotReveal;
    int afterLotReveal;
    int pauseBeforeNextLot;
    int blink;

    static constexpr int ShuffleMs = 30;
    static constexpr int HideShowMs = 30;
    static constexpr int AutoFocusMs = 30;
    static constexpr int SpinTicks = 7;

    static constexpr RunnerTimings forSpeed(int p)
    {
        return {500 * p + 500, 400 * p - 200, 10 * p,        10 * p,        1000 * p,      250 * p - 240,
                20 * p - 10,   200 * p - 100, 200 * p - 100, 200 * p - 100, 400 * p - 200, 65 * p - 15};
    }
};

} // namespace kelvora
