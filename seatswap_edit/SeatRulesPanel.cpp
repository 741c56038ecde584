/*
 * Edits a copy of the document's seating rules and shows them in lists, boxes and a hint about the
 * length of the saved line. The owner feeds in students, rules and settings, which refill the
 * widgets without a signal; a user's edit goes through a handler into rules_ and then change(),
 * which refills and emits edited(). refresh() is the one path from rules_ to the lists and spin
 * boxes, and filling_ tells the handlers to ignore the signals this causes. setStudents() belongs
 * before setRules(), since rules are trimmed to the students known at that moment.
 */
#include "seatswap_edit/SeatRulesPanel.h"

#include "core/SeatChangeFile.h"
#include "core/SeatingRulesCheck.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kelvora {
namespace {

// showMemoryState() swaps this tip with the next one, so that the greyed memory box can say why it
// is off.
const QString MemoryTip = QStringLiteral("\"이전 짝꿍과 같은 자리 안앉게 하기\"를 켜면 기억된 짝꿍과도 "
                                         "짝이 되지 않습니다. 0이면 지금 자리의 짝꿍만 봅니다.");
const QString MemoryOffTip = QStringLiteral("\"이전 짝꿍과 같은 자리 안앉게 하기\"가 꺼져 있어 "
                                            "짝꿍 기억을 쓰지 않습니다.");

// The Korean locale groups the digits, so 12345 reads "12,345". The cast settles which toString()
// overload is meant, whatever type std::size_t is on the platform.
QString bytesText(std::size_t bytes)
{
    return QLocale(QLocale::Korean).toString(static_cast<qulonglong>(bytes));
}

// Shared by addPair() and frontItemChanged(), the two edits that are tried against the limit
// before they are taken.
QString refusalText()
{
    return QStringLiteral("더하면 파일 한 줄에 담을 수 있는 %1바이트를 넘어 더하지 않았습니다.")
        .arg(bytesText(SeatChangeFile::SetupLineLimit));
}

} // namespace

SeatRulesPanel::SeatRulesPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("SeatRulesPanel"));
    setFrameShape(QFrame::Box);
    // The panel lies over other widgets, which would show through between its controls without a
    // filled background.
    setAutoFillBackground(true);
    setFixedSize(Width, Height);
    auto* title = new QLabel(QStringLiteral("자리 규칙"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    auto* head = new QHBoxLayout;
    head->addWidget(title, 1);
    head->addWidget(close);
    auto* columns = new QHBoxLayout;
    columns->addWidget(createPairGroup(), 3);
    auto* right = new QVBoxLayout;
    right->addWidget(createFrontGroup(), 1);
    right->addWidget(createMemoryGroup());
    columns->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addLayout(head);
    layout->addLayout(columns, 1);
    lineHint_ = new QLabel(this);
    lineHint_->setObjectName(QStringLiteral("lineHint"));
    lineHint_->setTextFormat(Qt::PlainText);
    lineHint_->setWordWrap(true);
    lineHint_->setStyleSheet(QStringLiteral("color: #b03000;"));
    lineHint_->hide();
    layout->addWidget(lineHint_);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    hide();
    // Comes last because refresh() writes to widgets from the three groups and to lineHint_, which
    // must exist by then.
    refresh();
}

QWidget* SeatRulesPanel::createPairGroup()
{
    auto* group = new QGroupBox(QStringLiteral("떨어뜨려 앉힐 학생"), this);
    first_ = new QComboBox(group);
    first_->setObjectName(QStringLiteral("firstStudent"));
    second_ = new QComboBox(group);
    second_->setObjectName(QStringLiteral("secondStudent"));
    distance_ = new QComboBox(group);
    distance_->setObjectName(QStringLiteral("distance"));
    // addPair() casts the chosen index straight to Distance, so these items must stand in the
    // order of the enum's values.
    distance_->addItem(QString::fromUtf8(SeatingRulesCheck::distanceText(SeatingRuleList::Distance::Beside)));
    distance_->addItem(QString::fromUtf8(SeatingRulesCheck::distanceText(SeatingRuleList::Distance::Around)));
    distance_->setToolTip(QStringLiteral("짝 금지: 양옆에 앉지 않음 / 주변 금지: 둘러싼 8자리에 앉지 않음"));
    addPair_ = new QPushButton(QStringLiteral("추가"), group);
    pairs_ = new QListWidget(group);
    pairs_->setObjectName(QStringLiteral("pairList"));
    deletePair_ = new QPushButton(QStringLiteral("선택 규칙 삭제"), group);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("학생 1"), group), 0, 0);
    grid->addWidget(first_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("학생 2"), group), 1, 0);
    grid->addWidget(second_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("종류"), group), 2, 0);
    grid->addWidget(distance_, 2, 1);
    grid->addWidget(addPair_, 3, 1, Qt::AlignRight);
    grid->addWidget(pairs_, 4, 0, 1, 2);
    grid->addWidget(deletePair_, 5, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    connect(addPair_, &QPushButton::clicked, this, &SeatRulesPanel::addPair);
    connect(deletePair_, &QPushButton::clicked, this, &SeatRulesPanel::deletePair);
    return group;
}

