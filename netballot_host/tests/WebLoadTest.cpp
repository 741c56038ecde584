/*
 * Puts the voting host under load from a second process and checks that the votes cast come back
 * in the saved result; a further test measures the memory taken by browser connections. One
 * executable plays both roles: main looks at an environment variable and runs either the Qt tests
 * or runDevices. startDevices launches the second role, and the test follows it through the
 * session's counters, the child's standard output and its exit. Both roles compute votes with
 * voteOf, so the expected tallies need not travel between them.
 */
#include "netballot_host/HostPresentation.h"
#include "netballot_host/tests/support/HostTestSupport.h"
#include "netballot_host/tests/support/ResidentMemory.h"
#include "protocol/VoteMessages.h"

#include "core/VoteResultFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QWebSocket>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// The mix for the vote test, 220 devices together. The memory test takes its number from
// HostVoteSession::MaxConnections instead.
constexpr int Browsers = 200;
constexpr int Pcs = 20;
// Set in the environment of the second process, which plays the students' devices.
constexpr const char* PortsVariable = "KELVORA_WEB_LOAD_PORTS";

// The vote of device i: answer i % 3 of the first item, (i / 3) % 2 of the second.
std::vector<int> voteOf(int device)
{
    // Answers count from 0. Device 4 gives {1, 1} and device 5 gives {2, 1}; the pairs repeat
    // after six devices, so each combination of three by two answers occurs.
    return {device % 3, (device / 3) % 2};
}

// Text that is not a JSON object gives an empty string, which matches none of the types compared
// below.
QString typeOf(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object().value(QStringLiteral("type")).toString();
}

// The students' devices: `browsers` pages and `pcs` PC clients. Every one joins, votes
// after the start and waits for the end; prints what each kind saw and ends when all have
// ended. With no PCs the pages only join and stay until the host closes them.
int runDevices(quint16 tcpPort, quint16 webPort, int browsers, int pcs)
{
    // Comparisons with this text are byte for byte, so they hold only if the host serves the same
    // picnic vote.
    const QByteArray content = QByteArray::fromStdString(VoteMessages::content(picnicVote()));
    std::vector<std::unique_ptr<QWebSocket>> pages;
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    std::vector<QByteArray> received(static_cast<std::size_t>(pcs));
    int welcomes = 0, contents = 0, thanks = 0, ends = 0;
    const auto finished = [&] { return ends == browsers + pcs; };
    for (int i = 0; i < browsers; ++i) {
        // The constructor argument is the origin sent in the handshake, here the address a page
        // served by this host would have.
        auto page = std::make_unique<QWebSocket>(QStringLiteral("http://127.0.0.1:%1").arg(webPort));
        QWebSocket* raw = page.get();
        QObject::connect(raw, &QWebSocket::connected,
                         [raw] { raw->sendTextMessage(QStringLiteral("{\"type\":\"hello\"}")); });
        // The counters are captured by reference and outlive the calls, because exec() runs inside
        // this function. raw and i are copied, as they differ in each turn of the loop.
        QObject::connect(raw, &QWebSocket::textMessageReceived, [&, raw, i](const QString& text) {
            const QString type = typeOf(text);
            // Printed once, at the last welcome, and only in a run without PCs. The flush is
            // needed because output to a pipe is buffered and the test waits for this line.
            if (type == QLatin1String("welcome") && ++welcomes == browsers && pcs == 0) {
                std::printf("joined %d\n", welcomes);
                std::fflush(stdout);
            }
            contents += type == QLatin1String("content") ? 1 : 0;
            thanks += type == QLatin1String("thanks") ? 1 : 0;
            if (type == QLatin1String("start")) {
                const std::vector<int> vote = voteOf(i);
                raw->sendTextMessage(QString::fromUtf8(
                    QJsonDocument(QJsonObject {{QStringLiteral("type"), QStringLiteral("vote")},
                                               {QStringLiteral("answers"), QJsonArray {vote[0], vote[1]}}})
                        .toJson(QJsonDocument::Compact)));
            }
            // The comma counts this end before finished() compares, so the last device to end
            // quits the loop.
            if (type == QLatin1String("end") && (++ends, finished()))
                QCoreApplication::quit();
        });
        raw->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(webPort)));
        pages.push_back(std::move(page));
    }
    for (int i = 0; i < pcs; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        QTcpSocket* raw = socket.get();
        const int device = browsers + i;
        // TCP may deliver a message in pieces or join several, so the handler gathers bytes and
        // compares the whole buffer instead of single reads.
        QObject::connect(raw, &QTcpSocket::readyRead, [&, raw, i, device] {
            QByteArray& bytes = received[static_cast<std::size_t>(i)];
            bytes += raw->readAll();
            // The votes are passed on counted from 1: the first PC is device 200, whose voteOf is
            // {2, 0}, so it passes 3 and 1.
            if (bytes == content + "#02")
                raw->write(VoteMessages::vote({voteOf(device)[0] + 1, voteOf(device)[1] + 1}).c_str());
            if (bytes == content + "#02#03" && (++ends, finished()))
                QCoreApplication::quit();
        });
        raw->connectToHost(QHostAddress::LocalHost, tcpPort);
        sockets.push_back(std::move(socket));
    }
    // After two minutes the process gives up on missing ends, and the counts printed below show
    // what did not arrive.
    QTimer::singleShot(120000, &QCoreApplication::quit);
    QCoreApplication::exec();
    int wrong = 0;
    for (const QByteArray& bytes : received)
        wrong += bytes == content + "#02#03" ? 0 : 1;
    // The test compares this line as a whole, so a change of wording or order must be made there
    // too. The exit code stays 0 whatever the counts are.
    std::printf("pages %d contents %d thanks %d ends %d pcs wrong %d\n", welcomes, contents, thanks, ends, wrong);
    return 0;
}

