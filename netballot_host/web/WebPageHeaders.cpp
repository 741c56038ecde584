#include "netballot_host/web/WebPageHeaders.h"

#include <algorithm>

namespace kelvora::WebPageHeaders {
namespace {

// The host and port the browser asked for, when it has the form of one; it names the
// WebSocket of the page's own origin, which some browsers do not count as 'self'.
QByteArray plainHost(const QByteArray& host)
{
    const bool plain = !host.isEmpty() && host.size() <= 255 && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
            c == ':' || c == '[' || c == ']';
    });
    return plain ? host : QByteArray();
}

} // namespace

QByteArray contentSecurityPolicy(const QByteArray& host)
{
    QByteArray connect = "'self'";
    const QByteArray plain = plainHost(host);
    if (!plain.isEmpty())
        connect += " ws://" + plain;
    return "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src " + connect +
        "; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
}

QList<Header> security(const QByteArray& host)
{
    return {{"Content-Security-Policy", contentSecurityPolicy(host)},
            {"X-Content-Type-Options", "nosniff"},
            {"Referrer-Policy", "no-referrer"},
            // A new vote on the same port must not show a page kept from the last one.
            {"Cache-Control", "no-store"}};
}

} // namespace kelvora::WebPageHeaders
