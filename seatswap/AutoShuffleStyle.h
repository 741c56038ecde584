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
    // Next starts the shuffle, stops it, and only a further next confirms the result: a
    // single press never ends the run. Back after a stop shuffles again.
    bool presenterNext() override;
    bool presenterBack() override;
    // A stop by the remote waits for a second next before the result is confirmed.
    bool confirmArmed() const { return confirmArmed_; }
    bool soundRepeating() const { return soundRepeat_.isActive(); }

    // One tick of the shuffle: one engine step, a redraw, the two seats marked.
    void shuffleTick();

private:
    void toggleShuffle();
    void toggleHide();
    void hideTick();
    void showTick();
    void confirm();
    void setConfirmArmed(bool armed);

    ShufflePanel& panel_;
    QTimer shuffle_;
    QTimer hide_;
    QTimer show_;
    QTimer soundRepeat_;
    int soundLengthMs_ = 0;
    bool shuffled_ = false;
    // The seats the last tick marked; the next tick redraws them with its own two.
    int markedA_ = -1;
    int markedB_ = -1;
    bool confirmArmed_ = false;
};

} // namespace kelvora