QWidget* SeatRulesPanel::createFrontGroup()
{
    auto* group = new QGroupBox(QStringLiteral("앞자리 학생"), this);
    front_ = new QListWidget(group);
    front_->setObjectName(QStringLiteral("frontList"));
    frontRows_ = new QSpinBox(group);
    frontRows_->setObjectName(QStringLiteral("frontRows"));
    frontRows_->setRange(SeatingRuleList::MinFrontRows, SeatingRuleList::MaxFrontRows);
    frontRows_->setPrefix(QStringLiteral("앞 "));
    frontRows_->setSuffix(QStringLiteral("줄 안에 앉히기"));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(front_, 1);
    layout->addWidget(frontRows_);
    // itemChanged also fires when refresh() sets an item's text, flags or tick, hence the filling_
    // test in the handler.
    connect(front_, &QListWidget::itemChanged, this, &SeatRulesPanel::frontItemChanged);
    connect(frontRows_, &QSpinBox::valueChanged, this, [this](int rows) {
        // A value put in by refresh() is no edit, and neither is one equal to the stored value;
        // both would otherwise mark the document as modified.
        if (filling_ || rows == rules_.frontRows)
            return;
        rules_.frontRows = rows;
        change();
    });
    return group;
}

QWidget* SeatRulesPanel::createMemoryGroup()
{
    auto* group = new QGroupBox(QStringLiteral("짝꿍 기억"), this);
    memoryLength_ = new QSpinBox(group);
    memoryLength_->setObjectName(QStringLiteral("memoryLength"));
    // 0 is a real choice here: the deskmates of the present seating are still avoided, but no
    // earlier ones.
    memoryLength_->setRange(0, SeatingRuleList::MaxMemory);
    memoryLength_->setPrefix(QStringLiteral("지난 "));
    memoryLength_->setSuffix(QStringLiteral("번의 짝꿍"));
    memoryLength_->setToolTip(MemoryTip);
    memoryMeaning_ = new QLabel(group);
    memoryMeaning_->setObjectName(QStringLiteral("memoryMeaning"));
    memoryMeaning_->setWordWrap(true);
    memoryLabel_ = new QLabel(group);
    memoryLabel_->setObjectName(QStringLiteral("memoryLabel"));
    clearMemory_ = new QPushButton(QStringLiteral("기억 지우기"), group);
    auto* layout = new QGridLayout(group);
    layout->addWidget(memoryLength_, 0, 0, 1, 2);
    layout->addWidget(memoryMeaning_, 1, 0, 1, 2);
    layout->addWidget(memoryLabel_, 2, 0);
    layout->addWidget(clearMemory_, 2, 1);
    connect(memoryLength_, &QSpinBox::valueChanged, this, [this](int length) {
        if (filling_ || length == rules_.memoryLength)
            return;
        rules_.memoryLength = length;
        // The rules are put in order before change(), so that the labels and the listeners of
        // edited() see the same final state.
        rules_.normalise();
        change();
    });
    connect(clearMemory_, &QPushButton::clicked, this, [this] {
        // With nothing remembered there is nothing to clear, and edited() stays silent.
        if (rules_.memory.empty())
            return;
        rules_.memory.clear();
        change();
    });
    return group;
}

