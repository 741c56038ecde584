/*
 * Drives the whole vote editor through its widgets and checks the screen, the document() it
 * returns and the bytes it writes. Tests build their own Editor, whose scripted dialogs stand in
 * for message boxes and file dialogs: answers and paths are queued before the click that needs
 * them, and what was shown is read afterwards. Controls are found by object name or caption, so
 * those strings tie the panels to these tests. The date is fixed and written files go to a
 * temporary folder, which makes a saved file predictable to the byte.
 */
#include "ballot_edit/VoteEditorWindow.h"
#include "core/Cp949.h"
#include "core/DateSource.h"
#include "core/FileIo.h"
#include "core/FileMessages.h"
#include "core/VoteFile.h"
#include "ui/ScriptedDialogs.h"
#include "ui/StorableTextValidator.h"
#include "ui/TitleStrip.h"
#include "ui/tests/support/KeyboardTyping.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace kelvora;
using kelvora::test::clickField;
using kelvora::test::pressKey;
using kelvora::test::typeInto;
using kelvora::test::typeKeys;
using kelvora::test::typeLines;

namespace {

// Tests that write use Editor::path() instead, so the shared fixtures stay as they are.
QString fixture(const char* name)
{
    return QStringLiteral(KELVORA_TEST_DATA "/tests/data/") + QString::fromLatin1(name);
}

// A file that cannot be opened gives an empty array, the same as an empty file. Comparing it with
// bytes that are known not to be empty still fails.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY returns from the function it stands in without a value, so a helper that uses it has to
// be void.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList listTexts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// A day that is not today, so nothing passes by reading the real clock.
constexpr CivilDate Today {2011, 4, 7};

// One editor window with scripted dialogs, a fixed date and a folder for the files it writes.
class Editor {
public:
    // The window is shown at once because the tests send it mouse and key events and check focus
    // and visibility.
    Editor() : window(dialogs, dates, dir.path()) { window.show(); }

