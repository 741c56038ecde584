#pragma once

#include "ui/SoundPlayer.h"

#include <QFileInfo>
#include <QStringList>

namespace kelvora {

// A SoundPlayer for tests: writes every call, with the file's name, into a shared log. A
// file "opens" when it exists and then has the given length.
class RecordingPlayer : public SoundPlayer {
public:
    RecordingPlayer(QStringList& log, qint64 length) : log_(log), length_(length) {}

    static SoundPlayerFactory factory(QStringList& log, qint64 length)
    {
        return [&log, length] { return std::make_unique<RecordingPlayer>(log, length); };
    }

    bool open(const QString& path) override
    {
        name_ = QFileInfo(path).fileName();
        open_ = QFileInfo(path).isFile();
        log_ << "open " + name_ + (open_ ? "" : " (missing)");
        return open_;
    }
    qint64 lengthMs() override { return open_ ? length_ : 0; }
    void play() override { log_ << "play " + name_; }
    void stop() override { log_ << "stop " + name_; }
    void rewind() override { log_ << "rewind " + name_; }
    void close() override
    {
        log_ << "close " + name_;
        open_ = false;
    }
    bool isOpen() const override { return open_; }

private:
    QStringList& log_;
    qint64 length_;
    QString name_;
    bool open_ = false;
};

} // namespace kelvora
