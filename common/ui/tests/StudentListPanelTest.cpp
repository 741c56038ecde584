/*
 * Works a student list panel through its fields, buttons and grid and checks that the stored list,
 * the widgets and the signals agree afterwards. Before a test slot runs, init builds a panel with
 * the seat change editor's settings; a test for another editor calls make, which replaces the
 * panel and its model tester. Lists built by makeList go in through setList, and answers to
 * dialogs are queued before the action that opens them. In a list, row 0 is the header and
 * students start at row 1, while the grid's model starts at 0, so list row 3 is model row 2.
 */
#include "ui/StudentListPanel.h"
#include "core/FileIo.h"
#include "core/FileMessages.h"
#include "core/SectionLineCheck.h"
#include "core/StudentListBlock.h"
#include "ui/ScriptedDialogs.h"
#include "ui/StorableTextValidator.h"
#include "ui/tests/support/KeyboardTyping.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <memory>
#include <vector>

using namespace kelvora;
using kelvora::test::clickField;
using kelvora::test::pressKey;
using kelvora::test::typeInto;
using kelvora::test::typeKeys;

namespace {

// The cells a test chooses for one row. The position is missing because makeList has it filled in
// by renumber. All four are plain strings, so a test can also store what the fields would not
// offer, such as the number "abc" or the gender "M".
struct Student {
    std::string number;
    std::string name;
    std::string gender;
    std::string note;
};

// Stores the cells as given, with no check or correction, so a test can start from a list with odd
// content.
StudentList makeList(const std::vector<Student>& students)
{
    StudentList list = StudentList::newDocument();
    // One row more than there are students, since row 0 is the header.
    list.resize(static_cast<int>(students.size()) + 1, StudentList::Columns);
    for (std::size_t i = 0; i < students.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        list.setCell(row, StudentList::Number, students[i].number);
        list.setCell(row, StudentList::Name, students[i].name);
        list.setCell(row, StudentList::Gender, students[i].gender);
        list.setCell(row, StudentList::Note, students[i].note);
    }
    // Fills the position column for the new row count, so that lists built here can be compared
    // whole.
    list.renumber();
    return list;
}

// Boys are in rows 1, 3 and 5 and girls in rows 2 and 4, so the gender label starts from 3 and 2
// in the tests that use this list.
StudentList fiveStudents()
{
    return makeList({{"1", "가", "남자", ""},
                     {"2", "나", "여자", ""},
                     {"3", "다", "남자", ""},
                     {"4", "라", "여자", ""},
                     {"5", "마", "남자", ""}});
}

// Reads from row 1 to leave out the header.
std::vector<std::string> names(const StudentList& list)
{
    std::vector<std::string> result;
    for (int row = 1; row < list.rowCount(); ++row)
        result.emplace_back(list.cell(row, StudentList::Name));
    return result;
}

// KELVORA_TEST_DATA has to be a string literal supplied by the build, because it is joined to the
// next literal at compile time.
QString fixture(const char* name)
{
    return QStringLiteral(KELVORA_TEST_DATA "/tests/data/") + QString::fromUtf8(name);
}

} // namespace

// Qt Test calls init and cleanup around every slot and around every row of a _data table, so a
// slot starts with an unused panel and empty dialog queues.
class StudentListPanelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithOneBoy();
    void gridHasTheFiveColumns();
    void addProposesTheNextNumber_data();
    void addProposesTheNextNumber();
    void addTakesTheGenderListItemAndKeepsTheSelection();
    void deleteCallsTheFixUpWithTheListPosition();
    void deleteOfTheLastRowSelectsTheNewLastRow();
    void deleteOfTheOnlyStudentRemovesNothing();
    void selectingNeverChangesTheRow_data();
    void selectingNeverChangesTheRow();
    void movingThroughASchoolRosterKeepsIt();
    void numberBoxKeepsOrEditsASchoolNumber();
    void clickOnTheSelectedRowSelectsItAgain();
    void setListIsNoEdit();
    void fieldEditsGoIntoTheSelectedRow();
    void enterInTheLastRowAppendsAndSelects();
    void enterAndArrowsMoveTheSelection();
    void refusesWhatTheFormatCannotHold_data();
    void refusesWhatTheFormatCannotHold();
    void refusesTextPastTheCellLimit();
    void loadCancelledChangesNothing();
    void loadReadsAFile();
    void loadOfANewerListWarnsAndKeepsIt();
    void loadQuestionAnsweredNoLeavesTheList();
    void loadOfAnUnreadableFileKeepsTheList();
    void loadOfAHeaderOnlyBlockKeepsOneStudent();
    void saveCancelledWritesNothing();
    void saveWritesTheBlockWithTheOwnVersion();
    void saveFailureIsReported();
    void draggedRowTakesItsCells();
    void rowGripDragsWithTheMouse();
    void refusesInputThatWouldOverflowTheLine();
    void rosterLoadedTooLongIsFlaggedAndCannotGrow();
    void decomposedKoreanIsComposed();
    void tooltipsShowNamesAndNotesAsText();

private:
    QPushButton* button(const QString& caption) const;
    // Looks a widget up by type and object name. The result is null if either does not match, so
    // the object names used by the panel are part of what these tests rely on.
    template <typename T> T* field(const char* name) const { return panel->findChild<T*>(QString::fromLatin1(name)); }
    void make(StudentListPanel::Settings settings);

    // Has to outlive the panel, which opens its dialogs through it.
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<StudentListPanel> panel;
    std::unique_ptr<QAbstractItemModelTester> modelTester;
    std::unique_ptr<QTemporaryDir> dir;
};

// Unlike make, this also renews the dialogs and the folder; make needs the dialogs to exist
// already.
void StudentListPanelTest::init()
{
    dialogs = std::make_unique<ScriptedDialogs>();
    dir = std::make_unique<QTemporaryDir>();
    make(StudentListPanel::Settings::seatChangeEditor());
}

// The tester goes before the panel whose model it watches, and the panel before the dialogs it
// uses.
void StudentListPanelTest::cleanup()
{
    modelTester.reset();
    panel.reset();
    dialogs.reset();
    dir.reset();
}

// Leaves the panel with the list it starts with; tests set their own afterwards. Because that
// happens under the tester, replacing a list is checked as well.
void StudentListPanelTest::make(StudentListPanel::Settings settings)
{
    modelTester.reset();
    panel = std::make_unique<StudentListPanel>(*dialogs, std::move(settings));
    // Every test runs its edits under the model tester, so a change the grid is not told
    // about (rows, headers, data) fails the test where it happens.
    modelTester = std::make_unique<QAbstractItemModelTester>(panel->findChild<QTableView*>()->model(),
                                                             QAbstractItemModelTester::FailureReportingMode::QtTest);
}