    // A missing control ends the test program with its name, so callers use the result without a
    // null check. Without a template argument the control comes back as a plain QWidget, enough
    // for clicking and typing.
    template <typename T = QWidget> T* child(const char* name)
    {
        auto* found = window.findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    // The whole caption must match, so asking for "추가" does not return "학생 추가" or "투표 추가". If
    // several buttons had the same caption, the first one found would win.
    QPushButton* button(const QString& caption)
    {
        for (QPushButton* candidate : window.findChildren<QPushButton*>())
            if (candidate->text() == caption)
                return candidate;
        qFatal("no button %s", qPrintable(caption));
    }

    // The text includes the mnemonic as the menu stores it, for example "열기(&O)".
    QAction* action(const QString& text)
    {
        for (QAction* candidate : child<QMenu>("mainMenu")->actions())
            if (candidate->text() == text)
                return candidate;
        qFatal("no menu item %s", qPrintable(text));
    }

    void click(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    void clickButton(const QString& caption) { QTest::mouseClick(button(caption), Qt::LeftButton); }

    QString itemLabel() { return child<QLabel>("itemLabel")->text(); }
    QString question() { return child<QLineEdit>("questionBox")->text(); }
    QStringList answers() { return listTexts(child<QListWidget>("answerList")); }
    QString title() { return child<TitleStrip>("titleStrip")->text(); }
    QString path(const QString& name) const { return dir.filePath(name); }

    void typeQuestion(const QString& text) { typeInto(child("questionBox"), text); }
    // Goes through the Return key rather than the add button. With an empty text and an empty box,
    // Return alone adds an empty answer.
    void addAnswer(const QString& text)
    {
        typeInto(child("answerBox"), text);
        pressKey(Qt::Key_Return);
    }
    // Adds items until there are `questions.size()` of them, each with its question typed.
    void makeItems(const QStringList& questions)
    {
        for (int i = 0; i < questions.size(); ++i) {
            // A new document already has one item, so n questions take n - 1 clicks. The last item
            // stays on screen, and callers count on that when they step back from it.
            if (i > 0)
                click("addItem");
            typeQuestion(questions[i]);
        }
    }
    void deleteItem(Dialogs::Answer answer)
    {
        // The answer must be waiting before the click, because the click itself runs the question.
        dialogs.queueAnswer(answer);
        click("deleteItem");
    }
    // If the document is modified, the editor asks about saving first, so the caller queues that
    // answer before calling this.
    void openFile(const QString& file)
    {
        dialogs.queuePath(file);
        clickButton(QStringLiteral("열기"));
    }

    // The order of these members matters. The window keeps references to dialogs and dates and is
    // built with the folder's path, so it is declared last: built after them and destroyed before
    // them.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    FixedDateSource dates {Today};
    VoteEditorWindow window;
};

} // namespace

class VoteEditorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startsWithANewDocument();
    void navigatesBetweenItems();
    void deletingTheOnlyItemLeavesOneEmptyItem();
    void deletingAnItemShowsTheRightItem_data();
    void deletingAnItemShowsTheRightItem();
    void deleteAnsweredNoChangesNothing();
    void fiveItemsAtMost();
    void tenAnswersAtMostAndEmptyAnswersCount();
    void deletingAnAnswerKeepsTheSelectionInPlace();
    void modifiedFlagFollowsTheEditsThatCount();
    void closeQueryAnswers();
    void newAndOpenAskFirst();
    void saveThenOpenShowsTheSameDocument();
    void aClassAndAVoteEnteredByKeyboardAreSaved();
    void openedFileSavesToTheSameBytes_data();
    void openedFileSavesToTheSameBytes();
    void openingShowsTheFirstItem();
    void openReportsWhatTheFileHolds();
    void failedOpenKeepsTheDocumentAndItsPath();
    void failedSaveKeepsTheModifiedFlag();
    void studentListOfTheSeatEditorLoadsWithTheNewerMessage();
    void boxesRefuseWhatTheFileCannotHold_data();
    void boxesRefuseWhatTheFileCannotHold();
    void menuAndAboutPanel();
    void textsLoadedTooLongCannotGrowNorBeSaved();
};

void VoteEditorWindowTest::initTestCase()
{
    // Several tests close their window. Without this, closing the last one would ask the
    // application to quit while tests are still running.
    QApplication::setQuitOnLastWindowClosed(false);
}

void VoteEditorWindowTest::startsWithANewDocument()
{
    Editor editor;
    QCOMPARE(editor.window.windowTitle(), QStringLiteral("Kelvora 편집기 - 투표용"));
    QCOMPARE(editor.window.size(), QSize(834, 566));
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    QCOMPARE(editor.window.minimumSize(), editor.window.maximumSize());
    QCOMPARE(editor.title(), QStringLiteral("새 문서"));
    QVERIFY(editor.window.documentController().filePath().isEmpty());
    QVERIFY(!editor.window.documentController().isModified());
    QCOMPARE(editor.itemLabel(), QStringLiteral("1 / 1"));
    QVERIFY(!editor.child<QPushButton>("previousItem")->isEnabled());
    QVERIFY(!editor.child<QPushButton>("nextItem")->isEnabled());
    // Saving is offered even though nothing has been modified yet.
    QVERIFY(editor.button(QStringLiteral("저장"))->isEnabled());
    QCOMPARE(editor.child<QLabel>("dateLabel")->text(), QString::fromStdString(Today.stored()));
    QCOMPARE(editor.child<QLineEdit>("descriptionBox")->text(), QStringLiteral("(설명)"));
    QCOMPARE(editor.child<QLineEdit>("pathBox")->text(), QStringLiteral("(열어주세요)"));
    // A new document already holds one student, who counts as a boy.
    QCOMPARE(editor.child<QLabel>("genderCount")->text(), QStringLiteral("(남자:1, 여자:0)"));

    // Apart from the day's date, a new document must equal a default one. This also shows that
    // filling the panels at the start changes no value.
    VoteDocument expected;
    expected.lastModified = Today.stored();
    QVERIFY(editor.window.document() == expected);
    QVERIFY(editor.dialogs.shown().isEmpty());
}

// Three items give both ends and a middle: at the last item forward is off, at the first back is
// off, and at B both are on.
void VoteEditorWindowTest::navigatesBetweenItems()
{
    Editor editor;
    editor.makeItems({"A", "B", "C"});
    QCOMPARE(editor.itemLabel(), QStringLiteral("3 / 3"));
    QVERIFY(!editor.child<QPushButton>("nextItem")->isEnabled());
    editor.click("previousItem");
    editor.click("previousItem");
    QCOMPARE(editor.itemLabel(), QStringLiteral("1 / 3"));
    QCOMPARE(editor.question(), QStringLiteral("A"));
    QVERIFY(!editor.child<QPushButton>("previousItem")->isEnabled());
    editor.click("nextItem");
    QCOMPARE(editor.question(), QStringLiteral("B"));
    QVERIFY(editor.child<QPushButton>("previousItem")->isEnabled());
    QVERIFY(editor.child<QPushButton>("nextItem")->isEnabled());
}

void VoteEditorWindowTest::deletingTheOnlyItemLeavesOneEmptyItem()
{
    Editor editor;
    editor.typeQuestion(QStringLiteral("회장은?"));
    editor.addAnswer(QStringLiteral("민준"));

    editor.deleteItem(Dialogs::Answer::Yes);

    // The order matters as well: first the question, then the confirmation once the item is gone.
    QCOMPARE(editor.dialogs.messages(), QStringList({"정말로 삭제하시겠습니까?", "삭제 완료!"}));
    for (const auto& shown : editor.dialogs.shown())
        QCOMPARE(shown.caption, QStringLiteral("투표 편집하기"));
    QCOMPARE(editor.dialogs.shown().first().buttons, Dialogs::Buttons::YesNo);
    QCOMPARE(editor.itemLabel(), QStringLiteral("1 / 1"));
    QCOMPARE(editor.question(), QString());
    QVERIFY(editor.answers().isEmpty());
    // The screen could look empty while the list still held the old texts, so the stored item is
    // compared too.
    QVERIFY(editor.window.document().votes.items[0] == VoteList::Item {});
    QVERIFY(editor.window.documentController().isModified());
}

// "item" is the 1-based position to delete from A, B, C. Deleting the second keeps position 2,
// where C has moved. Deleting the last leaves no position 3, so the view steps back to B at 2.
// Deleting the first keeps position 1, now B.
void VoteEditorWindowTest::deletingAnItemShowsTheRightItem_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::newRow("second of three") << 2 << "2 / 2"
                                     << "C";
    QTest::newRow("last of three") << 3 << "2 / 2"
                                   << "B";
    QTest::newRow("first of three") << 1 << "1 / 2"
                                    << "B";
}

void VoteEditorWindowTest::deletingAnItemShowsTheRightItem()
{
    QFETCH(int, item);
    Editor editor;
    editor.makeItems({"A", "B", "C"});
    // The answer belongs to C, the item on screen after makeItems(). It must move together with
    // C's question.
    editor.addAnswer(QStringLiteral("c1"));
    // Steps back from item 3: no click for the last item, one for the second, two for the first.
    for (int i = 3; i > item; --i)
        editor.click("previousItem");

    editor.deleteItem(Dialogs::Answer::Yes);

    QTEST(editor.itemLabel(), "label");
    QTEST(editor.question(), "shown");
    QCOMPARE(editor.answers(), editor.question() == "C" ? QStringList {"c1"} : QStringList {});
    const VoteList votes = editor.window.document().votes;
    QCOMPARE(votes.count, 2);
    // C moved down, so its old slot has to be emptied; otherwise a copy of it would stay in the
    // document beyond the item count.
    QVERIFY(votes.items[2] == VoteList::Item {});
}

