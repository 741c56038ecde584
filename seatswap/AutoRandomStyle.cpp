/*
 * Reveals the students one after another with two timers that hand over to each other: nextTick()
 * moves on to the next student and starts the spin, and spinTick() shows passing seat numbers
 * until its count is full, then reveals the seat and starts the wait again. The spin is only show,
 * since the final seat is read from the run's new seating. row_ counts students from 1, and 0
 * means none yet.
 */
#include "seatswap/AutoRandomStyle.h"

#include "seatswap/RevealPanel.h"
#include "seatswap/SeatBoard.h"
#include "seatswap/StageActions.h"

#include "core/RunnerRandom.h"
#include "seating/SeatAssignmentEngine.h"
#include "ui/RunnerSounds.h"

namespace kelvora {

AutoRandomStyle::AutoRandomStyle(StageActions& stage, RevealPanel& panel, QObject* parent)
    : RevealStyle(stage, parent)
    , panel_(panel)
{
    connect(&next_, &QTimer::timeout, this, &AutoRandomStyle::nextTick);
    connect(&spin_, &QTimer::timeout, this, &AutoRandomStyle::spinTick);
}

void AutoRandomStyle::start()
{
    next_.setInterval(stage_.timings().nextAutoRandom);
    spin_.setInterval(stage_.timings().spin);
    beginReveal(panel_);
    row_ = 0;
    spins_ = 0;
    next_.start();
}

void AutoRandomStyle::stop()
{
    next_.stop();
    spin_.stop();
}

void AutoRandomStyle::nextTick()
{
    // A QTimer repeats by default; stopping it here keeps the next student from starting while
    // this one's number still spins.
    next_.stop();
    SeatRun& run = stage_.run();
    stage_.board().redraw(SeatCaptions::Mode::Reveal);
    const int total = run.studentCount();
    // With three students the ticks take rows 1, 2 and 3, and the fourth finds row_ at 3 and
    // finishes.
    if (row_ >= total) {
        panel_.hide();
        stage_.finish();
        return;
    }
    ++row_;
    const QString next = row_ < total ? QString::fromStdString(run.name(row_ + 1)) : QString();
    panel_.advance(row_, total, QString::fromStdString(run.note(row_)), next);
    spins_ = 0;
    spin_.start();
}

bool AutoRandomStyle::spinCandidate(int cell, bool fixedStudent) const
{
    const SeatRun& run = stage_.run();
    const auto i = static_cast<std::size_t>(cell);
    if (run.grid.active[i] == 0 || run.grid.student[i] != 0)
        return false;
    if (run.grid.fixed[i] != 0 && !fixedStudent)
        return false;
    if (run.settings.noGenderSeparation)
        return true;
    const std::string& gender = run.gender(row_);
    if (gender == StudentList::Boy)
        return run.grid.gender[i] == SeatGrid::BoySeat;
    if (gender == StudentList::Girl)
        return run.grid.gender[i] == SeatGrid::GirlSeat;
    return true;
}

int AutoRandomStyle::spinCell(bool fixedStudent)
{
    bool any = false;
    for (int cell = 0; cell < SeatGrid::CellCount && !any; ++cell)
        any = spinCandidate(cell, fixedStudent);
    // A fixed student on a seat of the other gender leaves nothing to draw from.
    if (!any)
        return SeatAssignmentEngine::seatOf(stage_.run().newSeating, row_);
    // Draws over all cells until one fits. The search above has found at least one candidate;
    // without that the loop would never end.
    int cell = stage_.random().pick(SeatGrid::CellCount);
    while (!spinCandidate(cell, fixedStudent))
        cell = stage_.random().pick(SeatGrid::CellCount);
    return cell;
}

void AutoRandomStyle::spinTick()
{
    spin_.stop();
    ++spins_;
    SeatRun& run = stage_.run();
    SeatBoard& board = stage_.board();
    const bool fixedStudent = run.isFixedStudent(row_);
    const int cell = spinCell(fixedStudent);
    // A fixed student's spin reads 0, unless fixed seats are hidden: then real seat numbers pass
    // by as for the others.
    const int shown = !fixedStudent || stage_.hideFixedSeats() ? board.seatNumber(cell) : 0;
    panel_.setSeatNumberText(seatNumberText(shown));
    spin_.start();
    if (spins_ < RunnerTimings::SpinTicks)
        return;

    spin_.stop();
    // A fixed seat that is not active gives the student no seat: nothing is revealed on the
    // grid and the number reads as 0.
    const int seat = SeatAssignmentEngine::seatOf(run.newSeating, row_);
    panel_.setSeatNumberText(seatNumberText(board.seatNumber(seat)));
    board.revealSeat(seat, row_);
    if (seat >= 0)
        board.highlight(seat);
    stage_.playSound(QStringLiteral("autorand_ok.wav"));
    board.autoFocus(seat);
    next_.start();
}

} // namespace kelvora
