/*
 * Runs the opening as a chain of timers: delay, music, growing viewport, seats, banner, and then
 * the finished signal. Each stage stops its own timer and starts the next, so apart from the music
 * and sounds one stage is active at a time. The growing and the seat stage repeat their tick until
 * their goal is reached.
 */
#include "seatswap/IntroSequence.h"

#include "seatswap/SeatBoard.h"
#include "seatswap/StageActions.h"

#include "core/RunnerRandom.h"
#include "ui/RunnerSounds.h"

#include <QWidget>

#include <cstdlib>

namespace kelvora {

IntroSequence::IntroSequence(StageActions& stage, QWidget* banner, QObject* parent)
    : QObject(parent)
    , stage_(stage)
    , banner_(banner)
{
    connect(&delay_, &QTimer::timeout, this, &IntroSequence::delayTick);
    connect(&music_, &QTimer::timeout, this, &IntroSequence::musicTick);
    connect(&grow_, &QTimer::timeout, this, &IntroSequence::growTick);
    connect(&seats_, &QTimer::timeout, this, &IntroSequence::seatTick);
    connect(&bannerTimer_, &QTimer::timeout, this, &IntroSequence::bannerTick);
}

void IntroSequence::start()
{
    const RunnerTimings& timings = stage_.timings();
    delay_.setInterval(timings.introDelay);
    music_.setInterval(timings.musicStart);
    grow_.setInterval(timings.grow);
    seats_.setInterval(timings.seats);
    bannerTimer_.setInterval(timings.banner);
    counter_ = 0;
    // Every active seat pops up, whatever its seat gender digit.
    seatsToShow_ = stage_.run().counts.activeSeats;
    delay_.start();
}

void IntroSequence::stop()
{
    // Only the timers stop; the banner, the viewport and any music stay as they are.
    for (QTimer* timer : {&delay_, &music_, &grow_, &seats_, &bannerTimer_})
        timer->stop();
}

void IntroSequence::delayTick()
{
    delay_.stop();
    music_.start();
}

void IntroSequence::musicTick()
{
    music_.stop();
    grow_.start();
    RunnerSounds& sounds = stage_.sounds();
    // A music file that could not be opened is skipped, like every missing sound.
    if (sounds.music() && sounds.music()->isOpen())
        sounds.startMusic();
    stage_.playSound(QStringLiteral("winopen.wav"));
}

void IntroSequence::growTick()
{
    const int full = stage_.clientHeight() - 70;
    int height = stage_.viewportHeight();
    // The step is largest halfway and smallest at both ends. With full = 600 it is 2 at height 0,
    // 32 at 300 and 3 at 590. The added 2 keeps the height moving where the division gives 0.
    height += (full / 2 - std::abs(height - full / 2)) / 10 + 2;
    if (height < full) {
        stage_.setViewportHeight(height);
        return;
    }
    stage_.setViewportHeight(full);
    grow_.stop();
    // With no active seat the seat stage is skipped, together with its sound.
    if (seatsToShow_ == 0) {
        showBanner();
        return;
    }
    seats_.start();
    stage_.playSound(QStringLiteral("showseat.mp3"));
}

void IntroSequence::seatTick()
{
    SeatBoard& board = stage_.board();
    const SeatRun& run = stage_.run();
    if (counter_ < seatsToShow_) {
        int cell = stage_.random().pick(SeatGrid::CellCount);
        // Draws again until it hits an active cell not yet shown. This ends only while such a cell
        // is left, so seatsToShow_ must not exceed the active cells hidden at the start.
        while (run.grid.active[static_cast<std::size_t>(cell)] == 0 || board.seatShown(cell))
            cell = stage_.random().pick(SeatGrid::CellCount);
        board.showSeat(cell);
        ++counter_;
    }
    if (counter_ >= seatsToShow_) {
        seats_.stop();
        stage_.sounds().stopEffect(QStringLiteral("showseat.mp3"));
        showBanner();
        // From here seatsShown() reports 0 again, even though the seats stay on the board.
        counter_ = 0;
    }
}

void IntroSequence::showBanner()
{
    banner_->show();
    banner_->raise();
    bannerTimer_.start();
    stage_.playSound(QStringLiteral("start.wav"));
}

void IntroSequence::bannerTick()
{
    bannerTimer_.stop();
    banner_->hide();
    emit finished();
}

} // namespace kelvora