// Returns null when no button has this exact caption. startsWithOneBoy checks the four captions
// that the other tests press.
QPushButton* StudentListPanelTest::button(const QString& caption) const
{
    for (QPushButton* candidate : panel->findChildren<QPushButton*>())
        if (candidate->text() == caption)
            return candidate;
    return nullptr;
}

// Runs on the panel as constructed, without setList, and so pins down the state that several later
// tests take for granted: one student, selected, with the gender 남자.
void StudentListPanelTest::startsWithOneBoy()
{
    QCOMPARE(panel->list(), StudentList::newDocument());
    QCOMPARE(panel->selectedRow(), 1);
    QCOMPARE(field<QLabel>("studentCount")->text(), QStringLiteral("1"));
    QCOMPARE(field<QLabel>("genderCount")->text(), QStringLiteral("(남자:1, 여자:0)"));
    QCOMPARE(field<QSpinBox>("numberField")->minimum(), StudentListPanel::NoNumber);
    QCOMPARE(field<QSpinBox>("numberField")->maximum(), StudentListPanel::MaxNumber);
    QCOMPARE(field<QComboBox>("genderList")->count(), 2);
    QCOMPARE(field<QComboBox>("genderList")->itemText(1), QStringLiteral("여자"));
    // The caption is passed as the message, so a failure tells which button is missing.
    for (const char* caption : {"학생 추가", "선택 학생 삭제", "불러오기", "저장하기"})
        QVERIFY2(button(QString::fromUtf8(caption)), caption);
}

// Column widths are checked before the test widens one, and again after another list is set, since
// resetting the model must not bring the default width back.
void StudentListPanelTest::gridHasTheFiveColumns()
{
    auto* grid = field<QTableView>("studentGrid");
    const std::array<int, 5> widths {33, 33, 90, 40, 150};
    const QStringList headers {"No.", "번호", "이름", "성별", "비고"};
    QCOMPARE(grid->model()->columnCount(), 5);
    for (int column = 0; column < 5; ++column) {
        QCOMPARE(grid->columnWidth(column), widths[static_cast<std::size_t>(column)]);
        QCOMPARE(grid->model()->headerData(column, Qt::Horizontal).toString(), headers[column]);
    }
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    QCOMPARE(grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Interactive);

    // A column the user widened stays wide when another list is shown.
    grid->setColumnWidth(2, 120);
    panel->setList(fiveStudents());
    QCOMPARE(grid->columnWidth(2), 120);
    QCOMPARE(grid->model()->rowCount(), 5);
}

// The proposal is the number at the start of the last row's cell plus one. " 12번" is read as 12
// and gives 13, while text without leading digits and an empty cell count as 0 and give 1. The
// value 999 is no upper limit: it gives 1000.
void StudentListPanelTest::addProposesTheNextNumber_data()
{
    QTest::addColumn<QString>("lastNumber");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("number") << "30"
                            << "31";
    QTest::newRow("not numeric") << "가"
                                 << "1";
    QTest::newRow("empty") << ""
                           << "1";
    QTest::newRow("digits first") << " 12번"
                                  << "13";
    QTest::newRow("beyond the field") << "999"
                                      << "1000";
}

void StudentListPanelTest::addProposesTheNextNumber()
{
    QFETCH(QString, lastNumber);
    QFETCH(QString, proposed);
    // Row 1 stays selected, so the last row's number is not clamped by select row.
    panel->setList(makeList({{"1", "가", "남자", ""}, {lastNumber.toStdString(), "나", "여자", ""}}));
    button(QStringLiteral("학생 추가"))->click();
    // The header, the two students set above and the added one make 4 rows.
    QCOMPARE(panel->list().rowCount(), 4);
    QCOMPARE(QString::fromUtf8(panel->list().cell(3, StudentList::Number)), proposed);
    QCOMPARE(panel->list().cell(3, StudentList::Position), "3");
}

// The new student's gender comes from the gender box, which shows the selected row 1 with 여자, and
// not from the last row, which has 남자. The selection stays on row 1, so the box and the name field
// keep showing the first student.
void StudentListPanelTest::addTakesTheGenderListItemAndKeepsTheSelection()
{
    panel->setList(makeList({{"1", "가", "여자", "메모"}, {"2", "나", "남자", ""}}));
    QSignalSpy edited(panel.get(), &StudentListPanel::edited);
    QSignalSpy countChanged(panel.get(), &StudentListPanel::studentCountChanged);
    QSignalSpy namesChanged(panel.get(), &StudentListPanel::namesChanged);

    button(QStringLiteral("학생 추가"))->click();

    const StudentList& list = panel->list();
    QCOMPARE(list.cell(3, StudentList::Gender), "여자");
    QCOMPARE(list.cell(3, StudentList::Name), "");
    QCOMPARE(list.cell(3, StudentList::Note), "");
    QCOMPARE(panel->selectedRow(), 1);
    QCOMPARE(field<QLineEdit>("nameField")->text(), QStringLiteral("가"));
    QCOMPARE(field<QLabel>("studentCount")->text(), QStringLiteral("3"));
    QCOMPARE(field<QLabel>("genderCount")->text(), QStringLiteral("(남자:1, 여자:2)"));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(countChanged.count(), 1);
    QCOMPARE(namesChanged.count(), 1);
}

