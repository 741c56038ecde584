/*
 * Puts load and misuse on the web server that lets browsers take part in the vote, and checks that
 * places are given back, slow or silent connections are cut and memory stays bounded. RawClient
 * sends hand-written HTTP, WebTestPage plays a voting page over a WebSocket, and one test uses a
 * bare POSIX socket so that answers stay unread. Two counts matter: openConnections() covers
 * connections of the web server, joined or not, while connectedCount() covers the voters in the
 * session. Client events are awaited with waitUntil and the host's own state with
 * HostFixture::waitFor, since the host may notice a closed connection later than the client.
 */
#include "netballot_host/HostPresentation.h"
#include "netballot_host/tests/support/HostTestSupport.h"
#include "netballot_host/tests/support/ResidentMemory.h"
#include "netballot_host/tests/support/WebTestPage.h"
#include "netballot_host/web/WebJoinPanel.h"
#include "netballot_host/web/WebVoteServer.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// A key the server accepts. Refusal tests that use it therefore fail for their path, name or
// origin and not for the key.
constexpr const char* GoodKey = "dGhlIHNhbXBsZSBub25jZQ==";

// Limits short enough that a test waits a fraction of a second for each.
WebLimits shortLimits()
{
    WebLimits limits;
    limits.requestMs = 400;
    limits.helloMs = 400;
    limits.idleMs = 300;
    return limits;
}

// Waits for `signal` of `sender` until `done` holds; false when it stops coming.
template <typename Sender, typename Signal>
bool waitUntil(Sender* sender, Signal signal, const std::function<bool()>& done)
{
    while (!done()) {
        QSignalSpy spy(sender, signal);
        // Checked again once the spy is listening, so a change in between is not waited for in
        // vain. The 10 seconds apply to each signal and not to the whole wait, and the condition
        // has the last word when they run out.
        if (done())
            return true;
        if (!spy.wait(10000))
            return done();
    }
    return true;
}

// A client that speaks raw bytes: sends a request and keeps all that comes back.
class RawClient {
public:
    // The lambda keeps a pointer to this object, so a RawClient must stay where it was built;
    // lists of them hold unique_ptr.
    explicit RawClient(quint16 port)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, port);
    }
    // Waits for the connection first. With empty bytes it does just that, which a test uses for a
    // client that connects and stays silent.
    bool send(const QByteArray& bytes)
    {
        if (!waitUntil(&socket, &QTcpSocket::connected,
                       [this] { return socket.state() == QAbstractSocket::ConnectedState; }))
            return false;
        socket.write(bytes);
        return true;
    }
    // Until the host closed the connection.
    bool waitClosed()
    {
        return waitUntil(&socket, &QTcpSocket::stateChanged,
                         [this] { return socket.state() == QAbstractSocket::UnconnectedState; });
    }
    bool waitHead()
    {
        return waitUntil(&socket, &QTcpSocket::readyRead, [this] {
            return received.contains("\r\n\r\n") || socket.state() == QAbstractSocket::UnconnectedState;
        });
    }
    // Empty as long as no complete line has arrived: indexOf gives -1 and left() treats that as
    // zero, so a startsWith check on it fails.
    QByteArray statusLine() const { return received.left(received.indexOf("\r\n")); }

    QTcpSocket socket;
    QByteArray received;
};

// The defaults make a request the server accepts, with an Origin that matches the Host. Each
// caller changes the one part it wants refused, so the cause of a refusal stays clear.
QByteArray upgradeRequest(quint16 port, const QByteArray& path = "/ws", const QByteArray& key = GoodKey,
                          const QByteArray& host = "127.0.0.1", const QByteArray& origin = {})
{
    const QByteArray authority = host + ':' + QByteArray::number(port);
    return "GET " + path + " HTTP/1.1\r\nHost: " + authority +
        "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key +
        "\r\nSec-WebSocket-Version: 13\r\nOrigin: " + (origin.isEmpty() ? "http://" + authority : origin) + "\r\n\r\n";
}

