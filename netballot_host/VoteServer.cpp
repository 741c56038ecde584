#include "netballot_host/VoteServer.h"

#include "core/Cp949.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace kelvora {
namespace {

// Bytes taken from a socket in one go: more than any honest message, so a flood is seen
// after a few reads without holding much of it.
constexpr qint64 ReadChunk = 1024;

} // namespace

VoteServer::VoteServer(HostVoteSession& session, QObject* parent)
    : QObject(parent)
    , session_(session)
    , server_(new QTcpServer(this))
{
    connect(server_, &QTcpServer::newConnection, this, &VoteServer::accept);
}

VoteServer::~VoteServer()
{
    // The sockets are children of the server; their disconnections must not reach a
    // session that is going away.
    for (auto& [id, socket] : sockets_)
        socket->disconnect(this);
}

bool VoteServer::listen(quint16 port)
{
    // A whole class presses "접속하기" at once; the system's default queue of waiting
    // connections (50) would drop some of them for seconds.
    server_->setListenBacklogSize(HostVoteSession::MaxConnections);
    server_->setMaxPendingConnections(HostVoteSession::MaxConnections);
    return server_->listen(QHostAddress::Any, port);
}

QString VoteServer::errorString() const
{
    return server_->errorString();
}

quint16 VoteServer::port() const
{
    return server_->serverPort();
}

void VoteServer::accept()
{
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        const auto id = session_.connect();
        if (!id) {
            turnAway(socket);
            if (!reportedFull_)
                emit full();
            reportedFull_ = true;
            continue;
        }
        reportedFull_ = false;
        socket->setReadBufferSize(static_cast<qint64>(HostVoteSession::MaxBytesPerConnection));
        sockets_.emplace(*id, socket);
        const ConnectionId connection = *id;
        connect(socket, &QTcpSocket::readyRead, this, [this, connection, socket] { read(connection, socket); });
        // What came just before the close still counts.
        connect(socket, &QTcpSocket::disconnected, this, [this, connection, socket] {
            read(connection, socket);
            drop(connection);
        });
        emit joined(connection);
        // Bytes may have come with the connection itself.
        if (socket->bytesAvailable() > 0)
            read(connection, socket);
    }
}

void VoteServer::turnAway(QTcpSocket* socket)
{
    // The client shows a text it does not know in a message box, so the student learns why
    // the connection ends.
    const QByteArray full = QByteArray::fromStdString(cp949::fromUtf8Lossy(HostVoteSession::fullClassText()));
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::errorOccurred, socket, &QObject::deleteLater);
    socket->write(full);
    socket->disconnectFromHost();
}

void VoteServer::read(ConnectionId id, QTcpSocket* socket)
{
    while (sockets_.count(id) && socket->bytesAvailable() > 0) {
        const QByteArray bytes = socket->read(ReadChunk);
        const HostVoteSession::Receipt receipt = session_.receive(id,
                                                                  std::string_view(bytes.constData(), bytes.size()));
        if (receipt.kind == HostVoteSession::Receipt::Kind::Flooded) {
            emit flooded();
            socket->abort();
            drop(id);
            return;
        }
        emit received(receipt);
    }
}

void VoteServer::drop(ConnectionId id)
{
    const auto found = sockets_.find(id);
    if (found == sockets_.end())
        return;
    QTcpSocket* socket = found->second;
    sockets_.erase(found);
    socket->disconnect(this);
    socket->deleteLater();
    const int lostBefore = session_.lostVoters();
    session_.disconnect(id);
    emit left(session_.lostVoters() > lostBefore);
}

void VoteServer::send(ConnectionId id, const QByteArray& bytes)
{
    const auto found = sockets_.find(id);
    if (found != sockets_.end())
        found->second->write(bytes);
}

void VoteServer::send(const std::vector<ConnectionId>& ids, const QByteArray& bytes)
{
    for (const ConnectionId id : ids)
        send(id, bytes);
}

} // namespace kelvora
