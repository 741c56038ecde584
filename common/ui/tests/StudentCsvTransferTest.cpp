/*
 * Presses the import and export buttons of a student list panel and compares the dialogs shown,
 * the list and the signals with exact expectations. Before a test slot runs, init builds scripted
 * dialogs, a temporary folder and a panel that holds twoStudents. Paths and answers have to be
 * queued before the click, because the whole transfer runs inside it and takes them in the order
 * its dialogs open. Input bytes reach the panel as files in the temporary folder. The two-student
 * list is both the starting state and the value expected wherever a transfer must leave the list
 * alone.
 */
#include "core/Cp949.h"
#include "core/FileIo.h"
#include "core/FileMessages.h"
#include "core/StudentCsvReader.h"
#include "core/StudentCsvWriter.h"
#include "ui/GuiTools.h"
#include "ui/ScriptedDialogs.h"
#include "ui/StudentRosterImport.h"
#include "ui/StudentListPanel.h"
#include "workbook/StudentRosterFile.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kelvora;

namespace {

// A new document already holds one student, so a single appendRow makes two. The first student's
// number and gender stay at the new document's defaults. The comma in the first note and the
// quotes in the second name need quoting in CSV, so the export test depends on correct escaping in
// both directions.
StudentList twoStudents()
{
    StudentList list = StudentList::newDocument();
    list.appendRow();
    list.renumber();
    list.setCell(1, StudentList::Name, "김민준");
    list.setCell(1, StudentList::Note, "안경, 왼쪽 자리");
    list.setCell(2, StudentList::Number, "2");
    list.setCell(2, StudentList::Name, "이서연 \"연\"");
    list.setCell(2, StudentList::Gender, StudentList::Girl);
    return list;
}

// A school record system's export: CP949, a header with columns of its own, CR LF.
const std::string RecordSystemExport = cp949::fromUtf8Lossy("학년,반,번호,성명,성별,비고\r\n"
                                                            "3,2,1,김민준,남,반장\r\n"
                                                            "3,2,2,이서연,여,\r\n"
                                                            "3,2,3,박지훈,남,\r\n"
                                                            "3,2,4,최수아,여,급식 도우미\r\n"
                                                            "3,2,5,정예준,남,\r\n"
                                                            "3,2,6,강하은,여,\r\n"
                                                            "3,2,7,윤서준,M,\r\n");

// A spreadsheet's UTF-8 export with two rows the list cannot store.
const std::string SpreadsheetExport = "\xEF\xBB\xBF번호,이름,성별,메모\r\n"
                                      "1,\"김민준\",남자,\"안경, 왼쪽 자리\"\r\n"
                                      "2,\"이서연;연\",여자,\r\n"
                                      "3,\"\",남,\r\n"
                                      "4,박지훈,M,\r\n";

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row,
// with init and cleanup around each run. A row therefore never sees the list or the files another
// row left behind.
class StudentCsvTransferTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void importShowsWhatItGivesBeforeAnythingChanges_data();
    void importShowsWhatItGivesBeforeAnythingChanges();
    void importListsTheRowsItRefuses();
    void importNamesTitleRowsAndSchoolNumbers();
    void importWithoutStudentsWarnsAndKeepsTheList_data();
    void importWithoutStudentsWarnsAndKeepsTheList();
    void importOfAnUnreadableFileKeepsTheList();
    void importAsksTheLoadQuestionFirst();
    void exportWritesWhatImportReadsBack();
    void exportCancelledOrFailedWritesNothing();

private:
    QString writeFile(const QString& name, const std::string& bytes) const;
    void click(const QString& caption) const;
    void make(StudentListPanel::Settings settings);

    // The panel shows its dialogs through this object, so it has to exist before the panel is made
    // and outlive it.
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<StudentListPanel> panel;
    // Checks the model of the panel's grid, so it is dropped before the panel that the model
    // belongs to.
    std::unique_ptr<QAbstractItemModelTester> modelTester;
    // QTemporaryDir deletes the folder and its files when it is destroyed.
    std::unique_ptr<QTemporaryDir> dir;
};

// The dialogs come first because make dereferences them to build the panel.
void StudentCsvTransferTest::init()
{
    dialogs = std::make_unique<ScriptedDialogs>();
    dir = std::make_unique<QTemporaryDir>();
    make(StudentListPanel::Settings::voteEditor());
}

// Takes things down against the direction of use: the tester watches the panel's model, and the
// panel uses the dialogs.
void StudentCsvTransferTest::cleanup()
{
    modelTester.reset();
    panel.reset();
    dialogs.reset();
    dir.reset();
}

