/*
 * Runs whole seat changes through the real windows and checks what the audience sees against the
 * seating the engine computed. A test opens a document in a Runner, picks the method in the start
 * window, starts, and then drives the stage by clicks, keys or waiting. The run numbers its
 * students in reveal order, not list order, so tests that compare with the file go through names
 * or the run's order map. Panels appear and animate on timers, which is why most steps wait for a
 * visible state before they act or compare.
 */
#include "seatswap/tests/RunnerFixture.h"

#include "seating/SeatAssignmentEngine.h"
#include "seatswap/AutoShuffleStyle.h"
#include "seatswap/LotsPanel.h"
#include "seatswap/PresentationTopBar.h"
#include "seatswap/RevealPanel.h"
#include "seatswap/SeatBoard.h"
#include "seatswap/ShufflePanel.h"
#include "ui/SeatingSettingsGroup.h"

#include "core/Cp949.h"
#include "core/FileIo.h"
#include "core/SeatGridGeometry.h"
#include "ui/ColourValue.h"
#include "ui/PresentationDisplay.h"
#include "ui/tests/support/KeyboardTyping.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QSlider>

using namespace kelvora;
using namespace kelvora::test;

// Each private slot is one test with its own Runner, so no window, setting or message carries over
// from one test to the next.
class PresentationRunTest : public QObject {
    Q_OBJECT

private:
    // Sets the choices through the start window's own widgets, so it must be called before the run
    // starts. The method and order values are used as list indexes, which ties the entries of both
    // lists to the order of the constants.
    static void setMethod(Runner& runner, int method, int order = 0)
    {
        runner.window.runSettings()->methodList()->setCurrentIndex(method);
        runner.window.runSettings()->orderList()->setCurrentIndex(order);
        runner.window.runSettings()->speedSlider()->setValue(1);
    }

    // Every student stands on the seat the engine computed, and no other seat holds anyone.
    static void verifyEngineSeating(PresentationWindow& stage)
    {
        // A failed check here leaves just this helper, as QtTest macros return from the function
        // they stand in. The calling test goes on after it, though it is still reported as failed.
        const SeatRun& run = stage.run();
        for (int row = 1; row <= run.studentCount(); ++row) {
            const int seat = SeatAssignmentEngine::seatOf(run.newSeating, row);
            // This must come before the cast below: a seat of -1 would turn into a huge index.
            QVERIFY(seat >= 0);
            QCOMPARE(run.grid.student[static_cast<std::size_t>(seat)], row);
            const SeatGridView::Cell shown = stage.board().panel()->cell(seat);
            QCOMPARE(shown.text, QString::fromStdString(run.name(row)));
            QVERIFY(shown.bold);
        }
        // The loop above looks up one seat per student. Comparing cell by cell also finds a
        // student shown twice, or one left on a seat the engine kept empty.
        for (std::size_t i = 0; i < run.grid.student.size(); ++i)
            QCOMPARE(run.grid.student[i], run.newSeating[i]);
    }

private slots:
    void autoRandomRevealsEveryStudentInRevealOrder()
    {
        Runner runner;
        runner.open(smallClass());
        setMethod(runner, SeatingSettings::AutoRandom, 1); // list order reversed
        QVERIFY(runner.start());
        QVERIFY(runner.waitForCompletion());
        PresentationWindow& stage = runner.stage();
        // Meaningful after completion, when the last student has been revealed and the shown grid
        // should equal the engine's result.
        verifyEngineSeating(stage);
        // Reversed: the first row revealed is the last student of the list.
        QCOMPARE(stage.run().name(1), std::string("강수아"));
        // The bar counts revealed students, so a full run over a class of six ends at 6 of 6.
        QCOMPARE(stage.autoRandomPanel()->progress(), 6);
        QCOMPARE(stage.autoRandomPanel()->progressMaximum(), 6);
        QVERIFY(stage.autoRandomPanel()->isHidden());
        // Sounds off: nothing was opened or played.
        QVERIFY(runner.soundLog.isEmpty());
    }

    void lotDrawingTakesOneClickPerStudent()
    {
        // The panel's cycle for one student is: enabled, disabled by the click, hidden when the
        // reveal takes over, then visible and enabled for the next student. The loop follows that
        // cycle six times and checks the panel at each stage.
        Runner runner;
        runner.open(smallClass());
        setMethod(runner, SeatingSettings::LotDrawing);
        QVERIFY(runner.start());
        PresentationWindow& stage = runner.stage();
        LotsPanel* lots = stage.lotsPanel();
        for (int student = 1; student <= 6; ++student) {
            // Visible alone is not enough, since the panel is also visible but disabled just after
            // a click.
            QVERIFY(QTest::qWaitFor([&] { return lots->isVisible() && lots->isEnabled(); }, 20000));
            // Students still to draw, this one included.
            int shown = 0;
            for (int j = 1; j <= LotsPanel::LotCount; ++j)
                shown += lots->lot(j)->isVisible() ? 1 : 0;
            // Six lots for the first student, five for the second and one for the last. Lots are
            // numbered from 1, so the loop above runs up to and including LotCount.
            QCOMPARE(shown, 7 - student);
            QCOMPARE(lots->lot(1)->size(), QSize(LotLabel::Width, LotLabel::Height));
            QTest::mouseClick(lots->lot(1), Qt::LeftButton);
            // Checked without waiting: the click itself has to disable the panel, or a quick
            // second click could draw a lot for the next student.
            QVERIFY(!lots->isEnabled());
            // The last student has a single lot, so there is no second one to click.
            if (student < 6) {
                // A second click while the panel is disabled does nothing.
                QVERIFY(lots->lot(2)->isVisible());
                QTest::mouseClick(lots->lot(2), Qt::LeftButton);
                QVERIFY(lots->lot(2)->isVisible());
            }
            // The result panel is read after the lots have gone, when it shows the seat of this
            // draw.
            QVERIFY(QTest::qWaitFor([&] { return lots->isHidden(); }, 5000));
            // Draws follow the reveal order, so the n-th click belongs to row n of the run's
            // seating.
            const int seat = SeatAssignmentEngine::seatOf(stage.run().newSeating, student);
            // The audience sees a seat number, not a cell index. The board translates between the
            // two, because cells that are not seats take no number.
            QCOMPARE(stage.lotPanel()->seatNumberText(), QString::number(stage.board().seatNumber(seat)));
        }
        QVERIFY(runner.waitForCompletion());
        verifyEngineSeating(stage);
    }

