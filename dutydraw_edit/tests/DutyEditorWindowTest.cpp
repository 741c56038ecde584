/*
 * Drives a complete editor window through clicks, keys and files and checks the document, the
 * controls and the written output. The Editor helper bundles one window with scripted dialogs, a
 * fixed date and a temporary folder. Answers and paths for dialogs are queued before the action
 * that opens them, because the dialog is answered while the click or call is still running.
 * Documents come from makeDocument(), go through a real file and are compared by their holders.
 * Printing is checked by writing a PDF and reading it back with the poppler tools.
 */
#include "dutydraw_edit/DutyEditorWindow.h"
#include "dutydraw_edit/engine/DutyReportLayout.h"

#include "core/DateSource.h"
#include "core/DutyDrawFile.h"
#include "core/StudentListBlock.h"
#include "ui/ApplicationSetup.h"
#include "ui/MediaChoiceGroup.h"
#include "ui/MediaPreviewButton.h"
#include "ui/PicturePreview.h"
#include "ui/ScriptedDialogs.h"
#include "ui/TitleStrip.h"
#include "ui/tests/support/KeyboardTyping.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kelvora;
using kelvora::test::clickField;
using kelvora::test::pressKey;
using kelvora::test::typeInto;
using kelvora::test::typeKeys;
using kelvora::test::typeLines;