// Runs this same executable again, with TCP port, web port, browsers and PCs joined by commas for
// main to split. The caller owns the process; destroying it while it runs kills it.
std::unique_ptr<QProcess> startDevices(HostPresentation* presentation, int browsers, int pcs)
{
    auto devices = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(
        QString::fromLatin1(PortsVariable),
        QStringLiteral("%1,%2,%3,%4").arg(presentation->port()).arg(presentation->webPort()).arg(browsers).arg(pcs));
    devices->setProcessEnvironment(environment);
    // Errors of the child show up in the test's own error output, while its standard output stays
    // on the pipe for the test to read.
    devices->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    devices->start(QCoreApplication::applicationFilePath(), {});
    return devices;
}

} // namespace

class WebLoadTest : public QObject {
    Q_OBJECT

private slots:
    void browsersAndPcsVoteTogether();
    void memoryOfAFullClassOfBrowsers();
};

void WebLoadTest::browsersAndPcsVoteTogether()
{
    HostFixture host;
    HostPresentation* presentation = host.start(100);
    auto devices = startDevices(presentation, Browsers, Pcs);
    QVERIFY(devices->waitForStarted());

    QElapsedTimer clock;
    clock.start();
    const int all = Browsers + Pcs;
    const bool joined = HostFixture::waitFor([&] { return presentation->session().connectedCount() == all; }, 60000);
    QVERIFY2(joined, qPrintable(QStringLiteral("%1 joined").arg(presentation->session().connectedCount())));
    // restart() returns the time so far and begins again from zero, so voteMs below covers content
    // to end without the joining.
    const qint64 joinMs = clock.restart();

    host.dialogs.queueAnswer(Dialogs::Answer::Yes);
    host.next()->click();
    // The button being enabled again marks the end of the step; the counts are compared only after
    // that.
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }, 60000));
    QCOMPARE(presentation->session().contentSentCount(), all);
    host.next()->click();
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }, 60000));
    QCOMPARE(presentation->session().receivedVotes(), all);
    host.next()->click();
    // Polled with waitFor rather than waitForFinished, which would block the event loop while the
    // host still has ends to send.
    QVERIFY(HostFixture::waitFor([&] { return devices->state() == QProcess::NotRunning; }, 60000));
    const qint64 voteMs = clock.restart();
    // Ends include the PCs, the other three counts only pages: 200, 200, 200 and 220.
    QCOMPARE(QString::fromLatin1(devices->readAllStandardOutput()).trimmed(),
             QStringLiteral("pages %1 contents %1 thanks %1 ends %2 pcs wrong 0").arg(Browsers).arg(all));

    // The saved file holds exactly the votes sent.
    VoteTallies expected;
    // For 220 devices this gives 74, 73 and 73 for the first item, 111 and 109 for the second.
    for (int device = 0; device < all; ++device) {
        const std::vector<int> vote = voteOf(device);
        ++expected.at(0, vote[0]);
        ++expected.at(1, vote[1]);
    }
    const QString path = host.dir.filePath(QStringLiteral("load.kvr"));
    host.dialogs.queuePath(path);
    presentation->stageWidget()->findChild<QPushButton*>(QStringLiteral("saveResultButton"))->click();
    VoteResult saved;
    QVERIFY(VoteResultFile::load(QFile::encodeName(path).toStdString(), saved).opened);
    QVERIFY(saved.tallies == expected);
    qInfo("%d browsers and %d PCs: joining %lld ms, content to end %lld ms", Browsers, Pcs, joinMs, voteMs);
}

void WebLoadTest::memoryOfAFullClassOfBrowsers()
{
    HostFixture host;
    HostPresentation* presentation = host.start(100);
    // Taken with the server already running but no device connected, so the difference leaves out
    // the server itself. The pages live in another process and do not count either.
    const long before = residentKilobytes();
    auto devices = startDevices(presentation, HostVoteSession::MaxConnections, 0);
    QVERIFY(devices->waitForStarted());
    QVERIFY(HostFixture::waitFor(
        [&] { return presentation->session().connectedCount() == HostVoteSession::MaxConnections; }, 60000));
    // The host's event loop must run meanwhile: its welcomes go out from it.
    QVERIFY(HostFixture::waitFor([&] { return devices->canReadLine(); }, 60000));
    // Read once the last page has been welcomed, not merely connected.
    const long after = residentKilobytes();
    qInfo("host memory: %ld KiB with the server started, %ld KiB with %d browser voters (+%ld KiB)", before, after,
          HostVoteSession::MaxConnections, after - before);
    // This test does not end the vote, so the pages would otherwise stay until their time limit.
    devices->kill();
    devices->waitForFinished();
}

int main(int argc, char* argv[])
{
    // An unset variable splits into a single empty part, so a normal run goes on to the tests.
    const QList<QByteArray> ports = qgetenv(PortsVariable).split(',');
    if (ports.size() == 4) {
        QCoreApplication app(argc, argv);
        return runDevices(static_cast<quint16>(ports[0].toUInt()), static_cast<quint16>(ports[1].toUInt()),
                          ports[2].toInt(), ports[3].toInt());
    }
    // The tests press real buttons and so need QApplication; the devices have no widgets and do
    // with QCoreApplication.
    QApplication app(argc, argv);
    WebLoadTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WebLoadTest.moc"