    void autoShuffleKeepsGendersAndFixedSeats()
    {
        // Student 1 sits fixed on cell 0; the others shuffle among their seat genders.
        auto document = smallClass();
        // With one student fixed, the shuffle has five students left to move. Cell 0 is checked
        // once before the shuffle and once after the confirmation.
        document.grid.fixed[0] = 1;
        Runner runner;
        runner.open(document);
        setMethod(runner, SeatingSettings::AutoShuffle);
        QVERIFY(runner.start());
        PresentationWindow& stage = runner.stage();
        ShufflePanel* panel = stage.shufflePanel();
        QVERIFY(QTest::qWaitFor([&] { return panel->isVisible(); }, 20000));
        QCOMPARE(stage.run().grid.student[0], 1);

        // One button starts and stops the shuffle, so its caption tells the state: while the
        // shuffle runs it offers to stop.
        QTest::mouseClick(panel->shuffleButton(), Qt::LeftButton);
        QCOMPARE(panel->shuffleButton()->text(), QStringLiteral("그만!"));
        QTest::mouseClick(panel->hideButton(), Qt::LeftButton);
        QCOMPARE(panel->hideButton()->text(), QStringLiteral("화면 보이기"));
        // Gives the hiding animation time to move before the height is compared.
        QTest::qWait(300);
        // 150 is the height left below the viewport while the grid is shown, as the wait further
        // down confirms. Less than that means the grid is on its way out.
        QVERIFY(stage.viewportHeight() < stage.clientHeight() - 150);
        // Confirming while hidden and shuffling stops the shuffle and brings the grid back.
        QTest::mouseClick(panel->confirmButton(), Qt::LeftButton);
        // Stopping and showing the completion panel happen within the click, so both are checked
        // at once. The returning grid is animated and needs the wait below.
        QVERIFY(!stage.shuffleStyle()->shuffling());
        QVERIFY(stage.completionPanel()->isVisible());
        QVERIFY(QTest::qWaitFor([&] { return stage.viewportHeight() == stage.clientHeight() - 150; }, 5000));

        const SeatRun& run = stage.run();
        QCOMPARE(run.grid.student[0], 1);
        QList<int> seated;
        for (std::size_t i = 0; i < run.grid.student.size(); ++i) {
            const int student = run.grid.student[i];
            if (student == 0)
                continue;
            seated << student;
            // A shuffle may swap students between seats of one gender only, so each taken seat
            // must still carry the gender of the student on it.
            const bool boy = run.gender(student) == StudentList::Boy;
            QCOMPARE(run.grid.gender[i], boy ? SeatGrid::BoySeat : SeatGrid::GirlSeat);
        }
        // The shuffle leaves the students in a random order. Sorted, the list must be exactly 1 to
        // 6, which rules out a student lost or seated twice in a swap.
        std::sort(seated.begin(), seated.end());
        QCOMPARE(seated, (QList<int> {1, 2, 3, 4, 5, 6}));
    }

    // A presenter remote on the shuffle, every key through the focus: next starts and stops
    // the shuffle, and only a further next confirms; back after a stop shuffles again; "B"
    // and "." black the screen out and back; F5 and Escape go in and out of full screen.
    void presenterKeysDriveTheShuffleAndConfirmOnlyOnASecondPress()
    {
        // The test walks through the states in one go: idle, shuffling, stopped and armed,
        // shuffling again, armed once more, then confirmed. Later steps rely on the state the
        // earlier ones left, so a step cannot be moved or dropped alone.
        Runner runner;
        runner.open(smallClass());
        setMethod(runner, SeatingSettings::AutoShuffle);
        QVERIFY(runner.start());
        PresentationWindow& stage = runner.stage();
        ShufflePanel* panel = stage.shufflePanel();
        QVERIFY(QTest::qWaitFor([&] { return panel->isVisible(); }, 20000));
        PresentationDisplay* display = runner.window.display();
        // Keys are sent to the widget with the focus, and there is none until the display's window
        // is active.
        QVERIFY(QTest::qWaitForWindowActive(display));
        AutoShuffleStyle* shuffle = stage.shuffleStyle();

        pressKey(Qt::Key_B, QStringLiteral("b"));
        QVERIFY(display->blanked());
        // A different key from the one that blanked the screen, which shows that both act on the
        // same switch.
        pressKey(Qt::Key_Period, QStringLiteral("."));
        QVERIFY(!display->blanked());

        pressKey(Qt::Key_PageDown);
        QVERIFY(shuffle->shuffling());
        QCOMPARE(panel->shuffleButton()->text(), QStringLiteral("그만!"));
        // Another next key than the one that started the shuffle. Its first press stops and arms
        // the confirmation, but the completion panel must stay hidden.
        pressKey(Qt::Key_Right);
        QVERIFY(!shuffle->shuffling());
        QVERIFY(shuffle->confirmArmed());
        QCOMPARE(panel->confirmButton()->text(), QStringLiteral("한 번 더 누르면 확정!"));
        QVERIFY(stage.completionPanel()->isHidden());
        // Back: shuffle again instead of confirming.
        pressKey(Qt::Key_PageUp);
        QVERIFY(shuffle->shuffling());
        QVERIFY(!shuffle->confirmArmed());
        // The caption returns to the plain wording together with the armed state, so the button
        // does not promise a confirmation that the next press would not give.
        QCOMPARE(panel->confirmButton()->text(), QStringLiteral("결과 확정!"));
        pressKey(Qt::Key_Space, QStringLiteral(" "));
        QVERIFY(!shuffle->shuffling());
        pressKey(Qt::Key_Left);
        QVERIFY(shuffle->shuffling());
        // The shuffle is running here, so Return is a first press again: it stops and arms, as
        // Right did above.
        pressKey(Qt::Key_Return, QStringLiteral("\r"));
        QVERIFY(shuffle->confirmArmed());
        QVERIFY(stage.completionPanel()->isHidden());

        // The switch to full screen and back happens while the confirmation is armed. The Enter
        // further down depends on that state surviving both changes.
        QVERIFY(display->windowMode());
        pressKey(Qt::Key_F5);
        QVERIFY(!display->windowMode());
        QCOMPARE(display->geometry(), display->screen()->geometry());
        // The offscreen platform does not tell the application that the window made anew
        // for each mode is active again; a window manager activates it.
        QApplication::setActiveWindow(display);
        // Without a focus widget the next key would go nowhere, so the test waits until activation
        // has given the focus back.
        QTRY_VERIFY(QApplication::focusWidget());
        pressKey(Qt::Key_Escape);
        QVERIFY(display->windowMode());
        QApplication::setActiveWindow(display);
        QTRY_VERIFY(QApplication::focusWidget());

        // This is the second press: the shuffle was stopped and armed before the change of screen
        // mode, so Enter confirms without arming again.
        pressKey(Qt::Key_Enter);
        QVERIFY(stage.completionPanel()->isVisible());
        QCOMPARE(panel->confirmButton()->text(), QStringLiteral("결과 확정!"));
        // On the completion panel next and back do nothing: saving needs the mouse.
        pressKey(Qt::Key_PageDown);
        pressKey(Qt::Key_PageUp);
        QVERIFY(stage.completionPanel()->isVisible());
        // A save or a failure would have left a message, so an empty list shows that the two keys
        // started neither.
        QVERIFY(runner.dialogs.messages().isEmpty());
    }

