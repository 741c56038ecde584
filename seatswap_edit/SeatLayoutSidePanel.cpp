/*
 * Builds the right-hand column of the seat layout editor and turns clicks in it into signals,
 * leaving the seat grid to its owner. Mode and label choices are radio groups whose button ids are
 * positions in the two tables below, and those numbers are what editMode() and labelMode() give
 * out and what editModeChosen() carries. The constructor makes the pieces and stacks them in a
 * scroll area; later the owner pushes the counts, the mode and the visible mode panel back in
 * through the show methods.
 */
#include "seatswap_edit/SeatLayoutSidePanel.h"
#include "seatswap_edit/SeatLayoutToolbar.h"

#include "seatswap_edit/SeatSizeGroup.h"
#include "seatswap_edit/SeatStudentPicker.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kelvora {
namespace {

struct Mode {
    const char* name;
    const char* caption;
    const char* hint;
};

// The order is a contract: a row's position becomes its button id and goes out through
// editModeChosen() as the mode number, so "modePlace" is 2 and "modeFixed" is 4. A row moved or
// inserted renumbers those after it, and the owner's modes have to follow.
const Mode EditModes[] = {
    {"modeActive", "활성화 / 비활성화",
     "자리를 활성화 또는 비활성화시킬 수 있습니다.\r\n이 기능을 체크하고 자리를 클릭하면 해당 자리의 활성화 여부를 "
     "바꿀 수 있습니다."},
    {"modeGender", "남 / 여 구분",
     "해당 자리의 남/여를 구분할 수 있습니다.\r\n이 기능을 체크하고 자리를 클릭하면 해당 자리의 성별을 바꿀 수 "
     "있습니다."},
    {"modePlace", "학생 지정",
     "학생을 자리에 배치시킬 수 있습니다.\r\n이 기능을 체크하면 아래에 학생 목록이 나타나며, 왼쪽에서 한 자리가 "
     "깜빡이게 됩니다.\r\n활성화된 자리를 클릭하면 해당 자리가 선택되어 깜빡이며, \r\n학생 목록에서 선택한 자리에 "
     "배치하고 싶은 학생을 더블클릭하시면 해당 학생이 선택된 자리에 배정됩니다."},
    {"modeMove", "학생 이동 모드",
     "배정된 학생을 이동시킬 수 있습니다.\r\n이 기능을 체크하고 왼쪽에서 학생이 배정된 자리 두개를 클릭하면 \r\n그 "
     "두개에 배치된 학생이 서로 바뀌게 됩니다."},
    {"modeFixed", "고정석 지정 / 해제",
     "원하는 학생을 자리에 고정시킬 수 있습니다.\r\n이 기능을 체크하고 왼쪽에서 원하는 학생을 선택한 후\r\n아래에 "
     "뜨는 고정석 지정/해제 를 통해 해당 학생을 고정석으로 지정 또는 해제 시킬 수 있습니다.\r\n고정석으로 지정되면 "
     "그 학생은 자리바꾸기를 돌려도 위치가 절대 바뀌지 않습니다."},
};

// The position is the value labelMode() casts to SeatLabels::Mode, so the order has to match that
// enum, and createLabels() makes exactly four buttons from it.
const char* const LabelModes[] = {"학생 이름 표시", "학생 번호 표시", "자리 번호 표시", "학생 번호+이름"};

// %1 takes the boys and %2 the girls: 14 and 12 give "(남자 14명, 여자 12명)".
QString countLine(const SeatCounts::ByGender& counts)
{
    return QStringLiteral("(남자 %1명, 여자 %2명)").arg(counts.boys).arg(counts.girls);
}

} // namespace

SeatLayoutSidePanel::SeatLayoutSidePanel(QWidget* parent) : QWidget(parent)
{
    setFixedWidth(Width);
    theme_ = new QPushButton(QStringLiteral("새 편집 테마..."), this);
    theme_->setObjectName(QStringLiteral("newTheme"));
    theme_->setToolTip(QStringLiteral("분단 개수에 맞게 테마를 설정하실 수 있습니다."));
    theme_->setToolTipDuration(SeatLayoutToolbar::HintMs);
    size_ = new SeatSizeGroup(this);
    picker_ = new SeatStudentPicker(this);
    // The picker and the fixed panel start hidden, as the edit mode checked at the start uses
    // neither; showModePanels() brings them in.
    picker_->hide();
    fixedPanel_ = createFixedPanel();
    fixedPanel_->hide();
    auto* close = new QPushButton(QStringLiteral("자리 편집 종료"), this);
    close->setObjectName(QStringLiteral("closeLayout"));

    // On a laptop or an old projector the groups are taller than the screen: they scroll,
    // while "자리 편집 종료" stays below them, always in sight.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("sideScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    auto* groups = new QWidget(scroll_);
    auto* inner = new QVBoxLayout(groups);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(3);
    inner->addWidget(theme_);
    inner->addWidget(createModes());
    inner->addWidget(size_);
    // The unlock button sits beside the size group, not in it: the group is disabled as a whole
    // while locked, and a button inside would be disabled with it.
    inner->addWidget(size_->unlockButton());
    inner->addWidget(createLabels());
    inner->addWidget(createCounters());
    // The picker has the only stretch factor, so while visible it takes the spare height; hidden,
    // it leaves that to the empty stretch at the end.
    inner->addWidget(picker_, 1);
    inner->addWidget(fixedPanel_);
    inner->addStretch();
    scroll_->setWidget(groups);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(3);
    layout->addWidget(scroll_, 1);
    layout->addWidget(close);
    connect(close, &QPushButton::clicked, this, &SeatLayoutSidePanel::closeRequested);
}