// Builds the panel for the given editor, and a test can call it again to switch editors. The list
// is set before the tester is attached, so the tester starts on a filled model and watches the
// changes made by the import.
void StudentCsvTransferTest::make(StudentListPanel::Settings settings)
{
    modelTester.reset();
    panel = std::make_unique<StudentListPanel>(*dialogs, std::move(settings));
    panel->setList(twoStudents());
    modelTester = std::make_unique<QAbstractItemModelTester>(panel->findChild<QTableView*>()->model(),
                                                             QAbstractItemModelTester::FailureReportingMode::QtTest);
}

// Returns the full path, ready to be queued as a dialog's answer. A failed write ends the run with
// qFatal, since QFAIL contains a plain return and cannot be used in a function that returns a
// value.
QString StudentCsvTransferTest::writeFile(const QString& name, const std::string& bytes) const
{
    const QString path = dir->filePath(name);
    if (!saveFileAtomically(gui::localPath(path), bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Finds the button by its exact caption. QFAIL leaves just this helper: the test is marked as
// failed, but the calling slot goes on with its next line.
void StudentCsvTransferTest::click(const QString& caption) const
{
    for (QPushButton* button : panel->findChildren<QPushButton*>()) {
        if (button->text() == caption) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button ") + caption));
}

void StudentCsvTransferTest::importShowsWhatItGivesBeforeAnythingChanges_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

// Both rows must see the same preview and differ in what the answer does to the list. The file has
// the genders 남, 여, 남, 여, 남, 여 and M; M counts as a boy, which gives 4 boys and 3 girls. The
// preview names five students and sums up the other 7 - 5 = 2.
void StudentCsvTransferTest::importShowsWhatItGivesBeforeAnythingChanges()
{
    QFETCH(bool, confirmed);
    // The spies are created after init has set the list, so they count what the import sends and
    // nothing from the setup.
    QSignalSpy edited(panel.get(), &StudentListPanel::edited);
    QSignalSpy countChanged(panel.get(), &StudentListPanel::studentCountChanged);
    QSignalSpy namesChanged(panel.get(), &StudentListPanel::namesChanged);
    // The path answers the file dialog and the Yes or No answers the preview that follows it.
    dialogs->queuePath(writeFile(QStringLiteral("반 명렬표.csv"), RecordSystemExport));
    dialogs->queueAnswer(confirmed ? Dialogs::Answer::Yes : Dialogs::Answer::No);

    click(QStringLiteral("명단 가져오기"));

    QCOMPARE(dialogs->shown().size(), 2);
    const ScriptedDialogs::Shown& open = dialogs->shown()[0];
    QCOMPARE(open.kind, ScriptedDialogs::Kind::OpenFile);
    QCOMPARE(open.file.filter, QString::fromUtf8(StudentRosterFile::Filter));
    const ScriptedDialogs::Shown& preview = dialogs->shown()[1];
    QCOMPARE(preview.caption, QStringLiteral("투표 편집하기"));
    QCOMPARE(preview.icon, Dialogs::Icon::Question);
    QCOMPARE(preview.buttons, Dialogs::Buttons::YesNo);
    QCOMPARE(preview.text,
             QStringLiteral("학생 7명(남자 4명, 여자 3명)을 가져옵니다.\n"
                            "파일: CP949, 쉼표로 구분, 첫 줄은 머리글\n"
                            "\n"
                            "1. 김민준 (남자) - 반장\n"
                            "2. 이서연 (여자)\n"
                            "3. 박지훈 (남자)\n"
                            "4. 최수아 (여자) - 급식 도우미\n"
                            "5. 정예준 (남자)\n"
                            "… 외 2명\n"
                            "\n"
                            "지금 학생 목록을 이 학생들로 바꾸시겠습니까?"));

    if (!confirmed) {
        QCOMPARE(panel->list(), twoStudents());
        // Counts cannot be negative, so a sum of 0 means that none of the three signals was sent.
        QCOMPARE(edited.count() + countChanged.count() + namesChanged.count(), 0);
        return;
    }
    const StudentList& list = panel->list();
    QCOMPARE(list.studentCount(), 7);
    // The cells are position, number, name, gender and note. The file's M has become 남자 here, the
    // spelling the list uses.
    QCOMPARE(list.row(7), (std::vector<std::string> {"7", "7", "윤서준", "남자", ""}));
    QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("studentCount"))->text(), QStringLiteral("7"));
    QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("genderCount"))->text(), QStringLiteral("(남자:4, 여자:3)"));
    QCOMPARE(panel->selectedRow(), 1);
    // Seven students arrive as one change: each signal is sent once, not once per row.
    QCOMPARE(edited.count(), 1);
    QCOMPARE(countChanged.count(), 1);
    QCOMPARE(namesChanged.count(), 1);
}

