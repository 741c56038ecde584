/*
 * Runs the real client window against sockets on the same PC and checks what the student sees from
 * address entry to the end panel. A fake host plays the teacher's side with protocol bytes, a
 * silent host stands for a PC that does not answer, and scripted dialogs record each box and
 * supply queued answers. Tests find controls by object name and wait on visible state. Checks made
 * straight after a click run before further events are handled, so their place in the sequence
 * matters.
 */
#include "netballot_client/ClientWindow.h"
#include "netballot_client/ClientVotingPanel.h"
#include "netballot_client/ConnectPanel.h"
#include "netballot_client/ConnectionErrorText.h"
#include "netballot_client/NoticePanel.h"
#include "protocol/VoteMessages.h"
#include "ui/PageOpener.h"
#include "ui/ScriptedDialogs.h"
#include "ui/tests/support/KeyboardTyping.h"
#include "ui/tests/support/RecordingPageOpener.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <cerrno>

using namespace kelvora;

namespace {

// Three items of 2, 1 and 10 answers.
VoteList threeItems()
{
    // The answer counts cover two answers, a single answer and the maximum of ten. The second
    // question holds markup, so a label that rendered it would show different text.
    VoteList votes;
    votes.count = 3;
    votes.items[0].question = "소풍 장소";
    votes.items[0].answerCount = 2;
    votes.items[0].answers[0] = "바다";
    votes.items[0].answers[1] = "산";
    votes.items[1].question = "<b>반장</b>";
    votes.items[1].answerCount = 1;
    votes.items[1].answers[0] = "민수";
    votes.items[2].question = "번호";
    votes.items[2].answerCount = 10;
    for (int answer = 0; answer < 10; ++answer)
        votes.items[2].answers[static_cast<std::size_t>(answer)] = std::to_string(answer + 1);
    return votes;
}

// The teacher's PC as the client sees it: a listening socket that keeps what it receives.
class FakeHost {
public:
    FakeHost()
    {
        // Port 0 asks the system for a free port; the tests read it back from the server.
        server.listen(QHostAddress::LocalHost, 0);
        // Each new connection replaces peer, while received keeps growing across connections and
        // is not cleared.
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            peer = server.nextPendingConnection();
            // Bytes are appended because one message may arrive in several reads, so tests compare
            // the accumulated text.
            QObject::connect(peer, &QTcpSocket::readyRead, [this] { received += peer->readAll(); });
        });
    }
    // Needs a connected peer, so connect the client first. The flush hands the bytes to the system
    // now, so that pieces sent with waits between them can arrive as separate reads.
    void send(const QByteArray& bytes)
    {
        peer->write(bytes);
        peer->flush();
    }

    QTcpServer server;
    QTcpSocket* peer = nullptr;
    QByteArray received;
};

// A listening socket whose queue of connections is full and that never accepts: the
// system drops further attempts without an answer, as from a PC that does not respond.
class SilentHost {
public:
    SilentHost()
    {
        // The backlog size takes effect only if it is set before listen().
        server.setListenBacklogSize(0);
        server.listen(QHostAddress::LocalHost, 0);
        // Keeps the server from taking connections out of the queue; otherwise the filler's place
        // would become free again.
        server.pauseAccepting();
        filler.connectToHost(QHostAddress::LocalHost, server.serverPort());
        // The system completes this connection although no code accepts it. The wait is limited to
        // five seconds and its result is not looked at here, so a test that depends on the full
        // queue checks the filler's state itself.
        filler.waitForConnected(5000);
    }
    quint16 port() const { return server.serverPort(); }

    QTcpServer server;
    // Stays open as long as the host does, because closing it could free the queue for the
    // client's attempt.
    QTcpSocket filler;
};

