#pragma once

#include <QByteArray>
#include <QMap>
#include <QStringList>

namespace kelvora {

class WebHostRule;

// The head of one HTTP request to the web vote, read before the HTTP server sees any of it,
// and what becomes of it: only the page's files by GET and the WebSocket upgrade on its one
// path pass; everything else is answered here and closed.
class WebRequestHead {
public:
    enum class Verdict {
        // A GET of one of the page's files.
        Page,
        // A well-formed WebSocket upgrade on the page's WebSocket path.
        Upgrade,
        // 404: another path or method, a body, an upgrade anywhere else, a broken upgrade.
        NotFound,
        // 421: a Host that is none of this PC's addresses.
        Misdirected,
    };

    // `head` runs up to and including the blank line that ends it.
    static WebRequestHead parse(const QByteArray& head);

    Verdict verdict(const QStringList& pagePaths, const QString& socketPath, const WebHostRule& hosts) const;
    // The Host header as sent, for the answer's policy.
    QByteArray host() const { return header("host"); }

private:
    QByteArray header(const QByteArray& lowerName) const { return headers_.value(lowerName); }
    bool isWebSocketUpgrade() const;

    bool wellFormed_ = false;
    QByteArray method_;
    QByteArray path_;
    QMap<QByteArray, QByteArray> headers_;
    // A header given twice: Host twice is a classic way past a check.
    bool repeated_ = false;
};

} // namespace kelvora
