/*
 * Opens a runner's music and effects through the player factory, plays them on request and repeats
 * the music with a timer. prepare() has to come first, since it creates the players; startMusic()
 * and playEffect() do nothing where no player exists. The music's length may become known before
 * or after startMusic(), so both startMusic() and armRepeat() can start the timer, whichever comes
 * second. close() goes back to the unopened state and is also the first step of prepare().
 */
#include "ui/RunnerSounds.h"

#include "ui/BuiltInMedia.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>

namespace kelvora {

RunnerSounds::RunnerSounds(Runner runner, SoundPlayerFactory factory, QObject* parent)
    : QObject(parent)
    , runner_(runner)
    , factory_(std::move(factory))
{
    connect(&repeatTimer_, &QTimer::timeout, this, &RunnerSounds::repeatMusic);
}

QStringList RunnerSounds::effectFiles(Runner runner)
{
    switch (runner) {
    case Runner::SeatChange:
        return {"snd/showseat.mp3",    "snd/winopen.wav", "snd/start.wav",     "snd/end.mp3",
                "snd/autorand_ok.wav", "snd/tag_ok.wav",  "snd/randall_ok.mp3"};
    case Runner::DutyDraw:
        return {"snd/showseat.wav", "snd/winopen.wav",     "snd/start.wav",
                "snd/end.mp3",      "snd/autorand_ok.wav", "snd/randall_ok.wav"};
    case Runner::Vote:
        return {"snd/elect_ok.wav", "snd/winopen.wav", "snd/start.wav", "snd/show_result.wav", "snd/result_bang.wav"};
    case Runner::NetworkedVote:
        return {"snd/elect_ok.wav", "snd/connect.wav", "snd/show_result.wav", "snd/result_bang.wav"};
    case Runner::GroupDraw:
        return {"snd/winopen.wav", "snd/start.wav", "snd/end.mp3", "snd/autorand_ok.wav", "snd/randall_ok.wav"};
    }
    // Only a value outside the enumeration gets here, and it has no effects.
    return {};
}

void RunnerSounds::prepare(MediaChoice& music, const QString& baseFolder, RunnerRandom& random, bool soundsOff)
{
    // Comes before the sounds-off return, so the files of an earlier run do not stay open when
    // sounds are now off.
    close();
    soundsOff_ = soundsOff;
    if (soundsOff_)
        return;

    // Resolved against no folder, a built-in item comes back as its relative file, which
    // is then looked up beside the program too.
    const auto resolved = music.resolve(MediaChoice::Kind::Music, std::string(), random);
    if (resolved) {
        const QString file = QString::fromStdString(*resolved);
        musicPath_ = music.custom ? file : BuiltInMedia::locate(baseFolder, file);
        music_ = factory_();
        // The length is asked for only after a successful open; otherwise the interval stays 0 and
        // startMusic() leaves the timer alone.
        if (music_->open(musicPath_))
            music_->whenLengthKnown([this](qint64 length) { armRepeat(length); });
    }

    for (const QString& file : effectFiles(runner_)) {
        auto player = factory_();
        player->open(BuiltInMedia::locate(baseFolder, file));
        // Keyed by the bare name, so "snd/start.wav" is found as "start.wav".
        effects_[QFileInfo(file).fileName()] = std::move(player);
    }
}

void RunnerSounds::armRepeat(qint64 lengthMs)
{
    if (lengthMs <= 0)
        return;
    // A music of 60000 ms gives 60300; the sum is made in 64 bits and capped because QTimer takes
    // an int.
    repeatIntervalMs_ = static_cast<int>(std::min<qint64>(lengthMs + RepeatMarginMs, INT_MAX));
    if (!musicStarted_)
        return;
    // The music is already playing: the first repeat comes when it would have.
    const qint64 left = repeatIntervalMs_ - playing_.elapsed();
    // With an interval of 60300 and the length learnt 2000 ms after the start, 58300 ms are left.
    // A moment already past becomes 0, never a negative time.
    repeatTimer_.start(static_cast<int>(std::max<qint64>(left, 0)));
}

void RunnerSounds::startMusic()
{
    if (soundsOff_ || !music_)
        return;
    music_->play();
    musicStarted_ = true;
    playing_.start();
    if (repeatIntervalMs_ > 0)
        repeatTimer_.start(repeatIntervalMs_);
}

void RunnerSounds::stopMusic()
{
    musicStarted_ = false;
    repeatTimer_.stop();
    if (music_)
        music_->stop();
}

void RunnerSounds::repeatMusic()
{
    // A first repeat shortened by a late length gives way to the whole interval.
    repeatTimer_.start(repeatIntervalMs_);
    // The timer was restarted above this check, so music silenced here comes back at a later
    // repeat once sounds are on again.
    if (soundsOff_ || !music_)
        return;
    music_->stop();
    music_->rewind();
    music_->play();
    playing_.start();
}

SoundPlayer* RunnerSounds::effect(const QString& fileName) const
{
    const auto found = effects_.find(fileName);
    return found == effects_.end() ? nullptr : found->second.get();
}

void RunnerSounds::playEffect(const QString& fileName)
{
    SoundPlayer* player = effect(fileName);
    if (soundsOff_ || !player)
        return;
    player->stop();
    player->rewind();
    player->play();
}

void RunnerSounds::stopEffect(const QString& fileName)
{
    // Does not look at soundsOff_, so an effect already sounding can still be stopped after sounds
    // are switched off.
    if (SoundPlayer* player = effect(fileName))
        player->stop();
}

void RunnerSounds::close()
{
    musicStarted_ = false;
    repeatTimer_.stop();
    repeatIntervalMs_ = 0;
    musicPath_.clear();
    if (music_)
        music_->close();
    music_.reset();
    for (auto& [name, player] : effects_)
        player->close();
    effects_.clear();
}

} // namespace kelvora
