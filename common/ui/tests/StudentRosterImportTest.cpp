/*
 * Drives the roster import of a StudentListPanel from button click to finished list, with scripted
 * replies in place of the user's dialogs. Each test queues its replies first, clicks the button by
 * its caption, then checks the dialogs shown, the panel's list and sometimes the edited signal. A
 * successful import is also saved and loaded again, so the comparison covers the file as well as
 * the panel. Panel, dialogs and temporary folder are shared members, rebuilt for each test and
 * each data row so that no queued reply or list carries over.
 */
#include "ui/StudentRosterImport.h"
#include "core/FileIo.h"
#include "core/StudentListBlock.h"
#include "core/StudentRosterReader.h"
#include "ui/GuiTools.h"
#include "ui/ScriptedDialogs.h"
#include "ui/StudentListPanel.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kelvora;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The folder is joined to the name by literal concatenation, so KELVORA_TEST_DATA has to be
// defined as a string literal.
QString fixture(const char* name)
{
    return QStringLiteral(KELVORA_TEST_DATA "/../workbook/tests/data/") + QString::fromUtf8(name);
}

// Serves as both the starting list and the expected value wherever an import must change nothing,
// so two calls have to compare equal. Students sit in rows 1 and 2, as row 0 holds the headings.
StudentList twoStudents()
{
    StudentList list = StudentList::newDocument();
    list.appendRow();
    list.renumber();
    list.setCell(1, StudentList::Name, "김민준");
    list.setCell(2, StudentList::Name, "이서연");
    list.setCell(2, StudentList::Gender, StudentList::Girl);
    return list;
}

const Rows Header {{"No.", "번호", "이름", "성별", "비고"}};

} // namespace

// Lets QVariant carry Rows, which addColumn<Rows> and QFETCH rely on. The macro specializes a
// global Qt template, so it stands outside the anonymous namespace.
Q_DECLARE_METATYPE(Rows)

// "명단 가져오기" with the Excel workbooks of the school's tools: each fixture imported
// through the panel, saved as a student list file and read back, cell by cell.
class StudentRosterImportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyWorkbookIsSavedAsTheSheetShowsIt_data();
    void everyWorkbookIsSavedAsTheSheetShowsIt();
    void previewNamesTheSheetAndItsRows();
    void cancelledSheetChoiceKeepsTheList();
    void refusedWorkbookSaysWhy_data();
    void refusedWorkbookSaysWhy();

private:
    void click(const QString& caption) const;

    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<StudentListPanel> panel;
    std::unique_ptr<QTemporaryDir> dir;
};

// Qt Test calls this before each test function and again for each data row. The dialogs come first
// because the panel is constructed with a reference to them.
void StudentRosterImportTest::init()
{
    dialogs = std::make_unique<ScriptedDialogs>();
    dir = std::make_unique<QTemporaryDir>();
    panel = std::make_unique<StudentListPanel>(*dialogs, StudentListPanel::Settings::seatChangeEditor());
    panel->setList(twoStudents());
}

// The panel goes before the dialogs it was given, the reverse of the order in init().
void StudentRosterImportTest::cleanup()
{
    panel.reset();
    dialogs.reset();
    dir.reset();
}

