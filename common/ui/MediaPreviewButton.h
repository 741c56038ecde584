#pragma once

#include "ui/Dialogs.h"
#include "ui/SoundPlayer.h"

#include <QPushButton>
#include <memory>

namespace kelvora {

class MediaChoiceGroup;
class PicturePreview;

// The editors' "▷" button beside a media choice group: plays the chosen music, or shows
// the chosen picture in a preview panel, from the item or the custom path (never a
// random pick). While it runs the group is disabled and the button reads "□".
class MediaPreviewButton : public QPushButton {
    Q_OBJECT

public:
    // What "□" does to the music: the seat change editor closes the player, the others
    // stop and rewind it.
    enum class MusicEnd { StopAndClose, StopAndRewind };

    struct Options {
        // The folder the built-in files are under.
        QString baseFolder;
        // The caption of the editor's message boxes.
        QString caption;
        MusicEnd musicEnd = MusicEnd::StopAndRewind;
    };

    static constexpr const char* PlayText = "▷";
    static constexpr const char* StopText = "□";

    MediaPreviewButton(MediaChoiceGroup& group, Dialogs& dialogs, Options options, QWidget* parent = nullptr);

    // Music groups: the player to use (a MediaPlayer when none is set).
    void setPlayer(std::unique_ptr<SoundPlayer> player);
    // Picture groups: the panel that shows the picture; hidden until a preview.
    void setPicturePreview(PicturePreview* preview);

    bool previewing() const { return previewing_; }
    // Ends a running preview as "□" would; used when the editor's document is replaced.
    void stopPreview();
    // The file a preview would use now.
    QString previewPath() const;

private:
    void toggle();
    void startMusic();
    void refuseMusic(const QString& path);
    void startPicture();
    void end();

    MediaChoiceGroup& group_;
    Dialogs& dialogs_;
    Options options_;
    std::unique_ptr<SoundPlayer> player_;
    PicturePreview* preview_ = nullptr;
    bool previewing_ = false;
};

} // namespace kelvora
