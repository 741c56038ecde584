/*
 * Drives a running host through its own widgets and over loopback sockets, and checks what
 * browsers are served, what they are sent and how their votes count beside those of PC peers. A
 * test builds a HostFixture, starts a presentation, asks it for the web port and joins WebTestPage
 * objects there. The host's next button moves the stages on; it is disabled while a stage still
 * has work to do, so tests wait for it before clicking again. Outcomes are read from the messages
 * the pages received, the session's counts and the host's log. Reading the join code needs the
 * zbarimg program on the path.
 */
#include "netballot_host/HostPresentation.h"
#include "netballot_host/JoinScreen.h"
#include "netballot_host/tests/support/HostTestSupport.h"
#include "netballot_host/tests/support/WebTestPage.h"
#include "netballot_host/web/WebJoinPanel.h"
#include "netballot_host/web/WebVoteServer.h"

#include "core/VoteResultFile.h"
#include "ui/PresentationDisplay.h"

#include <QJsonArray>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// What one HTTP request brought back. A default-built answer has status 0, which no real reply
// carries, so a request that failed does not match an expected 200 or 404.
struct HttpAnswer {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QByteArray policy;
};

HttpAnswer fetch(quint16 port, const QString& path, const QByteArray& method = "GET")
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)));
    QNetworkReply* reply = manager.sendCustomRequest(request, method);
    // After a timeout the reply is left to the manager, its parent, which deletes it when the
    // function returns.
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
        return {};
    HttpAnswer answer;
    // A connection that was refused has no status attribute, and toInt() on the missing value
    // gives 0, the same as a timeout.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    answer.contentType = reply->rawHeader("Content-Type");
    answer.policy = reply->rawHeader("Content-Security-Policy");
    delete reply;
    return answer;
}

// Reads the code from a picture of the widget, so what is tested is what a phone's camera would
// see. An unsaved picture, a missing zbarimg or one that runs over 60 seconds gives an empty
// string, which the callers' comparison with the full address reports as a failure.
QString decodeQrCode(QWidget* widget, const QString& pngPath)
{
    if (!widget->grab().save(pngPath))
        return {};
    QProcess zbar;
    // With --raw the output is the bare text without the code type in front; trimmed() takes off
    // the line break that follows it.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), pngPath});
    if (!zbar.waitForFinished(60000))
        return {};
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

// Pages that joined as new voters.
std::vector<std::unique_ptr<WebTestPage>> joinPages(quint16 port, int n)
{
    std::vector<std::unique_ptr<WebTestPage>> pages;
    // A page that fails to join stays in the vector, so indexes up to n - 1 remain valid. The
    // warning alone does not fail a test; the caller notices through the session's count or a
    // message that does not come.
    for (int i = 0; i < n; ++i) {
        pages.push_back(std::make_unique<WebTestPage>(port));
        if (!pages.back()->join())
            qWarning("page %d did not join", i);
    }
    return pages;
}

// Moves the host from stage 1 to stage 3, answering the count question when it comes.
void startVoting(HostFixture& host)
{
    // Queued before the click, because the question may come up while the click is still being
    // handled.
    host.dialogs.queueAnswer(Dialogs::Answer::Yes);
    host.next()->click();
    // The button comes back once the content has gone out. The result is not checked here: click()
    // on a disabled button does nothing, so a host stuck in stage 2 shows up when the caller waits
    // for the start message.
    HostFixture::waitFor([&] { return host.next()->isEnabled(); });
    host.next()->click();
}

} // namespace

// QtTest finds the tests as private slots and runs them in the order declared. Each builds its own
// host, so none relies on what another left behind.
class WebVoteTest : public QObject {
    Q_OBJECT

private slots:
    void joinScreenCodeFollowsTheShownAddress();
    void joinScreenCodeIsCrispOnFullScreens();
    void servesOnlyThePageWithItsPolicy();
    void browserAndPcVoteInOneSession();
    void reloadResumesWithTheToken();
    void lateBrowserIsSentWhatTheOthersWere();
    void unknownTokenWrongOriginAndPathAreRefused();
    void refusedVoteMayBeCastAgain();
    void malformedOversizeAndFloodingMessages();
    void requestFloodsAndTooManyConnectionsAreClosed();
    void lostPageLeavesAfterItsGrace();
    void classIsFullAtTheBoundForPcsAndBrowsersTogether();
    void webPortIsCheckedAtTheStart();
    void webServerStopsWithTheVote();
};

