#pragma once

#include "ui/SoundPlayer.h"

#include <QMediaPlayer>
#include <QObject>
#include <QTimer>

#include <vector>

class QAudioOutput;

namespace kelvora {

// A SoundPlayer over Qt Multimedia. A file that is missing or cannot be decoded leaves a
// player that plays nothing: a start never stops for a sound. The media load while the
// program goes on; the length is reported through whenLengthKnown().
class MediaPlayer : public QObject, public SoundPlayer {
    Q_OBJECT

public:
    // After this long without a length the file counts as one that cannot be decoded.
    static constexpr int LoadWaitMs = 2000;

    explicit MediaPlayer(QObject* parent = nullptr);
    ~MediaPlayer() override;

    static SoundPlayerFactory factory();

    bool open(const QString& path) override;
    qint64 lengthMs() override;
    void whenLengthKnown(std::function<void(qint64 lengthMs)> handler) override;
    void play() override;
    void stop() override;
    void rewind() override;
    void close() override;
    bool isOpen() const override { return open_; }

    bool failed() const { return failed_; }
    // How long the next load may take; tests that only ask whether a file decodes give a
    // busy machine longer than a teacher waits.
    void setLoadWaitMs(int ms) { loadLimit_.setInterval(ms); }

private:
    void checkLoad();
    void settle(qint64 length);

    QMediaPlayer* player_;
    QAudioOutput* output_;
    QTimer loadLimit_;
    bool open_ = false;
    bool failed_ = false;
    bool settled_ = false;
    qint64 length_ = 0;
    std::vector<std::function<void(qint64)>> lengthHandlers_;
};

} // namespace kelvora
