/*
 * Takes a student from the connect form to the closing notice by tying one socket, one session and
 * a stack of four panels together. Bytes from the host pass through readHost() into the session,
 * and handle() turns the resulting events into panel changes; answers travel the other way through
 * nextItem() and sendVote(). Three single-shot timers set the pace: a pause before connecting, a
 * limit on the attempt and a pause before sending. The flags connected_ and leaving_ decide which
 * socket signals the student hears about, so they have to be set before the socket is closed.
 */
#include "netballot_client/ClientWindow.h"

#include "netballot_client/AdminPanel.h"
#include "netballot_client/ClientTexts.h"
#include "netballot_client/ClientVotingPanel.h"
#include "netballot_client/ConnectPanel.h"
#include "netballot_client/ConnectionErrorText.h"
#include "netballot_client/NoticePanel.h"
#include "netballot_client/engine/AddressCheck.h"
#include "ui/GuiTools.h"
#include "ui/PageOpener.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTcpSocket>
#include <QVBoxLayout>

namespace kelvora {
ClientWindow::ClientWindow(Dialogs& dialogs, PageOpener& pages, const QUrl& updatePage, QWidget* parent,
                           int connectTimeoutMs)
    : QWidget(parent)
    , dialogs_(dialogs)
    , pages_(pages)
    , updatePage_(updatePage)
    , session_(std::make_unique<ClientSession>())
    , socket_(new QTcpSocket(this))
{
    setWindowTitle(gui::fromUtf8(clientTexts::Title));
    setFixedSize(Width, Height);

    auto* logo = new QLabel(QStringLiteral("Kelvora"), this);
    QFont logoFont = logo->font();
    logoFont.setPointSize(24);
    logoFont.setBold(true);
    logo->setFont(logoFont);
    logo->setStyleSheet(QStringLiteral("color: #2060c0;"));
    panels_ = new QStackedWidget(this);
    panels_->setFrameShape(QFrame::StyledPanel);
    connect_ = new ConnectPanel(panels_);
    voting_ = new ClientVotingPanel(panels_);
    thanks_ = new NoticePanel(
        QStringLiteral("투표에 참여해 주셔서 감사합니다"),
        QStringLiteral("아직 다른 사람들이 투표 중입니다.\r\n\r\n투표가 모두 끝날 때까지 조금만 기다려 주세요."), {},
        panels_);
    end_ = new NoticePanel(QStringLiteral("투표가 모두 끝났습니다"),
                           QStringLiteral("투표가 성공적으로 끝났습니다.\r\n\r\n이용해 주셔서 감사합니다."),
                           QStringLiteral("종료"), panels_);
    end_->button()->setObjectName(QStringLiteral("finishButton"));
    // A stack shows the first widget added to it, so connect_ has to stay at the head of this list
    // for the window to open on it.
    for (QWidget* panel : {static_cast<QWidget*>(connect_), static_cast<QWidget*>(voting_),
                           static_cast<QWidget*>(thanks_), static_cast<QWidget*>(end_)})
        panels_->addWidget(panel);

    auto* version = new QLabel(gui::fromUtf8(clientTexts::Version), this);
    auto* adminButton = new QPushButton(QStringLiteral("관리 도구"), this);
    adminButton->setObjectName(QStringLiteral("adminButton"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(version, 1);
    bottom->addWidget(adminButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(logo);
    layout->addWidget(panels_, 1);
    layout->addLayout(bottom);

    // Belongs to no layout, so it can lie over the panels. Its geometry relies on setFixedSize()
    // having run: 648 x 515 less the margins gives 568 x 395 at (40, 60).
    admin_ = new AdminPanel(this);
    admin_->setGeometry(rect().adjusted(40, 60, -40, -60));
    admin_->hide();

    connectDelay_.setSingleShot(true);
    connectDelay_.setInterval(ConnectDelayMs);
    connectTimeout_.setSingleShot(true);
    connectTimeout_.setInterval(connectTimeoutMs);
    sendDelay_.setSingleShot(true);
    sendDelay_.setInterval(SendDelayMs);
    connect(&connectDelay_, &QTimer::timeout, this, &ClientWindow::openConnection);
    connect(&connectTimeout_, &QTimer::timeout, this, &ClientWindow::timedOut);
    connect(connect_, &ConnectPanel::cancelRequested, this, &ClientWindow::cancelConnection);
    connect(&sendDelay_, &QTimer::timeout, this, &ClientWindow::sendVote);
    connect(connect_, &ConnectPanel::connectRequested, this, &ClientWindow::requestConnection);
    connect(voting_, &ClientVotingPanel::nextRequested, this, &ClientWindow::nextItem);
    connect(end_->button(), &QPushButton::clicked, this, &ClientWindow::finish);
    connect(adminButton, &QPushButton::clicked, this, [this] {
        admin_->show();
        admin_->raise();
    });
    connect(admin_, &AdminPanel::updateRequested, this, &ClientWindow::update);
    connect(socket_, &QTcpSocket::connected, this, &ClientWindow::connected);
    connect(socket_, &QTcpSocket::errorOccurred, this, &ClientWindow::failed);
    connect(socket_, &QTcpSocket::disconnected, this, &ClientWindow::disconnected);
    connect(socket_, &QTcpSocket::readyRead, this, &ClientWindow::readHost);

    gui::centreOnScreen(*this);
}

// The socket is a child, deleted by the base class destructor after members such as session_ are
// gone. Closing then could still emit signals, so they are cut off here before any slot can run on
// a half-destroyed window.
ClientWindow::~ClientWindow()
{
    leaving_ = true;
    socket_->disconnect(this);
}

QWidget* ClientWindow::currentPanel() const
{
    return panels_->currentWidget();
}

// Both fields are checked before anything is locked. Good input only starts a 500 ms pause; the
// socket is not touched until openConnection().
void ClientWindow::requestConnection()
{
    const std::string address = connect_->address().toStdString();
    if (!AddressCheck::isValidAddress(address) || !AddressCheck::port(connect_->port().toStdString())) {
        connect_->startBlink();
        return;
    }
    connect_->setInputsEnabled(false);
    connect_->showAttempt(QStringLiteral("접속중입니다..."));
    connectDelay_.start();
}

// Covers both phases of an attempt: stopping connectDelay_ ends one that has not reached the
// socket yet, abort() one that has.
void ClientWindow::cancelConnection()
{
    connectDelay_.stop();
    connectTimeout_.stop();
    if (!connected_)
        socket_->abort();
    connect_->hideStatus();
    connect_->setInputsEnabled(true);
}

// A new session for each attempt, so no content or state from an earlier connection carries over.
void ClientWindow::openConnection()
{
    session_ = std::make_unique<ClientSession>();
    const auto port = AddressCheck::port(connect_->port().toStdString());
    // connectToHost() needs an unconnected socket; abort() brings it there at once.
    socket_->abort();
    // Started before the connect call: if that failed immediately, a timer started afterwards
    // would report the same attempt a second time.
    connectTimeout_.start();
    socket_->connectToHost(connect_->address(), static_cast<quint16>(port.value_or(0)));
}

// Stopping the limit keeps timedOut() off a live connection. showStatus() also takes the cancel
// button away, as there is no attempt left to cancel.
void ClientWindow::connected()
{
    connectTimeout_.stop();
    connected_ = true;
    connect_->showStatus(QStringLiteral("접속되었습니다. 다른 학생들이 모두 접속할 때까지 대기합니다."));
}

void ClientWindow::failed(QAbstractSocket::SocketError error)
{
    // A connection that was up ends in disconnected(), which reports it.
    if (connected_ || leaving_)
        return;
    showFailure(ConnectionErrorText::of(error, socket_->errorString()));
}

void ClientWindow::timedOut()
{
    if (connected_)
        return;
    // Without this a late answer from the host could still bring the connection up after the
    // failure was shown.
    socket_->abort();
    // Milliseconds to whole seconds: 10000 reads as 10, and an interval under 1000 reads as 0.
    showFailure(ConnectionErrorText::timedOut(connectTimeout_.interval() / 1000));
}

// The blink is also the way back to the form: its last tick enables the inputs and hides this
// text.
void ClientWindow::showFailure(const QString& text)
{
    connectTimeout_.stop();
    connect_->showStatus(text);
    connect_->startBlink();
}

void ClientWindow::disconnected()
{
    if (!connected_ || leaving_)
        return;
    // Cleared before the box, which waits for the student, so whatever is handled meanwhile
    // already sees the connection as gone.
    connected_ = false;
    dialogs_.message(this, gui::fromUtf8(clientTexts::Caption), QStringLiteral("서버와 접속이 끊겼습니다."),
                     Dialogs::Icon::Warning);
    // Before the vote the student may connect again.
    if (currentPanel() == connect_) {
        session_ = std::make_unique<ClientSession>();
        connect_->hideStatus();
        connect_->setInputsEnabled(true);
    }
}

// One read can yield several events. Panel changes take effect here in order, while texts are
// queued, so a text appears after the panel changes of the same read even if it came first.
void ClientWindow::readHost()
{
    const QByteArray bytes = socket_->readAll();
    for (const auto& event : session_->receive(std::string_view(bytes.constData(), bytes.size()))) {
        if (event.kind != ClientSession::Event::Kind::Text) {
            handle(event);
            continue;
        }
        // Shown once this read is done: a box waits for the student, and a socket does not
        // report new bytes while one of its reads is still being handled.
        const QString shown = QString::fromStdString(event.text);
        // The text is captured by value because the event dies with the loop. With the window as
        // context, a call still queued is dropped when the window is destroyed.
        QMetaObject::invokeMethod(
            this, [this, shown] { showText(shown); }, Qt::QueuedConnection);
    }
}

void ClientWindow::handle(const ClientSession::Event& event)
{
    using Kind = ClientSession::Event::Kind;
    switch (event.kind) {
    case Kind::ContentStored:
        connect_->showStatus(QStringLiteral("곧 투표를 시작합니다. (투표 개수 : %1개)").arg(event.count));
        return;
    case Kind::ContentRefused:
        connect_->showStatus(
            QStringLiteral("받은 투표 내용이 올바르지 않아 투표할 수 없습니다.\n선생님께 알려 주세요."));
        return;
    case Kind::VoteStarted:
        // Filled before the switch, so the panel never appears without its question.
        voting_->showItem(session_->votes(), session_->item());
        panels_->setCurrentWidget(voting_);
        return;
    case Kind::VoteEnded:
        // The end may come during the pause before sending. A timer left running would call
        // sendVote() and put the thanks panel over the end panel.
        sendDelay_.stop();
        panels_->setCurrentWidget(end_);
        return;
    // readHost() deals with texts before calling here; the case only completes the switch.
    case Kind::Text:
        return;
    }
}

// A text that finds a box open is dropped, not kept for later.
void ClientWindow::showText(const QString& shown)
{
    // One box at a time: texts that come while it is open are not stacked on it.
    if (showingText_)
        return;
    showingText_ = true;
    dialogs_.message(this, gui::fromUtf8(clientTexts::Caption), shown, Dialogs::Icon::Information);
    showingText_ = false;
}

void ClientWindow::nextItem()
{
    const int answer = voting_->checkedAnswer();
    if (answer < 0)
        return;
    // next() returns true only for the answer that completes the vote. With three items the first
    // two calls return false and the next item is shown; the third returns true and starts the
    // sending. False outside the Voting state changes nothing, so another click during the pause
    // does not restart the timer.
    if (!session_->next(answer)) {
        if (session_->state() == ClientSession::State::Voting)
            voting_->showItem(session_->votes(), session_->item());
        return;
    }
    voting_->showSendingBox(QStringLiteral("투표 결과 전송중..."));
    sendDelay_.start();
}

void ClientWindow::sendVote()
{
    const QByteArray vote = QByteArray::fromStdString(session_->voteMessage());
    // write() returns how many bytes the socket accepted into its buffer; a full count does not
    // mean that the host has received them.
    const bool sent = socket_->state() == QAbstractSocket::ConnectedState && socket_->write(vote) == vote.size();
    if (!sent) {
        voting_->showSendingBox(QStringLiteral("투표 결과를 보내지 못했습니다.\n선생님 컴퓨터와의 접속이 끊겼습니다. "
                                               "선생님께 알려 주세요."));
        return;
    }
    // Hands the buffered bytes to the system now instead of at the next turn of the event loop.
    socket_->flush();
    session_->markSent();
    panels_->setCurrentWidget(thanks_);
}

bool ClientWindow::askToQuit()
{
    // On the end panel there is no vote left to lose, so no question is asked.
    if (currentPanel() == end_)
        return true;
    return dialogs_.message(this, gui::fromUtf8(clientTexts::Caption),
                            QStringLiteral("아직 투표가 끝나지 않았습니다.\n정말로 종료하시겠습니까?"),
                            Dialogs::Icon::Question, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes;
}

// The flag goes up first because abort() can emit disconnected() at once, and because close()
// leads to closeEvent(), which would otherwise ask again.
void ClientWindow::quitOnPurpose()
{
    // Closed on purpose: not a lost connection.
    leaving_ = true;
    socket_->abort();
    close();
}

void ClientWindow::update()
{
    if (!askToQuit())
        return;
    pages_.open(updatePage_);
    quitOnPurpose();
}

// disconnectFromHost() still writes out buffered bytes before closing, where abort() would discard
// them.
void ClientWindow::finish()
{
    leaving_ = true;
    socket_->disconnectFromHost();
    close();
}

// Reached from the window frame and from the close() calls above; those have set leaving_, so they
// pass without a question.
void ClientWindow::closeEvent(QCloseEvent* event)
{
    if (leaving_ || askToQuit()) {
        // Set before disconnecting, so that disconnected() does not report a lost connection.
        leaving_ = true;
        if (socket_->state() != QAbstractSocket::UnconnectedState)
            socket_->disconnectFromHost();
        event->accept();
        return;
    }
    event->ignore();
}

} // namespace kelvora
