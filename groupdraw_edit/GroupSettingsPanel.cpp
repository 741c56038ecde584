/*
 * Builds the settings panel and keeps a working copy of the group settings in settings_.
 * showValues() copies settings in and fills the controls; handlers write later edits into the
 * copy, bring dependent controls up to date and emit edited(). The student count comes separately
 * through setStudentCount(), and together with the settings it decides the number of groups, and
 * so the split text and the names shown for a ready-made set. The music and picture choices are
 * not copied: they stay in their own controls, and music() and picture() ask for them there.
 */
#include "groupdraw_edit/GroupSettingsPanel.h"

#include "groupdraw_edit/GroupEditorTexts.h"
#include "groupdraw_edit/engine/GroupNameSets.h"

#include "ui/GuiTools.h"
#include "ui/HintLabel.h"
#include "ui/MediaChoiceGroup.h"
#include "ui/MediaPreviewButton.h"
#include "ui/StorableTextValidator.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

namespace kelvora {
namespace {

// Shown as the last entry of the name list. The code knows that entry by its position, not by this
// text.
const QString TypedNames = QStringLiteral("직접 입력");

// Gives the name of each group as the settings word it, and at least one name even when there are
// no groups: 6 groups give the names of indexes 0 to 5, 0 groups give that of index 0.
std::vector<std::string> shownNames(const GroupSettings& settings, int groups)
{
    std::vector<std::string> names;
    for (int i = 0; i < std::max(groups, 1); ++i)
        names.push_back(settings.groupName(i));
    return names;
}

} // namespace

GroupSettingsPanel::GroupSettingsPanel(Dialogs& dialogs, const QString& startFolder, PicturePreview* preview,
                                       QWidget* parent)
    : QGroupBox(QStringLiteral("모둠 설정"), parent)
{
    style_ = new QComboBox(this);
    style_->setObjectName(QStringLiteral("styleList"));
    // The row number is cast to GroupSettings::Style and back, so the entries must keep the order
    // of that enum's values.
    style_->addItems({QStringLiteral("한 명씩"), QStringLiteral("모둠별로"), QStringLiteral("한 번에")});
    style_->setToolTip(QStringLiteral("모둠 정하기 화면에서 결과를 보여주는 방법입니다.\n"
                                      "한 명씩: 학생 카드가 한 장씩 자기 모둠으로 들어갑니다.\n"
                                      "모둠별로: 한 모둠의 학생들이 함께 나타납니다.\n"
                                      "한 번에: 잠깐 섞은 뒤 모든 모둠이 한꺼번에 나타납니다."));
    speed_ = new QSlider(Qt::Horizontal, this);
    speed_->setObjectName(QStringLiteral("speedSlider"));
    speed_->setRange(GroupSettings::MinSpeed, GroupSettings::MaxSpeed);
    // A click beside the handle moves one speed step, where Qt's default would be ten.
    speed_->setPageStep(1);
    speed_->setTickPosition(QSlider::TicksBelow);
    speed_->setToolTip(QStringLiteral("결과를 보여주는 속도입니다. 왼쪽 끝이 가장 빠르고 오른쪽 끝이 가장 느립니다."));
    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(gui::plainLabel(QStringLiteral("빠르게"), this));
    speedRow->addWidget(speed_, 1);
    speedRow->addWidget(gui::plainLabel(QStringLiteral("느리게"), this));

    const QString caption = gui::fromUtf8(groupEditorTexts::Caption);
    music_ = new MediaChoiceGroup(MediaChoice::Kind::Music, dialogs, this);
    music_->setObjectName(QStringLiteral("musicChoice"));
    music_->setMessageCaption(caption);
    picture_ = new MediaChoiceGroup(MediaChoice::Kind::Picture, dialogs, this);
    picture_->setObjectName(QStringLiteral("pictureChoice"));
    picture_->setMessageCaption(caption);
    const MediaPreviewButton::Options options {startFolder, caption, MediaPreviewButton::MusicEnd::StopAndRewind};
    musicPreview_ = new MediaPreviewButton(*music_, dialogs, options, this);
    musicPreview_->setObjectName(QStringLiteral("musicPreview"));
    musicPreview_->setToolTip(QStringLiteral("고른 배경 음악을 미리 들어 봅니다."));
    picturePreview_ = new MediaPreviewButton(*picture_, dialogs, options, this);
    picturePreview_->setObjectName(QStringLiteral("picturePreview"));
    picturePreview_->setToolTip(QStringLiteral("고른 배경 화면을 미리 봅니다."));
    picturePreview_->setPicturePreview(preview);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setVerticalSpacing(3);
    layout->addWidget(gui::plainLabel(QStringLiteral("나누는 방법"), this), 0, 0);
    layout->addWidget(createSplitRow(), 0, 1, 1, 2);
    split_ = gui::plainLabel({}, this);
    split_->setObjectName(QStringLiteral("splitLabel"));
    layout->addWidget(split_, 1, 1, 1, 2);
    layout->addWidget(gui::plainLabel(QStringLiteral("모둠 이름"), this), 2, 0, Qt::AlignTop);
    layout->addWidget(createNamesRow(), 2, 1, 1, 2);
    layout->addWidget(gui::plainLabel(QStringLiteral("보여주는 방법"), this), 3, 0);
    layout->addWidget(style_, 3, 1, 1, 2);
    layout->addWidget(gui::plainLabel(QStringLiteral("속도"), this), 4, 0);
    layout->addLayout(speedRow, 4, 1, 1, 2);
    layout->addWidget(gui::plainLabel(QStringLiteral("배경 음악"), this), 5, 0, Qt::AlignTop);
    layout->addWidget(music_, 5, 1);
    layout->addWidget(musicPreview_, 5, 2, Qt::AlignTop);
    layout->addWidget(gui::plainLabel(QStringLiteral("배경 화면"), this), 6, 0, Qt::AlignTop);
    layout->addWidget(picture_, 6, 1);
    layout->addWidget(picturePreview_, 6, 2, Qt::AlignTop);
    layout->setColumnStretch(1, 1);

    // An index of -1 means that nothing is selected and is no style, so it must not reach the
    // cast.
    connect(style_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (filling_ || index < 0)
            return;
        settings_.style = static_cast<GroupSettings::Style>(index);
        change();
    });
    connect(speed_, &QSlider::valueChanged, this, [this](int speed) {
        if (filling_)
            return;
        settings_.speed = speed;
        change();
    });
    // Media edits are passed straight on: settings_ holds no media, and neither the split text nor
    // the names depend on them.
    connect(music_, &MediaChoiceGroup::changed, this, &GroupSettingsPanel::edited);
    connect(picture_, &MediaChoiceGroup::changed, this, &GroupSettingsPanel::edited);
    // Last, since it uses the controls made above and in the two row functions. It fills them with
    // the default settings and no student count change.
    showValues(settings_, {}, {});
}

