/*
 * Runs the teacher's side of a networked vote through four stages: joining, sending the content,
 * voting and the end. start opens a server for the PC clients and, when a web port is set, one for
 * browsers; both work on the same HostVoteSession, which holds the stage, the voters and the
 * tallies. What the students do arrives through joined, left and received, and the teacher moves
 * on through next or presenterNext. Timers pace the sending and decide when an early end is
 * offered. start has to succeed before show, next or the result methods are called, as they use
 * the session and setup it stores.
 */
#include "netballot_host/HostPresentation.h"

#include "netballot_host/ContentScreen.h"
#include "netballot_host/HostEndPanel.h"
#include "netballot_host/HostTexts.h"
#include "netballot_host/JoinScreen.h"
#include "netballot_host/PresentationStage.h"
#include "netballot_host/RollPanel.h"
#include "netballot_host/StatusPanel.h"
#include "netballot_host/VoteServer.h"
#include "netballot_host/VotingScreen.h"
#include "netballot_host/web/WebJoinPanel.h"
#include "netballot_host/web/WebVoteServer.h"
#include "protocol/VoteMessages.h"
#include "ui/GuiTools.h"
#include "ui/PresentationDisplay.h"
#include "ui/RunnerSounds.h"
#include "ui/VoteResultScreen.h"

#include "core/Cp949.h"
#include "core/VoteResultFile.h"
#include "ui/FileRequests.h"

#include <QDateTime>
#include <QFile>
#include <QPushButton>

namespace kelvora {
namespace {

// Received bytes as one line of the log: decoded, control characters shown as "?".
QString shownText(const std::string& bytes)
{
    // Decoding comes first, so that Korean text is checked as characters and not as single bytes.
    // A line break is not printable either: "1\n2" is shown as "1?2" and stays on one log line.
    QString shown = QString::fromStdString(cp949::toUtf8(bytes));
    for (QChar& c : shown) {
        if (!c.isPrint())
            c = QLatin1Char('?');
    }
    return shown;
}

} // namespace

// Only creates and connects the parts: no port is opened before start, and the display is not
// entered before show.
HostPresentation::HostPresentation(Dialogs& dialogs, const DateSource& dates, SoundPlayerFactory sounds,
                                   VoteRevealTiming revealTiming, QObject* parent)
    : QObject(parent)
    , dialogs_(dialogs)
    , dates_(dates)
    , random_(static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch()))
    , sounds_(new RunnerSounds(RunnerSounds::Runner::NetworkedVote, std::move(sounds), this))
    , stage_(new PresentationStage)
    , result_(new VoteResultScreen(stage_, revealTiming))
    , display_(std::make_unique<PresentationDisplay>(stage_))
{
    display_->setWindowTitle(gui::fromUtf8(hostTexts::Title));
    display_->setPresenterStage(this);
    // The pause before sending happens once per run, while contentTimer_ keeps repeating until
    // sendNextContent stops it.
    contentDelay_.setSingleShot(true);
    contentDelay_.setInterval(ContentDelayMs);
    contentTimer_.setInterval(ContentIntervalMs);
    connect(&contentDelay_, &QTimer::timeout, this, &HostPresentation::beginSending);
    connect(&contentTimer_, &QTimer::timeout, this, &HostPresentation::sendNextContent);
    quietTimer_.setSingleShot(true);
    connect(&quietTimer_, &QTimer::timeout, this, &HostPresentation::offerEarlyEnd);
    connect(stage_->status()->nextButton(), &QPushButton::clicked, this, &HostPresentation::next);
    connect(stage_->quitButton(), &QPushButton::clicked, display_.get(), &QWidget::close);
    connect(display_.get(), &PresentationDisplay::closed, this, &HostPresentation::closed);
    connect(stage_->endPanel(), &HostEndPanel::saveRequested, this, &HostPresentation::saveResult);
    connect(stage_->endPanel(), &HostEndPanel::revealRequested, this, &HostPresentation::revealResult);
}

HostPresentation::~HostPresentation()
{
    // The server's sockets report to the session; both go before the display.
    delete server_;
    server_ = nullptr;
    delete web_;
    web_ = nullptr;
}