    // Lot drawing: next draws a lot for the student, one per student, the reveal as a click
    // gives it; back has nothing to go back to. Auto random runs by itself and takes no key.
    void presenterKeysDrawTheLotsAndLeaveAutoRandomAlone()
    {
        {
            // The inner block ends the first runner before the second one is made, so two displays
            // never compete for the active window and its focus.
            Runner runner;
            runner.open(smallClass());
            setMethod(runner, SeatingSettings::LotDrawing);
            QVERIFY(runner.start());
            PresentationWindow& stage = runner.stage();
            LotsPanel* lots = stage.lotsPanel();
            QVERIFY(QTest::qWaitForWindowActive(runner.window.display()));
            for (int student = 1; student <= 6; ++student) {
                QVERIFY(QTest::qWaitFor([&] { return lots->isVisible() && lots->isEnabled(); }, 20000));
                // Back is tried while the panel waits for a draw. It must leave the panel enabled,
                // or the next press could not draw.
                pressKey(Qt::Key_PageUp);
                QVERIFY(lots->isEnabled());
                pressKey(Qt::Key_PageDown);
                QVERIFY(!lots->isEnabled());
                // A second press while the lot is revealed draws nothing more.
                pressKey(Qt::Key_PageDown);
                QVERIFY(QTest::qWaitFor([&] { return lots->isHidden(); }, 5000));
                // A second press that had drawn another lot would put the panel one student ahead,
                // and this number would belong to the wrong row.
                const int seat = SeatAssignmentEngine::seatOf(stage.run().newSeating, student);
                QCOMPARE(stage.lotPanel()->seatNumberText(), QString::number(stage.board().seatNumber(seat)));
            }
            QVERIFY(runner.waitForCompletion());
            verifyEngineSeating(stage);
        }
        Runner runner;
        runner.open(smallClass());
        setMethod(runner, SeatingSettings::AutoRandom);
        QVERIFY(runner.start());
        QVERIFY(QTest::qWaitForWindowActive(runner.window.display()));
        // The keys are sent once the reveal panel is up, so they arrive while the run is under way
        // and not before it.
        QVERIFY(QTest::qWaitFor([&] { return runner.stage().autoRandomPanel()->isVisible(); }, 20000));
        for (const int key : {Qt::Key_PageDown, Qt::Key_Space, Qt::Key_PageUp})
            pressKey(key);
        // The run must still finish by itself with the engine's seating, neither stopped nor
        // hurried into another result by the keys.
        QVERIFY(runner.waitForCompletion());
        verifyEngineSeating(runner.stage());
    }

    void shuffleTickStaysCheapAndMarksTheTwoSeats()
    {
        Runner runner;
        runner.open(smallClass());
        setMethod(runner, SeatingSettings::AutoShuffle);
        QVERIFY(runner.start());
        PresentationWindow& stage = runner.stage();
        QVERIFY(QTest::qWaitFor([&] { return stage.shufflePanel()->isVisible(); }, 20000));
        // Calls one step directly instead of starting the shuffle, so the marks come from exactly
        // one tick and no timer can add more.
        stage.shuffleStyle()->shuffleTick();
        int marked = 0;
        for (int cell = 0; cell < SeatGrid::CellCount; ++cell)
            marked += stage.board().panel()->isMarked(cell) ? 1 : 0;
        // A tick marks two seats at most, and a single marked seat is accepted too. No mark at all
        // would mean that the tick showed nothing.
        QVERIFY(marked == 1 || marked == 2);
    }

