#pragma once

namespace kelvora {

// One tick of each moving part of the duty draw's stage, in pixels. Each step is fast in
// the middle of its way and slow at its ends; done() says the part has arrived (the value
// is then clamped to its end).
namespace DutyStageMotion {

inline constexpr int PanelHeight = 450;
inline constexpr int GridHeight = 418;
inline constexpr int PanelTop = 91;
inline constexpr int RaisedPanelTop = 51;

struct Step {
    int value = 0;
    bool done = false;
};

// The main panel opening, from height 0 to 450.
Step grow(int height);
// The duty grid closing to height 0, and opening to 418.
Step hideGrid(int height);
Step showGrid(int height);
// The main panel sliding up from top 91 to 51 once the draw is done.
Step slideUp(int top);

} // namespace DutyStageMotion

} // namespace kelvora