// Trims the rules to students_ as it is now. Given while an older, shorter list is still held,
// rules of the later students would be dropped.
void SeatRulesPanel::setRules(const SeatingRuleList& rules)
{
    rules_ = rules;
    rules_.keepStudents(students_.studentCount());
    refresh();
}

void SeatRulesPanel::setStudents(const StudentList& students)
{
    students_ = students;
    rules_.keepStudents(students_.studentCount());
    refresh();
}

// Renumbers the rules and leaves the widgets alone; the setStudents() that follows refills them.
// The order matters: with 20 students and the 5th deleted, setStudents() first would trim to 19
// and lose the rules of student 20 before they could move to 19.
void SeatRulesPanel::studentDeleted(int row)
{
    rules_.studentDeleted(row);
}

// Like studentDeleted(), to be followed by setStudents(), which shows the new numbers and names.
void SeatRulesPanel::studentMoved(int from, int to)
{
    rules_.studentMoved(from, to);
}

// The settings take up bytes on the same line and switch the memory box, so those two displays are
// renewed; the lists don't depend on them.
void SeatRulesPanel::setSeatingSettings(const SeatingSettings& settings)
{
    settings_ = settings;
    showMemoryState();
    showLineHint();
}

void SeatRulesPanel::showCentred()
{
    // The position is in the owner's coordinates: an owner 1000 wide puts the panel, 600 wide, at
    // x = 200. It is worked out at each call, so a resized owner is followed on the next showing.
    if (const QWidget* owner = parentWidget())
        move((owner->width() - width()) / 2, (owner->height() - height()) / 2);
    show();
    raise();
}

// A position beyond the list gives its number with an empty name, such as "31. ", instead of
// reading a cell outside the list.
QString SeatRulesPanel::nameOf(int student) const
{
    const QString name = student <= students_.studentCount()
        ? QString::fromUtf8(students_.cell(student, StudentList::Name))
        : QString();
    return QStringLiteral("%1. %2").arg(student).arg(name);
}

void SeatRulesPanel::refresh()
{
    filling_ = true;
    const int count = students_.studentCount();
    for (QComboBox* list : {first_, second_}) {
        // clear() loses the choice, so its index is kept aside and put back by position.
        const int chosen = list->currentIndex();
        list->clear();
        for (int student = 1; student <= count; ++student)
            list->addItem(nameOf(student), student);
        // No earlier choice (-1) becomes the first student, and index 4 in a list cut to 3
        // students becomes 2. With no students the result is -1, which leaves the box without a
        // choice.
        list->setCurrentIndex(std::min(std::max(chosen, 0), count - 1));
    }
    pairs_->clear();
    // The three texts go into one arg() call, which fills the places in a single pass; with
    // chained calls a "%2" inside a student's name would be taken for a place. Rows follow
    // keptApart in order, and deletePair() relies on that.
    for (const auto& pair : rules_.keptApart)
        pairs_->addItem(QStringLiteral("%1 - %2 (%3)")
                            .arg(nameOf(pair.first), nameOf(pair.second),
                                 QString::fromUtf8(SeatingRulesCheck::distanceText(pair.distance))));
    // A tick must not rebuild the list whose item is still announcing it.
    for (int student = 1; student <= count; ++student) {
        // Row student - 1 holds the student; item() gives null past the end, and an item built
        // with front_ as its parent is appended there.
        QListWidgetItem* item = front_->item(student - 1);
        if (!item) {
            item = new QListWidgetItem(front_);
            item->setData(Qt::UserRole, student);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        }
        item->setText(nameOf(student));
        item->setCheckState(rules_.isFront(student) ? Qt::Checked : Qt::Unchecked);
    }
    // takeItem() hands the item over to the caller, so it has to be deleted here.
    while (front_->count() > count)
        delete front_->takeItem(front_->count() - 1);
    frontRows_->setValue(rules_.frontRows);
    memoryLength_->setValue(rules_.memoryLength);
    memoryLabel_->setText(
        QStringLiteral("기억: %1번, 짝 %2쌍").arg(rules_.memory.size()).arg(rules_.rememberedDeskmates().size()));
    addPair_->setEnabled(count >= 2);
    deletePair_->setEnabled(!rules_.keptApart.empty());
    clearMemory_->setEnabled(!rules_.memory.empty());
    showMemoryState();
    showLineHint();
    filling_ = false;
}

