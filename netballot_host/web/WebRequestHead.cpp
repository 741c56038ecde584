/*
 * Parses a request head and sorts it into page, WebSocket upgrade, wrong host or not found.
 * parse() records what it reads and marks the head well formed only at its end; verdict() then
 * turns down malformed heads and repeated headers before it looks at host, method, body and path.
 * The path decides last between a page and an upgrade.
 */
#include "netballot_host/web/WebRequestHead.h"

#include "netballot_host/web/WebHostRule.h"

namespace kelvora {
namespace {

// The random key a browser sends with an upgrade: 16 bytes in base64.
bool isWebSocketKey(const QByteArray& key)
{
    const auto decoded = QByteArray::fromBase64Encoding(key, QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() == 16;
}

// Finds one item in a comma-separated header, in any letter case: "keep-alive, Upgrade" contains
// "upgrade".
bool hasToken(const QByteArray& list, const QByteArray& token)
{
    for (const QByteArray& part : list.split(',')) {
        if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

WebRequestHead WebRequestHead::parse(const QByteArray& head)
{
    WebRequestHead request;
    QList<QByteArray> lines = head.split('\n');
    if (lines.isEmpty())
        return request;
    // Exactly three parts: a doubled space yields an empty fourth one and the head stays
    // unaccepted.
    const QList<QByteArray> start = lines.takeFirst().trimmed().split(' ');
    if (start.size() != 3 || !start[2].startsWith("HTTP/1."))
        return request;
    request.method_ = start[0];
    const QByteArray& target = start[1];
    // The query plays no part in the choice of page: "/?v=2" is looked up as "/".
    const qsizetype query = target.indexOf('?');
    request.path_ = query < 0 ? target : target.left(query);
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        // A folded or nameless line: no browser sends one.
        if (colon <= 0 || line.startsWith(' ') || line.startsWith('\t'))
            return request;
        // Names are stored in lower case, as the lookups below spell them. The repeat must be
        // noticed before the insert, after which the name is present in any case.
        const QByteArray name = line.left(colon).trimmed().toLower();
        if (request.headers_.contains(name))
            request.repeated_ = true;
        request.headers_.insert(name, line.mid(colon + 1).trimmed());
    }
    // Reached only when every line was accepted; an early return above leaves the mark unset.
    request.wellFormed_ = true;
    return request;
}

WebRequestHead::Verdict WebRequestHead::verdict(const QStringList& pagePaths, const QString& socketPath,
                                                const WebHostRule& hosts) const
{
    if (!wellFormed_ || repeated_)
        return Verdict::NotFound;
    // Comes before method and path, so a foreign host name gets the same verdict whatever it asks
    // for.
    if (!hosts.allowsHostHeader(host()))
        return Verdict::Misdirected;
    // A Content-Length of exactly "0" counts as no body; any other value, even an empty one,
    // counts as a body.
    const bool body = !header("transfer-encoding").isEmpty() ||
        (headers_.contains("content-length") && header("content-length") != "0");
    if (method_ != "GET" || body)
        return Verdict::NotFound;
    const QString path = QString::fromLatin1(path_);
    if (path == socketPath)
        return isWebSocketUpgrade() ? Verdict::Upgrade : Verdict::NotFound;
    // Paths must match exactly, letter case included, and a page request carrying any Upgrade
    // header is turned down.
    if (headers_.contains("upgrade") || !pagePaths.contains(path))
        return Verdict::NotFound;
    return Verdict::Page;
}

// All four conditions must hold; Connection is searched as a list because browsers may send other
// items in it.
bool WebRequestHead::isWebSocketUpgrade() const
{
    return header("upgrade").compare("websocket", Qt::CaseInsensitive) == 0 &&
        hasToken(header("connection"), "upgrade") && header("sec-websocket-version") == "13" &&
        isWebSocketKey(header("sec-websocket-key"));
}

} // namespace kelvora