void WebVoteTest::joinScreenCodeFollowsTheShownAddress()
{
    HostFixture host;
    // Used as text to show and encode. The pages in the other tests connect over loopback, so this
    // need not be an address of the machine.
    host.child<QLineEdit>("addressBox")->setText(QStringLiteral("192.168.10.23"));
    HostPresentation* presentation = host.start(1);
    PresentationStage* stage = presentation->stageWidget();
    const QString png = host.dir.filePath(QStringLiteral("join.png"));
    const QString url = QStringLiteral("http://192.168.10.23:%1/").arg(presentation->webPort());
    QCOMPARE(decodeQrCode(stage, png), url);
    QCOMPARE(stage->findChild<QLabel*>(QStringLiteral("webAddressLabel"))->text(), url);
    // A third of the stage's height at least, so the back row can scan it.
    QVERIFY(stage->joinScreen()->webPanel()->codeGeometry().height() * 3 >= PresentationStage::DesignSize.height());

    // The teacher corrects the address: the code, the page address and the PCs' address follow.
    QApplication::setActiveWindow(presentation->display());
    // The keys below go to the application's focus widget, and there may be none until the window
    // is active.
    QVERIFY(QTest::qWaitForWindowActive(presentation->display()));
    QTest::mouseClick(stage->findChild<QPushButton*>(QStringLiteral("changeAddressButton")), Qt::LeftButton);
    auto* box = stage->findChild<QLineEdit*>(QStringLiteral("webAddressBox"));
    QVERIFY(box->isVisible());
    // The click gives the box the keyboard. Ctrl+A then selects the old address, so that the typed
    // one replaces it instead of being added to it, and Return accepts it and hides the box.
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10.0.0.7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!box->isVisible());
    // The port stays as it was; the correction replaces the address alone.
    const QString changed = QStringLiteral("http://10.0.0.7:%1/").arg(presentation->webPort());
    QCOMPARE(decodeQrCode(stage, png), changed);
    QCOMPARE(stage->findChild<QLabel*>(QStringLiteral("webAddressLabel"))->text(), changed);
    // This label is for the PCs and shows the bare address, without scheme or port.
    QCOMPARE(stage->findChild<QLabel*>(QStringLiteral("addressLabel"))->text(), QStringLiteral("10.0.0.7"));
}

void WebVoteTest::joinScreenCodeIsCrispOnFullScreens()
{
    HostFixture host;
    host.child<QLineEdit>("addressBox")->setText(QStringLiteral("192.168.10.23"));
    HostPresentation* presentation = host.start(1);
    PresentationDisplay* display = presentation->display();
    PresentationStage* stage = presentation->stageWidget();
    WebJoinPanel* panel = stage->joinScreen()->webPanel();
    const QString url = QStringLiteral("http://192.168.10.23:%1/").arg(presentation->webPort());
    // 1920 and 1366 have no common divisor above 2, so no practical stage size reaches both by a
    // whole-number scale. At least one of them therefore shows whether the code is fitted to the
    // screen's own pixels instead of being stretched with the stage.
    for (const QSize& screen : {QSize(1920, 1080), QSize(1366, 768)}) {
        display->resize(screen);
        QCOMPARE(display->size(), screen);
        const QImage shot = display->grab().toImage();
        // The loop below reads the picture by display coordinates, which is right only if one unit
        // of the display is one pixel of the picture.
        QCOMPARE(shot.size(), screen);
        const QString png = host.dir.filePath(QStringLiteral("full-%1.png").arg(screen.width()));
        QVERIFY(shot.save(png));
        QProcess zbar;
        // Decodes the very picture whose pixels are counted below; decodeQrCode() would grab a new
        // one.
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
        QVERIFY(zbar.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), url);

        // Inside the code's white square every screen pixel is black or white: whole
        // pixels per module, nothing smoothed.
        const QRect code = panel->codeGeometry();
        // The code's rectangle is in the panel's coordinates. mapTo() takes it to the stage, whose
        // coordinates serve as scene coordinates, and mapFromScene() takes it on to display pixels
        // with the scale in use.
        const QPoint topLeft = display->mapFromScene(QPointF(panel->mapTo(stage, code.topLeft())));
        const QPoint bottomRight = display->mapFromScene(QPointF(panel->mapTo(stage, code.bottomRight())));
        // Two pixels are cut off on each side, so that rounding in the mapping cannot pull in the
        // surroundings of the white square.
        const QRect onScreen = QRect(topLeft, bottomRight).adjusted(2, 2, -2, -2);
        // An empty or tiny rectangle would hold no grey pixels and pass unnoticed. The code must
        // be wider than 270 pixels on the 1080 high screen and 192 on the 768 high one.
        QVERIFY(onScreen.width() > screen.height() / 4);
        int grey = 0;
        for (int y = onScreen.top(); y <= onScreen.bottom(); ++y) {
            for (int x = onScreen.left(); x <= onScreen.right(); ++x) {
                // Black gives 0 and white 255; an edge that was smoothed gives something between.
                // Counting them all instead of stopping at the first lets a failure show how much
                // of the code is blurred.
                const int level = qGray(shot.pixel(x, y));
                grey += level != 0 && level != 255 ? 1 : 0;
            }
        }
        QCOMPARE(grey, 0);
    }
}

