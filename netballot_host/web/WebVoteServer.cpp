/*
 * Serves the voting page's built-in files over HTTP and turns each browser's WebSocket messages
 * into calls on the shared vote session. listen() opens the port through a limiting server,
 * accept() takes over upgraded sockets, and text messages pass the rate allowance and the codec
 * before they reach hello(), number() or vote(). A voter is known by its token rather than its
 * socket: peers_ leads from socket to token, pages_ from token to socket, and tokens_ from token
 * to the session's connection, so a voter can outlive its page. closed() then decides whether the
 * place is kept for a while or released.
 */
#include "netballot_host/web/WebVoteServer.h"

#include "netballot_host/HostTexts.h"
#include "netballot_host/engine/WebMessageCodec.h"
#include "netballot_host/web/WebConnectionLimiter.h"
#include "netballot_host/web/WebPageHeaders.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>

namespace kelvora {
namespace {

// Where the page waits for the host; any other WebSocket path is closed.
const QString SocketPath = QStringLiteral("/ws");

struct PageFile {
    const char* path;
    const char* resource;
    const char* mimeType;
};

// route(), listen() and pagePaths() walk this same table, so a file added here is served and also
// made known to the connection limiter.
const PageFile PageFiles[] = {
    {"/", ":/kelvora/web/index.html", "text/html; charset=utf-8"},
    {"/app.js", ":/kelvora/web/app.js", "text/javascript; charset=utf-8"},
    {"/style.css", ":/kelvora/web/style.css", "text/css; charset=utf-8"},
};

// The page's files are built into the program; one missing is a broken build.
QByteArray pageFile(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the built-in page file %s is missing", qPrintable(resource));
    return file.readAll();
}

// Writes through the responder, so there is no QHttpServerResponse for the afterRequest hook to
// work on and the security headers have to be added here.
void notFound(const QHttpServerRequest& request, QHttpServerResponder&& responder)
{
    const QByteArray body = "404 Not Found";
    responder.writeStatusLine(QHttpServerResponder::StatusCode::NotFound);
    responder.writeHeader("Content-Type", "text/plain; charset=utf-8");
    responder.writeHeader("Content-Length", QByteArray::number(body.size()));
    for (const auto& [name, value] : WebPageHeaders::security(request.value("Host")))
        responder.writeHeader(name, value);
    responder.writeBody(body);
}

std::vector<unsigned char> randomBytes()
{
    // The system's generator fills whole 32-bit words. The division drops a remainder, so
    // TokenBytes has to be a multiple of four for the full length to come back.
    std::vector<quint32> words(WebMessageCodec::TokenBytes / sizeof(quint32));
    QRandomGenerator::system()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
    std::vector<unsigned char> bytes;
    for (const quint32 word : words) {
        // Splits a word lowest byte first, the same on every machine: 0x04030201 becomes 1, 2, 3,
        // 4.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<unsigned char>(word >> shift));
    }
    return bytes;
}

// The origin a page served by this host sends: its own scheme, host and port, the host one
// of this PC's names for itself.
bool isOwnPage(const QWebSocket& socket, const WebHostRule& hosts)
{
    // A browser leaves the default port out of an origin, so both ports fall back to 80 and an
    // origin without one matches a request to port 80. A client that sends no origin has an empty
    // scheme and fails the first test.
    const QUrl origin(socket.origin());
    const QUrl requested = socket.requestUrl();
    return origin.scheme() == QLatin1String("http") && hosts.allowsHost(origin.host()) &&
        origin.host().compare(requested.host(), Qt::CaseInsensitive) == 0 && origin.port(80) == requested.port(80) &&
        origin.path().isEmpty() && requested.path() == SocketPath;
}

} // namespace

const std::vector<const char*>& WebVoteServer::pagePaths()
{
    static const std::vector<const char*> paths = [] {
        std::vector<const char*> all;
        for (const PageFile& file : PageFiles)
            all.push_back(file.path);
        return all;
    }();
    return paths;
}

WebVoteServer::WebVoteServer(HostVoteSession& session, const WebLimits& limits, QObject* parent)
    : QObject(parent)
    , session_(session)
    , http_(new QHttpServer(this))
    , limits_(limits)
{
    route();
    connect(http_, &QHttpServer::newWebSocketConnection, this, &WebVoteServer::accept);
}

WebVoteServer::~WebVoteServer()
{
    // Closing pages must not reach a session that is going away.
    for (auto& [socket, peer] : peers_)
        socket->disconnect(this);
}

void WebVoteServer::route()
{
    for (const PageFile& file : PageFiles) {
        const QByteArray body = pageFile(QString::fromLatin1(file.resource));
        const QByteArray mimeType = file.mimeType;
        // The router reads a path as a regular expression: "/app.js" would serve "/appxjs".
        http_->route(QRegularExpression::escape(QString::fromLatin1(file.path)), QHttpServerRequest::Method::Get,
                     [body, mimeType] { return QHttpServerResponse(mimeType, body); });
    }
    // The page's WebSocket: only well-formed upgrades get here (the connection's gate
    // answers the rest); the WebSocket server takes them over once this route accepted them.
    http_->route(SocketPath, QHttpServerRequest::Method::Get, [](QHttpServerResponder&&) {});
    http_->afterRequest([](QHttpServerResponse&& response, const QHttpServerRequest& request) {
        for (const auto& [name, value] : WebPageHeaders::security(request.value("Host")))
            response.setHeader(name, value);
        // One request per connection: the gate closes it once the answer is out.
        response.setHeader("Connection", "close");
        return std::move(response);
    });
    http_->setMissingHandler(notFound);
}

bool WebVoteServer::listen(quint16 port)
{
    QStringList pages;
    for (const PageFile& file : PageFiles)
        pages << QString::fromLatin1(file.path);
    auto* limiter = new WebConnectionLimiter(MaxOpenConnections, limits_, {pages, SocketPath}, this);
    limiter->hosts().setShownAddress(shownAddress_);
    // A whole class opens the page at once.
    limiter->setListenBacklogSize(HostVoteSession::MaxConnections);
    limiter->setMaxPendingConnections(MaxOpenConnections);
    // limiter_ and port_ are set only once the port is open, so a failed first call leaves
    // isListening() false. Port 0 lets the system choose, which is why the real port is read back.
    if (!limiter->listen(QHostAddress::Any, port)) {
        error_ = limiter->errorString();
        delete limiter;
        return false;
    }
    http_->bind(limiter);
    limiter_ = limiter;
    port_ = limiter->serverPort();
    return true;
}

void WebVoteServer::setShownAddress(const QString& address)
{
    shownAddress_ = address;
    if (limiter_)
        limiter_->hosts().setShownAddress(address);
}

int WebVoteServer::openConnections() const
{
    return limiter_ ? limiter_->openConnections() : 0;
}

void WebVoteServer::accept()
{
    while (http_->hasPendingWebSocketConnections()) {
        QWebSocket* socket = http_->nextPendingWebSocketConnection().release();
        if (!socket)
            return;
        socket->setParent(this);
        socket->setMaxAllowedIncomingFrameSize(static_cast<quint64>(MaxFrameBytes));
        socket->setMaxAllowedIncomingMessageSize(static_cast<quint64>(MaxFrameBytes));
        if (!limiter_ || !isOwnPage(*socket, limiter_->hosts())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        Peer peer;
        peer.clock.start();
        // Address and port together pick out this one connection. The gate may be gone already or
        // go later, so it is held by a QPointer and tested before use.
        peer.gate = limiter_->gateOf(socket->peerAddress(), socket->peerPort());
        if (peer.gate)
            peer.gate->upgraded();
        // The entry has to exist before the handlers are connected, since each of them looks its
        // socket up here. Map nodes stay in place, so a Peer reference survives other sockets
        // coming and going.
        peers_.emplace(socket, std::move(peer));
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket](const QString& text) { readText(socket, text); });
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this, socket] { readBinary(socket); });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { closed(socket); });
    }
}

