#include "netballot_host/web/WebConnectionLimiter.h"

#include <QTcpSocket>
#include <memory>

namespace kelvora {

WebConnectionLimiter::WebConnectionLimiter(int maxOpen, qint64 maxRequestBytes, QObject* parent)
    : QTcpServer(parent)
    , maxOpen_(maxOpen)
    , maxRequestBytes_(maxRequestBytes)
{
}

void WebConnectionLimiter::incomingConnection(qintptr handle)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle) || open_ >= maxOpen_) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    ++open_;
    connect(socket, &QObject::destroyed, this, [this] { --open_; });
    // Connected before the HTTP server's own reading, so it sees every byte the requests
    // bring; the upgrade to a WebSocket takes the socket's signals away, and with them
    // this count, whose bound is then the WebSocket's.
    auto received = std::make_shared<qint64>(0);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
        *received += socket->bytesAvailable();
        if (*received > maxRequestBytes_)
            socket->abort();
    });
    addPendingConnection(socket);
}

} // namespace kelvora