// Outside data that refers to students by list position must be told which position disappears.
// The panel calls the fix-up once with the deleted position, 3, and the test's callback then
// corrects its seat plan.
void StudentListPanelTest::deleteCallsTheFixUpWithTheListPosition()
{
    panel->setList(fiveStudents());
    // A seat plan holding list positions, corrected as the seat change editor does.
    std::vector<int> seats {0, 1, 2, 3, 4, 5, 3};
    std::vector<int> calls;
    panel->setDeleteFixUp([&](int deleted) {
        calls.push_back(deleted);
        for (int& seat : seats) {
            if (seat == deleted)
                seat = 0;
            else if (seat > deleted)
                --seat;
        }
    });
    QSignalSpy edited(panel.get(), &StudentListPanel::edited);
    QSignalSpy countChanged(panel.get(), &StudentListPanel::studentCountChanged);
    panel->selectRow(3);
    // Drops whatever the selection may have sent, so the count below belongs to the delete alone.
    edited.clear();

    button(QStringLiteral("선택 학생 삭제"))->click();

    QCOMPARE(calls, std::vector<int> {3});
    // With position 3 deleted, both seats holding 3 become 0, 4 moves down to 3 and 5 to 4, while
    // 0, 1 and 2 stay.
    QCOMPARE(seats, (std::vector<int> {0, 1, 2, 0, 3, 4, 0}));
    QCOMPARE(names(panel->list()), (std::vector<std::string> {"가", "나", "라", "마"}));
    for (int row = 1; row <= 4; ++row)
        QCOMPARE(panel->list().cell(row, StudentList::Position), std::to_string(row));
    // The selection keeps its place in the list, so row 3 now shows the student who was in row 4.
    QCOMPARE(panel->selectedRow(), 3);
    QCOMPARE(field<QLineEdit>("nameField")->text(), QStringLiteral("라"));
    QCOMPARE(field<QLabel>("studentCount")->text(), QStringLiteral("4"));
    QCOMPARE(field<QLabel>("genderCount")->text(), QStringLiteral("(남자:2, 여자:2)"));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(countChanged.count(), 1);
}

// Row 5 no longer exists after the delete, so the selection moves up to row 4. The grid's own
// selection must follow and hold exactly one row, model row 3.
void StudentListPanelTest::deleteOfTheLastRowSelectsTheNewLastRow()
{
    panel->setList(fiveStudents());
    panel->selectRow(5);
    button(QStringLiteral("선택 학생 삭제"))->click();
    QCOMPARE(panel->list().studentCount(), 4);
    QCOMPARE(panel->selectedRow(), 4);
    QCOMPARE(field<QLineEdit>("nameField")->text(), QStringLiteral("라"));
    auto* grid = field<QTableView>("studentGrid");
    QCOMPARE(grid->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(grid->selectionModel()->selectedRows().constFirst().row(), 3);
}

// A list keeps at least one student. The delete leaves the row as it was and does not call the
// fix-up, since no position has gone, yet edited and studentCountChanged are still sent once.
void StudentListPanelTest::deleteOfTheOnlyStudentRemovesNothing()
{
    int fixUps = 0;
    panel->setDeleteFixUp([&](int) { ++fixUps; });
    QSignalSpy edited(panel.get(), &StudentListPanel::edited);
    QSignalSpy countChanged(panel.get(), &StudentListPanel::studentCountChanged);

    button(QStringLiteral("선택 학생 삭제"))->click();

    QCOMPARE(panel->list(), StudentList::newDocument());
    QCOMPARE(fixUps, 0);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(countChanged.count(), 1);
}

// The last two columns are what the fields must show for the stored cells. The number box shows
// "-" for 0, for text without leading digits and for a number above its maximum. Item 0 is 남자 and
// item 1 is 여자; -1 means that nothing is selected because the stored gender matches neither.
void StudentListPanelTest::selectingNeverChangesTheRow_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QString>("shownNumber");
    QTest::addColumn<int>("genderItem");
    QTest::newRow("plain") << "12"
                           << "남자"
                           << "12" << 0;
    QTest::newRow("school number") << "30201"
                                   << "여자"
                                   << "30201" << 1;
    QTest::newRow("zero") << "0"
                          << "여자"
                          << "-" << 1;
    QTest::newRow("beyond the box") << "1234567"
                                    << "남자"
                                    << "-" << 0;
    QTest::newRow("text") << "abc"
                          << "남자"
                          << "-" << 0;
    QTest::newRow("digits first") << " 12번"
                                  << "남자"
                                  << "12" << 0;
    QTest::newRow("unknown gender") << "3"
                                    << "M"
                                    << "3" << -1;
    QTest::newRow("empty gender") << "3"
                                  << ""
                                  << "3" << -1;
}

// Filling the fields from a row must not write back into it: a number shown as "-" or a gender
// shown as blank stays in the list as it was read. The row under test is row 2, because row 1 is
// selected from the start and a click there would not change the selection.
void StudentListPanelTest::selectingNeverChangesTheRow()
{
    QFETCH(QString, number);
    QFETCH(QString, gender);
    QFETCH(QString, shownNumber);
    QFETCH(int, genderItem);
    const StudentList shown = makeList(
        {{"1", "가", "여자", ""}, {number.toStdString(), "나", gender.toStdString(), "비고"}});
    panel->setList(shown);
    QSignalSpy edited(panel.get(), &StudentListPanel::edited);

    auto* grid = field<QTableView>("studentGrid");
    // Model row 1 and column 2 are the name cell of list row 2. The click goes to the viewport
    // because that is the widget which receives a table's mouse events.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 2)).center());

    QCOMPARE(panel->selectedRow(), 2);
    QCOMPARE(field<QSpinBox>("numberField")->text(), shownNumber);
    QCOMPARE(field<QLineEdit>("nameField")->text(), QStringLiteral("나"));
    QCOMPARE(field<QLineEdit>("noteField")->text(), QStringLiteral("비고"));
    QCOMPARE(field<QComboBox>("genderList")->currentIndex(), genderItem);
    QCOMPARE(panel->list(), shown);
    QCOMPARE(edited.count(), 0);

    // Choosing a gender is the teacher's edit, also where the row had none the list offers.
    field<QComboBox>("genderList")->setCurrentIndex(1);
    QCOMPARE(panel->list().cell(2, StudentList::Gender), "여자");
    // The number cell keeps its original text, even where the box shows "-" for it.
    QCOMPARE(panel->list().cell(2, StudentList::Number), number.toStdString());
    // Choosing the item that is already selected is no change to a combo box, so the rows that
    // start with item 1 send no edit.
    QCOMPARE(edited.count(), genderItem == 1 ? 0 : 1);
}

// Three steps down and three up visit all four rows and end on row 1. Two of the students have an
// empty or unknown gender, so a field that wrote back its own idea of the value would show up in
// the final comparison.
void StudentListPanelTest::movingThroughASchoolRosterKeepsIt()
{
    const StudentList roster = makeList(
        {{"30201", "가", "남자", ""}, {"30202", "나", "", ""}, {"30203", "다", "여자", ""}, {"30204", "라", "?", ""}});
    panel->setList(roster);
    panel->show();
    // The keys below go to the application's focus widget, which exists only once the window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(panel.get()));
    QSignalSpy edited(panel.get(), &StudentListPanel::edited);
    auto* name = field<QLineEdit>("nameField");
    QTest::mouseClick(name, Qt::LeftButton);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up})
        QTest::keyClick(QApplication::focusWidget(), key);
    QCOMPARE(panel->selectedRow(), 1);
    auto* grid = field<QTableView>("studentGrid");
    // Model row 3 is list row 4, the student with the gender "?".
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(3, 1)).center());
    QCOMPARE(field<QSpinBox>("numberField")->text(), QStringLiteral("30204"));
    QCOMPARE(panel->list(), roster);
    QCOMPARE(edited.count(), 0);
}

