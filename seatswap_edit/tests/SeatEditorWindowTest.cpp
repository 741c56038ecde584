/*
 * Drives the seat editor's main window as a user would, by clicks, keys and scripted dialog
 * answers, and checks the document, the controls and the files that result. Each test builds its
 * own Editor with a temporary folder, so no state passes from one test to the next. Documents are
 * usually written to that folder with the file code itself and then opened through the window.
 * Paths and answers must be queued before the action that asks for them, and an edited document
 * asks a question before it is replaced, unless its modified flag is cleared first.
 */
#include "seatswap_edit/SeatEditorWindow.h"
#include "seatswap_edit/SeatCheckPanel.h"
#include "seatswap_edit/SeatLayoutWindow.h"
#include "seatswap_edit/SeatRulesCheckBar.h"
#include "seatswap_edit/SeatRulesPanel.h"
#include "ui/SeatingSettingsGroup.h"

#include "core/Cp949.h"
#include "core/DateSource.h"
#include "core/FileIo.h"
#include "core/SeatChangeFile.h"
#include "core/StudentListBlock.h"
#include "ui/MediaChoiceGroup.h"
#include "ui/PageOpener.h"
#include "ui/ScriptedDialogs.h"
#include "ui/StudentListPanel.h"
#include "ui/TitleStrip.h"
#include "ui/tests/support/KeyboardTyping.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace kelvora;

namespace {

// Given to the editor as its date and to files written directly, so the expected text "2026-03-02"
// holds on whatever day the tests run.
const CivilDate Today {2026, 3, 2};

// Keeps the requested pages instead of opening them, so a test can check what would have been
// shown.
class RecordingOpener : public PageOpener {
public:
    void open(const QUrl& url) override { opened << url; }
    QList<QUrl> opened;
};

// Converts a Qt path to the byte string the file functions of the core take, in the encoding Qt
// uses for file names.
std::string local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// A class of five on the first four seats of the front row and the first of the second.
SeatChangeDocument classOfFive()
{
    SeatChangeDocument document;
    // The list starts with one row, which takes the header. Students follow from row 1, so a row
    // number is also the student number stored in the grid.
    StudentList list(1, StudentList::Columns);
    const auto header = StudentList::header();
    for (int column = 0; column < StudentList::Columns; ++column)
        list.setCell(0, column, header[static_cast<std::size_t>(column)]);
    const char* names[5] = {"가람", "나래", "다솜", "라온", "마루"};
    const char* genders[5] = {"남자", "여자", "남자", "여자", "남자"};
    for (int row = 1; row <= 5; ++row) {
        list.appendRow();
        list.setCell(row, StudentList::Number, std::to_string(row));
        list.setCell(row, StudentList::Name, names[row - 1]);
        list.setCell(row, StudentList::Gender, genders[row - 1]);
    }
    list.renumber();
    document.students = list;
    document.grid = SeatGrid::newDocument(4, 2);
    // A row of the grid has 18 cells, so cell 18 is the first of the second row.
    const int cells[5] = {0, 1, 2, 3, 18};
    for (int row = 1; row <= 5; ++row) {
        const int cell = cells[row - 1];
        document.grid.active[cell] = 1;
        document.grid.student[cell] = row;
        // Odd rows are boys and even rows girls, as in the genders above, so each student sits on
        // a seat of the matching gender.
        document.grid.gender[cell] = row % 2 == 1 ? 0 : 1;
    }
    // Cell 2 holds student 3, who is therefore the one fixed student of the class.
    document.grid.fixed[2] = 1;
    document.description = "3반";
    return document;
}

// `count` boys, "학생1" to "학생<count>", and no seats.
SeatChangeDocument classOf(int count)
{
    SeatChangeDocument document;
    StudentList list(1, StudentList::Columns);
    const auto header = StudentList::header();
    for (int column = 0; column < StudentList::Columns; ++column)
        list.setCell(0, column, header[static_cast<std::size_t>(column)]);
    for (int row = 1; row <= count; ++row) {
        list.appendRow();
        list.setCell(row, StudentList::Number, std::to_string(row));
        list.setCell(row, StudentList::Name, "학생" + std::to_string(row));
        list.setCell(row, StudentList::Gender, StudentList::Boy);
    }
    list.renumber();
    document.students = list;
    return document;
}

class Editor {
public:
    // The window is the last member, so what is passed to it here is already built, and it is
    // destroyed before them.
    Editor() : dates(Today), window(dialogs, dates, opener, dir.path()) { window.show(); }