void StudentCsvTransferTest::importNamesTitleRowsAndSchoolNumbers()
{
    // A spreadsheet's "유니코드 텍스트": UTF-16LE with tabs, a title above the header.
    const std::u16string text =
        u"3학년 2반 명렬표\t\t\r\n\t\t\r\n학번\t성명\t성별\r\n30201\t김민준\t남\r\n30202\t이서연\t여\r\n";
    // The byte order mark FF FE announces little-endian UTF-16. The loop writes the low byte of
    // each unit first by arithmetic, so the file is the same on any host: 김 is U+AE40 and becomes
    // 40 AE.
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    dialogs->queuePath(writeFile(QStringLiteral("명렬표.txt"), bytes));
    dialogs->queueAnswer(Dialogs::Answer::Yes);

    click(QStringLiteral("명단 가져오기"));

    QCOMPARE(
        dialogs->messages(),
        QStringList {QStringLiteral("학생 2명(남자 1명, 여자 1명)을 가져옵니다.\n"
                                    "파일: UTF-16, 탭으로 구분, 3번째 줄이 머리글\n"
                                    "번호가 999보다 커서 반 번호가 아닌 학번으로 보입니다. 학번 그대로 가져옵니다.\n"
                                    "머리글 위의 줄 1개는 가져오지 않습니다:\n"
                                    "1번째 줄: 3학년 2반 명렬표\n"
                                    "\n"
                                    "30201. 김민준 (남자)\n"
                                    "30202. 이서연 (여자)\n"
                                    "\n"
                                    "지금 학생 목록을 이 학생들로 바꾸시겠습니까?")});
    // The position in the list and the student's number are separate cells, here 1 and 30201.
    QCOMPARE(panel->list().row(1), (std::vector<std::string> {"1", "30201", "김민준", "남자", ""}));
    // The number box shows the school number, and selecting the row keeps it.
    panel->selectRow(2);
    QCOMPARE(panel->findChild<QSpinBox*>(QStringLiteral("numberField"))->value(), 30202);
    QCOMPARE(panel->list().cell(2, StudentList::Number), "30202");
}

void StudentCsvTransferTest::importListsTheRowsItRefuses()
{
    dialogs->queuePath(writeFile(QStringLiteral("roster.csv"), SpreadsheetExport));
    dialogs->queueAnswer(Dialogs::Answer::Yes);

    click(QStringLiteral("명단 가져오기"));

    QCOMPARE(dialogs->messages(),
             QStringList {QStringLiteral("학생 2명(남자 2명, 여자 0명)을 가져옵니다.\n"
                                         "파일: UTF-8, 쉼표로 구분, 첫 줄은 머리글\n"
                                         "\n"
                                         "1. 김민준 (남자) - 안경, 왼쪽 자리\n"
                                         "4. 박지훈 (남자)\n"
                                         "\n"
                                         "가져올 수 없는 줄 2개:\n"
                                         "3번째 줄: \";\" 문자는 저장할 수 없습니다.\n"
                                         "4번째 줄: 이름이 비어 있습니다.\n"
                                         "\n"
                                         "가져올 수 없는 줄을 빼고 학생 목록을 바꾸시겠습니까?")});
    QCOMPARE(panel->list().studentCount(), 2);
    // The list closes the gap: the student numbered 4 sits in row 2.
    QCOMPARE(panel->list().cell(2, StudentList::Name), std::string("박지훈"));
}

void StudentCsvTransferTest::importWithoutStudentsWarnsAndKeepsTheList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("header only") << QByteArray("이름,성별\r\n") << QStringLiteral("가져올 수 있는 학생이 없습니다.");
    // This file has no header, so its first line is already a student. The second record has a
    // line break inside quotes and runs over two lines; it is reported by the line it starts on,
    // 2.
    QTest::newRow("every row refused") << QByteArray("1,,남\n2,\"a\nb\",여\n")
                                       << QStringLiteral("가져올 수 있는 학생이 없습니다.\n\n"
                                                         "가져올 수 없는 줄 2개:\n"
                                                         "1번째 줄: 이름이 비어 있습니다.\n"
                                                         "2번째 줄: 칸 안의 줄바꿈은 저장할 수 없습니다.");
    // One byte over the limit.
    QTest::newRow("too large") << QByteArray(static_cast<int>(StudentCsvReader::MaxBytes) + 1, 'a')
                               << QStringLiteral("가져올 수 있는 학생이 없습니다.\n\n"
                                                 "파일이 너무 큽니다. 4MB까지 가져올 수 있습니다.");
}

// No answer is queued because the outcome is a warning with just an OK button, not a question.
void StudentCsvTransferTest::importWithoutStudentsWarnsAndKeepsTheList()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QSignalSpy edited(panel.get(), &StudentListPanel::edited);
    dialogs->queuePath(writeFile(QStringLiteral("empty.csv"), bytes.toStdString()));

    click(QStringLiteral("명단 가져오기"));

    QCOMPARE(dialogs->messages(), QStringList {message});
    QCOMPARE(dialogs->shown().last().icon, Dialogs::Icon::Warning);
    QCOMPARE(dialogs->shown().last().buttons, Dialogs::Buttons::Ok);
    QCOMPARE(panel->list(), twoStudents());
    QCOMPARE(edited.count(), 0);
}