void VoteEditorWindowTest::deleteAnsweredNoChangesNothing()
{
    Editor editor;
    editor.makeItems({"A", "B"});
    // Saving lowers the modified flag that typing has raised. Without it, the last check could not
    // tell whether the refused deletion had raised the flag itself.
    editor.dialogs.queuePath(editor.path("a.kve"));
    QVERIFY(editor.window.documentController().save());
    const VoteDocument before = editor.window.document();
    editor.dialogs.clear();

    editor.deleteItem(Dialogs::Answer::No);

    QCOMPARE(editor.dialogs.messages(), QStringList({"정말로 삭제하시겠습니까?"}));
    QVERIFY(editor.window.document() == before);
    QCOMPARE(editor.itemLabel(), QStringLiteral("2 / 2"));
    QVERIFY(!editor.window.documentController().isModified());
}

void VoteEditorWindowTest::fiveItemsAtMost()
{
    Editor editor;
    editor.makeItems({"1", "2", "3", "4", "5"});
    QCOMPARE(editor.itemLabel(), QStringLiteral("5 / 5"));
    // Stepping back to item 4 makes a stray move visible: if the refused click still jumped to the
    // last item, the label would read "5 / 5".
    editor.click("previousItem");
    const VoteDocument before = editor.window.document();

    editor.click("addItem");

    QCOMPARE(editor.dialogs.messages(), QStringList({"가능한 투표 개수는 최대 5개 입니다."}));
    QCOMPARE(editor.dialogs.shown().first().caption, QStringLiteral("투표 편집하기"));
    QVERIFY(editor.window.document() == before);
    QCOMPARE(editor.itemLabel(), QStringLiteral("4 / 5"));
}

void VoteEditorWindowTest::tenAnswersAtMostAndEmptyAnswersCount()
{
    Editor editor;
    // With nothing typed, the add button stores one empty answer, which counts towards the ten
    // like any other.
    editor.clickButton(QStringLiteral("추가"));
    QCOMPARE(editor.answers(), QStringList({""}));
    QVERIFY(editor.window.documentController().isModified());
    // Adds "2" to "10", nine answers after the empty one, which makes exactly ten without a
    // warning.
    for (int i = 2; i <= 10; ++i)
        editor.addAnswer(QString::number(i));
    QCOMPARE(editor.answers().size(), 10);
    QCOMPARE(editor.child<QLineEdit>("answerBox")->text(), QString());
    QVERIFY(editor.dialogs.shown().isEmpty());

    editor.addAnswer(QStringLiteral("11"));

    QCOMPARE(editor.dialogs.messages(), QStringList({"각 투표별 가능한 최대 보기 개수는 10개입니다."}));
    QCOMPARE(editor.answers().size(), 10);
    const VoteList::Item item = editor.window.document().votes.items[0];
    QCOMPARE(item.answerCount, 10);
    // The empty answer keeps index 0 and "10" ends at index 9, so the refused eleventh has
    // replaced nothing.
    QCOMPARE(item.answers[0], std::string());
    QCOMPARE(item.answers[9], std::string("10"));
}

void VoteEditorWindowTest::deletingAnAnswerKeepsTheSelectionInPlace()
{
    Editor editor;
    for (const char* answer : {"a", "b", "c"})
        editor.addAnswer(QString::fromLatin1(answer));
    auto* list = editor.child<QListWidget>("answerList");
    VoteEditorWindow& window = editor.window;

    // Without a selection "삭제" does nothing, not even mark the document.
    editor.dialogs.queuePath(editor.path("a.kve"));
    QVERIFY(window.documentController().save());
    editor.click("deleteAnswer");
    QCOMPARE(editor.answers(), QStringList({"a", "b", "c"}));
    QVERIFY(!window.documentController().isModified());

    // Deleting row 1 of a, b, c moves c into row 1 and selects it. Deleting again removes c, and
    // the selection falls to row 0. After the third click neither answers nor a selection are
    // left.
    list->setCurrentRow(1);
    editor.click("deleteAnswer");
    QCOMPARE(editor.answers(), QStringList({"a", "c"}));
    QCOMPARE(list->currentRow(), 1);
    QVERIFY(window.documentController().isModified());

    editor.click("deleteAnswer");
    QCOMPARE(editor.answers(), QStringList({"a"}));
    QCOMPARE(list->currentRow(), 0);
    editor.click("deleteAnswer");
    QVERIFY(editor.answers().isEmpty());
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(window.document().votes.items[0].answerCount, 0);
}