QByteArray pageRequest(const QByteArray& path, const QByteArray& host)
{
    return "GET " + path + " HTTP/1.1\r\nHost: " + host + "\r\n\r\n";
}

// Gives the HTTP status, or 0 when the connection was cut or refused before an answer, so callers
// can simply poll for 200. Each call has its own manager and thus a fresh connection, which needs
// a free place on the server.
int pageStatus(quint16 port)
{
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port))));
    waitUntil(reply, &QNetworkReply::finished, [reply] { return reply->isFinished(); });
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    delete reply;
    return status;
}

// A page that joins as a new voter; empty when it was not welcomed.
QString joinAndLeave(quint16 port)
{
    WebTestPage page(port);
    if (!waitUntil(&page.socket, &QWebSocket::connected,
                   [&] { return page.socket.state() == QAbstractSocket::ConnectedState; }))
        return {};
    page.hello();
    // Also ends when the host closes the page, so a refused voter does not cost the full waiting
    // time.
    waitUntil(&page.socket, &QWebSocket::textMessageReceived, [&] { return !page.received.empty() || page.closed; });
    const QString token = page.received.empty() ? QString()
                                                : page.received.front().value(QStringLiteral("token")).toString();
    // abort() drops the connection without a WebSocket close, as when a browser is killed.
    page.socket.abort();
    return token;
}

// One WebSocket frame as a browser sends it: masked.
QByteArray maskedFrame(quint8 opcode, const QByteArray& payload)
{
    QByteArray frame;
    frame += static_cast<char>(0x80 | opcode);
    frame += static_cast<char>(0x80 | payload.size());
    const QByteArray mask("\x11\x22\x33\x44", 4);
    frame += mask;
    for (qsizetype i = 0; i < payload.size(); ++i)
        frame += static_cast<char>(payload[i] ^ mask[i % 4]);
    return frame;
}

} // namespace

class WebAbuseTest : public QObject {
    Q_OBJECT

private slots:
    void everyUpgradeGivesItsPlaceBack();
    void tricklingAndSilentConnectionsAreCut();
    void pingsToAPageThatNeverReadsAreBounded();
    void pagesThatLeaveHoldNoPlaces();
    void onlyThisPcsNamesAndThePagePathsAreServed();
    void pageAddressBracketsIpv6();
    void messagesDroppedAreLoggedOncePerConnection();
};

void WebAbuseTest::everyUpgradeGivesItsPlaceBack()
{
    HostFixture host;
    HostPresentation* presentation = host.start(1);
    const quint16 port = presentation->webPort();
    WebVoteServer* server = presentation->webServer();
    // Five kinds of connection take turns, 400 of each, so a kind that failed to give its place
    // back would show up as a count above zero at the end.
    constexpr int Upgrades = 2000;
    for (int i = 0; i < Upgrades; ++i) {
        switch (i % 5) {
        case 0: // accepted, joined, then reset
            QVERIFY2(!joinAndLeave(port).isEmpty(), qPrintable(QString::number(i)));
            break;
        case 1: { // accepted, then closed by the page without a word
            WebTestPage page(port);
            QVERIFY(waitUntil(&page.socket, &QWebSocket::connected,
                              [&] { return page.socket.state() == QAbstractSocket::ConnectedState; }));
            page.socket.close();
            break;
        }
        case 2: { // another site's page
            // The Host is right and only the Origin is foreign. The test asks for the connection
            // to be closed and not for a certain status.
            RawClient client(port);
            QVERIFY(client.send(upgradeRequest(port, "/ws", GoodKey, "127.0.0.1", "http://evil.example")));
            QVERIFY(client.waitClosed());
            break;
        }
        case 3: { // a key that is no key
            RawClient client(port);
            QVERIFY(client.send(upgradeRequest(port, "/ws", "not-a-key")));
            QVERIFY(client.waitClosed());
            QVERIFY(client.statusLine().startsWith("HTTP/1.1 404"));
            break;
        }
        case 4: { // an upgrade on the page's own path
            RawClient client(port);
            QVERIFY(client.send(upgradeRequest(port, "/")));
            QVERIFY(client.waitClosed());
            QVERIFY(client.statusLine().startsWith("HTTP/1.1 404"));
            break;
        }
        }
    }
    QVERIFY(HostFixture::waitFor([&] { return server->openConnections() == 0; }));
    qInfo("places left after %d upgrades: %d of %d", Upgrades,
          WebVoteServer::MaxOpenConnections - server->openConnections(), WebVoteServer::MaxOpenConnections);
    QCOMPARE(pageStatus(port), 200);
    // After all that a real voter still joins, and being the only one counted it shows that the
    // 400 voters who joined and left are gone from the session.
    WebTestPage voter(port);
    QVERIFY(voter.join());
    QCOMPARE(presentation->session().connectedCount(), 1);
}

