#pragma once

#include <QTcpServer>

namespace kelvora {

// The listening socket of the web vote: closes connections beyond a number open at once,
// and a connection that sends more than a page's requests before it becomes a WebSocket.
class WebConnectionLimiter : public QTcpServer {
    Q_OBJECT

public:
    WebConnectionLimiter(int maxOpen, qint64 maxRequestBytes, QObject* parent = nullptr);

    int openConnections() const { return open_; }

protected:
    void incomingConnection(qintptr handle) override;

private:
    int maxOpen_;
    qint64 maxRequestBytes_;
    int open_ = 0;
};

} // namespace kelvora
