/*
 * Runs one whole vote with the real host, one PC client and three browser tabs driven by an
 * external script. The page address is taken from the picture of the join screen, so the code
 * shown to the class is part of the path. The script reports its progress as lines of text, and
 * the test waits for those lines before it presses the host's next button. The saved result is
 * finally compared with tallies counted from the votes listed at the top.
 */
#include "netballot_client/ClientVotingPanel.h"
#include "netballot_client/ClientWindow.h"
#include "netballot_client/NoticePanel.h"
#include "netballot_client/tests/end_to_end/TestStudent.h"
#include "netballot_host/JoinScreen.h"
#include "netballot_host/tests/support/HostTestSupport.h"
#include "netballot_host/web/WebJoinPanel.h"
#include "netballot_host/web/WebVoteServer.h"

#include "core/VoteResultFile.h"

#include <QProcess>
#include <QRegularExpression>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// The browsers' votes, 0-based, one tab each.
const std::vector<std::vector<int>> BrowserVotes = {{0, 1}, {2, 0}, {2, 1}};
// The PC client's vote, 1-based as its window counts.
const std::vector<int> ClientVote = {2, 2};
// The browsers' student numbers, one tab each; the vote holds to one vote per number.
const QStringList BrowserNumbers = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};

QString decodeQrCode(const QString& pngPath)
{
    QProcess zbar;
    // With --raw the tool prints only the decoded text, whose line end is trimmed below. If it
    // cannot start or takes over a minute, the result is empty and the comparison with the
    // expected address fails.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), pngPath});
    if (!zbar.waitForFinished(60000))
        return {};
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

// The lines the browsers' script has printed so far.
class BrowserScript {
public:
    void start(const QString& url)
    {
        QStringList votes;
        // The votes become one argument such as 0,1;2,0;2,1, with commas between items and
        // semicolons between tabs.
        for (const auto& vote : BrowserVotes)
            votes << QStringLiteral("%1,%2").arg(vote[0]).arg(vote[1]);
        // The script's errors go to the test's own log, which leaves standard output with nothing
        // but the progress lines.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&process, &QProcess::readyReadStandardOutput,
                         [this] { output += QString::fromUtf8(process.readAllStandardOutput()); });
        process.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral(KELVORA_BROWSER_SCRIPT), QStringLiteral("--url"), url, QStringLiteral("--votes"),
                       votes.join(QLatin1Char(';')), QStringLiteral("--numbers"),
                       BrowserNumbers.join(QLatin1Char(';'))});
    }
    int count(const QString& prefix) const
    {
        // The prefix goes into the pattern unescaped, so characters with a meaning in regular
        // expressions would act as such.
        return output.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^") + prefix)).size();
    }
    bool waitFor(const QString& prefix, int n)
    {
        // The wait also ends when the script stops, so a crash does not cost the full four
        // minutes. The second count then tells whether the lines came before that.
        return QTest::qWaitFor([&] { return count(prefix) >= n || process.state() == QProcess::NotRunning; }, 240000) &&
            count(prefix) >= n;
    }

    QProcess process;
    QString output;
};

} // namespace

class BrowserVoteTest : public QObject {
    Q_OBJECT

private slots:
    void browsersAndAPcRunTheWholeVote();
};