// Follows one number through stepping, typing and clearing, checking after each that the cell has
// been written without any further confirmation.
void StudentListPanelTest::numberBoxKeepsOrEditsASchoolNumber()
{
    panel->setList(makeList({{"30201", "가", "남자", ""}, {"30202", "나", "여자", ""}}));
    panel->show();
    QVERIFY(QTest::qWaitForWindowActive(panel.get()));
    panel->selectRow(2);
    auto* number = field<QSpinBox>("numberField");
    QCOMPARE(number->value(), 30202);
    QTest::mouseClick(number, Qt::LeftButton);
    // One step up takes 30202 to 30203, so the box steps by one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(panel->list().cell(2, StudentList::Number), "30203");
    // With the whole text selected, the typed digit replaces the number instead of being added to
    // it.
    number->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    QCOMPARE(panel->list().cell(2, StudentList::Number), "7");
    // Stepping below 1 shows "-" and takes the number out of the cell.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // Seven steps down have taken the box from 7 to 0, which it shows as "-". The cell then holds
    // an empty string, not "0" or "-".
    QCOMPARE(number->text(), QStringLiteral("-"));
    QCOMPARE(panel->list().cell(2, StudentList::Number), "");
    QCOMPARE(panel->list().cell(1, StudentList::Number), "30201");
}

// QLineEdit::setText does not count as typing, so the field now differs from the cell, which still
// has 나. Clicking the row that is already selected must load the fields again, although the
// selection itself does not change.
void StudentListPanelTest::clickOnTheSelectedRowSelectsItAgain()
{
    panel->setList(fiveStudents());
    panel->selectRow(2);
    auto* name = field<QLineEdit>("nameField");
    name->setText(QStringLiteral("지운 이름"));
    QSignalSpy edited(panel.get(), &StudentListPanel::edited);

    auto* grid = field<QTableView>("studentGrid");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());

    QCOMPARE(panel->selectedRow(), 2);
    QCOMPARE(name->text(), QStringLiteral("나"));
    QCOMPARE(edited.count(), 0);
}

// The list holds a number and a gender that the fields cannot show. The "?" is counted neither as
// a boy nor as a girl, so both totals are 0 for a list of one.
void StudentListPanelTest::setListIsNoEdit()
{
    QSignalSpy edited(panel.get(), &StudentListPanel::edited);
    const StudentList shown = makeList({{"0", "가", "?", ""}});
    panel->setList(shown);
    QCOMPARE(edited.count(), 0);
    QCOMPARE(panel->selectedRow(), 1);
    QCOMPARE(field<QSpinBox>("numberField")->text(), QStringLiteral("-"));
    QCOMPARE(field<QLineEdit>("nameField")->text(), QStringLiteral("가"));
    // Only showing the list leaves its cells as they were read.
    QCOMPARE(panel->list(), shown);
    QCOMPARE(field<QLabel>("genderCount")->text(), QStringLiteral("(남자:0, 여자:0)"));
}

// Each field is changed in the way its widget allows, and the change must land in row 2 and
// nowhere else.
void StudentListPanelTest::fieldEditsGoIntoTheSelectedRow()
{
    panel->setList(fiveStudents());
    panel->selectRow(2);
    QSignalSpy edited(panel.get(), &StudentListPanel::edited);
    QSignalSpy namesChanged(panel.get(), &StudentListPanel::namesChanged);

    auto* name = field<QLineEdit>("nameField");
    clickField(name);
    // Ctrl+A selects the old name, so the first typed syllable replaces it.
    pressKey(Qt::Key_A, QString(), Qt::ControlModifier);
    typeKeys(QStringLiteral("윤하"));
    field<QSpinBox>("numberField")->setValue(42);
    field<QComboBox>("genderList")->setCurrentIndex(0);
    typeInto(field<QLineEdit>("noteField"), QStringLiteral("반장"));

    const StudentList& list = panel->list();
    QCOMPARE(list.cell(2, StudentList::Name), "윤하");
    QCOMPARE(list.cell(2, StudentList::Number), "42");
    QCOMPARE(list.cell(2, StudentList::Gender), "남자");
    QCOMPARE(list.cell(2, StudentList::Note), "반장");
    QCOMPARE(list.cell(1, StudentList::Name), "가");
    // Row 2 changes from girl to boy, so the totals go from 3 and 2 to 4 and 1.
    QCOMPARE(field<QLabel>("genderCount")->text(), QStringLiteral("(남자:4, 여자:1)"));
    QCOMPARE(field<QTableView>("studentGrid")->model()->index(1, 2).data().toString(), QStringLiteral("윤하"));
    // At least one edit for each of the four fields; typing can send more, one per character.
    QVERIFY(edited.count() >= 4);
    // The name is typed as two syllables, and each one changes the name in the list.
    QCOMPARE(namesChanged.count(), 2);
}

// Enter in the last row works like the add button followed by selecting the new row. The number is
// 30 + 1 = 31 and the gender is the one shown for row 2, with the name left empty.
void StudentListPanelTest::enterInTheLastRowAppendsAndSelects()
{
    panel->setList(makeList({{"29", "가", "남자", ""}, {"30", "나", "여자", ""}}));
    panel->selectRow(2);
    QSignalSpy countChanged(panel.get(), &StudentListPanel::studentCountChanged);

    clickField(field<QLineEdit>("noteField"));
    pressKey(Qt::Key_Return);

    QCOMPARE(panel->list().studentCount(), 3);
    QCOMPARE(panel->selectedRow(), 3);
    QCOMPARE(field<QSpinBox>("numberField")->value(), 31);
    QCOMPARE(field<QLineEdit>("nameField")->text(), QString());
    QCOMPARE(panel->list().cell(3, StudentList::Gender), "여자");
    QCOMPARE(countChanged.count(), 1);
}

