/*
 * Shows the two runner switches and the stage screen picker, and converts between the check boxes
 * and a RunnerSettings value. load() fills the boxes, settings() reads them back, and the confirm
 * button runs accept(), which hides the panel, saves and then signals. The settings file path has
 * to be set before that for the switches to be written.
 */
#include "ui/RunnerSettingsPanel.h"

#include "ui/StageScreenPicker.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

RunnerSettingsPanel::RunnerSettingsPanel(const QString& title, QWidget* parent)
    : QFrame(parent)
    , soundsOff_(new QCheckBox(QStringLiteral("배경음/효과음 사용 안함")))
    , windowMode_(new QCheckBox(QStringLiteral("창모드로 실행")))
    , stageScreen_(new StageScreenPicker)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    auto* heading = new QLabel(title);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    auto* basic = new QGroupBox(QStringLiteral("기본 설정"));
    auto* basicLayout = new QVBoxLayout(basic);
    // A check box as wide as its text: beside the wider screen group a stretched one would
    // take clicks far right of its words.
    basicLayout->addWidget(soundsOff_, 0, Qt::AlignLeft);
    basicLayout->addWidget(windowMode_, 0, Qt::AlignLeft);
    auto* ok = new QPushButton(QStringLiteral("확인"));

    // The widgets made without a parent get one when a layout takes them in, so Qt deletes them
    // with the panel.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(basic);
    layout->addWidget(stageScreen_);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &RunnerSettingsPanel::accept);
    adjustSize();
}

void RunnerSettingsPanel::load(const RunnerSettings& settings)
{
    soundsOff_->setChecked(settings.soundsOff);
    windowMode_->setChecked(settings.windowMode);
}

RunnerSettings RunnerSettingsPanel::settings() const
{
    RunnerSettings settings;
    settings.soundsOff = soundsOff_->isChecked();
    settings.windowMode = windowMode_->isChecked();
    return settings;
}

void RunnerSettingsPanel::accept()
{
    hide();
    // An empty path skips only the switches; the screen choice is saved and accepted() emitted
    // either way.
    if (!settingsFile_.isEmpty())
        settings().save(settingsFile_.toStdString());
    stageScreen_->save();
    emit accepted();
}

} // namespace kelvora
