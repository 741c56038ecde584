#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>

namespace kelvora {

// Which names a request to the web vote may use for the host: an address of this PC as an
// IP literal (IPv6 in brackets), the address shown on the join screen, or "localhost".
// A page served under any other name (one a stranger's DNS points at this PC) is refused,
// so its script can never reach the vote.
class WebHostRule {
public:
    // The addresses of this PC's interfaces.
    WebHostRule();
    explicit WebHostRule(QList<QHostAddress> own);

    // What the join screen shows; a name typed there is allowed as typed.
    void setShownAddress(const QString& address);

    // A Host header: "host" or "host:port", IPv6 as "[addr]" or "[addr]:port".
    bool allowsHostHeader(const QByteArray& header) const;
    // A bare host, as QUrl gives it (IPv6 without brackets).
    bool allowsHost(const QString& host) const;

    // The address as it goes into a URL: IPv6 in brackets.
    static QString urlHost(const QString& address);

private:
    bool allowsAddress(const QHostAddress& address) const;

    QList<QHostAddress> own_;
    QString shown_;
};

} // namespace kelvora