void BrowserVoteTest::browsersAndAPcRunTheWholeVote()
{
    HostFixture host;
    host.child<QLineEdit>("addressBox")->setText(QStringLiteral("127.0.0.1"));
    HostPresentation* presentation = host.start(4, picnicVote(), smallClass());
    QVERIFY(presentation);
    QVERIFY(presentation->webServer()->usesRoll());
    // The private window leaves after it is refused; its place need not be kept long.
    presentation->webServer()->setReconnectGraceMs(3000);

    // The join screen's code is the page's address, large enough for the back row.
    const QString expectedUrl = QStringLiteral("http://127.0.0.1:%1/").arg(presentation->webPort());
    PresentationStage* stage = presentation->stageWidget();
    WebJoinPanel* panel = stage->joinScreen()->webPanel();
    QVERIFY(panel->isVisibleTo(stage));
    // Three times the code's height must reach the stage's design height, so the code fills at
    // least a third of it.
    QVERIFY(panel->codeGeometry().height() * 3 >= PresentationStage::DesignSize.height());
    const QString shot = host.dir.filePath(QStringLiteral("join.png"));
    // The code is read from the drawn screen, so wrong scaling or something covering it would make
    // the decoding fail.
    QVERIFY(stage->grab().save(shot));
    const QString url = decodeQrCode(shot);
    QCOMPARE(url, expectedUrl);
    QCOMPARE(stage->findChild<QLabel*>(QStringLiteral("webAddressLabel"))->text(), expectedUrl);

    Student student;
    student.connectTo(presentation->port());
    BrowserScript browsers;
    browsers.start(url);
    QVERIFY2(browsers.waitFor(QStringLiteral("ready"), 3), qPrintable(browsers.output));
    // Three tabs and one PC client make four voters.
    QVERIFY(HostFixture::waitFor([&] { return presentation->session().connectedCount() == 4; }));

    host.next()->click();
    QVERIFY(host.dialogs.messages().isEmpty());
    // The voting panel opens only after a second press, and the button has to be enabled again
    // before that press can work.
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    host.next()->click();
    QVERIFY(HostFixture::waitFor([&] { return student.window.currentPanel() == student.window.votingPanel(); }));
    student.vote(ClientVote);
    QVERIFY2(browsers.waitFor(QStringLiteral("voted"), 3), qPrintable(browsers.output));
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    QCOMPARE(presentation->session().receivedVotes(), 4);
    QVERIFY2(browsers.waitFor(QStringLiteral("resumed 1 already"), 1), qPrintable(browsers.output));
    // A tab that comes back after voting is recognised, so the count must stay at four instead of
    // rising to five.
    QCOMPARE(presentation->session().receivedVotes(), 4);

    // A private window is a new voter, but a used number gets it nowhere.
    QVERIFY2(browsers.waitFor(QStringLiteral("private refused"), 1), qPrintable(browsers.output));
    QVERIFY2(browsers.output.contains(QStringLiteral("private refused 이미 투표한 번호입니다. 선생님께 말씀하세요.")),
             qPrintable(browsers.output));
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    QCOMPARE(presentation->session().receivedVotes(), 4);

    host.next()->click();
    QVERIFY(HostFixture::waitFor([&] { return student.window.currentPanel() == student.window.endPanel(); }));
    QVERIFY2(browsers.waitFor(QStringLiteral("ended"), 3), qPrintable(browsers.output));
    QVERIFY(browsers.process.waitForFinished(60000));
    QCOMPARE(browsers.process.exitCode(), 0);
    // Counted over all the output so far, so it does not matter that the line may have come much
    // earlier.
    QCOMPARE(browsers.count(QStringLiteral("resumed 0 voting")), 1);
    const QStringList ready =
        browsers.output.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^ready ")));
    // The first six characters are the word ready and its space; the rest of the line is logged.
    for (const QString& line : ready)
        qInfo("browser %s ms from opening the address to the waiting screen", qPrintable(line.mid(6)));

    const QString path = host.dir.filePath(QStringLiteral("browsers.kvr"));
    // The path must be waiting before the click, because the save dialog is answered from the
    // queue.
    host.dialogs.queuePath(path);
    stage->findChild<QPushButton*>(QStringLiteral("saveResultButton"))->click();
    VoteResult saved;
    QVERIFY(VoteResultFile::load(QFile::encodeName(path).toStdString(), saved).opened);
    // The first item should end with 1, 1 and 2 votes for its three answers, the second with 1 and
    // 3.
    VoteTallies expected;
    for (const auto& vote : BrowserVotes)
        for (std::size_t item = 0; item < vote.size(); ++item)
            ++expected.at(static_cast<int>(item), vote[item]);
    for (std::size_t item = 0; item < ClientVote.size(); ++item)
        ++expected.at(static_cast<int>(item), ClientVote[item] - 1);
    QVERIFY(saved.tallies == expected);
}

QTEST_MAIN(BrowserVoteTest)
#include "BrowserVoteTest.moc"
