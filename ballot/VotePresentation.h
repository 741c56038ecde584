#pragma once

#include "ballot/VoteRunnerServices.h"
#include "ballot/engine/TestFillCode.h"
#include "ballot/engine/VoteSession.h"

#include "core/RunnerRandom.h"
#include "core/VoteDocument.h"
#include "ui/PresenterStage.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;
class QTableView;

namespace kelvora {

class DateLabel;
class IntroPanel;
class RunnerSounds;
class StudentTableModel;
class VoteEndPanel;
class VoteResultScreen;
class VoterCallPanel;
class VotingPanel;

// The vote runner's stage (800x600, shown through a PresentationDisplay): the intro, then
// each voter called forward and voting on every item with the number keys, then the end
// panel with the result reveal and the save.
class VotePresentation : public QWidget, public PresenterStage {
    Q_OBJECT

public:
    static constexpr int Width = 800;
    static constexpr int Height = 600;
    static constexpr int StageTop = 35;
    static constexpr int StageHeight = 530;

    enum class Phase { Waiting, Intro, Calling, Voting, Thanks, Ended };

    // Takes `sounds`, prepared for this vote.
    VotePresentation(VoteRunnerServices& services, const VoteDocument& document, RunnerSounds* sounds,
                     RunnerRandom& random, bool soundsOff, QWidget* parent = nullptr);
    ~VotePresentation() override;

    // The window is shown: the intro opens after its delay.
    void begin();

    Phase phase() const { return phase_; }
    const VoteSession& session() const { return *session_; }
    // The widget that takes the keys now (the call panel or the voting stage); null
    // while nobody votes.
    QWidget* keyReceiver() const;
    bool pointerHidden() const { return pointerHidden_; }
    VoteResultScreen* resultScreen() const { return result_; }
    VoteEndPanel* endPanel() const { return end_; }

    // The remote: "투표 시작하기", the called voter's Enter, then "투표 결과 확인하기!" and
    // the result screen's "시작!" and "Next ▷". The call panel reads Enter itself.
    bool presenterNext() override;
    bool readsKey(const QKeyEvent& event) const override;

signals:
    void quitRequested();

private:
    void createTopBar();
    void createStage();
    void reset();
    void openIntro();
    void stepIntro();
    void startVoting();
    void nextVoter();
    void enterVoting();
    void checkTestFill(const QString& typedBefore);
    void vote(char key);
    void stepStageClosing();
    void endVoting();
    void keepFocus();
    void showPointer();
    void revealResult();

    VoteRunnerServices& services_;
    VoteDocument document_;
    VoterRoll voters_;
    std::unique_ptr<VoteSession> session_;
    RunnerSounds* sounds_;
    RunnerRandom& random_;
    bool soundsOff_;
    TestFillCode testFill_;
    Phase phase_ = Phase::Waiting;
    bool introClosing_ = false;
    bool pointerHidden_ = false;

    QTimer introDelay_;
    QTimer introAnimation_;
    QTimer nextVoter_;
    QTimer stageAnimation_;
    QTimer focus_;

    DateLabel* date_ = nullptr;
    QWidget* stage_ = nullptr;
    QLabel* title_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* hint_ = nullptr;
    QTableView* students_ = nullptr;
    StudentTableModel* studentModel_ = nullptr;
    VotingPanel* voting_ = nullptr;
    IntroPanel* intro_ = nullptr;
    VoterCallPanel* call_ = nullptr;
    QWidget* thanks_ = nullptr;
    VoteEndPanel* end_ = nullptr;
    VoteResultScreen* result_ = nullptr;
};

} // namespace kelvora