namespace {

// These texts are compared exactly with the captions and messages the dialogs were given.
const QString Caption = QStringLiteral("당번 편집하기");
const QString Conflict = QStringLiteral("선택한 학생은 이미 다른 당번으로 배정되어 있습니다.\n계속하시겠습니까?");
const QString CloseQuestion = QStringLiteral("현재 열려 있는 파일을 저장하시겠습니까?");

// The file the runner's tests save back unchanged: the same data from both programs.
QString sharedFixture()
{
    return QStringLiteral(KELVORA_TEST_DATA "/../dutydraw/tests/data/editor_saved.kvt");
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives empty bytes, which then fail the caller's comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Drops the line after the date marker, so that files saved on different days can be compared.
// Splitting at the line feed leaves the carriage return on each line, so the marker is searched
// with it. Without a marker, or with nothing after it, the lines come back whole.
QList<QByteArray> linesWithoutDate(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    const qsizetype marker = lines.indexOf(QByteArray("@lastmodify@\r"));
    if (marker >= 0 && marker + 1 < lines.size())
        lines.removeAt(marker + 1);
    return lines;
}

// Makes `count` students named "학생1", "학생2" and so on, each with its row as position and number,
// odd rows boys and even rows girls. The name keeps telling where a student started after rows are
// moved or deleted.
StudentList makeStudents(int count)
{
    // One row more than there are students, because row 0 carries the column heads.
    StudentList list(count + 1, StudentList::Columns);
    const auto head = StudentList::header();
    for (int column = 0; column < StudentList::Columns; ++column)
        list.setCell(0, column, head[static_cast<std::size_t>(column)]);
    for (int row = 1; row <= count; ++row) {
        list.setCell(row, StudentList::Position, std::to_string(row));
        list.setCell(row, StudentList::Number, std::to_string(row));
        list.setCell(row, StudentList::Name, "학생" + std::to_string(row));
        list.setCell(row, StudentList::Gender, row % 2 ? StudentList::Boy : StudentList::Girl);
    }
    return list;
}

// holders[i] is the student No. of duty i + 1, with 0 for nobody: {1, 2, 0} makes three duties,
// the last one free. Duties are named "당번1", "당번2" and so on.
DutyDrawDocument makeDocument(int students, const std::vector<int>& holders)
{
    DutyDrawDocument document;
    document.students = makeStudents(students);
    document.duties = DutyList(static_cast<int>(holders.size()) + 1, DutyList::Columns);
    const auto head = DutyList::header();
    for (int column = 0; column < DutyList::Columns; ++column)
        document.duties.setCell(0, column, head[static_cast<std::size_t>(column)]);
    for (std::size_t i = 0; i < holders.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        document.duties.setCell(row, DutyList::Duty, "당번" + std::to_string(row));
        document.duties.setCell(row, DutyList::StudentNo, std::to_string(holders[i]));
    }
    // The student cells of the duties are left to this call, so both lists have to be filled
    // before it.
    document.duties.rebuildStudents(document.students);
    document.lastModified = "2026-03-02";
    return document;
}

// Reads the student No. of each duty as the text in its cell, so a whole duty list can be compared
// in one line.
std::vector<std::string> holders(const DutyList& duties)
{
    std::vector<std::string> numbers;
    for (int row = 1; row <= duties.dutyCount(); ++row)
        numbers.push_back(duties.cell(row, DutyList::StudentNo));
    return numbers;
}

// One editor window with scripted dialogs, a fixed date and a folder for its files.
class Editor {
public:
    // The fixed date differs from the one write() puts into files, so a date renewed by a save can
    // be told from one that was read.
    Editor() : dates(CivilDate {2026, 12, 15}), window(dialogs, dates, dir.path())
    {
        window.show();
        // Checks the model's row counts and signals throughout the test, resets included, and
        // reports a broken model as a test failure.
        tester = std::make_unique<QAbstractItemModelTester>(grid()->model(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // Stops the run with the control's name when it is not found, instead of failing later on a
    // null pointer.
    template <typename T = QWidget> T* child(const char* name)
    {
        auto* found = window.findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    // Captions are compared whole, so "인쇄" does not find "인쇄하기". The first match wins, so a
    // caption has to be unique in the window.
    QPushButton* button(const QString& caption)
    {
        for (QPushButton* candidate : window.findChildren<QPushButton*>())
            if (candidate->text() == caption)
                return candidate;
        qFatal("no button %s", qPrintable(caption));
    }
    void clickButton(const QString& caption) { button(caption)->click(); }

    QTableView* grid() { return child<QTableView>("dutyGrid"); }
    QTableView* studentGrid() { return child<QTableView>("studentGrid"); }
    QComboBox* assignment() { return child<QComboBox>("assignmentList"); }
    DutyList duties() const { return window.document().duties; }
    QString title() { return child<TitleStrip>("titleStrip")->text(); }

    // Sends a real mouse click, so selection and focus change as they do for a user. Rows count
    // from 1, the first duty.
    void selectDuty(int row) { QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, rowCentre(grid(), row)); }
    void selectStudent(int row)
    {
        QTest::mouseClick(studentGrid()->viewport(), Qt::LeftButton, {}, rowCentre(studentGrid(), row));
    }
    static QPoint rowCentre(QTableView* view, int row)
    {
        // The point lies 5 pixels right of and below the corner of the row's first cell, in
        // viewport coordinates. The row has to be in view for a click there to hit it.
        return QPoint(view->columnViewportPosition(0) + 5, view->rowViewportPosition(row - 1) + 5);
    }
    // Emits the signal of a user's choice, which setCurrentIndex() does not do. The signal alone
    // leaves the box's index where it was, so a new index seen afterwards was set by the window.
    void choose(int index) { assignment()->activated(index); }

    // Saves with the program's own writer and the date 2026-03-02, and returns the full path for
    // open().
    QString write(const DutyDrawDocument& document, const QString& name)
    {
        const QString path = dir.filePath(name);
        if (!DutyDrawFile::save(QFile::encodeName(path).toStdString(), document, CivilDate {2026, 3, 2}))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    void open(const QString& path)
    {
        // Queued first, as the click runs the whole file dialog. If the document is modified, the
        // answer to the save question has to be queued before this call as well.
        dialogs.queuePath(path);
        clickButton(QStringLiteral("열기"));
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    FixedDateSource dates;
    DutyEditorWindow window;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// The PDF's page count and page size lines and its text, by the poppler tools.
QString pdfInfo(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // When the tool cannot run or does not finish in 30 seconds, the text stays empty or short and
    // the caller's check fails on it.
    info.waitForFinished(30000);
    return QString::fromUtf8(info.readAllStandardOutput());
}

QString pdfText(const QString& pdf)
{
    QProcess text;
    // The layout option keeps the words of one printed row on one line, which the search for
    // duties relies on; the last dash sends the text to standard output.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished(30000);
    // Qt's PDF writer gives the space of the Korean font the code U+0001 in the text layer.
    return QString::fromUtf8(text.readAllStandardOutput()).replace(QChar(1), QLatin1Char(' '));
}

// The boxes of the PDF's words on its first page, in points from the top left, by pdftotext.
QList<std::pair<QString, QRectF>> pdfWordBoxes(const QString& pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                QStringLiteral("1"), pdf, QStringLiteral("-")});
    text.waitForFinished(30000);
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    // The captures are left, top, right, bottom and the word itself, in the order the tool writes
    // them. Being static, the pattern is compiled once.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<std::pair<QString, QRectF>> boxes;
    for (const auto& match : word.globalMatch(page)) {
        // The tool counts downwards from the page's top, so a larger y is lower on the paper.
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        boxes.append({match.captured(5), QRectF(topLeft, bottomRight)});
    }
    return boxes;
}

} // namespace

// Each test makes its own Editor, so no document, queued answer or file is carried over from one
// test to the next.
class DutyEditorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startsWithANewDocument();
    void conflictQuestionAnsweredBothWays();
    void addingAndDeletingDuties();
    void typingAndKeysInTheDutyNameBox();
    void typingAStudentsNameKeepsTheKeyboardThere();
    void aClassEnteredByKeyboardIsSaved();
    void theDutyShownFollowsTheGridsCurrentRow();
    void hoveredDutiesShowTheirTextAsItStands();
    void deletingAStudentFixesTheDuties();
    void draggingAStudentMovesItsDuties();
    void everyEditThatASaveWritesSetsTheFlag();
    void loadingAStudentListAsksFirst();
    void openingTiesDutiesToTheStudentList();
    void aFileThatCannotBeOpenedLeavesTheDocument();
    void savedFileMatchesTheRunners();
    void closeQuestionStopsOnCancelledOrFailedSave();
    void printsTheReportOnA4_data();
    void printsTheReportOnA4();
    void printedHeadsStayInsideTheTitleBand();
    void picturePreviewShowsAndHides();
    void menuAndAboutPanel();
};

void DutyEditorWindowTest::initTestCase()
{
    // The report's font "돋움" resolves to an installed Korean font as in the program.
    ApplicationSetup::setUp(*qApp);
}

void DutyEditorWindowTest::startsWithANewDocument()
{
    Editor editor;
    QCOMPARE(editor.window.size(), QSize(834, 566));
    QCOMPARE(editor.window.windowTitle(), QStringLiteral("Kelvora 편집기 - 당번정하기용"));
    QCOMPARE(editor.title(), QStringLiteral("새 문서"));
    QVERIFY(!editor.window.documentController().isModified());
    const DutyDrawDocument document = editor.window.document();
    QCOMPARE(document.duties, DutyList::newDocument());
    // A new document takes the date from the date source, here the fixed one.
    QCOMPARE(document.lastModified, std::string("2026-12-15"));
    QCOMPARE(document.description, std::string("(설명)"));
    QCOMPARE(editor.child<QLabel>("dutyCount")->text(), QStringLiteral("1"));
    // The assignment list has one entry for nobody in front of the students, so 2 entries stand
    // for one student.
    QCOMPARE(editor.assignment()->count(), 2);
    QCOMPARE(editor.assignment()->currentIndex(), 0);
    QVERIFY(editor.button(QStringLiteral("저장"))->isEnabled());
}

void DutyEditorWindowTest::conflictQuestionAnsweredBothWays()
{
    Editor editor;
    // Duties 1 and 2 belong to students 1 and 2 and duty 3 to nobody, so choosing student 2 for
    // duty 3 has to ask.
    editor.open(editor.write(makeDocument(4, {1, 2, 0}), QStringLiteral("duties.kvt")));
    QVERIFY(!editor.window.documentController().isModified());
    editor.selectDuty(3);
    // Index 0 is the entry for nobody, and index n is student n.
    QCOMPARE(editor.assignment()->currentIndex(), 0);

    // The student already holds duty 2: "아니요" changes nothing but still counts as an edit.
    editor.dialogs.queueAnswer(Dialogs::Answer::No);
    editor.choose(2);
    QCOMPARE(editor.dialogs.messages(), QStringList {Conflict});
    QCOMPARE(editor.dialogs.shown().last().caption, Caption);
    QCOMPARE(holders(editor.duties()), (std::vector<std::string> {"1", "2", "0"}));
    // After the refusal the list shows the duty's real holder again.
    QCOMPARE(editor.assignment()->currentIndex(), 0);
    QVERIFY(editor.window.documentController().isModified());

    // "예": the student moves from duty 2 to duty 3.
    editor.dialogs.queueAnswer(Dialogs::Answer::Yes);
    editor.choose(2);
    // Duty 3 takes student 2, and duty 2, the conflicting row, goes back to nobody in both of its
    // cells.
    QCOMPARE(holders(editor.duties()), (std::vector<std::string> {"1", "0", "2"}));
    QCOMPARE(editor.duties().cell(2, DutyList::Student), std::string(DutyList::Nobody));
    QCOMPARE(editor.duties().cell(3, DutyList::Student), std::string("학생2"));

    // The student it already holds, or a free one: no question.
    editor.choose(2);
    editor.choose(4);
    // Still the two questions from above: choosing the present holder is no conflict with itself,
    // and student 4 holds no other duty.
    QCOMPARE(editor.dialogs.messages().size(), 2);
    QCOMPARE(holders(editor.duties()), (std::vector<std::string> {"1", "0", "4"}));
}

void DutyEditorWindowTest::addingAndDeletingDuties()
{
    Editor editor;
    // Duty 2 is held by student 3, the last of the three, so there is no next student for an added
    // duty.
    editor.open(editor.write(makeDocument(3, {2, 3}), QStringLiteral("duties.kvt")));
    editor.selectDuty(1);
    // After a duty of the last student the added duty is held by nobody; the selection stays.
    editor.clickButton(QStringLiteral("당번 추가"));
    QCOMPARE(holders(editor.duties()), (std::vector<std::string> {"2", "3", "0"}));
    // An added duty repeats the name of the last one, which is why duty 3 is called "당번2".
    QCOMPARE(editor.duties().cell(3, DutyList::Duty), std::string("당번2"));
    QCOMPARE(editor.child<QLabel>("dutyCount")->text(), QStringLiteral("3"));
    // Adding by the button leaves duty 1 selected, which is grid row 0, even though the model was
    // changed by a whole row.
    QCOMPARE(editor.grid()->currentIndex().row(), 0);
    QVERIFY(editor.window.documentController().isModified());

    // Deleting the selected last row selects the new last row.
    editor.selectDuty(3);
    editor.clickButton(QStringLiteral("선택 당번 삭제"));
    QCOMPARE(editor.duties().dutyCount(), 2);
    // Row 3 is gone, so the selection falls to duty 2, grid row 1, and the edit row shows that
    // duty's name and its student 3.
    QCOMPARE(editor.grid()->currentIndex().row(), 1);
    QCOMPARE(editor.child<QLineEdit>("dutyNameBox")->text(), QStringLiteral("당번2"));
    QCOMPARE(editor.assignment()->currentIndex(), 3);

    // The first click removes duty 2. The second finds a single duty left, which is kept, so one
    // duty held by student 2 remains.
    editor.clickButton(QStringLiteral("선택 당번 삭제"));
    editor.clickButton(QStringLiteral("선택 당번 삭제"));
    QCOMPARE(editor.duties().dutyCount(), 1);
    QCOMPARE(holders(editor.duties()), (std::vector<std::string> {"2"}));
    QCOMPARE(editor.child<QLabel>("dutyCount")->text(), QStringLiteral("1"));
}

void DutyEditorWindowTest::typingAndKeysInTheDutyNameBox()
{
    Editor editor;
    auto* box = editor.child<QLineEdit>("dutyNameBox");
    // The duty list takes the text while it is typed; no Enter or change of focus is needed.
    typeInto(box, QStringLiteral("칠판"));
    QCOMPARE(editor.duties().cell(1, DutyList::Duty), std::string("칠판"));
    QVERIFY(editor.window.documentController().isModified());
    // Enter on the last duty adds one and selects it.
    pressKey(Qt::Key_Return);
    QCOMPARE(editor.duties().dutyCount(), 2);
    QCOMPARE(editor.grid()->currentIndex().row(), 1);
    // The new duty was given the name of the one before it, so the box reads the same although the
    // row has changed.
    QCOMPARE(box->text(), QStringLiteral("칠판"));
    pressKey(Qt::Key_Up);
    QCOMPARE(editor.grid()->currentIndex().row(), 0);
    // Already on the first duty, so Up has nowhere to go and the row stays 0.
    pressKey(Qt::Key_Up);
    QCOMPARE(editor.grid()->currentIndex().row(), 0);
    // A ";" cannot be stored in a field, so it is not taken.
    typeKeys(QStringLiteral(";"));
    QCOMPARE(editor.duties().cell(1, DutyList::Duty), std::string("칠판"));
}

void DutyEditorWindowTest::typingAStudentsNameKeepsTheKeyboardThere()
{
    // Every letter rebuilds the assignment list; the keys must stay in the name field.
    Editor editor;
    // The keys below go to whatever has the focus, not to a given widget. If rebuilding the list
    // took the focus away, the letters would end up elsewhere.
    clickField(editor.child("nameField"));
    typeLines({QStringLiteral("Kim"), QStringLiteral("Lee")});
    typeKeys(QStringLiteral("Park"));
    const StudentList students = editor.window.document().students;
    // Two finished lines and one open name make three students.
    QCOMPARE(students.studentCount(), 3);
    QCOMPARE(students.cell(1, StudentList::Name), std::string("Kim"));
    QCOMPARE(students.cell(2, StudentList::Name), std::string("Lee"));
    QCOMPARE(students.cell(3, StudentList::Name), std::string("Park"));
    // Letters that strayed into the duty name box, or an Enter that added a duty, would show here.
    QCOMPARE(editor.duties().dutyCount(), 1);
    QCOMPARE(editor.duties().cell(1, DutyList::Duty), std::string());
    QCOMPARE(QApplication::focusWidget(), editor.child("nameField"));
    // Entry 0 is nobody, so entry 3 is the third student, already with the last letter typed.
    QCOMPARE(editor.assignment()->itemText(3), QStringLiteral("Park"));
}

void DutyEditorWindowTest::aClassEnteredByKeyboardIsSaved()
{
    // Goes from an empty document to a saved file with no mouse beyond two clicks into fields, the
    // save button aside.
    Editor editor;
    clickField(editor.child("nameField"));
    typeLines({QStringLiteral("김민준"), QStringLiteral("이서연")});
    typeKeys(QStringLiteral("박지호"));
    clickField(editor.child("dutyNameBox"));
    // Each duty: its name, Tab to "해당학생", arrows to the student, back, Enter for the next.
    const std::vector<std::pair<QString, int>> duties {
        {QStringLiteral("칠판"), 3}, {QStringLiteral("우유"), 0}, {QStringLiteral("화분"), 1}};
    for (std::size_t i = 0; i < duties.size(); ++i) {
        // A new document already has its first duty, so Enter is needed from the second one on.
        if (i > 0)
            pressKey(Qt::Key_Return);
        // The added duty starts with a copy of the previous name; selecting it all lets the typed
        // name replace it.
        pressKey(Qt::Key_A, QString(), Qt::ControlModifier);
        typeKeys(duties[i].first);
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), editor.assignment());
        // Home goes to the entry for nobody, so the number of steps down equals the student's No.
        // No step lands on a student who holds another duty, so no conflict question comes up.
        pressKey(Qt::Key_Home);
        for (int step = 0; step < duties[i].second; ++step)
            pressKey(Qt::Key_Down);
        // Enter adds a duty from the name box, so the focus has to be back there before the next
        // round.
        pressKey(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), editor.child("dutyNameBox"));
    }
    const QString path = editor.dir.filePath(QStringLiteral("class.kvt"));
    // A new document has no path yet, so saving it opens the file dialog, which takes this one.
    editor.dialogs.queuePath(path);
    editor.clickButton(QStringLiteral("저장"));
    QVERIFY(!editor.window.documentController().isModified());

    DutyDrawDocument saved;
    // Read back from the disk, so what is compared is the file's content and not the window's own
    // copy.
    QVERIFY(DutyDrawFile::load(QFile::encodeName(path).toStdString(), saved, DutyDrawFile::Reader::Editor).opened);
    QCOMPARE(saved.students.studentCount(), 3);
    QCOMPARE(saved.students.cell(1, StudentList::Name), std::string("김민준"));
    QCOMPARE(saved.students.cell(2, StudentList::Name), std::string("이서연"));
    QCOMPARE(saved.students.cell(3, StudentList::Name), std::string("박지호"));
    QCOMPARE(saved.duties.dutyCount(), 3);
    for (int row = 1; row <= 3; ++row) {
        const auto& [name, student] = duties[static_cast<std::size_t>(row - 1)];
        QCOMPARE(QString::fromStdString(saved.duties.cell(row, DutyList::Duty)), name);
        QCOMPARE(saved.duties.cell(row, DutyList::StudentNo), std::to_string(student));
    }
    // The name is stored along with the No.: student 3 is "박지호".
    QCOMPARE(saved.duties.cell(1, DutyList::Student), std::string("박지호"));
}

void DutyEditorWindowTest::theDutyShownFollowsTheGridsCurrentRow()
{
    Editor editor;
    editor.open(editor.write(makeDocument(3, {1, 2, 3}), QStringLiteral("duties.kvt")));
    auto* box = editor.child<QLineEdit>("dutyNameBox");
    // The focus starts in the name box, so the check after the click on the grid shows that it
    // ends up there again.
    clickField(box);
    // A click on a duty shows it and hands the keyboard to its name.
    editor.selectDuty(2);
    QCOMPARE(box->text(), QStringLiteral("당번2"));
    QCOMPARE(QApplication::focusWidget(), box);
    // The arrows in the grid move the duty shown as well.
    pressKey(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), editor.grid());
    // From duty 2 the arrow leads to duty 3, which is grid row 2 and held by student 3.
    pressKey(Qt::Key_Down);
    QCOMPARE(editor.grid()->currentIndex().row(), 2);
    QCOMPARE(box->text(), QStringLiteral("당번3"));
    QCOMPARE(editor.assignment()->currentIndex(), 3);
    // Two steps up from grid row 2 reach row 0, the first duty.
    pressKey(Qt::Key_Up);
    pressKey(Qt::Key_Up);
    QCOMPARE(box->text(), QStringLiteral("당번1"));
    // The typed text is added behind the name already there, giving "당번1반장".
    typeInto(box, QStringLiteral("반장"));
    QCOMPARE(editor.duties().cell(1, DutyList::Duty), std::string("당번1반장"));
    // The other duties are checked too, since an edit row still tied to an earlier selection would
    // have written into one of them.
    QCOMPARE(editor.duties().cell(2, DutyList::Duty), std::string("당번2"));
    QCOMPARE(editor.duties().cell(3, DutyList::Duty), std::string("당번3"));
}