void WebAbuseTest::tricklingAndSilentConnectionsAreCut()
{
    HostFixture host(HostVoteSession::QuietMsBeforeEarlyEnd, shortLimits());
    HostPresentation* presentation = host.start(1);
    const quint16 port = presentation->webPort();
    WebVoteServer* server = presentation->webServer();

    // Every place taken by requests that never end: one header line at a time.
    std::vector<std::unique_ptr<RawClient>> trickling;
    for (int i = 0; i < WebVoteServer::MaxOpenConnections; ++i) {
        trickling.push_back(std::make_unique<RawClient>(port));
        trickling.back()->send("GET / HTTP/1.1\r\n");
    }
    QTimer drip;
    QObject::connect(&drip, &QTimer::timeout, [&] {
        for (const auto& client : trickling) {
            if (client->socket.state() == QAbstractSocket::ConnectedState)
                client->socket.write("X-Slow: 1\r\n");
        }
    });
    // A header line every 100 ms is well inside the 400 ms allowed for a request. A timer
    // restarted by each arriving line would never fire, so the test passes only if the limit
    // covers the request as a whole.
    drip.start(100);
    QVERIFY(HostFixture::waitFor([&] { return server->openConnections() == WebVoteServer::MaxOpenConnections; }));
    QElapsedTimer clock;
    clock.start();
    // A real page load gets through once the trickling requests are cut.
    QVERIFY(HostFixture::waitFor([&] { return pageStatus(port) == 200; }, 30000));
    qInfo("page loaded %lld ms after %d trickling connections took every place (request limit %d ms)", clock.elapsed(),
          WebVoteServer::MaxOpenConnections, shortLimits().requestMs);
    QVERIFY(HostFixture::waitFor([&] {
        return std::all_of(trickling.begin(), trickling.end(), [](const auto& client) {
            return client->socket.state() == QAbstractSocket::UnconnectedState;
        });
    }));
    drip.stop();

    // A page request whose answer was read: closed by the host, not kept alive.
    RawClient page(port);
    QVERIFY(page.send(pageRequest("/", "127.0.0.1")));
    QVERIFY(page.waitClosed());
    QVERIFY(page.statusLine().startsWith("HTTP/1.1 200"));
    // A connection that says nothing, a WebSocket that never says hello.
    RawClient silent(port);
    QVERIFY(silent.send({}));
    QVERIFY(silent.waitClosed());
    QVERIFY(silent.received.isEmpty());
    WebTestPage mute(port);
    // The upgrade succeeds, so the limit for the request no longer applies; the one for the
    // missing hello must close it, without a message to the page.
    QVERIFY(mute.waitOpen());
    QVERIFY(mute.waitClosed());
    QVERIFY(mute.received.empty());
    QVERIFY(HostFixture::waitFor([&] { return server->openConnections() == 0; }));
    QCOMPARE(presentation->session().connectedCount(), 0);
    // A page that says hello in time stays.
    WebTestPage voter(port);
    QVERIFY(voter.join());
    QSignalSpy closed(&voter.socket, &QWebSocket::disconnected);
    // Three times the hello limit, 1200 ms, pass without a disconnect: the timer must be stopped
    // by the hello and not merely restarted.
    QVERIFY(!closed.wait(3 * shortLimits().helloMs));
    QCOMPARE(presentation->session().connectedCount(), 1);
}

