/*
 * Exercises the seat layout window as a user would, finding controls by object name, clicking or
 * typing into them, and then reading the resulting grid, the painted cells and the messages shown.
 * The tests build a new window on a temporary folder, nearly always through the same fixture, so
 * they share no state and can run in any order. Questions are answered from a scripted queue,
 * which means an answer, path or colour has to be queued before the action that asks for it. Some
 * effects, such as counters, blinking and the emptying of hidden seats, arrive from timers, so
 * those checks wait with a time limit instead of comparing at once.
 */
#include "seatswap_edit/SeatLayoutWindow.h"
#include "seatswap_edit/SeatArea.h"
#include "seatswap_edit/SeatLayoutSidePanel.h"
#include "seatswap_edit/SeatSizeGroup.h"
#include "seatswap_edit/SeatStudentPicker.h"
#include "seatswap_edit/SeatThemePanel.h"
#include "seatswap_edit/SeatThemePreview.h"

#include "core/Cp949.h"
#include "core/FileIo.h"
#include "core/SeatGridGeometry.h"
#include "core/SeatListBlock.h"
#include "core/SeatScreenSettings.h"
#include "ui/PageOpener.h"
#include "ui/ScriptedDialogs.h"
#include "ui/SeatGridView.h"
#include "ui/SeatSettingsPanel.h"
#include "ui/tests/support/KeyboardTyping.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvora;

namespace {

// Stands in for the opener that the window requires and only notes each URL in a list, so no
// outside program is started while the tests run.
class RecordingOpener : public PageOpener {
public:
    void open(const QUrl& url) override { opened << url; }
    QList<QUrl> opened;
};

// The byte-level file functions take a narrow string, so the path goes through Qt's file name
// encoding. A plain conversion could name a different file when the temporary folder's path has
// non-ASCII letters.
std::string local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Builds a list whose row 0 is the header, so that row n holds student n and the row index can
// double as the student number in the tests. Odd numbers are boys and even ones girls: roster(3)
// has two boys and one girl, the split that the counter test expects.
StudentList roster(int count)
{
    StudentList list(1, StudentList::Columns);
    const auto header = StudentList::header();
    for (int column = 0; column < StudentList::Columns; ++column)
        list.setCell(0, column, header[static_cast<std::size_t>(column)]);
    for (int row = 1; row <= count; ++row) {
        list.appendRow();
        list.setCell(row, StudentList::Number, std::to_string(row));
        list.setCell(row, StudentList::Name, "학생" + std::to_string(row));
        list.setCell(row, StudentList::Gender, row % 2 ? StudentList::Boy : StudentList::Girl);
    }
    list.renumber();
    return list;
}

// Bundles a shown window with the helpers it was built on. The students are set before the window
// is shown, and the default of five suits tests that need only a few names.
class Layout {
public:
    explicit Layout(int students = 5) : window(dialogs, opener, dir.path())
    {
        window.setStudents(roster(students));
        window.show();
    }

    // Looks through the window's whole widget tree by object name and type. A missing control ends
    // the run through qFatal with its name in the output, so callers can use the result without a
    // null check. Renaming a control in the window therefore stops the tests here.
    template <typename T = QWidget> T* child(const char* name)
    {
        auto* found = window.findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    // Clicks the button instead of setting its checked state, so the window sees the same signals
    // as from a user and may refuse the mode.
    void mode(const char* name) { child<QRadioButton>(name)->click(); }
    SeatGridView& view() { return window.seatArea().view(); }
    const SeatGrid& grid() { return window.grid(); }

    // Fills in the theme panel and confirms it. The theme is chosen before the seat count because
    // choosing one can lower that count, as from 5 to 2 in a test further down. The answer is
    // queued before the last click because the question comes up during that click. With No the
    // panel stays open, so the caller can press its button again without filling in the fields
    // anew.
    void applyTheme(int theme, int seats, int rows, bool blank, Dialogs::Answer answer)
    {
        child<QPushButton>("newTheme")->click();
        child<QListWidget>("themeList")->setCurrentRow(theme);
        child<QSpinBox>("themeSeats")->setValue(seats);
        child<QCheckBox>("themeBlankRow")->setChecked(blank);
        child<QSpinBox>("themeRows")->setValue(rows);
        dialogs.queueAnswer(answer);
        child<QPushButton>("themeOk")->click();
    }

    // The order of these members matters: the window is built from the folder's path, the dialogs
    // and the opener, so it has to be declared last. That also makes it the first to be destroyed,
    // while the objects it was given still exist.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RecordingOpener opener;
    SeatLayoutWindow window;
};

// Students 1..count seated in list order over the first ten columns of the rows.
SeatGrid seatedGrid(int count)
{
    SeatGrid grid = SeatGrid::newDocument();
    for (int student = 1; student <= count; ++student) {
        // Student 12, for example, goes to row 1, column 1, and student 30 to row 2, column 9. A
        // new grid is 11 columns wide, so a width of 10 or more unseats nobody and each narrower
        // step costs one student per filled row.
        const int cell = SeatGrid::index((student - 1) / 10, (student - 1) % 10);
        grid.active[cell] = 1;
        grid.student[cell] = student;
    }
    return grid;
}

// Counts a cell only if it is active and has a student. A student number still stored on a cell
// that is no longer active adds nothing, so a test interested in that leftover has to read the
// cell itself.
int seatedCount(const SeatGrid& grid)
{
    int count = 0;
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell)
        count += grid.active[cell] && grid.student[cell] != 0 ? 1 : 0;
    return count;
}

// Adds up the flags directly, which gives the number of seats as long as active holds only 0 or 1.
int activeCount(const SeatGrid& grid)
{
    int count = 0;
    for (const int active : grid.active)
        count += active;
    return count;
}

} // namespace