void DutyEditorWindowTest::hoveredDutiesShowTheirTextAsItStands()
{
    Editor editor;
    DutyDrawDocument document = makeDocument(2, {1, 2});
    // Qt shows a tool tip that looks like markup as rich text unless told otherwise. With these
    // names and duties a tip either shows the tags as typed or visibly loses them.
    document.students.setCell(1, StudentList::Name, "<i>민준</i>");
    // An image source without an end: a tip that tried to load it would keep reading and using up
    // memory, which the last check measures.
    document.students.setCell(2, StudentList::Name, "<img src=\"/dev/zero\">");
    document.duties.setCell(1, DutyList::Duty, "<b>칠판</b>");
    document.duties.setCell(2, DutyList::Duty, "<img src=\"/dev/zero\">");
    // The duties carry their own copy of the student's name, so they have to pick up the new names
    // before the file is written.
    document.duties.rebuildStudents(document.students);
    editor.open(editor.write(document, QStringLiteral("markup.kvt")));
    // Taken after the file is open, so the difference covers the hovering alone.
    const long long before = test::residentBytes();
    for (QTableView* grid : {editor.grid(), editor.studentGrid()}) {
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                const QModelIndex index = grid->model()->index(row, column);
                const QPoint centre = grid->visualRect(index).center();
                // A cell outside the visible area cannot be hovered, so it is passed over.
                if (!grid->viewport()->rect().contains(centre))
                    continue;
                // The tip has to equal the cell's display text, tags included.
                QCOMPARE(test::hoverToolTip(grid->viewport(), centre), index.data().toString());
            }
        }
    }
    // Shows that the text survived saving and loading unchanged, so the tips above were compared
    // with the markup itself.
    QCOMPARE(editor.grid()->model()->index(1, 0).data().toString(), QStringLiteral("<img src=\"/dev/zero\">"));
    QVERIFY(test::residentBytes() - before < 64LL * 1024 * 1024);
}