    template <typename T = QWidget> T* child(const char* name)
    {
        // Searches by object name and type. A missing control ends the run with its name, so tests
        // use the result without a null check.
        auto* found = window.findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    QPushButton* button(const QString& caption)
    {
        // Returns the first button with this caption. A caption used by several buttons needs a
        // search by object name instead.
        for (QPushButton* candidate : window.findChildren<QPushButton*>())
            if (candidate->text() == caption)
                return candidate;
        qFatal("no button %s", qPrintable(caption));
    }

    StudentListPanel* students() { return window.findChild<StudentListPanel*>(); }
    SeatCheckPanel* checks() { return window.findChild<SeatCheckPanel*>(); }

    QString writeFile(const char* name, const SeatChangeDocument& document)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        // Saves with the file code directly, so the window's own document, path and modified flag
        // stay as they are.
        if (!SeatChangeFile::save(local(path), document, Today))
            qFatal("cannot write %s", name);
        return path;
    }

    void open(const QString& path)
    {
        // When the current document has unsaved edits, the caller must also queue an answer to the
        // save question, or clear the modified flag, before calling this.
        dialogs.queuePath(path);
        button(QStringLiteral("열기"))->click();
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    FixedDateSource dates;
    RecordingOpener opener;
    SeatEditorWindow window;
};

} // namespace

class SeatEditorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void newDocumentShowsItsDefaults()
    {
        Editor editor;
        QCOMPARE(editor.child<TitleStrip>("titleStrip")->text(), QStringLiteral("새 문서"));
        QCOMPARE(editor.child<QLabel>("dateLabel")->text(), QStringLiteral("2026-03-02"));
        QCOMPARE(editor.child<QLineEdit>("descriptionBox")->text(), QStringLiteral("(설명)"));
        // The new document's one student has no seat yet, so this check is raised from the start.
        QVERIFY(editor.checks()->isRaised(SeatCheckPanel::NotAllPlaced));
        QVERIFY(editor.checks()->isRaised(SeatCheckPanel::StudentCountChanged));
        // Filling the controls with the defaults must not count as an edit.
        QVERIFY(!editor.window.documentController().isModified());
        const SeatChangeDocument document = editor.window.document();
        QCOMPARE(document.students.studentCount(), 1);
        QCOMPARE(document.grid, SeatGrid::newDocument());
        QCOMPARE(document.settings, SeatingSettings {});
    }

    void dirtyFlag_data()
    {
        // Each row is one action on a fresh editor and the modified flag expected after it. The
        // row without an action shows that the flag starts clear, so a true in the other rows
        // comes from the action.
        QTest::addColumn<std::function<void(Editor&)>>("edit");
        QTest::addColumn<bool>("modified");
        QTest::newRow("nothing") << std::function<void(Editor&)>([](Editor&) {}) << false;
        QTest::newRow("placement method") << std::function<void(Editor&)>([](Editor& e) {
            // The index must differ from the default, since a combo box reports a change only when
            // its index really changes. The same holds for the order and the speed below.
            e.child<QComboBox>("placementMethod")->setCurrentIndex(2);
        }) << true;
        QTest::newRow("placement order") << std::function<void(Editor&)>([](Editor& e) {
            e.child<QComboBox>("placementOrder")->setCurrentIndex(4);
        }) << true;
        QTest::newRow("speed") << std::function<void(Editor&)>([](Editor& e) {
            e.child<QSlider>("speed")->setValue(1);
        }) << true;
        for (const char* box : {"noGenderSeparation", "showNote", "notNextToDeskmate", "notSameSeat", "hidePrevious"})
            QTest::newRow(box) << std::function<void(Editor&)>([box](Editor& e) { e.child<QCheckBox>(box)->click(); })
                               << true;
        QTest::newRow("description") << std::function<void(Editor&)>([](Editor& e) {
            test::typeInto(e.child<QLineEdit>("descriptionBox"), QStringLiteral("가"));
        }) << true;
        QTest::newRow("music item") << std::function<void(Editor&)>([](Editor& e) {
            QTest::keyClick(e.child<MediaChoiceGroup>("musicChoice")->itemList(), Qt::Key_Down);
        }) << true;
        QTest::newRow("picture random") << std::function<void(Editor&)>([](Editor& e) {
            e.child<MediaChoiceGroup>("pictureChoice")->randomBox()->click();
        }) << true;
        QTest::newRow("music custom") << std::function<void(Editor&)>([](Editor& e) {
            e.child<MediaChoiceGroup>("musicChoice")->customBox()->click();
        }) << true;
        QTest::newRow("music file chosen") << std::function<void(Editor&)>([](Editor& e) {
            e.child<MediaChoiceGroup>("musicChoice")->customBox()->click();
            // Ticking the custom box is itself an edit. The flag is cleared so that the result
            // depends on choosing the file alone.
            e.window.documentController().setModified(false);
            // Only the path matters here: the file is not created.
            e.dialogs.queuePath(e.dir.filePath(QStringLiteral("song.mp3")));
            e.child<MediaChoiceGroup>("musicChoice")->browseButton()->click();
        }) << true;
        QTest::newRow("student added") << std::function<void(Editor&)>([](Editor& e) {
            e.button(QStringLiteral("학생 추가"))->click();
        }) << true;
        QTest::newRow("student list loaded") << std::function<void(Editor&)>([](Editor& e) {
            const QString path = e.dir.filePath(QStringLiteral("class.kvl"));
            // Written directly to disk, so that loading it through the button is the only action
            // on the window.
            StudentListFile::save(local(path), classOfFive().students, 208);
            e.dialogs.queuePath(path);
            e.button(QStringLiteral("불러오기"))->click();
        }) << true;
        // Opening the layout window counts as an edit even when no seat is touched. The window is
        // hidden again so that it does not stay open.
        QTest::newRow("seat editing opened") << std::function<void(Editor&)>([](Editor& e) {
            e.button(QStringLiteral("자리 편집하기"))->click();
            e.window.layoutWindow().hide();
        }) << true;
        QTest::newRow("file opened") << std::function<void(Editor&)>([](Editor& e) {
            // The edit makes the following open ask whether to save. The answer No lets the file
            // load, and the loaded document starts unmodified.
            e.child<QCheckBox>("showNote")->click();
            e.dialogs.queueAnswer(Dialogs::Answer::No);
            e.open(e.writeFile("a.kvc", classOfFive()));
        }) << false;
        QTest::newRow("saved") << std::function<void(Editor&)>([](Editor& e) {
            e.child<QCheckBox>("showNote")->click();
            // A new document has no file yet, so saving asks for this path.
            e.dialogs.queuePath(e.dir.filePath(QStringLiteral("b.kvc")));
            e.button(QStringLiteral("저장"))->click();
        }) << false;
    }

