#include "ui/RunnerSounds.h"

#include "ui/BuiltInMedia.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>

namespace kelvora {

RunnerSounds::RunnerSounds(Runner runner, SoundPlayerFactory factory, QObject* parent)
    : QObject(parent), runner_(runner), factory_(std::move(factory))
{
    connect(&repeatTimer_, &QTimer::timeout, this, &RunnerSounds::repeatMusic);
}

QStringList RunnerSounds::effectFiles(Runner runner)
{
    switch (runner) {
    case Runner::SeatChange:
        return {"snd/showseat.mp3", "snd/winopen.wav", "snd/start.wav", "snd/end.mp3",
                "snd/autorand_ok.wav", "snd/tag_ok.wav", "snd/randall_ok.mp3"};
    case Runner::DutyDraw:
        return {"snd/showseat.wav", "snd/winopen.wav", "snd/start.wav", "snd/end.mp3",
                "snd/autorand_ok.wav", "snd/randall_ok.wav"};
    case Runner::Vote:
        return {"snd/elect_ok.wav", "snd/winopen.wav", "snd/start.wav", "snd/show_result.wav",
                "snd/result_bang.wav"};
    case Runner::NetworkedVote:
        return {"snd/elect_ok.wav", "snd/connect.wav", "snd/show_result.wav", "snd/result_bang.wav"};
    }
    return {};
}

void RunnerSounds::prepare(MediaChoice& music, const QString& baseFolder, RunnerRandom& random, bool soundsOff)
{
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
        if (music_->open(musicPath_)) {
            const qint64 length = music_->lengthMs();
            if (length > 0) {
                repeatIntervalMs_ = static_cast<int>(std::min<qint64>(length + RepeatMarginMs, INT_MAX));
                repeatTimer_.setInterval(repeatIntervalMs_);
            }
        }
    }

    for (const QString& file : effectFiles(runner_)) {
        auto player = factory_();
        player->open(BuiltInMedia::locate(baseFolder, file));
        effects_[QFileInfo(file).fileName()] = std::move(player);
    }
}

void RunnerSounds::startMusic()
{
    if (soundsOff_ || !music_)
        return;
    music_->play();
    if (repeatIntervalMs_ > 0)
        repeatTimer_.start();
}

void RunnerSounds::stopMusic()
{
    repeatTimer_.stop();
    if (music_)
        music_->stop();
}

void RunnerSounds::repeatMusic()
{
    if (soundsOff_ || !music_)
        return;
    music_->stop();
    music_->rewind();
    music_->play();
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
    if (SoundPlayer* player = effect(fileName))
        player->stop();
}

void RunnerSounds::close()
{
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