void WebVoteTest::servesOnlyThePageWithItsPolicy()
{
    HostFixture host;
    HostPresentation* presentation = host.start(1);
    QVERIFY(presentation);
    const quint16 port = presentation->webPort();
    // Port 0 is what the presentation reports when no web server runs.
    QVERIFY(port != 0);

    const HttpAnswer page = fetch(port, QStringLiteral("/"));
    QCOMPARE(page.status, 200);
    QCOMPARE(page.contentType, QByteArray("text/html; charset=utf-8"));
    QVERIFY(page.body.contains("<html lang=\"ko\">"));
    QVERIFY(page.policy.startsWith("default-src 'none'; script-src 'self'; style-src 'self';"));
    // The socket address holds the port of this run, so the policy cannot be a fixed text. The
    // closing semicolon matters: without it port 80 would also be found in a policy that names
    // 8080.
    QVERIFY(page.policy.contains("connect-src 'self' ws://127.0.0.1:" + QByteArray::number(port) + ";"));
    QVERIFY(page.policy.contains("frame-ancestors 'none'"));
    QCOMPARE(fetch(port, QStringLiteral("/app.js")).contentType, QByteArray("text/javascript; charset=utf-8"));
    QCOMPARE(fetch(port, QStringLiteral("/style.css")).contentType, QByteArray("text/css; charset=utf-8"));
    // The whole page stays small enough for a school Wi-Fi full of phones.
    qint64 weight = 0;
    // The list comes from the server itself, so a file added to the page is weighed too. The sum
    // of the bodies must stay below 61440 bytes; headers are not counted.
    for (const char* path : WebVoteServer::pagePaths())
        weight += fetch(port, QString::fromLatin1(path)).body.size();
    QVERIFY2(weight < 60 * 1024, qPrintable(QString::number(weight)));

    // Nothing else: no other path, no listing, no file from disk, no other method.
    for (const QString& path :
         {QStringLiteral("/index.html"), QStringLiteral("/appxjs"), QStringLiteral("/app.js/"), QStringLiteral("/ws"),
          QStringLiteral("/etc/passwd"), QStringLiteral("/%2e%2e/etc/passwd"), QStringLiteral("/web/"),
          QStringLiteral("/favicon.ico")}) {
        // Some of these are near misses: /appxjs would match if the dot of /app.js were taken as a
        // pattern, /app.js/ if a trailing slash were dropped, and /ws is the socket's path asked
        // for as a plain page. The refusal must carry a policy as well.
        const HttpAnswer missing = fetch(port, path);
        QVERIFY2(missing.status == 404, qPrintable(path));
        QVERIFY(!missing.policy.isEmpty());
    }
    // The path exists, but the method is part of the match, so these get the same 404 as an
    // unknown path.
    QCOMPARE(fetch(port, QStringLiteral("/"), "POST").status, 404);
    QCOMPARE(fetch(port, QStringLiteral("/"), "DELETE").status, 404);
}