    void dirtyFlag()
    {
        QFETCH(std::function<void(Editor&)>, edit);
        QFETCH(bool, modified);
        Editor editor;
        edit(editor);
        QCOMPARE(editor.window.documentController().isModified(), modified);
    }

    void closeQuestion_data()
    {
        // The answer is kept as a plain integer, which a test table can hold without registering a
        // type, and is cast back in the test.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("choosePath");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes, saved") << int(Dialogs::Answer::Yes) << true << true << true;
        // A save that did not happen keeps the window and the edits.
        QTest::newRow("yes, save cancelled") << int(Dialogs::Answer::Yes) << false << false << false;
        QTest::newRow("no") << int(Dialogs::Answer::No) << false << true << false;
        QTest::newRow("cancel") << int(Dialogs::Answer::Cancel) << false << false << false;
    }

    void closeQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, choosePath);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        Editor editor;
        // Some edit is needed, since an unmodified window would close without the question.
        editor.child<QCheckBox>("notSameSeat")->click();
        const QString path = editor.dir.filePath(QStringLiteral("closing.kvc"));
        editor.dialogs.queueAnswer(static_cast<Dialogs::Answer>(answer));
        if (choosePath)
            editor.dialogs.queuePath(path);
        // close() tells whether the window accepted. A Yes without a queued path counts as a
        // cancelled save and must leave the window open.
        QCOMPARE(editor.window.close(), closed);
        QCOMPARE(editor.dialogs.messages().first(), QStringLiteral("현재 열려 있는 파일을 저장하시겠습니까?"));
        QCOMPARE(editor.dialogs.shown().first().caption, QStringLiteral("자리 편집하기"));
        QCOMPARE(QFile::exists(path), saved);
    }

    void openingShowsTheFileAndAFailedOpenKeepsTheDocument()
    {
        Editor editor;
        const QString path = editor.writeFile("class.kvc", classOfFive());
        editor.open(path);
        QCOMPARE(editor.child<TitleStrip>("titleStrip")->text(), path);
        QCOMPARE(editor.window.document().students, classOfFive().students);
        QCOMPARE(editor.window.layoutWindow().grid(), classOfFive().grid);
        QCOMPARE(editor.child<QLineEdit>("descriptionBox")->text(), QStringLiteral("3반"));
        QVERIFY(!editor.checks()->isRaised(SeatCheckPanel::StudentCountChanged));

        // This edit makes the second open ask first, and the answer No lets it go on to the file
        // that does not exist.
        editor.child<QCheckBox>("hidePrevious")->click();
        editor.dialogs.queueAnswer(Dialogs::Answer::No);
        editor.open(editor.dir.filePath(QStringLiteral("missing.kvc")));
        QCOMPARE(editor.dialogs.messages().last(), QStringLiteral("파일을 열던 도중 오류가 발생하였습니다."));
        QCOMPARE(editor.child<TitleStrip>("titleStrip")->text(), path);
        QCOMPARE(editor.window.document().students, classOfFive().students);
        // Answering No does not drop the edits by itself: while the open fails, the document stays
        // in place and is still modified.
        QVERIFY(editor.window.documentController().isModified());
    }

    void deletingAStudentKeepsEverySeatWithItsStudent()
    {
        Editor editor;
        editor.open(editor.writeFile("class.kvc", classOfFive()));
        // Student 3 sits on cell 2. Deleting the row empties that cell, and students 4 and 5
        // become 3 and 4 on the cells they already had, 3 and 18.
        editor.students()->selectRow(3);
        editor.button(QStringLiteral("선택 학생 삭제"))->click();
        const SeatGrid& grid = editor.window.layoutWindow().grid();
        QCOMPARE(grid.student[0], 1);
        QCOMPARE(grid.student[1], 2);
        QCOMPARE(grid.student[2], 0);
        QCOMPARE(grid.student[3], 3);
        QCOMPARE(grid.student[18], 4);
        // Loading the file had left this check lowered; deleting a student raises it.
        QVERIFY(editor.checks()->isRaised(SeatCheckPanel::StudentCountChanged));
    }

    void draggingAStudentRowKeepsEverySeatWithItsStudent()
    {
        Editor editor;
        editor.open(editor.writeFile("class.kvc", classOfFive()));
        // Reads the names in cell order, leaving out empty cells. Stored numbers change when a row
        // is dragged, but this sequence stays the same as long as each seat still points to its
        // student.
        const auto seatedNames = [&editor] {
            QStringList names;
            const StudentList& list = editor.window.document().students;
            for (const int student : editor.window.layoutWindow().grid().student)
                if (student != 0)
                    names << QString::fromUtf8(list.cell(student, StudentList::Name));
            return names;
        };
        const QStringList before = seatedNames();
        auto* grid = editor.students()->findChild<QTableView*>();
        QVERIFY(grid);
        // Moves the first student to the fourth place: student 1 becomes 4, students 2 to 4 become
        // 1 to 3, and student 5 keeps its number.
        grid->verticalHeader()->moveSection(0, 3);
        const StudentList list = editor.window.document().students;
        QCOMPARE(list.cell(4, StudentList::Name), std::string("가람"));
        // The position column must follow the new order, not travel with the dragged rows.
        for (int row = 1; row <= 5; ++row)
            QCOMPARE(list.cell(row, StudentList::Position), std::to_string(row));
        QCOMPARE(seatedNames(), before);
        QCOMPARE(editor.window.layoutWindow().grid().student[0], 4);
        QVERIFY(editor.window.documentController().isModified());
    }

    void rulesPanelEditsTheRulesAndTheyFollowTheStudents()
    {
        Editor editor;
        editor.open(editor.writeFile("class.kvc", classOfFive()));
        QVERIFY(!editor.window.documentController().isModified());
        // Keys go to the focus widget, which only an active window has.
        editor.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor.window));
        QTest::mouseClick(editor.child<QPushButton>("rulesButton"), Qt::LeftButton);
        SeatRulesPanel& panel = editor.window.rulesPanel();
        QVERIFY(panel.isVisible());

        // 가람 and 라온 kept around-apart.
        panel.firstStudentList()->setCurrentIndex(0);
        panel.secondStudentList()->setCurrentIndex(3);
        panel.distanceList()->setCurrentIndex(1);
        QTest::mouseClick(panel.addPairButton(), Qt::LeftButton);
        QVERIFY(editor.window.documentController().isModified());
        QCOMPARE(panel.pairList()->item(0)->text(), QStringLiteral("1. 가람 - 4. 라온 (주변 금지)"));

        // 마루 ticked with the space key, as a front student of the first two rows.
        QListWidget* front = panel.frontList();
        // The click goes to the middle of the item, which makes it current and gives the list the
        // focus. The space key then changes its tick. Item 4 is student 5.
        QTest::mouseClick(front->viewport(), Qt::LeftButton, {}, front->visualItemRect(front->item(4)).center());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // The click gives the box the focus, and one step up takes the front rows from 1 to 2.
        QTest::mouseClick(panel.frontRowsBox(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        // Three seat changes remembered, which takes the deskmate rule.
        QVERIFY(!panel.memoryBox()->isEnabled());
        QTest::mouseClick(editor.child<QCheckBox>("notNextToDeskmate"), Qt::LeftButton);
        QVERIFY(panel.memoryBox()->isEnabled());
        QTest::mouseClick(panel.memoryBox(), Qt::LeftButton);
        // Three steps up from 0 give the memory length 3 expected below.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);

        SeatingRuleList expected;
        expected.keptApart = {{1, 4, SeatingRuleList::Distance::Around}};
        expected.frontStudents = {5};
        expected.frontRows = 2;
        expected.memoryLength = 3;
        QCOMPARE(editor.window.document().rules, expected);

        // 나래 deleted: everyone after her moves up, the rules with them.
        editor.students()->selectRow(2);
        editor.button(QStringLiteral("선택 학생 삭제"))->click();
        // With student 2 gone, 4 becomes 3 in the pair and 5 becomes 4 among the front students.
        // Student 1 stands before the deleted row and keeps its number.
        expected.keptApart = {{1, 3, SeatingRuleList::Distance::Around}};
        expected.frontStudents = {4};
        QCOMPARE(editor.window.document().rules, expected);
        QCOMPARE(panel.pairList()->item(0)->text(), QStringLiteral("1. 가람 - 3. 라온 (주변 금지)"));

        // 가람 dragged to the end of the list.
        editor.students()->findChild<QTableView*>()->verticalHeader()->moveSection(0, 3);
        // The move turns 1 into 4, 3 into 2 and 4 into 3. The pair 1 and 3 becomes 4 and 2: each
        // side is renumbered in place and the two are not put in ascending order.
        expected.keptApart = {{4, 2, SeatingRuleList::Distance::Around}};
        expected.frontStudents = {3};
        QCOMPARE(editor.window.document().rules, expected);

        // The pair deleted; the file holds the rest and reads back the same.
        panel.pairList()->setCurrentRow(0);
        QTest::mouseClick(panel.deletePairButton(), Qt::LeftButton);
        expected.keptApart.clear();
        const QString path = editor.dir.filePath(QStringLiteral("ruled.kvc"));
        editor.dialogs.queuePath(path);
        QVERIFY(editor.window.documentController().saveAs());
        SeatChangeDocument read;
        // Read with the runner's reader, so the test also shows that the runner accepts what the
        // editor wrote, without a message.
        QVERIFY(SeatChangeFile::load(local(path), read, SeatChangeFile::Reader::Runner).messages.empty());
        QCOMPARE(read.rules, expected);
        // The front student 3 in the file is still the one ticked at the start, after one deletion
        // and one move.
        QCOMPARE(read.students.cell(3, StudentList::Name), std::string("마루"));
    }

    // The memory counts only under the deskmate rule: without it its box is disabled, with
    // the reason in its tooltip. A visible line says what M counts.
    void memoryBoxFollowsTheDeskmateRuleAndSaysWhatItCounts()
    {
        Editor editor;
        auto document = classOfFive();
        // A stored length of 2 while the deskmate rule is off: the value is kept and described,
        // although its box is disabled.
        document.rules.memoryLength = 2;
        document.rules.memory = {{{1, 2}}};
        editor.open(editor.writeFile("class.kvc", document));
        editor.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor.window));
        QTest::mouseClick(editor.child<QPushButton>("rulesButton"), Qt::LeftButton);
        SeatRulesPanel& panel = editor.window.rulesPanel();
        QCheckBox* deskmate = editor.child<QCheckBox>("notNextToDeskmate");
        const QString reason = QStringLiteral(
            "\"이전 짝꿍과 같은 자리 안앉게 하기\"가 꺼져 있어 짝꿍 기억을 쓰지 않습니다.");
        QVERIFY(!panel.memoryBox()->isEnabled());
        QCOMPARE(panel.memoryBox()->toolTip(), reason);
        QVERIFY(panel.memoryMeaning()->isVisible());
        QCOMPARE(panel.memoryMeaning()->text(),
                 QStringLiteral("지금 자리의 짝꿍과, 그 전 2번의 자리바꾸기 짝꿍을 피합니다."));

        QTest::mouseClick(deskmate, Qt::LeftButton);
        QVERIFY(panel.memoryBox()->isEnabled());
        QVERIFY(panel.memoryBox()->toolTip() != reason);
        // The click gives the box the focus; two steps down then take the length from 2 to 0,
        // where the line below speaks of the present deskmate alone.
        QTest::mouseClick(panel.memoryBox(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(editor.window.document().rules.memoryLength, 0);
        QCOMPARE(panel.memoryMeaning()->text(), QStringLiteral("지금 자리의 짝꿍만 피합니다."));

        // A file read with the rule on enables it; a new document has it off again.
        document.settings.notNextToPreviousDeskmate = true;
        // Clears the flag left by the edits above, so that opening the next file asks nothing. No
        // answer is queued for it.
        editor.window.documentController().setModified(false);
        editor.open(editor.writeFile("on.kvc", document));
        QVERIFY(panel.memoryBox()->isEnabled());
        editor.window.documentController().setModified(false);
        editor.button(QStringLiteral("New"))->click();
        QVERIFY(!panel.memoryBox()->isEnabled());
        QCOMPARE(panel.memoryBox()->toolTip(), reason);
    }

    // Rules within 1,000 bytes of what the "@setup@" line holds show a warning; an addition
    // beyond the line is refused where it is made.
    void rulesNearTheLineLimitAreWarnedAndAdditionsBeyondItRefused()
    {
        Editor editor;
        editor.open(editor.writeFile("small.kvc", classOfFive()));
        editor.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor.window));
        QTest::mouseClick(editor.child<QPushButton>("rulesButton"), Qt::LeftButton);
        SeatRulesPanel& panel = editor.window.rulesPanel();
        QVERIFY(panel.lineHint()->isHidden());

        // Pairs of three-digit students up to the last few bytes, then front students to
        // leave at most one byte free.
        auto document = classOf(288);
        // Measures the line as the file code would write it, from the document as it stands at
        // each call.
        const auto bytes = [&] { return SeatChangeFile::setupLineBytes(document.settings, document.rules); };
        const std::size_t limit = SeatChangeFile::SetupLineLimit;
        // Stops once fewer than 10 bytes are free, so that adding one more pair cannot pass the
        // limit.
        for (int first = 100; first <= 288 && bytes() + 10 <= limit; ++first) {
            for (int second = first + 1; second <= 288 && bytes() + 10 <= limit; ++second)
                document.rules.addKeptApart(first, second, SeatingRuleList::Distance::Beside);
        }
        // The sizes are unsigned, so this subtraction relies on the line never being longer than
        // the limit. The loop keeps that true by trying each student on a copy and taking over the
        // copy only when it fits.
        for (int student = 1; student <= 288 && limit - bytes() >= 2; ++student) {
            SeatingRuleList next = document.rules;
            next.setFront(student, true);
            if (SeatChangeFile::setupLineBytes(document.settings, next) <= limit)
                document.rules = next;
        }
        // At most one byte is free, so neither a pair nor a front student can be added any more.
        QVERIFY(bytes() <= limit && bytes() + 1 >= limit);
        editor.window.documentController().setModified(false);
        editor.open(editor.writeFile("full.kvc", document));
        QCOMPARE(editor.window.document().rules, document.rules);
        QVERIFY(panel.lineHint()->isVisible());
        QVERIFY(panel.lineHint()->text().startsWith(QStringLiteral("자리 규칙이 파일 한 줄의 한도에 가깝습니다(")));
        QVERIFY(panel.lineHint()->text().contains(QStringLiteral("/ 13,997바이트")));
        // Showing the warning is not an edit.
        QVERIFY(!editor.window.documentController().isModified());

        const QString refusal = QStringLiteral(
            "더하면 파일 한 줄에 담을 수 있는 13,997바이트를 넘어 더하지 않았습니다.");
        // Students 1 and 2 are in no pair yet, as the filling began with student 100, so the
        // refusal can only come from the limit.
        panel.firstStudentList()->setCurrentIndex(0);
        panel.secondStudentList()->setCurrentIndex(1);
        QTest::mouseClick(panel.addPairButton(), Qt::LeftButton);
        QCOMPARE(panel.lineHint()->text(), refusal);
        QCOMPARE(editor.window.document().rules, document.rules);

        // The filling took front students from the lowest number up. The first one it left out is
        // the one to tick here.
        int notFront = 1;
        while (document.rules.isFront(notFront))
            ++notFront;
        QListWidget* front = panel.frontList();
        QListWidgetItem* item = front->item(notFront - 1);
        // The click below needs the item inside the visible part of the list.
        front->scrollToItem(item);
        QTest::mouseClick(front->viewport(), Qt::LeftButton, {}, front->visualItemRect(item).center());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // The refused tick must go back, or the list would show a front student the rules do not
        // hold.
        QCOMPARE(item->checkState(), Qt::Unchecked);
        QCOMPARE(panel.lineHint()->text(), refusal);
        QCOMPARE(editor.window.document().rules, document.rules);
        QVERIFY(!editor.window.documentController().isModified());

        // Room made by a deleted pair lets the next one in, and the warning is back.
        panel.pairList()->setCurrentRow(0);
        QTest::mouseClick(panel.deletePairButton(), Qt::LeftButton);
        // The same pair of students 1 and 2 is still chosen in the lists. It is shorter than the
        // deleted pair of three-digit numbers, so it now fits.
        QTest::mouseClick(panel.addPairButton(), Qt::LeftButton);
        // A new pair goes to the end of the list, so the last one is the pair just added.
        QCOMPARE(editor.window.document().rules.keptApart.back().first, 1);
        QVERIFY(panel.lineHint()->text().startsWith(QStringLiteral("자리 규칙이 파일 한 줄의 한도에 가깝습니다(")));
    }

    void layoutCheckShowsTheRulesTheLayoutBreaks()
    {
        Editor editor;
        auto document = classOfFive();
        // The whole class in front, with one front row: 5 students for the 4 seats of that row.
        // The boys are 1, 3 and 5, while the row has boys' seats only on cells 0 and 2.
        document.rules.frontStudents = {1, 2, 3, 4, 5};
        editor.open(editor.writeFile("class.kvc", document));
        SeatRulesCheckBar& check = editor.window.layoutWindow().rulesCheck();
        QVERIFY(check.text().contains(QStringLiteral("앞자리 학생 5명이 앞 1줄의 자리 4개보다 많습니다.")));
        QVERIFY(check.text().contains(QStringLiteral("앞자리 남학생 3명이 앞 1줄의 남자 자리 2개보다 많습니다.")));
        // With two front rows the second row's seat joins the four of the first.
        editor.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor.window));
        QTest::mouseClick(editor.child<QPushButton>("rulesButton"), Qt::LeftButton);
        SeatRulesPanel& panel = editor.window.rulesPanel();
        QTest::mouseClick(panel.frontRowsBox(), Qt::LeftButton);
        // Two front rows add cell 18, a boys' seat. That gives 5 seats for 5 students and 3 boys'
        // seats for 3 boys, so both complaints go.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(check.text(), QStringLiteral("자리 규칙: 이 배치로 지킬 수 있습니다."));
        // Two fixed side by side and kept apart: impossible whatever the search does.
        auto fixedPair = classOfFive();
        // Student 2 on cell 1 joins student 3, already fixed on cell 2 beside it. Neither can
        // move, so the pair can never be separated.
        fixedPair.grid.fixed[1] = 1;
        fixedPair.rules.keptApart = {{2, 3, SeatingRuleList::Distance::Beside}};
        editor.window.documentController().setModified(false);
        editor.open(editor.writeFile("pair.kvc", fixedPair));
        QCOMPARE(check.text(),
                 QStringLiteral(
                     "자리 규칙을 지킬 수 없습니다:\n· 짝 금지 나래, 다솜: 두 학생이 붙은 고정 자리에 있습니다."));
    }

    void checkItemOneFollowsThePlacement()
    {
        Editor editor;
        editor.open(editor.writeFile("class.kvc", classOfFive()));
        // The check runs periodically, not at once after a change, so the test waits up to a
        // second for it. All five students are seated in the file.
        QTRY_VERIFY_WITH_TIMEOUT(!editor.checks()->isRaised(SeatCheckPanel::NotAllPlaced), 1000);
        editor.button(QStringLiteral("학생 추가"))->click();
        // The added student has no seat, which raises the check again at its next run.
        QTRY_VERIFY_WITH_TIMEOUT(editor.checks()->isRaised(SeatCheckPanel::NotAllPlaced), 1000);
    }

    void aSavedFileReadsBackInTheRunnerWithTheSameSeating()
    {
        Editor editor;
        editor.open(editor.writeFile("class.kvc", classOfFive()));
        // An edit that differs from the file, so the value read back below shows that the window's
        // settings were saved, not the old file's.
        editor.child<QComboBox>("placementMethod")->setCurrentIndex(1);
        const QString path = editor.dir.filePath(QStringLiteral("saved.kvc"));
        editor.dialogs.queuePath(path);
        QVERIFY(editor.window.documentController().saveAs());
        SeatChangeDocument read;
        const auto result = SeatChangeFile::load(local(path), read, SeatChangeFile::Reader::Runner);
        QVERIFY(result.opened);
        // The runner's reader must find nothing to report, besides opening the file.
        QVERIFY(result.messages.empty());
        QCOMPARE(read.students, classOfFive().students);
        QCOMPARE(read.grid, classOfFive().grid);
        QCOMPARE(read.settings.placementMethod, 1);
        QCOMPARE(read.lastModified, std::string("2026-03-02"));
    }

    void aClassEnteredByKeyboardIsSaved()
    {
        using namespace kelvora::test;
        Editor editor;
        // Names and Enter, then the number and the gender of the last by Tab and the arrows.
        clickField(editor.child("nameField"));
        // Enter after each name takes it over as a student and leaves the field ready for the
        // next. The fourth name is typed without Enter, so its other fields can still be filled
        // in.
        typeLines({QStringLiteral("김민준"), QStringLiteral("이서연"), QStringLiteral("박지호")});
        typeKeys(QStringLiteral("최유나"));
        // Going back one field reaches the number. Selecting its whole text first makes the typed
        // 12 replace the proposed number instead of joining it.
        pressKey(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), editor.child("numberField"));
        pressKey(Qt::Key_A, QString(), Qt::ControlModifier);
        typeKeys(QStringLiteral("12"));
        // The first Tab returns to the name and the second reaches the gender list, where one step
        // down turns boy into girl.
        pressKey(Qt::Key_Tab);
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), editor.child("genderList"));
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), editor.child("noteField"));
        typeKeys(QStringLiteral("반장"));
        const QString path = editor.dir.filePath(QStringLiteral("typed.kvc"));
        editor.dialogs.queuePath(path);
        // The note was typed without Enter and without leaving the field, so saving must also take
        // in what is still being edited.
        QVERIFY(editor.window.documentController().saveAs());

        SeatChangeDocument read;
        QVERIFY(SeatChangeFile::load(local(path), read, SeatChangeFile::Reader::Editor).opened);
        const StudentList& students = read.students;
        QCOMPARE(students.studentCount(), 4);
        const char* names[4] = {"김민준", "이서연", "박지호", "최유나"};
        for (int row = 1; row <= 4; ++row)
            QCOMPARE(students.cell(row, StudentList::Name), std::string(names[row - 1]));
        // The third student was entered by name alone, so the number comes from the position in
        // the list. Only the fourth was given another one.
        QCOMPARE(students.cell(3, StudentList::Number), std::string("3"));
        QCOMPARE(students.cell(4, StudentList::Number), std::string("12"));
        QCOMPARE(students.cell(4, StudentList::Gender), std::string(StudentList::Girl));
        QCOMPARE(students.cell(4, StudentList::Note), std::string("반장"));
        QCOMPARE(students.cell(1, StudentList::Gender), std::string(StudentList::Boy));
    }

    void aFailedSaveIsReportedAndKeepsTheFlag()
    {
        Editor editor;
        editor.child<QCheckBox>("showNote")->click();
        // The folder does not exist, so the file cannot be created and the save has to fail after
        // a path was chosen.
        editor.dialogs.queuePath(editor.dir.filePath(QStringLiteral("no/such/folder/x.kvc")));
        QVERIFY(!editor.window.documentController().save());
        QCOMPARE(editor.dialogs.messages().last(), QStringLiteral("저장하던 도중 오류가 발생하였습니다."));
        QVERIFY(editor.window.documentController().isModified());
    }

    void version203KeepsTheNewerSettings()
    {
        Editor editor;
        const QString path = editor.writeFile("old.kvc", classOfFive());
        QByteArray bytes = QByteArray::fromStdString(readFileBytes(local(path)).value());
        // Turns the file into one of version 203 by changing the number alone. The rest stays as
        // written for 208, so any difference in loading comes from the version.
        bytes.replace("@version@\r\n208", "@version@\r\n203");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        for (const char* box : {"notNextToDeskmate", "notSameSeat", "hidePrevious"})
            editor.child<QCheckBox>(box)->click();
        editor.dialogs.queueAnswer(Dialogs::Answer::No);
        editor.open(path);
        for (const char* box : {"notNextToDeskmate", "notSameSeat", "hidePrevious"})
            QVERIFY2(editor.child<QCheckBox>(box)->isChecked(), box);
        QVERIFY(!editor.child<QCheckBox>("showNote")->isChecked());
    }

    void studentListExportsAskToOpenTheFile()
    {
        Editor editor;
        const QString path = editor.dir.filePath(QStringLiteral("list.csv"));
        editor.dialogs.queuePath(path);
        editor.dialogs.queueAnswer(Dialogs::Answer::Yes);
        // Several menus may have an entry with this caption, so the title of the menu that owns
        // the action selects the one for the student list.
        for (QAction* action : editor.window.findChildren<QAction*>())
            if (action->text() == QStringLiteral("CSV 파일(엑셀에서 지원) (*.csv)...") &&
                action->parent()->property("title").toString().startsWith(QStringLiteral("학생")))
                action->trigger();
        QCOMPARE(editor.dialogs.messages().last(),
                 QStringLiteral("저장이 완료되었습니다!\n저장된 파일을 여시겠습니까?"));
        QCOMPARE(editor.dialogs.shown().last().caption, QStringLiteral("Kelvora 편집기 - 자리바꾸기용"));
        // value(0) gives an empty address when nothing was opened, so the comparison fails instead
        // of reading beyond the list.
        QCOMPARE(editor.opener.opened.value(0), QUrl::fromLocalFile(path));
        // A new document's single student: position 1, number 1, no name, a boy and no note. Each
        // line ends with a comma and a Windows line break, and the text is in code page 949, not
        // UTF-8.
        const std::string expected = cp949::fromUtf8Lossy("\"No.\",\"번호\",\"이름\",\"성별\",\"비고\",\r\n"
                                                          "\"1\",\"1\",\"\",\"남자\",\"\",\r\n");
        QCOMPARE(readFileBytes(local(path)).value_or(""), expected);
    }

    void aFailedExportIsReported()
    {
        Editor editor;
        // The missing folder makes the export fail after the path is chosen.
        editor.dialogs.queuePath(editor.dir.filePath(QStringLiteral("no/such/list.txt")));
        for (QAction* action : editor.window.findChildren<QAction*>())
            if (action->text() == QStringLiteral("텍스트 파일 (*.txt)...") &&
                action->parent()->property("title").toString().startsWith(QStringLiteral("학생")))
                action->trigger();
        QCOMPARE(editor.dialogs.messages().last(), QStringLiteral("파일을 저장하던 도중 오류가 발생하였습니다!"));
        QCOMPARE(editor.dialogs.shown().last().icon, Dialogs::Icon::Error);
        // After a failure there is no file to offer, so nothing may be opened.
        QVERIFY(editor.opener.opened.isEmpty());
    }
};

// Supplies main(), which runs the private slots as tests. The class with Q_OBJECT stands in a
// source file, so its generated moc code has to be included after it.
QTEST_MAIN(SeatEditorWindowTest)
#include "SeatEditorWindowTest.moc"