void DutyEditorWindowTest::deletingAStudentFixesTheDuties()
{
    Editor editor;
    // Student 2 holds duty 1, and students 3 and 4 behind it hold the other two.
    editor.open(editor.write(makeDocument(4, {2, 3, 4}), QStringLiteral("duties.kvt")));
    editor.selectStudent(2);
    editor.clickButton(QStringLiteral("선택 학생 삭제"));
    // Duty 1 loses its holder, and the others count one less because their students moved up. The
    // names below show that they are still the same two students.
    QCOMPARE(holders(editor.duties()), (std::vector<std::string> {"0", "2", "3"}));
    QCOMPARE(editor.duties().cell(1, DutyList::Student), std::string(DutyList::Nobody));
    QCOMPARE(editor.duties().cell(2, DutyList::Student), std::string("학생3"));
    QCOMPARE(editor.duties().cell(3, DutyList::Student), std::string("학생4"));
    // Three students are left, plus the entry for nobody.
    QCOMPARE(editor.assignment()->count(), 4);
    QVERIFY(editor.window.documentController().isModified());
}

void DutyEditorWindowTest::draggingAStudentMovesItsDuties()
{
    Editor editor;
    editor.open(editor.write(makeDocument(4, {1, 3, 4}), QStringLiteral("duties.kvt")));
    // Student 1 is dragged below student 3: 2 and 3 move up, 1 becomes 3.
    editor.studentGrid()->verticalHeader()->moveSection(0, 2);
    const DutyDrawDocument document = editor.window.document();
    // The position column is numbered afresh after the drag, so it again equals the row.
    for (int row = 1; row <= 4; ++row)
        QCOMPARE(document.students.cell(row, StudentList::Position), std::to_string(row));
    QCOMPARE(document.students.cell(3, StudentList::Name), std::string("학생1"));
    // Student 1 went to place 3, so duty 1 reads 3; student 3 moved up to 2, so duty 2 reads 2;
    // student 4 lies outside the moved span and keeps its number.
    QCOMPARE(holders(document.duties), (std::vector<std::string> {"3", "2", "4"}));
    QCOMPARE(document.duties.cell(1, DutyList::Student), std::string("학생1"));
    QCOMPARE(document.duties.cell(2, DutyList::Student), std::string("학생3"));
    QVERIFY(editor.window.documentController().isModified());

    // The assignment list gives a student's real place.
    editor.selectDuty(3);
    // Place 1 now belongs to "학생2". None of the duties holds No. 1 at this point, so the choice
    // goes through without a question.
    editor.choose(1);
    QCOMPARE(editor.duties().cell(3, DutyList::StudentNo), std::string("1"));
    QCOMPARE(editor.duties().cell(3, DutyList::Student), std::string("학생2"));
}