void SeatRulesPanel::showMemoryState()
{
    const bool on = settings_.notNextToPreviousDeskmate;
    memoryLength_->setEnabled(on);
    memoryLength_->setToolTip(on ? MemoryTip : MemoryOffTip);
    // M counts the seatings before the file's own, whose deskmates the rule always keeps apart.
    memoryMeaning_->setText(
        rules_.memoryLength == 0
            ? QStringLiteral("지금 자리의 짝꿍만 피합니다.")
            : QStringLiteral("지금 자리의 짝꿍과, 그 전 %1번의 자리바꾸기 짝꿍을 피합니다.").arg(rules_.memoryLength));
}

// Measures the line these rules would make together with the current settings; a line of exactly
// the limit still fits.
bool SeatRulesPanel::fits(const SeatingRuleList& rules) const
{
    return SeatChangeFile::setupLineBytes(settings_, rules) <= SeatChangeFile::SetupLineLimit;
}

// A refusal takes precedence over the standing warnings. The next call without one replaces it, so
// a refusal must be shown after refresh(), not before.
void SeatRulesPanel::showLineHint(const QString& refusal)
{
    const std::size_t bytes = SeatChangeFile::setupLineBytes(settings_, rules_);
    const std::size_t limit = SeatChangeFile::SetupLineLimit;
    QString hint = refusal;
    // Over the limit gets the strong text, the last 1000 bytes up to it the mild one: 1001 bytes
    // short shows nothing, 1000 short warns, and the limit itself still warns mildly. The margin
    // is added to bytes, not taken from limit, because the unsigned difference could wrap.
    if (hint.isEmpty() && bytes > limit)
        hint = QStringLiteral("자리 규칙이 파일 한 줄에 담을 수 있는 %1바이트보다 깁니다(%2바이트). "
                              "규칙이나 짝꿍 기억을 줄여야 저장할 수 있습니다.")
                   .arg(bytesText(limit), bytesText(bytes));
    else if (hint.isEmpty() && bytes + WarningMargin >= limit)
        hint = QStringLiteral("자리 규칙이 파일 한 줄의 한도에 가깝습니다(%1 / %2바이트). 자리바꾸기 후 저장할 때 "
                              "가장 오래된 짝꿍 기억부터 지워질 수 있습니다.")
                   .arg(bytesText(bytes), bytesText(limit));
    lineHint_->setText(hint);
    lineHint_->setVisible(!hint.isEmpty());
}

// Works on a copy, so that a pair that is refused, or that changes nothing, leaves rules_ as it
// was.
void SeatRulesPanel::addPair()
{
    const int first = first_->currentData().toInt();
    const int second = second_->currentData().toInt();
    const auto distance = static_cast<SeatingRuleList::Distance>(distance_->currentIndex());
    SeatingRuleList next = rules_;
    if (!next.addKeptApart(first, second, distance) || next == rules_)
        return;
    if (!fits(next)) {
        showLineHint(refusalText());
        return;
    }
    rules_ = std::move(next);
    change();
}

void SeatRulesPanel::deletePair()
{
    const int row = pairs_->currentRow();
    // -1 means no row is selected.
    if (row < 0 || row >= static_cast<int>(rules_.keptApart.size()))
        return;
    rules_.keptApart.erase(rules_.keptApart.begin() + row);
    change();
}

void SeatRulesPanel::frontItemChanged(QListWidgetItem* item)
{
    if (filling_)
        return;
    SeatingRuleList next = rules_;
    next.setFront(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
    if (!fits(next)) {
        // The box was ticked before this handler ran, so refresh() sets it back from the unchanged
        // rules_. It also resets the hint, which is why the refusal is written afterwards.
        refresh();
        showLineHint(refusalText());
        return;
    }
    rules_ = std::move(next);
    change();
}

// The common end of a user's edit, called once rules_ holds the new state. The widgets are
// refilled first, so a listener of edited() finds the panel and rules() in agreement.
void SeatRulesPanel::change()
{
    refresh();
    emit edited();
}

} // namespace kelvora