// The path is queued but no file is written there, so the read fails.
void StudentCsvTransferTest::importOfAnUnreadableFileKeepsTheList()
{
    dialogs->queuePath(dir->filePath(QStringLiteral("gone.csv")));
    click(QStringLiteral("명단 가져오기"));
    QCOMPARE(dialogs->messages(), QStringList {QString::fromUtf8(messages::OpenError)});
    QCOMPARE(dialogs->shown().last().icon, Dialogs::Icon::Error);
    QCOMPARE(panel->list(), twoStudents());
}

// Answering No must end the import before a file dialog opens, hence one dialog. Answering Yes
// leads through three: the load question, the file dialog and the preview.
void StudentCsvTransferTest::importAsksTheLoadQuestionFirst()
{
    // The duty draw editor's duties name students by their place in the list.
    make(StudentListPanel::Settings::dutyDrawEditor());
    const QString path = writeFile(QStringLiteral("roster.csv"), RecordSystemExport);
    dialogs->queueAnswer(Dialogs::Answer::No);
    click(QStringLiteral("명단 가져오기"));
    QCOMPARE(dialogs->shown().size(), 1);
    QCOMPARE(dialogs->shown()[0].text, StudentListPanel::Settings::dutyDrawEditor().loadQuestion);
    QCOMPARE(panel->list(), twoStudents());

    // Clearing drops the dialogs recorded so far, so the size and index checks below count from
    // the second click.
    dialogs->clear();
    dialogs->queueAnswer(Dialogs::Answer::Yes);
    dialogs->queuePath(path);
    dialogs->queueAnswer(Dialogs::Answer::Yes);
    click(QStringLiteral("명단 가져오기"));
    QCOMPARE(dialogs->shown().size(), 3);
    QCOMPARE(dialogs->shown()[2].caption, QStringLiteral("당번 편집하기"));
    QCOMPARE(panel->list().studentCount(), 7);
}

// Checks the written bytes against the writer's own output, then replaces the list with a new
// document and imports the file, so the equal list at the end must come from the file.
void StudentCsvTransferTest::exportWritesWhatImportReadsBack()
{
    const QString path = dir->filePath(QStringLiteral("우리 반.csv"));
    dialogs->queuePath(path);
    QSignalSpy edited(panel.get(), &StudentListPanel::edited);

    click(QStringLiteral("CSV 내보내기"));

    QCOMPARE(dialogs->shown().size(), 1);
    const Dialogs::FileRequest& request = dialogs->shown()[0].file;
    QCOMPARE(dialogs->shown()[0].kind, ScriptedDialogs::Kind::SaveFile);
    QCOMPARE(request.filter, QString::fromUtf8(StudentCsvWriter::Filter));
    QCOMPARE(request.defaultExtension, QStringLiteral("csv"));
    QVERIFY(request.promptOverwrite);
    // A file that could not be read turns into empty bytes here and fails the comparison.
    QCOMPARE(QByteArray::fromStdString(readFileBytes(gui::localPath(path)).value_or("")),
             QByteArray::fromStdString(StudentCsvWriter::write(twoStudents())));
    QCOMPARE(edited.count(), 0);

    // The exported file comes back as the same list.
    panel->setList(StudentList::newDocument());
    dialogs->clear();
    dialogs->queuePath(path);
    dialogs->queueAnswer(Dialogs::Answer::Yes);
    click(QStringLiteral("명단 가져오기"));
    QCOMPARE(panel->list(), twoStudents());
}

// Calls exportCsv directly to see its result. Cancelling and failing both return false, but a
// message appears just for the failure.
void StudentCsvTransferTest::exportCancelledOrFailedWritesNothing()
{
    dialogs->queueCancel();
    QVERIFY(!panel->exportCsv());
    QVERIFY(dialogs->messages().isEmpty());

    // The folder named in this path does not exist, so the save has to fail.
    const QString path = dir->filePath(QStringLiteral("missing/roster.csv"));
    dialogs->queuePath(path);
    QVERIFY(!panel->exportCsv());
    QCOMPARE(dialogs->messages(), QStringList {QString::fromUtf8(messages::SaveError)});
    QCOMPARE(dialogs->shown().last().icon, Dialogs::Icon::Error);
    QCOMPARE(dialogs->shown().last().caption, QStringLiteral("투표 편집하기"));
    QVERIFY(!QFile::exists(path));
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(StudentCsvTransferTest)
#include "StudentCsvTransferTest.moc"