// One client window with scripted dialogs.
class Client {
public:
    // A test of the timeout passes a short one; the others keep the window's own value.
    explicit Client(int connectTimeoutMs = ClientWindow::ConnectTimeoutMs)
        : window(dialogs, pages, QUrl(QStringLiteral("http://site.invalid/kelvora2/netballot_client")), nullptr,
                 connectTimeoutMs)
    {
        window.show();
    }

    // Looks a control up by object name and type. A missing control ends the whole run with its
    // name, which is easier to trace than a crash on a null pointer.
    template <typename T = QWidget> T* child(const char* name)
    {
        auto* found = window.findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    void type(const QString& address, const QString& port)
    {
        child<QLineEdit>("addressBox")->setText(address);
        child<QLineEdit>("portBox")->setText(port);
    }
    QString status() { return child<QLabel>("statusBox")->text(); }
    bool statusShown() { return child<QLabel>("statusBox")->isVisible(); }
    // The connect button stands for all the inputs here; the address and port boxes are not looked
    // at.
    bool inputsEnabled() { return child<QPushButton>("connectButton")->isEnabled(); }

    // Connects to the fake host and waits for the connected status.
    bool connectTo(FakeHost& host)
    {
        type(QStringLiteral("127.0.0.1"), QString::number(host.server.serverPort()));
        child<QPushButton>("connectButton")->click();
        // The two sides learn of the connection in no fixed order, so both are waited for. A test
        // that reconnects must first set peer to null, or the old connection would satisfy the
        // first half.
        return QTest::qWaitFor([&] { return host.peer && status().startsWith(QStringLiteral("접속되었습니다.")); },
                               5000);
    }

    void choose(int answer)
    {
        // Counts answers from 1, as the control names do, and uses a mouse click so the choice
        // passes through the same events as a student's.
        QTest::mouseClick(child<QRadioButton>(qPrintable(QStringLiteral("answerRadio%1").arg(answer))), Qt::LeftButton);
    }

    ScriptedDialogs dialogs;
    RecordingPageOpener pages;
    // Declared last so that the dialogs and pages it was built with exist before it and outlive
    // it.
    ClientWindow window;
};

// Dialogs whose message boxes wait like modal ones: events keep coming while a box is
// open. Records how many boxes were open at once.
class WaitingDialogs : public ScriptedDialogs {
public:
    Answer message(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                   Buttons buttons = Buttons::Ok) override
    {
        // The counter goes up before the wait and down after it. A second box opened during the
        // wait would raise open to 2, and mostOpen would keep that 2 after both had closed.
        ++open;
        mostOpen = std::max(mostOpen, open);
        const Answer answer = ScriptedDialogs::message(parent, caption, text, icon, buttons);
        // Runs the event loop as a modal box does, so socket data and timers are handled while
        // this call has not yet returned.
        QTest::qWait(400);
        --open;
        return answer;
    }
    int open = 0;
    int mostOpen = 0;
};

} // namespace

class ClientWindowTest : public QObject {
    Q_OBJECT

private slots:
    void addressCheck_data();
    void addressCheck();
    void warningBlinksThenInputsReturn();
    void refusedConnectionIsExplained();
    void errorTextsGiveTheSystemCodeAndAHint_data();
    void errorTextsGiveTheSystemCodeAndAHint();
    void attemptNobodyAnswersGivesUp();
    void cancelEndsAnAttemptAtOnce();
    void answerChosenWithoutTheMouse();
    void votesAndEnds();
    void hostMessagesInPiecesOrTogether();
    void startWithoutContentAndEndFromAnyPanel();
    void unknownTextIsShownPlain();
    void oneTextBoxAtATime();
    void hostDropBeforeVoteAllowsAnotherTry();
    void voteThatCannotBeSentIsReported();
    void closeAndUpdateAskMidVote();
};

