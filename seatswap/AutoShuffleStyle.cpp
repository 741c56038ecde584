/*
 * Shuffles the seats on the board itself until the user stops and confirms the result. shuffle_
 * drives the swaps, hide_ and show_ slide the viewport shut and open, and soundRepeat_ plays the
 * sound again. The panel's buttons and the presenter's calls go through the same toggleShuffle()
 * and confirm(), and the captions on the shuffle and hide buttons are the state the toggles read.
 * Each step changes the run's grid directly, so whatever stands there at confirm() is the result.
 */
#include "seatswap/AutoShuffleStyle.h"

#include "seatswap/SeatBoard.h"
#include "seatswap/ShufflePanel.h"
#include "seatswap/StageActions.h"

#include "core/RunnerRandom.h"
#include "seating/SeatAssignmentEngine.h"
#include "ui/RunnerSounds.h"

#include <QPushButton>

#include <cstdlib>

namespace kelvora {
namespace {

// Compared with the button texts to tell which way a toggle goes, so the two captions of a pair
// must stay different.
const QString ShuffleCaption = QStringLiteral("뒤섞기!");
const QString StopCaption = QStringLiteral("그만!");
const QString HideCaption = QStringLiteral("화면 가리기");
const QString ShowCaption = QStringLiteral("화면 보이기");
const QString ConfirmCaption = QStringLiteral("결과 확정!");
const QString ConfirmAgainCaption = QStringLiteral("한 번 더 누르면 확정!");
const QString ShuffleSound = QStringLiteral("randall_ok.mp3");

} // namespace

AutoShuffleStyle::AutoShuffleStyle(StageActions& stage, ShufflePanel& panel, QObject* parent)
    : RevealStyle(stage, parent)
    , panel_(panel)
{
    shuffle_.setInterval(RunnerTimings::ShuffleMs);
    hide_.setInterval(RunnerTimings::HideShowMs);
    show_.setInterval(RunnerTimings::HideShowMs);
    connect(&shuffle_, &QTimer::timeout, this, &AutoShuffleStyle::shuffleTick);
    connect(&hide_, &QTimer::timeout, this, &AutoShuffleStyle::hideTick);
    connect(&show_, &QTimer::timeout, this, &AutoShuffleStyle::showTick);
    connect(&soundRepeat_, &QTimer::timeout, this, [this] { stage_.playSound(ShuffleSound); });
    connect(panel_.shuffleButton(), &QPushButton::clicked, this, &AutoShuffleStyle::toggleShuffle);
    connect(panel_.hideButton(), &QPushButton::clicked, this, &AutoShuffleStyle::toggleHide);
    connect(panel_.confirmButton(), &QPushButton::clicked, this, &AutoShuffleStyle::confirm);
}

void AutoShuffleStyle::start()
{
    SeatRun& run = stage_.run();
    stage_.setViewportHeight(stage_.clientHeight() - 150);
    QWidget* stage = panel_.parentWidget();
    placeBottomPanel(panel_, stage->width(), stage->height());
    // Without gender separation every seat takes either gender during the shuffle; confirm()
    // writes definite genders back.
    if (run.settings.noGenderSeparation)
        run.grid.gender.fill(SeatGrid::EitherSeat);
    stage_.board().redraw(SeatCaptions::Mode::Reveal);
    panel_.shuffleButton()->setText(ShuffleCaption);
    panel_.hideButton()->setText(HideCaption);
    panel_.confirmButton()->setEnabled(true);
    shuffled_ = false;
    setConfirmArmed(false);
    panel_.show();
    panel_.raise();
}

void AutoShuffleStyle::stop()
{
    for (QTimer* timer : {&shuffle_, &hide_, &show_, &soundRepeat_})
        timer->stop();
}

bool AutoShuffleStyle::presenterNext()
{
    if (panel_.isHidden())
        return false;
    // Three presses lead through: the first starts the shuffle, the second stops it and arms, the
    // third confirms. Arming comes after toggleShuffle(), which disarms.
    if (confirmArmed_) {
        confirm();
    } else if (shuffling() || shuffled_) {
        if (shuffling())
            toggleShuffle();
        setConfirmArmed(true);
    } else {
        toggleShuffle();
    }
    return true;
}

bool AutoShuffleStyle::presenterBack()
{
    // Going back needs a shuffle that has run and stopped: it shuffles again, and toggleShuffle()
    // takes the arming away.
    if (panel_.isHidden() || shuffling() || !shuffled_)
        return false;
    toggleShuffle();
    return true;
}

void AutoShuffleStyle::setConfirmArmed(bool armed)
{
    confirmArmed_ = armed;
    panel_.confirmButton()->setText(armed ? ConfirmAgainCaption : ConfirmCaption);
}

void AutoShuffleStyle::toggleShuffle()
{
    setConfirmArmed(false);
    stage_.board().redraw(SeatCaptions::Mode::Reveal);
    // The whole board was just redrawn, so no marked pair is left to undo; -1 stands for no seat.
    markedA_ = -1;
    markedB_ = -1;
    RunnerSounds& sounds = stage_.sounds();
    if (panel_.shuffleButton()->text() == ShuffleCaption) {
        panel_.shuffleButton()->setText(StopCaption);
        shuffle_.start();
        shuffled_ = true;
        if (!sounds.soundsOff()) {
            stage_.playSound(ShuffleSound);
            if (soundLengthMs_ > 0)
                soundRepeat_.start(soundLengthMs_);
        }
        return;
    }
    panel_.shuffleButton()->setText(ShuffleCaption);
    shuffle_.stop();
    if (!sounds.soundsOff()) {
        soundRepeat_.stop();
        sounds.stopEffect(ShuffleSound);
    }
}

void AutoShuffleStyle::shuffleTick()
{
    const auto [d, e] = SeatAssignmentEngine::shuffleStep(stage_.run().grid, stage_.random(), stage_.run().rules);
    SeatBoard& board = stage_.board();
    // Only the two seats that changed and the two marked before need drawing again: a
    // whole redraw would build 288 captions 33 times a second for four seats.
    board.redrawSeats({markedA_, markedB_, d, e});
    board.highlight(d);
    board.highlight(e);
    // Remembered so that the next tick can redraw this pair without its highlight.
    markedA_ = d;
    markedB_ = e;
}

void AutoShuffleStyle::toggleHide()
{
    stage_.playSound(QStringLiteral("winopen.wav"));
    if (panel_.hideButton()->text() == HideCaption) {
        panel_.hideButton()->setText(ShowCaption);
        hide_.start();
        show_.stop();
    } else {
        panel_.hideButton()->setText(HideCaption);
        hide_.stop();
        show_.start();
    }
}

void AutoShuffleStyle::hideTick()
{
    const int full = stage_.clientHeight() - 150;
    int height = stage_.viewportHeight();
    // The step is smallest at both ends and largest halfway. With a full height of 600 it is 0 / 5
    // + 2 = 2 at 600 and 300 / 5 + 2 = 62 at 300; the 2 keeps the slide from standing still at the
    // ends.
    height -= (full / 2 - std::abs(height - full / 2)) / 5 + 2;
    if (height <= 0) {
        height = 0;
        hide_.stop();
    }
    stage_.setViewportHeight(height);
}

void AutoShuffleStyle::showTick()
{
    const int full = stage_.clientHeight() - 150;
    int height = stage_.viewportHeight();
    // The same curve upwards: from 0 the first step is 2, and the last one is cut off at the full
    // height.
    height += (full / 2 - std::abs(height - full / 2)) / 5 + 2;
    if (height >= full) {
        height = full;
        show_.stop();
    }
    stage_.setViewportHeight(height);
}

void AutoShuffleStyle::confirm()
{
    // The shuffle is stopped before the grid is read, so no later tick can move a student after
    // the genders are written.
    if (panel_.hideButton()->text() == ShowCaption)
        toggleHide();
    if (panel_.shuffleButton()->text() == StopCaption)
        toggleShuffle();
    SeatRun& run = stage_.run();
    // A taken seat gets its student's gender and an empty active one becomes a boy's seat. A
    // student whose gender is neither leaves the seat as EitherSeat.
    if (run.settings.noGenderSeparation) {
        for (std::size_t i = 0; i < run.grid.student.size(); ++i) {
            const int student = run.grid.student[i];
            if (student != 0) {
                const std::string& gender = run.gender(student);
                if (gender == StudentList::Boy)
                    run.grid.gender[i] = SeatGrid::BoySeat;
                else if (gender == StudentList::Girl)
                    run.grid.gender[i] = SeatGrid::GirlSeat;
            } else if (run.grid.active[i] != 0 && run.grid.gender[i] == SeatGrid::EitherSeat) {
                run.grid.gender[i] = SeatGrid::BoySeat;
            }
        }
    }
    setConfirmArmed(false);
    panel_.hide();
    stage_.finish();
}

} // namespace kelvora