void WebVoteTest::browserAndPcVoteInOneSession()
{
    HostFixture host;
    // Two pages and one PC make up the three given here, so the next button raises no question
    // about the count; the empty message list below checks that.
    HostPresentation* presentation = host.start(3);
    auto pages = joinPages(presentation->webPort(), 2);
    auto pcs = host.connectPeers(1);
    QCOMPARE(presentation->session().connectedCount(), 3);
    QVERIFY(host.log().contains(QStringLiteral("한명이 접속했습니다. - 현재 2명")));

    host.next()->click();
    QVERIFY(host.dialogs.messages().isEmpty());
    const QJsonObject content = pages[0]->waitFor(QStringLiteral("content"));
    QCOMPARE(content.value(QStringLiteral("count")).toInt(), 2);
    const QJsonArray items = content.value(QStringLiteral("items")).toArray();
    QCOMPARE(items.at(0).toObject().value(QStringLiteral("question")).toString(), QStringLiteral("소풍 장소"));
    QCOMPARE(items.at(0).toObject().value(QStringLiteral("answers")).toArray(),
             (QJsonArray {QStringLiteral("바다"), QStringLiteral("산"), QStringLiteral("공원")}));
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    // Browsers and PCs are counted together: two pages and one peer.
    QCOMPARE(presentation->session().contentSentCount(), 3);

    host.next()->click();
    for (auto& page : pages)
        QVERIFY(!page->waitFor(QStringLiteral("start")).isEmpty());
    // Pages send answer indexes as an array, the PC sends the same as digits. The first item gets
    // 2, 0 and 1, so each of its answers has one vote; the second gets 1, 1 and 0, so answer 0 has
    // one vote and answer 1 has two.
    pages[0]->vote({2, 1});
    pages[1]->vote({0, 1});
    pcs[0]->send("10");
    QVERIFY(!pages[0]->waitFor(QStringLiteral("thanks")).isEmpty());
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    QCOMPARE(presentation->session().receivedVotes(), 3);

    host.next()->click();
    QVERIFY(!pages[1]->waitFor(QStringLiteral("end")).isEmpty());
    // PCs are told of the end by #03, where a page gets an end message.
    QVERIFY(HostFixture::waitFor([&] { return pcs[0]->received.endsWith("#03"); }));
    // Comparing the whole list also catches a message sent twice or out of order.
    QCOMPARE(pages[0]->types(), (QStringList {"welcome", "content", "start", "thanks", "end"}));

    const QString path = host.dir.filePath(QStringLiteral("result.kvr"));
    // Queued before the click, since saving asks for the path while the click is handled.
    host.dialogs.queuePath(path);
    presentation->stageWidget()->findChild<QPushButton*>(QStringLiteral("saveResultButton"))->click();
    VoteResult saved;
    // The tallies are read back from the saved file, not from the session, so a vote lost in
    // saving would be noticed too.
    QVERIFY(VoteResultFile::load(QFile::encodeName(path).toStdString(), saved).opened);
    QCOMPARE(saved.tallies.at(0, 0), 1);
    QCOMPARE(saved.tallies.at(0, 1), 1);
    QCOMPARE(saved.tallies.at(0, 2), 1);
    QCOMPARE(saved.tallies.at(1, 0), 1);
    QCOMPARE(saved.tallies.at(1, 1), 2);
}