// Whatever can fail is done on local objects, and the members are replaced only after the ports
// are open. On false, an earlier session and its servers are still in place and failure holds the
// text for the teacher.
bool HostPresentation::start(const HostSetup& setup, QString& failure)
{
    // Declared before the servers, so on an early return it is destroyed after them; they hold a
    // reference to it.
    auto session = std::make_unique<HostVoteSession>(setup.votes);
    auto server = std::make_unique<VoteServer>(*session, this);
    if (!server->listen(setup.port)) {
        failure = QStringLiteral("포트 %1번으로 서버를 열 수 없습니다.\n"
                                 "다른 프로그램이 이 포트를 쓰고 있거나 쓸 수 없는 번호입니다.\n"
                                 "[포트 번호]를 다른 번호로 바꾼 뒤 다시 [시작하기]를 눌러 주세요.\n\n(%2)")
                      .arg(setup.port)
                      .arg(server->errorString());
        return false;
    }
    auto web = std::make_unique<WebVoteServer>(*session, setup.webLimits, this);
    web->setShownAddress(setup.shownAddress);
    // Web port 0 means no voting by browser. The object is created all the same, so the later code
    // uses web_ without a null check and asks isListening where it matters.
    if (setup.webPort != 0 && !web->listen(setup.webPort)) {
        failure = QStringLiteral("웹 포트 %1번으로 웹 브라우저용 투표를 열 수 없습니다.\n"
                                 "다른 프로그램이 이 포트를 쓰고 있거나 쓸 수 없는 번호입니다.\n"
                                 "[웹 포트]를 다른 번호로 바꾼 뒤 다시 [시작하기]를 눌러 주세요.\n\n(%2)")
                      .arg(setup.webPort)
                      .arg(web->errorString());
        return false;
    }
    // The old servers refer to the old session, so they have to go before session_ is replaced.
    delete server_;
    delete web_;
    setup_ = setup;
    // Moving the pointer leaves the session at its address, so the references held by the new
    // servers stay valid.
    session_ = std::move(session);
    server_ = server.release();
    web_ = web.release();
    listenTo(server_);
    listenTo(web_);
    connect(web_, &WebVoteServer::dropped, this, [this] {
        log(QStringLiteral(
            "웹 브라우저에서 알 수 없는 메시지를 받아 버렸습니다. (이 접속의 다음 메시지부터는 세기만 합니다)"));
    });
    connect(web_, &WebVoteServer::droppedInAll, this, [this](int count) {
        log(QStringLiteral("웹 브라우저 한 접속이 끊겼습니다. 이 접속에서 버린 메시지는 모두 %1개입니다.").arg(count));
    });
    // The connection belongs to web_ and ends when that server is deleted.
    connect(stage_->joinScreen()->webPanel(), &WebJoinPanel::addressEdited, web_, &WebVoteServer::setShownAddress);
    pcVotes_ = 0;
    // Student numbers are checked by the browser server alone, so a roll has no effect unless that
    // server is listening.
    const bool roll = web_->isListening() && !setup.roll.empty();
    if (roll) {
        web_->useRoll(setup.roll);
        connect(web_, &WebVoteServer::rollChanged, this, &HostPresentation::showRoll);
        connect(stage_->votingScreen()->rollPanel(), &RollPanel::releaseRequested, this, &HostPresentation::allowAgain);
        // PC clients keep their protocol and vote without a number: counted apart.
        connect(server_, &VoteServer::received, this, [this](const HostVoteSession::Receipt& receipt) {
            if (receipt.kind == HostVoteSession::Receipt::Kind::Counted)
                log(QStringLiteral("학생 번호 없이 PC에서 받은 투표: 모두 %1표").arg(++pcVotes_));
        });
    }
    stage_->votingScreen()->rollPanel()->setVisible(roll);
    showRoll();

    stage_->showStage(1);
    stage_->status()->setConnected(0);
    stage_->joinScreen()->setAddress(setup.shownAddress, setup.shownPort);
    stage_->joinScreen()->setWebPort(web_->port());
    // Cleared before the first lines of the new run are written, or they would be lost.
    stage_->status()->clearLog();
    log(QStringLiteral("==========Kelvora 인터넷 연동 투표=========="));
    log(QStringLiteral("서버가 활성화 되었습니다."));
    if (web_->isListening())
        log(QStringLiteral("웹 브라우저용 투표를 %1번 포트에서 엽니다.").arg(web_->port()));
    if (roll)
        log(QStringLiteral("웹 브라우저는 학생 번호로 한 번만 투표합니다. (명단 %1명)")
                .arg(setup.roll.students().size()));
    return true;
}

