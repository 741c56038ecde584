/*
 * Runs a whole vote with 200 clients over local sockets, checking the results and timing the
 * steps. The program plays both sides: the test process is the host, and it starts its own
 * executable again with a port in the environment, which makes main() run the clients. The host
 * moves through joining, content, voting and end while the clients react to the bytes they
 * receive. At the end the clients' printed counts and the host's tallies are compared with the
 * expected ones. Two processes also keep the clients' memory out of the host's peak.
 */
#include "netballot_host/HostPresentation.h"
#include "netballot_host/tests/support/HostTestSupport.h"
#include "protocol/VoteMessages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <sys/resource.h>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// Must stay even, as the test expects Peers / 2 votes for each answer of the second item. With
// 200, the first item's answers get 67, 67 and 66 votes.
constexpr int Peers = 200;
// Set in the environment of the second process, which plays the students' PCs.
constexpr const char* PeerPortVariable = "KELVORA_LOAD_PEER_PORT";

// The vote of peer i: answer i % 3 of the first item, i % 2 of the second.
QByteArray voteOf(int peer)
{
    // Peer 5 sends "21": one 0-based digit for each item.
    return QByteArray::number(peer % 3) + QByteArray::number(peer % 2);
}

// On Linux ru_maxrss is in KiB. It is a peak that does not fall again, so the test takes a first
// reading before the clients join.
long peakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The students' PCs: every peer connects, checks the content, votes after "#02" and waits
// for "#03". Prints how many saw each step and ends when all have ended or time runs out.
int runPeers(quint16 port)
{
    // The exact bytes each peer must receive, so the host has to be running this same vote.
    const QByteArray content = QByteArray::fromStdString(VoteMessages::content(picnicVote()));
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    std::vector<QByteArray> received(Peers);
    int contents = 0;
    int ends = 0;
    for (int i = 0; i < Peers; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        QTcpSocket* raw = socket.get();
        // raw and i are copied because they differ for each peer; the rest is captured by
        // reference, which holds because the event loop runs inside this function.
        QObject::connect(raw, &QTcpSocket::readyRead, [&, raw, i] {
            QByteArray& bytes = received[static_cast<std::size_t>(i)];
            bytes += raw->readAll();
            // TCP may deliver the content in several pieces, so the bytes are gathered for each
            // peer and compared as a whole. Each step matches at one exact length only, which
            // keeps a peer from voting twice.
            if (bytes == content)
                ++contents;
            if (bytes == content + "#02")
                raw->write(voteOf(i));
            if (bytes == content + "#02#03") {
                ++ends;
                if (ends == Peers)
                    QCoreApplication::quit();
            }
        });
        raw->connectToHost(QHostAddress::LocalHost, port);
        sockets.push_back(std::move(socket));
    }
    // Ends the loop after 60 seconds even when peers are still waiting, so the process cannot
    // hang; the counts printed then fall short.
    QTimer::singleShot(60000, &QCoreApplication::quit);
    QCoreApplication::exec();
    int wrong = 0;
    // Also counts a peer whose bytes stopped partway.
    for (const QByteArray& bytes : received)
        wrong += bytes == content + "#02#03" ? 0 : 1;
    // The test compares this line as a whole, so its wording must match the report expected there.
    std::printf("contents %d ends %d wrong %d\n", contents, ends, wrong);
    return 0;
}

} // namespace

class HostLoadTest : public QObject {
    Q_OBJECT

private slots:
    void twoHundredStudentsVote();
};

void HostLoadTest::twoHundredStudentsVote()
{
    HostFixture host;
    HostPresentation* presentation = host.start(100);
    const long startKilobytes = peakKilobytes();
    QProcess peers;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(PeerPortVariable), QString::number(presentation->port()));
    peers.setProcessEnvironment(environment);
    // Only the error output is passed through; the standard output stays with QProcess, where the
    // report is read later.
    peers.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peers.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(peers.waitForStarted());

    QElapsedTimer clock;
    clock.start();
    const bool joined = HostFixture::waitFor([&] { return presentation->session().connectedCount() == Peers; }, 20000);
    QVERIFY2(joined, qPrintable(QStringLiteral("%1 joined").arg(presentation->session().connectedCount())));
    // restart() returns the time so far and begins again from zero, so each figure covers one
    // step.
    const qint64 joinMs = clock.restart();

    // Queued before the click, because click() runs the button's handlers before it returns and a
    // question asked there needs its answer ready.
    host.dialogs.queueAnswer(Dialogs::Answer::Yes);
    host.next()->click();
    // The button being enabled again is taken as the sign that the step is complete.
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }, 30000));
    QCOMPARE(presentation->session().contentSentCount(), Peers);
    const qint64 contentMs = clock.restart();

    host.next()->click();
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }, 20000));
    const qint64 votingMs = clock.restart();
    QCOMPARE(presentation->session().receivedVotes(), Peers);
    QCOMPARE(presentation->session().expectedVotes(), Peers);

    host.next()->click();
    // The host's sends go out from its event loop, which must keep running meanwhile.
    QVERIFY(HostFixture::waitFor([&] { return peers.state() == QProcess::NotRunning; }, 20000));
    const qint64 endMs = clock.restart();
    const QString report = QString::fromLatin1(peers.readAllStandardOutput()).trimmed();
    QCOMPARE(report, QStringLiteral("contents %1 ends %1 wrong 0").arg(Peers));

    const auto& tallies = presentation->session().tallies();
    for (int answer = 0; answer < 3; ++answer) {
        int expected = 0;
        for (int peer = 0; peer < Peers; ++peer)
            expected += peer % 3 == answer ? 1 : 0;
        QCOMPARE(tallies.at(0, answer), expected);
    }
    QCOMPARE(tallies.at(1, 0), Peers / 2);
    QCOMPARE(tallies.at(1, 1), Peers / 2);

    qInfo("%d peers: joining %lld ms, content %lld ms, voting %lld ms, end %lld ms; host peak %ld KiB "
          "(%ld KiB when the server had started)",
          Peers, joinMs, contentMs, votingMs, endMs, peakKilobytes(), startKilobytes);
}

// Written out in place of QTEST_MAIN, because the process must choose its role before it makes an
// application object. The clients have no windows, so QCoreApplication is enough for them.
int main(int argc, char* argv[])
{
    const QByteArray peerPort = qgetenv(PeerPortVariable);
    if (!peerPort.isEmpty()) {
        QCoreApplication app(argc, argv);
        return runPeers(static_cast<quint16>(peerPort.toUInt()));
    }
    QApplication app(argc, argv);
    HostLoadTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "HostLoadTest.moc"
