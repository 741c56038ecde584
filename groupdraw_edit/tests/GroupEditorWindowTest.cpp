/*
 * Drives a whole group editor window with simulated clicks and keys, then checks the document it
 * holds, the files it writes and the texts it shows. Each test builds its own Editor, which ties
 * the window to scripted dialogs, a fixed date and a temporary folder, so tests share no open
 * document. Paths and answers are queued on the dialogs before the action that asks for them. The
 * rules check answers later through a signal, so a test waits with settledCheck() before it reads
 * a verdict. Expected values come from the file reader and the document's own operations, run
 * without a window.
 */
#include "groupdraw_edit/GroupEditorWindow.h"
#include "groupdraw_edit/GroupRulesCheck.h"
#include "groupdraw_edit/GroupRulesPanel.h"
#include "groupdraw_edit/GroupSettingsPanel.h"
#include "groupdraw_edit/GroupStudentRulesTable.h"
#include "groupdraw_edit/engine/GroupNameSets.h"

#include "core/DateSource.h"
#include "core/GroupDrawFile.h"
#include "core/SeatChangeFile.h"
#include "ui/EditorToolbar.h"
#include "ui/ScriptedDialogs.h"
#include "ui/StudentListPanel.h"
#include "ui/tests/support/KeyboardTyping.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace kelvora;
using kelvora::test::clickField;
using kelvora::test::pressKey;
using kelvora::test::typeInto;
using kelvora::test::typeKeys;
using kelvora::test::typeLines;

namespace {

// The macro is joined to the rest at compile time, so it has to expand to a string literal. Tests
// open this file but save only into an Editor's temporary folder.
const QString Sample = QStringLiteral(KELVORA_TEST_DATA "/../samples/groups.kvg");

// Opens without text mode, so line endings arrive untranslated and two files can be compared
// exactly. A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds a class list from pairs of name and gender. Row 0 holds the column headings, so four
// students need five rows, and the student at index 3 lands in row 4.
StudentList makeStudents(const std::vector<std::pair<std::string, const char*>>& students)
{
    StudentList list(static_cast<int>(students.size()) + 1, StudentList::Columns);
    const auto head = StudentList::header();
    for (int column = 0; column < StudentList::Columns; ++column)
        list.setCell(0, column, head[static_cast<std::size_t>(column)]);
    // Position and number both get the 1-based row, so a student's number in a rule equals the
    // place in the initializer list plus one.
    for (std::size_t i = 0; i < students.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        list.setCell(row, StudentList::Position, std::to_string(row));
        list.setCell(row, StudentList::Number, std::to_string(row));
        list.setCell(row, StudentList::Name, students[i].first);
        list.setCell(row, StudentList::Gender, students[i].second);
    }
    return list;
}

// Reads the sample without any window, with the same Editor reader the tests use elsewhere, to
// give a reference that no panel has touched.
GroupDrawDocument sampleDocument()
{
    GroupDrawDocument document;
    GroupDrawFile::load(Sample.toStdString(), document, GroupDrawFile::Reader::Editor);
    return document;
}

// One editor window with scripted dialogs, a fixed date and a folder for its files.
class Editor {
public:
    // The window is shown at once because focus, key presses and isVisible() on its panels all
    // depend on a visible window.
    Editor() : dates(CivilDate {2026, 12, 15}), window(dialogs, dates, dir.path()) { window.show(); }