// Each private slot is run by Qt Test as a separate test. A failed QVERIFY or QCOMPARE returns
// from its slot at once, so the later steps of that test do not run, while the other tests still
// do.
class SeatLayoutWindowTest : public QObject {
    Q_OBJECT

private slots:
    void themePanelLaysOutTheThemeAfterTheQuestion()
    {
        Layout layout;
        layout.applyTheme(0, 2, 6, false, Dialogs::Answer::No);
        // No keeps the panel open and the grid as it was.
        QVERIFY(layout.window.themePanel().isVisible());
        QCOMPARE(activeCount(layout.grid()), 0);
        QVERIFY(!layout.window.seatArea().isEnabled());
        // The panel is still open with its fields as they were, so pressing the button again is
        // enough to repeat the question, this time with Yes.
        layout.dialogs.queueAnswer(Dialogs::Answer::Yes);
        layout.child<QPushButton>("themeOk")->click();
        QVERIFY(!layout.window.themePanel().isVisible());
        QVERIFY(layout.window.seatArea().isEnabled());
        // Four groups of 2 seats in 6 rows make 4 * 2 * 6 = 48. The description checked below is
        // built from the same three numbers.
        QCOMPARE(activeCount(layout.grid()), 48);
        QCOMPARE(layout.grid().themeFlag, 1);
        QCOMPARE(layout.grid().sizeMode, SeatGrid::ThemeSizeMode);
        QCOMPARE(layout.child<QLabel>("themeDescription")->text(), QStringLiteral("4분단용(2명씩 6줄)"));
        auto* size = layout.window.findChild<SeatSizeGroup*>();
        // isEnabledTo asks whether the button would be enabled if the group were, leaving out the
        // group's own state. A plain isEnabled would also fail whenever the surrounding size group
        // is locked.
        QVERIFY(layout.child<QRadioButton>("themeSize")->isEnabledTo(size));
        QVERIFY(layout.child<QRadioButton>("themeSize")->isChecked());
        QCOMPARE(layout.dialogs.messages().first(),
                 QStringLiteral("현재 자리 데이터를 덮어씌웁니다.\n계속하시겠습니까?"));
    }