// Each case performs one kind of edit; "sets" says whether the modified flag must be up
// afterwards. Looking around, exporting and refused deletions must leave it down.
void VoteEditorWindowTest::modifiedFlagFollowsTheEditsThatCount()
{
    struct Case {
        const char* name;
        bool sets;
        std::function<void(Editor&)> edit;
    };
    const std::vector<Case> cases {
        {"question typed", true, [](Editor& e) { e.typeQuestion("Q"); }},
        {"item added", true, [](Editor& e) { e.click("addItem"); }},
        {"item deleted", true, [](Editor& e) { e.deleteItem(Dialogs::Answer::Yes); }},
        {"answer added", true, [](Editor& e) { e.addAnswer("a"); }},
        {"student added", true, [](Editor& e) { e.clickButton("학생 추가"); }},
        {"student deleted", true, [](Editor& e) { e.clickButton("선택 학생 삭제"); }},
        {"name typed", true, [](Editor& e) { typeInto(e.child("nameField"), "민준"); }},
        {"note typed", true, [](Editor& e) { typeInto(e.child("noteField"), "반장"); }},
        {"gender chosen", true, [](Editor& e) { e.child<QComboBox>("genderList")->setCurrentIndex(1); }},
        {"music file chosen", true,
         [](Editor& e) {
             QTest::mouseClick(e.child("customBox"), Qt::LeftButton);
             e.dialogs.queuePath(fixture("class_vote.kve"));
             e.click("browseButton");
         }},
        {"description typed", true, [](Editor& e) { typeInto(e.child("descriptionBox"), "설명"); }},
        {"students imported from CSV", true,
         [](Editor& e) {
             // The import needs both a chosen file and a Yes, so both are queued before the click.
             // The file holds a header line and one student.
             writeBytes(e.path("class.csv"), "이름,성별\n김민준,남\n");
             e.dialogs.queuePath(e.path("class.csv"));
             e.dialogs.queueAnswer(Dialogs::Answer::Yes);
             e.clickButton("명단 가져오기");
         }},
        {"music item chosen", true, [](Editor& e) { QTest::keyClick(e.child("itemList"), Qt::Key_Down); }},
        {"random checked", true, [](Editor& e) { QTest::mouseClick(e.child("randomBox"), Qt::LeftButton); }},
        {"custom checked", true, [](Editor& e) { QTest::mouseClick(e.child("customBox"), Qt::LeftButton); }},
        {"items navigated", false,
         [](Editor& e) {
             // Adding the item raises the flag and the save lowers it again, so after that only
             // the two moves could raise it.
             e.click("addItem");
             e.dialogs.queuePath(e.path("a.kve"));
             QVERIFY(e.window.documentController().save());
             e.click("previousItem");
             e.click("nextItem");
         }},
        {"student list loaded", true,
         [](Editor& e) {
             e.dialogs.queuePath(fixture("students_208.kvl"));
             e.clickButton("불러오기");
         }},
        {"students exported to CSV", false,
         [](Editor& e) {
             // An export writes the students to another file and leaves the document itself as it
             // was.
             e.dialogs.queuePath(e.path("class.csv"));
             e.clickButton("CSV 내보내기");
         }},
        {"delete answered no", false, [](Editor& e) { e.deleteItem(Dialogs::Answer::No); }},
        {"empty answer list delete", false, [](Editor& e) { e.click("deleteAnswer"); }},
    };
    for (const Case& c : cases) {
        // A fresh editor for each case starts with the flag down, so one case cannot hide the
        // result of another.
        Editor editor;
        c.edit(editor);
        QVERIFY2(editor.window.documentController().isModified() == c.sets, c.name);
    }
}

// "closes" is what close() must return and "written" whether the file must exist afterwards. Only
// a Yes followed by a completed save gives both; a No closes without writing.
void VoteEditorWindowTest::closeQueryAnswers()
{
    struct Case {
        const char* name;
        std::function<void(ScriptedDialogs&, const QString&)> answer;
        bool closes;
        bool written;
    };
    const std::vector<Case> cases {
        {"cancel", [](ScriptedDialogs& d, const QString&) { d.queueAnswer(Dialogs::Answer::Cancel); }, false, false},
        {"no", [](ScriptedDialogs& d, const QString&) { d.queueAnswer(Dialogs::Answer::No); }, true, false},
        {"yes, then a path",
         [](ScriptedDialogs& d, const QString& path) {
             d.queueAnswer(Dialogs::Answer::Yes);
             d.queuePath(path);
         },
         true, true},
        // Closing after a cancelled save dialog would lose the edits.
        {"yes, then the save dialog cancelled",
         [](ScriptedDialogs& d, const QString&) {
             d.queueAnswer(Dialogs::Answer::Yes);
             d.queueCancel();
         },
         false, false},
    };
    for (const Case& c : cases) {
        Editor editor;
        editor.typeQuestion("Q");
        const QString path = editor.path("closing.kve");
        c.answer(editor.dialogs, path);

        // close() returns false when the window's close event was refused and the window stays
        // open.
        QCOMPARE(editor.window.close(), c.closes);

        const auto& question = editor.dialogs.shown().first();
        QCOMPARE(question.text, QStringLiteral("현재 열려 있는 파일을 저장하시겠습니까?"));
        QCOMPARE(question.caption, QStringLiteral("투표 편집하기"));
        QCOMPARE(question.buttons, Dialogs::Buttons::YesNoCancel);
        QVERIFY2(QFile::exists(path) == c.written, c.name);
        // The flag goes down only through a real save. After a No the window is closed, yet the
        // document still counts as modified.
        QVERIFY2(editor.window.documentController().isModified() == !c.written, c.name);
        // Nothing left in the queue proves that each expected dialog really came up, the cancelled
        // save dialog included.
        QCOMPARE(editor.dialogs.pending(), 0);
    }

    // Without edits there is nothing to lose, so the window closes without a question.
    Editor unmodified;
    QVERIFY(unmodified.window.close());
    QVERIFY(unmodified.dialogs.shown().isEmpty());
}

void VoteEditorWindowTest::newAndOpenAskFirst()
{
    Editor editor;
    editor.makeItems({"A", "B"});

    // Both the button for a new document and the one for opening must respect Cancel: two items
    // stay, and so does the flag.
    editor.dialogs.queueAnswer(Dialogs::Answer::Cancel);
    editor.clickButton("New");
    QCOMPARE(editor.itemLabel(), QStringLiteral("2 / 2"));
    editor.dialogs.queueAnswer(Dialogs::Answer::Cancel);
    editor.clickButton("열기");
    // Exactly two dialogs means that the two questions were asked and that no file dialog followed
    // the cancelled one.
    QCOMPARE(editor.dialogs.shown().size(), 2);
    QVERIFY(editor.window.documentController().isModified());

    // A No throws the edits away and goes on to the new document without saving.
    editor.dialogs.queueAnswer(Dialogs::Answer::No);
    editor.action("새로 만들기(&N)")->trigger();
    QCOMPARE(editor.itemLabel(), QStringLiteral("1 / 1"));
    QCOMPARE(editor.question(), QString());
    QVERIFY(!editor.window.documentController().isModified());
    QCOMPARE(editor.title(), QStringLiteral("새 문서"));

    // Unmodified, nothing is asked; a cancelled open dialog changes nothing.
    editor.dialogs.clear();
    editor.dialogs.queueCancel();
    editor.action("열기(&O)")->trigger();
    // One dialog, and it is the file dialog, so no question about saving came before it.
    QCOMPARE(editor.dialogs.shown().size(), 1);
    QCOMPARE(editor.dialogs.shown().first().kind, ScriptedDialogs::Kind::OpenFile);
    QCOMPARE(editor.dialogs.shown().first().file.filter, QStringLiteral("Kelvora2 투표하기 파일(*.kve)|*.kve"));
    QCOMPARE(editor.title(), QStringLiteral("새 문서"));
}