// Each ping obliges the host to send a pong, and this client reads none of them. Once the socket
// buffers are full the pongs would pile up in the host's memory, so the host has to cut the page.
void WebAbuseTest::pingsToAPageThatNeverReadsAreBounded()
{
    HostFixture host;
    HostPresentation* presentation = host.start(1);
    const quint16 port = presentation->webPort();

    // A plain socket: what the host sends back piles up unread.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A blocking connect works although the host is served from this test's event loop, because
    // the system completes it for a listening socket before the host accepts.
    QVERIFY(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
    const QByteArray upgrade = upgradeRequest(port);
    QCOMPARE(::send(fd, upgrade.constData(), upgrade.size(), MSG_NOSIGNAL), upgrade.size());
    // The handshake's answer is read, as a browser does; nothing after it is.
    QByteArray answer;
    // waitFor keeps the event loop turning so that the host can answer, and MSG_DONTWAIT keeps
    // recv from blocking that loop.
    QVERIFY(HostFixture::waitFor([&] {
        char buffer[512];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0)
            answer.append(buffer, got);
        return answer.contains("\r\n\r\n");
    }));
    QVERIFY(answer.startsWith("HTTP/1.1 101"));
    QByteArray hello = maskedFrame(0x1, "{\"type\":\"hello\"}");
    QCOMPARE(::send(fd, hello.constData(), hello.size(), MSG_NOSIGNAL), hello.size());
    // The flood starts only after the page has joined, so the hello limit cannot be what cuts it.
    QVERIFY(HostFixture::waitFor([&] { return presentation->session().connectedCount() == 1; }));

    QByteArray chunk;
    const QByteArray ping = maskedFrame(0x9, QByteArray(125, 'p'));
    // A ping is 2 + 4 + 125 = 131 bytes, so the chunk ends up with 501 of them, 65631 bytes.
    while (chunk.size() < 64 * 1024)
        chunk += ping;
    // Far above the 64 MiB of growth allowed below, so a host that queued a pong for each ping
    // would go over the limit before the flood ends.
    constexpr qint64 Flood = 200LL * 1024 * 1024;
    const long before = residentKilobytes();
    long peak = before;
    qint64 sent = 0;
    bool cut = false;
    while (sent < Flood && !cut) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a signal that
        // would kill the test. EAGAIN and EWOULDBLOCK mean that the send buffer is full for now;
        // any other error is taken as the cut.
        const ssize_t written = ::send(fd, chunk.constData(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written > 0)
            sent += written;
        else
            cut = errno != EAGAIN && errno != EWOULDBLOCK;
        // Host and flood share this thread, so without this call the host would neither read the
        // pings nor close the connection. The memory is read after it, when the host has done its
        // work.
        QCoreApplication::processEvents();
        peak = std::max(peak, residentKilobytes());
    }
    ::close(fd);
    qInfo("ping flood: %lld KiB sent before the host cut the page (%s); host memory +%ld KiB at most", sent >> 10,
          strerror(errno), peak - before);
    QVERIFY2(cut, "the page that never reads was not cut");
    QVERIFY2(peak - before < 64 * 1024, qPrintable(QString::number(peak - before)));
    QVERIFY(HostFixture::waitFor([&] { return presentation->webServer()->openConnections() == 0; }));
}

