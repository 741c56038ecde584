#pragma once

#include "core/RunnerSettings.h"

#include <QFrame>

class QCheckBox;

namespace kelvora {

class StageScreenPicker;

// The duty draw and vote runners' settings panel: sounds off and window mode, and the
// teacher's "발표 화면"; "확인" writes the two characters of the settings file and the
// screen's own file.
class RunnerSettingsPanel : public QFrame {
    Q_OBJECT

public:
    // title: "Kelvora 당번정하기 설정" or "Kelvora 투표하기 설정".
    explicit RunnerSettingsPanel(const QString& title, QWidget* parent = nullptr);

    // The file "확인" writes; nothing is written while it is empty.
    void setSettingsFile(const QString& path) { settingsFile_ = path; }
    void load(const RunnerSettings& settings);
    RunnerSettings settings() const;
    StageScreenPicker* stageScreen() const { return stageScreen_; }

signals:
    // "확인" hid the panel and wrote the file (or failed to, which is not reported).
    void accepted();

private:
    void accept();

    QString settingsFile_;
    QCheckBox* soundsOff_;
    QCheckBox* windowMode_;
    StageScreenPicker* stageScreen_;
};

} // namespace kelvora
