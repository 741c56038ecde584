#pragma once

#include "seatswap/RunnerTimings.h"
#include "seatswap/SeatRun.h"
#include "seatswap/StageActions.h"

#include "core/DateSource.h"
#include "core/MediaChoice.h"
#include "core/RunnerRandom.h"
#include "core/SeatChangeDocument.h"
#include "core/SeatScreenSettings.h"
#include "ui/Dialogs.h"
#include "ui/PresenterStage.h"
#include "ui/RunnerSounds.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace kelvora {

class AutoRandomStyle;
class AutoShuffleStyle;
class IntroSequence;
class LotDrawingStyle;
class LotsPanel;
class PresentationTopBar;
class RevealPanel;
class RevealStyle;
class SeatBoard;
class ShufflePanel;
class StudentListBox;

// The seat change's stage, "Kelvora 자리바꾸기": the seats under the front label, the intro,
// the reveal styles, the completion panel with the save, and the way back. It is shown
// through a PresentationDisplay at its design size, scaled to the screen.
class PresentationWindow : public QWidget, public StageActions, public PresenterStage {
    Q_OBJECT

public:
    static constexpr const char* Caption = "Kelvora 자리바꾸기";

    PresentationWindow(Dialogs& dialogs, const DateSource& dates, RunnerRandom& random, SoundPlayerFactory players,
                       const QString& programFolder);
    ~PresentationWindow() override;

    // Where message and save dialogs are parented (the display window).
    void setDialogParent(QWidget* parent) { dialogParent_ = parent; }
    // What a save writes besides the students and seats: media, settings, description.
    void setDocumentSource(std::function<SeatChangeDocument()> source) { documentSource_ = std::move(source); }

    // Media, layout, lot pictures and colours for a run on a copy of the opened file; the
    // random choices are kept in `music` and `picture`. Makes the picture, music and lot
    // draws in that order.
    void prepare(const SeatChangeDocument& opened, const SeatingSettings& settings, MediaChoice& music,
                 MediaChoice& picture, const SeatScreenSettings& screen);
    // After the engine: the note labels, auto focus and the teacher's view off.
    void finishSetUp();
    // The size the stage is designed for with these settings.
    static QSize designSize(const SeatScreenSettings& screen);
    // Re-seeds, places the panels for the stage's size, shows the date and starts the intro.
    void begin();
    // Every timer stopped and the sounds closed.
    void halt();

    SeatRun& run() override { return run_; }
    SeatBoard& board() override { return *board_; }
    RunnerSounds& sounds() override { return sounds_; }
    RunnerRandom& random() override { return random_; }
    const RunnerTimings& timings() const override { return timings_; }
    bool hideFixedSeats() const override { return screen_.hideFixedSeats; }
    int clientHeight() const override { return height(); }
    int viewportHeight() const override;
    void setViewportHeight(int height) override;
    void playSound(const QString& fileName) override;
    void finish() override;
    // A presenter remote drives the reveal style that is playing.
    bool presenterNext() override;
    bool presenterBack() override;

    PresentationTopBar* topBar() const { return topBar_; }
    QWidget* completionPanel() const { return completion_; }
    // The line of the completion panel that says which remembered seatings a save drops.
    QLabel* memoryNote() const { return memoryNote_; }
    QLabel* returningPanel() const { return returning_; }
    QWidget* banner() const { return banner_; }
    LotsPanel* lotsPanel() const { return lots_; }
    RevealPanel* autoRandomPanel() const { return autoRandomPanel_; }
    RevealPanel* lotPanel() const { return lotPanel_; }
    ShufflePanel* shufflePanel() const { return shufflePanel_; }
    StudentListBox* studentListBox() const { return studentList_; }
    AutoShuffleStyle* shuffleStyle() const { return shuffleStyle_; }

signals:
    // "시작 화면으로": the start window takes over again.
    void returnRequested();
    void quitRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildCompletionPanel();
    QWidget* buildBanner();
    void startStyle();
    void zoomBy(int step);
    void layOutAndLimitZoom();
    void captionListChanged(int index);
    void teachersViewToggled(bool on);
    void autoFocusToggled(bool on);
    // What "저장하기!" writes: the start window's values, this run's students and seats, and
    // the rules with the replaced seating remembered and, where the "@setup@" line would be
    // too long, without their oldest seatings. Returns how many seatings went.
    int documentToSave(SeatChangeDocument& document) const;
    void placeCompletionPanel();
    void save();
    void returnToStart();
    QWidget* dialogParent() const { return dialogParent_ ? dialogParent_ : const_cast<PresentationWindow*>(this); }

    Dialogs& dialogs_;
    const DateSource& dates_;
    RunnerRandom& random_;
    RunnerSounds sounds_;
    QString programFolder_;
    QWidget* dialogParent_ = nullptr;
    std::function<SeatChangeDocument()> documentSource_;

    SeatRun run_;
    SeatScreenSettings screen_;
    RunnerTimings timings_ = RunnerTimings::forSpeed(3);
    QPixmap background_;
    // The picture stretched to the stage once, so a paint of a few seats copies only their
    // part instead of stretching the whole picture again.
    QPixmap stretched_;

    PresentationTopBar* topBar_;
    SeatBoard* board_;
    QWidget* completion_;
    QLabel* memoryNote_ = nullptr;
    QLabel* returning_;
    QWidget* banner_;
    StudentListBox* studentList_;
    RevealPanel* autoRandomPanel_;
    RevealPanel* lotPanel_;
    LotsPanel* lots_;
    ShufflePanel* shufflePanel_;
    IntroSequence* intro_;
    AutoRandomStyle* autoRandom_;
    LotDrawingStyle* lotDrawing_;
    AutoShuffleStyle* shuffleStyle_;
    // The style playing now; none in the intro and after the finish.
    RevealStyle* playing_ = nullptr;
};

} // namespace kelvora