void ClientWindowTest::addressCheck_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    // True where the input passes the check and an attempt begins; false where the warning must
    // blink instead.
    QTest::addColumn<bool>("tried");
    QTest::newRow("four numbers") << "192.168.0.10"
                                  << "17001" << true;
    QTest::newRow("two dots") << "192.168.0"
                              << "17001" << false;
    QTest::newRow("host name") << "teacher-pc"
                               << "17001" << false;
    // The space is not trimmed away before the check, so an otherwise good address is refused.
    QTest::newRow("trailing space") << "192.168.0.10 "
                                    << "17001" << false;
    // Has the three dots of an address but two empty parts, so counting dots alone would let it
    // through.
    QTest::newRow("empty parts") << "1...1"
                                 << "17001" << false;
    // Each part may be at most 255, so 256 is the first value refused.
    QTest::newRow("above 255") << "192.168.0.256"
                               << "17001" << false;
    QTest::newRow("port 0") << "192.168.0.10"
                            << "0" << false;
    QTest::newRow("port beyond 65535") << "192.168.0.10"
                                       << "70000" << false;
}

void ClientWindowTest::addressCheck()
{
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(bool, tried);
    Client client;
    client.type(address, port);
    client.child<QPushButton>("connectButton")->click();
    // All of this is checked before any event runs, so the decision has to be made within the
    // click itself. The window is gone when the test returns, so it does not matter whether a PC
    // answers at that address.
    QCOMPARE(client.window.connectPanel()->isBlinking(), !tried);
    QCOMPARE(client.statusShown(), tried);
    QCOMPARE(client.inputsEnabled(), !tried);
    if (tried)
        QCOMPARE(client.status(), QStringLiteral("접속중입니다..."));
}

void ClientWindowTest::warningBlinksThenInputsReturn()
{
    Client client;
    client.type(QStringLiteral("1.2.3"), QStringLiteral("17001"));
    auto* warning = client.child<QLabel>("warningLabel");
    client.child<QPushButton>("connectButton")->click();
    // The blinking starts with the warning hidden. The waits below then follow it on and off once,
    // which a warning that was merely shown would fail.
    QVERIFY(!warning->isVisible());
    QVERIFY(QTest::qWaitFor([&] { return warning->isVisible(); }, 1000));
    QVERIFY(QTest::qWaitFor([&] { return !warning->isVisible(); }, 1000));
    QVERIFY(QTest::qWaitFor([&] { return !client.window.connectPanel()->isBlinking(); }, 3000));
    // The blinking has to end on the visible phase, so the student can still read the warning
    // while correcting the address.
    QVERIFY(warning->isVisible());
    QVERIFY(client.inputsEnabled());
    // Typing hides it again.
    test::clickField(client.child<QLineEdit>("addressBox"));
    test::pressKey(Qt::Key_4, QStringLiteral("4"));
    QVERIFY(!warning->isVisible());
}