void SeatLayoutSidePanel::showModePanels(bool picker, bool fixedPanel)
{
    picker_->setVisible(picker);
    fixedPanel_->setVisible(fixedPanel);
    // The panel the mode brings is what the teacher works with next: scroll it into sight.
    if (picker || fixedPanel) {
        // The panel was shown a moment ago and the layout would otherwise settle in the event
        // loop; sizing the contents now lets the scroll below work with the new height.
        scroll_->widget()->adjustSize();
        scroll_->ensureWidgetVisible(picker ? static_cast<QWidget*>(picker_) : fixedPanel_, 0, 0);
    }
}

QGroupBox* SeatLayoutSidePanel::createModes()
{
    auto* group = new QGroupBox(QStringLiteral("편집 모드"), this);
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(1);
    modes_ = new QButtonGroup(group);
    int id = 0;
    for (const Mode& mode : EditModes) {
        auto* button = new QRadioButton(QString::fromUtf8(mode.caption), group);
        button->setObjectName(QString::fromLatin1(mode.name));
        button->setToolTip(QString::fromUtf8(mode.hint));
        button->setToolTipDuration(SeatLayoutToolbar::HintMs);
        modes_->addButton(button, id++);
        layout->addWidget(button);
    }
    modes_->button(0)->setChecked(true);
    connect(modes_, &QButtonGroup::idClicked, this, &SeatLayoutSidePanel::editModeChosen);
    return group;
}

QGroupBox* SeatLayoutSidePanel::createLabels()
{
    auto* group = new QGroupBox(QStringLiteral("자리 표시"), this);
    auto* layout = new QGridLayout(group);
    layout->setVerticalSpacing(1);
    labels_ = new QButtonGroup(group);
    for (int id = 0; id < 4; ++id) {
        auto* button = new QRadioButton(QString::fromUtf8(LabelModes[id]), group);
        button->setObjectName(QStringLiteral("label%1").arg(id));
        labels_->addButton(button, id);
        layout->addWidget(button, id, 0);
    }
    labels_->button(0)->setChecked(true);
    connect(labels_, &QButtonGroup::idClicked, this, &SeatLayoutSidePanel::labelModeChosen);
    return group;
}

QWidget* SeatLayoutSidePanel::createCounters()
{
    auto* panel = new QGroupBox(this);
    auto* layout = new QGridLayout(panel);
    layout->setVerticalSpacing(0);
    const char* const captions[3] = {"자리 개수", "학생수", "배치된 학생"};
    for (int row = 0; row < 3; ++row) {
        counts_[row] = new QLabel(panel);
        counts_[row]->setObjectName(QStringLiteral("count%1").arg(row));
        countLines_[row] = new QLabel(panel);
        countLines_[row]->setObjectName(QStringLiteral("countLine%1").arg(row));
        layout->addWidget(new QLabel(QString::fromUtf8(captions[row]), panel), row * 2, 0);
        layout->addWidget(counts_[row], row * 2, 1, Qt::AlignRight);
        // Each counter fills two grid rows, the number on row * 2 and the boys and girls line
        // below it across both columns: the third counter takes rows 4 and 5.
        layout->addWidget(countLines_[row], row * 2 + 1, 0, 1, 2, Qt::AlignRight);
    }
    return panel;
}

QGroupBox* SeatLayoutSidePanel::createFixedPanel()
{
    auto* group = new QGroupBox(QStringLiteral("고정석 지정/해제"), this);
    auto* fix = new QPushButton(QStringLiteral("지정"), group);
    fix->setObjectName(QStringLiteral("fixSeat"));
    auto* unfix = new QPushButton(QStringLiteral("해제"), group);
    unfix->setObjectName(QStringLiteral("unfixSeat"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fix);
    buttons->addWidget(unfix);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(new QLabel(QStringLiteral("선택된 자리를 고정석으로"), group));
    layout->addLayout(buttons);
    connect(fix, &QPushButton::clicked, this, [this] { emit fixRequested(true); });
    connect(unfix, &QPushButton::clicked, this, [this] { emit fixRequested(false); });
    return group;
}

int SeatLayoutSidePanel::editMode() const
{
    return modes_->checkedId();
}

// The mode has to be a button id, 0 to 4, since button() returns null for another number. The
// caller carries out the mode itself; here only the check mark moves.
void SeatLayoutSidePanel::showEditMode(int mode)
{
    const QSignalBlocker blocker(modes_);
    modes_->button(mode)->setChecked(true);
}

SeatLabels::Mode SeatLayoutSidePanel::labelMode() const
{
    return static_cast<SeatLabels::Mode>(labels_->checkedId());
}

// Index 0, 1 and 2 follow the captions in createCounters(): seats, students, placed students.
void SeatLayoutSidePanel::showCounts(const SeatCounts& counts)
{
    counts_[0]->setText(QStringLiteral("%1개").arg(counts.seats.total));
    countLines_[0]->setText(countLine(counts.seats));
    counts_[1]->setText(QStringLiteral("%1명").arg(counts.students.total));
    countLines_[1]->setText(countLine(counts.students));
    counts_[2]->setText(QStringLiteral("%1명").arg(counts.placed.total));
    countLines_[2]->setText(countLine(counts.placed));
}

} // namespace kelvora
