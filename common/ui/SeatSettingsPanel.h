#pragma once

#include "ui/Dialogs.h"

#include "core/SeatScreenSettings.h"

#include <QFrame>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvora {

class StageScreenPicker;

// "Kelvora 자리바꾸기 설정": the seat change screen settings with their samples, and the
// runner's own options. In the editor the runner-only controls are shown disabled and
// their values go back to the file exactly as they were read.
class SeatSettingsPanel : public QFrame {
    Q_OBJECT

public:
    enum class Mode { Runner, Editor };

    SeatSettingsPanel(Mode mode, Dialogs& dialogs, QWidget* parent = nullptr);

    // The file "확인" writes; nothing is written while it is empty.
    void setSettingsFile(const QString& path) { settingsFile_ = path; }
    // Shows the values; whatever the panel does not let the teacher change is kept.
    void load(const SeatScreenSettings& settings);
    SeatScreenSettings settings() const;

    Mode mode() const { return mode_; }
    // The runner's "발표 화면", kept in a file of its own; none in the editor.
    StageScreenPicker* stageScreen() const { return stageScreen_; }

signals:
    // "확인" hid the panel and wrote the file (or failed to, which is not reported).
    void accepted();

private:
    QPushButton* sampleButton(const QString& text, const char* name);
    void pickColour(int& value);
    void pickTextColour();
    void chooseFont(const QFont& font);
    void frontLabelEdited(const QString& text);
    void showSamples();
    void accept();

    Mode mode_;
    Dialogs& dialogs_;
    QString settingsFile_;
    // The values as read, updated by the controls the teacher uses.
    SeatScreenSettings values_;
    bool loading_ = false;

    QFrame* sampleArea_;
    QPushButton* background_;
    QPushButton* frontLabel_;
    QPushButton* boySeat_;
    QPushButton* girlSeat_;
    QPushButton* fixedSeat_;
    QPushButton* textColour_;
    QCheckBox* hideFixed_;
    QFontComboBox* font_;
    QLineEdit* frontLabelText_;
    QLabel* hint_;
    QGroupBox* basic_;
    QCheckBox* soundsOff_;
    QCheckBox* autoFocus_;
    QCheckBox* windowMode_;
    QComboBox* resolution_;
    QComboBox* colourDepth_;
    StageScreenPicker* stageScreen_ = nullptr;
};

} // namespace kelvora