    // Searches the whole widget tree by object name and type. A missing name, or a control of
    // another type than T, ends the test program through qFatal, so callers use the result without
    // a null check.
    template <typename T = QWidget> T* child(const char* name)
    {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    // Only composes a name inside the temporary folder; no file is created by it.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Returns the requested path whether or not a file was written, so a caller that expects a
    // refusal has to test for the file itself.
    QString save(const char* name)
    {
        // The path is queued first because the save below asks for it while the click or the call
        // is still running.
        const QString target = path(name);
        dialogs.queuePath(target);
        // A document opened from a file saves where it came from: a new name takes save as.
        if (window.documentController().filePath().isEmpty())
            QTest::mouseClick(window.findChild<EditorToolbar*>()->saveButton(), Qt::LeftButton);
        else
            window.documentController().saveAs();
        return target;
    }
    // The check's answer for the document as it stands.
    GroupCheckWording settledCheck()
    {
        GroupRulesCheck& check = window.rulesCheck();
        // The spy must exist before the wait starts. One answer may belong to an older state while
        // a newer check is still pending, so the loop tests pending() again after each signal and
        // gives up once 60 seconds pass without one.
        QSignalSpy answered(&check, &GroupRulesCheck::checked);
        while (check.pending())
            if (!answered.wait(60000))
                break;
        // After a timeout this is simply the last answer held, and the caller's comparison has to
        // reveal that it is not the expected one.
        return check.latest();
    }
    // Gives a word instead of a bool, so a failed QCOMPARE prints a readable state.
    QString openRules()
    {
        QTest::mouseClick(child<QPushButton>("rulesButton"), Qt::LeftButton);
        return window.rulesPanel().isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden");
    }

    // Members are constructed in this order and destroyed in reverse. The window comes last
    // because it is built from the other three, and so it is gone before the dialogs, the dates
    // and the folder are.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    FixedDateSource dates;
    GroupEditorWindow window;
};

// A drop-down list chosen with the keyboard: the focus on the list, then the arrows.
void chooseInList(QComboBox* list, int index)
{
    // pressKey names no widget, so the window has to be active and the list focused before any
    // arrow is sent. A failed check here leaves only this helper; the calling test goes on with
    // its next statement.
    list->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(list->window()));
    list->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), list);
    // At most one of the two loops runs, and none if the index is already right, so no change is
    // triggered then. The index must exist in the list: at the last item Down changes nothing and
    // the loop would not end.
    while (list->currentIndex() < index)
        pressKey(Qt::Key_Down);
    while (list->currentIndex() > index)
        pressKey(Qt::Key_Up);
}