void DutyEditorWindowTest::everyEditThatASaveWritesSetsTheFlag()
{
    Editor editor;
    // Each entry pairs an edit with a name for the failure message. The edits run one at a time on
    // a fresh document, so a missing flag points to its own control.
    const std::vector<std::pair<const char*, std::function<void()>>> edits {
        {"description", [&] { typeInto(editor.child("descriptionBox"), QStringLiteral("메모")); }},
        {"no repeat", [&] { QTest::mouseClick(editor.child<QCheckBox>("noRepeatBox"), Qt::LeftButton); }},
        {"music item", [&] { editor.child<MediaChoiceGroup>("musicChoice")->itemList()->activated(1); }},
        {"picture random", [&] { editor.child<MediaChoiceGroup>("pictureChoice")->randomBox()->click(); }},
        {"student name", [&] { typeInto(editor.child("nameField"), QStringLiteral("가")); }},
    };
    for (const auto& [name, edit] : edits) {
        // From the second round on the document is modified, so New asks about saving; a "No"
        // queued in an earlier round lets the old edit go.
        editor.clickButton(QStringLiteral("New"));
        editor.dialogs.queueAnswer(Dialogs::Answer::No);
        QVERIFY2(!editor.window.documentController().isModified(), name);
        edit();
        // The flag was clear just before edit(), so this edit alone can have set it.
        QVERIFY2(editor.window.documentController().isModified(), name);
        editor.dialogs.queueAnswer(Dialogs::Answer::No);
    }
    // Leaves an unmodified document for the last check below.
    editor.clickButton(QStringLiteral("New"));
    QVERIFY(!editor.window.documentController().isModified());
    // The method is not written into the file.
    editor.child<QComboBox>("methodList")->setCurrentIndex(1);
    QVERIFY(!editor.window.documentController().isModified());
}