    // Beside the list the panel paints the chosen theme from the cells it lays out, and
    // follows its details.
    void themePreviewShowsTheThemesOwnCells()
    {
        Layout layout;
        layout.child<QPushButton>("newTheme")->click();
        auto* preview = layout.window.findChild<SeatThemePreview*>();
        QVERIFY(preview && preview->isVisible());
        // With the panel just opened and no theme picked by the test, the preview has no seats.
        // This makes sure that the 48 seen later comes from the choice.
        QCOMPARE(activeCount(preview->grid()), 0);
        layout.child<QListWidget>("themeList")->setCurrentRow(0);
        layout.child<QSpinBox>("themeSeats")->setValue(2);
        layout.child<QSpinBox>("themeRows")->setValue(6);
        QCOMPARE(activeCount(preview->grid()), 48);
        layout.child<QSpinBox>("themeRows")->setValue(4);
        // Only the row count changed, so the preview has to follow the field by itself: 4 groups *
        // 2 seats * 4 rows = 32.
        QCOMPARE(activeCount(preview->grid()), 32);

        const QImage image = preview->grab().toImage();
        int seats = 0;
        for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
            // An empty rectangle marks a cell that the preview does not draw. Counting the others
            // must give the same 32 as the grid, which ties what is painted to the cells that
            // would be laid out.
            const QRect seat = preview->cellRect(cell);
            if (seat.isEmpty())
                continue;
            ++seats;
            QVERIFY(preview->rect().contains(seat));
            QCOMPARE(image.pixelColor(seat.topLeft()), QColor(0, 128, 255));
        }
        QCOMPARE(seats, 32);
        QVERIFY(preview->rect().contains(preview->frontLabelRect()));
        // Beside the list, not over it.
        auto* list = layout.child<QListWidget>("themeList");
        // Both geometries are relative to the parent widget, so this comparison and the next one
        // need the list and the preview to be direct children of the panel.
        QVERIFY(!list->geometry().intersects(preview->geometry()));
        QVERIFY(layout.window.themePanel().rect().contains(preview->geometry()));
    }

    // Theme 1 accepts 5 seats, and going to theme 4 must bring the field down to 2 instead of
    // keeping a number that theme does not offer. Theme 3 has no choice of seats, so the field is
    // disabled. With the blank row ticked the row field then stops at 15.
    void selectingAThemeLowersTheSeatField()
    {
        Layout layout;
        layout.child<QPushButton>("newTheme")->click();
        layout.child<QListWidget>("themeList")->setCurrentRow(1);
        layout.child<QSpinBox>("themeSeats")->setValue(5);
        layout.child<QListWidget>("themeList")->setCurrentRow(4);
        QCOMPARE(layout.child<QSpinBox>("themeSeats")->value(), 2);
        layout.child<QListWidget>("themeList")->setCurrentRow(3);
        QVERIFY(!layout.child<QSpinBox>("themeSeats")->isEnabled());
        layout.child<QCheckBox>("themeBlankRow")->setChecked(true);
        QCOMPARE(layout.child<QSpinBox>("themeRows")->maximum(), 15);
    }

    void choosingTheStoredThemeAsksAndNoKeepsTheDirectSize()
    {
        Layout layout;
        layout.applyTheme(6, 1, 3, false, Dialogs::Answer::Yes);
        layout.dialogs.queueAnswer(Dialogs::Answer::Yes); // unlock
        layout.child<QPushButton>("unlockSize")->click();
        layout.child<QRadioButton>("directSize")->click();
        QCOMPARE(layout.grid().sizeMode, SeatGrid::DirectSizeMode);
        // A copy of the whole grid, taken after the switch to direct size. Comparing against it
        // after No shows that no other field was touched, which a look at sizeMode alone would
        // miss.
        const SeatGrid direct = layout.grid();
        layout.dialogs.queueAnswer(Dialogs::Answer::No);
        layout.child<QRadioButton>("themeSize")->click();
        QCOMPARE(layout.grid(), direct);
        // The click has already moved the radio button by the time the question is answered, so
        // the window has to move it back after No. Otherwise the control and the grid would
        // disagree.
        QVERIFY(layout.child<QRadioButton>("directSize")->isChecked());
        layout.dialogs.queueAnswer(Dialogs::Answer::Yes);
        layout.child<QRadioButton>("themeSize")->click();
        QCOMPARE(activeCount(layout.grid()), 24);
    }

    void aGridFromAFileIsShownAsRead()
    {
        Layout layout;
        SeatGrid grid;
        grid.sizeMode = SeatGrid::ThemeSizeMode;
        grid.themeFlag = 1;
        grid.themeIndex = 2;
        grid.seatsPerGroupRow = 3;
        grid.themeRows = 4;
        // The grid must keep the 30 it was given, while the spin box can only show its maximum of
        // 18. If showing the grid wrote the field's value back, merely opening a file would change
        // its data and the comparison below would fail.
        grid.directWidth = 30; // beyond the field
        grid.active[100] = 1;
        grid.gender[100] = SeatGrid::EitherSeat;
        layout.window.showGrid(grid);
        QCOMPARE(layout.grid(), grid);
        QCOMPARE(layout.child<QLabel>("themeDescription")->text(), QStringLiteral("2분단용(3명씩 4줄)"));
        QVERIFY(layout.child<QRadioButton>("themeSize")->isChecked());
        QCOMPARE(layout.child<QSpinBox>("directWidth")->value(), 18);
    }

    void directSizeHidesCellsAndTheCheckEmptiesThem()
    {
        Layout layout;
        SeatGrid grid = SeatGrid::newDocument();
        // Column 10 is the last one shown at the starting width of 11, so narrowing the grid by
        // one hides just this seat and its one student, the number named in the question.
        grid.active[SeatGrid::index(0, 10)] = 1;
        grid.student[SeatGrid::index(0, 10)] = 1;
        layout.window.showGrid(grid);
        layout.dialogs.queueAnswer(Dialogs::Answer::Yes);
        layout.child<QPushButton>("unlockSize")->click();
        QCOMPARE(layout.child<QPushButton>("unlockSize")->text(), QStringLiteral("비활성화"));
        layout.dialogs.queueAnswer(Dialogs::Answer::Yes);
        layout.child<QSpinBox>("directWidth")->setValue(10);
        QCOMPARE(layout.dialogs.messages().last(),
                 QStringLiteral("자리 크기를 바꾸면 자리에 앉은 학생 1명이 자리를 잃습니다.\n계속하시겠습니까?"));
        QCOMPARE(layout.grid().shown[SeatGrid::index(0, 10)], 0);
        QCOMPARE(layout.grid().active[SeatGrid::index(0, 10)], 0);
        // The cell is hidden and made inactive at once, but the student number may stay until the
        // window's periodic check clears it, hence the wait of up to a second.
        QTRY_COMPARE_WITH_TIMEOUT(layout.grid().student[SeatGrid::index(0, 10)], 0, 1000);
    }

    void aTypedSizeIsAppliedOnceChosen()
    {
        using namespace kelvora::test;
        Layout layout(30);
        layout.window.showGrid(seatedGrid(30));
        layout.dialogs.queueAnswer(Dialogs::Answer::Yes);
        layout.child<QPushButton>("unlockSize")->click();
        auto* width = layout.child<QSpinBox>("directWidth");

        // "15" over "11": nothing is applied halfway, Enter applies 15.
        clickField(width);
        pressKey(Qt::Key_A, QString(), Qt::ControlModifier);
        typeKeys(QStringLiteral("1"));
        QCOMPARE(layout.grid().directWidth, 11);
        // Column 9 would be hidden at width 1. Its seat still being active shows that the first
        // digit of 15 was not applied as a size of its own, which would have cost most students
        // their seat.
        QCOMPARE(layout.grid().active[SeatGrid::index(0, 9)], 1);
        typeKeys(QStringLiteral("5"));
        QCOMPARE(layout.grid().directWidth, 11);
        pressKey(Qt::Key_Return);
        QCOMPARE(layout.grid().directWidth, 15);
        // Waits for two check intervals so that a check has had time to run. Widths 15 and 12 both
        // keep the ten filled columns, which is why no answer is queued for either.
        QTest::qWait(2 * SeatLayoutWindow::CheckMs);
        QCOMPARE(seatedCount(layout.grid()), 30);

        // A pause in typing applies what was typed.
        pressKey(Qt::Key_A, QString(), Qt::ControlModifier);
        typeKeys(QStringLiteral("12"));
        QCOMPARE(layout.grid().directWidth, 15);
        // No Enter is pressed here; the value is taken over once typing has paused. The limit is
        // ten times that pause so that a slow machine does not fail the test.
        QTRY_COMPARE_WITH_TIMEOUT(layout.grid().directWidth, 12, 10 * SeatSizeGroup::TypingPauseMs);

        // A size that unseats students says how many and asks; No leaves the layout.
        layout.dialogs.clear();
        layout.dialogs.queueAnswer(Dialogs::Answer::No);
        pressKey(Qt::Key_A, QString(), Qt::ControlModifier);
        typeLines({QStringLiteral("5")});
        QCOMPARE(layout.dialogs.messages(),
                 QStringList {
                     QStringLiteral("자리 크기를 바꾸면 자리에 앉은 학생 15명이 자리를 잃습니다.\n계속하시겠습니까?")});
        QCOMPARE(layout.grid().directWidth, 12);
        QCOMPARE(width->value(), 12);
        // After No nothing may be removed later either, so the test lets the periodic check run
        // before it counts the students again.
        QTest::qWait(2 * SeatLayoutWindow::CheckMs);
        QCOMPARE(seatedCount(layout.grid()), 30);
        // The arrows apply at once, and ask in the same way.
        layout.dialogs.queueAnswer(Dialogs::Answer::Yes);
        pressKey(Qt::Key_A, QString(), Qt::ControlModifier);
        typeLines({QStringLiteral("6")});
        QCOMPARE(layout.grid().directWidth, 6);
        // Width 6 hides columns 6 to 9 in three rows, so 12 of the 30 students lose their seat and
        // 18 stay.
        QTRY_COMPARE_WITH_TIMEOUT(seatedCount(layout.grid()), 18, 10 * SeatLayoutWindow::CheckMs);
        layout.dialogs.queueAnswer(Dialogs::Answer::No);
        // One step down from 6 would hide column 5 with its three students. After No both the grid
        // and the field have to be back at 6, although the arrow had already changed the field.
        pressKey(Qt::Key_Down);
        QCOMPARE(layout.grid().directWidth, 6);
        QCOMPARE(width->value(), 6);
        QCOMPARE(layout.dialogs.messages().last(),
                 QStringLiteral("자리 크기를 바꾸면 자리에 앉은 학생 3명이 자리를 잃습니다.\n계속하시겠습니까?"));
        // A size typed but not confirmed when the window goes applies to nothing.
        pressKey(Qt::Key_A, QString(), Qt::ControlModifier);
        // The test ends with the entry still pending, so the window is destroyed in the middle of
        // typing. Its shutdown must cope with that without applying the 9.
        typeKeys(QStringLiteral("9"));
    }

    // With seated students the question gains a line with their number, while the same question on
    // an empty grid, checked in the first test, goes without it. Comparing with a newly built grid
    // after No covers every field of the layout.
    void aThemeOverSeatedStudentsSaysHowManyLoseTheirSeat()
    {
        Layout layout(12);
        layout.window.showGrid(seatedGrid(12));
        layout.applyTheme(0, 2, 6, false, Dialogs::Answer::No);
        QCOMPARE(layout.dialogs.messages().last(),
                 QStringLiteral(
                     "현재 자리 데이터를 덮어씌웁니다.\n자리에 앉은 학생 12명이 자리를 잃습니다.\n계속하시겠습니까?"));
        QCOMPARE(layout.grid(), seatedGrid(12));
    }

    void aSizeChangeDropsAChosenSeatThatIsGone()
    {
        Layout layout(5);
        SeatGrid grid = SeatGrid::newDocument();
        // The seats are active but empty, so the width changes below unseat nobody and need no
        // queued answer. Only unlocking the size does.
        for (int column = 0; column < 10; ++column)
            grid.active[SeatGrid::index(0, column)] = 1;
        layout.window.showGrid(grid);
        layout.mode("modePlace");
        layout.window.clickCell(SeatGrid::index(0, 8));
        QCOMPARE(layout.window.selectedSeat(), SeatGrid::index(0, 8));
        layout.dialogs.queueAnswer(Dialogs::Answer::Yes);
        layout.child<QPushButton>("unlockSize")->click();
        layout.child<QSpinBox>("directWidth")->setValue(5);
        // Column 8 is outside the new width of 5, and -1 stands for no chosen seat. If the old
        // index stayed, the next student picked would land on a hidden cell.
        QCOMPARE(layout.window.selectedSeat(), -1);
        // Choosing a student now places nobody on the seat that is gone.
        layout.window.placeStudent(1);
        QCOMPARE(seatedCount(layout.grid()), 0);
        QCOMPARE(layout.grid().student[SeatGrid::index(0, 8)], 0);
        // A seat still there stays chosen.
        layout.window.clickCell(SeatGrid::index(0, 2));
        layout.child<QSpinBox>("directWidth")->setValue(4);
        QCOMPARE(layout.window.selectedSeat(), SeatGrid::index(0, 2));
    }

    // Walks one pair of cells through the five edit modes in turn. Each step builds on the state
    // left by the one before, so inserting or reordering clicks changes what the later checks
    // mean.
    void editModesActOnTheClickedCell()
    {
        Layout layout;
        layout.window.clickCell(0);
        QCOMPARE(layout.grid().active[0], 1);
        layout.mode("modeGender");
        layout.window.clickCell(0);
        QCOMPARE(layout.grid().gender[0], SeatGrid::GirlSeat);
        QCOMPARE(layout.view().cell(0).background, QColor(252, 54, 60));
        // Gender is changed only on active seats, so this click must leave cell 1 as a boys' seat.
        layout.window.clickCell(1); // not a seat
        QCOMPARE(layout.grid().gender[1], SeatGrid::BoySeat);

        layout.mode("modeActive");
        layout.window.clickCell(1);
        layout.mode("modePlace");
        // Entering the mode chooses the first seat by itself. Placing a student then moves the
        // choice on to the next seat, here from 0 to 1, so a class can be seated without clicking
        // each cell.
        QCOMPARE(layout.window.selectedSeat(), 0);
        QVERIFY(layout.window.findChild<SeatStudentPicker*>()->isVisible());
        layout.window.placeStudent(2);
        QCOMPARE(layout.grid().student[0], 2);
        QCOMPARE(layout.grid().gender[0], SeatGrid::GirlSeat);
        QCOMPARE(layout.window.selectedSeat(), 1);
        QCOMPARE(layout.view().cell(0).text, QStringLiteral("학생2"));

        // Placing a seated student again asks; No leaves everything.
        layout.dialogs.queueAnswer(Dialogs::Answer::No);
        layout.window.placeStudent(2);
        QCOMPARE(layout.grid().student[1], 0);

        layout.mode("modeMove");
        // Moving takes two clicks: the first marks the seat to move from, the second names the
        // target. The student number goes along and the first seat is left empty.
        layout.window.clickCell(0);
        QVERIFY(layout.view().isMarked(0));
        layout.window.clickCell(1);
        QCOMPARE(layout.grid().student[1], 2);
        QCOMPARE(layout.grid().student[0], 0);

        layout.mode("modeFixed");
        // After the move, seat 1 is the only one with a student, so it is the one chosen when the
        // mode for fixed seats starts.
        QCOMPARE(layout.window.selectedSeat(), 1);
        layout.child<QPushButton>("fixSeat")->click();
        QCOMPARE(layout.grid().fixed[1], 1);
        QCOMPARE(layout.view().cell(1).background, QColor(174, 87, 0));
    }

    void theSelectedSeatBlinksAndTheCountersFollow()
    {
        Layout layout(3);
        for (const int cell : {0, 1, 2, 3})
            layout.window.clickCell(cell);
        layout.mode("modeGender");
        layout.window.clickCell(3);
        // The counters are refreshed by a timer, so the first one is awaited and the rest are read
        // straight afterwards. The four seats are 3 for boys and 1 for girls because seat 3 was
        // switched just before.
        QTRY_COMPARE_WITH_TIMEOUT(layout.child<QLabel>("count0")->text(), QStringLiteral("4개"), 1000);
        QCOMPARE(layout.child<QLabel>("countLine0")->text(), QStringLiteral("(남자 3명, 여자 1명)"));
        QCOMPARE(layout.child<QLabel>("count1")->text(), QStringLiteral("3명"));
        QCOMPARE(layout.child<QLabel>("countLine1")->text(), QStringLiteral("(남자 2명, 여자 1명)"));
        QCOMPARE(layout.child<QLabel>("count2")->text(), QStringLiteral("0명"));

        // A spy records only what is emitted after it is created, so it has to exist before the
        // students are placed. The check further down looks at the last emission, since earlier
        // ones may still report an unfinished placement.
        QSignalSpy checked(&layout.window, &SeatLayoutWindow::placementChecked);
        layout.mode("modePlace");
        QCOMPARE(layout.window.selectedSeat(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(layout.view().isMarked(0), 1000);
        QTRY_VERIFY_WITH_TIMEOUT(!layout.view().isMarked(0), 1000);
        layout.child<QPushButton>("autoPlace")->click();
        QTRY_COMPARE_WITH_TIMEOUT(layout.child<QLabel>("count2")->text(), QStringLiteral("3명"), 1000);
        QTRY_VERIFY_WITH_TIMEOUT(!checked.isEmpty() && checked.last().at(0).toBool(), 1000);
        // Leaving the mode ends the blinking.
        layout.mode("modeActive");
        // Two blink intervals give a timer that was left running the time to mark the seat again.
        // If no seat is chosen any more, cell 0 is looked at, so that the view is asked about a
        // real cell and not about -1.
        QTest::qWait(2 * SeatLayoutWindow::BlinkMs);
        QVERIFY(!layout.view().isMarked(layout.window.selectedSeat() < 0 ? 0 : layout.window.selectedSeat()));
    }

    void placementModesNeedSeats()
    {
        Layout layout;
        layout.mode("modePlace");
        QCOMPARE(layout.dialogs.messages().last(), QStringLiteral("활성화된 자리가 하나도 없어요!"));
        // A refused mode has to fall back to the first one in both the window and its radio
        // button, as the click had already checked the other button. The fixed mode gives a
        // different message because it needs seated students, not just seats.
        QCOMPARE(layout.window.editMode(), SeatLayoutWindow::EditMode::Active);
        QVERIFY(layout.child<QRadioButton>("modeActive")->isChecked());
        layout.mode("modeFixed");
        QCOMPARE(layout.dialogs.messages().last(), QStringLiteral("학생이 지정된 자리가 하나도 없어요!"));
    }

    void automaticPlacementWithTooFewSeats()
    {
        Layout layout(30);
        // Every eleven seats the index skips 7 cells to reach the next row: 0 to 10, then 18 to
        // 28, then 36 and 37, which makes 24 seats within the visible width.
        for (int cell = 0; cell < 24; ++cell)
            layout.window.clickCell(cell + (cell / 11) * 7);
        QCOMPARE(activeCount(layout.grid()), 24);
        layout.mode("modePlace");
        layout.child<QPushButton>("autoPlace")->click();
        QCOMPARE(layout.dialogs.messages().last(),
                 QStringLiteral("활성화된 자리가 부족하여\n일부 학생은 자리에 배치되지 않았습니다."));
        auto* copy = layout.child<QTableWidget>("studentCopy");
        // 30 students on 24 seats leave 6, and the copied list shows just those. Students are
        // seated in list order, so number 25 is the first one left over.
        QCOMPARE(copy->rowCount(), 6);
        QCOMPARE(copy->item(0, 2)->text(), QStringLiteral("학생25"));
    }

    // Showing the window only copies the list: with every student seated, "지정 안된 학생만
    // 보기" stays checked, so a student added later is the one the list offers.
    void showingTheWindowKeepsTheUnseatedFilter()
    {
        Layout layout(2);
        SeatGrid grid = layout.grid();
        for (int cell = 0; cell < 2; ++cell) {
            grid.active[static_cast<std::size_t>(cell)] = 1;
            grid.student[static_cast<std::size_t>(cell)] = cell + 1;
        }
        // The window is hidden first so that the later show really runs its show handling with a
        // grid in which everybody is seated.
        layout.window.hide();
        layout.window.showGrid(grid);
        layout.window.show();
        QVERIFY(layout.child<QCheckBox>("unseatedOnly")->isChecked());
        QCOMPARE(layout.child<QTableWidget>("studentCopy")->rowCount(), 2);

        layout.window.setStudents(roster(3));
        layout.mode("modePlace");
        QVERIFY(layout.child<QCheckBox>("unseatedOnly")->isChecked());
        // Entering the placement mode is what applies the filter: of the three students two have
        // seats, so one row is left.
        QCOMPARE(layout.child<QTableWidget>("studentCopy")->rowCount(), 1);
        QCOMPARE(layout.child<QTableWidget>("studentCopy")->item(0, 2)->text(), QStringLiteral("학생3"));
    }

    // Each tool asks before it touches the grid, so No must leave it without any seat. After Yes
    // the last message is the closing report instead of the question, which the information icon
    // confirms.
    void toolsAskFirstAndReport()
    {
        Layout layout;
        layout.dialogs.queueAnswer(Dialogs::Answer::No);
        layout.child<QPushButton>("toolActivateAll")->click();
        QCOMPARE(activeCount(layout.grid()), 0);
        layout.dialogs.queueAnswer(Dialogs::Answer::Yes);
        layout.child<QPushButton>("toolActivateAll")->click();
        QCOMPARE(activeCount(layout.grid()), 66);
        QCOMPARE(layout.dialogs.messages().last(), QStringLiteral("작업 완료~~!"));
        QCOMPARE(layout.dialogs.shown().last().icon, Dialogs::Icon::Information);
    }

    void zoomStopsAtItsLimits()
    {
        Layout layout;
        // Ten clicks are more than the zoom range needs. Clicking a disabled button does nothing
        // in Qt, so the surplus clicks leave the zoom at 8.
        for (int step = 0; step < 10; ++step)
            layout.child<QPushButton>("zoomIn")->click();
        QCOMPARE(layout.grid().zoom, 8);
        QVERIFY(!layout.child<QPushButton>("zoomIn")->isEnabled());
        QCOMPARE(layout.view().cellRect(0).size(), QSize(130, 52));
        layout.child<QPushButton>("zoomOut")->click();
        QVERIFY(layout.child<QPushButton>("zoomIn")->isEnabled());
    }

    // "맞춤": the largest zoom at which the front label and every active seat show in the
    // seat area, the class in its middle.
    void fitZoomShowsTheWholeClass()
    {
        Layout layout;
        layout.window.resize(1000, 700);
        for (const int cell : {0, 1, 2, 3, 18, 19})
            layout.window.clickCell(cell);
        layout.child<QPushButton>("fitZoom")->click();
        const int zoom = layout.grid().zoom;
        QVERIFY(zoom > 0);
        QWidget& area = layout.window.seatArea();
        SeatGridView& view = layout.view();
        QRect classroom = view.frontLabelRect();
        for (const int cell : {0, 1, 2, 3, 18, 19})
            classroom |= view.cellRect(cell);
        // The view's rectangles are in its own coordinates. Adding its position turns them into
        // those of the seat area, so the test also notices a class that has the right size but is
        // scrolled out of sight.
        classroom.translate(view.pos());
        QVERIFY(area.rect().contains(classroom));
        // Shows that the chosen zoom is also the largest one: a step higher would exceed the area,
        // less 20 pixels, in at least one direction. At the maximum zoom there is no higher step
        // to compare with.
        if (zoom < SeatGridGeometry::MaxZoom) {
            const auto larger =
                SeatGridGeometry(zoom + 1, layout.grid().directWidth, false).classroomBox(layout.grid());
            QVERIFY(larger.width > area.width() - 20 || larger.height > area.height() - 20);
        }
    }

    void teachersViewDrawsCellZeroAtTheBottomRight()
    {
        Layout layout;
        layout.window.clickCell(0);
        layout.child<QPushButton>("teachersView")->click();
        QVERIFY(layout.window.teachersView());
        const QRect cell0 = layout.view().cellRect(0);
        QCOMPARE(cell0, layout.view().cellRect(0));
        // Turned round for the teacher, row 0 lies below row 5, and the front label lies below row
        // 0.
        QVERIFY(cell0.top() > layout.view().cellRect(SeatGrid::index(5, 0)).top());
        QVERIFY(layout.view().frontLabelRect().top() > cell0.bottom());
        layout.child<QPushButton>("studentsView")->click();
        QCOMPARE(layout.window.seatArea().panelPosition(), QPoint(0, 5));
    }

    void seatCsvIsTheSameInBothViews()
    {
        Layout layout;
        layout.window.clickCell(0);
        layout.window.clickCell(5);
        layout.child<QRadioButton>("label2")->click();
        const QString student = layout.dir.filePath(QStringLiteral("student.csv"));
        const QString teacher = layout.dir.filePath(QStringLiteral("teacher.csv"));
        // An export asks for a path and then a question, so both are queued for each of the two
        // calls.
        layout.dialogs.queuePath(student);
        layout.dialogs.queueAnswer(Dialogs::Answer::No);
        layout.window.exportCsv();
        layout.window.setTeachersView(true);
        layout.dialogs.queuePath(teacher);
        layout.dialogs.queueAnswer(Dialogs::Answer::No);
        layout.window.exportCsv();
        const auto bytes = readFileBytes(local(student));
        QVERIFY(bytes.has_value());
        QCOMPARE(readFileBytes(local(teacher)), bytes);
        // Equal files alone would also pass if both were wrong in the same way. Seats in cells 0
        // and 5 are numbered 1 and 2, with four empty fields between them.
        QVERIFY(bytes->find("\"1\",\"\",\"\",\"\",\"\",\"2\",") != std::string::npos);
    }

    void seatPlanFiles()
    {
        Layout layout;
        layout.window.clickCell(3);
        const QString path = layout.dir.filePath(QStringLiteral("plan.kvp"));
        layout.dialogs.queuePath(path);
        layout.window.saveSeatPlan();
        QCOMPARE(layout.dialogs.messages().last(),
                 QStringLiteral("자리 데이터에는 학생 지정 데이터가 저장되지 않습니다.\n이 점 유의해 주세요~!"));
        layout.dialogs.queuePath(layout.dir.filePath(QStringLiteral("no/such/plan.kvp")));
        layout.window.saveSeatPlan();
        QCOMPARE(layout.dialogs.messages().last(), QStringLiteral("저장하던 도중 오류가 발생하였습니다."));

        // Clicking cell 3 again switches it off, and cell 4 takes its place. The grid now differs
        // from the saved plan, so the checks at the end can tell whether the file was loaded.
        layout.window.clickCell(3);
        layout.window.clickCell(4);
        layout.mode("modePlace");
        layout.window.placeStudent(1);
        const SeatGrid before = layout.grid();
        layout.dialogs.queuePath(layout.dir.filePath(QStringLiteral("missing.kvp")));
        layout.window.openSeatPlan();
        QCOMPARE(layout.dialogs.messages().last(), QStringLiteral("파일을 열던 도중 오류가 발생하였습니다."));
        // A file that cannot be opened must leave the grid as it was, including the placed
        // student.
        QCOMPARE(layout.grid(), before);
        // Replacing a placed student asks first.
        layout.dialogs.queuePath(path);
        layout.dialogs.queueAnswer(Dialogs::Answer::No);
        layout.window.openSeatPlan();
        QCOMPARE(layout.grid(), before);
        layout.dialogs.queuePath(path);
        layout.dialogs.queueAnswer(Dialogs::Answer::Yes);
        layout.window.openSeatPlan();
        QCOMPARE(layout.grid().active[3], 1);
        QCOMPARE(layout.grid().active[4], 0);
        // The plan holds no students, so loading it also takes away the one who was placed.
        QCOMPARE(layout.grid().student[4], 0);
    }

    void printingGivesOneLandscapePage()
    {
        Layout layout;
        layout.window.resize(1010, 750);
        for (int cell = 0; cell < 20; ++cell)
            layout.window.clickCell(cell);
        layout.window.enterPrintMode();
        QVERIFY(layout.window.inPrintMode());
        QCOMPARE(layout.window.printTitle(), QStringLiteral("우리반 자리바꾸기"));
        layout.child<QCheckBox>("blackAndWhite")->setChecked(true);
        QCOMPARE(layout.view().cell(0).background, QColor(Qt::white));

        const QString pdf = layout.dir.filePath(QStringLiteral("seats.pdf"));
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // Only the paper size is set here and the orientation is left at its default, so the
        // landscape result below has to come from the window's own printing code.
        printer.setPageSize(QPageSize(QPageSize::A4));
        layout.dialogs.queuePrinterAccepted(true);
        QVERIFY(layout.window.printTo(printer));
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        const auto bytes = readFileBytes(local(pdf));
        QVERIFY(bytes.has_value());
        const QByteArray pdfBytes = QByteArray::fromStdString(*bytes);
        // The search text for a page also matches the page tree entry, whose name just has an s
        // added, so those matches are subtracted to leave the number of real pages.
        QCOMPARE(pdfBytes.count("/Type /Page") - pdfBytes.count("/Type /Pages"), 1);
        // An A4 page on its side: 842 by 595 points.
        const QRegularExpression landscapeA4(QStringLiteral("/MediaBox \\[0 0 842(\\.0+)? 595(\\.0+)?\\]"));
        QVERIFY(landscapeA4.match(QString::fromLatin1(pdfBytes)).hasMatch());
        QVERIFY(bytes->find("/Image") != std::string::npos);
        QVERIFY(layout.child<QWidget>("printBar")->isVisible());

        layout.dialogs.queuePrinterAccepted(false);
        QVERIFY(!layout.window.printTo(printer));
        // Closing the print mode has to undo its options too; otherwise the seats would stay white
        // while the user goes on editing.
        layout.child<QPushButton>("closePrint")->click();
        QVERIFY(!layout.window.inPrintMode());
        QVERIFY(!layout.child<QCheckBox>("blackAndWhite")->isChecked());
        QCOMPARE(layout.view().cell(0).background, QColor(0, 128, 255));
    }

    void aPrinterThatCannotPrintIsReported()
    {
        Layout layout;
        layout.window.enterPrintMode();
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so the PDF cannot be created and printing fails although the
        // print dialog was accepted. The user must get one error message and stay in print mode,
        // with the bar there for another try.
        printer.setOutputFileName(layout.dir.filePath(QStringLiteral("no-folder/seats.pdf")));
        layout.dialogs.queuePrinterAccepted(true);
        QVERIFY(!layout.window.printTo(printer));
        QCOMPARE(layout.dialogs.messages(), QStringList {QStringLiteral("인쇄하던 도중 오류가 발생하였습니다.")});
        QCOMPARE(layout.dialogs.shown().last().icon, Dialogs::Icon::Error);
        QVERIFY(layout.child<QWidget>("printBar")->isVisible());
    }

    void screenSettingsKeepWhatTheRunnerWroteMeanwhile()
    {
        QTemporaryDir dir;
        // The settings file is written before the window is built, which is why this test sets up
        // its own objects instead of using the shared fixture.
        const std::string file = local(dir.filePath(QString::fromLatin1(SeatScreenSettings::FileName)));
        SeatScreenSettings runner;
        runner.windowMode = true;
        QVERIFY(runner.save(file));
        ScriptedDialogs dialogs;
        RecordingOpener opener;
        SeatLayoutWindow window(dialogs, opener, dir.path());
        window.show();
        // The runner changes its own options while the editor is open.
        runner.soundsOff = true;
        runner.resolutionIndex = 1;
        // From here on the file is newer than what the window may have read when it was built.
        // Saving that older copy with a new colour would wipe out the sound and resolution options
        // set here.
        QVERIFY(runner.save(file));

        window.findChild<QPushButton*>(QStringLiteral("screenSettings"))->click();
        // The colour has to be queued before the button for the boys' seats is clicked, because
        // the click is what asks for it. That button and the confirming one are found by their
        // text, so a changed caption breaks this test.
        dialogs.queueColor(QColor(1, 2, 3));
        QPushButton* boys = nullptr;
        for (QPushButton* button : window.settingsPanel().findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("남자"))
                boys = button;
        QVERIFY(boys);
        boys->click();
        for (QPushButton* button : window.settingsPanel().findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("확인"))
                button->click();
        const SeatScreenSettings written = SeatScreenSettings::load(file);
        // A colour is stored with red in the lowest byte, then green, then blue: 1 + 2 * 256 + 3 *
        // 65536 = 197121. Swapping red and blue would give another number, which is why the three
        // parts differ.
        QCOMPARE(written.boySeatColour, 1 + 2 * 256 + 3 * 65536);
        QVERIFY(written.soundsOff);
        QVERIFY(written.windowMode);
        QCOMPARE(written.resolutionIndex, 1);
        // The window's own copy has to match the file as well, or it would go on using the old
        // colour until it is opened again.
        QCOMPARE(window.screenSettings().boySeatColour, written.boySeatColour);
    }
};

// Supplies a main function with a QApplication, which the widgets need. The generated moc code is
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(SeatLayoutWindowTest)
#include "SeatLayoutWindowTest.moc"