// Enter moves to the next row from either text field. The arrows stop at the first and last row
// without wrapping round, so the cases starting at row 5 with Down and row 1 with Up stay where
// they are.
void StudentListPanelTest::enterAndArrowsMoveTheSelection()
{
    panel->setList(fiveStudents());
    auto* name = field<QLineEdit>("nameField");
    auto* note = field<QLineEdit>("noteField");
    // Each case selects its own starting row, so the order of the cases does not matter.
    const struct {
        QLineEdit* field;
        int key;
        int from;
        int to;
    } cases[] = {
        {name, Qt::Key_Enter, 2, 3},
        {name, Qt::Key_Return, 4, 5},
        {name, Qt::Key_Down, 1, 2},
        {name, Qt::Key_Down, 5, 5},
        {name, Qt::Key_Up, 3, 2},
        {name, Qt::Key_Up, 1, 1},
        {note, Qt::Key_Return, 1, 2},
        // The arrows browse from the name field only.
        {note, Qt::Key_Down, 2, 2},
        {note, Qt::Key_Up, 3, 3},
    };
    for (const auto& step : cases) {
        panel->selectRow(step.from);
        // Created after the row is selected, so the spy sees the key press alone.
        QSignalSpy edited(panel.get(), &StudentListPanel::edited);
        clickField(step.field);
        pressKey(step.key);
        QCOMPARE(panel->selectedRow(), step.to);
        QCOMPARE(name->text(), QString::fromUtf8(panel->list().cell(step.to, StudentList::Name)));
        // Moving the selection changes no row; only a student added at the end would.
        QVERIFY(edited.isEmpty());
    }
    // None of the cases presses Enter in the last row, which would have added a student.
    QCOMPARE(panel->list().studentCount(), 5);
}

// The column kept is what remains after the refused characters are taken out; the others stay, so
// the input is not thrown away as a whole. The hints come from the validator, which keeps their
// wording in one place.
void StudentListPanelTest::refusesWhatTheFormatCannotHold_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("hint");
    const QString separator = StorableTextValidator::separatorHint();
    const QString unencodable = StorableTextValidator::unencodableHint();
    QTest::newRow("semicolon in name") << "nameField"
                                       << "김;철"
                                       << "김철" << separator;
    QTest::newRow("line end in note") << "noteField"
                                      << "줄\n바꿈\r"
                                      << "줄바꿈" << separator;
    QTest::newRow("Thai letter in name") << "nameField"
                                         << "a\u0e01b"
                                         << "ab" << unencodable;
    QTest::newRow("emoji in note") << "noteField"
                                   << "웃음\U0001F600"
                                   << "웃음" << unencodable;
    // With nothing left to keep, both reasons are shown, the separator hint first and a space
    // between them.
    QTest::newRow("both") << "nameField"
                          << ";\U0001F600"
                          << "" << separator + u' ' + unencodable;
    // Hanja and kana are part of CP949, so they pass without a hint.
    QTest::newRow("hanja and kana are fine") << "noteField"
                                             << "金かな"
                                             << "金かな"
                                             << "";
}

// Runs each text through the field twice, typed and then inserted in one piece, since the two ways
// reach the validator with different amounts of text. Field and cell must agree both times.
void StudentListPanelTest::refusesWhatTheFormatCannotHold()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, hint);
    auto* edit = panel->findChild<QLineEdit*>(fieldName);
    const int column = fieldName == QStringLiteral("nameField") ? StudentList::Name : StudentList::Note;

    auto* hintLabel = field<QLabel>("inputHint");

    // Typed a character at a time (a line end cannot be typed at all: Enter moves on).
    typeInto(edit, typed);
    QCOMPARE(edit->text(), kept);
    QCOMPARE(QString::fromUtf8(panel->list().cell(1, column)), kept);
    // The hint must be empty exactly when none is expected or the text has a line end. For the
    // line end row a hint is expected from pasting alone, because typing never delivers that
    // character.
    QCOMPARE(hintLabel->text().isEmpty(), hint.isEmpty() || typed.contains(u'\n'));

    // Pasted whole.
    edit->clear();
    // Removes the hint left from typing, so the one compared below comes from the insertion.
    hintLabel->clear();
    // QLineEdit::insert puts the text in at the cursor and has the result validated, as a paste
    // does.
    edit->insert(typed);
    QCOMPARE(edit->text(), kept);
    QCOMPARE(QString::fromUtf8(panel->list().cell(1, column)), kept);
    QCOMPARE(hintLabel->text(), hint);
    // The line end in one of the rows must not have added a student.
    QCOMPARE(panel->list().studentCount(), 1);
}

// The limit counts CP949 bytes, not characters: 1022 syllables of 2 bytes are 2044, and the two
// letters bring the total to 2046. A text of exactly that size is taken without a hint, and one
// more letter is refused.
void StudentListPanelTest::refusesTextPastTheCellLimit()
{
    auto* name = field<QLineEdit>("nameField");
    // 1,022 Hangul syllables and two ASCII letters: 2,046 CP949 bytes, the most a cell holds.
    const QString full = QString(1022, QChar(u'가')) + QStringLiteral("ab");
    name->insert(full);
    QCOMPARE(name->text(), full);
    QCOMPARE(field<QLabel>("inputHint")->text(), QString());

    clickField(name);
    // The click puts the cursor where the mouse was, so End is needed to type after the last
    // letter.
    pressKey(Qt::Key_End);
    typeKeys(QStringLiteral("c"));
    QCOMPARE(name->text(), full);
    QCOMPARE(QString::fromUtf8(panel->list().cell(1, StudentList::Name)), full);
    QVERIFY(field<QLabel>("inputHint")->text().contains(QStringLiteral("2046")));

    // Refusing a letter must not block the field: deleting still works at the limit.
    pressKey(Qt::Key_Backspace);
    QCOMPARE(name->text(), full.chopped(1));
}

// The single recorded dialog is the file dialog, so cancelling it brings up no message.
void StudentListPanelTest::loadCancelledChangesNothing()
{
    panel->setList(fiveStudents());
    dialogs->queueCancel();
    button(QStringLiteral("불러오기"))->click();
    QCOMPARE(panel->list(), fiveStudents());
    QCOMPARE(dialogs->shown().size(), 1);
    const ScriptedDialogs::Shown& shown = dialogs->shown().constFirst();
    QCOMPARE(shown.kind, ScriptedDialogs::Kind::OpenFile);
    QCOMPARE(shown.file.filter, QStringLiteral("Kelvora2 학생 목록 파일(*.kvl)|*.kvl"));
}

