/*
 * Lets the user choose the mode, the split, the reveal style and the speed of one run, and hands
 * them back as enum values and a settings copy. The two combo boxes are read by casting their
 * index, so their item order is tied to the enums. showMode() derives which controls are enabled
 * from the mode and the radio buttons, and runs after each change to either. showSettings() fills
 * the controls without emitting splitChanged().
 */
#include "groupdraw/GroupRunOptionsGroup.h"

#include "groupdraw/GroupDrawTexts.h"

#include "ui/GuiTools.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

namespace kelvora {

GroupRunOptionsGroup::GroupRunOptionsGroup(QWidget* parent)
    : QGroupBox(QStringLiteral("이번 실행 설정"), parent)
    , mode_(new QComboBox(this))
    , byCount_(new QRadioButton(QStringLiteral("모둠 수"), this))
    , bySize_(new QRadioButton(QStringLiteral("모둠 인원"), this))
    , count_(new QSpinBox(this))
    , size_(new QSpinBox(this))
    , style_(new QComboBox(this))
    , speed_(new QSlider(Qt::Horizontal, this))
{
    using namespace groupDrawTexts;
    mode_->setObjectName(QStringLiteral("modeList"));
    // mode() casts the index to GroupRun::Mode, so the items must stay in the enum's order: index
    // 0 is Groups, 1 SpeakingOrder, 2 PickOne.
    mode_->addItems({gui::fromUtf8(ModeGroups), gui::fromUtf8(ModeSpeakingOrder), gui::fromUtf8(ModePickOne)});
    byCount_->setObjectName(QStringLiteral("byCount"));
    bySize_->setObjectName(QStringLiteral("bySize"));
    byCount_->setChecked(true);
    count_->setObjectName(QStringLiteral("groupCountBox"));
    count_->setRange(GroupSettings::MinGroupCount, GroupSettings::MaxGroupCount);
    count_->setSuffix(QStringLiteral("모둠"));
    size_->setObjectName(QStringLiteral("groupSizeBox"));
    size_->setRange(GroupSettings::MinGroupSize, GroupSettings::MaxGroupSize);
    size_->setSuffix(QStringLiteral("명씩"));
    style_->setObjectName(QStringLiteral("styleList"));
    // The index is cast to and from GroupSettings::Style, so a reordered item would select another
    // style.
    style_->addItems({gui::fromUtf8(StyleOneByOne), gui::fromUtf8(StyleGroupByGroup), gui::fromUtf8(StyleAllAtOnce)});
    speed_->setObjectName(QStringLiteral("speedSlider"));
    speed_->setRange(GroupSettings::MinSpeed, GroupSettings::MaxSpeed);
    speed_->setPageStep(1);
    speed_->setTickPosition(QSlider::TicksBelow);
    speed_->setValue(3);

    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(gui::plainLabel(QStringLiteral("빠르게"), this));
    speedRow->addWidget(speed_, 1);
    speedRow->addWidget(gui::plainLabel(QStringLiteral("느리게"), this));
    auto* layout = new QGridLayout(this);
    layout->setVerticalSpacing(4);
    layout->addWidget(gui::plainLabel(QStringLiteral("정하는 방법"), this), 0, 0);
    layout->addWidget(mode_, 0, 1, 1, 2);
    layout->addWidget(byCount_, 1, 0);
    layout->addWidget(count_, 1, 1);
    layout->addWidget(bySize_, 2, 0);
    layout->addWidget(size_, 2, 1);
    layout->addWidget(gui::plainLabel(QStringLiteral("보여 주는 방법"), this), 3, 0);
    layout->addWidget(style_, 3, 1, 1, 2);
    layout->addWidget(gui::plainLabel(QStringLiteral("속도"), this), 4, 0);
    layout->addLayout(speedRow, 4, 1, 1, 2);
    layout->setColumnStretch(2, 1);

    // Connected after the items were added, because filling an empty combo box already changes its
    // index from -1 to 0. The controls are updated before the signal goes out, so a listener sees
    // them in their new state.
    connect(mode_, &QComboBox::currentIndexChanged, this, [this] {
        showMode();
        emit modeChanged();
    });
    for (QRadioButton* button : {byCount_, bySize_})
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            // Switching the split toggles both buttons, one off and one on. Reacting to the one
            // going on gives a single splitChanged().
            if (on) {
                showMode();
                emit splitChanged();
            }
        });
    for (QSpinBox* box : {count_, size_})
        connect(box, &QSpinBox::valueChanged, this, &GroupRunOptionsGroup::splitChanged);
    showMode();
}

void GroupRunOptionsGroup::showSettings(const GroupSettings& settings)
{
    // Blocking the four split controls keeps a load from looking like a user's change. It also
    // silences the handler that calls showMode(), hence the explicit call at the end.
    const QSignalBlocker blockCount(count_);
    const QSignalBlocker blockSize(size_);
    const QSignalBlocker blockByCount(byCount_);
    const QSignalBlocker blockBySize(bySize_);
    count_->setValue(settings.groupCount);
    size_->setValue(settings.groupSize);
    // The checked button of an exclusive pair cannot be cleared directly. Going from Count to
    // Size, this call changes nothing and the next one checks bySize_, which clears byCount_.
    byCount_->setChecked(settings.mode == GroupSettings::SizeMode::Count);
    bySize_->setChecked(settings.mode == GroupSettings::SizeMode::Size);
    style_->setCurrentIndex(static_cast<int>(settings.style));
    speed_->setValue(settings.speed);
    showMode();
}

GroupRun::Mode GroupRunOptionsGroup::mode() const
{
    return static_cast<GroupRun::Mode>(mode_->currentIndex());
}

GroupSettings::Style GroupRunOptionsGroup::style() const
{
    return static_cast<GroupSettings::Style>(style_->currentIndex());
}

int GroupRunOptionsGroup::speed() const
{
    return speed_->value();
}

GroupSettings GroupRunOptionsGroup::split(GroupSettings settings) const
{
    // Both numbers are copied, also the one whose box is disabled; the other fields pass through
    // as given.
    settings.mode = byCount_->isChecked() ? GroupSettings::SizeMode::Count : GroupSettings::SizeMode::Size;
    settings.groupCount = count_->value();
    settings.groupSize = size_->value();
    return settings;
}

void GroupRunOptionsGroup::showMode()
{
    // The split and the reveal style are a grouping's; the other modes reveal one by one.
    const bool groups = mode() == GroupRun::Mode::Groups;
    for (QWidget* control : std::initializer_list<QWidget*> {byCount_, bySize_, style_})
        control->setEnabled(groups);
    // A number box needs both the Groups mode and its own radio button. In SpeakingOrder all five
    // controls here are disabled but keep their values.
    count_->setEnabled(groups && byCount_->isChecked());
    size_->setEnabled(groups && bySize_->isChecked());
}

} // namespace kelvora