void DutyEditorWindowTest::loadingAStudentListAsksFirst()
{
    Editor editor;
    // Student 5 holds duty 1; the shorter list loaded later has no such place, while student 2 of
    // duty 2 is in both.
    editor.open(editor.write(makeDocument(5, {5, 2}), QStringLiteral("duties.kvt")));
    const QString kvl = editor.dir.filePath(QStringLiteral("three.kvl"));
    QVERIFY(StudentListFile::save(QFile::encodeName(kvl).toStdString(), makeStudents(3), 207));

    // "No" ends the loading before any file dialog, so no path is queued for it.
    editor.dialogs.queueAnswer(Dialogs::Answer::No);
    editor.clickButton(QStringLiteral("불러오기"));
    QCOMPARE(editor.window.document().students.studentCount(), 5);
    // Refusing here changes nothing and leaves the flag clear, unlike a refused conflict question,
    // which counts as an edit.
    QVERIFY(!editor.window.documentController().isModified());

    // The question comes before the file dialog; the answer and the path are both queued before
    // the click.
    editor.dialogs.queueAnswer(Dialogs::Answer::Yes);
    editor.dialogs.queuePath(kvl);
    editor.clickButton(QStringLiteral("불러오기"));
    QCOMPARE(editor.window.document().students.studentCount(), 3);
    // Student 5 is gone: its duty goes back to nobody.
    QCOMPARE(holders(editor.duties()), (std::vector<std::string> {"0", "2"}));
    // Three students and the entry for nobody.
    QCOMPARE(editor.assignment()->count(), 4);
    QVERIFY(editor.window.documentController().isModified());
}

void DutyEditorWindowTest::openingTiesDutiesToTheStudentList()
{
    Editor editor;
    DutyDrawDocument document = makeDocument(5, {7, 2});
    // Written again after makeDocument(), which has already tied the duties to the five students.
    // The file then holds a No. and a name that match no student.
    document.duties.setCell(1, DutyList::StudentNo, "7");
    document.duties.setCell(1, DutyList::Student, "옛 학생");
    editor.open(editor.write(document, QStringLiteral("duties.kvt")));
    // Opening puts No. 7, which is outside the five, back to nobody and leaves duty 2 with student
    // 2.
    QCOMPARE(holders(editor.duties()), (std::vector<std::string> {"0", "2"}));
    QCOMPARE(editor.duties().cell(1, DutyList::Student), std::string(DutyList::Nobody));
    editor.selectDuty(1);
    QCOMPARE(editor.assignment()->currentIndex(), 0);
    QCOMPARE(editor.title(), editor.dir.filePath(QStringLiteral("duties.kvt")));
    // The correction made on opening does not count as an edit of the user's.
    QVERIFY(!editor.window.documentController().isModified());
}

void DutyEditorWindowTest::aFileThatCannotBeOpenedLeavesTheDocument()
{
    Editor editor;
    const QString path = editor.write(makeDocument(3, {1}), QStringLiteral("duties.kvt"));
    editor.open(path);
    // Makes the document modified, so the next open asks about saving first.
    typeInto(editor.child("descriptionBox"), QStringLiteral("메모"));
    const DutyDrawDocument before = editor.window.document();

    // Declines the save, so the edit exists in the window alone while the missing file is tried.
    editor.dialogs.queueAnswer(Dialogs::Answer::No);
    editor.open(editor.dir.filePath(QStringLiteral("missing.kvt")));
    // The order counts: the save question first, then the report that opening failed.
    QCOMPARE(editor.dialogs.messages(),
             (QStringList {CloseQuestion, QStringLiteral("파일을 열던 도중 오류가 발생하였습니다.")}));
    // Declining the save has not given up the edit: the document is replaced only once the new
    // file has been read, so the typed description is still there.
    QCOMPARE(editor.window.document(), before);
    QCOMPARE(editor.title(), path);
    QCOMPARE(editor.assignment()->count(), 4);
}

