/*
 * Decides whether the host named by a request is one this PC answers to. A Host header is first
 * split into host and port; the bare host is then compared as a name, and failing that parsed
 * strictly as an address and checked against loopback, the shown address and the PC's own list.
 * Whatever does not parse is refused.
 */
#include "netballot_host/web/WebHostRule.h"

#include <QNetworkInterface>
#include <QRegularExpression>

namespace kelvora {
namespace {

// Four decimal parts only: "127.1" or "0x7f.1" would name an address too, but no page
// of ours is ever asked for under such a name.
bool isDottedQuad(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    for (int part = 1; part <= 4; ++part) {
        if (match.captured(part).toInt() > 255)
            return false;
    }
    return true;
}

// Checks the form only, one to five digits: "8080" passes, "" and "80a" do not.
bool isPort(const QByteArray& text)
{
    return !text.isEmpty() && text.size() <= 5 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// The interfaces are listed once, here; an address the PC gains later is not in the list.
WebHostRule::WebHostRule() : WebHostRule(QNetworkInterface::allAddresses()) { }

WebHostRule::WebHostRule(QList<QHostAddress> own) : own_(std::move(own)) { }

// Replaces the address shown before; an empty one leaves only loopback and the PC's own addresses
// allowed.
void WebHostRule::setShownAddress(const QString& address)
{
    shown_ = address.trimmed();
}

bool WebHostRule::allowsHostHeader(const QByteArray& header) const
{
    // For "[::1]:80" the bracket closes at index 4, so the address is the three characters "::1"
    // and the rest is ":80". Only IPv6 may stand in brackets.
    if (header.startsWith('[')) {
        const qsizetype close = header.indexOf(']');
        if (close < 0)
            return false;
        const QByteArray rest = header.mid(close + 1);
        if (!rest.isEmpty() && !(rest.startsWith(':') && isPort(rest.mid(1))))
            return false;
        const QString inside = QString::fromLatin1(header.mid(1, close - 1));
        QHostAddress address;
        return address.setAddress(inside) && address.protocol() == QAbstractSocket::IPv6Protocol &&
            allowsAddress(address);
    }
    // The first colon must start a port, so an IPv6 address without brackets fails here: "::1"
    // leaves ":1", which is no port.
    const qsizetype colon = header.indexOf(':');
    if (colon >= 0 && !isPort(header.mid(colon + 1)))
        return false;
    return allowsHost(QString::fromLatin1(colon >= 0 ? header.left(colon) : header));
}

bool WebHostRule::allowsHost(const QString& host) const
{
    if (host.isEmpty())
        return false;
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    if (!shown_.isEmpty() && host.compare(shown_, Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    if (host.contains(QLatin1Char(':')))
        return address.setAddress(host) && address.protocol() == QAbstractSocket::IPv6Protocol &&
            allowsAddress(address);
    // The form is tested first because setAddress also accepts shortened IPv4 forms.
    return isDottedQuad(host) && address.setAddress(host) && allowsAddress(address);
}

bool WebHostRule::allowsAddress(const QHostAddress& address) const
{
    if (address.isLoopback())
        return true;
    const QHostAddress shown(shown_);
    if (!shown.isNull() && shown.isEqual(address, QHostAddress::TolerantConversion))
        return true;
    return std::any_of(own_.begin(), own_.end(),
                       [&](const QHostAddress& own) { return own.isEqual(address, QHostAddress::TolerantConversion); });
}

// "fe80::1" becomes "[fe80::1]"; IPv4 addresses, names and text already in brackets are only
// trimmed.
QString WebHostRule::urlHost(const QString& address)
{
    const QString trimmed = address.trimmed();
    const QHostAddress parsed(trimmed);
    if (!parsed.isNull() && parsed.protocol() == QAbstractSocket::IPv6Protocol && !trimmed.startsWith(QLatin1Char('[')))
        return QLatin1Char('[') + trimmed + QLatin1Char(']');
    return trimmed;
}

} // namespace kelvora
