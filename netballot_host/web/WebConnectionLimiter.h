#pragma once

#include "netballot_host/web/WebConnectionGate.h"
#include "netballot_host/web/WebHostRule.h"
#include "netballot_host/web/WebLimits.h"

#include <QHostAddress>
#include <QTcpServer>
#include <map>
#include <utility>

namespace kelvora {

// The listening socket of the web vote: closes connections beyond a number open at once and
// puts a gate on every other one, which hands a request to the HTTP server only once it is
// complete and one of the page's. Every connection gives its place back when its socket
// goes, however it ends.
class WebConnectionLimiter : public QTcpServer {
    Q_OBJECT

public:
    WebConnectionLimiter(int maxOpen, const WebLimits& limits, WebConnectionGate::Paths paths,
                         QObject* parent = nullptr);

    int openConnections() const { return open_; }
    WebHostRule& hosts() { return hosts_; }
    // The gate of an open connection, by its peer; null when there is none.
    WebConnectionGate* gateOf(const QHostAddress& address, quint16 port) const;

protected:
    void incomingConnection(qintptr handle) override;

private:
    using Peer = std::pair<QString, quint16>;

    void handOver(QTcpSocket* socket);

    int maxOpen_;
    WebLimits limits_;
    WebConnectionGate::Paths paths_;
    WebHostRule hosts_;
    int open_ = 0;
    std::map<Peer, WebConnectionGate*> gates_;
};

} // namespace kelvora
