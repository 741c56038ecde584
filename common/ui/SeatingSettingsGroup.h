#pragma once

#include "core/MediaChoice.h"
#include "core/SeatingSettings.h"
#include "ui/Dialogs.h"
#include "ui/SoundPlayer.h"

#include <QGroupBox>

#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QSlider;

namespace kelvora {

class MediaChoiceGroup;
class MediaPreviewButton;
class PicturePreview;

// The eight seating settings of a seat change file (placement method and order, speed and
// the five rule boxes) with the background music and picture. The runner shows them as
// "파일 상세 설정" for one run, the editor as "자리바꾸기 설정" with media previews. Every
// change the teacher makes emits edited(); showing values does not.
class SeatingSettingsGroup : public QGroupBox {
    Q_OBJECT

public:
    struct Options {
        QString title;
        // A line above the controls; none when empty.
        QString note;
        // Caption of the media choices' and previews' message boxes.
        QString messageCaption;
        // The deskmate and same-seat boxes, whose captions differ between the programs.
        QString deskmateText;
        QString sameSeatText;
        // The five rule boxes in two columns instead of one.
        bool twoRuleColumns = false;
        // Preview buttons beside the media choices, playing the built-in media found in
        // programFolder.
        bool previews = false;
        QString programFolder;
    };

    // How many of the eight settings showSettings() takes by default: all of them.
    static constexpr int AllSettings = 8;

    SeatingSettingsGroup(Dialogs& dialogs, Options options, QWidget* parent = nullptr);

    // Shows a file's settings; only the boxes its version held are taken (`settingsRead` of
    // the eight, in the order of the file), the others keep their state. Nothing at all
    // is taken when none was read.
    void showSettings(const SeatingSettings& settings, int settingsRead = AllSettings);
    void showMedia(const MediaChoice& music, const MediaChoice& picture);
    // A whole document's values; ends a running preview.
    void showValues(const SeatingSettings& settings, const MediaChoice& music, const MediaChoice& picture);
    SeatingSettings settings() const;

    MediaChoiceGroup* music() const { return music_; }
    MediaChoiceGroup* picture() const { return picture_; }
    QComboBox* methodList() const { return method_; }
    QComboBox* orderList() const { return order_; }
    QSlider* speedSlider() const { return speed_; }
    QCheckBox* noGenderBox() const { return noGender_; }
    QCheckBox* showNoteBox() const { return showNote_; }
    QCheckBox* deskmateBox() const { return deskmate_; }
    QCheckBox* sameSeatBox() const { return sameSeat_; }
    QCheckBox* hidePreviousBox() const { return hidePrevious_; }

    // Tests hand in a recording player for the music preview.
    void setMusicPlayer(std::unique_ptr<SoundPlayer> player);
    void stopPreviews();

signals:
    void edited();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QGridLayout* createChoices();
    QWidget* createMediaRow(MediaChoiceGroup*& group, MediaPreviewButton*& preview, MediaChoice::Kind kind,
                            const char* name);
    QGridLayout* createRuleBoxes();
    QCheckBox* createRuleBox(const QString& text, const char* name);
    void changed();

    Dialogs& dialogs_;
    Options options_;
    bool showing_ = false;

    QComboBox* method_ = nullptr;
    QComboBox* order_ = nullptr;
    QSlider* speed_ = nullptr;
    MediaChoiceGroup* music_ = nullptr;
    MediaChoiceGroup* picture_ = nullptr;
    MediaPreviewButton* musicPreview_ = nullptr;
    MediaPreviewButton* picturePreview_ = nullptr;
    PicturePreview* previewPanel_ = nullptr;
    QCheckBox* noGender_ = nullptr;
    QCheckBox* showNote_ = nullptr;
    QCheckBox* deskmate_ = nullptr;
    QCheckBox* sameSeat_ = nullptr;
    QCheckBox* hidePrevious_ = nullptr;
};

} // namespace kelvora
