/*
 * Plays one local file at a time and turns the player's asynchronous loading into a single answer
 * about its length. open() starts the load and a time limit; a duration, an error or the timeout
 * then reaches settle(), where the first to arrive decides and the waiting handlers are called.
 * close() returns the flags to their start values, and open() calls it first, so a player can be
 * used again.
 */
#include "ui/MediaPlayer.h"

#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace kelvora {

MediaPlayer::MediaPlayer(QObject* parent)
    : QObject(parent)
    , player_(new QMediaPlayer(this))
    , output_(new QAudioOutput(this))
{
    player_->setAudioOutput(output_);
    loadLimit_.setSingleShot(true);
    loadLimit_.setInterval(LoadWaitMs);
    connect(&loadLimit_, &QTimer::timeout, this, [this] { settle(0); });
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
        if (open_ && error != QMediaPlayer::NoError) {
            failed_ = true;
            settle(0);
        }
    });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, &MediaPlayer::checkLoad);
    connect(player_, &QMediaPlayer::durationChanged, this, &MediaPlayer::checkLoad);
}

MediaPlayer::~MediaPlayer()
{
    player_->stop();
}

SoundPlayerFactory MediaPlayer::factory()
{
    return [] { return std::make_unique<MediaPlayer>(); };
}

bool MediaPlayer::open(const QString& path)
{
    close();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // The flag and the timer are set before setSource(), because settle() ignores reports while
    // open_ is false and has to be able to stop the timer.
    open_ = true;
    loadLimit_.start();
    player_->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    return true;
}

// Connected to both the status and the duration signal, so it does not matter which of them comes
// first.
void MediaPlayer::checkLoad()
{
    if (!open_ || settled_)
        return;
    if (player_->mediaStatus() == QMediaPlayer::InvalidMedia) {
        failed_ = true;
        settle(0);
    } else if (player_->duration() > 0) {
        settle(player_->duration());
    }
}

void MediaPlayer::settle(qint64 length)
{
    if (!open_ || settled_)
        return;
    settled_ = true;
    loadLimit_.stop();
    // A length of 0 counts as a failure, which is how the timeout turns playing off.
    failed_ = failed_ || length <= 0;
    length_ = failed_ ? 0 : length;
    // A handler may open or close this player; the ones taken here run all the same.
    auto handlers = std::move(lengthHandlers_);
    lengthHandlers_.clear();
    for (auto& handler : handlers)
        handler(length_);
}

qint64 MediaPlayer::lengthMs()
{
    return open_ ? length_ : 0;
}

// The handler runs at once, inside this call, when the length is settled or no file is open; in
// the latter case it gets 0.
void MediaPlayer::whenLengthKnown(std::function<void(qint64 lengthMs)> handler)
{
    if (!open_ || settled_)
        handler(lengthMs());
    else
        lengthHandlers_.push_back(std::move(handler));
}

void MediaPlayer::play()
{
    if (open_ && !failed_)
        player_->play();
}

void MediaPlayer::stop()
{
    // QMediaPlayer::stop() would also rewind; pausing halts where the sound stands.
    if (open_ && player_->playbackState() == QMediaPlayer::PlayingState)
        player_->pause();
}

void MediaPlayer::rewind()
{
    if (open_ && !failed_)
        player_->setPosition(0);
}

void MediaPlayer::close()
{
    // open_ is cleared first, so signals sent by stop() or setSource() below are ignored. Handlers
    // still waiting are dropped without being called.
    open_ = false;
    failed_ = false;
    settled_ = false;
    length_ = 0;
    lengthHandlers_.clear();
    loadLimit_.stop();
    player_->stop();
    player_->setSource(QUrl());
}

} // namespace kelvora