bool WebVoteServer::withinRate(Peer& peer)
{
    // The time since the last message earns allowance and a message spends one. After a burst of
    // 20 the allowance is 0; a message 250 ms later finds 0.5 and is refused, while one 500 ms
    // later finds 1 and passes. MessageBurst caps what a quiet connection can save up.
    const double seconds = static_cast<double>(peer.clock.restart()) / 1000.0;
    peer.allowance = std::min(MessageBurst, peer.allowance + seconds * MessagesPerSecond);
    if (peer.allowance < 1)
        return false;
    peer.allowance -= 1;
    return true;
}

void WebVoteServer::readBinary(QWebSocket* socket)
{
    const auto found = peers_.find(socket);
    if (found == peers_.end())
        return;
    if (!withinRate(found->second)) {
        emit flooded();
        close(socket, {});
        return;
    }
    drop(found->second);
}

void WebVoteServer::readText(QWebSocket* socket, const QString& text)
{
    const auto found = peers_.find(socket);
    if (found == peers_.end())
        return;
    Peer& peer = found->second;
    if (!withinRate(peer)) {
        emit flooded();
        // The token is copied because close() may lead to closed(), which erases the peer.
        // release() works in either order: it also ends a grace that closed() may have started.
        const std::string token = peer.token;
        close(socket, {});
        // A flooding page loses its place at once, as a flooding PC does.
        if (!token.empty())
            release(token);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    const auto message = WebMessageCodec::read(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!message) {
        drop(peer);
        return;
    }
    // Holds the page to its order: one Hello first, then votes, and numbers if a roll is in use. A
    // second Hello, a vote before the Hello or a number without a roll falls through and is
    // dropped.
    const bool introduced = !peer.token.empty();
    if (message->kind == WebMessageCodec::PageMessage::Kind::Hello && !introduced) {
        hello(socket, peer, message->token);
    } else if (message->kind == WebMessageCodec::PageMessage::Kind::Number && introduced && usesRoll()) {
        number(socket, peer, message->number);
    } else if (message->kind == WebMessageCodec::PageMessage::Kind::Vote && introduced) {
        vote(socket, peer, message->answers);
    } else {
        drop(peer);
    }
}

void WebVoteServer::drop(Peer& peer)
{
    // Counts for the server and for this connection, but signals just the first: five dropped
    // messages give one dropped() now and droppedInAll(5) from closed().
    ++dropped_;
    if (++peer.dropped == 1)
        emit dropped();
}

void WebVoteServer::hello(QWebSocket* socket, Peer& peer, const std::string& token)
{
    if (peer.gate)
        peer.gate->introduced();
    if (token.empty()) {
        join(socket, peer);
        return;
    }
    if (!tokens_.find(token)) {
        close(socket, WebMessageCodec::signal("unknown"));
        return;
    }
    resume(socket, peer, token);
}

void WebVoteServer::join(QWebSocket* socket, Peer& peer)
{
    // A voter needs a place in the session and a token. The place comes first because the token is
    // tied to it, and it is given back if no token can be had, so neither is held without the
    // other.
    const auto connection = session_.connect();
    std::optional<std::string> token;
    // Every token given can come back; those of voters the session let go who never voted
    // make room for new ones.
    if (connection && tokens_.size() >= WebVoterTokens::MaxTokens)
        tokens_.forgetReleased();
    if (connection) {
        token = tokens_.add(*connection, randomBytes());
        if (!token)
            session_.disconnect(*connection);
    }
    if (!token) {
        close(socket, WebMessageCodec::signal("full"));
        // Signals once per full spell: thirty refused browsers in a row give one full(), and the
        // next successful join arms it again.
        if (!reportedFull_)
            emit full();
        reportedFull_ = true;
        return;
    }
    reportedFull_ = false;
    // The page is bound before joined() goes out, so a handler that calls sendContent() at once
    // finds it, and the welcome is sent ahead of the content.
    bind(socket, peer, *token);
    send(socket, welcome(*token));
    emit joined(*connection);
}

void WebVoteServer::resume(QWebSocket* socket, Peer& peer, const std::string& token)
{
    WebVoterTokens::Voter* voter = tokens_.find(token);
    if (!voter->connection && !voter->voted && session_.stage() != HostVoteSession::Stage::Ended) {
        // Away longer than the session kept its place: it joins again as a new voter.
        const auto connection = session_.connect();
        if (!connection) {
            close(socket, WebMessageCodec::signal("full"));
            return;
        }
        tokens_.rejoin(token, *connection);
        bind(socket, peer, token);
        send(socket, welcome(token));
        emit joined(*connection);
        return;
    }
    // A voter without a connection cannot be reached by sendEnd(), which goes by connection, so
    // the end is marked here before the steps are worked out.
    if (!voter->connection && session_.stage() == HostVoteSession::Stage::Ended)
        voter->ended = true;
    // Left running, the timer would release the place under the page that has just come back.
    if (const auto grace = graces_.find(token); grace != graces_.end()) {
        delete grace->second;
        graces_.erase(grace);
        std::erase(graceOrder_, token);
    }
    // The same browser in a second tab, or a page whose old connection has not timed out:
    // the newest page is the voter's.
    if (const auto old = pages_.find(token); old != pages_.end()) {
        // The old page is unlinked both ways before it is closed. Its closed() then finds no token
        // and returns early, so it neither removes the new page's entry nor puts the voter in
        // grace.
        QWebSocket* previous = old->second;
        pages_.erase(old);
        if (const auto oldPeer = peers_.find(previous); oldPeer != peers_.end())
            oldPeer->second.token.clear();
        close(previous, {});
    }
    bind(socket, peer, token);
    send(socket, welcome(token));
    for (const WebVoterTokens::Resume step : WebVoterTokens::resume(*voter)) {
        switch (step) {
        case WebVoterTokens::Resume::Content:
            send(socket, WebMessageCodec::content(session_.votes()));
            break;
        case WebVoterTokens::Resume::Start:
            send(socket, WebMessageCodec::signal("start"));
            break;
        case WebVoterTokens::Resume::Already:
            send(socket, WebMessageCodec::signal("already"));
            break;
        case WebVoterTokens::Resume::End:
            send(socket, WebMessageCodec::signal("end"));
            break;
        }
    }
}

void WebVoteServer::bind(QWebSocket* socket, Peer& peer, const std::string& token)
{
    peer.token = token;
    pages_[token] = socket;
}

std::string WebVoteServer::welcome(const std::string& token)
{
    const WebVoterTokens::Voter* voter = tokens_.find(token);
    return WebMessageCodec::welcome(token, hostTexts::ProtocolVersion, usesRoll(), voter && !voter->number.empty());
}

void WebVoteServer::useRoll(const StudentRoll& roll)
{
    roll_ = roll;
}

bool WebVoteServer::allowAgain(const QString& number)
{
    // Frees the number alone. The voter that used it keeps its voted mark, so number() still
    // answers that browser with "already".
    if (!roll_.release(number.toStdString()))
        return false;
    emit rollChanged();
    return true;
}

void WebVoteServer::number(QWebSocket* socket, Peer& peer, const std::string& typed)
{
    WebVoterTokens::Voter* voter = tokens_.find(peer.token);
    if (voter->voted) {
        send(socket, WebMessageCodec::signal("already"));
        return;
    }
    // An open number is noted, not reserved: two pages may hold the same one, and the first vote
    // counted takes it. A refused try leaves a number accepted earlier in place.
    switch (roll_.check(typed)) {
    case StudentRoll::Check::Open:
        voter->number = StudentRoll::normalized(typed);
        send(socket, WebMessageCodec::signal("numberOk"));
        return;
    case StudentRoll::Check::NotListed:
        send(socket, WebMessageCodec::numberRefused(StudentRoll::NotListedText));
        return;
    case StudentRoll::Check::Used:
        send(socket, WebMessageCodec::numberRefused(StudentRoll::UsedText));
        return;
    }
}

void WebVoteServer::vote(QWebSocket* socket, Peer& peer, const std::vector<int>& answers)
{
    WebVoterTokens::Voter* voter = tokens_.find(peer.token);
    if (!voter->connection) {
        if (voter->voted)
            send(socket, WebMessageCodec::signal("already"));
        return;
    }
    // The number is checked again: another page may have voted with it meanwhile.
    if (usesRoll() && !voter->voted && session_.stage() == HostVoteSession::Stage::Voting &&
        (voter->number.empty() || roll_.check(voter->number) != StudentRoll::Check::Open)) {
        const bool used = !voter->number.empty();
        voter->number.clear();
        send(socket, WebMessageCodec::numberRefused(used ? StudentRoll::UsedText : ""));
        return;
    }
    const std::string text = WebMessageCodec::voteText(answers, session_.votes().count);
    const HostVoteSession::Receipt receipt = session_.receive(*voter->connection, text);
    using Kind = HostVoteSession::Receipt::Kind;
    switch (receipt.kind) {
    case Kind::Counted:
        voter->voted = true;
        // use() has to come before clear(), or the roll would be given an empty number.
        if (usesRoll()) {
            // Only that the number voted is kept, never with which vote.
            roll_.use(voter->number);
            voter->number.clear();
            emit rollChanged();
        }
        send(socket, WebMessageCodec::signal("thanks"));
        break;
    case Kind::Refused:
        send(socket, WebMessageCodec::signal("refused"));
        break;
    case Kind::Ignored:
        if (voter->voted)
            send(socket, WebMessageCodec::signal("already"));
        // Not a line in the log each: a page may send many.
        drop(peer);
        return;
    case Kind::Pending:
        break;
    case Kind::Flooded: {
        emit flooded();
        const std::string token = peer.token;
        close(socket, {});
        release(token);
        return;
    }
    }
    emit received(receipt);
}

void WebVoteServer::closed(QWebSocket* socket)
{
    const auto found = peers_.find(socket);
    if (found == peers_.end())
        return;
    const std::string token = found->second.token;
    if (found->second.dropped > 1)
        emit droppedInAll(found->second.dropped);
    peers_.erase(found);
    // Signals are cut because the socket no longer has an entry, and deletion waits because this
    // runs inside the socket's own signal.
    socket->disconnect(this);
    socket->deleteLater();
    // Only the page that still stands for the voter goes further; one replaced by a newer tab
    // stops here.
    const auto page = pages_.find(token);
    if (token.empty() || page == pages_.end() || page->second != socket)
        return;
    pages_.erase(page);
    const WebVoterTokens::Voter* voter = tokens_.find(token);
    if (!voter || !voter->connection)
        return;
    // Before the content there is nothing to come back to: the place goes at once.
    if (!voter->contentSent) {
        release(token);
        return;
    }
    keepInGrace(token);
}

// A reload, a lost network or a locked screen: the voter keeps its place a while, but only
// so many at once, or pages that come and go would hold the class's places.
void WebVoteServer::keepInGrace(const std::string& token)
{
    while (!graceOrder_.empty() && static_cast<int>(graceOrder_.size()) >= limits_.maxInGrace)
        release(graceOrder_.front());
    // The slot keeps its own copy of the token, since the caller's string is gone when the timer
    // fires. graces_ and graceOrder_ have to hold the same tokens: inGrace() counts the one, the
    // limit above the other.
    auto* grace = new QTimer(this);
    grace->setSingleShot(true);
    grace->setInterval(limits_.graceMs);
    connect(grace, &QTimer::timeout, this, [this, token] { release(token); });
    graces_[token] = grace;
    graceOrder_.push_back(token);
    grace->start();
}

void WebVoteServer::release(const std::string& token)
{
    if (const auto grace = graces_.find(token); grace != graces_.end()) {
        // When the timeout itself led here, the timer is still inside its signal and its slot owns
        // the token in use, so it must not be deleted at once.
        grace->second->deleteLater();
        graces_.erase(grace);
        std::erase(graceOrder_, token);
    }
    WebVoterTokens::Voter* voter = tokens_.find(token);
    if (!voter || !voter->connection)
        return;
    const ConnectionId connection = *voter->connection;
    tokens_.release(token);
    // The session's count before and after tells whether this disconnect cost a vote: a rise from
    // 2 to 3 gives left(true), no change gives left(false).
    const int lostBefore = session_.lostVoters();
    session_.disconnect(connection);
    emit left(session_.lostVoters() > lostBefore);
}

void WebVoteServer::close(QWebSocket* socket, const std::string& message)
{
    if (!message.empty())
        send(socket, message);
    socket->close(message.empty() ? QWebSocketProtocol::CloseCodePolicyViolated : QWebSocketProtocol::CloseCodeNormal);
}

void WebVoteServer::send(QWebSocket* socket, const std::string& message)
{
    socket->sendTextMessage(QString::fromStdString(message));
    // A page that does not read is not sent more and more; cut after the caller is done
    // with it.
    if (socket->bytesToWrite() > limits_.maxOutputBytes)
        socket->flush();
    // Aborting at once could run closed() and erase the Peer that a caller such as resume() still
    // refers to, so the abort waits for the event loop.
    if (socket->bytesToWrite() > limits_.maxOutputBytes)
        QMetaObject::invokeMethod(socket, &QWebSocket::abort, Qt::QueuedConnection);
}

void WebVoteServer::sendTo(ConnectionId id, const std::string& message, bool WebVoterTokens::Voter::*mark)
{
    const auto token = tokens_.tokenOf(id);
    // PC clients are voters of the same session but have no token, so their ids are passed over
    // here.
    if (!token)
        return;
    // The mark is set even when no page is open: that is how a voter in grace can be sent on its
    // return what it missed.
    tokens_.find(*token)->*mark = true;
    if (const auto page = pages_.find(*token); page != pages_.end())
        send(page->second, message);
}

void WebVoteServer::sendContent(ConnectionId id)
{
    sendTo(id, WebMessageCodec::content(session_.votes()), &WebVoterTokens::Voter::contentSent);
}

void WebVoteServer::sendStart(const std::vector<ConnectionId>& ids)
{
    const std::string start = WebMessageCodec::signal("start");
    for (const ConnectionId id : ids)
        sendTo(id, start, &WebVoterTokens::Voter::startSent);
}

void WebVoteServer::sendEnd(const std::vector<ConnectionId>& ids)
{
    const std::string end = WebMessageCodec::signal("end");
    for (const ConnectionId id : ids)
        sendTo(id, end, &WebVoterTokens::Voter::ended);
}

} // namespace kelvora
