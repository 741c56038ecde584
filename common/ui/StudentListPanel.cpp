/*
 * Edits a student list through a grid and a row of fields for the selected student. An edit in a
 * field goes through the model into list_; a selection goes the other way, from list_ into the
 * fields. selectedRow_ is the 1-based list row that grid and fields share, so grid row r is list
 * row r + 1. filling_ is set while code fills the widgets or changes rows, and makes the change
 * handlers return at once. The whole list has to fit one line of the file, so the room left is
 * measured again as the text changes.
 */
#include "ui/StudentListPanel.h"

#include "core/FileVersions.h"
#include "ui/GuiTools.h"
#include "ui/HintLabel.h"

#include "core/Cp949.h"
#include "core/DecimalNumber.h"
#include "core/FileIo.h"
#include "core/FileMessages.h"
#include "core/SectionLineCheck.h"
#include "core/StudentListBlock.h"
#include "ui/FileRequests.h"
#include "ui/StorableTextValidator.h"
#include "ui/StudentCsvExport.h"
#include "ui/StudentRosterImport.h"
#include "ui/StudentTableModel.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <vector>

namespace kelvora {

using gui::localPath;
using gui::plainLabel;

namespace {

constexpr std::array<int, StudentList::Columns> ColumnWidths {33, 33, 90, 40, 150};
constexpr int RowGripWidth = 12;

Dialogs::FileRequest studentListFileRequest(bool save)
{
    return save ? fileRequests::toSave(StudentListFile::Filter, StudentListFile::Extension)
                : fileRequests::toOpen(StudentListFile::Filter, StudentListFile::Extension);
}

QString roomHint(long long room)
{
    return QStringLiteral("학생 목록에 남은 자리가 %1바이트뿐입니다. (파일 한 줄에 %2바이트까지)")
        .arg(std::max(room, 0LL))
        .arg(SectionLineCheck::MaxContentBytes);
}

// The number a cell shows in the number box; NoNumber where the cell holds none the box
// can show, which stays in the cell as it is until the teacher sets a number.
int shownNumber(std::string_view cell)
{
    // The box shows its minimum, NoNumber, as "-". A cell with no leading digits, with 0 or with a
    // number above MaxNumber ends up there.
    const int number = readDecimalPrefix(cell);
    return hasDecimalPrefix(cell) && number >= 1 && number <= StudentListPanel::MaxNumber ? number
                                                                                          : StudentListPanel::NoNumber;
}

QString overflowHint(long long room)
{
    // Called with a negative room only: -12 is shown as 12 bytes too long.
    return QStringLiteral("학생 목록이 파일 한 줄보다 %1바이트 깁니다. 줄여야 저장할 수 있습니다.").arg(-room);
}

} // namespace

StudentListPanel::Settings StudentListPanel::Settings::seatChangeEditor()
{
    return {versions::SeatChange, QStringLiteral("자리 편집하기"), {}};
}

StudentListPanel::Settings StudentListPanel::Settings::dutyDrawEditor()
{
    // The question is asked by loadFile() before the file dialog opens and is also handed to the
    // roster import. The other two editors leave it empty, and loadFile() then asks nothing.
    return {versions::DutyDrawAndVote, QStringLiteral("당번 편집하기"),
            QStringLiteral("현재 당번 편집 목록에서 배정된 학생이 달라질 수 있습니다.\n계속하시겠습니까?")};
}

StudentListPanel::Settings StudentListPanel::Settings::voteEditor()
{
    return {versions::DutyDrawAndVote, QStringLiteral("투표 편집하기"), {}};
}

StudentListPanel::StudentListPanel(Dialogs& dialogs, Settings settings, QWidget* parent)
    : QWidget(parent)
    , dialogs_(dialogs)
    , settings_(std::move(settings))
    , list_(StudentList::newDocument())
{
    // The model works on list_ itself, not on a copy. Rows and cells are changed through the model
    // so that the grid hears of it, and are read straight from list_.
    model_ = new StudentTableModel(list_, this);

    auto* addButton = new QPushButton(QStringLiteral("학생 추가"), this);
    auto* deleteButton = new QPushButton(QStringLiteral("선택 학생 삭제"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton);
    buttons->addWidget(deleteButton);
    buttons->addStretch();

    hintLabel_ = new HintLabel(1, this);
    hintLabel_->setObjectName(QStringLiteral("inputHint"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(buttons);
    layout->addWidget(createGrid(), 1);
    layout->addWidget(createEditRow());
    layout->addWidget(hintLabel_);
    layout->addWidget(createCounterRow());
    layout->addWidget(createCsvRow());

    connect(addButton, &QPushButton::clicked, this, &StudentListPanel::addStudent);
    connect(deleteButton, &QPushButton::clicked, this, &StudentListPanel::deleteSelectedStudent);

    // Has to come last, since it uses the grid, the fields, the counters and the hint label made
    // above. It passes a copy of list_ through normalize(), so the panel starts with at least one
    // student.
    showList(list_, 1);
}

StudentListPanel::~StudentListPanel()
{
    // The grid outlives list_ (children go in ~QWidget) and a visible grid still asks
    // the model for headers while it is being hidden.
    grid_->setModel(nullptr);
}

QTableView* StudentListPanel::createGrid()
{
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("studentGrid"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);

    QHeaderView* columns = grid_->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setHighlightSections(false);
    columns->setMinimumSectionSize(16);
    // Adds up the width at which all columns show without sideways scrolling. The columns come to
    // 33 + 33 + 90 + 40 + 150 = 346, and the gutter makes it 358 before the frame and the scroll
    // bar.
    int width = RowGripWidth + 2 * grid_->frameWidth() + grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int column = 0; column < StudentList::Columns; ++column) {
        grid_->setColumnWidth(column, ColumnWidths[static_cast<std::size_t>(column)]);
        width += ColumnWidths[static_cast<std::size_t>(column)];
    }
    grid_->setMinimumWidth(width);

    // The narrow row gutter is the grip: drag it to move a row, drag its edges to size rows.
    QHeaderView* rows = grid_->verticalHeader();
    rows->setFixedWidth(RowGripWidth);
    rows->setSectionResizeMode(QHeaderView::Interactive);
    rows->setSectionsMovable(true);
    rows->setMinimumSectionSize(10);
    rows->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    connect(rows, &QHeaderView::sectionMoved, this, &StudentListPanel::onRowDragged);

    // Must follow setModel(), which gives the view a new selection model; a connection to the
    // earlier one would no longer hear anything.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { onGridRowChosen(current.row()); });
    // A click on the row that is already selected selects it again (fields, focus).
    grid_->viewport()->installEventFilter(this);
    connect(grid_, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        // eventFilter() noted this row before the press moved the selection. selectedRow_ would
        // not do here, because onGridRowChosen() has already run: going from row 3 to row 5 would
        // compare 5 with 5, while this compares 5 with 3. On the same row the current row does not
        // change, so no other handler fills the fields.
        if (index.row() + 1 == rowBeforePress_)
            applySelectRow();
        nameField_->setFocus();
    });
    return grid_;
}

QWidget* StudentListPanel::createEditRow()
{
    auto* row = new QWidget(this);

    numberField_ = new QSpinBox(row);
    numberField_->setObjectName(QStringLiteral("numberField"));
    // School numbers (학번 such as 30201) are kept and shown as well as class numbers; a
    // cell without such a number shows "-".
    numberField_->setRange(NoNumber, MaxNumber);
    numberField_->setSpecialValueText(QStringLiteral("-"));

    // Name and note each need a validator of their own, because the byte limit and the allowance
    // for a loaded text differ from cell to cell.
    nameValidator_ = new StorableTextValidator(MaxCellBytes, this);
    nameField_ = new QLineEdit(row);
    nameField_->setObjectName(QStringLiteral("nameField"));
    nameField_->setValidator(nameValidator_);

    genderList_ = new QComboBox(row);
    genderList_->setObjectName(QStringLiteral("genderList"));
    genderList_->addItems({QString::fromUtf8(StudentList::Boy), QString::fromUtf8(StudentList::Girl)});

    noteValidator_ = new StorableTextValidator(MaxCellBytes, this);
    noteField_ = new QLineEdit(row);
    noteField_->setObjectName(QStringLiteral("noteField"));
    noteField_->setValidator(noteValidator_);

    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(4);
    // A caption takes the given column and its field the next one, so captions stand in columns 0
    // and 2 and fields in 1 and 3. The stretch on column 3 gives spare width to name and note.
    const auto addField = [&](const QString& caption, QWidget* field, int line, int column) {
        QLabel* label = plainLabel(caption, row);
        label->setBuddy(field);
        layout->addWidget(label, line, column);
        layout->addWidget(field, line, column + 1);
    };
    addField(QStringLiteral("학번"), numberField_, 0, 0);
    addField(QStringLiteral("이름"), nameField_, 0, 2);
    addField(QStringLiteral("성별"), genderList_, 1, 0);
    addField(QStringLiteral("비고"), noteField_, 1, 2);
    layout->setColumnStretch(3, 1);

    // valueChanged and currentIndexChanged also fire when code sets the widget, which is why their
    // handlers depend on filling_. textEdited fires for the user's typing but not for setText().
    connect(numberField_, &QSpinBox::valueChanged, this, &StudentListPanel::onNumberChanged);
    connect(nameField_, &QLineEdit::textEdited, this, &StudentListPanel::onNameEdited);
    connect(genderList_, &QComboBox::currentIndexChanged, this, &StudentListPanel::onGenderChanged);
    connect(noteField_, &QLineEdit::textEdited, this, &StudentListPanel::onNoteEdited);
    connect(nameValidator_, &StorableTextValidator::refused, this,
            [this](const QString& hint) { showFieldHint(nameValidator_, hint); });
    connect(noteValidator_, &StorableTextValidator::refused, this,
            [this](const QString& hint) { showFieldHint(noteValidator_, hint); });
    nameField_->installEventFilter(this);
    noteField_->installEventFilter(this);
    return row;
}

QWidget* StudentListPanel::createCounterRow()
{
    auto* row = new QWidget(this);
    countLabel_ = plainLabel({}, row);
    countLabel_->setObjectName(QStringLiteral("studentCount"));
    genderCountLabel_ = plainLabel({}, row);
    genderCountLabel_->setObjectName(QStringLiteral("genderCount"));
    auto* loadButton = new QPushButton(QStringLiteral("불러오기"), row);
    auto* saveButton = new QPushButton(QStringLiteral("저장하기"), row);

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plainLabel(QStringLiteral("학생수"), row));
    layout->addWidget(countLabel_);
    layout->addWidget(genderCountLabel_);
    layout->addStretch();
    layout->addWidget(loadButton);
    layout->addWidget(saveButton);

    connect(loadButton, &QPushButton::clicked, this, &StudentListPanel::loadFile);
    connect(saveButton, &QPushButton::clicked, this, &StudentListPanel::saveFile);
    return row;
}

QWidget* StudentListPanel::createCsvRow()
{
    auto* row = new QWidget(this);
    auto* importButton = new QPushButton(QStringLiteral("명단 가져오기"), row);
    auto* exportButton = new QPushButton(QStringLiteral("CSV 내보내기"), row);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(importButton);
    layout->addWidget(exportButton);
    connect(importButton, &QPushButton::clicked, this, &StudentListPanel::importRoster);
    connect(exportButton, &QPushButton::clicked, this, &StudentListPanel::exportCsv);
    return row;
}

void StudentListPanel::setList(StudentList list)
{
    showList(std::move(list), 1);
}

void StudentListPanel::selectRow(int row)
{
    // The clamp needs at least one student. normalize() sees to that for a new list, and
    // deleteSelectedStudent() never removes the last one.
    moveSelection(std::clamp(row, 1, list_.studentCount()));
}

void StudentListPanel::addStudent()
{
    // The new row's cells: its position, number, empty name, gender and empty note.
    const int row = list_.studentCount() + 1;
    // The new number follows the last student's number and not the row: after 30215 comes 30216,
    // whatever the position.
    const long long previous = readDecimalPrefix(list_.cell(row - 1, StudentList::Number));
    const std::string gender = genderList_->currentIndex() >= 0 ? genderList_->currentText().toStdString()
                                                                : std::string(StudentList::Boy);
    // Counts what the row adds to the line. Row 12 after number 11 takes 2 + 2 bytes, the gender's
    // bytes, and one byte per column for the ";" that ends each cell; name and note are empty.
    const long long rowBytes = static_cast<long long>(std::to_string(row).size() + std::to_string(previous + 1).size() +
                                                      cp949::byteLength(gender) + StudentList::Columns);
    // The last term is the digit the row count may gain. That count includes row 0, so adding
    // student 9 takes it from 9 to 10 and costs one byte more, while adding student 10 costs none.
    const long long room = roomLeft() - rowBytes -
        static_cast<long long>(std::to_string(row + 1).size() - std::to_string(row).size());
    if (room < 0) {
        // Nothing has been changed up to here, so a refusal leaves the list and the selection as
        // they were and sends no signal.
        hintLabel_->showHint(QStringLiteral("학생 목록에 남은 자리가 %1바이트뿐이라 학생을 더 추가할 수 없습니다.")
                                 .arg(std::max(roomLeft(), 0LL)));
        return;
    }
    {
        const QScopedValueRollback filling(filling_, true);
        model_->appendStudent();
        model_->renumber();
    }
    model_->setCell(row, StudentList::Number, std::to_string(previous + 1));
    model_->setCell(row, StudentList::Gender, gender);
    refreshCounters();
    // selectedRow_ still names the student chosen before; handleFieldKey() is what moves on to the
    // new row. Applying the row again matters all the same, because the new student has used up
    // room and the byte limits of name and note must shrink with it.
    syncGridSelection();
    applySelectRow();
    // Sent once list, counters, grid and fields agree, so a handler that reads the panel finds the
    // new student in place.
    emit edited();
    nameField_->setFocus();
    emit studentCountChanged();
    emit namesChanged();
}

void StudentListPanel::deleteSelectedStudent()
{
    if (list_.studentCount() > 1) {
        const int deleted = selectedRow_;
        // Runs before the removal, while the row number still means the student who is about to
        // go. Afterwards the same number belongs to the next student, or to nobody.
        if (deleteFixUp_)
            deleteFixUp_(deleted);
        const QScopedValueRollback filling(filling_, true);
        model_->removeStudent(deleted);
        model_->renumber();
        // The selection stays at the same position and so passes to the student who moved up.
        // Deleting row 5 of 5 leaves 4 students and selects row 4.
        selectedRow_ = std::min(deleted, list_.studentCount());
    }
    refreshCounters();
    syncGridSelection();
    applySelectRow();
    emit edited();
    nameField_->setFocus();
    emit studentCountChanged();
    emit namesChanged();
}

void StudentListPanel::loadFile()
{
    if (!settings_.loadQuestion.isEmpty() &&
        dialogs_.message(this, settings_.caption, settings_.loadQuestion, Dialogs::Icon::Question,
                         Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return;
    const QString path = dialogs_.openFile(this, studentListFileRequest(false));
    if (path.isEmpty())
        return;
    // An unreadable file leaves the list as it was: emptying it would lose the roster.
    const auto bytes = readFileBytes(localPath(path));
    if (!bytes) {
        dialogs_.message(this, settings_.caption, QString::fromUtf8(messages::OpenError), Dialogs::Icon::Error);
        return;
    }
    // The block is read into a copy that starts out as the present list, so list_ and the grid
    // stay as they are until showList() takes the result.
    StudentList loaded = list_;
    const auto result = StudentListBlock::read(*bytes, settings_.version, loaded);
    // Keeps the row position, which showList() fits to the new length: row 20 becomes row 12 in a
    // list of 12. The reader's messages follow, with the loaded list already on screen behind
    // them.
    showList(std::move(loaded), selectedRow_);
    for (const std::string& message : result.messages)
        dialogs_.message(this, settings_.caption, QString::fromStdString(message), Dialogs::Icon::Warning);
    emit namesChanged();
}

// False both when no path was chosen and when the save failed; only the failure is reported to the
// user here.
bool StudentListPanel::saveFile()
{
    const QString path = dialogs_.saveFile(this, studentListFileRequest(true));
    if (path.isEmpty())
        return false;
    const SaveResult saved = StudentListFile::save(localPath(path), list_, settings_.version);
    if (!saved) {
        dialogs_.message(this, settings_.caption, QString::fromStdString(saved.message), Dialogs::Icon::Error);
        return false;
    }
    return true;
}

void StudentListPanel::importRoster()
{
    auto imported = StudentRosterImport(dialogs_, settings_.caption, settings_.loadQuestion).run(this);
    // Without a result the list, the selection and the signals are left alone. With one, the
    // selection starts over at the first student.
    if (!imported)
        return;
    showList(std::move(*imported), 1);
    emit edited();
    emit studentCountChanged();
    emit namesChanged();
}

bool StudentListPanel::exportCsv()
{
    return StudentCsvExport(dialogs_, settings_.caption).run(this, list_);
}

bool StudentListPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only noted and not consumed: the press goes on to the grid, which then moves its current row
    // and emits pressed, where the noted row is compared.
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress)
        rowBeforePress_ = selectedRow_;
    if ((watched == nameField_ || watched == noteField_) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down;
        // Enter moves on from either field; the arrows browse the list from the name field only.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || (arrow && watched == nameField_)) {
            handleFieldKey(key);
            // Consumed, so the key does not go on to the line edit. Enter could otherwise travel
            // up to a dialog and press its default button.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StudentListPanel::showList(StudentList list, int row)
{
    // Done before the model takes the list, because the code below reads row 1 and the columns up
    // to the note without checking that they exist.
    normalize(list);
    std::vector<int> widths;
    for (int column = 0; column < model_->columnCount(); ++column)
        widths.push_back(grid_->columnWidth(column));
    {
        const QScopedValueRollback filling(filling_, true);
        model_->replace(std::move(list));
    }
    // A reset model forgets the widths the user gave the columns.
    for (int column = 0; column < model_->columnCount(); ++column) {
        const auto index = static_cast<std::size_t>(column);
        // A column the grid did not have before takes its starting width; one beyond ColumnWidths
        // keeps what the view gives it.
        if (index < widths.size())
            grid_->setColumnWidth(column, widths[index]);
        else if (index < ColumnWidths.size())
            grid_->setColumnWidth(column, ColumnWidths[index]);
    }
    // replace() has put the new list into list_ by now, so the clamp goes by the new number of
    // students.
    selectedRow_ = std::clamp(row, 1, list_.studentCount());
    refreshCounters();
    syncGridSelection();
    applySelectRow();
}

void StudentListPanel::normalize(StudentList& list) const
{
    // The panel edits five columns of at least one student; a block may announce less.
    if (list.rowCount() < 1) {
        list = StudentList::newDocument();
        return;
    }
    // Only missing columns are added; a wider list keeps its extra ones.
    if (list.columnCount() < StudentList::Columns)
        list.resize(list.rowCount(), StudentList::Columns);
    // Row 0 alone holds no student. One is appended with number 1 and a gender, so that row 1, the
    // lowest value of selectedRow_, always exists.
    if (list.rowCount() < 2) {
        list.appendRow();
        list.renumber();
        list.setCell(1, StudentList::Number, "1");
        list.setCell(1, StudentList::Gender, StudentList::Boy);
    }
}

void StudentListPanel::applySelectRow()
{
    // Selecting only shows the row: its cells change when the teacher edits a field, so a
    // school number or a gender the list does not offer stays as the file has it.
    const int row = selectedRow_;
    const int number = shownNumber(list_.cell(row, StudentList::Number));
    const std::string gender(list_.cell(row, StudentList::Gender));
    const QString name = QString::fromUtf8(list_.cell(row, StudentList::Name));
    const QString note = QString::fromUtf8(list_.cell(row, StudentList::Note));
    // The limits and the allowances for this row come before setText(), which runs the validators
    // too. With the previous row's limits still in place, a long name could be judged too long and
    // set off a wrong hint.
    limitFieldsToRoom();
    nameValidator_->allowLoaded(name);
    noteValidator_->allowLoaded(note);
    {
        // setValue() and setCurrentIndex() emit their change signals. Without the flag, showing a
        // cell such as 0 as "-" would send NoNumber to onNumberChanged() and empty the cell.
        const QScopedValueRollback filling(filling_, true);
        numberField_->setValue(number);
        nameField_->setText(name);
        // A gender the list does not offer shows no item, so choosing either one sets it.
        if (gender == StudentList::Boy)
            genderList_->setCurrentIndex(0);
        else if (gender == StudentList::Girl)
            genderList_->setCurrentIndex(1);
        else
            genderList_->setCurrentIndex(-1);
        noteField_->setText(note);
    }
}

// Expects a row from 1 to the student count; the callers see to the range. It does not emit
// anything itself.
void StudentListPanel::moveSelection(int row)
{
    selectedRow_ = row;
    syncGridSelection();
    applySelectRow();
    nameField_->setFocus();
}

void StudentListPanel::syncGridSelection()
{
    // Keeps onGridRowChosen() from answering this move, which would fill the fields once more and
    // pull the focus to the name.
    const QScopedValueRollback filling(filling_, true);
    const QModelIndex index = model_->index(selectedRow_ - 1, 0);
    grid_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Before the grid has its height, scrolling would put the row at the very top.
    if (grid_->isVisible())
        grid_->scrollTo(index);
}

long long StudentListPanel::roomLeft() const
{
    // Measures by writing out the whole list, so the result covers every cell and the row count as
    // they are now. Both sizes are made signed before the subtraction: a list that is too long has
    // to give a negative number, where unsigned sizes would wrap to a huge one.
    return static_cast<long long>(SectionLineCheck::MaxContentBytes) -
        static_cast<long long>(StudentListBlock::write(list_, settings_.version).size());
}

void StudentListPanel::limitFieldsToRoom()
{
    const long long room = roomLeft();
    // A cell may keep its own bytes and grow by the room left, up to MaxCellBytes. A 6 byte name
    // with 10 bytes of room may reach 16. When the line is already too long the room counts as 0,
    // so the cell may change or shrink but not grow.
    const auto limit = [room](std::string_view cell) {
        const long long bytes = static_cast<long long>(cp949::byteLength(cell));
        return static_cast<std::size_t>(std::min<long long>(MaxCellBytes, bytes + std::max(room, 0LL)));
    };
    nameValidator_->setMaxBytes(limit(list_.cell(selectedRow_, StudentList::Name)));
    noteValidator_->setMaxBytes(limit(list_.cell(selectedRow_, StudentList::Note)));
    if (room < 0)
        hintLabel_->showHint(overflowHint(room));
}

void StudentListPanel::showFieldHint(const StorableTextValidator* validator, const QString& hint)
{
    // Refused for want of room in the line rather than in the cell: say how much is left.
    const bool lineFull = hint == validator->lengthHint() && validator->maxBytes() < MaxCellBytes;
    hintLabel_->showHint(lineFull ? roomHint(roomLeft()) : hint);
}

void StudentListPanel::refreshCounters()
{
    const StudentList::Counts counts = list_.counts();
    countLabel_->setText(QString::number(counts.students));
    genderCountLabel_->setText(QStringLiteral("(남자:%1, 여자:%2)").arg(counts.boys).arg(counts.girls));
}

void StudentListPanel::onGridRowChosen(int gridRow)
{
    // A negative row comes from an invalid index, which means the grid has no current row.
    if (filling_ || gridRow < 0)
        return;
    selectedRow_ = gridRow + 1;
    applySelectRow();
    // Only the teacher moves the grid's current row (clicks, keys in the grid): the
    // keyboard goes on to the name of the chosen student.
    nameField_->setFocus();
}

void StudentListPanel::onRowDragged(int, int oldVisualIndex, int newVisualIndex)
{
    // The header only showed the move; the list takes it, and the header goes back to its
    // plain order so that grid row r stays list row r + 1.
    {
        // Moving the section back emits sectionMoved again, which would call this handler for its
        // own correction.
        const QSignalBlocker blocker(grid_->verticalHeader());
        grid_->verticalHeader()->moveSection(newVisualIndex, oldVisualIndex);
    }
    {
        const QScopedValueRollback filling(filling_, true);
        // The header was in plain order before the drag, so its visual positions are grid rows:
        // dragging from 0 to 3 moves student 1 to row 4.
        model_->moveStudent(oldVisualIndex + 1, newVisualIndex + 1);
        if (settings_.renumberAfterDrag)
            model_->renumber();
    }
    // The selection follows the dragged student, even when another row was selected before.
    moveSelection(newVisualIndex + 1);
    emit edited();
    emit studentMoved(oldVisualIndex + 1, newVisualIndex + 1);
    emit namesChanged();
}

void StudentListPanel::onNumberChanged(int value)
{
    if (filling_)
        return;
    const std::string before(list_.cell(selectedRow_, StudentList::Number));
    // "-" is the teacher taking the number out.
    const std::string after = value == NoNumber ? std::string() : std::to_string(value);
    // The sizes are unsigned, so the first test guards the subtraction: going from 30201 to 7
    // would wrap. Going from 9 to 10 needs one byte of room, while a number of equal or smaller
    // length passes even in a full line.
    if (after.size() > before.size() && static_cast<long long>(after.size() - before.size()) > roomLeft()) {
        const QScopedValueRollback filling(filling_, true);
        // The cell was not touched, so the box goes back to what the cell holds. filling_ stops
        // this from coming in as another change.
        numberField_->setValue(shownNumber(before));
        hintLabel_->showHint(roomHint(roomLeft()));
        return;
    }
    model_->setCell(selectedRow_, StudentList::Number, after);
    // Digits share the line with the texts, so a longer or shorter number moves the limits of name
    // and note.
    limitFieldsToRoom();
    emit edited();
}

void StudentListPanel::onNameEdited(const QString& text)
{
    if (filling_)
        return;
    model_->setCell(selectedRow_, StudentList::Name, text.toStdString());
    // Typing moves both limits. With 10 bytes of room, a 6 byte name and a 4 byte note may reach
    // 16 and 14; once the name has 8 bytes the room is 8, so the name may still reach 16 but the
    // note only 12. Without this call the two fields could together overfill the line.
    limitFieldsToRoom();
    emit edited();
    emit namesChanged();
}

void StudentListPanel::onGenderChanged(int index)
{
    if (filling_ || index < 0)
        return;
    // The item's text is stored as the cell, and applySelectRow() turns the cell back into an
    // index. The order Boy, Girl set in createEditRow() must match the indices 0 and 1 used there.
    model_->setCell(selectedRow_, StudentList::Gender, genderList_->itemText(index).toStdString());
    refreshCounters();
    emit edited();
}

void StudentListPanel::onNoteEdited(const QString& text)
{
    if (filling_)
        return;
    model_->setCell(selectedRow_, StudentList::Note, text.toStdString());
    limitFieldsToRoom();
    emit edited();
}

void StudentListPanel::handleFieldKey(int key)
{
    const int last = list_.studentCount();
    if (key == Qt::Key_Up) {
        // The arrows stop at the first and the last student and do not wrap around. Unlike Enter,
        // Down on the last row does not add anyone.
        moveSelection(std::max(selectedRow_ - 1, 1));
        return;
    }
    if (key == Qt::Key_Down) {
        moveSelection(std::min(selectedRow_ + 1, last));
        return;
    }
    // Enter on the last student adds one and goes to it: from row 5 of 5 the list grows to 6 and
    // row 6 is selected. If the line has no room, addStudent() leaves the count at 5 and the move
    // below stays on row 5. The count is therefore asked again and not taken from last.
    if (selectedRow_ == last)
        addStudent();
    moveSelection(std::min(selectedRow_ + 1, list_.studentCount()));
}

} // namespace kelvora
