#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace kelvora {

// The headers every answer of the web vote carries, pages and refusals alike.
namespace WebPageHeaders {

using Header = QPair<QByteArray, QByteArray>;

// Only the page's own origin: its script, its style and its WebSocket; no frames, forms or
// plug-ins. `host` is the Host the browser asked for.
QByteArray contentSecurityPolicy(const QByteArray& host);
// The policy, no sniffing, no referrer, no caching.
QList<Header> security(const QByteArray& host);

} // namespace WebPageHeaders

} // namespace kelvora
