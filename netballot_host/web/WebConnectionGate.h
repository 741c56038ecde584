#pragma once

#include "netballot_host/web/WebLimits.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

class QTcpSocket;

namespace kelvora {

class WebHostRule;

// Watches one connection to the web vote for its whole life, as a child of its socket: its
// destruction is the socket's, whichever way the socket ends, and no disconnect() of the
// socket's signals removes it. It reads the request head before the HTTP server does and
// answers anything but the page's files and its WebSocket itself; it cuts a request that
// trickles, an answer that is not read, a WebSocket that does not say hello in time and a
// peer that lets its unsent output grow.
class WebConnectionGate : public QObject {
    Q_OBJECT

public:
    struct Paths {
        QStringList pages;
        QString socket;
    };

    WebConnectionGate(QTcpSocket* socket, const WebLimits& limits, const Paths& paths, const WebHostRule& hosts);

    // The WebSocket server took the connection over: it has helloMs to say hello.
    void upgraded();
    // The page said hello: it stays as long as it keeps reading.
    void introduced();

signals:
    // A request that the HTTP server is to serve is complete in the socket.
    void passed(QTcpSocket* socket);

private:
    enum class State { Reading, Answered, Page, Upgrading, Upgraded, Introduced };

    void read();
    void handOver(State state);
    void refuse(int status, const QByteArray& reason, const QByteArray& host);
    void written();
    void checkOutput();
    void expire();

    QTcpSocket* socket_;
    WebLimits limits_;
    const Paths& paths_;
    const WebHostRule& hosts_;
    State state_ = State::Reading;
    bool handingOver_ = false;
    QTimer deadline_;
};

} // namespace kelvora