void WebVoteTest::reloadResumesWithTheToken()
{
    HostFixture host;
    HostPresentation* presentation = host.start(1);
    const quint16 port = presentation->webPort();
    auto first = std::make_unique<WebTestPage>(port);
    QVERIFY(first->join());
    // Copied because the page is destroyed below, while the token has to outlive it.
    const QString token = first->token;
    QCOMPARE(token.size(), 32);

    host.next()->click();
    QVERIFY(!first->waitFor(QStringLiteral("content")).isEmpty());
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    // Destroying the page drops its connection, as a reload in the browser does. The host keeps
    // its place for a while, and the token claims it again.
    first.reset();

    // Reloaded during stage 2: the same voter, shown the content again.
    WebTestPage reloaded(port);
    QVERIFY(reloaded.waitOpen());
    reloaded.hello(token);
    QCOMPARE(reloaded.waitFor(QStringLiteral("content")).value(QStringLiteral("count")).toInt(), 2);
    // The first message is the welcome; it returns the same token, so the page can be reloaded
    // once more.
    QCOMPARE(reloaded.received.front().value(QStringLiteral("token")).toString(), token);
    QCOMPARE(presentation->session().connectedCount(), 1);

    host.next()->click();
    QVERIFY(!reloaded.waitFor(QStringLiteral("start")).isEmpty());
    // The reload took over the old place. Had it been taken for a newcomer, two votes would be
    // expected and the wait for the button after one vote would fail.
    QCOMPARE(presentation->session().expectedVotes(), 1);
    reloaded.vote({1, 0});
    QVERIFY(!reloaded.waitFor(QStringLiteral("thanks")).isEmpty());
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));

    // Back once more after voting: told so, and a second vote is not counted.
    WebTestPage again(port);
    // Unlike the first reload, the earlier page is still connected here, so two pages hold one
    // token for a moment.
    QVERIFY(again.waitOpen());
    again.hello(token);
    QVERIFY(!again.waitFor(QStringLiteral("already")).isEmpty());
    QCOMPARE(again.types(), (QStringList {"welcome", "already"}));
    again.vote({2, 1});
    // The 2 asks for the second such message: one came in answer to the hello, the other must come
    // in answer to this vote.
    QVERIFY(!again.waitFor(QStringLiteral("already"), 2).isEmpty());
    QCOMPARE(presentation->session().receivedVotes(), 1);
    // The first vote, {1, 0}, gave answer 1 of the first item its vote. The second, {2, 1}, would
    // have raised answer 2, which must still be at 0.
    QCOMPARE(presentation->session().tallies().at(0, 1), 1);
    QCOMPARE(presentation->session().tallies().at(0, 2), 0);
    // The page it replaced was closed: one voter, one page.
    QVERIFY(reloaded.waitClosed());
    QCOMPARE(presentation->session().connectedCount(), 1);
}

void WebVoteTest::lateBrowserIsSentWhatTheOthersWere()
{
    HostFixture host;
    HostPresentation* presentation = host.start(1);
    auto pcs = host.connectPeers(1);
    startVoting(host);
    // The peer has been told to vote, so the stage is certainly open before the late page comes.
    QVERIFY(HostFixture::waitFor([&] { return pcs[0]->received.endsWith("#02"); }));

    // A phone that scans the code while the vote is open votes like the others.
    WebTestPage late(presentation->webPort());
    QVERIFY(late.join());
    QVERIFY(!late.waitFor(QStringLiteral("start")).isEmpty());
    // The content must come before the start, or the page would be asked to vote on items it does
    // not have.
    QCOMPARE(late.types(), (QStringList {"welcome", "content", "start"}));
    // One vote was expected from the PC; the late page raises that to two, so allVoted() below has
    // to wait for both.
    QCOMPARE(presentation->session().expectedVotes(), 2);
    late.vote({1, 1});
    pcs[0]->send("00");
    QVERIFY(!late.waitFor(QStringLiteral("thanks")).isEmpty());
    QVERIFY(HostFixture::waitFor([&] { return presentation->session().allVoted(); }));
    QCOMPARE(presentation->session().tallies().at(0, 1), 1);
}

void WebVoteTest::unknownTokenWrongOriginAndPathAreRefused()
{
    HostFixture host;
    HostPresentation* presentation = host.start(1);
    const quint16 port = presentation->webPort();

    WebTestPage stranger(port);
    QVERIFY(stranger.waitOpen());
    // It has the length of a real token, but this host did not give it out. The page is told so
    // and closed, not quietly taken in as a new voter; a token whose place has merely lapsed is
    // welcomed again.
    stranger.hello(QString(32, QLatin1Char('0')));
    QVERIFY(!stranger.waitFor(QStringLiteral("unknown")).isEmpty());
    QVERIFY(stranger.waitClosed());

    WebTestPage elsewhere(port, QStringLiteral("/ws"), QStringLiteral("http://evil.example"));
    // These are turned away before anything is sent to them, so waiting for the close is enough
    // and the received lists stay empty.
    QVERIFY(elsewhere.waitClosed());
    WebTestPage noOrigin(port, QStringLiteral("/ws"), QStringLiteral(""));
    QVERIFY(noOrigin.waitClosed());
    WebTestPage otherPath(port, QStringLiteral("/socket"));
    QVERIFY(otherPath.waitClosed());
    QVERIFY(elsewhere.received.empty() && otherPath.received.empty());
    // None of the four became a voter, not even for a moment: the log has no line about anyone
    // joining.
    QCOMPARE(presentation->session().connectedCount(), 0);
    QVERIFY(!host.log().contains(QStringLiteral("한명이 접속했습니다")));
}

