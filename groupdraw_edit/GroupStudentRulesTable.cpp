/*
 * Shows one row per student and turns the teacher's changes to a level or a leader mark into
 * signals that carry the student's number. Row r belongs to student r + 1 everywhere here.
 * showRules first brings the row count to the class size, then writes the values into the existing
 * rows. While it works, filling_ is true, and both the combo box handler and leaderItemChanged
 * check it, so showing values emits nothing.
 */
#include "groupdraw_edit/GroupStudentRulesTable.h"

#include "ui/GuiTools.h"

#include <QComboBox>
#include <QHeaderView>

namespace kelvora {

GroupStudentRulesTable::GroupStudentRulesTable(QWidget* parent) : QTableWidget(0, 3, parent)
{
    setObjectName(QStringLiteral("studentRules"));
    setHorizontalHeaderLabels({QStringLiteral("학생"), QStringLiteral("수준"), QStringLiteral("모둠장 후보")});
    horizontalHeaderItem(LevelColumn)
        ->setToolTip(QStringLiteral("상/중/하를 정한 학생들은 모둠마다 고르게 나뉩니다. \"없음\"인 학생은 따지지 "
                                    "않습니다."));
    horizontalHeaderItem(LeaderColumn)
        ->setToolTip(QStringLiteral("표시한 학생이 있으면 모든 모둠에 모둠장 후보가 한 명 이상 들어갑니다."));
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(LevelColumn, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(LeaderColumn, QHeaderView::ResizeToContents);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTableWidget::itemChanged, this, &GroupStudentRulesTable::leaderItemChanged);
}

void GroupStudentRulesTable::resizeRows(int count)
{
    // Rows come and go only at the end. Each combo box handler keeps the student number it was
    // created with, so taking out a row in the middle would leave the later rows reporting the
    // wrong student.
    while (rowCount() > count)
        removeRow(rowCount() - 1);
    while (rowCount() < count) {
        const int row = rowCount();
        const int student = row + 1;
        insertRow(row);
        setItem(row, NameColumn, new QTableWidgetItem);
        auto* leader = new QTableWidgetItem;
        leader->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        setItem(row, LeaderColumn, leader);
        auto* level = new QComboBox(this);
        level->setObjectName(QStringLiteral("level%1").arg(student));
        // The index in the list is used as the level's number, here and in showRules: no level is
        // 0, then high 1, middle 2, low 3. The order of the entries has to match the values of
        // GroupRules::Level.
        level->addItem(QString::fromUtf8(NoLevel));
        for (auto value : {GroupRules::Level::High, GroupRules::Level::Middle, GroupRules::Level::Low})
            level->addItem(QString::fromUtf8(levelCaption(value)));
        level->setToolTip(horizontalHeaderItem(LevelColumn)->toolTip());
        setCellWidget(row, LevelColumn, level);
        // Connected after the entries are in, because adding the first one already moves the
        // current index from -1 to 0.
        connect(level, &QComboBox::currentIndexChanged, this, [this, student](int index) {
            if (!filling_ && index >= 0)
                emit levelChosen(student, static_cast<GroupRules::Level>(index));
        });
    }
}

void GroupStudentRulesTable::showRules(const StudentList& students, const GroupRules& rules)
{
    // Set before resizeRows too, since putting new items into the table also raises itemChanged.
    filling_ = true;
    const int count = students.studentCount();
    resizeRows(count);
    for (int student = 1; student <= count; ++student) {
        const int row = student - 1;
        // The name is filled in last, so a "%1" inside a name stays plain text.
        const QString name = QStringLiteral("%1. %2").arg(student).arg(
            QString::fromUtf8(students.cell(student, StudentList::Name)));
        item(row, NameColumn)->setText(name);
        item(row, NameColumn)->setToolTip(gui::plainToolTip(name));
        item(row, LeaderColumn)->setCheckState(rules.isLeader(student) ? Qt::Checked : Qt::Unchecked);
        levelBox(student)->setCurrentIndex(static_cast<int>(rules.level(student)));
    }
    filling_ = false;
}

QComboBox* GroupStudentRulesTable::levelBox(int student) const
{
    // Null for a number without a row; showRules may use the result directly because resizeRows
    // has just made the rows.
    return qobject_cast<QComboBox*>(cellWidget(student - 1, LevelColumn));
}

void GroupStudentRulesTable::leaderItemChanged(QTableWidgetItem* changed)
{
    // itemChanged also comes for the name cells, hence the check of the column.
    if (filling_ || changed->column() != LeaderColumn)
        return;
    emit leaderChosen(changed->row() + 1, changed->checkState() == Qt::Checked);
}

} // namespace kelvora