// Group count and group size are two ways to set the same split, and settings_.mode says which one
// counts. Both numbers are kept, so switching the mode back brings the earlier number into use
// again.
QWidget* GroupSettingsPanel::createSplitRow()
{
    auto* row = new QWidget(this);
    countMode_ = new QRadioButton(QStringLiteral("모둠 수"), row);
    countMode_->setObjectName(QStringLiteral("countMode"));
    countMode_->setToolTip(QStringLiteral("모둠의 개수를 정합니다. 학생들은 모둠마다 고르게 나뉩니다."));
    sizeMode_ = new QRadioButton(QStringLiteral("모둠 인원"), row);
    sizeMode_->setObjectName(QStringLiteral("sizeMode"));
    sizeMode_->setToolTip(QStringLiteral("한 모둠의 인원을 정합니다. 남는 학생은 몇몇 모둠에 한 명씩 더 들어갑니다."));
    auto* modes = new QButtonGroup(row);
    // The button ids are the SizeMode values, so the clicked id can be cast straight to the mode.
    modes->addButton(countMode_, static_cast<int>(GroupSettings::SizeMode::Count));
    modes->addButton(sizeMode_, static_cast<int>(GroupSettings::SizeMode::Size));
    count_ = new QSpinBox(row);
    count_->setObjectName(QStringLiteral("groupCount"));
    count_->setRange(GroupSettings::MinGroupCount, GroupSettings::MaxGroupCount);
    count_->setSuffix(QStringLiteral("개"));
    count_->setToolTip(countMode_->toolTip());
    size_ = new QSpinBox(row);
    size_->setObjectName(QStringLiteral("groupSize"));
    size_->setRange(GroupSettings::MinGroupSize, GroupSettings::MaxGroupSize);
    size_->setSuffix(QStringLiteral("명"));
    size_->setToolTip(sizeMode_->toolTip());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(countMode_);
    layout->addWidget(count_);
    layout->addSpacing(10);
    layout->addWidget(sizeMode_);
    layout->addWidget(size_);
    layout->addStretch();

    // Connected after the ranges are set, so a value moved by its range is no edit. Clicking the
    // mode already chosen changes nothing and is not reported.
    connect(modes, &QButtonGroup::idClicked, this, [this](int mode) {
        if (filling_ || mode == static_cast<int>(settings_.mode))
            return;
        settings_.mode = static_cast<GroupSettings::SizeMode>(mode);
        change();
    });
    connect(count_, &QSpinBox::valueChanged, this, [this](int count) {
        if (filling_ || count == settings_.groupCount)
            return;
        settings_.groupCount = count;
        settings_.mode = GroupSettings::SizeMode::Count;
        change();
    });
    // Changing a number also chooses its mode: stepping the size while the count mode is on
    // switches to the size mode, and change() moves the radio button along. The count box works
    // the same way.
    connect(size_, &QSpinBox::valueChanged, this, [this](int size) {
        if (filling_ || size == settings_.groupSize)
            return;
        settings_.groupSize = size;
        settings_.mode = GroupSettings::SizeMode::Size;
        change();
    });
    return row;
}

