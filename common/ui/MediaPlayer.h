#pragma once

#include "ui/SoundPlayer.h"

#include <QMediaPlayer>
#include <QObject>

class QAudioOutput;

namespace kelvora {

// A SoundPlayer over Qt Multimedia. A file that is missing or cannot be decoded leaves a
// player that plays nothing: a start never stops for a sound.
class MediaPlayer : public QObject, public SoundPlayer {
    Q_OBJECT

public:
    // The longest the length waits for the media to load.
    static constexpr int LoadWaitMs = 2000;

    explicit MediaPlayer(QObject* parent = nullptr);
    ~MediaPlayer() override;

    static SoundPlayerFactory factory();

    bool open(const QString& path) override;
    qint64 lengthMs() override;
    void play() override;
    void stop() override;
    void rewind() override;
    void close() override;
    bool isOpen() const override { return open_; }

    bool failed() const { return failed_; }

private:
    bool loadSettled() const;
    void waitForLoad();

    QMediaPlayer* player_;
    QAudioOutput* output_;
    bool open_ = false;
    bool failed_ = false;
};

} // namespace kelvora
