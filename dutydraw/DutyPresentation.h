#pragma once

#include "dutydraw/DutyAssignmentEngine.h"
#include "dutydraw/DutyRun.h"
#include "dutydraw/DutyRunnerServices.h"
#include "dutydraw/OneByOneDutyDraw.h"

#include "core/RunnerRandom.h"
#include "ui/PresenterStage.h"

#include <QObject>
#include <QTimer>

#include <string>
#include <vector>

namespace kelvora {

class DutyStage;
class PresentationDisplay;
class RunnerSounds;

// The duty draw presentation window (800 by 600): the intro, the draw by the chosen
// method, the done panel with its save, and the way back to the start window. Every step
// is a timer tick, as the stage shows it.
class DutyPresentation : public QObject, public PresenterStage {
    Q_OBJECT

public:
    DutyPresentation(const DutyRunnerServices& services, RunnerRandom& random, QObject* parent = nullptr);
    ~DutyPresentation() override;

    // Prepares the picture and the sounds (a random choice keeps its pick in `run`), resets
    // the stage, takes the previous holders and shows the window; the intro starts.
    void start(DutyRun& run);

    PresentationDisplay* display() const { return display_; }
    DutyStage* stage() const { return stage_; }
    RunnerSounds& sounds() const { return *sounds_; }
    // The duty list as the draw has left it so far.
    const DutyList& duties() const { return run_.document.duties; }
    bool drawDone() const { return done_; }

    // The remote on the all-at-once panel: next draws ("랜덤!"), the next one asks for one
    // more press, and that one confirms ("결과 확정!"); back draws again. One by one the
    // draw runs by itself.
    bool presenterNext() override;
    bool presenterBack() override;
    bool confirmArmed() const { return confirmArmed_; }

signals:
    // "시작 화면으로!", or a draw the engine gave up: the start window takes over again.
    void returnedToStart();
    // "종료" or the window was closed: the program ends.
    void quitRequested();

private:
    void connectStage();
    void resetStage();
    void preparePicture();
    void stopEverything();

    void onIntro();
    void onMusic();
    void onGrow();
    void onLogo();
    void onNextDuty();
    void onRoll();
    void onHideGrid();
    void onShowGrid();
    void onSlideUp();

    void finishOneByOne();
    void drawAllAtOnce();
    void toggleGrid();
    void confirmAllAtOnce();
    void setConfirmArmed(bool armed);
    bool allAtOnceWaiting() const;
    void showDone();
    void save();
    void backToStart();
    void giveUp(const std::string& message);
    void showDuties();

    const DutyRunnerServices& services_;
    RunnerRandom& random_;
    DutyRun run_;
    DutyAssignmentEngine::Counts counts_;
    std::vector<std::string> previousHolders_;
    OneByOneDutyDraw oneByOne_;
    bool done_ = false;
    bool drawnAllAtOnce_ = false;
    bool confirmArmed_ = false;

    DutyStage* stage_;
    PresentationDisplay* display_;
    RunnerSounds* sounds_;
    QTimer intro_;
    QTimer music_;
    QTimer grow_;
    QTimer logo_;
    QTimer nextDuty_;
    QTimer roll_;
    QTimer hideGrid_;
    QTimer showGrid_;
    QTimer slideUp_;
};

} // namespace kelvora