void WebAbuseTest::pagesThatLeaveHoldNoPlaces()
{
    HostFixture host;
    HostPresentation* presentation = host.start(1);
    const quint16 port = presentation->webPort();
    WebVoteServer* server = presentation->webServer();

    // Before the content: a page that leaves gives its place back at once.
    for (int i = 0; i < HostVoteSession::MaxConnections; ++i)
        QVERIFY(!joinAndLeave(port).isEmpty());
    QVERIFY(HostFixture::waitFor([&] { return presentation->session().connectedCount() == 0; }));
    QCOMPARE(server->inGrace(), 0);

    // After the content: places are kept for pages that left, but only so many.
    auto pcs = host.connectPeers(1);
    host.next()->click();
    QVERIFY(HostFixture::waitFor([&] { return host.next()->isEnabled(); }));
    // The fixture was given no limits of its own, so the default applies. The comparison with 25
    // makes a changed default show up here.
    const int kept = WebLimits().maxInGrace;
    QCOMPARE(kept, 25);
    for (int i = 0; i < HostVoteSession::MaxConnections; ++i)
        QVERIFY2(!joinAndLeave(port).isEmpty(), qPrintable(QString::number(i)));
    // 250 pages left but 25 places are kept, so with the one PC the count is 26. The late PC and
    // the new page below bring it to 28, which is 3 + 25.
    QVERIFY(HostFixture::waitFor([&] { return presentation->session().connectedCount() == 1 + kept; }));
    QCOMPARE(server->inGrace(), kept);
    auto late = host.connectPeers(1);
    QVERIFY(late[0]->connected());
    WebTestPage page(port);
    QVERIFY(page.join());
    QCOMPARE(presentation->session().connectedCount(), 3 + kept);

    // Tokens of voters let go who never voted make room: joining never runs out.
    for (int i = 0; i < static_cast<int>(WebVoterTokens::MaxTokens); ++i)
        QVERIFY2(!joinAndLeave(port).isEmpty(), qPrintable(QString::number(i)));
    QVERIFY(server->tokens().size() <= WebVoterTokens::MaxTokens);
    QVERIFY(server->inGrace() <= kept);
}

void WebAbuseTest::onlyThisPcsNamesAndThePagePathsAreServed()
{
    HostFixture host;
    // Set before the start: the name in this box becomes one of the names under which the server
    // answers, next to the PC's own.
    host.child<QLineEdit>("addressBox")->setText(QStringLiteral("vote.school.example"));
    HostPresentation* presentation = host.start(1);
    const quint16 port = presentation->webPort();
    const QByteArray p = ':' + QByteArray::number(port);

    struct Case {
        QByteArray request;
        QByteArray status;
    };
    // A name that is not this PC's gives 421; a request with a fitting name but a wrong path,
    // method or upgrade gives 404. Names match whatever their case and with or without the port.
    // IPv6 needs its brackets. In the last case Host and Origin agree with each other, so
    // comparing the two is not enough and the name itself must be known.
    const Case cases[] = {
        {pageRequest("/", "127.0.0.1" + p), "200"},
        {pageRequest("/app.js", "localhost" + p), "200"},
        {pageRequest("/style.css", "[::1]" + p), "200"},
        {pageRequest("/", "vote.school.example" + p), "200"},
        {pageRequest("/", "VOTE.school.example"), "200"},
        // Names a stranger's DNS may point at this PC, addresses of other PCs.
        {pageRequest("/", "evil.example" + p), "421"},
        {pageRequest("/", "127.0.0.1.nip.io" + p), "421"},
        {pageRequest("/", "8.8.8.8" + p), "421"},
        {pageRequest("/", "[2001:db8::1]" + p), "421"},
        {pageRequest("/", "::1" + p), "421"},
        {pageRequest("/", "127.1" + p), "421"},
        {pageRequest("/", "127.0.0.1:port"), "421"},
        {"GET / HTTP/1.1\r\n\r\n", "421"},
        {"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nHost: evil.example\r\n\r\n", "404"},
        // The page's files by GET only, without a body.
        {"POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n\r\nab", "404"},
        {pageRequest("/index.html", "127.0.0.1"), "404"},
        {"garbage\r\n\r\n", "404"},
        // Upgrades on "/ws" only, and only whole ones.
        {upgradeRequest(port, "/"), "404"},
        {upgradeRequest(port, "/app.js"), "404"},
        {upgradeRequest(port, "/ws", "c2hvcnQ="), "404"},
        {"GET /ws HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nSec-WebSocket-Key: " + QByteArray(GoodKey) +
             "\r\nSec-WebSocket-Version: 13\r\n\r\n",
         "404"},
        {QByteArray(upgradeRequest(port)).replace("Version: 13", "Version: 8"), "404"},
        {pageRequest("/ws", "127.0.0.1"), "404"},
        {upgradeRequest(port, "/ws", GoodKey, "evil.example", "http://evil.example" + p), "421"},
    };
    for (const Case& c : cases) {
        RawClient client(port);
        QVERIFY(client.send(c.request));
        // Answered and closed at once, whatever the answer.
        QVERIFY2(client.waitClosed(), c.request.constData());
        QVERIFY2(client.statusLine().startsWith("HTTP/1.1 " + c.status), c.request.constData());
        // Header names may come in either case, so the head is lowered to match the lower-case
        // strings below. Refusals must carry these headers just like the pages.
        const QByteArray head = client.received.left(client.received.indexOf("\r\n\r\n")).toLower();
        for (const char* header : {"content-security-policy: default-src 'none'", "x-content-type-options: nosniff",
                                   "referrer-policy: no-referrer", "cache-control: no-store"})
            QVERIFY2(head.contains(header), c.request.constData());
    }
    QCOMPARE(presentation->session().connectedCount(), 0);

    // A page under a name of this PC joins; the same page and its socket under another do not.
    WebTestPage own(port);
    QVERIFY(own.join());
    WebTestPage rebound(port, QStringLiteral("/ws"), QStringLiteral("http://127.0.0.1.nip.io:%1").arg(port));
    QVERIFY(rebound.waitClosed());
    QCOMPARE(presentation->session().connectedCount(), 1);
    // One place stays in use by the page that joined; the refused one must have given its place
    // back.
    QVERIFY(HostFixture::waitFor([&] { return presentation->webServer()->openConnections() == 1; }));
}

