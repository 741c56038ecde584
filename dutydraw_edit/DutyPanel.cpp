/*
 * Edits the duty list: a grid shows the duties, and the name box and student list below it change
 * the selected one. The duties live in the table model, which is changed through replace, change
 * and setCell, while DutyListEditor does the work on adding, deleting and assigning. selectedRow_
 * is the selection that the grid and the edit row both follow; it counts from 1, one more than the
 * grid's row. The flags filling_ and syncing_ are up while the panel itself updates its widgets,
 * so that handlers do not take this for the teacher's input.
 */
#include "dutydraw_edit/DutyPanel.h"

#include "dutydraw_edit/DutyEditorTexts.h"
#include "dutydraw_edit/DutyTableModel.h"
#include "dutydraw_edit/engine/DutyListEditor.h"

#include "ui/GuiTools.h"
#include "ui/HintLabel.h"
#include "ui/StorableTextValidator.h"
#include "ui/StudentListPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvora {
namespace {

// What the panel edits: three columns and at least one duty.
DutyList normalized(DutyList duties)
{
    // Without any row there is nothing to build on, so a whole new document takes its place.
    if (duties.rowCount() < 1)
        return DutyList::newDocument();
    // Narrow lists are widened and wider ones left alone. This comes before the cells below are
    // set, since they need their columns.
    if (duties.columnCount() < DutyList::Columns)
        duties.resize(duties.rowCount(), DutyList::Columns);
    // Row 0 holds no duty, so a list with that row alone gets a row 1 assigned to nobody, with
    // student number "0". The selection code relies on row 1 being there.
    if (duties.dutyCount() < 1) {
        duties.appendRow();
        duties.setCell(1, DutyList::Student, DutyList::Nobody);
        duties.setCell(1, DutyList::StudentNo, "0");
    }
    return duties;
}

} // namespace