// Selects the old number before typing. Without Ctrl+A the new digits would join those already in
// the box instead of replacing them.
void typeNumber(QSpinBox* box, int value)
{
    clickField(box);
    pressKey(Qt::Key_A, {}, Qt::ControlModifier);
    typeKeys(QString::number(value));
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs each as a test, so a new test
// needs no registration. A slot whose name ends in _data is not a test itself but supplies the
// rows for its namesake.
class GroupEditorWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Roster, settings and rules typed as a teacher does, saved, reopened: the same fields,
    // and saving the reopened file gives the same bytes.
    void typedDocumentSavesAndReopensEqual()
    {
        Editor editor;
        QCOMPARE(editor.window.windowTitle(), QStringLiteral("모둠 정하기 편집기"));
        clickField(editor.child("nameField"));
        typeLines({QStringLiteral("가람"), QStringLiteral("나래"), QStringLiteral("다솜"), QStringLiteral("라온"),
                   QStringLiteral("마루")});
        // The sixth name has to land in row 6, which the checks on the saved file look up by
        // number.
        typeKeys(QStringLiteral("바다"));
        typeNumber(editor.child<QSpinBox>("groupCount"), 3);
        // Positions in the lists are tied to stored values here: entry 1 must be saved as the
        // names of GroupNameSets::all()[1], and style entry 2 as AllAtOnce.
        chooseInList(editor.child<QComboBox>("nameSetList"), 1);
        chooseInList(editor.child<QComboBox>("styleList"), 2);
        // Six students in three groups make 6 / 3 = 2 each, with no remainder to show as a range.
        QCOMPARE(editor.child<QLabel>("splitLabel")->text(), QStringLiteral("학생 6명 → 3개 모둠, 모둠마다 2명"));

        QCOMPARE(editor.openRules(), QStringLiteral("shown"));
        GroupRulesPanel& rules = editor.window.rulesPanel();
        // levelBox counts students from 1, while setCurrentCell below counts rows from 0. So the
        // level goes to student 1, but row 1 makes student 2 the leader, as the checks on level(1)
        // and isLeader(2) confirm.
        chooseInList(rules.studentTable()->levelBox(1), 1);
        clickField(rules.studentTable());
        rules.studentTable()->setCurrentCell(1, GroupStudentRulesTable::LeaderColumn);
        pressKey(Qt::Key_Space, QStringLiteral(" "));
        // Entries 0 and 2 stand for students 1 and 3, and kind 1 for a pair kept together, hence
        // the expected {1, 3} in the together list.
        chooseInList(rules.firstStudentList(), 0);
        chooseInList(rules.secondStudentList(), 2);
        chooseInList(rules.pairKindList(), 1);
        QTest::mouseClick(rules.addPairButton(), Qt::LeftButton);
        typeNumber(rules.memoryBox(), 2);
        QTest::mouseClick(rules.findChild<QPushButton*>(QStringLiteral("closeRules")), Qt::LeftButton);
        // The typed text is added to the description a new document already has, so the saved one
        // reads “(설명) 메모”.
        typeInto(editor.child("descriptionBox"), QStringLiteral(" 메모"));
        QVERIFY(editor.window.documentController().isModified());

        const QString saved = editor.save("typed.kvg");
        QVERIFY(!editor.window.documentController().isModified());
        QCOMPARE(editor.dialogs.messages(), QStringList());

        // The saved file is read without the window, so a value that only looked right on screen
        // cannot pass.
        GroupDrawDocument read;
        QVERIFY(GroupDrawFile::load(QFile::encodeName(saved).toStdString(), read, GroupDrawFile::Reader::Editor)
                    .messages.empty());
        QCOMPARE(read.students.studentCount(), 6);
        QCOMPARE(QString::fromUtf8(read.students.cell(6, StudentList::Name)), QStringLiteral("바다"));
        QCOMPARE(read.settings.groupCount, 3);
        QCOMPARE(read.settings.mode, GroupSettings::SizeMode::Count);
        QCOMPARE(read.settings.names, GroupNameSets::all()[1].names);
        QCOMPARE(read.settings.style, GroupSettings::Style::AllAtOnce);
        QCOMPARE(read.rules.level(1), GroupRules::Level::High);
        QVERIFY(read.rules.isLeader(2));
        QVERIFY(!read.rules.isLeader(1));
        QCOMPARE(read.rules.together, (std::vector<GroupRules::Pair> {{1, 3}}));
        QCOMPARE(read.rules.memoryLength, 2);
        QCOMPARE(QString::fromStdString(read.description), QStringLiteral("(설명) 메모"));
        // The date comes from the FixedDateSource given to the window, not from the computer's
        // clock.
        QCOMPARE(read.lastModified, std::string("2026-12-15"));
        QCOMPARE(editor.window.document(), read);

        // A second editor with its own folder. Its document came from a file, so save() takes the
        // saveAs branch, and the equal fixed date in both editors keeps the two files comparable
        // byte by byte.
        Editor reopened;
        reopened.window.openPath(saved);
        QCOMPARE(reopened.window.document(), read);
        const QString again = reopened.save("again.kvg");
        QCOMPARE(fileBytes(again), fileBytes(saved));
    }

    // Names typed by hand ("직접 입력") start from the names shown and keep what a field
    // can hold; a ready set shows its names without letting them be typed over.
    void groupNamesTypedOrChosen()
    {
        Editor editor;
        editor.window.openPath(Sample);
        QLineEdit* names = editor.child<QLineEdit>("namesBox");
        // While a ready set is chosen the field only displays names, so it must refuse input.
        QVERIFY(!names->isEnabled());
        QCOMPARE(names->text(), QStringLiteral("사과, 포도, 딸기, 수박, 참외, 귤"));
        QComboBox* sets = editor.child<QComboBox>("nameSetList");
        chooseInList(sets, 0);
        // The default set stores no names at all. The six texts are made for display, which is why
        // the document's list is empty right after.
        QCOMPARE(names->text(), QStringLiteral("1모둠, 2모둠, 3모둠, 4모둠, 5모둠, 6모둠"));
        QVERIFY(editor.window.document().settings.names.empty());
        // End jumps from the default names straight to the last item.
        pressKey(Qt::Key_End);
        QCOMPARE(sets->currentText(), QStringLiteral("직접 입력"));
        QVERIFY(names->isEnabled());
        // End and three Backspaces remove “6모둠”, which is three characters, and leave the comma
        // and space before it for the new text.
        clickField(names);
        pressKey(Qt::Key_End);
        for (int i = 0; i < 3; ++i)
            pressKey(Qt::Key_Backspace);
        typeKeys(QStringLiteral("하늘;, 바다"));
        // The typed semicolon is dropped and the hint has a text. Five names left plus two typed
        // give the seven stored ones, and groupName counts from 0, so index 5 is “하늘”.
        QCOMPARE(names->text(), QStringLiteral("1모둠, 2모둠, 3모둠, 4모둠, 5모둠, 하늘, 바다"));
        QVERIFY(!editor.child<QLabel>("namesHint")->text().isEmpty());
        const GroupSettings settings = editor.window.document().settings;
        QCOMPARE(settings.names.size(), std::size_t(7));
        QCOMPARE(settings.groupName(5), std::string("하늘"));
        QCOMPARE(settings.groupName(6), std::string("바다"));
        QVERIFY(editor.window.documentController().isModified());

        // Groups of a size: the count follows the class.
        typeNumber(editor.child<QSpinBox>("groupSize"), 4);
        // The radio button is not clicked: typing a size alone has to switch the mode.
        QVERIFY(editor.child<QRadioButton>("sizeMode")->isChecked());
        // 30 / 4 gives 7 groups with 2 students over, so two groups get five and five get four: 2
        // × 5 + 5 × 4 = 30.
        QCOMPARE(editor.child<QLabel>("splitLabel")->text(), QStringLiteral("학생 30명 → 7개 모둠, 모둠마다 4~5명"));
        QCOMPARE(editor.window.document().settings.mode, GroupSettings::SizeMode::Size);
    }

    // Closing a changed document asks first, under the editor's caption; Cancel keeps it.
    void closingAChangedDocumentAsks()
    {
        Editor editor;
        typeInto(editor.child("nameField"), QStringLiteral("가람"));
        // Each attempt to close asks again, so each needs its own queued answer. close() returns
        // false when the window refuses the close event, which is how Cancel shows here.
        editor.dialogs.queueAnswer(Dialogs::Answer::Cancel);
        QVERIFY(!editor.window.close());
        QCOMPARE(editor.dialogs.shown().last().caption, QStringLiteral("모둠 정하기 편집기"));
        QCOMPARE(editor.dialogs.messages().last(), QStringLiteral("현재 열려 있는 파일을 저장하시겠습니까?"));
        editor.dialogs.queueAnswer(Dialogs::Answer::No);
        QVERIFY(editor.window.close());
    }

    // The sample, opened and saved untouched, comes back byte for byte: nothing the panels
    // do not show is lost.
    void untouchedFileSavesUnchanged()
    {
        Editor editor;
        editor.window.openPath(Sample);
        QCOMPARE(editor.dialogs.messages(), QStringList());
        QVERIFY(!editor.window.documentController().isModified());
        // Saving stamps the day's date, so the reference gets the editor's fixed date, in the
        // document and in the call to write. Apart from that it is exactly what the reader made of
        // the sample.
        GroupDrawDocument expected = sampleDocument();
        expected.lastModified = "2026-12-15";
        const QString saved = editor.save("same.kvg");
        QCOMPARE(fileBytes(saved), QByteArray::fromStdString(GroupDrawFile::write(expected, CivilDate {2026, 12, 15})));
    }

    // The live check says the rules can be kept, names the rule that a change makes
    // impossible, and says they can be kept again once the change is undone.
    void liveCheckNamesTheImpossibleRule()
    {
        GroupDrawDocument document;
        document.students = makeStudents({{"가람", StudentList::Boy},
                                          {"나래", StudentList::Girl},
                                          {"다솜", StudentList::Boy},
                                          {"라온", StudentList::Girl}});
        // Four students in two groups leave two places per group, which is what makes the second
        // pair below impossible.
        document.settings.groupCount = 2;
        document.rules.genderBalance = true;
        Editor editor;
        const QString path = editor.path("small.kvg");
        // The document is built in code and goes through a file in the editor's own folder,
        // because the test hands it to the window by opening a path.
        QVERIFY(GroupDrawFile::save(QFile::encodeName(path).toStdString(), document, {2026, 12, 1}));
        editor.window.openPath(path);
        QCOMPARE(editor.settledCheck().verdict, GroupCheckWording::Verdict::Keepable);
        QCOMPARE(editor.window.checkSummary()->text(), QStringLiteral("2개 모둠으로 모든 규칙을 지킬 수 있습니다."));

        editor.openRules();
        GroupRulesPanel& rules = editor.window.rulesPanel();
        // 가람 with 다솜 fits a group of two.
        chooseInList(rules.firstStudentList(), 0);
        chooseInList(rules.secondStudentList(), 2);
        chooseInList(rules.pairKindList(), 1);
        QTest::mouseClick(rules.addPairButton(), Qt::LeftButton);
        // Has to be read before settledCheck(), whose wait runs the event loop and lets the answer
        // replace this text.
        QCOMPARE(rules.checkLabel()->text(), QStringLiteral("규칙을 확인하는 중입니다…"));
        QCOMPARE(editor.settledCheck().verdict, GroupCheckWording::Verdict::Keepable);
        // 가람 with 나래 as well makes a group of three out of groups of two.
        chooseInList(rules.secondStudentList(), 1);
        // The first list and the kind keep their earlier choice, so this adds students 1 and 2 to
        // the pair of 1 and 3. Together they tie three students to one group.
        QTest::mouseClick(rules.addPairButton(), Qt::LeftButton);
        const GroupCheckWording impossible = editor.settledCheck();
        QCOMPARE(impossible.verdict, GroupCheckWording::Verdict::Impossible);
        QCOMPARE(rules.checkLabel()->text(),
                 QStringLiteral("규칙을 모두 지킬 수 없습니다. “함께할 두 학생” 규칙 때문입니다."));
        // The main window and the rules panel each show the verdict, and the two must not drift
        // apart.
        QCOMPARE(editor.window.checkSummary()->text(), rules.checkLabel()->text());

        // With one of the two pairs gone only two students are tied together, which fits a group
        // of two again.
        rules.pairList()->setCurrentRow(1);
        QTest::mouseClick(rules.deletePairButton(), Qt::LeftButton);
        QCOMPARE(editor.settledCheck().verdict, GroupCheckWording::Verdict::Keepable);
        QCOMPARE(rules.checkLabel()->text(), QStringLiteral("2개 모둠으로 모든 규칙을 지킬 수 있습니다."));
    }

    // Quick changes in a row give one answer, for the last of them: a newer change
    // overrides a check that is waiting or running.
    void quickChangesGiveOneAnswerForTheLast()
    {
        Editor editor;
        editor.window.openPath(Sample);
        // Lets the check started by opening the file finish first. Otherwise its answer could
        // reach the spy created next and spoil the count.
        editor.settledCheck();
        QSignalSpy answers(&editor.window.rulesCheck(), &GroupRulesCheck::checked);
        QSpinBox* count = editor.child<QSpinBox>("groupCount");
        clickField(count);
        // Four steps down take the sample's six groups to 2, passing 5, 4 and 3, none of which may
        // produce an answer of its own.
        for (int i = 0; i < 4; ++i)
            pressKey(Qt::Key_Down);
        QCOMPARE(count->value(), 2);
        editor.settledCheck();
        QCOMPARE(answers.count(), 1);
        // Only the text of a keepable verdict starts with the number of groups. If two groups
        // cannot keep the sample's rules, the test accepts any other verdict.
        QVERIFY(
            QString::fromStdString(editor.window.rulesCheck().latest().text).startsWith(QStringLiteral("2개 모둠")) ||
            editor.window.rulesCheck().latest().verdict != GroupCheckWording::Verdict::Keepable);
        GroupDrawDocument expected = editor.window.document();
        QCOMPARE(expected.settings.groupCount, 2);
    }

    // Deleting or loading students keeps rules and history with their students.
    void rosterEditsKeepRulesInStep()
    {
        Editor editor;
        editor.window.openPath(Sample);
        GroupDrawDocument expected = sampleDocument();
        // The document's own studentDeleted and studentMoved run on the reference beside the
        // clicks in the window, so the test compares the two results rather than fixed numbers.
        expected.studentDeleted(3);
        editor.window.studentPanel().selectRow(3);
        // The button is found by its caption, so changing the caption means changing it here too;
        // if nothing is clicked, the count of 29 below fails.
        for (QPushButton* button : editor.window.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("선택 학생 삭제"))
                QTest::mouseClick(button, Qt::LeftButton);
        const GroupDrawDocument shown = editor.window.document();
        QCOMPARE(shown.students.studentCount(), 29);
        QCOMPARE(shown.rules, expected.rules);
        QCOMPARE(shown.history, expected.history);

        // A dragged row takes its rules and remembered groups along.
        expected.studentMoved(1, 4);
        auto* grid = editor.child<QTableView>("studentGrid");
        // moveSection counts from 0, so 0 to 3 is the same move as studentMoved(1, 4) on the
        // reference. The student formerly in row 1 must then stand in row 4.
        grid->verticalHeader()->moveSection(0, 3);
        const GroupDrawDocument moved = editor.window.document();
        QCOMPARE(moved.students.cell(4, StudentList::Name), shown.students.cell(1, StudentList::Name));
        QCOMPARE(moved.rules, expected.rules);
        QCOMPARE(moved.history, expected.history);

        // Another activity file's list: entries beyond its students go.
        SeatChangeDocument seats;
        const QString seatsPath = QStringLiteral(KELVORA_TEST_DATA "/../samples/seats.kvc");
        SeatChangeFile::load(seatsPath.toStdString(), seats, SeatChangeFile::Reader::Editor);
        editor.dialogs.queuePath(seatsPath);
        QTest::mouseClick(editor.child<QPushButton>("loadStudentsFromFile"), Qt::LeftButton);
        // The loaded list replaces the old one completely, and no rule may still point at a
        // student number above the new count.
        QCOMPARE(editor.window.document().students, seats.students);
        QVERIFY(editor.window.document().rules.largestStudent() <= seats.students.studentCount());
        QVERIFY(editor.window.documentController().isModified());
        QCOMPARE(editor.dialogs.shown().last().file.filter,
                 QStringLiteral("Kelvora2 활동 파일(*.kvl, *.kvc, *.kvt, *.kve, *.kvg)|*.kvl;*.kvc;*.kvt;*.kve;*.kvg"));
    }

    // "기억 지우기" asks first and clears the history only on Yes; the history is shown
    // read-only with dates and names.
    void clearMemoryAsksFirst()
    {
        Editor editor;
        editor.window.openPath(Sample);
        editor.openRules();
        GroupRulesPanel& rules = editor.window.rulesPanel();
        QTreeWidget* history = rules.historyView();
        // Each remembered round is a top-level item with its groups as children, so three rounds
        // give three items.
        QCOMPARE(history->topLevelItemCount(), 3);
        QVERIFY(history->topLevelItem(0)->text(0).startsWith(QStringLiteral("2026-12-01")));
        QVERIFY(history->topLevelItem(0)->child(0)->text(0).startsWith(QStringLiteral("사과: 4. 최유나, 17. 안건우")));
        // The refusal comes first, so the test can show that asking alone neither drops a round
        // nor marks the document as changed.
        editor.dialogs.queueAnswer(Dialogs::Answer::No);
        QTest::mouseClick(rules.clearMemoryButton(), Qt::LeftButton);
        QCOMPARE(editor.window.document().history.rounds.size(), std::size_t(3));
        QVERIFY(!editor.window.documentController().isModified());
        editor.dialogs.queueAnswer(Dialogs::Answer::Yes);
        QTest::mouseClick(rules.clearMemoryButton(), Qt::LeftButton);
        QVERIFY(editor.window.document().history.rounds.empty());
        QCOMPARE(history->topLevelItemCount(), 0);
        QVERIFY(editor.window.documentController().isModified());
        QCOMPARE(editor.dialogs.messages().last(),
                 QStringLiteral("기억한 지난 모둠을 모두 지울까요?\n지운 기억은 되돌릴 수 없습니다."));
        QCOMPARE(editor.dialogs.shown().last().caption, QStringLiteral("모둠 정하기 편집기"));
    }

    // Every control that needs a word of explanation has one, and names show as text.
    void hoverToolTipsAreText()
    {
        GroupDrawDocument document;
        // Qt tool tips treat text that looks like HTML as rich text. Names made of tags therefore
        // show whether a tip displays them literally.
        document.students = makeStudents(
            {{"<img src=\"/dev/zero\">", StudentList::Boy}, {"<b>둘</b>", StudentList::Girl}});
        // Students 1 and 2 form the apart pair, and the remembered round puts each in a group of
        // their own. That gives the pair list and the history one item each to hover over.
        document.rules.addApart(1, 2);
        document.history.rounds.push_back({"2026-12-01", {{1}, {2}}});
        document.rules.memoryLength = 1;
        Editor editor;
        const QString path = editor.path("markup.kvg");
        QVERIFY(GroupDrawFile::save(QFile::encodeName(path).toStdString(), document, {2026, 12, 1}));
        editor.window.openPath(path);
        editor.openRules();
        GroupRulesPanel& rules = editor.window.rulesPanel();

        const char* explained[] = {
            "countMode",   "sizeMode",      "groupCount",   "groupSize",     "nameSetList",
            "namesBox",    "styleList",     "speedSlider",  "rulesButton",   "loadStudentsFromFile",
            "pairKind",    "genderBalance", "memoryLength", "clearMemory",   "addPair",
            "historyView", "ruleCheck",     "musicPreview", "picturePreview"};
        // The name is passed on as the failure message, since otherwise a missing tip in this loop
        // would not tell which control it belongs to.
        for (const char* name : explained) {
            QWidget* control = editor.child(name);
            QVERIFY2(!test::hoverToolTip(control, control->rect().center()).isEmpty(), name);
        }

        GroupStudentRulesTable* table = rules.studentTable();
        // Item rectangles are in viewport coordinates, so the hover goes to the viewport and not
        // to the table itself. The same holds for the list and the tree below.
        const QRect cell = table->visualRect(table->model()->index(0, GroupStudentRulesTable::NameColumn));
        QCOMPARE(test::hoverToolTip(table->viewport(), cell.center()), QStringLiteral("1. <img src=\"/dev/zero\">"));
        const QRect pair = rules.pairList()->visualItemRect(rules.pairList()->item(0));
        QCOMPARE(test::hoverToolTip(rules.pairList()->viewport(), pair.center()),
                 QStringLiteral("떨어뜨리기: 1. <img src=\"/dev/zero\"> - 2. <b>둘</b>"));
        QTreeWidget* history = rules.historyView();
        // Child 1 is the second group of the round, hence “2모둠”. A tree gives no rectangle for
        // items under a collapsed parent, so the round has to be expanded.
        const QRect member = history->visualItemRect(history->topLevelItem(0)->child(1));
        QCOMPARE(test::hoverToolTip(history->viewport(), member.center()), QStringLiteral("2모둠: 2. <b>둘</b>"));
    }

    // Hostile files: huge counts, broken rules and history, a list that announces more
    // rows than it holds. Each opens without harm, with the reader's messages shown under
    // the editor's caption, and the document stays within its bounds.
    void hostileFilesOpenWithoutHarm_data()
    {
        // The column name must match the variable in QFETCH. Rows come from the folders' contents,
        // so a new file there becomes a new case without a change here.
        QTest::addColumn<QString>("file");
        const QDir fixtures(QStringLiteral(KELVORA_TEST_DATA "/tests/data"));
        for (const QString& name : fixtures.entryList({QStringLiteral("hostile_*.kvg")}, QDir::Files))
            QTest::newRow(qPrintable(name)) << fixtures.filePath(name);
        const QDir corpus(QStringLiteral(KELVORA_TEST_DATA "/../common/core/fuzz/corpus/fuzz_group_file"));
        for (const QString& name : corpus.entryList(QDir::Files))
            QTest::newRow(qPrintable(QStringLiteral("corpus ") + name)) << corpus.filePath(name);
    }

    void hostileFilesOpenWithoutHarm()
    {
        QFETCH(QString, file);
        GroupDrawDocument reference;
        // The reader runs alone first to collect its messages. The window must then show exactly
        // these, in this order, with none added or swallowed.
        const SectionReadResult read = GroupDrawFile::load(QFile::encodeName(file).toStdString(), reference,
                                                           GroupDrawFile::Reader::Editor);
        QStringList expected;
        for (const std::string& message : read.messages)
            expected << QString::fromStdString(message);

        Editor editor;
        editor.window.openPath(file);
        QCOMPARE(editor.dialogs.messages(), expected);
        for (const auto& shown : editor.dialogs.shown())
            QCOMPARE(shown.caption, QStringLiteral("모둠 정하기 편집기"));
        const GroupDrawDocument shown = editor.window.document();
        const int students = shown.students.studentCount();
        QVERIFY(shown.settings.groupCount >= GroupSettings::MinGroupCount &&
                shown.settings.groupCount <= GroupSettings::MaxGroupCount);
        QVERIFY(shown.settings.groupSize >= GroupSettings::MinGroupSize &&
                shown.settings.groupSize <= GroupSettings::MaxGroupSize);
        // No rule or remembered group may name a student beyond the end of the list, however large
        // the numbers in the file are.
        QVERIFY(shown.rules.largestStudent() <= students);
        QVERIFY(shown.history.largestStudent() <= students);
        QVERIFY(shown.rules.memoryLength >= 0 && shown.rules.memoryLength <= GroupRules::MaxMemory);
        const GroupCheckWording check = editor.settledCheck();
        // Above this class size the check has to give the fixed answer from tooLarge instead of a
        // verdict on the rules.
        if (students > GroupRulesCheck::MaxCheckedClass)
            QCOMPARE(check, GroupCheckWording::tooLarge(GroupRulesCheck::MaxCheckedClass));
        editor.openRules();
        QCOMPARE(editor.window.rulesPanel().studentTable()->rowCount(), students);
        // What was opened saves and reads back as the editor shows it, or the save says
        // why it wrote nothing (a list too long for its line).
        const QString saved = editor.save("again.kvg");
        // save() returns the path even when nothing was written. In that case exactly one message
        // must have joined those from opening, and there is no file to read back.
        if (!QFile::exists(saved)) {
            QCOMPARE(editor.dialogs.messages().size(), expected.size() + 1);
            return;
        }
        GroupDrawDocument again;
        GroupDrawFile::load(QFile::encodeName(saved).toStdString(), again, GroupDrawFile::Reader::Editor);
        QCOMPARE(again.students, shown.students);
        QCOMPARE(again.rules, shown.rules);
    }
};

// Provides main() with the QApplication that widgets need. The class is defined in a .cpp file, so
// its moc output has to be included after it.
QTEST_MAIN(GroupEditorWindowTest)
#include "GroupEditorWindowTest.moc"
