#pragma once

#include "netballot_host/engine/HostVoteSession.h"
#include "netballot_host/engine/StudentRoll.h"
#include "netballot_host/engine/WebVoterTokens.h"
#include "netballot_host/web/WebLimits.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>
#include <map>
#include <memory>
#include <vector>

class QHttpServer;
class QHttpServerRequest;
class QTimer;
class QWebSocket;

namespace kelvora {

class WebConnectionGate;
class WebConnectionLimiter;

// The vote for web browsers: serves the voting page (built into the program) and takes the
// pages' WebSocket connections on one port. Every browser is a voter of the same session as
// the PC clients: it joins, is sent the content, the start and the end by the same calls,
// and its vote is counted by the session like theirs.
class WebVoteServer : public QObject {
    Q_OBJECT

public:
    using ConnectionId = HostVoteSession::ConnectionId;

    // The WebSocket connections and page requests open at once, beyond which new ones are closed.
    static constexpr int MaxOpenConnections = HostVoteSession::MaxConnections + 70;
    // A frame or message this large closes its connection; one above the codec's bound is
    // dropped.
    static constexpr qint64 MaxFrameBytes = 16 * 1024;
    // Messages one connection may send at once, and how many more it earns each second; an
    // honest page sends two or three in its life.
    static constexpr double MessageBurst = 20;
    static constexpr double MessagesPerSecond = 2;

    // The paths served; every other path is answered 404.
    static const std::vector<const char*>& pagePaths();

    explicit WebVoteServer(HostVoteSession& session, const WebLimits& limits = {}, QObject* parent = nullptr);
    ~WebVoteServer() override;

    // False when the port cannot be opened; errorString() then says why.
    bool listen(quint16 port);
    QString errorString() const { return error_; }
    quint16 port() const { return port_; }
    bool isListening() const { return port_ != 0; }
    void setReconnectGraceMs(int ms) { limits_.graceMs = ms; }
    // The address the join screen shows: requests may name it as their host.
    void setShownAddress(const QString& address);
    // Connections open now, page loads and WebSockets alike, and how many may be.
    int openConnections() const;
    // Voters whose page is away and whose place is kept for them.
    int inGrace() const { return static_cast<int>(graces_.size()); }
    const WebVoterTokens& tokens() const { return tokens_; }
    // One student, one vote: a page votes only with a number of the roll not yet used.
    void useRoll(const StudentRoll& roll);
    bool usesRoll() const { return !roll_.empty(); }
    const StudentRoll& roll() const { return roll_; }
    // The teacher lets a number vote again; false when it had not voted.
    bool allowAgain(const QString& number);

    // The voters among `ids` that are browsers are sent the content, the start, the end.
    void sendContent(ConnectionId id);
    void sendStart(const std::vector<ConnectionId>& ids);
    void sendEnd(const std::vector<ConnectionId>& ids);

    // Messages dropped as unknown, malformed or too long, in all.
    int droppedMessages() const { return dropped_; }

signals:
    // A browser joined as a new voter, or came back after the session let its place go.
    void joined(HostVoteSession::ConnectionId id);
    void left(bool lostVoter);
    // The first browser refused because the class is full, since the last time there was room.
    void full();
    void received(const HostVoteSession::Receipt& receipt);
    void flooded();
    // A connection's first dropped message; later ones are only counted.
    void dropped();
    // A number of the roll voted.
    void rollChanged();
    // A connection that had more than one message dropped closed: all it had dropped.
    void droppedInAll(int count);

private:
    struct Peer {
        std::string token;
        QElapsedTimer clock;
        double allowance = MessageBurst;
        int dropped = 0;
        QPointer<WebConnectionGate> gate;
    };

    void route();
    void accept();
    void readText(QWebSocket* socket, const QString& text);
    void readBinary(QWebSocket* socket);
    bool withinRate(Peer& peer);
    void drop(Peer& peer);
    void hello(QWebSocket* socket, Peer& peer, const std::string& token);
    void join(QWebSocket* socket, Peer& peer);
    void resume(QWebSocket* socket, Peer& peer, const std::string& token);
    void bind(QWebSocket* socket, Peer& peer, const std::string& token);
    void number(QWebSocket* socket, Peer& peer, const std::string& typed);
    void vote(QWebSocket* socket, Peer& peer, const std::vector<int>& answers);
    std::string welcome(const std::string& token);
    void closed(QWebSocket* socket);
    void release(const std::string& token);
    void keepInGrace(const std::string& token);
    void close(QWebSocket* socket, const std::string& message);
    void send(QWebSocket* socket, const std::string& message);
    void sendTo(ConnectionId id, const std::string& message, bool WebVoterTokens::Voter::*mark);

    HostVoteSession& session_;
    QHttpServer* http_;
    QString error_;
    quint16 port_ = 0;
    WebLimits limits_;
    WebConnectionLimiter* limiter_ = nullptr;
    QString shownAddress_;
    WebVoterTokens tokens_;
    StudentRoll roll_;
    std::map<QWebSocket*, Peer> peers_;
    // The page of each voter that has one open.
    std::map<std::string, QWebSocket*> pages_;
    std::map<std::string, QTimer*> graces_;
    // The tokens in grace, the oldest first.
    std::deque<std::string> graceOrder_;
    bool reportedFull_ = false;
    int dropped_ = 0;
};

} // namespace kelvora
