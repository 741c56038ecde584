#pragma once

#include "core/MediaChoice.h"
#include "ui/Dialogs.h"

#include <QWidget>

class QCheckBox;
class QComboBox;

namespace kelvora {

class MediaChoiceGroup;
class MediaPreviewButton;
class PicturePreview;

// The lower part of "당번 편집하기": the method list, the no-repeat option and the music
// and picture choices, each with its preview button.
class DutyOptionsPanel : public QWidget {
    Q_OBJECT

public:
    // startFolder: where the built-in media of the previews are found; preview: the panel
    // that shows a picture preview.
    DutyOptionsPanel(Dialogs& dialogs, const QString& startFolder, PicturePreview* preview, QWidget* parent = nullptr);

    bool noRepeat() const;
    MediaChoice music() const;
    MediaChoice picture() const;
    // Shows a document's options; no edit.
    void showOptions(bool noRepeat, const MediaChoice& music, const MediaChoice& picture);
    void resetMethod();
    void stopPreviews();

    MediaPreviewButton* musicPreview() const { return musicPreview_; }
    MediaPreviewButton* picturePreview() const { return picturePreview_; }

signals:
    // The teacher changed something a save writes.
    void edited();

private:
    QComboBox* methods_;
    QCheckBox* noRepeat_;
    MediaChoiceGroup* music_;
    MediaChoiceGroup* picture_;
    MediaPreviewButton* musicPreview_;
    MediaPreviewButton* picturePreview_;
};

} // namespace kelvora
