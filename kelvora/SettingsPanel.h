#pragma once

#include "core/LauncherSettings.h"
#include "kelvora/LauncherPanel.h"

class QCheckBox;
class QWidget;

namespace kelvora {

// "Kelvora 2 설정": the four options of the launcher settings file. "확인" writes them to
// "setup.vtd" in the current directory; nothing else ever writes that file.
class SettingsPanel : public LauncherPanel {
    Q_OBJECT
public:
    explicit SettingsPanel(QWidget* parent);

    void setSettings(const LauncherSettings& settings);
    LauncherSettings settings() const;

signals:
    // "트레이 아이콘 사용" was clicked: the tray takes the new state at once.
    void trayOptionClicked();

protected:
    void accept() override;

private:
    void enableTrayOptions();

    QCheckBox* updateAtStart_;
    QCheckBox* noticeAtStart_;
    QCheckBox* useTray_;
    QCheckBox* hideOnStart_;
    QWidget* hideOnStartBox_;
};

} // namespace kelvora
