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
    // Milliseconds once the open file's length is known; 0 before that, when nothing is
    // open or when the file cannot be decoded. Never waits: a player learns the length
    // while the program goes on, so asking never runs other handlers.
    virtual qint64 lengthMs() = 0;
    // Runs `handler` once with the open file's length as soon as it is known: at once when
    // it already is (or nothing is open, with 0), otherwise later from the event loop; 0
    // when the file cannot be decoded. Opening another file or closing drops a handler
    // that has not run yet.
    virtual void whenLengthKnown(std::function<void(qint64 lengthMs)> handler) = 0;
    virtual void play() = 0;
    // Halts at the current position, so play() goes on from there.
    virtual void stop() = 0;
    virtual void rewind() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};

using SoundPlayerFactory = std::function<std::unique_ptr<SoundPlayer>()>;

} // namespace kelvora
