#pragma once

namespace kelvora {

// The height of a panel that grows open or shrinks closed, one step per 30 ms tick:
// slow at the ends, fast in the middle.
struct PanelGrowth {
    // The intro panel opens to 506 and the main stage closes from 530: the half heights.
    static constexpr int IntroHalf = 253;
    static constexpr int IntroOpen = 506;
    static constexpr int StageHalf = 265;

    // The next height while opening towards 2 x half; `open` once it is reached.
    static int opening(int height, int half, int open);
    // The next height while closing; 0 once it is reached.
    static int closing(int height, int half);
};

} // namespace kelvora