void WebVoteTest::refusedVoteMayBeCastAgain()
{
    HostFixture host;
    HostPresentation* presentation = host.start(1);
    auto pages = joinPages(presentation->webPort(), 1);
    startVoting(host);
    WebTestPage& page = *pages[0];
    QVERIFY(!page.waitFor(QStringLiteral("start")).isEmpty());

    // An answer the item lacks, too few answers, too many, a value no digit names.
    const QJsonArray refused[] = {{0, 2}, {1}, {0, 0, 0}, {-1, 0}, {0, 10}};
    // Counts the refusals so far. Waiting for the third after the third vote shows that each bad
    // vote gets its own reply, where waiting for just one would be met by the first.
    int count = 0;
    for (const QJsonArray& answers : refused) {
        page.vote(answers);
        QVERIFY(!page.waitFor(QStringLiteral("refused"), ++count).isEmpty());
    }
    QCOMPARE(presentation->session().receivedVotes(), 0);
    // The page's {0, 2} is logged as 02, the digit form in which a PC votes. That form has one
    // digit for each item, so -1 and 10 have no place in it.
    QVERIFY(host.log().contains(QStringLiteral("올바르지 않은 투표를 받아 세지 않았습니다: 02")));
    // The refusals did not use up the page's vote: this one is thanked and counted.
    page.vote({2, 1});
    QVERIFY(!page.waitFor(QStringLiteral("thanks")).isEmpty());
    QCOMPARE(presentation->session().tallies().at(0, 2), 1);
    QCOMPARE(presentation->session().tallies().at(1, 1), 1);
}

void WebVoteTest::malformedOversizeAndFloodingMessages()
{
    HostFixture host;
    HostPresentation* presentation = host.start(1);
    const quint16 port = presentation->webPort();
    WebVoteServer* server = presentation->webServer();

    WebTestPage page(port);
    QVERIFY(page.waitOpen());
    // Four messages, each dropped for a different reason. The last is well-formed JSON of a known
    // type, but padded with 5000 characters.
    page.socket.sendTextMessage(QStringLiteral("not json"));
    page.vote({0, 0}); // before its hello
    page.socket.sendBinaryMessage(QByteArray(10, 'x'));
    page.socket.sendTextMessage(QStringLiteral("{\"type\":\"hello\",\"x\":\"") + QString(5000, QLatin1Char('a')) +
                                QStringLiteral("\"}"));
    // Messages on one socket arrive in order, so a count of four means all were handled. The log
    // has a single line for them, which keeps one bad page from filling it.
    QVERIFY(HostFixture::waitFor([&] { return server->droppedMessages() == 4; }));
    QCOMPARE(host.log().count(QStringLiteral("알 수 없는 메시지")), 1);
    // Still open and still a page that may join.
    QVERIFY(page.join());
    QCOMPARE(presentation->session().connectedCount(), 1);

    // A frame over the hard bound closes its connection.
    WebTestPage huge(port);
    QVERIFY(huge.waitOpen());
    // One character above the bound, so one byte too many. Unlike the padded hello above, which
    // was dropped with its connection left open, this ends the connection.
    huge.socket.sendTextMessage(QString(WebVoteServer::MaxFrameBytes + 1, QLatin1Char('a')));
    QVERIFY(huge.waitClosed());

    // A page that floods the host is closed and loses its place.
    for (int i = 0; i < 40; ++i)
        page.socket.sendTextMessage(QStringLiteral("{}"));
    QVERIFY(page.waitClosed());
    QVERIFY(host.log().contains(QStringLiteral("너무 많은 데이터를 보낸 접속을 끊었습니다.")));
    // The page was the one voter, as the oversize connection did not join, so the count falls from
    // 1 to 0.
    QVERIFY(HostFixture::waitFor([&] { return presentation->session().connectedCount() == 0; }));
}