// Enters a class and a vote as a teacher would, without clicking a button to add students or
// answers, and then reads the saved file back instead of trusting the window.
void VoteEditorWindowTest::aClassAndAVoteEnteredByKeyboardAreSaved()
{
    Editor editor;
    clickField(editor.child("nameField"));
    typeLines({QStringLiteral("김민준"), QStringLiteral("이서연")});
    // The last name is typed key by key and followed by a click into another panel. It still has
    // to reach the document.
    typeKeys(QStringLiteral("박지호"));
    typeInto(editor.child("questionBox"), QStringLiteral("우리 반 회장은?"));
    clickField(editor.child("answerBox"));
    typeLines({QStringLiteral("김민준"), QStringLiteral("이서연"), QStringLiteral("기권")});
    // After Return the focus stays in the answer box, so the next answer can be typed straight
    // away.
    QCOMPARE(QApplication::focusWidget(), editor.child("answerBox"));
    const QString path = editor.path("typed.kve");
    editor.dialogs.queuePath(path);
    editor.clickButton("저장");

    VoteDocument read;
    QVERIFY(VoteFile::load(path.toStdString(), read, VoteFile::Reader::Editor).opened);
    // No student was added by button, so entering the names must have added two rows to the one of
    // a new document.
    QCOMPARE(read.students.studentCount(), 3);
    QCOMPARE(read.students.cell(1, StudentList::Name), std::string("김민준"));
    QCOMPARE(read.students.cell(2, StudentList::Name), std::string("이서연"));
    QCOMPARE(read.students.cell(3, StudentList::Name), std::string("박지호"));
    // The number was never typed; the editor fills it in for an added student.
    QCOMPARE(read.students.cell(3, StudentList::Number), std::string("3"));
    QCOMPARE(read.votes.items[0].question, std::string("우리 반 회장은?"));
    QCOMPARE(read.votes.items[0].answerCount, 3);
    QCOMPARE(read.votes.items[0].answers[2], std::string("기권"));
}

void VoteEditorWindowTest::saveThenOpenShowsTheSameDocument()
{
    Editor editor;
    // Together with the student of a new document this makes two. The gender chosen next applies
    // to one of them, so the final count is one boy and one girl.
    editor.clickButton("학생 추가");
    typeInto(editor.child("nameField"), QStringLiteral("김민준"));
    editor.child<QComboBox>("genderList")->setCurrentIndex(1);
    editor.makeItems({"우리 반 회장은?", "소풍 장소"});
    editor.addAnswer(QStringLiteral("과학관A"));
    // An empty answer between the limits of the list has to survive writing and reading like a
    // filled one.
    editor.addAnswer(QString());
    // The box starts with the text "(설명)", which is removed so that the stored description is
    // exactly what is typed.
    editor.child<QLineEdit>("descriptionBox")->clear();
    // A semicolon is refused in questions and answers but allowed here, so the test takes one
    // through the file.
    typeInto(editor.child("descriptionBox"), QStringLiteral("회의; 3월"));
    QTest::mouseClick(editor.child("randomBox"), Qt::LeftButton);
    // No extension on purpose: the document's path must end up as this name plus ".kve".
    const QString path = editor.path("saved");

    editor.dialogs.queuePath(path);
    editor.clickButton("저장");

    const auto& request = editor.dialogs.shown().first();
    QCOMPARE(request.kind, ScriptedDialogs::Kind::SaveFile);
    QCOMPARE(request.file.filter, QStringLiteral("Kelvora2 투표하기 파일(*.kve)|*.kve"));
    QCOMPARE(request.file.defaultExtension, QStringLiteral("kve"));
    QVERIFY(request.file.promptOverwrite);
    QCOMPARE(editor.window.documentController().filePath(), path + ".kve");
    QCOMPARE(editor.title(), path + ".kve");
    QVERIFY(!editor.window.documentController().isModified());
    QCOMPARE(editor.child<QLabel>("dateLabel")->text(), QString::fromStdString(Today.stored()));
    const VoteDocument saved = editor.window.document();
    QCOMPARE(saved.votes.items[1].answers[0], std::string("과학관A"));
    QCOMPARE(saved.description, std::string("회의; 3월"));

    // A save goes to the same file without asking again.
    editor.typeQuestion("!");
    editor.dialogs.clear();
    QVERIFY(editor.window.documentController().save());
    QVERIFY(editor.dialogs.shown().isEmpty());
    // Taken after the second save, because the extra "!" makes it differ from the document saved
    // first.
    const VoteDocument resaved = editor.window.document();

    // A second editor shares no memory with the first, so what it shows can only come from the
    // file.
    Editor reader;
    reader.openFile(path + ".kve");
    QVERIFY(reader.dialogs.messages().isEmpty());
    QVERIFY(reader.window.document() == resaved);
    QCOMPARE(reader.title(), path + ".kve");
    QCOMPARE(reader.child<QLabel>("studentCount")->text(), QStringLiteral("2"));
    QCOMPARE(reader.child<QLabel>("genderCount")->text(), QStringLiteral("(남자:1, 여자:1)"));
}

void VoteEditorWindowTest::openedFileSavesToTheSameBytes_data()
{
    // The fixture is CP949 text, so the pieces to find and replace are converted from UTF-8 before
    // they are compared with its bytes.
    const auto encoded = [](const char* utf8) { return QByteArray::fromStdString(cp949::fromUtf8Lossy(utf8)); };
    const QByteArray original = fileBytes(fixture("class_vote.kve"));
    // The first student, shown in the edit row at once, with a number the number field
    // cannot show and a gender that is neither of the two.
    QByteArray oddFirstStudent = original;
    const QByteArray first = encoded("비고;1;1;김민준;남자;");
    // replace() does nothing when the text is absent, and the second data row would then quietly
    // repeat the first. This check rules that out.
    QVERIFY(oddFirstStudent.contains(first));
    // The number changes from 1 to 0 and the gender from "남자" to empty, while the field separators
    // stay in place.
    oddFirstStudent.replace(first, encoded("비고;1;0;김민준;;"));

    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("class vote") << original;
    QTest::newRow("odd first student") << oddFirstStudent;
}