void ClientWindowTest::refusedConnectionIsExplained()
{
    quint16 closedPort = 0;
    {
        // The probe takes a free port and closes it at the end of the block, which leaves a port
        // number where nothing listens.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    Client client;
    client.type(QStringLiteral("127.0.0.1"), QString::number(closedPort));
    client.child<QPushButton>("connectButton")->click();
    QVERIFY(QTest::qWaitFor([&] { return client.status().startsWith(QStringLiteral("접속 오류!")); }, 5000));
    // The system's code for a refused connection and the socket's words, not the toolkit's 0.
    QCOMPARE(client.status(),
             QStringLiteral("접속 오류! - ErrorCode:%1 (Connection refused)\n"
                            "선생님 컴퓨터가 접속을 받지 않습니다.\n"
                            "선생님이 [시작하기]를 눌렀는지, 포트 번호가 맞는지 확인해 주세요.")
                 .arg(ECONNREFUSED));
    // The inputs stay locked while the error is on screen. They come back together with the status
    // being hidden, so the student has time to read it.
    QVERIFY(!client.inputsEnabled());
    QVERIFY(QTest::qWaitFor([&] { return client.inputsEnabled(); }, 3000));
    QVERIFY(!client.statusShown());
    QVERIFY(client.dialogs.messages().isEmpty());
}

void ClientWindowTest::errorTextsGiveTheSystemCodeAndAHint_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("socketText");
    QTest::addColumn<QString>("expected");
    const QString refused = QStringLiteral("선생님 컴퓨터가 접속을 받지 않습니다.");
    const QString unreachable = QStringLiteral("선생님 컴퓨터에 닿을 수 없습니다.");
    const QString timedOut = QStringLiteral("선생님 컴퓨터가 응답하지 않습니다.");
    const QString other = QStringLiteral("선생님 컴퓨터에 접속하지 못했습니다.");
    // The expected text is only the beginning; the advice that follows it is checked separately by
    // its ending.
    QTest::newRow("refused") << int(QAbstractSocket::ConnectionRefusedError) << "Connection refused"
                             << QStringLiteral("접속 오류! - ErrorCode:%1 (Connection refused)\n").arg(ECONNREFUSED) +
            refused;
    // The toolkit reports this row and the next two with the same NetworkError value, so only the
    // socket's words can tell them apart.
    QTest::newRow("host unreachable")
        << int(QAbstractSocket::NetworkError) << "Host unreachable"
        << QStringLiteral("접속 오류! - ErrorCode:%1 (Host unreachable)\n").arg(EHOSTUNREACH) + unreachable;
    QTest::newRow("network unreachable")
        << int(QAbstractSocket::NetworkError) << "Network unreachable"
        << QStringLiteral("접속 오류! - ErrorCode:%1 (Network unreachable)\n").arg(ENETUNREACH) + unreachable;
    QTest::newRow("system timeout")
        << int(QAbstractSocket::NetworkError) << "Connection timed out"
        << QStringLiteral("접속 오류! - ErrorCode:%1 (Connection timed out)\n").arg(ETIMEDOUT) + timedOut;
    // A different error value from the row above, yet the student gets the same code and the same
    // hint for both kinds of timeout.
    QTest::newRow("toolkit timeout")
        << int(QAbstractSocket::SocketTimeoutError) << "Socket operation timed out"
        << QStringLiteral("접속 오류! - ErrorCode:%1 (Socket operation timed out)\n").arg(ETIMEDOUT) + timedOut;
    // No system code is known: the words alone, never a number that means something else.
    QTest::newRow("other") << int(QAbstractSocket::UnknownSocketError) << "Unknown error"
                           << QStringLiteral("접속 오류! - (Unknown error)\n") + other;
}

void ClientWindowTest::errorTextsGiveTheSystemCodeAndAHint()
{
    QFETCH(int, error);
    QFETCH(QString, socketText);
    QFETCH(QString, expected);
    const QString text = ConnectionErrorText::of(static_cast<QAbstractSocket::SocketError>(error), socketText);
    QVERIFY2(text.startsWith(expected), qPrintable(text));
    // Every text ends with what to check.
    QVERIFY(text.endsWith(QStringLiteral("확인해 주세요.")));
}

void ClientWindowTest::attemptNobodyAnswersGivesUp()
{
    SilentHost host;
    // Without the filler in the queue the client's attempt would simply connect and the test would
    // prove nothing.
    QVERIFY(host.filler.state() == QAbstractSocket::ConnectedState);
    // Short enough for a quick test but not a whole number of seconds: 1500 ms has to be reported
    // as 1 second, as the expected text below shows.
    Client client(1500);
    client.type(QStringLiteral("127.0.0.1"), QString::number(host.port()));
    client.child<QPushButton>("connectButton")->click();
    QCOMPARE(client.status(), QStringLiteral("접속중입니다..."));
    QVERIFY(client.child<QPushButton>("cancelButton")->isVisible());
    // The limit is ten times the client's own timeout, so a slow machine does not fail the test.
    QVERIFY(QTest::qWaitFor([&] { return client.status().startsWith(QStringLiteral("접속 오류!")); }, 15000));
    QCOMPARE(client.status(), ConnectionErrorText::timedOut(1));
    QVERIFY(client.status().startsWith(QStringLiteral("접속 오류! - ErrorCode:%1 (1초 동안 응답이 없습니다)\n"
                                                      "선생님 컴퓨터가 응답하지 않습니다.")
                                           .arg(ETIMEDOUT)));
    // Cancel disappears as soon as the attempt is over, although the inputs are still locked at
    // this point.
    QVERIFY(!client.child<QPushButton>("cancelButton")->isVisible());
    QVERIFY(QTest::qWaitFor([&] { return client.inputsEnabled(); }, 3000));
    QVERIFY(!client.statusShown());
    QVERIFY(client.dialogs.messages().isEmpty());
}

