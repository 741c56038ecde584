/*
 * Serves canned bytes over loopback, driven by Qt signals, so it needs a running event loop. Each
 * accepted socket feeds answer, which gathers the request until its headers end and then picks by
 * path: silence, a stream, a stored response or a 404. Paths are looked up when the request
 * arrives, so tests register them beforehand.
 */
#include "kelvora/tests/support/TestHttpServer.h"

#include <QTcpSocket>

#include <algorithm>

TestHttpServer::TestHttpServer(QObject* parent) : QObject(parent)
{
    // No port is given, so the system picks a free one, which site reads back.
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, &TestHttpServer::accept);
}

QString TestHttpServer::site() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

void TestHttpServer::serve(const QByteArray& path, const QByteArray& body)
{
    serveRaw(path,
             "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
                 "\r\nConnection: close\r\n\r\n" + body);
}

void TestHttpServer::serveRaw(const QByteArray& path, const QByteArray& response)
{
    responses_.insert(path, response);
}

void TestHttpServer::neverAnswer(const QByteArray& path)
{
    silent_.insert(path);
}

void TestHttpServer::streamEndlessly(const QByteArray& path, const QByteArray& head, qint64 limit)
{
    streams_.insert(path, {head, limit});
}

QString TestHttpServer::refusingSite()
{
    // Listening briefly obtains a free port number; closing leaves that port without a listener.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void TestHttpServer::accept()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
    }
}

void TestHttpServer::stream(QTcpSocket* socket, qint64 limit)
{
    constexpr qint64 Piece = 64 * 1024;
    // Waiting for an empty write buffer holds at most one piece in memory. With a limit of 100000,
    // the pieces are 65536 and 34464 bytes. The count is shared by all streams of this server.
    if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesToWrite() > 0 || streamed_ >= limit)
        return;
    const qint64 size = std::min(Piece, limit - streamed_);
    socket->write(QByteArray(size, 'x'));
    streamed_ += size;
}

void TestHttpServer::answer(QTcpSocket* socket)
{
    // A request can arrive in several reads, so the socket's property carries the earlier bytes
    // over.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    const QByteArray path = request.left(request.indexOf("\r\n")).split(' ').value(1);
    // Recorded before the silent check, so unanswered requests are listed too.
    requests_.append(path);
    if (silent_.contains(path))
        return;
    if (const auto found = streams_.constFind(path); found != streams_.cend()) {
        const qint64 limit = found->second;
        socket->write(found->first);
        // More body each time the last piece has gone out, as long as the client takes it.
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket, limit] { stream(socket, limit); });
        stream(socket, limit);
        return;
    }
    socket->write(responses_.value(path, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"));
    // Qt closes the socket only after the queued response has been written.
    socket->disconnectFromHost();
}
