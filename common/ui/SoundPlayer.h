#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace kelvora {

// One sound file as the runners and editors use it: open, length, play from where it
// stands, stop there, rewind, close. MediaPlayer plays for real; tests record calls.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // False when the file cannot be read; nothing is open then.
    virtual bool open(const QString& path) = 0;
    // Milliseconds; 0 when nothing is open or the file cannot be decoded.
    virtual qint64 lengthMs() = 0;
    virtual void play() = 0;
    // Halts at the current position, so play() goes on from there.
    virtual void stop() = 0;
    virtual void rewind() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};

using SoundPlayerFactory = std::function<std::unique_ptr<SoundPlayer>()>;

} // namespace kelvora