void ClientWindowTest::cancelEndsAnAttemptAtOnce()
{
    SilentHost host;
    Client client;
    client.type(QStringLiteral("127.0.0.1"), QString::number(host.port()));
    // Before the attempt opens and while it waits for an answer.
    for (const int waitMs : {0, ClientWindow::ConnectDelayMs + 300}) {
        client.child<QPushButton>("connectButton")->click();
        QVERIFY(!client.inputsEnabled());
        QTest::qWait(waitMs);
        QTest::mouseClick(client.child<QPushButton>("cancelButton"), Qt::LeftButton);
        QVERIFY(client.inputsEnabled());
        QVERIFY(!client.statusShown());
        QVERIFY(!client.child<QPushButton>("cancelButton")->isVisible());
        // Waits past the connect delay once more, so an attempt that was still scheduled after the
        // cancel would show up in the two checks below.
        QTest::qWait(ClientWindow::ConnectDelayMs + 300);
        QVERIFY(client.inputsEnabled());
        QVERIFY(!client.statusShown());
    }
    QVERIFY(client.dialogs.messages().isEmpty());

    // After a cancelled attempt the next one connects.
    FakeHost open;
    // Uses the same window, so anything left over from the cancelled attempts would get in the way
    // here.
    QVERIFY(client.connectTo(open));
}

