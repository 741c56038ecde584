/*
 * Reveals the finished seating student by student, each time after a lot is taken. One round runs
 * nextTick, lotClicked, revealTick, afterRevealTick and pauseTick, which starts next_ again; the
 * blink timer runs beside it from the reveal to the next round. row_ is the 1-based student of the
 * round, and the round after the last student finishes the stage.
 */
#include "seatswap/LotDrawingStyle.h"

#include "seatswap/LotsPanel.h"
#include "seatswap/RevealPanel.h"
#include "seatswap/SeatBoard.h"
#include "seatswap/StageActions.h"

#include "core/RunnerRandom.h"
#include "seating/SeatAssignmentEngine.h"
#include "ui/RunnerSounds.h"

namespace kelvora {

LotDrawingStyle::LotDrawingStyle(StageActions& stage, RevealPanel& panel, LotsPanel& lots, QObject* parent)
    : RevealStyle(stage, parent)
    , panel_(panel)
    , lots_(lots)
{
    connect(&next_, &QTimer::timeout, this, &LotDrawingStyle::nextTick);
    connect(&reveal_, &QTimer::timeout, this, &LotDrawingStyle::revealTick);
    connect(&afterReveal_, &QTimer::timeout, this, &LotDrawingStyle::afterRevealTick);
    connect(&pause_, &QTimer::timeout, this, &LotDrawingStyle::pauseTick);
    connect(&blink_, &QTimer::timeout, this, &LotDrawingStyle::blinkTick);
    connect(&lots_, &LotsPanel::lotClicked, this, &LotDrawingStyle::lotClicked);
}

void LotDrawingStyle::start()
{
    const RunnerTimings& timings = stage_.timings();
    next_.setInterval(timings.nextLot);
    reveal_.setInterval(timings.lotReveal);
    afterReveal_.setInterval(timings.afterLotReveal);
    pause_.setInterval(timings.pauseBeforeNextLot);
    blink_.setInterval(timings.blink);
    beginReveal(panel_);
    QWidget* stage = lots_.parentWidget();
    // The panel needs a parent widget, whose size places it: on a 1024x768 parent it goes to (248,
    // 264), which leaves 111 pixels below its 393.
    lots_.move(stage->width() / 2 - 264, stage->height() - 504);
    row_ = 0;
    blinkSeat_ = -1;
    next_.start();
}

void LotDrawingStyle::stop()
{
    for (QTimer* timer : {&next_, &reveal_, &afterReveal_, &pause_, &blink_})
        timer->stop();
}

void LotDrawingStyle::nextTick()
{
    next_.stop();
    blink_.stop();
    SeatRun& run = stage_.run();
    const int total = run.studentCount();
    if (row_ >= total) {
        panel_.hide();
        lots_.hide();
        stage_.finish();
        return;
    }
    ++row_;
    // The last student has no successor, so the name stays empty instead of reading a row past the
    // end.
    const QString next = row_ < total ? QString::fromStdString(run.name(row_ + 1)) : QString();
    panel_.advance(row_, total, QString::fromStdString(run.note(row_)), next);
    // Read after advance has moved the progress. With a maximum of 25 and progress at 3, 23 lots
    // are laid out; scatter caps larger numbers at 30.
    lots_.scatter(panel_.progressMaximum() - panel_.progress() + 1, stage_.random());
    panel_.setSeatNumberText(QString());
    lots_.setEnabled(true);
    lots_.show();
    lots_.raise();
}

void LotDrawingStyle::lotClicked(int lot)
{
    // One click per student: the panel stays disabled until the next student.
    if (!lots_.isEnabled() || lots_.isHidden())
        return;
    lots_.lot(lot)->hide();
    lots_.setEnabled(false);
    // The same redraw as in the unlit half of the blink, so a seat left highlighted when the blink
    // stopped returns to its normal look.
    stage_.board().redraw(SeatCaptions::Mode::Reveal);
    reveal_.start();
}

bool LotDrawingStyle::presenterNext()
{
    // The same test as in lotClicked, so a press during a reveal or pause reports false and
    // changes nothing.
    if (!lots_.isEnabled() || lots_.isHidden())
        return false;
    // Not a random lot: which lot is taken is show only, and a draw here would change the
    // generator's stream that places the lots.
    for (int lot = 1; lot <= LotsPanel::LotCount; ++lot) {
        if (!lots_.lot(lot)->isHidden()) {
            lotClicked(lot);
            return true;
        }
    }
    return false;
}

void LotDrawingStyle::revealTick()
{
    reveal_.stop();
    SeatRun& run = stage_.run();
    SeatBoard& board = stage_.board();
    // The seat comes from the seating already worked out; the number of the lot taken has no part
    // in it.
    const int seat = SeatAssignmentEngine::seatOf(run.newSeating, row_);
    panel_.setSeatNumberText(seatNumberText(board.seatNumber(seat)));
    panel_.setSeatNumberVisible(true);
    // Set before the blink timer starts, since blinkTick highlights this seat.
    blinkSeat_ = seat;
    board.highlight(seat);
    blink_.start();
    // The seat still shows its number; the next redraw shows the student.
    board.placeStudent(seat, row_);
    stage_.playSound(QStringLiteral("tag_ok.wav"));
    board.autoFocus(seat);
    lots_.hide();
    afterReveal_.start();
}

void LotDrawingStyle::afterRevealTick()
{
    afterReveal_.stop();
    stage_.board().redraw(SeatCaptions::Mode::Reveal);
    pause_.start();
}

void LotDrawingStyle::pauseTick()
{
    pause_.stop();
    // The gap before the next student is therefore both intervals, pause_ and then next_.
    next_.start();
}

void LotDrawingStyle::blinkTick()
{
    // The visibility of the panel's number is the only blink state, which keeps number and seat
    // highlight in step.
    if (panel_.seatNumberVisible()) {
        panel_.setSeatNumberVisible(false);
        stage_.board().redraw(SeatCaptions::Mode::Reveal);
    } else {
        panel_.setSeatNumberVisible(true);
        stage_.board().highlight(blinkSeat_);
    }
}

} // namespace kelvora
