#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QTcpServer>

// A tiny HTTP server on 127.0.0.1 for the launcher's tests: it answers each path with the
// raw bytes it was given, never answers the silent paths, and records every request.
class TestHttpServer : public QObject {
    Q_OBJECT
public:
    explicit TestHttpServer(QObject* parent = nullptr);

    // "http://127.0.0.1:<port>"
    QString site() const;
    // A "200 OK" response with the body as given.
    void serve(const QByteArray& path, const QByteArray& body);
    void serveRaw(const QByteArray& path, const QByteArray& response);
    // The connection is taken and the request read, but no answer ever comes.
    void neverAnswer(const QByteArray& path);
    // The head as given, then a body that goes on while the client reads, up to `limit`
    // bytes (the connection then stays open without a word more).
    void streamEndlessly(const QByteArray& path, const QByteArray& head, qint64 limit);
    // Body bytes a stream has handed to its connection so far.
    qint64 streamedBytes() const { return streamed_; }

    const QList<QByteArray>& requests() const { return requests_; }

    // The site of a port that nothing listens on, so connecting is refused.
    static QString refusingSite();

private:
    void accept();
    void answer(class QTcpSocket* socket);
    void stream(class QTcpSocket* socket, qint64 limit);

    QTcpServer server_;
    QHash<QByteArray, QByteArray> responses_;
    QSet<QByteArray> silent_;
    QHash<QByteArray, QPair<QByteArray, qint64>> streams_;
    qint64 streamed_ = 0;
    QList<QByteArray> requests_;
};