// Opens a file, saves it under another name without an edit and compares the bytes. A panel that
// corrected or dropped a value merely by showing it would be caught here.
void VoteEditorWindowTest::openedFileSavesToTheSameBytes()
{
    QFETCH(QByteArray, bytes);
    Editor editor;
    const QString opened = editor.path("opened.kve");
    writeBytes(opened, bytes);
    editor.openFile(opened);
    QVERIFY(editor.dialogs.messages().isEmpty());
    const QString copy = editor.path("copy.kve");
    editor.dialogs.queuePath(copy);
    // Save as writes the document although it is unmodified, and the document's path moves to the
    // copy.
    editor.action("다른 이름으로 저장...")->trigger();
    QCOMPARE(editor.window.documentController().filePath(), copy);

    // The stored date is the one expected difference, because a save replaces it with the current
    // day, here the fixed one.
    QByteArray expected = bytes;
    expected.replace("2009-03-05", QByteArray::fromStdString(Today.stored()));
    QCOMPARE(fileBytes(copy), expected);
}

void VoteEditorWindowTest::openingShowsTheFirstItem()
{
    Editor editor;
    editor.openFile(fixture("class_vote.kve"));
    editor.click("nextItem");
    editor.click("nextItem");
    QCOMPARE(editor.itemLabel(), QStringLiteral("3 / 3"));

    // The same file is opened again from item 3. The view must return to the first item rather
    // than keep its position. Moving between items is no edit, so no question about saving comes
    // up.
    editor.openFile(fixture("class_vote.kve"));

    QCOMPARE(editor.itemLabel(), QStringLiteral("1 / 3"));
    QCOMPARE(editor.question(), QStringLiteral("우리 반 회장은?"));
    QCOMPARE(editor.answers(), QStringList({"김민준", "이서연", "박지호"}));
    // Opening shows the date stored in the file and not the current day, which a save would write.
    QCOMPARE(editor.child<QLabel>("dateLabel")->text(), QStringLiteral("2009-03-05"));
    QCOMPARE(editor.child<QLineEdit>("descriptionBox")->text(), QStringLiteral("3학년 2반 학급 회의"));
    QCOMPARE(editor.child<QComboBox>("itemList")->currentIndex(), 1);
    QVERIFY(editor.child<QCheckBox>("randomBox")->isChecked());
    QCOMPARE(editor.child<QLabel>("studentCount")->text(), QStringLiteral("3"));
    QCOMPARE(editor.child<QLabel>("genderCount")->text(), QStringLiteral("(남자:2, 여자:1)"));
    // The slot beyond the item count is kept for the next save.
    QCOMPARE(editor.window.document().votes.items[4].question, std::string("남은 문제"));
}

// Each case alters the fixture in one place and expects exactly the listed messages, in order.
// None of them stops the file from being opened.
void VoteEditorWindowTest::openReportsWhatTheFileHolds()
{
    const QByteArray original = fileBytes(fixture("class_vote.kve"));
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList messages;
    };
    // The file and its vote list block each carry a number of their own. Raising one from 207 to
    // 208 while the other stays shows that each leads to its own message.
    QByteArray newer = original;
    newer.replace("@version@\r\n207", "@version@\r\n208");
    QByteArray newerBlock = original;
    newerBlock.replace("@electlist@\r\n207", "@electlist@\r\n208");
    QByteArray unread = original;
    // Puts a section that the vote editor does not read in front of the sound section.
    unread.replace("@sound@", "@image@\r\n0;0;0;x;\r\n@sound@");
    const std::vector<Case> cases {
        {"newer file", newer, {messages::NewerFile}},
        {"newer vote list block", newerBlock, {messages::NewerBlock}},
        {"unread lines", unread, {messages::UnreadContent, messages::UnreadContent}},
    };
    for (const Case& c : cases) {
        Editor editor;
        editor.typeQuestion("Q");
        const QString path = editor.path("file.kve");
        writeBytes(path, c.bytes);
        // The typed "Q" made the document modified, so opening asks about saving first, and No
        // lets it go on.
        editor.dialogs.queueAnswer(Dialogs::Answer::No);
        editor.openFile(path);

        // The first message is that question about saving; the messages about the file come after
        // it.
        QCOMPARE(editor.dialogs.messages().mid(1), c.messages);
        QCOMPARE(editor.dialogs.shown().last().caption, QStringLiteral("투표 편집하기"));
        // The file is read all the same and counts as opened.
        QCOMPARE(editor.question(), QStringLiteral("우리 반 회장은?"));
        QCOMPARE(editor.title(), path);
        QVERIFY2(!editor.window.documentController().isModified(), c.name);
    }
}

void VoteEditorWindowTest::failedOpenKeepsTheDocumentAndItsPath()
{
    Editor editor;
    editor.openFile(fixture("class_vote.kve"));
    // Moving to item 2 and changing it makes a partial load visible: a reset view would show "1 /
    // 3", and replaced content would lose the "!".
    editor.click("nextItem");
    editor.typeQuestion("!");
    const VoteDocument before = editor.window.document();
    editor.dialogs.clear();

    // The No allows the edits to be dropped, but since the file cannot be read, they must still be
    // there afterwards, and still count as modified.
    editor.dialogs.queueAnswer(Dialogs::Answer::No);
    editor.openFile(editor.path("missing.kve"));

    QCOMPARE(editor.dialogs.messages().last(), QStringLiteral("파일을 열던 도중 오류가 발생하였습니다."));
    QCOMPARE(editor.dialogs.shown().last().caption, QStringLiteral("투표 편집하기"));
    QVERIFY(editor.window.document() == before);
    QCOMPARE(editor.title(), fixture("class_vote.kve"));
    QCOMPARE(editor.itemLabel(), QStringLiteral("2 / 3"));
    QVERIFY(editor.window.documentController().isModified());
}