DutyPanel::DutyPanel(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , dialogs_(dialogs)
    , students_(StudentList::newDocument())
    , model_(new DutyTableModel(this))
{
    auto* add = new QPushButton(QStringLiteral("당번 추가"), this);
    add->setObjectName(QStringLiteral("addDuty"));
    auto* remove = new QPushButton(QStringLiteral("선택 당번 삭제"), this);
    remove->setObjectName(QStringLiteral("deleteDuty"));
    count_ = gui::plainLabel({}, this);
    count_->setObjectName(QStringLiteral("dutyCount"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(gui::plainLabel(QStringLiteral("당번개수"), this));
    buttons->addWidget(count_);

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("dutyGrid"));
    // The view gets its selection model together with the model, so this has to come before the
    // connection to selectionModel() below.
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not edited in place; changes go through the edit row, which also emits edited().
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->verticalHeader()->setFixedWidth(12);
    for (int column = 0; column < DutyList::Columns; ++column)
        grid_->setColumnWidth(column, ColumnWidths[column]);
    // Connected before the first setDocument() at the end, so the initial duties already set the
    // column width.
    connect(model_, &QAbstractItemModel::modelReset, this, &DutyPanel::fitNameColumn);
    connect(model_, &QAbstractItemModel::dataChanged, this, &DutyPanel::fitNameColumn);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &DutyPanel::fitNameColumn);
    // The duty shown follows the grid's current row, whether a click or the keys moved it;
    // a click also hands the keyboard to the name box.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { followGridRow(current.row()); });
    // After a click on another row, currentRowChanged has already moved the selection and
    // followGridRow() returns at once. A click on the current row changes no row, but still moves
    // the focus.
    connect(grid_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        followGridRow(index.row());
        nameBox_->setFocus();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(buttons);
    layout->addWidget(grid_, 1);
    layout->addWidget(createEditRow());

    connect(add, &QPushButton::clicked, this, &DutyPanel::addDuty);
    connect(remove, &QPushButton::clicked, this, &DutyPanel::deleteSelectedDuty);
    // Fills the nameBox_ and assignment_ made by createEditRow(), so it has to stay last.
    setDocument(students_, DutyList::newDocument());
}

QWidget* DutyPanel::createEditRow()
{
    auto* row = new QWidget(this);
    nameBox_ = new QLineEdit(row);
    nameBox_->setObjectName(QStringLiteral("dutyNameBox"));
    auto* validator = new StorableTextValidator(StudentListPanel::MaxCellBytes, this);
    nameBox_->setValidator(validator);
    auto* hint = new HintLabel(1, row);
    connect(validator, &StorableTextValidator::refused, hint, &HintLabel::showHint);
    assignment_ = new QComboBox(row);
    assignment_->setObjectName(QStringLiteral("assignmentList"));
    assignment_->setMaxVisibleItems(20);
    assignment_->setMinimumContentsLength(5);

    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(2);
    layout->addWidget(gui::plainLabel(QStringLiteral("당번명"), row), 0, 0);
    layout->addWidget(nameBox_, 0, 1);
    layout->addWidget(gui::plainLabel(QStringLiteral("해당학생"), row), 0, 2);
    layout->addWidget(assignment_, 0, 3);
    layout->addWidget(hint, 1, 1, 1, 3);
    layout->setColumnStretch(1, 1);

    connect(nameBox_, &QLineEdit::textEdited, this, &DutyPanel::onNameEdited);
    // activated comes from the user's choice, not from setCurrentIndex(), and also when the same
    // entry is picked again.
    connect(assignment_, &QComboBox::activated, this, &DutyPanel::onStudentChosen);
    // Lets eventFilter() see Enter and the arrow keys before the line edit does.
    nameBox_->installEventFilter(this);
    return row;
}

const DutyList& DutyPanel::duties() const
{
    return model_->duties();
}

void DutyPanel::setDocument(const StudentList& students, DutyList duties)
{
    students_ = students;
    model_->replace(normalized(std::move(duties)));
    // normalized() guarantees that row 1 exists.
    selectedRow_ = 1;
    rebuildAssignmentList();
}

void DutyPanel::setStudents(const StudentList& students)
{
    students_ = students;
    rebuildAssignmentList();
}

void DutyPanel::rebuildAssignmentList()
{
    {
        // The inner block limits the flag to refilling the list; it gets its former value back on
        // leaving.
        const QScopedValueRollback filling(filling_, true);
        assignment_->clear();
        // Nobody takes index 0, so the student in row n of the list has index n: row 3 is entry 3.
        // Showing and assigning use the index directly as the list position, so no entry may be
        // left out or sorted.
        assignment_->addItem(QString::fromUtf8(DutyList::Nobody));
        for (int row = 1; row <= students_.studentCount(); ++row)
            assignment_->addItem(QString::fromUtf8(students_.cell(row, StudentList::Name)));
    }
    // The duties are matched with the new students before showSelectedRow() looks up the student
    // of the selected duty.
    model_->change([this](DutyList& duties) { duties.rebuildStudents(students_); });
    refreshCount();
    showSelectedRow();
}

void DutyPanel::studentDeleted(int deleted)
{
    // Adjusts the duties alone. The students_ copy and the assignment list still show the old
    // students until setStudents() or setDocument() is called.
    model_->change([deleted](DutyList& duties) { DutyListEditor::studentDeleted(duties, deleted); });
}

void DutyPanel::studentMoved(int from, int to)
{
    model_->change([from, to](DutyList& duties) { DutyListEditor::studentMoved(duties, from, to); });
}

void DutyPanel::selectRow(int row)
{
    // Rows out of range go to the nearest duty: with 5 duties, 0 becomes 1 and 6 becomes 5.
    // std::clamp needs an upper bound of at least 1, so the list must not be without duties.
    selectedRow_ = std::clamp(row, 1, duties().dutyCount());
    showSelectedRow();
}

void DutyPanel::showSelectedRow()
{
    // Clamped again because the callers may have changed the number of duties since the row was
    // chosen.
    selectedRow_ = std::clamp(selectedRow_, 1, duties().dutyCount());
    syncGridSelection();
    const QScopedValueRollback filling(filling_, true);
    nameBox_->setText(QString::fromStdString(duties().cell(selectedRow_, DutyList::Duty)));
    assignment_->setCurrentIndex(DutyListEditor::studentOf(duties(), selectedRow_, students_.studentCount()));
}

void DutyPanel::followGridRow(int gridRow)
{
    // Skips the panel's own moves of the grid, the -1 of an invalid index, and a row that is
    // already shown. Otherwise grid row 2 becomes duty 3.
    if (syncing_ || gridRow < 0 || gridRow + 1 == selectedRow_)
        return;
    selectedRow_ = gridRow + 1;
    showSelectedRow();
}

void DutyPanel::syncGridSelection()
{
    // setCurrentIndex() emits currentRowChanged, which would lead back into followGridRow() and
    // showSelectedRow().
    const QScopedValueRollback syncing(syncing_, true);
    const QModelIndex index = model_->index(selectedRow_ - 1, 0);
    grid_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (grid_->isVisible())
        grid_->scrollTo(index);
}

void DutyPanel::refreshCount()
{
    count_->setText(QString::number(duties().dutyCount()));
}

// A duty name may be 40 bytes: its column widens to the longest name, never below its
// usual width, so no name is cut.
void DutyPanel::fitNameColumn()
{
    // Room for the cell's padding on both sides plus 4 pixels: with a style margin of 2 this is 2
    // * (2 + 1) + 4 = 10, so a text 120 pixels wide asks for 130.
    const int margin = 2 * (grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 1) + 4;
    // Starts from the usual width each time, so the column also narrows again once a long name is
    // shortened.
    int width = ColumnWidths[DutyList::Duty];
    for (int row = 0; row < model_->rowCount(); ++row)
        width = std::max(width,
                         grid_->fontMetrics().horizontalAdvance(model_->index(row, DutyList::Duty).data().toString()) +
                             margin);
    grid_->setColumnWidth(DutyList::Duty, width);
}

void DutyPanel::addDuty()
{
    model_->change([this](DutyList& duties) { DutyListEditor::addDuty(duties, students_); });
    refreshCount();
    // The selection stays on the duty it was on; moving to the new one is left to the caller, as
    // eventFilter() does.
    showSelectedRow();
    emit edited();
}

void DutyPanel::deleteSelectedDuty()
{
    int selected = selectedRow_;
    // deleteDuty() takes the row to delete and returns the row to select next. It works on a
    // local, which is written back after the change, so selectedRow_ has no part in the deletion
    // itself.
    model_->change([&](DutyList& duties) { selected = DutyListEditor::deleteDuty(duties, selected); });
    selectedRow_ = selected;
    // Also refreshes the count and the edit row, which now have to show another duty.
    rebuildAssignmentList();
    emit edited();
}

void DutyPanel::onNameEdited(const QString& text)
{
    if (filling_)
        return;
    // Stored with each keystroke, so there is no pending text to lose when the selection moves.
    model_->setCell(selectedRow_, DutyList::Duty, text.toStdString());
    emit edited();
}

void DutyPanel::onStudentChosen(int index)
{
    if (filling_ || index < 0)
        return;
    emit edited();
    // conflictingRow() returns 0 when no other duty is in the way, and then the question is
    // skipped. Any answer but Yes leaves the assignment as it was.
    if (DutyListEditor::conflictingRow(duties(), selectedRow_, index) != 0 &&
        dialogs_.message(this, gui::fromUtf8(dutyEditorTexts::Caption),
                         QStringLiteral("선택한 학생은 이미 다른 당번으로 배정되어 있습니다.\n계속하시겠습니까?"),
                         Dialogs::Icon::Question, Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes) {
        // The combo box already shows the refused choice; this sets it back to the student the
        // duty still has.
        showSelectedRow();
        return;
    }
    // The row is fixed before the change, so the assignment does not depend on selectedRow_
    // staying put meanwhile.
    const int row = selectedRow_;
    model_->change([&](DutyList& duties) { DutyListEditor::assign(duties, students_, row, index); });
    showSelectedRow();
}

bool DutyPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != nameBox_ || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int last = duties().dutyCount();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter on the last duty adds one first. addDuty() keeps the selection, so on row 5 of 5
        // the list grows to 6 and the step below selects row 6.
        if (selectedRow_ == last)
            addDuty();
        selectRow(selectedRow_ + 1);
        // Returning true consumes the key, so the line edit does not act on it as well.
        return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // selectRow() clamps, so Up on the first duty and Down on the last stay where they are.
        selectRow(selectedRow_ + (key == Qt::Key_Up ? -1 : 1));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kelvora
