#pragma once

#include "netballot_host/engine/HostVoteSession.h"
#include "netballot_host/engine/StudentRoll.h"
#include "netballot_host/web/WebLimits.h"
#include "ui/Dialogs.h"
#include "ui/PresenterStage.h"
#include "ui/SoundPlayer.h"

#include "core/DateSource.h"
#include "core/MediaChoice.h"
#include "core/RunnerRandom.h"
#include "core/VoteRevealTiming.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <memory>

namespace kelvora {

class PresentationDisplay;
class PresentationStage;
class RunnerSounds;
class VoteResultScreen;
class VoteServer;
class WebVoteServer;

// What the start window hands to the presentation.
struct HostSetup {
    VoteList votes;
    // E: the students the teacher expects.
    int expectedStudents = 30;
    quint16 port = 0;
    // Shown to the students as typed.
    QString shownAddress;
    QString shownPort;
    // Browsers join too on this port (QtHttpServer); 0 when they do not.
    quint16 webPort = 0;
    MediaChoice music;
    bool soundsOff = false;
    QString startFolder;
    int quietMsBeforeEarlyEnd = HostVoteSession::QuietMsBeforeEarlyEnd;
    WebLimits webLimits;
    // One student, one vote for the browsers: the class list's numbers; empty when off.
    StudentRoll roll;
};

// The networked vote in front of the class: the server, the four stages led by "NEXT ▷",
// the log and the end panel with the results. Lives from "시작하기" to the program's end.
class HostPresentation : public QObject, public PresenterStage {
    Q_OBJECT

public:
    // The pacing of the vote content.
    static constexpr int ContentDelayMs = 600;
    static constexpr int ContentIntervalMs = 80;

    // revealTiming: the result screen's intervals; tests pass shorter ones.
    HostPresentation(Dialogs& dialogs, const DateSource& dates, SoundPlayerFactory sounds,
                     VoteRevealTiming revealTiming = {}, QObject* parent = nullptr);
    ~HostPresentation() override;

    // Starts listening. On failure nothing is shown and `failure` says why, in words a
    // teacher understands.
    bool start(const HostSetup& setup, QString& failure);
    // Shows the presentation full screen, stage 1, and starts the music.
    void show();

    int stage() const { return static_cast<int>(session_->stage()); }
    const HostVoteSession& session() const { return *session_; }
    quint16 port() const;
    // The web page's port; 0 when browsers do not join.
    quint16 webPort() const;
    WebVoteServer* webServer() const { return web_; }
    PresentationStage* stageWidget() const { return stage_; }
    PresentationDisplay* display() const { return display_.get(); }
    VoteResultScreen* resultScreen() const { return result_; }

    // The remote presses "NEXT ▷" while it is enabled; leaving the voting once everyone
    // voted, which ends the vote for every PC, takes a second press. Then
    // "투표 결과 확인하기!" and the result screen's "시작!" and "Next ▷".
    bool presenterNext() override;
    bool endArmed() const { return endArmed_; }

public slots:
    void next();
    // "투표 결과 확인하기!": the result screen from the first item, bars up to the votes counted.
    void revealResult();
    void saveResult();

signals:
    // The presentation window was closed or "종료" pressed: the program ends.
    void closed();

private:
    void goToContent();
    void beginSending();
    void sendNextContent();
    void goToVoting();
    // "NEXT ▷" in stage 3; asks first while students could still vote.
    void leaveVoting();
    void goToEnd();
    void updateVoting();
    void offerEarlyEnd();

    void joined(HostVoteSession::ConnectionId id);
    void catchUp(HostVoteSession::ConnectionId id);
    void left(bool lostVoter);
    template <typename Server> void listenTo(Server* server);
    void received(const HostVoteSession::Receipt& receipt);
    void showRoll();
    void allowAgain(const QString& number);
    void log(const QString& line);
    void playEffect(const QString& fileName);

    Dialogs& dialogs_;
    const DateSource& dates_;
    HostSetup setup_;
    RunnerRandom random_;
    std::unique_ptr<HostVoteSession> session_;
    VoteServer* server_ = nullptr;
    WebVoteServer* web_ = nullptr;
    RunnerSounds* sounds_;
    PresentationStage* stage_;
    VoteResultScreen* result_;
    std::unique_ptr<PresentationDisplay> display_;
    QTimer contentDelay_;
    QTimer contentTimer_;
    // Runs from the start of the vote and from each vote counted.
    QTimer quietTimer_;
    bool earlyEndOffered_ = false;
    bool endArmed_ = false;
    // Votes counted from PC clients, which vote without a number.
    int pcVotes_ = 0;
    QByteArray content_;
};

} // namespace kelvora