// "다음 ▷" follows the answer being checked however it is chosen: by the keyboard, or by an
// assistive tool that toggles the button without a click.
void ClientWindowTest::answerChosenWithoutTheMouse()
{
    FakeHost host;
    Client client;
    QVERIFY(client.connectTo(host));
    // Content and start go out in one write, so the client must also find the second message
    // behind the first.
    host.send(QByteArray::fromStdString(VoteMessages::content(threeItems())) + "#02");
    QVERIFY(QTest::qWaitFor([&] { return client.window.currentPanel() == client.window.votingPanel(); }));
    auto* next = client.child<QPushButton>("nextButton");

    // The focus on the first answer as Tab brings it; Space chooses, the arrow moves on.
    client.child<QRadioButton>("answerRadio1")->setFocus(Qt::TabFocusReason);
    // Keys go to whichever widget has the focus, because the arrow key moves both the focus and
    // the choice to another button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(next->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(client.child<QRadioButton>("answerRadio2")->isChecked());
    next->click();
    // The new item starts with no answer chosen, so the button is disabled until the student picks
    // one.
    QVERIFY(!next->isEnabled());

    QAccessibleInterface* answer = QAccessible::queryAccessibleInterface(client.child<QRadioButton>("answerRadio1"));
    QVERIFY(answer && answer->actionInterface());
    // Makes sure the button offers the toggle action before it is used; otherwise a failure below
    // could be mistaken for a fault in the window.
    QVERIFY(answer->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    answer->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(client.child<QRadioButton>("answerRadio1")->isChecked());
    QVERIFY(next->isEnabled());
    next->click();
    client.choose(10);
    next->click();
    // Each digit is the chosen answer counted from 0: answers 2, 1 and 10 become 1, 0 and 9. Ten
    // answers therefore still fit one digit per item.
    QVERIFY(QTest::qWaitFor([&] { return host.received == "109"; }));
}

void ClientWindowTest::votesAndEnds()
{
    FakeHost host;
    Client client;
    QVERIFY(client.connectTo(host));
    host.send(QByteArray::fromStdString(VoteMessages::content(threeItems())));
    QVERIFY(
        QTest::qWaitFor([&] { return client.status() == QStringLiteral("곧 투표를 시작합니다. (투표 개수 : 3개)"); }));
    host.send("#02");
    QVERIFY(QTest::qWaitFor([&] { return client.window.currentPanel() == client.window.votingPanel(); }));
    auto* next = client.child<QPushButton>("nextButton");
    // The label counts items from 1, while the session counts them from 0.
    QCOMPARE(client.child<QLabel>("itemLabel")->text(), QStringLiteral("1 / 3"));
    QCOMPARE(client.child<QLabel>("answerLabel2")->text(), QStringLiteral("② 산"));
    // The first item has two answers, so the buttons for the remaining places must be hidden.
    QVERIFY(!client.child<QRadioButton>("answerRadio3")->isVisible());
    QVERIFY(!next->isEnabled());
    client.choose(2);
    QVERIFY(next->isEnabled());
    next->click();
    QCOMPARE(client.child<QLabel>("questionLabel")->text(), QStringLiteral("<b>반장</b>"));
    // The text alone would match even if the label rendered the markup, so the format is checked
    // as well.
    QCOMPARE(client.child<QLabel>("questionLabel")->textFormat(), Qt::PlainText);
    QVERIFY(!next->isEnabled());
    client.choose(1);
    next->click();
    QVERIFY(client.child<QRadioButton>("answerRadio10")->isVisible());
    // Answer 1 was chosen on the item before. If the check stayed, the student could send an
    // answer not given for this question.
    QVERIFY(!client.child<QRadioButton>("answerRadio1")->isChecked());
    client.choose(10);
    next->click();
    // Read directly after the last click, before events run, while the sending text is still up.
    QCOMPARE(client.child<QLabel>("sendingBox")->text(), QStringLiteral("투표 결과 전송중..."));
    QVERIFY(QTest::qWaitFor([&] { return host.received == "109"; }));
    // The bytes can reach the host only after the client wrote them, so the thanks panel has to be
    // up by now without a further wait.
    QCOMPARE(client.window.currentPanel(), client.window.thanksPanel());

    host.send("#03");
    QVERIFY(QTest::qWaitFor([&] { return client.window.currentPanel() == client.window.endPanel(); }));
    client.child<QPushButton>("finishButton")->click();
    QVERIFY(!client.window.isVisible());
    // Gives the closed connection time to be noticed, so a late report of it would be caught
    // below.
    QTest::qWait(200);
    // Closed on purpose: no report of a lost connection, no question.
    QVERIFY(client.dialogs.shown().isEmpty());
}

void ClientWindowTest::hostMessagesInPiecesOrTogether()
{
    FakeHost host;
    Client client;
    QVERIFY(client.connectTo(host));
    const QByteArray content = QByteArray::fromStdString(VoteMessages::content(threeItems()));
    // The content is cut into bytes 0 to 9, bytes 10 to 49 and the rest, with the start message
    // attached to the last piece. The waits let the client read each piece on its own, so it has
    // to keep an unfinished message between reads.
    host.send(content.left(10));
    QTest::qWait(50);
    host.send(content.mid(10, 40));
    QTest::qWait(50);
    host.send(content.mid(50) + "#02");
    QVERIFY(QTest::qWaitFor([&] { return client.window.currentPanel() == client.window.votingPanel(); }));
    QCOMPARE(client.child<QLabel>("questionLabel")->text(), QStringLiteral("소풍 장소"));
    QVERIFY(client.dialogs.shown().isEmpty());
}

void ClientWindowTest::startWithoutContentAndEndFromAnyPanel()
{
    FakeHost host;
    Client client;
    QVERIFY(client.connectTo(host));
    host.send("#02");
    // Nothing should happen, so there is no change to wait for; the test allows a fixed time and
    // then checks that the panel is the same.
    QTest::qWait(200);
    QCOMPARE(client.window.currentPanel(), client.window.connectPanel());
    VoteList broken = threeItems();
    // An item needs 1 to 10 answers, so 0 makes the whole content unanswerable although the other
    // two items are fine.
    broken.items[1].answerCount = 0;
    host.send(QByteArray::fromStdString(VoteMessages::content(broken)));
    QVERIFY(
        QTest::qWaitFor([&] { return client.status().startsWith(QStringLiteral("받은 투표 내용이 올바르지 않아")); }));
    // The refused content must not count as stored, so this start is ignored like the first one.
    host.send("#02");
    QTest::qWait(200);
    QCOMPARE(client.window.currentPanel(), client.window.connectPanel());
    // The end message works without any vote having begun, unlike the start message.
    host.send("#03");
    QVERIFY(QTest::qWaitFor([&] { return client.window.currentPanel() == client.window.endPanel(); }));
}

void ClientWindowTest::unknownTextIsShownPlain()
{
    FakeHost host;
    Client client;
    QVERIFY(client.connectTo(host));
    host.send("<i>hello</i>");
    QVERIFY(QTest::qWaitFor([&] { return !client.dialogs.shown().isEmpty(); }));
    QCOMPARE(client.dialogs.messages(), QStringList {QStringLiteral("<i>hello</i>")});
    // Such a long text may arrive in several reads and be shown in more than one box, so the test
    // expects at least one further box instead of an exact number.
    host.send(QByteArray(10000, 'z'));
    QVERIFY(QTest::qWaitFor([&] { return client.dialogs.shown().size() >= 2; }));
    // Lets any remaining boxes appear before the length of each is checked.
    QTest::qWait(200);
    for (const QString& text : client.dialogs.messages())
        QVERIFY(text.size() <= 2047);
}

void ClientWindowTest::oneTextBoxAtATime()
{
    FakeHost host;
    // The window is built by hand here because the Client helper has its own dialogs, whose boxes
    // return at once.
    WaitingDialogs dialogs;
    RecordingPageOpener pages;
    ClientWindow window(dialogs, pages, QUrl());
    window.show();
    window.findChild<QLineEdit*>(QStringLiteral("addressBox"))->setText(QStringLiteral("127.0.0.1"));
    window.findChild<QLineEdit*>(QStringLiteral("portBox"))->setText(QString::number(host.server.serverPort()));
    window.findChild<QPushButton*>(QStringLiteral("connectButton"))->click();
    QVERIFY(QTest::qWaitFor([&] { return host.peer && host.peer->state() == QAbstractSocket::ConnectedState; }));
    // The host's side of the connection is up, but the client may not have handled its own signal
    // yet; this gives it the time.
    QTest::qWait(100);
    // The later texts arrive while the first box waits for the student.
    QTimer::singleShot(100, [&] { host.send("#05second"); });
    // Both timers are set before the first text goes out. They fire after 100 and 200 ms, well
    // inside the 400 ms that a box stays open.
    QTimer::singleShot(200, [&] { host.send(QByteArray::fromStdString(VoteMessages::content(threeItems())) + "#02"); });
    host.send("first");
    // One box recorded and none open means the first box has been shown and closed again.
    QVERIFY(QTest::qWaitFor([&] { return dialogs.shown().size() == 1 && dialogs.open == 0; }));
    QTest::qWait(200);
    QCOMPARE(dialogs.mostOpen, 1);
    // The second text is dropped rather than kept for later, so it must not turn up after the
    // first box closes.
    QCOMPARE(dialogs.messages(), QStringList {QStringLiteral("first")});
    // What came while the box was open still counts.
    QCOMPARE(window.currentPanel(), window.votingPanel());
}

void ClientWindowTest::hostDropBeforeVoteAllowsAnotherTry()
{
    FakeHost host;
    Client client;
    QVERIFY(client.connectTo(host));
    host.send(QByteArray::fromStdString(VoteMessages::content(threeItems())));
    QVERIFY(QTest::qWaitFor([&] { return client.status().startsWith(QStringLiteral("곧 투표를")); }));
    host.peer->close();
    // The helper waits for a non-null peer, so clearing it makes the second connectTo() wait for
    // the new connection.
    host.peer = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return !client.dialogs.shown().isEmpty(); }));
    QCOMPARE(client.dialogs.messages(), QStringList {QStringLiteral("서버와 접속이 끊겼습니다.")});
    QVERIFY(client.inputsEnabled());
    // Connecting again with the same window shows that the lost connection left nothing behind
    // that blocks a new one.
    QVERIFY(client.connectTo(host));
    // The content of the first connection is gone with it.
    host.send("#02");
    // If the old content had survived, the start message would open the voting panel within this
    // time.
    QTest::qWait(200);
    QCOMPARE(client.window.currentPanel(), client.window.connectPanel());
}

