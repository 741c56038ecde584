/*
 * Builds the rules panel and turns its controls into edits of the document it was given. Each edit
 * handler writes the document first and then calls change(), which fills the controls again from
 * the document and emits edited(). The controls are thus a view: what they show is rebuilt from
 * the document rather than patched. filling_ is set during that rebuild, so that the signals of
 * the gender box and the memory box are not taken for new edits. Students are known by their list
 * position, counted from 1.
 */
#include "groupdraw_edit/GroupRulesPanel.h"

#include "groupdraw_edit/GroupEditorTexts.h"
#include "groupdraw_edit/GroupStudentRulesTable.h"

#include "ui/GuiTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvora {
namespace {

// The values are row numbers of the kind_ list: its entries must stay in this order, since
// addPair() compares the chosen row with them and fillPairs() takes its wording from them.
enum PairKind { Apart = 0, Together = 1 };

const QString ClearQuestion = QStringLiteral("기억한 지난 모둠을 모두 지울까요?\n지운 기억은 되돌릴 수 없습니다.");

} // namespace

// The document is held by reference and must outlive the panel. The controls are laid out but not
// filled here; refresh() or showCentred() does that.
GroupRulesPanel::GroupRulesPanel(Dialogs& dialogs, GroupDrawDocument& document, QWidget* parent)
    : QFrame(parent)
    , dialogs_(dialogs)
    , document_(document)
{
    setObjectName(QStringLiteral("GroupRulesPanel"));
    setFrameShape(QFrame::Box);
    // A child widget does not paint a background of its own by default, so without this the
    // editor's controls would show through the panel.
    setAutoFillBackground(true);
    auto* title = gui::plainLabel(QStringLiteral("모둠 규칙"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("closeRules"));
    auto* head = new QHBoxLayout;
    head->addWidget(title, 1);
    head->addWidget(close);
    auto* columns = new QHBoxLayout;
    columns->addWidget(createStudentGroup(), 4);
    columns->addWidget(createPairGroup(), 4);
    columns->addWidget(createMemoryGroup(), 5);
    check_ = gui::plainLabel({}, this);
    check_->setObjectName(QStringLiteral("ruleCheck"));
    check_->setWordWrap(true);
    check_->setFrameShape(QFrame::StyledPanel);
    // Room for two lines from the start, so that the layout does not jump when an answer wraps: a
    // line spacing of 16 gives a minimum height of 40.
    check_->setMinimumHeight(check_->fontMetrics().lineSpacing() * 2 + 8);
    check_->setContentsMargins(6, 2, 6, 2);
    check_->setToolTip(QStringLiteral("규칙을 바꿀 때마다 모둠을 나눌 수 있는지 바로 확인합니다."));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addLayout(head);
    layout->addLayout(columns, 1);
    layout->addWidget(check_);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    // Hidden explicitly, since a child widget otherwise appears together with its parent.
    hide();
}

// The table's two signals are taken as edits without a look at filling_, so they must come from
// the teacher's choices and not from the table being filled.
QWidget* GroupRulesPanel::createStudentGroup()
{
    auto* group = new QGroupBox(QStringLiteral("학생별 규칙"), this);
    students_ = new GroupStudentRulesTable(group);
    gender_ = new QCheckBox(QStringLiteral("남녀 고르게 나누기"), group);
    gender_->setObjectName(QStringLiteral("genderBalance"));
    gender_->setToolTip(QStringLiteral("모둠마다 남학생과 여학생이 반의 비율에 가깝게 들어갑니다."));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(students_, 1);
    layout->addWidget(gender_);
    connect(students_, &GroupStudentRulesTable::levelChosen, this, [this](int student, GroupRules::Level level) {
        document_.rules.setLevel(student, level);
        change();
    });
    connect(students_, &GroupStudentRulesTable::leaderChosen, this, [this](int student, bool leader) {
        document_.rules.setLeader(student, leader);
        change();
    });
    // toggled also fires when refresh() sets the box, hence the guard.
    connect(gender_, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_)
            return;
        document_.rules.genderBalance = on;
        change();
    });
    return group;
}

