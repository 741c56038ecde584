#pragma once

#include "seatswap/RevealStyle.h"

#include <QTimer>

namespace kelvora {

class RevealPanel;

// "자동 랜덤": for each student in reveal order a seat number spins through random free
// seats seven times and stops on the student's new seat.
class AutoRandomStyle : public RevealStyle {
    Q_OBJECT

public:
    AutoRandomStyle(StageActions& stage, RevealPanel& panel, QObject* parent = nullptr);

    void start() override;
    void stop() override;
    int currentRow() const { return row_; }

private:
    void nextTick();
    void spinTick();
    // A random seat the spin may show, or the student's own new seat when no seat fits.
    int spinCell(bool fixedStudent);
    bool spinCandidate(int cell, bool fixedStudent) const;

    RevealPanel& panel_;
    QTimer next_;
    QTimer spin_;
    int row_ = 0;
    int spins_ = 0;
};

} // namespace kelvora