void DutyEditorWindowTest::savedFileMatchesTheRunners()
{
    Editor editor;
    editor.open(sharedFixture());
    QCOMPARE(editor.dialogs.messages(), QStringList());
    const QString saved = editor.dir.filePath(QStringLiteral("saved.kvt"));
    // The new path is asked for although the document already has one, as "save as" always opens
    // the dialog.
    editor.dialogs.queuePath(saved);
    QAction* saveAs = nullptr;
    for (QAction* action : editor.child<QMenu>("mainMenu")->actions())
        if (action->text() == QStringLiteral("다른 이름으로 저장..."))
            saveAs = action;
    saveAs->trigger();
    QCOMPARE(editor.title(), saved);
    // Saving puts in the editor's own date, and the label follows it.
    QCOMPARE(editor.child<QLabel>("dateLabel")->text(), QStringLiteral("2026-12-15"));
    const QByteArray bytes = fileBytes(saved);
    // The lines end in carriage return and line feed, and the date stands alone on the line after
    // its marker.
    QVERIFY(bytes.contains("@lastmodify@\r\n2026-12-15\r\n"));
    // Apart from the date, opening and saving again has to give the same bytes line by line.
    QCOMPARE(linesWithoutDate(bytes), linesWithoutDate(fileBytes(sharedFixture())));
    // No other file, such as a temporary one, is left beside the saved file.
    QCOMPARE(QDir(editor.dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("saved.kvt")});
}

void DutyEditorWindowTest::closeQuestionStopsOnCancelledOrFailedSave()
{
    Editor editor;
    // Without an edit the window would close without asking.
    typeInto(editor.child("dutyNameBox"), QStringLiteral("우유"));
    // "예" and a cancelled save dialog: the window stays.
    editor.dialogs.queueAnswer(Dialogs::Answer::Yes);
    // The answer goes to the question and the cancel to the file dialog that "yes" opens, as the
    // document has no path yet.
    editor.dialogs.queueCancel();
    QVERIFY(!editor.window.close());
    // "예" and a save that fails: reported, and the window stays.
    editor.dialogs.queueAnswer(Dialogs::Answer::Yes);
    // The folder does not exist, so the file cannot be written there.
    editor.dialogs.queuePath(editor.dir.filePath(QStringLiteral("no-folder/duties.kvt")));
    QVERIFY(!editor.window.close());
    QCOMPARE(editor.dialogs.messages().last(), QStringLiteral("저장하던 도중 오류가 발생하였습니다."));
    // The failed save must not clear the flag, or the next close would drop the edit without a
    // question.
    QVERIFY(editor.window.documentController().isModified());
    // "취소" stops, "아니요" closes.
    editor.dialogs.queueAnswer(Dialogs::Answer::Cancel);
    QVERIFY(!editor.window.close());
    editor.dialogs.queueAnswer(Dialogs::Answer::No);
    QVERIFY(editor.window.close());
}

void DutyEditorWindowTest::printsTheReportOnA4_data()
{
    QTest::addColumn<int>("duties");
    QTest::addColumn<int>("pages");
    // The first page has room for 51 duties, so 8 stay on it, while 60 leave 9 for a second page.
    QTest::newRow("8 duties") << 8 << 1;
    QTest::newRow("60 duties") << 60 << 2;
}

void DutyEditorWindowTest::printsTheReportOnA4()
{
    QFETCH(int, duties);
    QFETCH(int, pages);
    Editor editor;
    std::vector<int> holders(static_cast<std::size_t>(duties), 0);
    // Students 1 to 10 take turns: duty 10 goes to student 10 and duty 11 to student 1 again.
    for (int i = 0; i < duties; ++i)
        holders[static_cast<std::size_t>(i)] = i % 10 + 1;
    editor.open(editor.write(makeDocument(10, holders), QStringLiteral("duties.kvt")));

    const QString pdf = editor.dir.filePath(QStringLiteral("report.pdf"));
    // With an output file name set, the printer writes a PDF instead of going to a device.
    editor.window.printer().setOutputFileName(pdf);
    editor.clickButton(QStringLiteral("인쇄"));
    QWidget* panel = editor.child("printPanel");
    QVERIFY(panel->isVisible());
    QCOMPARE(editor.child<QLineEdit>("printTitle")->text(), QStringLiteral("당번정하기 결과"));
    // Stands for a printer dialog closed with OK; the next check shows that the setup button
    // really opened it.
    editor.dialogs.queuePrinterAccepted(true);
    editor.clickButton(QStringLiteral("인쇄설정"));
    QCOMPARE(editor.dialogs.shown().last().kind, ScriptedDialogs::Kind::Printer);
    // Changed after the setup and before printing, so the PDF shows that the title is read when
    // the print button is clicked.
    editor.child<QLineEdit>("printTitle")->setText(QStringLiteral("3월 당번표"));
    editor.clickButton(QStringLiteral("인쇄하기"));
    // The panel does not hide itself on printing; the window does it.
    QVERIFY(!panel->isVisible());
    QCOMPARE(editor.dialogs.messages(), QStringList());

    const QString info = pdfInfo(pdf);
    // The pattern runs to the line's end, so 2 pages cannot be taken for 20.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("3월 당번표")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("학생 번호")));
    // The title band stands on the first page only.
    QCOMPARE(text.count(QStringLiteral("3월 당번표")), 1);
    // Searched over the lines of both pages together; the page a duty falls on is not checked
    // here.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (int row = 1; row <= duties; ++row) {
        const QString duty = QStringLiteral("당번%1").arg(row);
        const QString student = QStringLiteral("학생%1").arg((row - 1) % 10 + 1);
        const auto found = std::find_if(lines.begin(), lines.end(), [&](const QString& line) {
            // A duty's line has exactly its name, its student and the student No. Words are
            // compared whole, so "당번1" does not match the line of "당번10".
            const QStringList words = line.simplified().split(QLatin1Char(' '));
            return words.size() == 3 && words[0] == duty && words[1] == student;
        });
        QVERIFY2(found != lines.end(), qPrintable(duty));
    }
}

