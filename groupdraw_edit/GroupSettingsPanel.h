#pragma once

#include "core/GroupSettings.h"
#include "core/MediaChoice.h"
#include "ui/Dialogs.h"

#include <QGroupBox>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace kelvora {

class HintLabel;
class MediaChoiceGroup;
class MediaPreviewButton;
class PicturePreview;
class StorableTextValidator;

// "모둠 설정": how the class is split (a number of groups or groups of a size), what the
// groups are called (the default names, a ready set or names typed by hand), how the
// runner reveals them and how fast, and the background music and picture.
class GroupSettingsPanel : public QGroupBox {
    Q_OBJECT

public:
    // startFolder: where the previews find the built-in media.
    GroupSettingsPanel(Dialogs& dialogs, const QString& startFolder, PicturePreview* preview, QWidget* parent);

    // Shows a document's values; emits nothing.
    void showValues(const GroupSettings& settings, const MediaChoice& music, const MediaChoice& picture);
    GroupSettings settings() const { return settings_; }
    MediaChoice music() const;
    MediaChoice picture() const;
    // The class size the line under the split speaks of.
    void setStudentCount(int students);
    void stopPreviews();

    QSpinBox* countBox() const { return count_; }
    QSpinBox* sizeBox() const { return size_; }
    QRadioButton* countMode() const { return countMode_; }
    QRadioButton* sizeMode() const { return sizeMode_; }
    QComboBox* nameSetList() const { return nameSets_; }
    QLineEdit* namesBox() const { return names_; }
    QComboBox* styleList() const { return style_; }
    QSlider* speedSlider() const { return speed_; }
    QLabel* splitLabel() const { return split_; }

signals:
    // Every change the teacher makes; the document is modified.
    void edited();

private:
    QWidget* createSplitRow();
    QWidget* createNamesRow();
    void change();
    void chooseNameSet(int index);
    void namesTyped(const QString& text);
    void showNames();
    void showSplit();

    GroupSettings settings_;
    int students_ = 0;
    // While the panel fills its controls, their signals are no edits.
    bool filling_ = false;

    QRadioButton* countMode_ = nullptr;
    QRadioButton* sizeMode_ = nullptr;
    QSpinBox* count_ = nullptr;
    QSpinBox* size_ = nullptr;
    QLabel* split_ = nullptr;
    QComboBox* nameSets_ = nullptr;
    QLineEdit* names_ = nullptr;
    StorableTextValidator* namesValidator_ = nullptr;
    HintLabel* namesHint_ = nullptr;
    QComboBox* style_ = nullptr;
    QSlider* speed_ = nullptr;
    MediaChoiceGroup* music_ = nullptr;
    MediaChoiceGroup* picture_ = nullptr;
    MediaPreviewButton* musicPreview_ = nullptr;
    MediaPreviewButton* picturePreview_ = nullptr;
};

} // namespace kelvora