    void savedFileReopensWithTheNewSeatingInRevealOrder()
    {
        // The save writes the students in the order of the run, so the file's rows, its seats and
        // the run's rows must all agree afterwards.
        Runner runner;
        runner.open(smallClass());
        setMethod(runner, SeatingSettings::AutoRandom, 4); // by name
        QVERIFY(runner.start());
        QVERIFY(runner.waitForCompletion());
        PresentationWindow& stage = runner.stage();

        const QString path = runner.dir.filePath(QStringLiteral("result.kvc"));
        // The path has to be queued before the click, because the save asks for it while the click
        // is being handled.
        runner.dialogs.queuePath(path);
        QTest::mouseClick(runner.button(stage.completionPanel(), QStringLiteral("저장하기!")), Qt::LeftButton);
        QCOMPARE(runner.dialogs.messages().last(), QStringLiteral("저장 성공!"));

        SeatChangeDocument reopened;
        // Loaded with the editor's reader, so the test also shows that the other program accepts
        // the file without a message.
        const auto read = SeatChangeFile::load(path.toStdString(), reopened, SeatChangeFile::Reader::Editor);
        QVERIFY(read.messages.empty());
        // Sorted by name in CP949 order, and every seat refers to the sorted rows.
        std::vector<std::string> names;
        // The names are compared as CP949 bytes, because that is the order they were sorted in.
        // Comparing the UTF-8 text could give another order for some characters.
        for (int row = 1; row <= 6; ++row)
            names.push_back(cp949::fromUtf8Lossy(reopened.students.cell(row, StudentList::Name)));
        QVERIFY(std::is_sorted(names.begin(), names.end()));
        for (int row = 1; row <= 6; ++row) {
            // The same row number is looked up in the file and in the run, which works because
            // saving keeps the run's row order.
            const int seat = SeatAssignmentEngine::seatOf(reopened.grid.student, row);
            QCOMPARE(stage.run().name(row), reopened.students.cell(row, StudentList::Name));
            QCOMPARE(seat, SeatAssignmentEngine::seatOf(stage.run().newSeating, row));
        }
        QCOMPARE(reopened.lastModified, std::string("2026-12-15"));
        QCOMPARE(reopened.description, std::string("3학년 2반"));
        // The chosen order is saved as its list index, the same 4 that was set at the start.
        QCOMPARE(reopened.settings.placementOrder, 4);
        // What the editor writes for the same data is the same file, byte for byte.
        const auto bytes = readFileBytes(path.toStdString());
        QVERIFY(bytes.has_value());
        // The date must be the one the runner saved with, since it is part of the bytes compared.
        QVERIFY(*bytes == SeatChangeFile::write(reopened, CivilDate {2026, 12, 15}));
    }

    void savedFileKeepsTheRulesWithTheirStudentsAndRemembersTheReplacedSeating()
    {
        // Rules name students by row, and the run sorts the rows. In descending order of names,
        // the pair in rows 1 and 2 moves to rows 5 and 3, so numbers copied unchanged would point
        // at other students.
        auto document = smallClass();
        document.rules.keptApart = {{1, 2, SeatingRuleList::Distance::Beside}}; // 김민준, 이서연
        document.rules.frontStudents = {6}; // 강수아
        document.rules.frontRows = 2;
        // Room for two remembered seatings with none stored yet, so the replaced one is added and
        // nothing has to be dropped.
        document.rules.memoryLength = 2;
        Runner runner;
        runner.open(document);
        setMethod(runner, SeatingSettings::AutoRandom, 5); // names descending
        QVERIFY(runner.start());
        QVERIFY(runner.waitForCompletion());
        const QString path = runner.dir.filePath(QStringLiteral("ruled.kvc"));
        runner.dialogs.queuePath(path);
        QTest::mouseClick(runner.button(runner.stage().completionPanel(), QStringLiteral("저장하기!")), Qt::LeftButton);
        QCOMPARE(runner.dialogs.messages().last(), QStringLiteral("저장 성공!"));
        // The note tells of dropped seatings, so it stays hidden after an ordinary save.
        QVERIFY(runner.stage().memoryNote()->isHidden());

        SeatChangeDocument reopened;
        QVERIFY(SeatChangeFile::load(path.toStdString(), reopened, SeatChangeFile::Reader::Editor).messages.empty());
        // The checks below go by name, since the row numbers differ between the opened document
        // and the saved file.
        const auto name = [&](int row) { return QString::fromUtf8(reopened.students.cell(row, StudentList::Name)); };
        const auto& rules = reopened.rules;
        QCOMPARE(rules.keptApart.size(), std::size_t {1});
        QCOMPARE((QStringList {name(rules.keptApart[0].first), name(rules.keptApart[0].second)}),
                 (QStringList {QStringLiteral("김민준"), QStringLiteral("이서연")}));
        QCOMPARE(rules.frontStudents.size(), std::size_t {1});
        QCOMPARE(name(rules.frontStudents[0]), QStringLiteral("강수아"));
        // The seating the run replaced is the newest memory, by name in the saved rows; the
        // file's own seating is the new one, which kept the pair apart.
        QCOMPARE(rules.memory.size(), std::size_t {1});
        QList<QStringList> remembered;
        // A remembered seating is a list of runs, each holding the students who sat side by side
        // from left to right. The two rows of three in this class give two runs.
        for (const auto& run : rules.memory[0]) {
            QStringList names;
            for (const int student : run)
                names << name(student);
            remembered << names;
        }
        QCOMPARE(remembered,
                 (QList<QStringList> {{QStringLiteral("김민준"), QStringLiteral("이서연"), QStringLiteral("박도윤")},
                                      {QStringLiteral("최지우"), QStringLiteral("정하준"), QStringLiteral("강수아")}}));
        // Returns the cell of a named student in the saved file, or -1 when no row has that name.
        const auto seatOfName = [&](const QString& wanted) {
            for (int row = 1; row <= 6; ++row)
                if (name(row) == wanted)
                    return SeatAssignmentEngine::seatOf(reopened.grid.student, row);
            return -1;
        };
        const int first = seatOfName(QStringLiteral("김민준"));
        const int second = seatOfName(QStringLiteral("이서연"));
        // The row check is needed beside the difference: with 18 columns, cells 17 and 18 differ
        // by one but lie at opposite ends of two rows.
        QVERIFY(!(SeatGrid::rowOf(first) == SeatGrid::rowOf(second) && std::abs(first - second) == 1));
    }

