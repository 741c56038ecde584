#include "ui/MediaPlayer.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

namespace kelvora {

MediaPlayer::MediaPlayer(QObject* parent)
    : QObject(parent), player_(new QMediaPlayer(this)), output_(new QAudioOutput(this))
{
    player_->setAudioOutput(output_);
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
        if (error != QMediaPlayer::NoError)
            failed_ = true;
    });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            failed_ = true;
    });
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
    player_->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    open_ = true;
    return true;
}

bool MediaPlayer::loadSettled() const
{
    if (failed_)
        return true;
    const auto status = player_->mediaStatus();
    return status != QMediaPlayer::LoadingMedia && status != QMediaPlayer::NoMedia && player_->duration() > 0;
}

void MediaPlayer::waitForLoad()
{
    if (loadSettled())
        return;
    // Loading is asynchronous; a bounded local loop keeps the caller's simple order of
    // open, length, arm, and a broken file costs at most LoadWaitMs.
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto check = [this, &loop] {
        if (loadSettled())
            loop.quit();
    };
    connect(player_, &QMediaPlayer::mediaStatusChanged, &loop, check);
    connect(player_, &QMediaPlayer::durationChanged, &loop, check);
    connect(player_, &QMediaPlayer::errorOccurred, &loop, check);
    limit.start(LoadWaitMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

qint64 MediaPlayer::lengthMs()
{
    if (!open_)
        return 0;
    waitForLoad();
    if (failed_)
        return 0;
    return std::max<qint64>(0, player_->duration());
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
    player_->stop();
    player_->setSource(QUrl());
    open_ = false;
    failed_ = false;
}

} // namespace kelvora