QWidget* GroupSettingsPanel::createNamesRow()
{
    auto* row = new QWidget(this);
    nameSets_ = new QComboBox(row);
    nameSets_->setObjectName(QStringLiteral("nameSetList"));
    // The ready-made sets come first, in the order of GroupNameSets::all(), because
    // chooseNameSet() uses the row as an index into that list. The typed entry must stay last.
    for (const auto& set : GroupNameSets::all())
        nameSets_->addItem(QString::fromUtf8(set.caption));
    nameSets_->addItem(TypedNames);
    nameSets_->setToolTip(QStringLiteral("모둠 이름으로 쓸 이름 모음을 고릅니다.\n"
                                         "\"직접 입력\"을 고르면 옆 칸에 이름을 쉼표(,)로 나누어 적습니다."));
    names_ = new QLineEdit(row);
    names_->setObjectName(QStringLiteral("namesBox"));
    names_->setToolTip(QStringLiteral("모둠 이름을 모둠 순서대로 쉼표(,)로 나누어 적습니다.\n"
                                      "비워 둔 모둠은 \"3모둠\"처럼 번호로 불립니다."));
    namesValidator_ = new StorableTextValidator(GroupSettings::NameFieldLimit - 1, names_);
    names_->setValidator(namesValidator_);
    namesHint_ = new HintLabel(1, row);
    namesHint_->setObjectName(QStringLiteral("namesHint"));
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(0);
    layout->addWidget(nameSets_, 0, 0);
    layout->addWidget(names_, 0, 1);
    layout->addWidget(namesHint_, 1, 0, 1, 2);
    layout->setColumnStretch(1, 1);

    connect(namesValidator_, &StorableTextValidator::refused, namesHint_, &HintLabel::showHint);
    // Connected after the entries are added, since adding the first entry to an empty list selects
    // it and would count as a choice.
    connect(nameSets_, &QComboBox::currentIndexChanged, this, &GroupSettingsPanel::chooseNameSet);
    // textEdited comes from the user's typing and not from setText(), so showNames() can fill the
    // box without its text being parsed back as an edit.
    connect(names_, &QLineEdit::textEdited, this, &GroupSettingsPanel::namesTyped);
    return row;
}

// Replaces the working copy. With filling_ set, the number and style handlers ignore the new
// values, so a number outside a box's range is shown limited while settings_ keeps the one it was
// given.
void GroupSettingsPanel::showValues(const GroupSettings& settings, const MediaChoice& music, const MediaChoice& picture)
{
    settings_ = settings;
    filling_ = true;
    countMode_->setChecked(settings_.mode == GroupSettings::SizeMode::Count);
    sizeMode_->setChecked(settings_.mode == GroupSettings::SizeMode::Size);
    count_->setValue(settings_.groupCount);
    size_->setValue(settings_.groupSize);
    style_->setCurrentIndex(static_cast<int>(settings_.style));
    speed_->setValue(settings_.speed);
    // A negative result means the names match no ready-made set; the last entry, for typed names,
    // is then chosen.
    const int set = GroupNameSets::setOf(settings_.names);
    nameSets_->setCurrentIndex(set >= 0 ? set : nameSets_->count() - 1);
    filling_ = false;
    music_->setChoice(music);
    picture_->setChoice(picture);
    // Must follow the choice in nameSets_, which decides whether the box shows typed names or
    // those of a set.
    showNames();
    showSplit();
}