QWidget* GroupRulesPanel::createPairGroup()
{
    auto* group = new QGroupBox(QStringLiteral("두 학생 규칙"), this);
    first_ = new QComboBox(group);
    first_->setObjectName(QStringLiteral("firstStudent"));
    second_ = new QComboBox(group);
    second_->setObjectName(QStringLiteral("secondStudent"));
    kind_ = new QComboBox(group);
    kind_->setObjectName(QStringLiteral("pairKind"));
    // The order follows PairKind: row 0 is Apart, row 1 is Together.
    kind_->addItems({QStringLiteral("떨어뜨리기"), QStringLiteral("함께하기")});
    kind_->setToolTip(QStringLiteral("떨어뜨리기: 두 학생이 같은 모둠이 되지 않습니다.\n"
                                     "함께하기: 두 학생이 늘 같은 모둠이 됩니다."));
    addPair_ = new QPushButton(QStringLiteral("추가"), group);
    addPair_->setObjectName(QStringLiteral("addPair"));
    addPair_->setToolTip(QStringLiteral("고른 두 학생의 규칙을 더합니다. 같은 두 학생의 다른 규칙은 바뀝니다."));
    pairs_ = new QListWidget(group);
    pairs_->setObjectName(QStringLiteral("pairList"));
    deletePair_ = new QPushButton(QStringLiteral("선택 규칙 삭제"), group);
    deletePair_->setObjectName(QStringLiteral("deletePair"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(gui::plainLabel(QStringLiteral("학생 1"), group), 0, 0);
    grid->addWidget(first_, 0, 1);
    grid->addWidget(gui::plainLabel(QStringLiteral("학생 2"), group), 1, 0);
    grid->addWidget(second_, 1, 1);
    grid->addWidget(gui::plainLabel(QStringLiteral("규칙"), group), 2, 0);
    grid->addWidget(kind_, 2, 1);
    grid->addWidget(addPair_, 3, 1, Qt::AlignRight);
    grid->addWidget(pairs_, 4, 0, 1, 2);
    grid->addWidget(deletePair_, 5, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
    connect(addPair_, &QPushButton::clicked, this, &GroupRulesPanel::addPair);
    connect(deletePair_, &QPushButton::clicked, this, &GroupRulesPanel::deletePair);
    return group;
}

QWidget* GroupRulesPanel::createMemoryGroup()
{
    auto* group = new QGroupBox(QStringLiteral("지난 모둠 기억"), this);
    memory_ = new QSpinBox(group);
    memory_->setObjectName(QStringLiteral("memoryLength"));
    memory_->setRange(0, GroupRules::MaxMemory);
    memory_->setPrefix(QStringLiteral("지난 "));
    memory_->setSuffix(QStringLiteral("번의 모둠과 겹치지 않게"));
    // The special text replaces the number at the minimum, which is 0 here; above it, prefix,
    // number and suffix read as one sentence.
    memory_->setSpecialValueText(QStringLiteral("지난 모둠과 겹쳐도 됨"));
    memory_->setToolTip(QStringLiteral("지난 M번의 모둠에서 한 모둠이었던 두 학생이 다시 한 모둠이 되지 않게 "
                                       "합니다.\n0이면 지난 모둠을 따지지 않고 기억하지도 않습니다."));
    clearMemory_ = new QPushButton(QStringLiteral("기억 지우기"), group);
    clearMemory_->setObjectName(QStringLiteral("clearMemory"));
    clearMemory_->setToolTip(QStringLiteral("기억한 지난 모둠을 모두 지웁니다. 지우기 전에 한 번 더 묻습니다."));
    history_ = new QTreeWidget(group);
    history_->setObjectName(QStringLiteral("historyView"));
    history_->setHeaderLabels({QStringLiteral("날짜와 모둠 (읽기 전용)")});
    history_->setToolTip(QStringLiteral("모둠 정하기에서 저장한 지난 모둠입니다. 여기서는 고칠 수 없습니다."));
    history_->setRootIsDecorated(true);
    // Long lines scroll sideways rather than being cut.
    history_->header()->setStretchLastSection(false);
    history_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    auto* layout = new QGridLayout(group);
    layout->addWidget(memory_, 0, 0, 1, 2);
    layout->addWidget(history_, 1, 0, 1, 2);
    layout->addWidget(clearMemory_, 2, 1, Qt::AlignRight);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(0, 1);
    // Lowering the length only changes the rule. The remembered rounds stay in the document, and
    // fillHistory() marks those beyond the new length.
    connect(memory_, &QSpinBox::valueChanged, this, [this](int length) {
        if (filling_ || length == document_.rules.memoryLength)
            return;
        document_.rules.memoryLength = length;
        change();
    });
    connect(clearMemory_, &QPushButton::clicked, this, &GroupRulesPanel::clearMemory);
    return group;
}

// Safe to repeat after any change of the document, since it reads everything anew. It must not
// leave early, or filling_ would stay set and later edits of the gender and memory boxes would be
// dropped.
void GroupRulesPanel::refresh()
{
    filling_ = true;
    const int count = document_.students.studentCount();
    students_->showRules(document_.students, document_.rules);
    gender_->setChecked(document_.rules.genderBalance);
    for (QComboBox* list : {first_, second_}) {
        // Clearing a list loses its selection, so the row is kept and then limited to the new
        // class. Row 24 in a class cut to 20 becomes row 19, student 20; a list without a
        // selection gets row 0; an empty class gives -1, no selection.
        const int chosen = list->currentIndex();
        list->clear();
        // The position is stored as item data as well, and addPair() reads it from there and not
        // from the text.
        for (int student = 1; student <= count; ++student)
            list->addItem(nameOf(student), student);
        list->setCurrentIndex(std::min(std::max(chosen, 0), count - 1));
    }
    fillPairs();
    memory_->setValue(document_.rules.memoryLength);
    fillHistory();
    addPair_->setEnabled(count >= 2);
    deletePair_->setEnabled(pairs_->count() > 0);
    clearMemory_->setEnabled(!document_.history.rounds.empty());
    filling_ = false;
}

// A number past the end of the list still gives a text, with the name left empty: student 31 in a
// class of 30 becomes "31. ". The name is inserted last, so a "%1" within it is not taken for a
// place marker.
QString GroupRulesPanel::nameOf(int student) const
{
    const QString name = student <= document_.students.studentCount()
        ? QString::fromUtf8(document_.students.cell(student, StudentList::Name))
        : QString();
    return QStringLiteral("%1. %2").arg(student).arg(name);
}

// Lists the apart pairs first and the together pairs after them, each in document order.
// deletePair() turns a row back into a pair by this order, so both must change together.
void GroupRulesPanel::fillPairs()
{
    const int row = pairs_->currentRow();
    pairs_->clear();
    const auto add = [this](const QString& kind, const GroupRules::Pair& pair) {
        // One call with three texts fills the markers in a single pass, so a name containing "%3"
        // stays as typed.
        const QString text = QStringLiteral("%1: %2 - %3").arg(kind, nameOf(pair.first), nameOf(pair.second));
        auto* item = new QListWidgetItem(text, pairs_);
        item->setToolTip(gui::plainToolTip(text));
    };
    for (const auto& pair : document_.rules.apart)
        add(kind_->itemText(Apart), pair);
    for (const auto& pair : document_.rules.together)
        add(kind_->itemText(Together), pair);
    // After a deletion the same row is selected again, or the new last one: row 2 of three becomes
    // row 1. Without an earlier selection, or with an empty list, it is -1.
    pairs_->setCurrentRow(std::min(row, pairs_->count() - 1));
}

// The first rounds, as many as the memory length, count as remembered. With a length of 2, rounds
// 0 and 1 are plain and those from index 2 on carry the note; with 0 all of them do. Nothing is
// removed here.
void GroupRulesPanel::fillHistory()
{
    history_->clear();
    const int memory = document_.rules.memoryLength;
    int index = 0;
    for (const auto& round : document_.history.rounds) {
        const QString date = round.date.empty() ? QStringLiteral("(날짜 모름)") : QString::fromStdString(round.date);
        QString head = QStringLiteral("%1 (%2개 모둠)").arg(date).arg(round.groups.size());
        if (index++ >= memory)
            head += QStringLiteral(" - 기억 밖: 저장하면 지워집니다");
        auto* top = new QTreeWidgetItem(history_, {head});
        top->setToolTip(0, gui::plainToolTip(head));
        for (std::size_t group = 0; group < round.groups.size(); ++group) {
            QStringList members;
            for (int student : round.groups[group])
                members << nameOf(student);
            // The group's name comes from the present settings by its index, so renaming a group
            // also renames it in past rounds.
            const QString line = QStringLiteral("%1: %2").arg(
                QString::fromStdString(document_.settings.groupName(static_cast<int>(group))),
                members.join(QStringLiteral(", ")));
            auto* item = new QTreeWidgetItem(top, {line});
            item->setToolTip(0, gui::plainToolTip(line));
        }
    }
    // The tree is rebuilt on each refresh, so after an edit only the first round is open again.
    if (history_->topLevelItemCount() > 0)
        history_->topLevelItem(0)->setExpanded(true);
}

// The colour is put into a style sheet, so it must be written in a form style sheets accept.
void GroupRulesPanel::showCheck(const QString& text, const QString& colour)
{
    check_->setText(text);
    check_->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
}

void GroupRulesPanel::showCentred()
{
    // Covers the parent but for 8 pixels on each side: a window of 900 by 640 gives a panel of 884
    // by 624. The size is taken at this moment and does not follow a later resize.
    if (const QWidget* owner = parentWidget())
        setGeometry(owner->rect().adjusted(8, 8, -8, -8));
    refresh();
    show();
    raise();
}

void GroupRulesPanel::addPair()
{
    const int first = first_->currentData().toInt();
    const int second = second_->currentData().toInt();
    // The pair is tried on a copy. If it is refused, or the rules come out as they were, the
    // document stays untouched and edited() is not emitted.
    GroupRules next = document_.rules;
    const bool added = kind_->currentIndex() == Together ? next.addTogether(first, second)
                                                         : next.addApart(first, second);
    if (!added || next == document_.rules)
        return;
    document_.rules = std::move(next);
    change();
}

// Rows below the number of apart pairs index that list, and the rest index the together list. With
// 2 apart and 3 together, row 3 is together pair 1. A row of -1 or past both lists does nothing.
void GroupRulesPanel::deletePair()
{
    const int row = pairs_->currentRow();
    const int apart = static_cast<int>(document_.rules.apart.size());
    if (row < 0 || row >= apart + static_cast<int>(document_.rules.together.size()))
        return;
    // Taken by value, because removePair() changes the lists the pair is read from.
    const GroupRules::Pair pair = row < apart ? document_.rules.apart[static_cast<std::size_t>(row)]
                                              : document_.rules.together[static_cast<std::size_t>(row - apart)];
    document_.rules.removePair(pair.first, pair.second);
    change();
}

void GroupRulesPanel::clearMemory()
{
    // The empty case comes first, so no question is asked when there is nothing to clear. The
    // memory length itself is kept.
    if (document_.history.rounds.empty() ||
        dialogs_.message(this, gui::fromUtf8(groupEditorTexts::Caption), ClearQuestion, Dialogs::Icon::Question,
                         Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return;
    document_.history.rounds.clear();
    change();
}

// Call it after the document has been written. The refresh comes before the signal, so whoever
// handles edited() finds panel and document in agreement.
void GroupRulesPanel::change()
{
    refresh();
    emit edited();
}

} // namespace kelvora
