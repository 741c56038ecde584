/*
 * Runs one delayed GET at a time on Qt's event loop. fetchLater() arms startTimer_, startRequest()
 * sends the request and arms deadline_, and readAvailable() and finishReply() gather up to
 * MaxBodyBytes in body_. A full body, the end of the reply and the deadline all lead to finish(),
 * which clears the state through cancel() before it emits a signal. cancel() on its own emits
 * neither signal.
 */
#include "kelvora/HttpTextFetcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace kelvora {

HttpTextFetcher::HttpTextFetcher(QObject* parent) : QObject(parent), network_(new QNetworkAccessManager(this))
{
    startTimer_.setSingleShot(true);
    startTimer_.setInterval(StartDelayMs);
    connect(&startTimer_, &QTimer::timeout, this, &HttpTextFetcher::startRequest);
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { finish(false); });
}

HttpTextFetcher::~HttpTextFetcher()
{
    cancel();
}

void HttpTextFetcher::fetchLater(const QUrl& url)
{
    cancel();
    url_ = url;
    startTimer_.start();
}

bool HttpTextFetcher::busy() const
{
    return startTimer_.isActive() || reply_;
}

void HttpTextFetcher::cancel()
{
    startTimer_.stop();
    deadline_.stop();
    body_.clear();
    // abort() can emit finished() at once, and finishReply() would then run on a null reply_, so
    // the reply is disconnected first. It is deleted later because this may run inside one of its
    // own signals.
    if (QNetworkReply* reply = reply_) {
        reply_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void HttpTextFetcher::startRequest()
{
    if (!url_.isValid()) {
        emit failed();
        return;
    }
    QNetworkRequest request(url_);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    body_.clear();
    reply_ = network_->get(request);
    // Qt holds what is not read yet; it need never hold more than the body kept.
    reply_->setReadBufferSize(MaxBodyBytes);
    connect(reply_, &QNetworkReply::readyRead, this, &HttpTextFetcher::readAvailable);
    connect(reply_, &QNetworkReply::finished, this, &HttpTextFetcher::finishReply);
    deadline_.start(timeoutMs_);
}

void HttpTextFetcher::readAvailable()
{
    body_ += reply_->read(MaxBodyBytes - body_.size());
    // The rest of a big body, whatever the status, is of no use: stop the transfer instead
    // of holding it until the deadline.
    if (body_.size() >= MaxBodyBytes)
        finish(reply_->error() == QNetworkReply::NoError &&
               reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() / 100 == 2);
}

void HttpTextFetcher::finishReply()
{
    // Without an HTTP status the attribute converts to 0 and counts as a failure; 204 / 100 gives
    // 2, 404 / 100 gives 4.
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply_->error() == QNetworkReply::NoError && status / 100 == 2) {
        body_ += reply_->read(MaxBodyBytes - body_.size());
        finish(true);
    } else {
        finish(false);
    }
}

void HttpTextFetcher::finish(bool success)
{
    // cancel() empties body_, so the copy comes first. The signals go out last, when busy() is
    // already false and a receiver may call fetchLater() again.
    const QByteArray body = body_;
    cancel();
    if (success)
        emit succeeded(body);
    else
        emit failed();
}

} // namespace kelvora