// Row 4 is selected before the load, but the file has two students, so the selection falls back to
// the last row, 2. Loading a file sends namesChanged but not edited; the CSV import in the other
// test sends both.
void StudentListPanelTest::loadReadsAFile()
{
    panel->setList(fiveStudents());
    panel->selectRow(4);
    QSignalSpy edited(panel.get(), &StudentListPanel::edited);
    QSignalSpy namesChanged(panel.get(), &StudentListPanel::namesChanged);
    dialogs->queuePath(fixture("students208.kvl"));

    button(QStringLiteral("불러오기"))->click();

    QCOMPARE(dialogs->messages(), QStringList());
    const StudentList& list = panel->list();
    QCOMPARE(list.rowCount(), 3);
    QCOMPARE(names(list), (std::vector<std::string> {"김민준", "이서연"}));
    QCOMPARE(list.cell(2, StudentList::Note), "반장");
    QCOMPARE(list.cell(1, StudentList::Note), "");
    QCOMPARE(panel->selectedRow(), 2);
    QCOMPARE(field<QLineEdit>("nameField")->text(), QStringLiteral("이서연"));
    QCOMPARE(field<QLabel>("studentCount")->text(), QStringLiteral("2"));
    QCOMPARE(field<QLabel>("genderCount")->text(), QStringLiteral("(남자:1, 여자:1)"));
    QCOMPARE(edited.count(), 0);
    QCOMPARE(namesChanged.count(), 1);
}

// The same file loads without a message under the seat change editor's settings. The vote editor
// warns that the block is newer, yet still takes the students.
void StudentListPanelTest::loadOfANewerListWarnsAndKeepsIt()
{
    make(StudentListPanel::Settings::voteEditor());
    dialogs->queuePath(fixture("students208.kvl"));
    button(QStringLiteral("불러오기"))->click();

    QCOMPARE(dialogs->messages(), QStringList {QString::fromUtf8(messages::NewerBlock)});
    QCOMPARE(dialogs->shown().last().caption, QStringLiteral("투표 편집하기"));
    QCOMPARE(names(panel->list()), (std::vector<std::string> {"김민준", "이서연"}));
}

// The question comes before the file dialog, so answering No leaves one dialog on record and an
// unchanged list.
void StudentListPanelTest::loadQuestionAnsweredNoLeavesTheList()
{
    make(StudentListPanel::Settings::dutyDrawEditor());
    panel->setList(fiveStudents());
    dialogs->queueAnswer(Dialogs::Answer::No);
    button(QStringLiteral("불러오기"))->click();

    QCOMPARE(dialogs->shown().size(), 1);
    const ScriptedDialogs::Shown& question = dialogs->shown().constFirst();
    QCOMPARE(question.caption, QStringLiteral("당번 편집하기"));
    QCOMPARE(question.text,
             QStringLiteral("현재 당번 편집 목록에서 배정된 학생이 달라질 수 있습니다.\n계속하시겠습니까?"));
    QCOMPARE(question.buttons, Dialogs::Buttons::YesNo);
    QCOMPARE(panel->list(), fiveStudents());

    // Forgets the first run, so the second starts with an empty record.
    dialogs->clear();
    dialogs->queueAnswer(Dialogs::Answer::Yes);
    dialogs->queuePath(fixture("students208.kvl"));
    button(QStringLiteral("불러오기"))->click();
    QCOMPARE(names(panel->list()), (std::vector<std::string> {"김민준", "이서연"}));
    // The question is also among the messages, so the warning about the newer block is looked for
    // at the end.
    QCOMPARE(dialogs->messages().last(), QString::fromUtf8(messages::NewerBlock));
}

// No file is created at this path. The failure must be reported under the caption of the editor
// that owns the panel, and the five students must stay.
void StudentListPanelTest::loadOfAnUnreadableFileKeepsTheList()
{
    panel->setList(fiveStudents());
    dialogs->queuePath(dir->filePath(QStringLiteral("없는 파일.kvl")));
    button(QStringLiteral("불러오기"))->click();
    QCOMPARE(dialogs->messages(), QStringList {QString::fromUtf8(messages::OpenError)});
    QCOMPARE(dialogs->shown().last().caption, QStringLiteral("자리 편집하기"));
    QCOMPARE(panel->list(), fiveStudents());
}

// The two numbers before the header texts are the rows, header included, and the columns: 1 and 3.
// Such a block has no students and too few columns. The panel must still end up with one student
// and all five columns, because its fields need a row to work on.
void StudentListPanelTest::loadOfAHeaderOnlyBlockKeepsOneStudent()
{
    const QString path = dir->filePath(QStringLiteral("header.kvl"));
    // encodeName turns the path into the bytes that the file system uses.
    QVERIFY(saveFileAtomically(QFile::encodeName(path).toStdString(), "208;0;0;0;0;0;0;0;0;0;1;3;No.;번호;이름;"));
    dialogs->queuePath(path);
    button(QStringLiteral("불러오기"))->click();
    const StudentList& list = panel->list();
    QCOMPARE(list.rowCount(), 2);
    QCOMPARE(list.columnCount(), 5);
    QCOMPARE(list.cell(1, StudentList::Position), "1");
    QCOMPARE(field<QLabel>("studentCount")->text(), QStringLiteral("1"));
}

// Calls saveFile directly to see that a cancelled save returns false. The temporary folder starts
// out empty, so any entry in it would be a file written by mistake.
void StudentListPanelTest::saveCancelledWritesNothing()
{
    dialogs->queueCancel();
    QVERIFY(!panel->saveFile());
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList());
    QCOMPARE(dialogs->messages(), QStringList());
}

void StudentListPanelTest::saveWritesTheBlockWithTheOwnVersion()
{
    make(StudentListPanel::Settings::dutyDrawEditor());
    const StudentList students = makeList({{"7", "김민준", "남자", ""}, {"8", "이서연", "여자", "반장"}});
    panel->setList(students);
    dialogs->queuePath(dir->filePath(QStringLiteral("우리반")));

    button(QStringLiteral("저장하기"))->click();

    const ScriptedDialogs::Shown& shown = dialogs->shown().constFirst();
    QCOMPARE(shown.kind, ScriptedDialogs::Kind::SaveFile);
    QCOMPARE(shown.file.defaultExtension, QStringLiteral("kvl"));
    QVERIFY(shown.file.promptOverwrite);
    QCOMPARE(dialogs->messages(), QStringList());
    const auto bytes = readFileBytes(QFile::encodeName(dir->filePath(QStringLiteral("우리반.kvl"))).toStdString());
    QVERIFY(bytes);
    // Each editor writes its own version number, 207 for the duty draw editor. The 3 rows are the
    // header and two students, and the 5 is the number of columns.
    QVERIFY(bytes->starts_with("207;0;0;0;0;0;0;0;0;0;3;5;"));
    QCOMPARE(*bytes, StudentListBlock::write(students, 207));

    // And it reads back as the same list.
    StudentList back;
    // Read with the same version it was written with, into a list that starts out empty.
    StudentListBlock::read(*bytes, 207, back);
    QCOMPARE(back, students);
}