    // 288 students, 390 kept-apart pairs and nine remembered seatings of M = 10 on a line
    // near its limit: the seating the run replaces would take the line past it, so the
    // save drops the oldest seating, says so, and the file opens again in both programs.
    void aFullRulesLineDropsTheOldestSeatingsInsteadOfRefusingTheSave()
    {
        // Seats all 288 students, shifted by 37 per turn. On turn 1, cell 0 gets student 38, cell
        // 250 gets 288 and cell 251 starts again at 1. Different turns therefore give different
        // seatings in which neighbours in a row still have consecutive numbers.
        const auto rotated = [](int turn) {
            SeatGrid::Cells seating {};
            for (int cell = 0; cell < SeatGrid::CellCount; ++cell)
                seating[static_cast<std::size_t>(cell)] = 1 + (cell + turn * 37) % 288;
            return seating;
        };
        SeatChangeDocument document;
        // One row more than there are students, because row 0 holds the column titles.
        StudentList students(289, StudentList::Columns);
        const auto header = StudentList::header();
        for (int column = 0; column < StudentList::Columns; ++column)
            students.setCell(0, column, header[static_cast<std::size_t>(column)]);
        for (int row = 1; row <= 288; ++row) {
            students.setCell(row, StudentList::Position, std::to_string(row));
            students.setCell(row, StudentList::Number, std::to_string(row));
            students.setCell(row, StudentList::Name, "학생" + std::to_string(row));
            students.setCell(row, StudentList::Gender, StudentList::Boy);
        }
        document.students = students;
        document.grid = SeatGrid::newDocument(18, 16);
        document.grid.active.fill(1);
        // The current seating is turn 9, the one the run replaces, so it must become the newest
        // memory on saving.
        document.grid.student = rotated(9);
        document.settings.notNextToPreviousDeskmate = true;
        document.rules.memoryLength = SeatingRuleList::MaxMemory;
        // The newest seating comes first: turn 8 at the front and turn 0 at the back. Nine of the
        // ten places are taken, so a drop can come from the length of the line and not from the
        // memory length.
        for (int turn = 8; turn >= 0; --turn)
            document.rules.memory.push_back(SeatingRuleList::deskmateRuns(rotated(turn)));
        // Counts the stored pairs, not the calls, so a pair that adds nothing does not shorten the
        // list. The two numbers lie 5 to 44 apart around the class: i = 0 gives 1 and 6, i = 39
        // gives 142 and 186. No student is paired with himself or with a neighbour in a rotated
        // seating.
        for (int i = 0; document.rules.keptApart.size() < 390; ++i)
            document.rules.addKeptApart(1 + (i * 11) % 288, 1 + (i * 11 + 5 + i % 40) % 288,
                                        SeatingRuleList::Distance::Beside);
        const std::size_t line = SeatChangeFile::setupLineBytes(document.settings, document.rules);
        // The upper bound makes sure that the document can be opened at all. The lower one keeps
        // it so full that one more seating cannot fit, which the rest of the test depends on.
        QVERIFY(line > 12900 && line <= SeatChangeFile::SetupLineLimit);

        Runner runner;
        runner.open(document);
        QVERIFY(runner.dialogs.messages().isEmpty());
        // Checked before the run, so that a later difference in the rules comes from saving and
        // not from opening.
        QCOMPARE(runner.window.opened().document().rules, document.rules);
        setMethod(runner, SeatingSettings::AutoShuffle);
        QVERIFY(runner.start());
        PresentationWindow& stage = runner.stage();
        // Allows more time than the small classes get, as the search and the intro handle 288
        // seats here.
        QVERIFY(QTest::qWaitFor([&] { return stage.shufflePanel()->isVisible(); }, 60000));
        // Fifty direct steps mix the seating without waiting for the shuffle's timer.
        for (int tick = 0; tick < 50; ++tick)
            stage.shuffleStyle()->shuffleTick();
        QTest::mouseClick(stage.shufflePanel()->confirmButton(), Qt::LeftButton);
        QVERIFY(stage.completionPanel()->isVisible());
        QVERIFY(stage.memoryNote()->isHidden());
        // Measured before the save, to show further down that the note appears inside the panel
        // and does not make it grow.
        const int panelBottom = stage.completionPanel()->geometry().bottom();

        const QString path = runner.dir.filePath(QStringLiteral("full.kvc"));
        runner.dialogs.queuePath(path);
        QTest::mouseClick(runner.button(stage.completionPanel(), QStringLiteral("저장하기!")), Qt::LeftButton);
        QCOMPARE(runner.dialogs.messages().last(), QStringLiteral("저장 성공!"));
        QVERIFY(stage.memoryNote()->isVisible());
        QCOMPARE(stage.memoryNote()->text(),
                 QStringLiteral("기억할 자리가 너무 많아 가장 오래된 짝꿍 기억 1번을 지웠습니다."));
        QCOMPARE(stage.completionPanel()->geometry().bottom(), panelBottom);
        QVERIFY(stage.completionPanel()->rect().contains(stage.memoryNote()->geometry()));

        // The replaced turn 9 leads, followed by turns 8 to 1. Turn 0, the oldest, is the one
        // dropped, which leaves nine seatings and matches the single one named in the note.
        std::vector<SeatingRuleList::PastSeating> expected {SeatingRuleList::deskmateRuns(rotated(9))};
        for (int turn = 8; turn >= 1; --turn)
            expected.push_back(SeatingRuleList::deskmateRuns(rotated(turn)));
        for (const auto reader : {SeatChangeFile::Reader::Editor, SeatChangeFile::Reader::Runner}) {
            SeatChangeDocument reopened;
            const auto read = SeatChangeFile::load(path.toStdString(), reopened, reader);
            QVERIFY(read.messages.empty());
            QCOMPARE(reopened.rules.memory, expected);
            // Only remembered seatings may give way to the limit: the kept-apart pairs and the
            // memory length have to come back unchanged.
            QCOMPARE(reopened.rules.keptApart, document.rules.keptApart);
            QCOMPARE(reopened.rules.memoryLength, SeatingRuleList::MaxMemory);
            QCOMPARE(reopened.grid.student, stage.run().grid.student);
        }
        // And the runner itself opens it without a word.
        const int shown = static_cast<int>(runner.dialogs.messages().size());
        QTest::mouseClick(runner.button(stage.completionPanel(), QStringLiteral("시작 화면으로")), Qt::LeftButton);
        runner.window.openPath(path);
        QCOMPARE(static_cast<int>(runner.dialogs.messages().size()), shown);
        QCOMPARE(runner.window.opened().document().rules.memory, expected);
    }