// A bare IPv6 address is put in brackets, as its colons would otherwise run into the one before
// the port. Blanks around the address are cut off, brackets already typed are not doubled, and
// names and IPv4 addresses pass through unchanged.
void WebAbuseTest::pageAddressBracketsIpv6()
{
    const struct {
        QString address;
        QString url;
    } cases[] = {
        {QStringLiteral("192.168.0.5"), QStringLiteral("http://192.168.0.5:8080/")},
        {QStringLiteral("fe80::1"), QStringLiteral("http://[fe80::1]:8080/")},
        {QStringLiteral(" 2001:db8::7 "), QStringLiteral("http://[2001:db8::7]:8080/")},
        {QStringLiteral("[2001:db8::7]"), QStringLiteral("http://[2001:db8::7]:8080/")},
        {QStringLiteral("vote.school.example"), QStringLiteral("http://vote.school.example:8080/")},
    };
    for (const auto& c : cases)
        QCOMPARE(WebJoinPanel::pageAddress(c.address, 8080), c.url);
}

void WebAbuseTest::messagesDroppedAreLoggedOncePerConnection()
{
    HostFixture host;
    HostPresentation* presentation = host.start(1);
    auto page = std::make_unique<WebTestPage>(presentation->webPort());
    QVERIFY(page->join());
    // Votes before the vote, unknown messages: dropped, the first one logged.
    for (int i = 0; i < 3; ++i) {
        page->vote({0, 0});
        page->socket.sendTextMessage(QStringLiteral("{\"type\":\"shout\"}"));
    }
    // Three rounds of two messages make six. They are counted one by one, but the log names a
    // dropped message just once, so a noisy page cannot fill it.
    QVERIFY(HostFixture::waitFor([&] { return presentation->webServer()->droppedMessages() == 6; }));
    QCOMPARE(host.log().count(QStringLiteral("알 수 없는 메시지")), 1);
    QVERIFY(!host.log().contains(QStringLiteral("투표 시간이 아닐 때")));
    // Destroying the page ends its connection, and that is when the host writes the total of six,
    // in a single line.
    page.reset();
    QVERIFY(HostFixture::waitFor([&] { return host.log().contains(QStringLiteral("모두 6개")); }));
    QCOMPARE(host.log().count(QStringLiteral("버린 메시지")), 1);
}

QTEST_MAIN(WebAbuseTest)
#include "WebAbuseTest.moc"
