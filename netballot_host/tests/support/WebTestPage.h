/*
 * Drives one end of a WebSocket conversation with the host for tests. The constructor starts
 * connecting at once; waitOpen, waitFor and waitClosed then run the event loop, where incoming
 * text is parsed and stored. Messages should be sent only once waitOpen or join has returned true.
 */
#pragma once

#include "netballot_host/HostPresentation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWebSocket>

#include <memory>
#include <vector>

namespace kelvora::test {

// A voting page as the host sees it: a WebSocket from the page's own origin that keeps
// every message it receives.
class WebTestPage {
public:
    explicit WebTestPage(quint16 port, const QString& path = QStringLiteral("/ws"), QString origin = {})
        : socket(origin.isNull() ? QStringLiteral("http://127.0.0.1:%1").arg(port) : origin)
    {
        // Text that is not a JSON object is still stored, as an empty object, so it shows up in
        // types() as an empty string.
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            received.push_back(QJsonDocument::fromJson(text.toUtf8()).object());
        });
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(path)));
    }

    bool waitOpen()
    {
        return QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; }, 10000);
    }
    bool waitClosed()
    {
        // The flag is never reset, so a close that came before this call counts too.
        return QTest::qWaitFor([this] { return closed; }, 10000);
    }

    void send(const QJsonObject& message)
    {
        socket.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    }
    void hello(const QString& withToken = {})
    {
        QJsonObject message {{QStringLiteral("type"), QStringLiteral("hello")}};
        if (!withToken.isEmpty())
            message.insert(QStringLiteral("token"), withToken);
        send(message);
    }
    void vote(const QJsonArray& answers)
    {
        send({{QStringLiteral("type"), QStringLiteral("vote")}, {QStringLiteral("answers"), answers}});
    }

    // The types received, in order.
    QStringList types() const
    {
        QStringList all;
        for (const QJsonObject& message : received)
            all << message.value(QStringLiteral("type")).toString();
        return all;
    }
    // Waits until `count` messages of the type have come; the last of them.
    QJsonObject waitFor(const QString& type, int count = 1)
    {
        // The count runs from the start of the connection, not from this call: with one "state"
        // already received, waiting for the next one takes a count of 2. A timeout after 10
        // seconds gives an empty object.
        if (!QTest::qWaitFor([&] { return types().count(type) >= count; }, 10000))
            return {};
        for (auto it = received.rbegin(); it != received.rend(); ++it) {
            if (it->value(QStringLiteral("type")).toString() == type)
                return *it;
        }
        return {};
    }
    // Joins as a new voter and keeps the token.
    bool join()
    {
        if (!waitOpen())
            return false;
        hello();
        // A timeout leaves an empty object, hence an empty token and a false result.
        token = waitFor(QStringLiteral("welcome")).value(QStringLiteral("token")).toString();
        return !token.isEmpty();
    }

    QWebSocket socket;
    std::vector<QJsonObject> received;
    QString token;
    bool closed = false;
};

} // namespace kelvora::test
