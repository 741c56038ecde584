#pragma once

#include "seatswap/RunnerTimings.h"

#include <QString>

namespace kelvora {

class RunnerRandom;
class RunnerSounds;
class SeatBoard;
struct SeatRun;

// What the intro and the reveal styles use of the presentation window.
class StageActions {
public:
    virtual ~StageActions() = default;

    virtual SeatRun& run() = 0;
    virtual SeatBoard& board() = 0;
    virtual RunnerSounds& sounds() = 0;
    virtual RunnerRandom& random() = 0;
    virtual const RunnerTimings& timings() const = 0;
    virtual bool hideFixedSeats() const = 0;
    virtual int clientHeight() const = 0;
    virtual int viewportHeight() const = 0;
    virtual void setViewportHeight(int height) = 0;
    // Stops, rewinds and plays an effect ("tag_ok.wav"); skipped with sounds off and for a
    // file that could not be opened.
    virtual void playSound(const QString& fileName) = 0;
    // The last student is revealed or the shuffle confirmed: the completion panel.
    virtual void finish() = 0;
};

} // namespace kelvora
