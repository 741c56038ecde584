#pragma once

namespace kelvora {

// The intervals of the duty draw's timers, in milliseconds.
struct DutyTimings {
    // From "시작" to the prepared presentation, while the loading panel shows.
    int loadingMs = 800;
    int introMs = 2000;
    int musicMs = 1000;
    int growMs = 30;
    int logoMs = 3000;
    int nextDutyMs = 500;
    int rollMs = 50;
    int gridMs = 30;
    int slideMs = 50;
};

} // namespace kelvora