// Takes the first button whose text equals the caption exactly. If none does, QFAIL records the
// failure but returns only from this helper, not from the calling test.
void StudentRosterImportTest::click(const QString& caption) const
{
    for (QPushButton* button : panel->findChildren<QPushButton*>()) {
        if (button->text() == caption) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button ") + caption));
}

// Runs before init(), so it can't use the panel, the dialogs or the folder.
void StudentRosterImportTest::everyWorkbookIsSavedAsTheSheetShowsIt_data()
{
    QTest::addColumn<QString>("file");
    // Empty means that no sheet question is expected; otherwise these are the names the question
    // must offer, in order.
    QTest::addColumn<QStringList>("sheets");
    QTest::addColumn<Rows>("students");
    const Rows title {{"1", "30201", "김민준", "남자", "반장"},
                      {"2", "30202", "이서연", "여자", ""},
                      {"3", "30203", "박지훈", "남자", "안경"},
                      {"4", "30204", "최수아", "여자", "급식 도우미"},
                      {"5", "30205", "정하늘", "여자", ""}};
    // Rows of the second sheet, matching the choice of index 1 that the test queues.
    const Rows secondClass {
        {"1", "1", "오지민", "여자", "전학생"}, {"2", "2", "서하준", "남자", ""}, {"3", "3", "신예린", "여자", ""}};
    const Rows twoLineHeader {{"1", "1", "문채원", "여자", ""}, {"2", "2", "배준호", "남자", ""}};
    QTest::newRow("openpyxl title") << fixture("openpyxl-title.xlsx") << QStringList() << title;
    QTest::newRow("LibreOffice title xlsx") << fixture("libreoffice-title.xlsx") << QStringList() << title;
    QTest::newRow("LibreOffice title xls") << fixture("libreoffice-title.xls") << QStringList() << title;
    QTest::newRow("openpyxl two sheets") << fixture("openpyxl-two-sheets.xlsx") << QStringList {"1반", "2반"}
                                         << secondClass;
    QTest::newRow("LibreOffice two sheets xls")
        << fixture("libreoffice-two-sheets.xls") << QStringList {"1반", "2반", "숨김"} << secondClass;
    QTest::newRow("openpyxl two-line header")
        << fixture("openpyxl-two-line-header.xlsx") << QStringList() << twoLineHeader;
    QTest::newRow("LibreOffice two-line header")
        << fixture("libreoffice-two-line-header.xlsx") << QStringList() << twoLineHeader;
    // The last column must arrive as the plain texts "TRUE", "2.5" and "#N/A", and the ampersand
    // inside a name must survive.
    QTest::newRow("inline strings") << fixture("inline.xlsx") << QStringList()
                                    << Rows {{"1", "1", "김민준", "남자", "TRUE"},
                                             {"2", "2", "이&서연", "여자", "2.5"},
                                             {"3", "3", "박지훈", "남자", "#N/A"}};
}

void StudentRosterImportTest::everyWorkbookIsSavedAsTheSheetShowsIt()
{
    QFETCH(QString, file);
    QFETCH(QStringList, sheets);
    QFETCH(Rows, students);
    QSignalSpy edited(panel.get(), &StudentListPanel::edited);
    // Replies are queued in the order the import asks: file, sheet if there are several,
    // confirmation. Choices count from 0, so 1 picks "2반".
    dialogs->queuePath(file);
    if (!sheets.isEmpty())
        dialogs->queueChoice(1);
    dialogs->queueAnswer(Dialogs::Answer::Yes);

    click(QStringLiteral("명단 가져오기"));

    const QList<ScriptedDialogs::Shown>& shown = dialogs->shown();
    // The file dialog counts too: file and confirmation make 2, and a sheet question between them
    // makes 3, at index 1.
    QCOMPARE(shown.size(), sheets.isEmpty() ? 2 : 3);
    if (!sheets.isEmpty()) {
        QCOMPARE(shown[1].kind, ScriptedDialogs::Kind::Choice);
        QCOMPARE(shown[1].caption, QStringLiteral("자리 편집하기"));
        QCOMPARE(shown[1].text, StudentRosterImport::sheetQuestion());
        QCOMPARE(shown[1].items, sheets);
    }
    QCOMPARE(shown.last().icon, Dialogs::Icon::Question);
    // The whole import counts as one edit, however many students it brings.
    QCOMPARE(edited.count(), 1);

    const QString saved = dir->filePath(QStringLiteral("명단.kvl"));
    dialogs->queuePath(saved);
    click(QStringLiteral("저장하기"));
    StudentList read;
    StudentListFile::load(gui::localPath(saved), versions::SeatChange, read);
    Rows cells;
    for (int row = 0; row < read.rowCount(); ++row)
        cells.push_back(read.row(row));
    // Comparing the full table also catches surplus rows: five imported students must give exactly
    // six rows, with neither a title line nor an earlier student among them.
    Rows expected = Header;
    expected.insert(expected.end(), students.begin(), students.end());
    QCOMPARE(cells, expected);
}

void StudentRosterImportTest::previewNamesTheSheetAndItsRows()
{
    dialogs->queuePath(fixture("openpyxl-two-sheets.xlsx"));
    dialogs->queueChoice(0);
    dialogs->queueAnswer(Dialogs::Answer::No);
    click(QStringLiteral("명단 가져오기"));
    QCOMPARE(dialogs->messages(),
             QStringList {QStringLiteral("학생 4명(남자 2명, 여자 2명)을 가져옵니다.\n"
                                         "파일: Excel(.xlsx), 시트 \"1반\"(2개 중), 첫 줄은 머리글\n"
                                         "\n"
                                         "1. 강하은 (여자)\n"
                                         "2. 윤서준 (남자)\n"
                                         "3. 임도윤 (남자)\n"
                                         "4. 한지우 (여자)\n"
                                         "\n"
                                         "지금 학생 목록을 이 학생들로 바꾸시겠습니까?")});
    // Answering No after the preview leaves the list as it was.
    QCOMPARE(panel->list(), twoStudents());

    // Drops the first import's records, so that messages() below holds just the second preview.
    dialogs->clear();
    dialogs->queuePath(fixture("libreoffice-title.xls"));
    dialogs->queueAnswer(Dialogs::Answer::Yes);
    click(QStringLiteral("명단 가져오기"));
    // The headings are in row 3, yet one line is reported as left out, row 1. Numbers such as
    // 30201 exceed 999, which brings the note about student numbers, and the preview lists
    // students by them. A remark follows the dash only where there is one.
    QCOMPARE(
        dialogs->messages(),
        QStringList {QStringLiteral("학생 5명(남자 2명, 여자 3명)을 가져옵니다.\n"
                                    "파일: Excel 97-2003(.xls), 시트 \"3학년 2반\", 3행이 머리글\n"
                                    "번호가 999보다 커서 반 번호가 아닌 학번으로 보입니다. 학번 그대로 가져옵니다.\n"
                                    "머리글 위의 줄 1개는 가져오지 않습니다:\n"
                                    "1행: 3학년 2반 명렬표\n"
                                    "\n"
                                    "30201. 김민준 (남자) - 반장\n"
                                    "30202. 이서연 (여자)\n"
                                    "30203. 박지훈 (남자) - 안경\n"
                                    "30204. 최수아 (여자) - 급식 도우미\n"
                                    "30205. 정하늘 (여자)\n"
                                    "\n"
                                    "지금 학생 목록을 이 학생들로 바꾸시겠습니까?")});
    QCOMPARE(panel->list().studentCount(), 5);
}

void StudentRosterImportTest::cancelledSheetChoiceKeepsTheList()
{
    QSignalSpy edited(panel.get(), &StudentListPanel::edited);
    dialogs->queuePath(fixture("libreoffice-two-sheets.xls"));
    dialogs->queueCancel();
    click(QStringLiteral("명단 가져오기"));
    QCOMPARE(dialogs->shown().size(), 2);
    QCOMPARE(dialogs->shown().last().kind, ScriptedDialogs::Kind::Choice);
    // The sheet question appears in shown() but not in messages(), so an empty list here proves
    // that no confirmation or warning followed the cancel.
    QVERIFY(dialogs->messages().isEmpty());
    QCOMPARE(panel->list(), twoStudents());
    QCOMPARE(edited.count(), 0);
}

void StudentRosterImportTest::refusedWorkbookSaysWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("why");
    using Problem = StudentRosterReader::Problem;
    // Expected reasons come from the reader itself, so rewording a problem text doesn't break
    // these rows.
    const auto why = [](Problem problem) { return QString::fromStdString(StudentRosterReader::problemText(problem)); };
    QFile longSheet(fixture("libreoffice-long-sheet.xls"));
    QVERIFY(longSheet.open(QIODevice::ReadOnly));
    QFile title(fixture("openpyxl-title.xlsx"));
    QVERIFY(title.open(QIODevice::ReadOnly));
    QTest::newRow("20,000 rows") << QStringLiteral("long.xls") << longSheet.readAll() << why(Problem::SheetTooLarge);
    // An .xlsx is a ZIP archive with its directory at the end, which the cut removes. The fixture
    // must stay longer than 2000 bytes, since left() returns a shorter array whole.
    QTest::newRow("cut short") << QStringLiteral("cut.xlsx") << title.readAll().left(2000) << why(Problem::NotWorkbook);
    // Comma-separated text under an .xlsx name: the extension alone must not make it a workbook.
    QTest::newRow("not a workbook") << QStringLiteral("roster.xlsx") << QByteArray("이름,성별\r\n김민준,남\r\n")
                                    << why(Problem::NotWorkbook);
}

void StudentRosterImportTest::refusedWorkbookSaysWhy()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    const QString path = dir->filePath(name);
    // toStdString() copies by length, so zero bytes inside a workbook are kept.
    QVERIFY(saveFileAtomically(gui::localPath(path), bytes.toStdString()));
    dialogs->queuePath(path);
    click(QStringLiteral("명단 가져오기"));
    // The refusal is the sole message: no preview is offered, hence no answer is queued.
    QCOMPARE(dialogs->messages(), QStringList {QStringLiteral("가져올 수 있는 학생이 없습니다.\n\n") + why});
    QCOMPARE(dialogs->shown().last().icon, Dialogs::Icon::Warning);
    QCOMPARE(panel->list(), twoStudents());
}

// Creates the QApplication that the widgets need. The .moc include after it supplies the
// meta-object code for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(StudentRosterImportTest)
#include "StudentRosterImportTest.moc"