// The PC clients' server and the browsers' server report alike.
template <typename Server> void HostPresentation::listenTo(Server* server)
{
    // The two classes need no common base for this, but each must have signals with these names
    // and fitting arguments, or the template does not compile.
    connect(server, &Server::joined, this, &HostPresentation::joined);
    connect(server, &Server::left, this, &HostPresentation::left);
    connect(server, &Server::received, this, &HostPresentation::received);
    connect(server, &Server::full, this, [this] {
        log(QStringLiteral("접속이 너무 많아 새 접속을 끊었습니다. (최대 %1명)").arg(HostVoteSession::MaxConnections));
    });
    connect(server, &Server::flooded, this,
            [this] { log(QStringLiteral("너무 많은 데이터를 보낸 접속을 끊었습니다.")); });
}

quint16 HostPresentation::port() const
{
    // 0 until start has succeeded for the first time.
    return server_ ? server_->port() : 0;
}

quint16 HostPresentation::webPort() const
{
    return web_ ? web_->port() : 0;
}

void HostPresentation::show()
{
    // Seeded again before prepare is handed random_, so the sequence depends on the second of
    // showing and not on when this object was created.
    random_.seed(static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch()));
    sounds_->prepare(setup_.music, setup_.startFolder, random_, setup_.soundsOff);
    sounds_->startMusic();
    display_->enter(PresentationStage::DesignSize, false);
}

void HostPresentation::next()
{
    // A step may leave the stage as it is, for example when the teacher does not answer a question
    // with yes.
    switch (session_->stage()) {
    case HostVoteSession::Stage::Joining:
        goToContent();
        return;
    case HostVoteSession::Stage::Content:
        goToVoting();
        return;
    case HostVoteSession::Stage::Voting:
        leaveVoting();
        return;
    case HostVoteSession::Stage::Ended:
        return;
    }
}

// Returns whether the key press was used. An open result is offered it first; at the last stage it
// opens the result; otherwise it acts like a click on NEXT.
bool HostPresentation::presenterNext()
{
    if (result_->presenterNext())
        return true;
    if (session_->stage() == HostVoteSession::Stage::Ended) {
        // The result is already open and had no use for the key, so it is not opened a second
        // time.
        if (!result_->isHidden())
            return false;
        revealResult();
        return true;
    }
    // next() does not look at the button itself. Without this check a key press during the sending
    // would start the vote before all students have the content.
    if (!stage_->status()->nextButton()->isEnabled())
        return false;
    // With everyone voted nothing would ask before the vote ends for every PC.
    if (session_->stage() == HostVoteSession::Stage::Voting && session_->noVoteOutstanding() && !endArmed_) {
        // The first press only arms and writes the log line; the second goes through to next().
        // While votes are outstanding this step is skipped, because leaveVoting then asks a
        // question of its own.
        endArmed_ = true;
        log(QStringLiteral("NEXT를 한 번 더 누르면 투표를 마칩니다."));
        return true;
    }
    endArmed_ = false;
    next();
    return true;
}