// The folder in this path does not exist, so the write fails and saveFile returns false after
// showing the error.
void StudentListPanelTest::saveFailureIsReported()
{
    dialogs->queuePath(dir->filePath(QStringLiteral("없는 폴더/목록.kvl")));
    QVERIFY(!panel->saveFile());
    QCOMPARE(dialogs->messages(), QStringList {QString::fromUtf8(messages::SaveError)});
    QCOMPARE(dialogs->shown().last().caption, QStringLiteral("자리 편집하기"));
    QCOMPARE(dialogs->shown().last().icon, Dialogs::Icon::Error);
}

// The header's section move is turned into a move of the row in the list. Taking row 1 to row 3
// shifts 나 and 다 up by one and leaves 라 alone, and the selection follows the moved student.
void StudentListPanelTest::draggedRowTakesItsCells()
{
    panel->setList(makeList(
        {{"11", "가", "남자", "a"}, {"12", "나", "여자", "b"}, {"13", "다", "남자", "c"}, {"14", "라", "여자", "d"}}));
    // Taken as a copy before the move, so that the whole row can be compared, old position
    // included.
    const std::vector<std::string> first = panel->list().row(1);
    QSignalSpy namesChanged(panel.get(), &StudentListPanel::namesChanged);
    QSignalSpy edited(panel.get(), &StudentListPanel::edited);
    auto* grid = field<QTableView>("studentGrid");

    // What the grid's row grip does when row 1 is dropped on row 3.
    grid->verticalHeader()->moveSection(0, 2);

    const StudentList& list = panel->list();
    QCOMPARE(names(list), (std::vector<std::string> {"나", "다", "가", "라"}));
    QCOMPARE(list.row(3), first);
    // Column 0 keeps the old positions until the next add or delete renumbers it.
    QCOMPARE(list.cell(1, StudentList::Position), "2");
    QCOMPARE(list.cell(3, StudentList::Position), "1");
    QCOMPARE(panel->selectedRow(), 3);
    QCOMPARE(field<QLineEdit>("nameField")->text(), QStringLiteral("가"));
    // The header's sections must be back in their natural order. The list itself has been
    // rearranged, so a header that stayed moved as well would apply the new order a second time on
    // screen.
    for (int section = 0; section < 4; ++section)
        QCOMPARE(grid->verticalHeader()->visualIndex(section), section);
    // Model row 2 is list row 3, whose note has travelled along with the name.
    QCOMPARE(grid->model()->index(2, 4).data().toString(), QStringLiteral("a"));
    QCOMPARE(namesChanged.count(), 1);
    QVERIFY(edited.count() >= 1);

    // Adding a student renumbers all rows, which brings the positions back in line with the order:
    // 1 to 5.
    button(QStringLiteral("학생 추가"))->click();
    for (int row = 1; row <= 5; ++row)
        QCOMPARE(panel->list().cell(row, StudentList::Position), std::to_string(row));
}

// Does by mouse events what draggedRowTakesItsCells does by a call, so the header's own handling
// of the drag is covered too.
void StudentListPanelTest::rowGripDragsWithTheMouse()
{
    panel->setList(fiveStudents());
    // The panel gets its preferred size before it is shown, so that the rows are laid out for the
    // coordinates used below.
    panel->resize(panel->sizeHint());
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    auto* grid = field<QTableView>("studentGrid");
    QWidget* grip = grid->verticalHeader()->viewport();
    const int height = grid->rowHeight(0);

    // Press on the first row's grip and let go low on the fourth row.
    const auto send = [&](QEvent::Type type, int y, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPoint point(grip->width() / 2, y);
        // An event names the button that caused it and the buttons held at that time. A move has
        // no causing button but the left one held; a release has the left button as its cause and
        // none held.
        QMouseEvent event(type, point, grip->mapToGlobal(point), button, held, Qt::NoModifier);
        QApplication::sendEvent(grip, &event);
    };
    // The drag goes from the middle of the first row to 2 pixels above the bottom of the fourth.
    // With rows 30 pixels high that is from 15 to 118, and the moves run from 15 to 117 in steps
    // of 3 before the release at 118.
    const int from = height / 2;
    const int to = 3 * height + height - 2;
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int y = from; y <= to; y += 3)
        send(QEvent::MouseMove, y, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);

    QCOMPARE(names(panel->list()), (std::vector<std::string> {"나", "다", "라", "가", "마"}));
    // The dragged student still carries the old position, as the list is not renumbered by a move.
    QCOMPARE(panel->list().cell(4, StudentList::Position), "1");
    QCOMPARE(panel->selectedRow(), 4);
    QCOMPARE(grid->model()->index(3, 2).data().toString(), QStringLiteral("가"));
}

// A class of 40 whose "@studentlist@" line, as the seat change editor writes it, leaves
// exactly `room` bytes; a negative room gives a roster too long for its line.
StudentList classLeaving(long long room)
{
    // Starts with empty notes, measures the line and then pads the notes until it has the wanted
    // length.
    std::vector<Student> students;
    for (int i = 1; i <= 40; ++i)
        students.push_back({std::to_string(i), "학생" + std::to_string(i), i % 2 ? "남자" : "여자", ""});
    StudentList list = makeList(students);
    // Measured with version 208, the one the tests below also use when they measure the result.
    const long long bytes = static_cast<long long>(StudentListBlock::write(list, 208).size());
    // The bytes still to be added. Asking for room 10 stops 10 bytes short of the limit, while
    // room -20 goes 20 bytes past it.
    long long fill = static_cast<long long>(SectionLineCheck::MaxContentBytes) - room - bytes;
    for (int row = 1; row <= 40 && fill > 0; ++row) {
        // A cell holds at most 2046 bytes, so the filler is spread over several notes. The letter
        // n takes one byte, which makes the number of characters equal to the number of bytes.
        const long long note = std::min(fill, 2046LL);
        list.setCell(row, StudentList::Note, std::string(static_cast<std::size_t>(note), 'n'));
        fill -= note;
    }
    return list;
}

