#pragma once

#include "core/MediaChoice.h"
#include "core/SeatingSettings.h"
#include "ui/Dialogs.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QSlider;

namespace kelvora {

class MediaChoiceGroup;

// "파일 상세 설정": the run's placement method, order, speed, media and the five rule boxes,
// filled from the opened file and changeable for this run.
class RunSettingsGroup : public QGroupBox {
    Q_OBJECT

public:
    RunSettingsGroup(Dialogs& dialogs, QWidget* parent = nullptr);

    // Shows the file's settings; only the boxes its version held are read (`settingsRead`
    // of the eight), the others keep their state.
    void showSettings(const SeatingSettings& settings, int settingsRead);
    SeatingSettings settings() const;
    void showMedia(const MediaChoice& music, const MediaChoice& picture);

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

private:
    QComboBox* method_;
    QComboBox* order_;
    QSlider* speed_;
    MediaChoiceGroup* music_;
    MediaChoiceGroup* picture_;
    QCheckBox* noGender_;
    QCheckBox* showNote_;
    QCheckBox* deskmate_;
    QCheckBox* sameSeat_;
    QCheckBox* hidePrevious_;
};

} // namespace kelvora
