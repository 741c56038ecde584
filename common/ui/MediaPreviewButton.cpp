/*
 * Previews the current choice of a media group, one click starting it and the next ending it. A
 * click reaches toggle(), which looks at previewing_ first and the group's kind second. Both start
 * paths disable the group, change the text and set previewing_; end() undoes all three and quiets
 * the player and the panel.
 */
#include "ui/MediaPreviewButton.h"

#include "ui/BuiltInMedia.h"
#include "ui/MediaChoiceGroup.h"
#include "ui/MediaPlayer.h"
#include "ui/PicturePreview.h"

namespace kelvora {

MediaPreviewButton::MediaPreviewButton(MediaChoiceGroup& group, Dialogs& dialogs, Options options, QWidget* parent)
    : QPushButton(QString::fromUtf8(PlayText), parent)
    , group_(group)
    , dialogs_(dialogs)
    , options_(std::move(options))
{
    connect(this, &QPushButton::clicked, this, &MediaPreviewButton::toggle);
}

void MediaPreviewButton::setPlayer(std::unique_ptr<SoundPlayer> player)
{
    player_ = std::move(player);
}

void MediaPreviewButton::setPicturePreview(PicturePreview* preview)
{
    preview_ = preview;
    if (preview_)
        preview_->hide();
}

QString MediaPreviewButton::previewPath() const
{
    const MediaChoice choice = group_.choice();
    if (choice.custom)
        return QString::fromStdString(choice.path);
    const auto files = MediaChoice::itemFiles(group_.kind());
    // With 5 built-in files, indexes 0 to 4 pass; -1 or 5 gives an empty path, which startMusic()
    // refuses without calling open().
    if (choice.index < 0 || choice.index >= static_cast<int>(files.size()))
        return {};
    return BuiltInMedia::locate(options_.baseFolder,
                                QString::fromStdString(files[static_cast<std::size_t>(choice.index)]));
}

void MediaPreviewButton::toggle()
{
    if (previewing_)
        end();
    else if (group_.kind() == MediaChoice::Kind::Music)
        startMusic();
    else
        startPicture();
}

void MediaPreviewButton::startMusic()
{
    if (!player_)
        player_ = std::make_unique<MediaPlayer>();
    const QString path = previewPath();
    if (path.isEmpty() || !player_->open(path)) {
        refuseMusic(path);
        return;
    }
    group_.setEnabled(false);
    setText(QString::fromUtf8(StopText));
    previewing_ = true;
    // The player learns the length while the editor goes on: it plays once the file is
    // known to decode, and a file that cannot be played is reported then.
    player_->whenLengthKnown([this, path](qint64 length) {
        // The length may arrive after the preview was ended; without this check the music would
        // start with the button back at "▷".
        if (!previewing_)
            return;
        if (length > 0) {
            player_->play();
            return;
        }
        // Ends the preview first, so the group is enabled and the button reset before the message
        // appears.
        end();
        refuseMusic(path);
    });
}

void MediaPreviewButton::refuseMusic(const QString& path)
{
    // Needs player_ set: both callers run after startMusic() has made sure of it.
    player_->close();
    dialogs_.message(window(), options_.caption, QStringLiteral("음악 파일을 재생할 수 없습니다.\n") + path,
                     Dialogs::Icon::Error);
}

void MediaPreviewButton::startPicture()
{
    group_.setEnabled(false);
    setText(QString::fromUtf8(StopText));
    previewing_ = true;
    const QString path = previewPath();
    // The controls stay disabled after a failed load; "□" gives them back.
    if (!preview_ || !preview_->load(path)) {
        dialogs_.message(window(), options_.caption, QStringLiteral("그림 파일을 불러올 수 없습니다.\n") + path,
                         Dialogs::Icon::Error);
        return;
    }
    preview_->show();
    preview_->raise();
}

void MediaPreviewButton::stopPreview()
{
    // Without a running preview, end() would still enable the group, even one disabled for another
    // reason.
    if (previewing_)
        end();
}

void MediaPreviewButton::end()
{
    group_.setEnabled(true);
    setText(QString::fromUtf8(PlayText));
    previewing_ = false;
    // A picture group may never have been given a player.
    if (player_) {
        player_->stop();
        if (options_.musicEnd == MusicEnd::StopAndClose)
            player_->close();
        else
            player_->rewind();
    }
    if (preview_)
        preview_->hide();
}

} // namespace kelvora