    void aSaveThatFailsIsNeverReportedAsSaved()
    {
        Runner runner;
        runner.open(smallClass());
        setMethod(runner, SeatingSettings::AutoRandom);
        QVERIFY(runner.start());
        QVERIFY(runner.waitForCompletion());
        // The folder does not exist, so the file cannot be created.
        runner.dialogs.queuePath(runner.dir.filePath(QStringLiteral("missing/folder/result.kvc")));
        QTest::mouseClick(runner.button(runner.stage().completionPanel(), QStringLiteral("저장하기!")), Qt::LeftButton);
        // Compares the whole list and not just the last message, so a success message shown before
        // the error would fail the test too.
        QCOMPARE(runner.dialogs.messages(), QStringList {QStringLiteral("저장하던 도중 오류가 발생하였습니다.")});
    }

    void returnThenSecondStartWorksFromTheFilesSeating()
    {
        // Nobody may keep a seat: the second run must compare with the file, not the first run.
        auto document = smallClass();
        document.settings.notOnSameSeatAgain = true;
        Runner runner;
        runner.open(document);
        // A copy, not a reference: it must keep the opened state even if a run changed the
        // window's document.
        const SeatChangeDocument asOpened = runner.window.opened().document();
        setMethod(runner, SeatingSettings::AutoRandom);
        // In the second pass a seating carried over from the first run would show, either as a
        // repeated seat or as a changed document.
        for (int pass = 0; pass < 2; ++pass) {
            QVERIFY(runner.start());
            QVERIFY(runner.waitForCompletion());
            const SeatRun& run = runner.stage().run();
            for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
                const int now = run.grid.student[static_cast<std::size_t>(cell)];
                // The run's rows are in reveal order, so orderMap turns the row on this cell into
                // the position in the opened list before the two are compared. Empty cells are
                // skipped, as they hold no student to look up.
                if (now != 0)
                    QVERIFY(run.orderMap[static_cast<std::size_t>(now)] !=
                            asOpened.grid.student[static_cast<std::size_t>(cell)]);
            }
            QTest::mouseClick(runner.button(runner.stage().completionPanel(), QStringLiteral("시작 화면으로")),
                              Qt::LeftButton);
            QVERIFY(runner.window.isVisible());
            QVERIFY(!runner.window.display()->isVisible());
            // Compares the complete document, so a rule, setting or seat changed by the run would
            // be noticed, not just the seating.
            QVERIFY(runner.window.opened().document() == asOpened);
        }
    }

    void teachersViewAndZoomFollowTheCells()
    {
        Runner runner;
        runner.open(smallClass());
        setMethod(runner, SeatingSettings::AutoShuffle);
        QVERIFY(runner.start());
        PresentationWindow& stage = runner.stage();
        QVERIFY(QTest::qWaitFor([&] { return stage.shufflePanel()->isVisible(); }, 20000));
        PresentationTopBar* bar = stage.topBar();
        SeatGridView* panel = stage.board().panel();
        QVERIFY(bar->teachersView()->isEnabled());
        // Read before the view is turned: a seat has to keep its number when the grid is shown
        // from the other side.
        const int numberOfCell19 = stage.board().seatNumber(19);

        bar->teachersView()->setChecked(true);
        // Cell 0 at the bottom right, the front label under the last row.
        QCOMPARE(panel->cellRect(0), QRect(32 + 17 * 50, 81 + 15 * 40, 50, 20));
        QCOMPARE(panel->frontLabelRect().top(), 81 + 15 * 40 + 20 + 25);
        // Goes from cell to rectangle and back to the cell, so drawing and mouse handling must
        // turn the grid in the same way.
        QCOMPARE(panel->cellAt(panel->cellRect(19).center()), 19);
        QCOMPARE(stage.board().seatNumber(19), numberOfCell19);
        bar->teachersView()->setChecked(false);
        QCOMPARE(panel->pos().y(), 5);

        // Twelve tries are more than the eight steps from zoom 0 to the largest. The enabled check
        // skips the clicks that are left over.
        for (int i = 0; i < 12; ++i)
            if (bar->zoomIn()->isEnabled())
                QTest::mouseClick(bar->zoomIn(), Qt::LeftButton);
        QCOMPARE(stage.run().grid.zoom, 8);
        QVERIFY(!bar->zoomIn()->isEnabled());
        QCOMPARE(panel->cellRect(0).size(), QSize(130, 52));
        QTest::mouseClick(bar->zoomOut(), Qt::LeftButton);
        // One step back from the limit must make the button usable again, not just change the
        // zoom.
        QVERIFY(bar->zoomIn()->isEnabled());
        QCOMPARE(stage.run().grid.zoom, 7);
    }

    // "맞춤" sets the largest zoom at which every active seat and the front label show on
    // the board, in both views; the file's zoom is what the run started with.
    void fitShowsTheWholeClassAsLargeAsItGoes()
    {
        Runner runner;
        runner.open(smallClass());
        setMethod(runner, SeatingSettings::AutoShuffle);
        QVERIFY(runner.start());
        PresentationWindow& stage = runner.stage();
        QVERIFY(QTest::qWaitFor([&] { return stage.shufflePanel()->isVisible(); }, 20000));
        QCOMPARE(stage.run().grid.zoom, 0);
        SeatBoard& board = stage.board();
        SeatGridView* panel = board.panel();
        // The front label changes sides with the view, so the fit is tried in both. The second
        // pass starts from the zoom that the first one chose.
        for (const bool teachersView : {false, true}) {
            stage.topBar()->teachersView()->setChecked(teachersView);
            QTest::mouseClick(stage.topBar()->fit(), Qt::LeftButton);
            const int zoom = stage.run().grid.zoom;
            QVERIFY(zoom > 0);
            const QRect shown = board.rect();
            // Starts with the front label and grows by each active cell, which gives the smallest
            // rectangle holding the whole classroom. Inactive cells are left out, as they may lie
            // outside the board.
            QRect classroom = panel->frontLabelRect();
            for (int cell = 0; cell < SeatGrid::CellCount; ++cell)
                if (stage.run().grid.active[static_cast<std::size_t>(cell)] != 0)
                    classroom |= panel->cellRect(cell);
            // Cell rectangles are relative to the panel, so they are moved by its position before
            // being compared with the board.
            classroom.translate(panel->pos());
            QVERIFY(shown.contains(classroom));
            // One step larger no longer fits the board.
            if (zoom < SeatGridGeometry::MaxZoom) {
                const SeatGrid& grid = stage.run().grid;
                const auto larger = SeatGridGeometry(zoom + 1, grid.directWidth, teachersView).classroomBox(grid);
                // Being too wide or too high is enough to rule out the larger step. The 12 pixels
                // are the margin the fit leaves in each direction.
                QVERIFY(larger.width > shown.width() - 12 || larger.height > shown.height() - 12);
            }
        }
    }

    void autoFocusGlidesAndDraggingMovesThePanel()
    {
        Runner runner;
        runner.open(smallClass());
        setMethod(runner, SeatingSettings::AutoShuffle);
        QVERIFY(runner.start());
        PresentationWindow& stage = runner.stage();
        QVERIFY(QTest::qWaitFor([&] { return stage.shufflePanel()->isVisible(); }, 20000));
        SeatBoard& board = stage.board();
        SeatGridView* panel = board.panel();

        // Unchecked, nothing glides.
        const QPoint before = panel->pos();
        // The same call is made with the box unticked and ticked, so the check box alone decides
        // whether the panel glides.
        board.autoFocus(20);
        QVERIFY(!board.focusing());
        stage.topBar()->autoFocus()->setChecked(true);
        board.autoFocus(20);
        // The panel position at which the top left corner of cell 20 lies in the middle of the
        // board.
        const QPoint target(board.width() / 2 - panel->cellRect(20).left(),
                            board.height() / 2 - panel->cellRect(20).top());
        // Half the remaining distance per tick, truncated: it settles within a pixel.
        const auto near = [&] {
            const QPoint off = panel->pos() - target;
            return std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
        };
        QVERIFY(QTest::qWaitFor(near, 3000));
        // Ends the glide before the drag, as a panel that still moved by itself would spoil the
        // position compared at the end.
        stage.topBar()->autoFocus()->setChecked(false);
        QVERIFY(!board.focusing());
        QVERIFY(before != target);

        // A drag on the seats moves the panel by the mouse's movement.
        const QPoint start = panel->cellRect(0).center();
        // Built by hand because the event must carry the held left button, which QTest::mouseMove
        // cannot pass on. Its global position is worked out here, before the drag moves the panel.
        QMouseEvent move(QEvent::MouseMove, start + QPoint(-40, 25), panel->mapToGlobal(start + QPoint(-40, 25)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        const QPoint settled = panel->pos();
        QTest::mousePress(panel, Qt::LeftButton, {}, start);
        QApplication::sendEvent(panel, &move);
        // Released at the point the move reached, so the release adds no further movement.
        QTest::mouseRelease(panel, Qt::LeftButton, {}, start + QPoint(-40, 25));
        QCOMPARE(panel->pos(), settled + QPoint(-40, 25));
    }

    void introShowsEverySeatWhateverItsGenderDigit()
    {
        // Seats of gender 2 are either-gender seats; the intro must not leave them hidden.
        auto document = classroom({{"1", "가", "남자"}, {"2", "나", "여자"}}, {{0, 0, 1}, {1, 1, 2}, {2, 2}, {3, 2}});
        Runner runner;
        runner.open(document);
        setMethod(runner, SeatingSettings::AutoShuffle);
        QVERIFY(runner.start());
        PresentationWindow& stage = runner.stage();
        QVERIFY(QTest::qWaitFor([&] { return stage.banner()->isVisible(); }, 20000));
        // Cells 0 and 1 are a boys' and a girls' seat with students, cells 2 and 3 are empty
        // either-gender seats. An intro that went through the two genders alone would leave the
        // last two hidden.
        for (const int cell : {0, 1, 2, 3})
            QVERIFY(stage.board().seatShown(cell));
    }

    void aFixedStudentWithoutAFittingSeatStillEndsTheSpin()
    {
        // A fixed boy on a girls' seat and a fixed girl on the only boys' seat: revealed in
        // reverse, the girl takes the boys' seat first and no free boys' seat is left for the
        // boy's spin, which then spins over his own seat.
        Runner runner;
        // A seat is given as cell, gender, student and whether it is fixed. Student 1, a boy, is
        // fixed on girls' seat 0 and student 2, a girl, on boys' seat 2.
        runner.open(classroom({{"1", "가", "남자"}, {"2", "나", "여자"}}, {{0, 1, 1, true}, {2, 0, 2, true}}));
        setMethod(runner, SeatingSettings::AutoRandom, 1);
        QVERIFY(runner.start());
        QVERIFY(runner.waitForCompletion());
        const SeatRun& run = runner.stage().run();
        // In reverse order the boy is row 2 of the run, so cell 0 must hold 2 and cell 2 must hold
        // 1: both stay where they were fixed.
        QCOMPARE(run.name(2), std::string("가"));
        QCOMPARE(run.grid.student[0], 2);
        QCOMPARE(run.grid.student[2], 1);
        // The panel keeps the last reveal, which is the boy's. Seat number 1 is his own cell 0.
        QCOMPARE(runner.stage().autoRandomPanel()->seatNumberText(), QStringLiteral("1"));
    }

    void aFixedStudentOnAnInactiveCellIsRevealedWithoutASeat()
    {
        // Student 3 is fixed on a cell that is not a seat: the engine gives him no seat, and
        // the reveal names no cell for him.
        auto document = classroom({{"1", "가", "남자"}, {"2", "나", "여자"}, {"3", "다", "남자"}},
                                  {{0, 0, 1}, {1, 1, 2}, {2, 0}});
        // Cell 40 is not among the seats listed above, so it stays inactive while it holds a fixed
        // student.
        document.grid.student[40] = 3;
        document.grid.fixed[40] = 1;
        // The two methods reveal through different panels, and both have to cope with a student
        // who has no cell.
        for (const int method : {SeatingSettings::AutoRandom, SeatingSettings::LotDrawing}) {
            Runner runner;
            runner.open(document);
            setMethod(runner, method);
            QVERIFY(runner.start());
            if (method == SeatingSettings::LotDrawing) {
                LotsPanel* lots = runner.stage().lotsPanel();
                // The student without a seat still draws a lot, so three clicks are needed for two
                // seats.
                for (int student = 1; student <= 3; ++student) {
                    QVERIFY(QTest::qWaitFor([&] { return lots->isVisible() && lots->isEnabled(); }, 20000));
                    QTest::mouseClick(lots->lot(1), Qt::LeftButton);
                }
            }
            QVERIFY(runner.waitForCompletion());
            const SeatRun& run = runner.stage().run();
            QCOMPARE(SeatAssignmentEngine::seatOf(run.newSeating, 3), -1);
            QCOMPARE(run.grid.student[40], 0);
            RevealPanel* panel = method == SeatingSettings::AutoRandom ? runner.stage().autoRandomPanel()
                                                                       : runner.stage().lotPanel();
            // Student 3 comes last in list order, so the panel still shows his reveal when the run
            // is complete, with the word for a fixed student in place of a number.
            QCOMPARE(panel->seatNumberText(), QStringLiteral("(고정)"));
        }
    }

    void noGenderRunGivesSeatsTheirStudentsGenders()
    {
        auto document = smallClass();
        // Adds a seventh seat, a girls' seat without a student, so that one seat stays empty in a
        // class of six.
        document.grid.active[3] = 1;
        document.grid.gender[3] = SeatGrid::GirlSeat;
        document.settings.noGenderSeparation = true;
        for (const int method : {SeatingSettings::AutoRandom, SeatingSettings::AutoShuffle}) {
            Runner runner;
            runner.open(document);
            setMethod(runner, method);
            QVERIFY(runner.start());
            if (method == SeatingSettings::AutoShuffle) {
                QVERIFY(QTest::qWaitFor([&] { return runner.stage().shufflePanel()->isVisible(); }, 20000));
                // Confirmed without shuffling, so the seat genders must already be right when the
                // method is merely shown and accepted.
                QTest::mouseClick(runner.stage().shufflePanel()->confirmButton(), Qt::LeftButton);
            }
            QVERIFY(runner.waitForCompletion());
            const SeatRun& run = runner.stage().run();
            // A taken seat gets its student's gender, 0 for a boy and 1 for a girl. An empty
            // active seat becomes 0 and a cell that is no seat becomes 2, whatever the document
            // said before.
            for (std::size_t i = 0; i < run.grid.gender.size(); ++i) {
                const int student = run.grid.student[i];
                if (student != 0)
                    QCOMPARE(run.grid.gender[i], run.gender(student) == StudentList::Boy ? 0 : 1);
                else
                    QCOMPARE(run.grid.gender[i], run.grid.active[i] != 0 ? 0 : 2);
            }
        }
    }

    void screenSettingsColourTheSeatsBeforeTheStart()
    {
        auto document = smallClass();
        document.grid.fixed[0] = 1;
        document.settings.hidePreviousSeating = true;
        for (const bool hideFixed : {false, true}) {
            Runner runner;
            // The setting is changed and applied before the run starts, since the colours are
            // checked right after the start.
            runner.settings.hideFixedSeats = hideFixed;
            runner.applyScreen();
            runner.open(document);
            setMethod(runner, SeatingSettings::AutoShuffle);
            QVERIFY(runner.start());
            // There is no wait after the start, because the first picture is what counts here:
            // once the method begins, the cells change.
            const SeatGridView* panel = runner.stage().board().panel();
            // Seat numbers instead of the previous seating, until the style starts.
            QCOMPARE(panel->cell(0).text, QStringLiteral("1"));
            QCOMPARE(panel->cell(20).text, QStringLiteral("6"));
            // Hiding fixed seats must make cell 0 look like any other boys' seat, so nobody can
            // tell that its student is fixed.
            const int expected = hideFixed ? runner.settings.boySeatColour : runner.settings.fixedSeatColour;
            QCOMPARE(panel->cell(0).background, ColourValue::toColor(expected));
            QCOMPARE(panel->cell(1).background, ColourValue::toColor(runner.settings.girlSeatColour));
            // Cell 5 is not a seat, so it has to blend into the background.
            QCOMPARE(panel->cell(5).background, ColourValue::toColor(runner.settings.backgroundColour));
        }
    }

    void soundsPlayAtTheirMomentsAndMissingOnesAreSkipped()
    {
        Runner runner(false, true);
        runner.open(smallClass());
        setMethod(runner, SeatingSettings::AutoRandom);
        QVERIFY(runner.start());
        QVERIFY(runner.waitForCompletion());
        const QStringList& log = runner.soundLog;
        // One sound per revealed student, hence six, while the closing and opening sounds belong
        // to the run and play once.
        QCOMPARE(log.count(QStringLiteral("play autorand_ok.wav")), 6);
        QCOMPARE(log.count(QStringLiteral("play end.mp3")), 1);
        QCOMPARE(log.count(QStringLiteral("play winopen.wav")), 1);
        QVERIFY(log.indexOf(QStringLiteral("play start.wav")) < log.indexOf(QStringLiteral("play autorand_ok.wav")));

        // No media beside the program: nothing plays and no repeat is armed.
        Runner bare(false, false);
        bare.open(smallClass());
        setMethod(bare, SeatingSettings::AutoShuffle);
        QVERIFY(bare.start());
        QVERIFY(QTest::qWaitFor([&] { return bare.stage().shufflePanel()->isVisible(); }, 20000));
        // A repeat armed without a sound file would run for nothing, so it must be off both after
        // the start and during the shuffle.
        QVERIFY(!bare.stage().sounds().repeating());
        QTest::mouseClick(bare.stage().shufflePanel()->shuffleButton(), Qt::LeftButton);
        QVERIFY(!bare.stage().shuffleStyle()->soundRepeating());
        // Filters for play entries alone, so other entries in the log do not matter.
        QVERIFY(bare.soundLog.filter(QStringLiteral("play ")).isEmpty());
    }
};

// Supplies main with a QApplication, which the widgets need, and runs the slots in turn. The moc
// file is included below because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_MAIN(PresentationRunTest)
#include "PresentationRunTest.moc"
