#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace kelvora {

// Fetches one small text file over HTTP into memory, half a second after it is asked to.
// Every request ends in exactly one of succeeded() or failed(): a refused connection, an
// unknown host, an error status and a server that does not finish within the timeout all
// count as failures. Only the first bytes of a body are kept; nobody needs more.
class HttpTextFetcher : public QObject {
    Q_OBJECT
public:
    static constexpr int StartDelayMs = 500;
    static constexpr int DefaultTimeoutMs = 10000;
    static constexpr qsizetype MaxBodyBytes = 4096;

    explicit HttpTextFetcher(QObject* parent = nullptr);
    ~HttpTextFetcher() override;

    // Drops whatever request is waiting or running and starts the delay for this one.
    void fetchLater(const QUrl& url);
    void cancel();
    bool busy() const;

    // How long a whole request may take, from the GET to the last byte.
    void setTimeout(int milliseconds) { timeoutMs_ = milliseconds; }

signals:
    void succeeded(const QByteArray& body);
    void failed();

private:
    void startRequest();
    void readAvailable();
    void finishReply();
    void finish(bool success);

    QNetworkAccessManager* network_;
    QTimer startTimer_;
    QTimer deadline_;
    QPointer<QNetworkReply> reply_;
    QUrl url_;
    QByteArray body_;
    int timeoutMs_ = DefaultTimeoutMs;
};

} // namespace kelvora
