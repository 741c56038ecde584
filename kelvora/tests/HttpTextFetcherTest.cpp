/*
 * Runs HttpTextFetcher against a local test server and checks that each request ends in one signal
 * or, when replaced or cancelled, in none. Every test follows the same path: prepare the server's
 * answers, attach signal spies, call fetchLater() and let a waiting macro spin the event loop
 * until a signal arrives. The two _data functions feed rows to the tests of the same name. Limits
 * such as the start delay and the body size are taken from the fetcher's constants.
 */
#include "kelvora/HttpTextFetcher.h"
#include "kelvora/tests/support/TestHttpServer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using kelvora::HttpTextFetcher;

class HttpTextFetcherTest : public QObject {
    Q_OBJECT
private slots:
    void deliversTheBodyAfterTheDelay();
    void failsOnEveryKindOfError_data();
    void failsOnEveryKindOfError();
    void keepsOnlyTheHeadOfABigBody();
    void dropsAnEndlessBodyOfAnyStatus_data();
    void dropsAnEndlessBodyOfAnyStatus();
    void aNewRequestReplacesTheOneRunning();
};

namespace {

QUrl url(const QString& site, const char* path)
{
    return QUrl(site + QString::fromLatin1(path));
}

} // namespace

void HttpTextFetcherTest::deliversTheBodyAfterTheDelay()
{
    TestHttpServer server;
    server.serve("/kelvora2/version.vtd", "209");
    HttpTextFetcher fetcher;
    QSignalSpy succeeded(&fetcher, &HttpTextFetcher::succeeded);
    QSignalSpy failed(&fetcher, &HttpTextFetcher::failed);

    // The clock starts before fetchLater(), so the measured time cannot come out shorter than the
    // delay itself.
    QElapsedTimer clock;
    clock.start();
    fetcher.fetchLater(url(server.site(), "/kelvora2/version.vtd"));
    // busy() covers the waiting time too, before a request has gone out.
    QVERIFY(fetcher.busy());
    QVERIFY(server.requests().isEmpty());

    // Nothing is asked before the delay: the answer comes after it, however busy the machine.
    QTRY_COMPARE_WITH_TIMEOUT(succeeded.size(), 1, 20000);
    QVERIFY(clock.elapsed() >= HttpTextFetcher::StartDelayMs);
    QCOMPARE(succeeded.at(0).at(0).toByteArray(), QByteArray("209"));
    QCOMPARE(failed.size(), 0);
    QCOMPARE(server.requests(), QList<QByteArray> {"/kelvora2/version.vtd"});
    QVERIFY(!fetcher.busy());
}

void HttpTextFetcherTest::failsOnEveryKindOfError_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("refused connection") << "refused";
    QTest::newRow("server never answers") << "silent";
    QTest::newRow("not found") << "404";
    QTest::newRow("server error") << "500";
    QTest::newRow("connection dropped mid-body") << "dropped";
    QTest::newRow("not an address") << "invalid";
}

void HttpTextFetcherTest::failsOnEveryKindOfError()
{
    QFETCH(QString, kind);
    TestHttpServer server;
    // Most kinds double as a path on the server; "404" is not registered here, so it stands for a
    // file that is not there.
    server.neverAnswer("/silent");
    server.serveRaw("/500", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 3\r\n\r\n209");
    // Announces 100 bytes and sends three, so the body ends early and must not pass for a complete
    // "209".
    server.serveRaw("/dropped", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n209");
    const QUrl target = kind == QLatin1String("refused") ? url(TestHttpServer::refusingSite(), "/version.vtd")
        : kind == QLatin1String("invalid")               ? QUrl()
                                                         : QUrl(server.site() + QLatin1Char('/') + kind);

    HttpTextFetcher fetcher;
    fetcher.setTimeout(500);
    QSignalSpy succeeded(&fetcher, &HttpTextFetcher::succeeded);
    QSignalSpy failed(&fetcher, &HttpTextFetcher::failed);
    fetcher.fetchLater(target);

    // The silent server is given up on after the timeout set, well before the default one.
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, HttpTextFetcher::DefaultTimeoutMs - 2000);
    // Gives a late second signal time to show up: an error must be reported once and not followed
    // by a success.
    QTest::qWait(200);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(succeeded.size(), 0);
    QVERIFY(!fetcher.busy());
}

void HttpTextFetcherTest::keepsOnlyTheHeadOfABigBody()
{
    TestHttpServer server;
    server.serve("/information/notice.vtd", QByteArray(1024 * 1024, 'n'));
    HttpTextFetcher fetcher;
    QSignalSpy succeeded(&fetcher, &HttpTextFetcher::succeeded);
    QSignalSpy failed(&fetcher, &HttpTextFetcher::failed);
    fetcher.fetchLater(url(server.site(), "/information/notice.vtd"));

    QTRY_COMPARE_WITH_TIMEOUT(succeeded.size(), 1, 5000);
    // Of the 1048576 bytes served, the first MaxBodyBytes are delivered, and that counts as
    // success rather than as an error.
    QCOMPARE(succeeded.at(0).at(0).toByteArray(), QByteArray(HttpTextFetcher::MaxBodyBytes, 'n'));
    QTest::qWait(200);
    QCOMPARE(succeeded.size(), 1);
    QCOMPARE(failed.size(), 0);
}

void HttpTextFetcherTest::dropsAnEndlessBodyOfAnyStatus_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("ok") << QByteArray("200 OK") << true;
    QTest::newRow("not found") << QByteArray("404 Not Found") << false;
    QTest::newRow("server error") << QByteArray("500 Internal Server Error") << false;
}

