#pragma once

#include "groupdraw/GroupRun.h"
#include "groupdraw/GroupRunnerServices.h"
#include "groupdraw/GroupStageReveal.h"
#include "groupdraw/engine/GroupPickRound.h"

#include "core/RunnerRandom.h"
#include "ui/PresenterStage.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace kelvora {

class GroupStage;
class PresentationDisplay;
class RunnerSounds;

// The group draw's stage in front of the class: the groups revealed in the chosen style,
// the speaking order one by one, or one student picked at a time; then the done panel.
// One tick drives every movement; the presenter's next and back step through it.
class GroupPresentation : public QObject, public PresenterStage {
    Q_OBJECT

public:
    GroupPresentation(const GroupRunnerServices& services, RunnerRandom& random, QObject* parent = nullptr);
    ~GroupPresentation() override;

    // Prepares the picture and the music (a random choice keeps its pick in the run's
    // document), shows the stage full screen and plays the run. In the pick-one mode the
    // run's picks grow with every pick.
    void start(GroupRun& run);

    PresentationDisplay* display() const { return display_; }
    GroupStage* stage() const { return stage_; }
    RunnerSounds& sounds() const { return *sounds_; }
    bool revealDone() const { return revealDone_; }
    bool spinning() const { return spinLeft_ > 0; }

    // During a reveal: the next step at once. Pick-one: a new spin (nothing while one runs).
    bool presenterNext() override;
    // During a reveal: the last step taken back.
    bool presenterBack() override;

signals:
    void saveRequested();
    void printRequested();
    void csvRequested();
    void pictureRequested();
    // Pick-one: `position` was added to the run's picks.
    void picked(int position);
    // Pick-one: everyone had had a turn; the run's picks were cleared for a new round.
    void pickRoundRestarted();
    // "시작 화면으로": the start window takes over again.
    void returnedToStart();
    // "종료" or the window was closed: the program ends.
    void quitRequested();

private:
    void connectStage();
    void preparePicture();
    void setUpStage();
    QString studentName(int position) const;
    void onTick();
    void onRevealEvent(GroupStageReveal::Event event);
    void showRevealStatus();
    void finishReveal();
    void startSpin();
    void spinTick();
    void finishSpin();
    void showPicked();
    void backToStart();
    void stopEverything();
    void playEffect(const QString& file);

    const GroupRunnerServices& services_;
    RunnerRandom& random_;
    GroupRun* run_ = nullptr;
    GroupStage* stage_;
    PresentationDisplay* display_;
    RunnerSounds* sounds_;
    GroupStageReveal reveal_;
    QTimer tick_;
    bool revealDone_ = false;

    std::unique_ptr<GroupPickRound> round_;
    GroupPickRound::Pick pick_;
    // Ticks of the spin still to run, and the ticks until the name changes next.
    int spinLeft_ = 0;
    int spinWait_ = 0;
    int spinGap_ = 1;
};

} // namespace kelvora