// Starts a chain of timers: contentDelay_ calls beginSending once, and contentTimer_ then calls
// sendNextContent again and again until no target is left.
void HostPresentation::goToContent()
{
    const int connected = session_->connectedCount();
    // The question appears only when the numbers differ, for example 28 connected and 30 expected.
    // Without a yes nothing has changed yet, and students can go on joining.
    if (connected != setup_.expectedStudents &&
        dialogs_.message(display_.get(), gui::fromUtf8(hostTexts::Caption),
                         QStringLiteral("현재 접속한 학생 수와 초기에 설정한 학생수가 같지 않습니다.\n"
                                        "그래도 계속하시겠습니까?"),
                         Dialogs::Icon::Question, Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return;
    log(QStringLiteral("2단계로 이동하기 위해 준비중입니다..."));
    session_->startContent();
    stage_->contentScreen()->showProgress(0, session_->contentTargetCount());
    stage_->showStage(2);
    log(QStringLiteral("2단계로 이동되었습니다."));
    log(QStringLiteral("투표 내용을 전송합니다..."));
    // Stays off until sendNextContent finds no further target.
    stage_->status()->nextButton()->setEnabled(false);
    contentDelay_.start();
}

void HostPresentation::beginSending()
{
    // Encoded once and kept, because catchUp sends the same bytes to students who come later.
    content_ = QByteArray::fromStdString(VoteMessages::content(session_->votes()));
    contentTimer_.start();
}

void HostPresentation::sendNextContent()
{
    if (const auto target = session_->nextContentTarget()) {
        // The id does not tell here which kind of client it belongs to, so both servers are handed
        // it.
        server_->send(*target, content_);
        web_->sendContent(*target);
        stage_->contentScreen()->showProgress(session_->contentSentCount(), session_->contentTargetCount());
        return;
    }
    contentTimer_.stop();
    stage_->contentScreen()->showDone();
    log(QStringLiteral("투표 내용을 전송 완료"));
    stage_->status()->nextButton()->setEnabled(true);
}

void HostPresentation::goToVoting()
{
    log(QStringLiteral("3단계로 이동하기 위해 준비중입니다..."));
    // Moves the session to the voting stage and yields the connections that are to be told to
    // start.
    const auto voters = session_->startVoting();
    stage_->votingScreen()->hideLines();
    earlyEndOffered_ = false;
    // The quiet time runs from the start of the vote, and received starts it afresh with each
    // counted vote.
    quietTimer_.start(setup_.quietMsBeforeEarlyEnd);
    server_->send(voters, QByteArray(VoteMessages::Start));
    web_->sendStart(voters);
    stage_->showStage(3);
    log(QStringLiteral("3단계로 이동되었습니다."));
    stage_->status()->nextButton()->setEnabled(false);
    log(QStringLiteral("투표 결과를 수신 중입니다..."));
    // Has the last word on NEXT: the disabling above lasts only if someone can still vote.
    updateVoting();
}

// Sets the line on the voting screen and the NEXT button together, trying the most complete state
// first. With 30 voters, 30 votes mean all have voted; 28 votes and two lost PCs show the lost
// voters; 28 votes with two students still connected keep NEXT off until the early end is offered.
void HostPresentation::updateVoting()
{
    // left can call this in any stage, and outside the voting NEXT follows other rules.
    if (session_->stage() != HostVoteSession::Stage::Voting)
        return;
    VotingScreen* screen = stage_->votingScreen();
    screen->showVotes(session_->receivedVotes(), session_->notVoted());
    bool canGoOn = true;
    if (session_->allVoted()) {
        screen->showAllVoted();
    } else if (session_->noVoteOutstanding()) {
        // Students whose PCs were lost can no longer vote; the class need not wait for them.
        screen->showLostVoters(session_->lostVoters());
    } else if (earlyEndOffered_) {
        // Whole seconds for the screen: 45500 ms is passed as 45.
        screen->showEarlyEnd(session_->notVoted(), setup_.quietMsBeforeEarlyEnd / 1000);
    } else {
        // Someone can still vote, for example a student who came after everyone else voted.
        screen->hideLines();
        canGoOn = false;
    }
    stage_->status()->nextButton()->setEnabled(canGoOn);
}

// One silent PC (hung, half a vote sent, a refused vote) must not hold the whole class:
// after a while without a new vote the teacher may end with the votes received.
void HostPresentation::offerEarlyEnd()
{
    if (session_->stage() != HostVoteSession::Stage::Voting)
        return;
    // Stays offered: a student who joins later does not hold the class either.
    earlyEndOffered_ = true;
    // NEXT is already enabled in this case. The flag above is still set first, so it counts for
    // someone who joins afterwards.
    if (session_->noVoteOutstanding())
        return;
    log(QStringLiteral("한동안 새 투표가 없습니다. 아직 %1명이 투표하지 않았습니다.").arg(session_->notVoted()));
    updateVoting();
}

void HostPresentation::leaveVoting()
{
    if (!session_->noVoteOutstanding()) {
        // Votes are outstanding and no early end has been offered, so the vote stays open.
        if (!earlyEndOffered_)
            return;
        const QString question = QStringLiteral("아직 %1명이 투표하지 않았습니다.\n"
                                                "지금까지 받은 %2명의 투표로 투표를 마치시겠습니까?")
                                     .arg(session_->notVoted())
                                     .arg(session_->receivedVotes());
        // After any answer but yes the voting goes on. earlyEndOffered_ stays set, so NEXT can be
        // pressed again later.
        if (dialogs_.message(display_.get(), gui::fromUtf8(hostTexts::Caption), question, Dialogs::Icon::Question,
                             Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
            return;
        // The count is read again, as votes may have come in while the question was open.
        log(QStringLiteral("%1명이 투표하지 않은 채 투표를 마칩니다.").arg(session_->notVoted()));
    }
    goToEnd();
}

void HostPresentation::goToEnd()
{
    log(QStringLiteral("4단계로 이동하기 위해 준비중입니다..."));
    // Otherwise the quiet time could still run out after the vote has ended.
    quietTimer_.stop();
    // The session changes stage before the end is sent, so whatever the clients send in reply
    // meets a session that has ended.
    const auto ended = session_->end();
    server_->send(ended, QByteArray(VoteMessages::End));
    web_->sendEnd(ended);
    stage_->showStage(4);
    log(QStringLiteral("4단계로 이동되었습니다."));
    stage_->status()->nextButton()->setEnabled(false);
}

void HostPresentation::joined(HostVoteSession::ConnectionId id)
{
    stage_->status()->setConnected(session_->connectedCount());
    log(QStringLiteral("한명이 접속했습니다. - 현재 %1명").arg(session_->connectedCount()));
    playEffect(QStringLiteral("connect.wav"));
    // Only while the paced sending runs: showProgress hides the finished line, which has to stay
    // once showDone has brought it up.
    if (session_->stage() == HostVoteSession::Stage::Content && contentTimer_.isActive())
        stage_->contentScreen()->showProgress(session_->contentSentCount(), session_->contentTargetCount());
    catchUp(id);
}

// A student who comes after the paced sending, while the vote is still open, is sent what
// the others were sent; in stage 3 the student is asked to vote at once.
void HostPresentation::catchUp(HostVoteSession::ConnectionId id)
{
    // The session decides what this student still has to get; with neither flag set nothing is
    // sent.
    const HostVoteSession::CatchUp owed = session_->catchUp(id);
    if (owed.content) {
        server_->send(id, content_);
        web_->sendContent(id);
    }
    // Has to follow the content, because a client ignores a start that comes without any.
    if (owed.start) {
        server_->send(id, QByteArray(VoteMessages::Start));
        web_->sendStart({id});
        log(QStringLiteral("늦게 접속한 학생에게 투표 내용을 보내고 투표를 시작하게 했습니다. - 투표할 학생 %1명")
                .arg(session_->expectedVotes()));
        // The new voter can turn NEXT off again: after 30 of 30 votes a 31st student leaves one
        // outstanding, unless the early end has already been offered.
        updateVoting();
    } else if (owed.content) {
        log(QStringLiteral("늦게 접속한 학생에게 투표 내용을 보냈습니다."));
    }
}

void HostPresentation::left(bool lostVoter)
{
    stage_->status()->setConnected(session_->connectedCount());
    log(QStringLiteral("한명이 접속을 끊었습니다. - 현재 %1명").arg(session_->connectedCount()));
    if (session_->stage() == HostVoteSession::Stage::Content && !contentDelay_.isActive())
        stage_->contentScreen()->showProgress(session_->contentSentCount(), session_->contentTargetCount());
    // This may have been the last student the class was waiting for, and updateVoting then enables
    // NEXT.
    if (lostVoter) {
        log(QStringLiteral("투표하지 않은 학생의 접속이 끊겼습니다."));
        updateVoting();
    }
}

void HostPresentation::received(const HostVoteSession::Receipt& receipt)
{
    using Kind = HostVoteSession::Receipt::Kind;
    switch (receipt.kind) {
    case Kind::Counted:
        playEffect(QStringLiteral("elect_ok.wav"));
        // Only a counted vote restarts the quiet time. Refused or ignored messages do not put off
        // the early end, however many arrive.
        quietTimer_.start(setup_.quietMsBeforeEarlyEnd);
        updateVoting();
        return;
    case Kind::Refused:
        // Once per student: the student still counts as not voted and may send a valid vote.
        if (!receipt.repeated)
            log(QStringLiteral("올바르지 않은 투표를 받아 세지 않았습니다: %1 (%2)")
                    .arg(shownText(receipt.text), QString::fromStdString(receipt.reason)));
        return;
    case Kind::Ignored:
        log(QStringLiteral("투표 시간이 아닐 때 받은 메시지를 무시했습니다: ") + shownText(receipt.text));
        return;
    // Nothing to do here: a flooded connection is logged through the server's own flooded signal,
    // connected in listenTo.
    case Kind::Pending:
    case Kind::Flooded:
        return;
    }
}

void HostPresentation::showRoll()
{
    // The whole list is handed over each time, so a student who votes drops out of it and one
    // allowed to vote again comes back.
    stage_->votingScreen()->rollPanel()->showStudents(web_->roll().notVoted());
}

// After a dispute (someone voted with another's number) the teacher lets the number vote
// again; the vote already counted stays, as nothing tells whose it was.
void HostPresentation::allowAgain(const QString& number)
{
    if (web_->allowAgain(number))
        log(QStringLiteral("%1번 학생이 다시 투표할 수 있게 했습니다. (다시 투표 허용)").arg(number));
    else
        log(QStringLiteral("%1번은 투표한 번호가 아니어서 그대로 둡니다.").arg(number));
}

void HostPresentation::revealResult()
{
    VoteResultScreen::Content content;
    content.votes = session_->votes();
    content.tallies = session_->tallies();
    // The votes received, not the students expected: when 20 votes came in, an answer chosen by
    // all 20 reaches the maximum.
    content.barMaximum = session_->receivedVotes();
    result_->open(content, VoteResultScreen::modeOfListIndex(stage_->endPanel()->revealMode()),
                  VoteResultScreen::Sounds::of(*sounds_), sounds_->soundsOff());
}

void HostPresentation::saveResult()
{
    const QString path = dialogs_.saveFile(display_.get(),
                                           fileRequests::toSave(VoteResultFile::Filter, VoteResultFile::Extension));
    // No path was chosen, so nothing is written and no message appears.
    if (path.isEmpty())
        return;
    // Read once, so the date stored in the result and the one passed to save agree even around
    // midnight.
    const CivilDate today = dates_.today();
    VoteResult result;
    result.date = today.stored();
    result.votes = session_->votes();
    result.tallies = session_->tallies();
    // The path is passed on in the file system's own encoding, so names with Korean characters can
    // be opened; the end-to-end test encodes it the same way to load the file.
    const SaveResult saved = VoteResultFile::save(QFile::encodeName(path).toStdString(), result, today);
    if (saved)
        dialogs_.message(display_.get(), gui::fromUtf8(hostTexts::ResultCaption), QStringLiteral("저장 성공!"),
                         Dialogs::Icon::Information);
    else
        dialogs_.message(display_.get(), gui::fromUtf8(hostTexts::ResultCaption), QString::fromStdString(saved.message),
                         Dialogs::Icon::Error);
}

void HostPresentation::log(const QString& line)
{
    stage_->status()->log(line);
}

void HostPresentation::playEffect(const QString& fileName)
{
    // The sound setting is checked here, so the callers need not ask.
    if (!sounds_->soundsOff())
        sounds_->playEffect(fileName);
}

} // namespace kelvora