void HttpTextFetcherTest::dropsAnEndlessBodyOfAnyStatus()
{
    QFETCH(QByteArray, status);
    QFETCH(bool, succeeds);
    // A body without end (as far as the client is concerned): the fetcher must stop it after
    // the head it keeps, not buffer it until the deadline, which lies far beyond the wait.
    constexpr qint64 Endless = 64 * 1024 * 1024;
    TestHttpServer server;
    server.streamEndlessly("/information/notice.vtd", "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\n\r\n",
                           Endless);
    HttpTextFetcher fetcher;
    // Ten minutes, against the 60 seconds waited below: an end within the wait cannot come from
    // the timeout.
    fetcher.setTimeout(10 * 60 * 1000);
    QSignalSpy succeeded(&fetcher, &HttpTextFetcher::succeeded);
    QSignalSpy failed(&fetcher, &HttpTextFetcher::failed);
    fetcher.fetchLater(url(server.site(), "/information/notice.vtd"));

    // Waits for either signal, since the status row decides which one is due.
    QTRY_COMPARE_WITH_TIMEOUT(succeeded.size() + failed.size(), 1, 60000);
    QCOMPARE(succeeded.size(), succeeds ? 1 : 0);
    if (succeeds)
        QCOMPARE(succeeded.at(0).at(0).toByteArray(), QByteArray(HttpTextFetcher::MaxBodyBytes, 'x'));
    QVERIFY(!fetcher.busy());
    // What was sent before the stop is what the connection's buffers held, far from endless.
    QVERIFY2(server.streamedBytes() < Endless / 4, qPrintable(QString::number(server.streamedBytes())));
}

void HttpTextFetcherTest::aNewRequestReplacesTheOneRunning()
{
    TestHttpServer server;
    server.neverAnswer("/slow");
    server.serve("/fast", "208");
    HttpTextFetcher fetcher;
    fetcher.setTimeout(5000);
    QSignalSpy succeeded(&fetcher, &HttpTextFetcher::succeeded);
    QSignalSpy failed(&fetcher, &HttpTextFetcher::failed);

    fetcher.fetchLater(url(server.site(), "/slow"));
    // The first request must have reached the server before the second call, or the test would
    // replace a waiting one instead of a running one.
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 5000);
    fetcher.fetchLater(url(server.site(), "/fast"));
    QTRY_COMPARE_WITH_TIMEOUT(succeeded.size(), 1, 5000);
    QCOMPARE(succeeded.at(0).at(0).toByteArray(), QByteArray("208"));
    // A replaced request ends without a failed signal.
    QCOMPARE(failed.size(), 0);

    fetcher.fetchLater(url(server.site(), "/fast"));
    // Cancelled inside the start delay, so the wait below brings neither a signal nor a third
    // request after "/slow" and "/fast".
    fetcher.cancel();
    QTest::qWait(HttpTextFetcher::StartDelayMs + 300);
    QCOMPARE(succeeded.size(), 1);
    QCOMPARE(server.requests().size(), 2);
}

QTEST_MAIN(HttpTextFetcherTest)
#include "HttpTextFetcherTest.moc"