// The column heads are printed inside the title band: below the title and clear of the
// band's bottom frame line, 27.7 mm from the paper's top.
void DutyEditorWindowTest::printedHeadsStayInsideTheTitleBand()
{
    Editor editor;
    editor.open(editor.write(makeDocument(3, {1, 2, 3}), QStringLiteral("duties.kvt")));
    const QString pdf = editor.dir.filePath(QStringLiteral("heads.pdf"));
    editor.window.printer().setOutputFileName(pdf);
    editor.clickButton(QStringLiteral("인쇄"));
    // A single word, so it has one box in the PDF, and one that appears in none of the column
    // heads.
    editor.child<QLineEdit>("printTitle")->setText(QStringLiteral("당번표"));
    editor.clickButton(QStringLiteral("인쇄하기"));

    // A point is 1/72 inch and an inch is 25.4 mm, so the band's bottom at 27.7 mm lies at about
    // 78.5 points.
    constexpr double PointsPerMm = 72.0 / 25.4;
    const double bandBottom = (10 + 17.7) * PointsPerMm;
    const auto boxes = pdfWordBoxes(pdf);
    // Gives the box of the first word that contains the text, or a null one, which the checks
    // below report by name.
    const auto box = [&](const QString& text) {
        for (const auto& [word, rect] : boxes)
            if (word.contains(text))
                return rect;
        return QRectF();
    };
    const QRectF title = box(QStringLiteral("당번표"));
    QVERIFY(!title.isNull());
    // The tool splits text at spaces, so the two heads of two words are looked up by one word
    // each.
    for (const QString& head : {QStringLiteral("당번명"), QStringLiteral("해당"), QStringLiteral("번호")}) {
        const QRectF rect = box(head);
        QVERIFY2(!rect.isNull(), qPrintable(head));
        // Half a point, about 0.18 mm, has to remain between the head's box and the frame line.
        QVERIFY2(
            rect.bottom() < bandBottom - 0.5,
            qPrintable(
                QStringLiteral("%1 ends at %2 pt, the frame line at %3").arg(head).arg(rect.bottom()).arg(bandBottom)));
        // Heights grow downwards, so a head below the title has a top at or beyond the title's
        // bottom.
        QVERIFY2(rect.top() >= title.bottom(), qPrintable(head));
    }
}

void DutyEditorWindowTest::picturePreviewShowsAndHides()
{
    Editor editor;
    // Built-in pictures are looked up under the folder given to the window, which here is the
    // temporary one, so the test has to supply the file itself.
    QDir(editor.dir.path()).mkpath(QStringLiteral("image"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(editor.dir.filePath(QStringLiteral("image/default2.jpg"))));
    auto* choice = editor.child<MediaChoiceGroup>("pictureChoice");
    // Selects the entry whose picture file was just written; the preview would find no file for
    // another one.
    choice->itemList()->setCurrentIndex(1);
    auto* button = editor.child<MediaPreviewButton>("picturePreview");
    auto* panel = editor.child<PicturePreview>("picturePreviewPanel");

    button->click();
    QVERIFY(panel->isVisible());
    // A visible panel is not enough: the picture has to have been loaded into it.
    QVERIFY(!panel->picture()->pixmap().isNull());
    QCOMPARE(button->text(), QStringLiteral("□"));
    // The choice is locked while the preview is up, so the picture shown stays the one selected.
    QVERIFY(!choice->isEnabled());
    // The same button closes the preview again, brings back its first caption and unlocks the
    // choice.
    button->click();
    QVERIFY(!panel->isVisible());
    QCOMPARE(button->text(), QStringLiteral("▷"));
    QVERIFY(choice->isEnabled());
    QCOMPARE(editor.dialogs.messages(), QStringList());
}

void DutyEditorWindowTest::menuAndAboutPanel()
{
    Editor editor;
    QStringList items;
    // Separators have no caption and are left out, so the comparison covers the commands and their
    // order.
    for (QAction* action : editor.child<QMenu>("mainMenu")->actions())
        if (!action->isSeparator())
            items << action->text();
    QCOMPARE(items,
             (QStringList {QStringLiteral("새로 만들기(&N)"), QStringLiteral("열기(&O)"), QStringLiteral("저장(&S)"),
                           QStringLiteral("다른 이름으로 저장..."),
                           QStringLiteral("Kelvora 편집기 - 당번정하기용 정보..."), QStringLiteral("종료(&X)")}));
    editor.window.showAbout();
    // Hidden labels do not count, so the version text has to be on screen after showAbout().
    bool versionShown = false;
    for (QLabel* label : editor.window.findChildren<QLabel*>())
        versionShown |= label->isVisible() && label->text() == QStringLiteral("Kelvora 2 당번정하기 편집 모듈 v 2.09");
    QVERIFY(versionShown);
}

QTEST_MAIN(DutyEditorWindowTest)
#include "DutyEditorWindowTest.moc"