void VoteEditorWindowTest::failedSaveKeepsTheModifiedFlag()
{
    Editor editor;
    editor.typeQuestion("Q");
    // The folder does not exist, so the file cannot be created there.
    const QString path = editor.path("no-such-folder/vote.kve");

    editor.dialogs.queuePath(path);
    QVERIFY(!editor.window.documentController().save());

    QCOMPARE(editor.dialogs.messages(), QStringList({"저장하던 도중 오류가 발생하였습니다."}));
    QCOMPARE(editor.dialogs.shown().last().caption, QStringLiteral("투표 편집하기"));
    QVERIFY(editor.window.documentController().isModified());
    // The title shows the chosen path although nothing was written to it.
    QCOMPARE(editor.title(), path);
    QVERIFY(!QFile::exists(path));

    // A failed save answers the close query's Yes by staying open.
    editor.dialogs.queueAnswer(Dialogs::Answer::Yes);
    // No path is queued: the document kept the one from the first attempt, so the Yes tries the
    // same place again, fails again and the window stays open.
    QVERIFY(!editor.window.close());
}

// The student list's block number 208 is above the 207 this editor writes. That brings up the
// message, but the students are loaded all the same and the counts follow them.
void VoteEditorWindowTest::studentListOfTheSeatEditorLoadsWithTheNewerMessage()
{
    Editor editor;
    editor.dialogs.queuePath(fixture("students_208.kvl"));
    editor.clickButton("불러오기");

    QCOMPARE(editor.dialogs.messages(), QStringList({messages::NewerBlock}));
    QCOMPARE(editor.dialogs.shown().last().caption, QStringLiteral("투표 편집하기"));
    const StudentList list = editor.window.document().students;
    QCOMPARE(list.studentCount(), 2);
    QCOMPARE(list.cell(1, StudentList::Name), std::string("최유나"));
    QCOMPARE(list.cell(2, StudentList::Number), std::string("8"));
    QCOMPARE(editor.child<QLabel>("genderCount")->text(), QStringLiteral("(남자:1, 여자:1)"));
    // The loaded list is what the next save writes.
    QVERIFY(editor.window.documentController().isModified());

    // Saved again, the list carries the editor's own block number.
    editor.dialogs.queuePath(editor.path("list.kvl"));
    editor.clickButton("저장하기");
    QVERIFY(fileBytes(editor.path("list.kvl")).startsWith("207;0;0;0;0;0;0;0;0;0;3;5;"));
}

// "kept" is the whole content of the box after typing and "hint" the text under it, empty if
// nothing was refused. The keys arrive one at a time, so a refused character is dropped and the
// ones after it are still taken.
void VoteEditorWindowTest::boxesRefuseWhatTheFileCannotHold_data()
{
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QByteArray>("hintLabel");
    QTest::addColumn<QString>("hint");

    const QString longAnswer = QStringLiteral("보기는 7바이트(한글 3자와 영문 1자)까지 쓸 수 있습니다.");
    const QString separator = StorableTextValidator::separatorHint();
    const QString unencodable = StorableTextValidator::unencodableHint();
    // Three syllables of two bytes and one letter make 3 * 2 + 1 = 7 bytes, exactly the limit, so
    // no hint appears.
    QTest::newRow("answer of 7 bytes") << QByteArray("answerBox") << "과학관A"
                                       << "과학관A" << QByteArray("answerHint") << "";
    // The B would be the eighth byte.
    QTest::newRow("answer past 7 bytes") << QByteArray("answerBox") << "과학관AB"
                                         << "과학관A" << QByteArray("answerHint") << longAnswer;
    // Four syllables would take 8 bytes. The fourth is refused as a whole and 6 bytes stay, so a
    // character is never cut in half.
    QTest::newRow("four syllables") << QByteArray("answerBox") << "놀이공원"
                                    << "놀이공" << QByteArray("answerHint") << longAnswer;
    // The separator is dropped between two accepted letters, and its hint is still on screen after
    // the b.
    QTest::newRow("answer separator") << QByteArray("answerBox") << "a;b"
                                      << "ab" << QByteArray("answerHint") << separator;
    // CP949 has no code for the emoji, so the file could not hold it.
    QTest::newRow("answer emoji") << QByteArray("answerBox") << "a😀b"
                                  << "ab" << QByteArray("answerHint") << unencodable;
    QTest::newRow("question separator") << QByteArray("questionBox") << "왜;무엇"
                                        << "왜무엇" << QByteArray("questionHint") << separator;
    // 249 syllables take 498 bytes, the a fills byte 499 and the b is refused.
    QTest::newRow("question past 499 bytes")
        << QByteArray("questionBox") << QString(249, QChar(u'가')) + "ab" << QString(249, QChar(u'가')) + "a"
        << QByteArray("questionHint") << QStringLiteral("문제는 499바이트(한글 249자)까지 쓸 수 있습니다.");
    // The box starts with "(설명)" and the typing is added behind it, so the result holds both.
    QTest::newRow("description keeps separators") << QByteArray("descriptionBox") << "회의; 3월"
                                                  << "(설명)회의; 3월" << QByteArray("descriptionHint") << "";
    QTest::newRow("description emoji") << QByteArray("descriptionBox") << "😀회의"
                                       << "(설명)회의" << QByteArray("descriptionHint") << unencodable;
}

