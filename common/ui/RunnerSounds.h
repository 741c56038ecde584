#pragma once

#include "ui/SoundPlayer.h"

#include "core/MediaChoice.h"
#include "core/RunnerRandom.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <map>
#include <memory>

namespace kelvora {

// A runner's background music and sound effects for one presentation. With sounds off
// nothing is opened, drawn or played; a file that is missing or cannot be decoded only
// stays silent.
class RunnerSounds : public QObject {
    Q_OBJECT

public:
    enum class Runner { SeatChange, DutyDraw, Vote, NetworkedVote, GroupDraw };
    // Added to the music's length so the repeat comes just after the end.
    static constexpr int RepeatMarginMs = 300;

    RunnerSounds(Runner runner, SoundPlayerFactory factory, QObject* parent = nullptr);

    // The effect files of a runner, relative to the base folder ("snd/start.wav").
    static QStringList effectFiles(Runner runner);

    // Resolves the music choice (a random choice draws from `random` and keeps the pick in
    // the choice), opens it and every effect file. Any earlier files are closed first. The
    // repeat timer is armed with the music's length + 300 ms once the player knows the
    // length, which may be after the music has started; a music without a length never
    // repeats.
    void prepare(MediaChoice& music, const QString& baseFolder, RunnerRandom& random, bool soundsOff);
    // The networked vote host's box can change while the vote runs.
    void setSoundsOff(bool soundsOff) { soundsOff_ = soundsOff; }
    bool soundsOff() const { return soundsOff_; }

    // Plays the music from where it stands and starts the repeat timer.
    void startMusic();
    void stopMusic();
    // Stops, rewinds and plays the effect named by its file name ("tag_ok.wav").
    void playEffect(const QString& fileName);
    void stopEffect(const QString& fileName);
    void close();

    // The music file opened by prepare(); empty when none.
    QString musicPath() const { return musicPath_; }
    // Length + 300 ms once armed; 0 until the length is known and when the music could
    // not be read.
    int repeatIntervalMs() const { return repeatIntervalMs_; }
    bool repeating() const { return repeatTimer_.isActive(); }
    SoundPlayer* music() const { return music_.get(); }
    SoundPlayer* effect(const QString& fileName) const;

private:
    void armRepeat(qint64 lengthMs);
    void repeatMusic();

    Runner runner_;
    SoundPlayerFactory factory_;
    bool soundsOff_ = false;
    QString musicPath_;
    int repeatIntervalMs_ = 0;
    QTimer repeatTimer_;
    // Started with the music, so a length learnt late still repeats on time.
    QElapsedTimer playing_;
    bool musicStarted_ = false;
    std::unique_ptr<SoundPlayer> music_;
    std::map<QString, std::unique_ptr<SoundPlayer>> effects_;
};

} // namespace kelvora
