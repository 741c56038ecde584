/*
 * Builds the settings dialog from two groups of check boxes and turns their state into
 * LauncherSettings and back. The constructor lays the boxes out and then loads default values
 * through setSettings(). A click on the tray box is signalled at once, while the file is written
 * from settings() in accept().
 */
#include "kelvora/SettingsPanel.h"

#include "ui/SettingsLocation.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QVBoxLayout>

namespace kelvora {

SettingsPanel::SettingsPanel(QWidget* parent) : LauncherPanel(QStringLiteral("Kelvora 2 설정"), QSize(340, 280), parent)
{
    auto* network = new QGroupBox(QStringLiteral("네트워크 연결 설정"), this);
    updateAtStart_ = new QCheckBox(QStringLiteral("실행시 업데이트 자동 확인"), network);
    noticeAtStart_ = new QCheckBox(QStringLiteral("실행시 공지사항 확인"), network);
    auto* networkLayout = new QVBoxLayout(network);
    networkLayout->addWidget(updateAtStart_);
    networkLayout->addWidget(noticeAtStart_);

    auto* tray = new QGroupBox(QStringLiteral("트레이 아이콘 설정"), this);
    useTray_ = new QCheckBox(QStringLiteral("트레이 아이콘 사용"), tray);
    // The box around hideOnStart_ is what gets enabled and disabled, so the option greys out with
    // its indented row and keeps its check.
    hideOnStartBox_ = new QWidget(tray);
    hideOnStart_ = new QCheckBox(QStringLiteral("기능 수행시 트레이 아이콘에 숨기"), hideOnStartBox_);
    auto* hideLayout = new QVBoxLayout(hideOnStartBox_);
    hideLayout->setContentsMargins(20, 0, 0, 0);
    hideLayout->addWidget(hideOnStart_);
    auto* trayLayout = new QVBoxLayout(tray);
    trayLayout->addWidget(useTray_);
    trayLayout->addWidget(hideOnStartBox_);

    content()->addWidget(network);
    content()->addWidget(tray);
    content()->addStretch();

    // clicked fires for the user and not for setChecked(), so loading settings does not announce a
    // tray change; setSettings() therefore updates the dependent row itself.
    connect(useTray_, &QCheckBox::clicked, this, [this] {
        enableTrayOptions();
        emit trayOptionClicked();
    });
    setSettings(LauncherSettings());
}

void SettingsPanel::setSettings(const LauncherSettings& settings)
{
    updateAtStart_->setChecked(settings.checkUpdateAtStart);
    noticeAtStart_->setChecked(settings.fetchNoticeAtStart);
    useTray_->setChecked(settings.useTrayIcon);
    hideOnStart_->setChecked(settings.hideInTrayOnStart);
    enableTrayOptions();
}

LauncherSettings SettingsPanel::settings() const
{
    LauncherSettings settings;
    settings.checkUpdateAtStart = updateAtStart_->isChecked();
    settings.fetchNoticeAtStart = noticeAtStart_->isChecked();
    settings.useTrayIcon = useTray_->isChecked();
    // Read even while the row is disabled: with the tray box cleared and this one checked, the
    // hide option is still saved as set.
    settings.hideInTrayOnStart = hideOnStart_->isChecked();
    return settings;
}

void SettingsPanel::accept()
{
    // A settings file that cannot be written is left alone without a word, like every
    // settings file of the suite.
    settings().save(
        QFile::encodeName(SettingsLocation::filePath(QDir::currentPath(), LauncherSettings::FileName)).toStdString());
    LauncherPanel::accept();
}

void SettingsPanel::enableTrayOptions()
{
    hideOnStartBox_->setEnabled(useTray_->isChecked());
}

} // namespace kelvora