void WebVoteTest::requestFloodsAndTooManyConnectionsAreClosed()
{
    HostFixture host;
    HostPresentation* presentation = host.start(1);
    const quint16 port = presentation->webPort();

    // Headers without end: closed long before the HTTP parser's own bound.
    QTcpSocket flood;
    flood.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(flood.waitForConnected(10000));
    flood.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: ");
    // The pad alone is 1024 bytes over the limit for a request's head, and no blank line follows,
    // so the request stays incomplete until the host gives up on it.
    flood.write(QByteArray(WebLimits().maxRequestHeadBytes + 1024, 'a'));
    QVERIFY(HostFixture::waitFor([&] { return flood.state() == QAbstractSocket::UnconnectedState; }));

    // Connections that only stay open: the first ones are kept, the next are closed at once.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    // The flooding socket is closed by now and takes up no place, so exactly the five extra
    // connections should be turned away.
    for (int i = 0; i < WebVoteServer::MaxOpenConnections + 5; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QHostAddress::LocalHost, port);
    }
    // A socket still connecting is in another state and is not counted, so this number grows as
    // the host closes connections.
    const auto closedCount = [&] {
        return std::count_if(idle.begin(), idle.end(),
                             [](const auto& socket) { return socket->state() == QAbstractSocket::UnconnectedState; });
    };
    QVERIFY(HostFixture::waitFor([&] { return closedCount() == 5; }));
    // With five closed, the remaining ones must really be connected, not still on their way.
    QCOMPARE(std::count_if(idle.begin(), idle.end(),
                           [](const auto& socket) { return socket->state() == QAbstractSocket::ConnectedState; }),
             WebVoteServer::MaxOpenConnections);
    // Room again once they go.
    idle.clear();
    // Asked repeatedly, because the host learns of the closed sockets through its event loop. A
    // fetch that is turned away meanwhile gives status 0 and is tried again.
    QVERIFY(HostFixture::waitFor([&] { return fetch(port, QStringLiteral("/")).status == 200; }));
}

void WebVoteTest::lostPageLeavesAfterItsGrace()
{
    HostFixture host;
    HostPresentation* presentation = host.start(1);
    // Shortened so that the test need not sit out the normal wait. It is set before the page is
    // lost.
    presentation->webServer()->setReconnectGraceMs(300);
    auto page = std::make_unique<WebTestPage>(presentation->webPort());
    QVERIFY(page->join());
    const QString token = page->token;
    page.reset();
    // The place is held during the grace, so the count drops from 1 to 0 only after it has run
    // out.
    QVERIFY(HostFixture::waitFor([&] { return presentation->session().connectedCount() == 0; }));
    QVERIFY(host.log().contains(QStringLiteral("한명이 접속을 끊었습니다. - 현재 0명")));

    // Back after its place went: it joins again with the same token.
    WebTestPage back(presentation->webPort());
    QVERIFY(back.waitOpen());
    back.hello(token);
    // The host still knows the token although its place is gone, so the page is welcomed with it
    // instead of being told it is unknown.
    QCOMPARE(back.waitFor(QStringLiteral("welcome")).value(QStringLiteral("token")).toString(), token);
    QVERIFY(HostFixture::waitFor([&] { return presentation->session().connectedCount() == 1; }));
}

void WebVoteTest::classIsFullAtTheBoundForPcsAndBrowsersTogether()
{
    HostFixture host;
    // The number given at the start does not limit who may join: with 100 here, 250 still get in.
    HostPresentation* presentation = host.start(100);
    const quint16 port = presentation->webPort();
    auto pcs = host.connectPeers(10);
    // 10 PCs and 240 pages make 250.
    auto pages = joinPages(port, HostVoteSession::MaxConnections - 10);
    QCOMPARE(presentation->session().connectedCount(), HostVoteSession::MaxConnections);

    WebTestPage late(port);
    QVERIFY(late.waitOpen());
    // The socket itself opens even when the class is full, which lets the host say why. It is the
    // hello that is refused, and then the connection is closed.
    late.hello();
    QVERIFY(!late.waitFor(QStringLiteral("full")).isEmpty());
    QVERIFY(late.waitClosed());
    QCOMPARE(presentation->session().connectedCount(), HostVoteSession::MaxConnections);
    QVERIFY(host.log().contains(QStringLiteral("접속이 너무 많아 새 접속을 끊었습니다. (최대 250명)")));

    // One leaves: there is room again.
    pcs.pop_back();
    // A PC left and a browser takes its place, so both draw on one bound.
    QVERIFY(HostFixture::waitFor([&] { return presentation->session().connectedCount() == 249; }));
    WebTestPage next(port);
    QVERIFY(next.join());
}