void VoteEditorWindowTest::boxesRefuseWhatTheFileCannotHold()
{
    QFETCH(QByteArray, box);
    QFETCH(QString, typed);
    QFETCH(QByteArray, hintLabel);
    Editor editor;
    auto* field = editor.child<QLineEdit>(box.constData());
    clickField(field);
    // The cursor goes to the end first, because a click may place it inside the text already
    // there.
    pressKey(Qt::Key_End);
    typeKeys(typed);

    QTEST(field->text(), "kept");
    QTEST(editor.child<QLabel>(hintLabel.constData())->text(), "hint");
    // What a box holds always fits its field.
    if (box == "questionBox")
        QVERIFY(VoteList::fitsQuestion(editor.window.document().votes.items[0].question));
    // A question reaches the document with each key, but an answer does so when Return is pressed.
    // The stored answer can therefore be checked only after that key.
    if (box == "answerBox") {
        pressKey(Qt::Key_Return);
        QVERIFY(VoteList::fitsAnswer(editor.window.document().votes.items[0].answers[0]));
    }
}

void VoteEditorWindowTest::menuAndAboutPanel()
{
    Editor editor;
    QStringList texts;
    // Separators have no text of their own and are listed as "-", so their places in the menu are
    // checked along with the order of the items.
    for (QAction* action : editor.child<QMenu>("mainMenu")->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(texts,
             QStringList({"새로 만들기(&N)", "열기(&O)", "저장(&S)", "다른 이름으로 저장...", "-",
                          "Kelvora 편집기 - 투표용 정보...", "-", "종료(&X)"}));

    auto* about = editor.child("aboutPanel");
    // The panel exists from the start and is merely hidden, which is why it can be looked up
    // before the menu item is used.
    QVERIFY(!about->isVisible());
    editor.action("Kelvora 편집기 - 투표용 정보...")->trigger();
    QVERIFY(about->isVisible());
    QCOMPARE(editor.child<QLabel>("aboutVersion")->text(), QStringLiteral("Kelvora 2 투표하기 편집 모듈 v 2.07"));
    QTest::mouseClick(editor.button("닫기"), Qt::LeftButton);
    QVERIFY(!about->isVisible());

    // The document is unmodified, so leaving through the menu closes the window without a
    // question.
    editor.action("종료(&X)")->trigger();
    QVERIFY(!editor.window.isVisible());
}

QTEST_MAIN(VoteEditorWindowTest)
void VoteEditorWindowTest::textsLoadedTooLongCannotGrowNorBeSaved()
{
    Editor editor;
    // Written by another editor: a 520-byte question, of which a reader takes 500 bytes,
    // and a description longer than its line, of which it takes a line read's worth.
    VoteDocument written;
    written.votes.items[0].question = std::string(520, 'q');
    written.description = std::string(14100, 'd');
    const QString file = editor.path("long.kve");
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Builds the bytes with write() and stores them directly, because save() refuses texts
        // that are too long.
        const std::string bytes = VoteFile::write(written, Today);
        out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    editor.openFile(file);
    // The reference for the refused saves below, which must leave the file exactly as it is.
    const QByteArray before = fileBytes(file);
    auto* question = editor.child<QLineEdit>("questionBox");
    auto* description = editor.child<QLineEdit>("descriptionBox");
    // The text is plain ASCII, one byte for each character, so the length in the box equals the
    // length in bytes.
    QCOMPARE(question->text().size(), 500);
    QVERIFY(description->text().size() > 13997);
    QVERIFY2(editor.child<QLabel>("questionHint")->text().contains(QStringLiteral("500바이트")),
             qPrintable(editor.child<QLabel>("questionHint")->text()));

    // Typing never grows them.
    for (QLineEdit* box : {question, description}) {
        const QString loaded = box->text();
        clickField(box);
        pressKey(Qt::Key_End);
        typeKeys(QStringLiteral("x"));
        QCOMPARE(box->text(), loaded);
    }

    // Too long: the save says which text and leaves the file and the modified flag.
    editor.click("addItem");
    editor.click("previousItem");
    QVERIFY(editor.window.documentController().isModified());
    editor.dialogs.clear();
    QVERIFY(!editor.window.documentController().save());
    QCOMPARE(editor.dialogs.messages().size(), 1);
    // The message names the item by its 1-based position, so the teacher can find the question.
    QVERIFY2(editor.dialogs.messages().first().contains(QStringLiteral("1번 투표의 문제")),
             qPrintable(editor.dialogs.messages().first()));
    QVERIFY(editor.window.documentController().isModified());
    QCOMPARE(fileBytes(file), before);

    // Shortened to its limit, the question cannot grow again; the description is next.
    clickField(question);
    pressKey(Qt::Key_End);
    // One deletion brings the question from 500 to 499 bytes, its normal limit. The room granted
    // to the loaded text must shrink with it, or the next key would bring it back to 500.
    pressKey(Qt::Key_Backspace);
    QCOMPARE(question->text().size(), 499);
    typeKeys(QStringLiteral("x"));
    QCOMPARE(question->text().size(), 499);
    editor.dialogs.clear();
    QVERIFY(!editor.window.documentController().save());
    // The question now passes, so the message moves on to the description, and the file is still
    // unchanged.
    QVERIFY2(editor.dialogs.messages().value(0).contains(QStringLiteral("설명이")),
             qPrintable(editor.dialogs.messages().value(0)));
    QCOMPARE(fileBytes(file), before);

    // Once both fit, the save goes through and reads back whole.
    clickField(description);
    pressKey(Qt::Key_End);
    // Deletes down to 13997 characters, the longest description that this test expects a save to
    // accept, however many the reader took in.
    while (description->text().size() > 13997)
        pressKey(Qt::Key_Backspace);
    editor.dialogs.clear();
    QVERIFY(editor.window.documentController().save());
    QVERIFY(editor.dialogs.messages().isEmpty());
    VoteDocument reread;
    const SectionReadResult result = VoteFile::load(file.toStdString(), reread, VoteFile::Reader::Editor);
    // Reading back without a message and with both texts at their full length shows that nothing
    // was cut at the limits.
    QVERIFY(result.messages.empty());
    QCOMPARE(reread.votes.items[0].question, std::string(499, 'q'));
    QCOMPARE(reread.description, std::string(13997, 'd'));
}

#include "VoteEditorWindowTest.moc"
