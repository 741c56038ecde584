#include "netballot_host/web/WebConnectionGate.h"

#include "netballot_host/web/WebPageHeaders.h"
#include "netballot_host/web/WebRequestHead.h"

#include <QTcpSocket>

namespace kelvora {

WebConnectionGate::WebConnectionGate(QTcpSocket* socket, const WebLimits& limits, const Paths& paths,
                                     const WebHostRule& hosts)
    : QObject(socket)
    , socket_(socket)
    , limits_(limits)
    , paths_(paths)
    , hosts_(hosts)
{
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, &WebConnectionGate::expire);
    deadline_.start(limits_.requestMs);
    // Connected before the HTTP server's own reading, so this sees every request first.
    connect(socket_, &QTcpSocket::readyRead, this, &WebConnectionGate::read);
    connect(socket_, &QTcpSocket::bytesWritten, this, &WebConnectionGate::written);
    connect(socket_, &QTcpSocket::disconnected, socket_, &QObject::deleteLater);
}

void WebConnectionGate::read()
{
    if (handingOver_ || !socket_->isOpen())
        return;
    if (state_ != State::Reading) {
        // One request per connection: a second one, or bytes after a refusal, end it.
        if (state_ == State::Page || state_ == State::Answered)
            socket_->abort();
        return;
    }
    const QByteArray bytes = socket_->peek(limits_.maxRequestHeadBytes + 1);
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    if (end < 0) {
        if (bytes.size() > limits_.maxRequestHeadBytes)
            socket_->abort();
        return;
    }
    const WebRequestHead head = WebRequestHead::parse(bytes.left(end + 4));
    const bool more = socket_->bytesAvailable() > end + 4;
    WebRequestHead::Verdict verdict = head.verdict(paths_.pages, paths_.socket, hosts_);
    if (more && verdict != WebRequestHead::Verdict::Misdirected)
        verdict = WebRequestHead::Verdict::NotFound;
    switch (verdict) {
    case WebRequestHead::Verdict::Page:
        handOver(State::Page);
        return;
    case WebRequestHead::Verdict::Upgrade:
        handOver(State::Upgrading);
        return;
    case WebRequestHead::Verdict::NotFound:
        refuse(404, "Not Found", head.host());
        return;
    case WebRequestHead::Verdict::Misdirected:
        refuse(421, "Misdirected Request", head.host());
        return;
    }
}

void WebConnectionGate::handOver(State state)
{
    state_ = state;
    deadline_.start(limits_.idleMs);
    emit passed(socket_);
    // The HTTP server reads what is already here only when told that there is something.
    handingOver_ = true;
    emit socket_->readyRead();
    handingOver_ = false;
}

void WebConnectionGate::refuse(int status, const QByteArray& reason, const QByteArray& host)
{
    state_ = State::Answered;
    deadline_.start(limits_.idleMs);
    socket_->readAll();
    const QByteArray body = QByteArray::number(status) + ' ' + reason;
    QByteArray answer = "HTTP/1.1 " + body +
        "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size()) +
        "\r\nConnection: close\r\n";
    for (const auto& [name, value] : WebPageHeaders::security(host))
        answer += name + ": " + value + "\r\n";
    socket_->write(answer + "\r\n" + body);
    socket_->disconnectFromHost();
}

void WebConnectionGate::written()
{
    // The page's file is on its way: the connection has done its one request.
    if (state_ == State::Page && socket_->bytesToWrite() == 0)
        socket_->disconnectFromHost();
}

void WebConnectionGate::upgraded()
{
    state_ = State::Upgraded;
    deadline_.start(limits_.helloMs);
    // The upgrade took the socket's signals; pings are answered from what it reads.
    connect(socket_, &QTcpSocket::readyRead, this, &WebConnectionGate::checkOutput, Qt::UniqueConnection);
    connect(socket_, &QTcpSocket::bytesWritten, this, &WebConnectionGate::checkOutput, Qt::UniqueConnection);
}

void WebConnectionGate::introduced()
{
    state_ = State::Introduced;
    deadline_.stop();
}

void WebConnectionGate::checkOutput()
{
    // What the network takes now is not piling up; only what it refuses counts.
    if (socket_->bytesToWrite() > limits_.maxOutputBytes)
        socket_->flush();
    if (socket_->bytesToWrite() > limits_.maxOutputBytes)
        socket_->abort();
}

void WebConnectionGate::expire()
{
    socket_->abort();
    if (state_ != State::Upgraded && state_ != State::Introduced)
        socket_->deleteLater();
}

} // namespace kelvora
