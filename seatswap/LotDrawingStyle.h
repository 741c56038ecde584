#pragma once

#include "seatswap/RevealStyle.h"

#include <QTimer>

namespace kelvora {

class LotsPanel;
class RevealPanel;

// "제비 뽑기": for each student the lots are scattered, a click on one reveals the
// student's new seat, which blinks until the next student.
class LotDrawingStyle : public RevealStyle {
    Q_OBJECT

public:
    LotDrawingStyle(StageActions& stage, RevealPanel& panel, LotsPanel& lots, QObject* parent = nullptr);

    void start() override;
    void stop() override;
    // Draws for the student: the lowest-numbered lot still lying there, while lots wait.
    bool presenterNext() override;
    int currentRow() const { return row_; }

private:
    void nextTick();
    void lotClicked(int lot);
    void revealTick();
    void afterRevealTick();
    void pauseTick();
    void blinkTick();

    RevealPanel& panel_;
    LotsPanel& lots_;
    QTimer next_;
    QTimer reveal_;
    QTimer afterReveal_;
    QTimer pause_;
    QTimer blink_;
    int row_ = 0;
    int blinkSeat_ = -1;
};

} // namespace kelvora
