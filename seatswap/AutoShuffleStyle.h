#pragma once

#include "seatswap/RevealStyle.h"

#include <QTimer>

namespace kelvora {

class ShufflePanel;

// "자동 뒤섞기": the previous seating is shuffled live, two seats every 30 ms, while the
// teacher lets it run; the grid can be hidden meanwhile, and "결과 확정!" ends it.
class AutoShuffleStyle : public RevealStyle {
    Q_OBJECT

public:
    AutoShuffleStyle(StageActions& stage, ShufflePanel& panel, QObject* parent = nullptr);

    // The shuffle sound is repeated at its own length; 0 arms no repeat.
    void setShuffleSoundLength(int ms) { soundLengthMs_ = ms; }
    void start() override;
    void stop() override;
    bool shuffling() const { return shuffle_.isActive(); }
    bool soundRepeating() const { return soundRepeat_.isActive(); }

    // One tick of the shuffle: one engine step, a redraw, the two seats marked.
    void shuffleTick();

private:
    void toggleShuffle();
    void toggleHide();
    void hideTick();
    void showTick();
    void confirm();

    ShufflePanel& panel_;
    QTimer shuffle_;
    QTimer hide_;
    QTimer show_;
    QTimer soundRepeat_;
    int soundLengthMs_ = 0;
};

} // namespace kelvora