MediaChoice GroupSettingsPanel::music() const
{
    return music_->choice();
}

MediaChoice GroupSettingsPanel::picture() const
{
    return picture_->choice();
}

// A new class size can change the number of groups, so the names of a ready-made set are listed
// anew. A disabled names box stands for such a set; typed names are left alone. Nothing is
// emitted, as the settings did not change.
void GroupSettingsPanel::setStudentCount(int students)
{
    students_ = students;
    showSplit();
    if (!names_->isEnabled())
        showNames();
}

void GroupSettingsPanel::stopPreviews()
{
    musicPreview_->stopPreview();
    picturePreview_->stopPreview();
}

// Handlers call it once settings_ holds the new value; it then updates what depends on it and
// reports the edit.
void GroupSettingsPanel::change()
{
    filling_ = true;
    // An exclusive button group ignores unchecking its checked button; checking the other one
    // makes the switch. Both calls are needed because either mode may be the new one.
    countMode_->setChecked(settings_.mode == GroupSettings::SizeMode::Count);
    sizeMode_->setChecked(settings_.mode == GroupSettings::SizeMode::Size);
    filling_ = false;
    showSplit();
    if (!names_->isEnabled())
        showNames();
    emit edited();
}

void GroupSettingsPanel::chooseNameSet(int index)
{
    if (filling_ || index < 0)
        return;
    const auto& sets = GroupNameSets::all();
    if (static_cast<std::size_t>(index) < sets.size()) {
        // The whole set is stored, not just the names shown, so groups added later find theirs
        // too.
        settings_.names = sets[static_cast<std::size_t>(index)].names;
    } else {
        // The names shown so far become the typed ones, ready to change.
        settings_.names = shownNames(settings_, settings_.groupsFor(students_));
    }
    showNames();
    emit edited();
}

// Does not call showNames(), which would rewrite the box and move the cursor to the start while
// the teacher types. The list entry also stays on typed names, even if the text comes to match a
// ready-made set.
void GroupSettingsPanel::namesTyped(const QString& text)
{
    settings_.names = GroupNameSets::parseTyped(text.toStdString(), GroupSettings::MaxNames);
    emit edited();
}

// Typed names are shown as stored, however many groups there are; a ready-made set shows one name
// per present group, and the box is then disabled.
void GroupSettingsPanel::showNames()
{
    const bool typed = nameSets_->currentIndex() == nameSets_->count() - 1;
    names_->setEnabled(typed);
    const std::vector<std::string> names = typed ? settings_.names
                                                 : shownNames(settings_, settings_.groupsFor(students_));
    const QString text = QString::fromStdString(GroupNameSets::joinTyped(names));
    namesValidator_->allowLoaded(text);
    names_->setText(text);
    // setText() leaves the cursor at the end, which would scroll a long list to its last names;
    // this shows the first ones.
    names_->setCursorPosition(0);
}

void GroupSettingsPanel::showSplit()
{
    const int groups = settings_.groupsFor(students_);
    // Also guards the division below.
    if (groups <= 0) {
        split_->setText(QStringLiteral("학생이 없어 모둠을 나눌 수 없습니다."));
        return;
    }
    // Group sizes differ by one at most. 26 students in 6 groups give 26 / 6 = 4 with 2 left over,
    // so "4~5명"; 24 students leave none over and give "4명".
    const int smallest = students_ / groups;
    const int largest = smallest + (students_ % groups ? 1 : 0);
    const QString sizes = smallest == largest ? QStringLiteral("%1명").arg(smallest)
                                              : QStringLiteral("%1~%2명").arg(smallest).arg(largest);
    split_->setText(QStringLiteral("학생 %1명 → %2개 모둠, 모둠마다 %3").arg(students_).arg(groups).arg(sizes));
}

} // namespace kelvora
