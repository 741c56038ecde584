#include "netballot_host/web/WebConnectionLimiter.h"

#include <QTcpSocket>

namespace kelvora {

WebConnectionLimiter::WebConnectionLimiter(int maxOpen, const WebLimits& limits, WebConnectionGate::Paths paths,
                                           QObject* parent)
    : QTcpServer(parent)
    , maxOpen_(maxOpen)
    , limits_(limits)
    , paths_(std::move(paths))
{
}

WebConnectionGate* WebConnectionLimiter::gateOf(const QHostAddress& address, quint16 port) const
{
    const auto found = gates_.find({address.toString(), port});
    return found == gates_.end() ? nullptr : found->second;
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
    const Peer peer {socket->peerAddress().toString(), socket->peerPort()};
    auto* gate = new WebConnectionGate(socket, limits_, paths_, hosts_);
    gates_[peer] = gate;
    // The gate is the socket's child: it goes with the socket, whoever deletes it, and this
    // connection is the gate's own, which nothing done to the socket's signals removes.
    connect(gate, &QObject::destroyed, this, [this, peer, gate] {
        --open_;
        if (const auto found = gates_.find(peer); found != gates_.end() && found->second == gate)
            gates_.erase(found);
    });
    connect(gate, &WebConnectionGate::passed, this, &WebConnectionLimiter::handOver);
}

void WebConnectionLimiter::handOver(QTcpSocket* socket)
{
    addPendingConnection(socket);
    // Announced by addPendingConnection where the HTTP server listens for that; otherwise
    // the socket is still waiting here.
    if (hasPendingConnections())
        emit newConnection();
}

} // namespace kelvora
