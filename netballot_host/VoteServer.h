#pragma once

#include "netballot_host/engine/HostVoteSession.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <map>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace kelvora {

// The sockets of a networked vote: listens on every interface, keeps one socket per
// connection of the session and hands what arrives to the session. A connection beyond the
// session's bound is told the class is full and closed; one that floods is closed at once.
class VoteServer : public QObject {
    Q_OBJECT

public:
    using ConnectionId = HostVoteSession::ConnectionId;

    explicit VoteServer(HostVoteSession& session, QObject* parent = nullptr);
    ~VoteServer() override;

    // False when the port cannot be opened; errorString() then says why.
    bool listen(quint16 port);
    QString errorString() const;
    quint16 port() const;

    void send(ConnectionId id, const QByteArray& bytes);
    void send(const std::vector<ConnectionId>& ids, const QByteArray& bytes);

signals:
    void joined(VoteServer::ConnectionId id);
    // A connection closed; `lostVoter` when it was asked to vote and had not.
    void left(bool lostVoter);
    // The first connection over the bound since the last time there was room.
    void full();
    void received(const HostVoteSession::Receipt& receipt);
    void flooded();

private:
    void accept();
    void turnAway(QTcpSocket* socket);
    void read(ConnectionId id, QTcpSocket* socket);
    void drop(ConnectionId id);

    HostVoteSession& session_;
    QTcpServer* server_;
    std::map<ConnectionId, QTcpSocket*> sockets_;
    bool reportedFull_ = false;
};

} // namespace kelvora
