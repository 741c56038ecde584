#pragma once

#include <cstdint>

namespace kelvora {

// The runners' pseudo-random generator. One seed gives one sequence, so an engine fed the
// same generator state gives the same result.
class RunnerRandom {
public:
    explicit RunnerRandom(std::uint32_t state = 0) : state_(state) { }

    void seed(std::uint32_t state) { state_ = state; }
    std::uint32_t state() const { return state_; }

    // Advances the state and yields bits 16 to 30 of it: 0..32767.
    int draw()
    {
        state_ = state_ * 22695477u + 1u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }

    // A pick from k values, 0..k-1. A pick from nothing still draws and gives 0.
    int pick(int k)
    {
        const int value = draw();
        return k > 0 ? value % k : 0;
    }

private:
    std::uint32_t state_;
};

} // namespace kelvora
