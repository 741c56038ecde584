#pragma once

#include <QAbstractSocket>
#include <QString>

namespace kelvora {

// What the student reads when a connection attempt fails: the system's error code, the
// socket's own words and what to check. The toolkit's error number is no system code (its
// "connection refused" is 0, which reads like "no error"), so it is never shown.
class ConnectionErrorText {
public:
    // A failure the socket reported, with its errorString().
    static QString of(QAbstractSocket::SocketError error, const QString& socketText);
    // An attempt that nothing answered for `seconds`.
    static QString timedOut(int seconds);
};

} // namespace kelvora