void ClientWindowTest::voteThatCannotBeSentIsReported()
{
    FakeHost host;
    Client client;
    QVERIFY(client.connectTo(host));
    VoteList one = threeItems();
    // Only the first item counts now, so a single press of the next button completes the vote.
    one.count = 1;
    host.send(QByteArray::fromStdString(VoteMessages::content(one)) + "#02");
    QVERIFY(QTest::qWaitFor([&] { return client.window.currentPanel() == client.window.votingPanel(); }));
    client.choose(1);
    client.child<QPushButton>("nextButton")->click();
    // Follows the last press with no events in between, so the connection is gone while the client
    // is still sending. abort() drops it at once instead of closing it in order.
    host.peer->abort();
    QVERIFY(QTest::qWaitFor([&] {
        return client.child<QLabel>("sendingBox")->text().startsWith(QStringLiteral("투표 결과를 보내지 못했습니다."));
    }));
    // The thanks panel would tell the student that the vote had arrived, so the window has to stay
    // where the failure text is shown.
    QCOMPARE(client.window.currentPanel(), client.window.votingPanel());
    QCOMPARE(client.dialogs.messages(), QStringList {QStringLiteral("서버와 접속이 끊겼습니다.")});
}

void ClientWindowTest::closeAndUpdateAskMidVote()
{
    Client client;
    // Answers are queued before the action, because the box is answered during the call that opens
    // it. The client has not connected here, so the question is asked even before a vote.
    client.dialogs.queueAnswer(Dialogs::Answer::No);
    client.window.close();
    QVERIFY(client.window.isVisible());
    QCOMPARE(client.dialogs.messages(),
             QStringList {QStringLiteral("아직 투표가 끝나지 않았습니다.\n정말로 종료하시겠습니까?")});

    client.child<QPushButton>("adminButton")->click();
    QVERIFY(client.child("adminPanel")->isVisible());
    client.dialogs.queueAnswer(Dialogs::Answer::No);
    client.child<QPushButton>("updateButton")->click();
    // Answering No must stop both effects, the page being opened and the window being closed.
    QVERIFY(client.pages.pages.isEmpty());
    QVERIFY(client.window.isVisible());
    client.dialogs.queueAnswer(Dialogs::Answer::Yes);
    client.child<QPushButton>("updateButton")->click();
    QCOMPARE(client.pages.pages, QList<QUrl> {QUrl(QStringLiteral("http://site.invalid/kelvora2/netballot_client"))});
    QVERIFY(!client.window.isVisible());
    // Three questions in all: one for closing and two for the update. The close that follows the
    // Yes must not ask again.
    QCOMPARE(client.dialogs.shown().size(), 3);
}

QTEST_MAIN(ClientWindowTest)
#include "ClientWindowTest.moc"
