#pragma once

#include "ui/SoundPlayer.h"

#include <QFileInfo>
#include <QStringList>

#include <vector>

namespace kelvora {

// A SoundPlayer for tests: writes every call, with the file's name, into a shared log. A
// file "opens" when it exists and then has the given length, known at once unless the
// player was made with Length::Later: deliverLength() then tells it, as a load would.
class RecordingPlayer : public SoundPlayer {
public:
    enum class Length { AtOnce, Later };

    RecordingPlayer(QStringList& log, qint64 length, Length known = Length::AtOnce)
        : log_(log)
        , length_(length)
        , known_(known)
    {
    }

    static SoundPlayerFactory factory(QStringList& log, qint64 length, Length known = Length::AtOnce)
    {
        return [&log, length, known] { return std::make_unique<RecordingPlayer>(log, length, known); };
    }

    bool open(const QString& path) override
    {
        name_ = QFileInfo(path).fileName();
        open_ = QFileInfo(path).isFile();
        delivered_ = known_ == Length::AtOnce;
        handlers_.clear();
        log_ << "open " + name_ + (open_ ? "" : " (missing)");
        return open_;
    }
    qint64 lengthMs() override { return open_ && delivered_ ? length_ : 0; }
    void whenLengthKnown(std::function<void(qint64)> handler) override
    {
        if (!open_ || delivered_)
            handler(lengthMs());
        else
            handlers_.push_back(std::move(handler));
    }
    // The length arrives, as from the event loop after a load.
    void deliverLength()
    {
        delivered_ = true;
        auto handlers = std::move(handlers_);
        handlers_.clear();
        for (auto& handler : handlers)
            handler(lengthMs());
    }
    void play() override { log_ << "play " + name_; }
    void stop() override { log_ << "stop " + name_; }
    void rewind() override { log_ << "rewind " + name_; }
    void close() override
    {
        log_ << "close " + name_;
        open_ = false;
        handlers_.clear();
    }
    bool isOpen() const override { return open_; }

private:
    QStringList& log_;
    qint64 length_;
    Length known_;
    QString name_;
    bool open_ = false;
    bool delivered_ = true;
    std::vector<std::function<void(qint64)>> handlers_;
};

} // namespace kelvora