void WebVoteTest::webPortIsCheckedAtTheStart()
{
    HostFixture host;
    host.open(host.writeVote(picnicVote()));
    // Kept as text, because the first case below enters this same number as the web port.
    const QString votePort = QString::number(freePort());
    host.child<QLineEdit>("portBox")->setText(votePort);
    host.child<QCheckBox>("soundsOffBox")->setChecked(true);
    QVERIFY(host.child<QCheckBox>("webJoinBox")->isChecked());
    QCOMPARE(host.child<QLineEdit>("webPortBox")->text(), QStringLiteral("8080"));

    struct Case {
        QString port;
        QString message;
    };
    const Case cases[] = {
        {votePort, QStringLiteral("웹 포트 번호가 포트 번호와 같습니다.\n두 포트 번호를 서로 다르게 입력해 주세요.")},
        {QStringLiteral("0"),
         QStringLiteral("웹 포트 번호가 올바르지 않습니다.\n1부터 65535 사이의 숫자를 입력해 주세요.")},
        {QStringLiteral("65536"),
         QStringLiteral("웹 포트 번호가 올바르지 않습니다.\n1부터 65535 사이의 숫자를 입력해 주세요.")},
    };
    // A refused start leaves the window usable, so the cases can follow each other on one host
    // with nothing but the web port changed. 0 and 65536 lie just outside the range on either
    // side.
    for (const Case& c : cases) {
        host.child<QLineEdit>("webPortBox")->setText(c.port);
        host.child<QPushButton>("startButton")->click();
        QCOMPARE(host.dialogs.messages().last(), c.message);
        QVERIFY(!host.window.presentation());
    }

    // A port another program holds: the start window stays and says so.
    QTcpServer busy;
    // Port 0 lets the system pick a free port. The server must stay alive through the click below,
    // or the port would be free again.
    QVERIFY(busy.listen(QHostAddress::Any, 0));
    host.child<QLineEdit>("webPortBox")->setText(QString::number(busy.serverPort()));
    host.child<QPushButton>("startButton")->click();
    // Only the beginning is compared, so any text that follows does not matter here.
    QVERIFY(host.dialogs.messages().last().startsWith(
        QStringLiteral("웹 포트 %1번으로 웹 브라우저용 투표를 열 수 없습니다.").arg(busy.serverPort())));
    // A web port that cannot be opened calls off the whole start. The later start uses the same
    // vote port and succeeds, so this attempt must not leave it taken.
    QVERIFY(!host.window.presentation());
    QVERIFY(host.window.isVisible());

    // Without browsers the web port is not looked at and nothing is served.
    host.child<QCheckBox>("webJoinBox")->setChecked(false);
    QVERIFY(!host.child<QLineEdit>("webPortBox")->isEnabled());
    // The box still holds the busy port and the other server is still listening, yet the start
    // succeeds because the web port is ignored.
    host.child<QPushButton>("startButton")->click();
    QVERIFY(host.window.presentation());
    QCOMPARE(host.window.presentation()->webPort(), quint16(0));
    // The panel exists but is hidden. isVisibleTo() asks about the panel relative to the stage, so
    // the answer does not depend on whether the window is on screen.
    QVERIFY(!host.window.presentation()
                 ->stageWidget()
                 ->findChild<QWidget*>(QStringLiteral("webJoinPanel"))
                 ->isVisibleTo(host.window.presentation()->stageWidget()));
}

void WebVoteTest::webServerStopsWithTheVote()
{
    // Declared outside the block because it is needed after the host is gone.
    quint16 port = 0;
    {
        HostFixture host;
        HostPresentation* presentation = host.start(1);
        port = presentation->webPort();
        // Shows that the port did answer, without which the failed connection below would prove
        // nothing.
        QCOMPARE(fetch(port, QStringLiteral("/")).status, 200);
    }
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port);
    // True for a refused connection as well as for no answer within 3 seconds.
    QVERIFY(!probe.waitForConnected(3000));
}

// Creates the QApplication the widgets need. The class is declared in a .cpp file, so its moc
// output has to be included here.
QTEST_MAIN(WebVoteTest)
#include "WebVoteTest.moc"