// The whole list shares one line of limited length, so each way of growing it has to be refused
// once the line is full: typing, adding a student and entering a longer number.
void StudentListPanelTest::refusesInputThatWouldOverflowTheLine()
{
    panel->setList(classLeaving(10));
    auto* note = field<QLineEdit>("noteField");
    auto* hint = field<QLabel>("inputHint");
    // Notes are padded from row 1 downwards, so the last row is the one with the most room left in
    // its own cell. It is also the row where Enter would add a student.
    panel->selectRow(40);
    const QString before = note->text();

    // Ten more bytes fit, the rest is refused with the room left.
    clickField(note);
    pressKey(Qt::Key_End);
    typeKeys(QStringLiteral("abcdefghijklmn"));
    // Fourteen letters are typed. The first ten fill the line exactly and the last four are
    // refused.
    QCOMPARE(note->text(), before + "abcdefghij");
    QCOMPARE(StudentListBlock::write(panel->list(), 208).size(), SectionLineCheck::MaxContentBytes);
    QVERIFY2(hint->text().contains(QStringLiteral("남은 자리가 0바이트")), qPrintable(hint->text()));

    // No room for another student either, by button or by Enter.
    hint->clear();
    button(QStringLiteral("학생 추가"))->click();
    QCOMPARE(panel->list().studentCount(), 40);
    QVERIFY2(hint->text().contains(QStringLiteral("추가할 수 없습니다")), qPrintable(hint->text()));
    clickField(field<QLineEdit>("nameField"));
    pressKey(Qt::Key_Return);
    QCOMPARE(panel->list().studentCount(), 40);

    // A number one digit longer does not fit; shortening the note makes room for it.
    field<QSpinBox>("numberField")->setValue(100);
    // Going from 40 to 100 takes one byte more, and none is left, so the cell keeps the old
    // number.
    QCOMPARE(panel->list().cell(40, StudentList::Number), std::string("40"));
    clickField(note);
    pressKey(Qt::Key_End);
    // Frees exactly the one byte that the longer number needs.
    pressKey(Qt::Key_Backspace);
    // A spin box reports a new value only if it differs from the current one, so this call works
    // because the box no longer holds the 100 refused above.
    field<QSpinBox>("numberField")->setValue(100);
    QCOMPARE(panel->list().cell(40, StudentList::Number), std::string("100"));
    // The line is full again: the byte taken from the note has gone to the number.
    QCOMPARE(StudentListBlock::write(panel->list(), 208).size(), SectionLineCheck::MaxContentBytes);
}

// A list that is already too long is accepted and flagged, not cut. From then on it may shrink but
// not grow.
void StudentListPanelTest::rosterLoadedTooLongIsFlaggedAndCannotGrow()
{
    panel->setList(classLeaving(-20));
    auto* hint = field<QLabel>("inputHint");
    QVERIFY2(hint->text().contains(QStringLiteral("20바이트 깁니다")), qPrintable(hint->text()));
    auto* note = field<QLineEdit>("noteField");
    // The padding starts at row 1, so this note has text that can be shortened.
    panel->selectRow(1);
    const QString loaded = note->text();
    QVERIFY(!loaded.isEmpty());

    clickField(note);
    pressKey(Qt::Key_End);
    typeKeys(QStringLiteral("x"));
    QCOMPARE(note->text(), loaded);
    pressKey(Qt::Key_Backspace);
    QCOMPARE(note->text(), loaded.chopped(1));
    QCOMPARE(QString::fromUtf8(panel->list().cell(1, StudentList::Note)), loaded.chopped(1));
    typeKeys(QStringLiteral("x"));
    QCOMPARE(note->text(), loaded.chopped(1));
}

// The expected tooltip is the cell's source text, with the tags and the &amp; entity still written
// out.
void StudentListPanelTest::tooltipsShowNamesAndNotesAsText()
{
    // Markup in a name or a note is text: a tooltip that ran it would load /dev/zero for ever.
    const std::vector<Student> students {{"1", "<b>굵게</b>", "남자", "<i>기울임</i> &amp; 그림"},
                                         {"2", "<img src=\"/dev/zero\">", "여자", "<img src=\"/dev/zero\">"},
                                         {"3", "<a href=\"x\">링크</a>", "남자", "보통 메모"}};
    panel->setList(makeList(students));
    panel->resize(panel->minimumSizeHint().width() + 40, 400);
    auto* grid = field<QTableView>("studentGrid");
    // Taken before the first tooltip, so the check at the end measures what showing the six
    // tooltips costs.
    const long long before = test::residentBytes();
    for (int row = 0; row < static_cast<int>(students.size()); ++row) {
        const auto& student = students[static_cast<std::size_t>(row)];
        for (const auto& [column, text] :
             {std::pair {StudentList::Name, student.name}, std::pair {StudentList::Note, student.note}}) {
            clickField(grid);
            // The students are indexed from 0 here, which matches the model's rows directly.
            const QRect cell = grid->visualRect(grid->model()->index(row, column));
            QCOMPARE(test::hoverToolTip(grid->viewport(), cell.center()), QString::fromStdString(text));
        }
    }
    // 64 MiB is a generous bound for a few short texts, but an image read from an endless source
    // would soon exceed it.
    QVERIFY(test::residentBytes() - before < 64LL * 1024 * 1024);
}

// Some systems deliver Korean with each syllable split into its letters. The three syllables of
// this name become nine characters that way, and the field must put them together again before
// they are stored.
void StudentListPanelTest::decomposedKoreanIsComposed()
{
    const QString composed = QStringLiteral("김민준");
    const QString decomposed = composed.normalized(QString::NormalizationForm_D);
    // Guards the test itself: if the two forms were equal, the checks below would prove nothing.
    QVERIFY(decomposed != composed);
    auto* name = field<QLineEdit>("nameField");
    name->insert(decomposed);
    QCOMPARE(name->text(), composed);
    QCOMPARE(panel->list().cell(1, StudentList::Name), std::string("김민준"));
    QCOMPARE(field<QLabel>("inputHint")->text(), QString());

    // Pasted into the middle of a note, the cursor stays after the pasted name.
    auto* note = field<QLineEdit>("noteField");
    note->insert(QStringLiteral("반장 "));
    note->insert(decomposed);
    // Composing shortens the inserted text from nine characters to three, so the cursor has to be
    // at 3 + 3 = 6 for this mark to follow the name.
    note->insert(QStringLiteral("!"));
    QCOMPARE(note->text(), QStringLiteral("반장 김민준!"));
}

// As the test class is declared in this source file, its moc output is included below.
QTEST_MAIN(StudentListPanelTest)
#include "StudentListPanelTest.moc"
