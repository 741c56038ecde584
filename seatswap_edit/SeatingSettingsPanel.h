#pragma once

#include "ui/Dialogs.h"
#include "ui/SoundPlayer.h"

#include "core/MediaChoice.h"
#include "core/SeatingSettings.h"

#include <QGroupBox>

#include <memory>

class QCheckBox;
class QComboBox;
class QSlider;

namespace kelvora {

class MediaChoiceGroup;
class MediaPreviewButton;
class PicturePreview;

// "자리바꾸기 설정": placement method and order, speed, the background music and picture
// with their previews, and the five seating check boxes. Every change the teacher makes
// here is written by a save, so each one emits edited().
class SeatingSettingsPanel : public QGroupBox {
    Q_OBJECT

public:
    SeatingSettingsPanel(Dialogs& dialogs, const QString& programFolder, QWidget* parent = nullptr);

    // Shows a document's values; emits nothing and ends a running preview.
    void showValues(const SeatingSettings& settings, const MediaChoice& music, const MediaChoice& picture);
    SeatingSettings settings() const;
    MediaChoice music() const;
    MediaChoice picture() const;

    // Tests hand in a recording player for the music preview.
    void setMusicPlayer(std::unique_ptr<SoundPlayer> player);
    void stopPreviews();

signals:
    void edited();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* createMediaRow(MediaChoiceGroup*& group, MediaPreviewButton*& preview, MediaChoice::Kind kind,
                            const char* name);
    QCheckBox* createCheckBox(const QString& text, const char* name);
    void changed();

    Dialogs& dialogs_;
    QString programFolder_;
    bool showing_ = false;

    QComboBox* method_ = nullptr;
    QComboBox* order_ = nullptr;
    QSlider* speed_ = nullptr;
    MediaChoiceGroup* music_ = nullptr;
    MediaChoiceGroup* picture_ = nullptr;
    MediaPreviewButton* musicPreview_ = nullptr;
    MediaPreviewButton* picturePreview_ = nullptr;
    PicturePreview* previewPanel_ = nullptr;
    QCheckBox* noGenderSeparation_ = nullptr;
    QCheckBox* showNote_ = nullptr;
    QCheckBox* notNextToDeskmate_ = nullptr;
    QCheckBox* notSameSeat_ = nullptr;
    QCheckBox* hidePrevious_ = nullptr;
};

} // namespace kelvora
