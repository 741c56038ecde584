/*
 * Drives the duty draw runner through its own widgets, from opening a file to saving the result.
 * All tests but the last work on a Runner, which owns a temporary start folder, scripted dialogs,
 * recorders for sounds and program starts, and the start window. A test usually opens a document,
 * sets the options, calls start and waits for the draw or its end. The draws are random, so
 * results are judged by rules, as in verifyAcceptable, and not by fixed outcomes.
 */
#include "dutydraw/DutyAssignmentEngine.h"
#include "dutydraw/DutyGridWidget.h"
#include "dutydraw/DutyPresentation.h"
#include "dutydraw/DutyStage.h"
#include "dutydraw/DutyStartWindow.h"
#include "dutydraw/OneByOneDutyDraw.h"
#include "dutydraw/StartCheckPanel.h"
#include "ui/tests/support/KeyboardTyping.h"
#include "ui/tests/support/RecordingModuleStarter.h"

#include "core/DateSource.h"
#include "core/DutyDrawFile.h"
#include "core/FileIo.h"
#include "ui/PresentationDisplay.h"
#include "ui/RunnerSounds.h"
#include "ui/ScriptedDialogs.h"
#include "ui/tests/RecordingPlayer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <set>

using namespace kelvora;

namespace {

const QString RunnerCaption = QStringLiteral("당번정하기");

// Row 0 is the header, so names[i] lands on row i + 1, which is also its position and number.
// Students beyond the end of `genders` alternate from the index: five names without genders give
// boys on rows 1, 3 and 5 and girls on rows 2 and 4.
StudentList makeStudents(const QStringList& names, const QStringList& genders = {})
{
    StudentList list(static_cast<int>(names.size()) + 1, StudentList::Columns);
    const auto head = StudentList::header();
    for (int column = 0; column < StudentList::Columns; ++column)
        list.setCell(0, column, head[static_cast<std::size_t>(column)]);
    for (int i = 0; i < names.size(); ++i) {
        const int row = i + 1;
        list.setCell(row, StudentList::Position, std::to_string(row));
        list.setCell(row, StudentList::Number, std::to_string(row));
        list.setCell(row, StudentList::Name, names[i].toStdString());
        const QString gender = i < genders.size() ? genders[i]
                                                  : (i % 2 ? QStringLiteral("여자") : QStringLiteral("남자"));
        list.setCell(row, StudentList::Gender, gender.toStdString());
    }
    return list;
}

// Duties named 당번1.. held by the given list positions ("0" for nobody).
DutyList makeDuties(const StudentList& students, const std::vector<int>& holders)
{
    DutyList list(static_cast<int>(holders.size()) + 1, DutyList::Columns);
    const auto head = DutyList::header();
    for (int column = 0; column < DutyList::Columns; ++column)
        list.setCell(0, column, head[static_cast<std::size_t>(column)]);
    for (std::size_t i = 0; i < holders.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        list.setCell(row, DutyList::Duty, "당번" + std::to_string(row));
        // The name is looked up by position, so name and number agree. With the students 가 and 나,
        // the holders {1, 0} give 당번1 to 가 with number 1 and leave 당번2 with nobody and number 0.
        list.setCell(row, DutyList::Student,
                     holders[i] == 0 ? std::string(DutyList::Nobody)
                                     : std::string(students.cell(holders[i], StudentList::Name)));
        list.setCell(row, DutyList::StudentNo, std::to_string(holders[i]));
    }
    return list;
}

DutyDrawDocument makeDocument(const QStringList& names, const std::vector<int>& holders)
{
    DutyDrawDocument document;
    document.students = makeStudents(names);
    document.duties = makeDuties(document.students, holders);
    document.description = "3학년 2반 당번";
    document.lastModified = "2026-03-02";
    return document;
}

DutyTimings quickTimings()
{
    // The phases still follow one another by timer, only faster, so tests have to wait for a state
    // and cannot expect it right after a click.
    DutyTimings timings;
    timings.loadingMs = 10;
    timings.introMs = 20;
    timings.musicMs = 20;
    timings.growMs = 1;
    timings.logoMs = 20;
    timings.nextDutyMs = 10;
    timings.rollMs = 2;
    timings.gridMs = 1;
    timings.slideMs = 1;
    return timings;
}

// The built-in media the runner opens, as empty files in the start folder.
void makeBuiltInMedia(const QString& folder)
{
    QDir(folder).mkpath(QStringLiteral("snd"));
    // Empty files are enough because the sounds go to a RecordingPlayer, which notes them in a
    // list. The effect names come from RunnerSounds, so a changed effect needs no change here.
    QStringList files = RunnerSounds::effectFiles(RunnerSounds::Runner::DutyDraw);
    files << QStringLiteral("snd/bgm1.wma") << QStringLiteral("snd/bgm2.wma");
    for (const QString& file : files) {
        QFile media(folder + QLatin1Char('/') + file);
        media.open(QIODevice::WriteOnly);
    }
}

// One runner with scripted dialogs, a fixed date, recorded program starts and sounds, and
// a start folder of its own.
class Runner {
public:
    // A null settingsFile, the default, leaves the file out, so the runner starts as on its first
    // run. The 60000 given to the player factory is the length in milliseconds that the music's
    // repeat interval is later checked against.
    explicit Runner(const QByteArray& settingsFile = {})
        : dates(CivilDate {2026, 12, 15})
        , services {{dialogs, modules, dates, RecordingPlayer::factory(sounds, 60000), dir.path(),
                     dir.path() + QStringLiteral("/programs")},
                    quickTimings()}
    {
        // The media and the settings file must be in place before the window is made, as its
        // constructor already loads the settings.
        makeBuiltInMedia(dir.path());
        if (!settingsFile.isNull()) {
            QFile file(dir.filePath(QStringLiteral("setup_dang.vtd")));
            file.open(QIODevice::WriteOnly);
            file.write(settingsFile);
        }
        window = std::make_unique<DutyStartWindow>(services);
        window->show();
    }

    template <typename T = QWidget> T* child(const char* name) const
    {
        // The start window is searched first, so a name used in both windows means the start
        // window's control. A missing name ends the whole test program, as there is no sensible
        // control to return.
        auto* found = window->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            found = window->presentation()->stage()->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    QPushButton* button(QWidget* parent, const QString& caption) const
    {
        // Takes the first button with this caption and ignores whether it is visible; the parent
        // decides which window is meant.
        for (QPushButton* candidate : parent->findChildren<QPushButton*>())
            if (candidate->text() == caption)
                return candidate;
        qFatal("no button %s", qPrintable(caption));
    }
    // "종료" exists in both windows, hence one helper for each. QPushButton::click() works on a
    // hidden button but does nothing on a disabled one.
    void click(const QString& caption) { button(window.get(), caption)->click(); }
    void clickOnStage(const QString& caption) { button(stage(), caption)->click(); }

    QString save(const DutyDrawDocument& document, const QString& name = QStringLiteral("duties.kvt"))
    {
        // The file is dated 2 March 2026, like makeDocument's lastModified, while the runner's own
        // date is 15 December 2026, so a date written by the runner can be told apart.
        const QString path = dir.filePath(name);
        // QVERIFY returns without a value, so it cannot be used in a function that returns the
        // path.
        if (!DutyDrawFile::save(QFile::encodeName(path).toStdString(), document, CivilDate {2026, 3, 2}))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    void open(const QString& path)
    {
        // The answer must be queued before the click, because the dialog is asked while click() is
        // still running.
        dialogs.queuePath(path);
        child<QPushButton>("openFileButton")->click();
    }
    void openDocument(const DutyDrawDocument& document) { open(save(document)); }
    void setMethod(int index) { child<QComboBox>("methodList")->setCurrentIndex(index); }
    void setNoRepeat(bool on) { child<QCheckBox>("noRepeatBox")->setChecked(on); }

    // "당번정하기 시작!" and "시작" in the check panel; true once the presentation shows.
    bool start()
    {
        child<QPushButton>("startButton")->click();
        auto* startButton = child<QPushButton>("checkStart");
        // A report with errors leaves this button disabled. The check panel is then still open and
        // the start window still locked when false is returned.
        if (!startButton->isEnabled())
            return false;
        startButton->click();
        // The wait covers the loading panel's timer, after which the start window's launch runs.
        return QTest::qWaitFor([this] { return presentation()->display()->isVisible(); }, 5000);
    }
    // The intro has ended and the chosen method's panel is shown.
    bool waitForDraw()
    {
        return QTest::qWaitFor(
            [this] { return stage()->oneByOnePanel()->isVisible() || stage()->allAtOncePanel()->isVisible(); }, 10000);
    }
    bool waitForDone()
    {
        return QTest::qWaitFor([this] { return presentation()->drawDone(); }, 20000);
    }

    DutyPresentation* presentation() const { return window->presentation(); }
    DutyStage* stage() const { return presentation()->stage(); }
    const DutyList& duties() const { return presentation()->duties(); }
    // Leaves out the other entries of the recording, such as "open showseat.wav".
    QStringList played() const { return sounds.filter(QStringLiteral("play ")); }

    // The order of the members matters. services is built from dir, dialogs, modules, dates and
    // sounds, so they stand above it; window refers to services and stands last, so it is
    // destroyed first.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    FixedDateSource dates;
    RecordingModuleStarter modules;
    QStringList sounds;
    DutyRunnerServices services;
    std::unique_ptr<DutyStartWindow> window;
};

// Every duty is held by a different student, whose name and list position agree and whose
// row is among the first `candidates` rows.
void verifyAcceptable(const DutyList& duties, const StudentList& students, int candidates)
{
    // A failed check returns from this function only: the test is marked as failed, but the caller
    // goes on. A duty left with nobody has number 0 and fails the range check.
    std::set<int> holders;
    for (int row = 1; row <= duties.dutyCount(); ++row) {
        const int holder = std::stoi(duties.cell(row, DutyList::StudentNo));
        QVERIFY2(holder >= 1 && holder <= candidates, duties.cell(row, DutyList::StudentNo).c_str());
        QCOMPARE(duties.cell(row, DutyList::Student), students.cell(holder, StudentList::Name));
        QVERIFY(holders.insert(holder).second);
    }
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's lines without the date of "@lastmodify@".
QList<QByteArray> linesWithoutDate(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    // Splitting at the line feed leaves the carriage return at the end of each line, so the marker
    // has to include it. Without a marker, or with nothing after it, the lines stay as they are.
    const qsizetype marker = lines.indexOf(QByteArray("@lastmodify@\r"));
    if (marker >= 0 && marker + 1 < lines.size())
        lines.removeAt(marker + 1);
    return lines;
}

} // namespace

// Qt Test runs the private slots as tests, except the one ending in _data, which supplies the rows
// for the test of the same name.
class DutyDrawRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void opensAFileAndShowsItsSummary();
    void aFileThatCannotBeOpenedKeepsTheOneBefore();
    void checkReportsEveryProblem();
    void oneByOneDrawEndsInTheDonePanel();
    void allAtOnceDrawHonoursNoRepeatAndHides();
    void presenterKeysDrawAndConfirmOnlyOnASecondPress();
    void soundsOffPlaysNothing();
    void givingUpReturnsToTheStartWindow_data();
    void givingUpReturnsToTheStartWindow();
    void returningRestoresTheFilesData();
    void savedResultMatchesTheFileLayout();
    void aFailedSaveIsReported();
    void editorButtonStartsTheEditorOrReports();
    void settingsPanelWritesItsFile();
    void quitEndsTheProgram();
    void showsOnlyItsOwnPictures();
};

void DutyDrawRunnerTest::opensAFileAndShowsItsSummary()
{
    Runner runner;
    QVERIFY(!runner.child<QPushButton>("startButton")->isEnabled());
    QCOMPARE(runner.child<QLabel>("studentCount")->text(), QStringLiteral("전체 0명"));

    DutyDrawDocument document = makeDocument({"가", "나", "다", "라", "마"}, {1, 0});
    // Rows 1 to 5 alternate from boy to girl; clearing the fifth leaves two boys and two girls.
    // The summary therefore says 4, while the loaded list still holds all five rows.
    document.students.setCell(5, StudentList::Gender, "");
    document.noRepeat = true;
    document.picture.custom = true;
    // The picture does not exist, yet opening the file must not complain: whether media can be
    // read is only looked at by the check before a start.
    document.picture.path = "/nowhere/picture.jpg";
    const QString path = runner.save(document);
    runner.open(path);

    QCOMPARE(runner.dialogs.messages(), QStringList());
    QCOMPARE(runner.child<QLineEdit>("filePathBox")->text(), path);
    QCOMPARE(runner.child<QLabel>("studentCount")->text(), QStringLiteral("전체 4명"));
    QCOMPARE(runner.child<QLabel>("genderCount")->text(), QStringLiteral("(남자 2명, 여자 2명)"));
    QCOMPARE(runner.child<QLabel>("dutyCount")->text(), QStringLiteral("전체 2개"));
    QCOMPARE(runner.child<QLabel>("dateLabel")->text(), QStringLiteral("2026-03-02"));
    QCOMPARE(runner.child<QLineEdit>("descriptionBox")->text(), QStringLiteral("3학년 2반 당번"));
    QVERIFY(runner.child<QCheckBox>("noRepeatBox")->isChecked());
    QVERIFY(runner.child<QPushButton>("startButton")->isEnabled());
    QCOMPARE(runner.window->loaded().students, document.students);
    QCOMPARE(runner.window->loaded().duties, document.duties);
}

void DutyDrawRunnerTest::aFileThatCannotBeOpenedKeepsTheOneBefore()
{
    Runner runner;
    const QString path = runner.save(makeDocument({"가", "나"}, {1}));
    runner.open(path);
    // loaded() returns a reference to the window's own data, so a copy is needed to compare with
    // after the failed open.
    const DutyDrawDocument before = runner.window->loaded();

    runner.open(runner.dir.filePath(QStringLiteral("missing.kvt")));

    QCOMPARE(runner.dialogs.messages(), QStringList {QStringLiteral("파일을 열던 도중 오류가 발생하였습니다.")});
    QCOMPARE(runner.dialogs.shown().last().caption, RunnerCaption);
    QCOMPARE(runner.child<QLineEdit>("filePathBox")->text(), path);
    QCOMPARE(runner.window->loaded(), before);
    QVERIFY(runner.child<QPushButton>("startButton")->isEnabled());
}

void DutyDrawRunnerTest::checkReportsEveryProblem()
{
    Runner runner;
    // Three duties for two students give the first error and the unreadable music file the second,
    // which makes the "Error:2" of the last line.
    DutyDrawDocument document = makeDocument({"가", "나"}, {0, 0, 0});
    document.music.custom = true;
    document.music.path = "/nowhere/music.mp3";
    runner.openDocument(document);

    runner.child<QPushButton>("startButton")->click();
    auto* panel = runner.window->findChild<StartCheckPanel*>();
    QVERIFY(panel->isVisible());
    const QString report = panel->reportText();
    QVERIFY(report.contains(QStringLiteral("[Error]당번 개수가 학생 수보다 많습니다.")));
    QVERIFY(report.contains(QStringLiteral("[Error]배경음악 파일을 찾을 수 없습니다.")));
    QVERIFY(report.endsWith(QStringLiteral("--Error:2, Warning:0")));
    QVERIFY(!panel->startButton()->isEnabled());
    // The button itself was not switched off: isEnabled() is also false when an ancestor, here
    // main_, is disabled. Closing the panel turns it back on.
    QVERIFY(!runner.child<QPushButton>("startButton")->isEnabled());

    runner.click(QStringLiteral("닫기"));
    QVERIFY(!panel->isVisible());
    QVERIFY(runner.child<QPushButton>("startButton")->isEnabled());

    // A file without duties cannot start either.
    DutyDrawDocument empty = makeDocument({"가", "나"}, {});
    runner.open(runner.save(empty, QStringLiteral("empty.kvt")));
    runner.child<QPushButton>("startButton")->click();
    QVERIFY(panel->reportText().contains(QStringLiteral("[Error]정할 당번이 하나도 없습니다.")));
    // Shown by the same panel, so this also covers the old report being cleared and the start
    // button being set anew.
    QVERIFY(!panel->startButton()->isEnabled());
}

void DutyDrawRunnerTest::oneByOneDrawEndsInTheDonePanel()
{
    Runner runner;
    // The third row has no gender the draw counts, so it cannot hold a duty; the check says so.
    DutyDrawDocument document = makeDocument({"가", "나", "다", "라", "마"}, {1, 2, 3});
    // Leaves 가 and 마 as boys and 나 and 라 as girls, four students for three duties, so the start
    // gets a warning but is not blocked.
    document.students.setCell(3, StudentList::Gender, "?");
    runner.openDocument(document);
    runner.setMethod(0);
    QVERIFY(runner.start());
    auto* panel = runner.window->findChild<StartCheckPanel*>();
    QVERIFY(panel->reportText().contains(QStringLiteral("[Warning]3번째 학생(다)")));
    QVERIFY(!runner.window->isVisible());
    // No settings file was written, so this checks the default, which is full screen.
    QVERIFY(runner.presentation()->display()->windowMode() == false);

    QCOMPARE(runner.child<QLabel>("Dang_dangname")->text(), QStringLiteral("당번정하기!!!"));
    // "학생 목록" shows the file's students over the stage; "확인" hides them again.
    runner.clickOnStage(QStringLiteral("학생 목록"));
    QWidget* students = runner.child("studentPanel");
    QVERIFY(students->isVisible());
    // The header row of the student list is not a table row, so five students make five rows, and
    // item(2, 2) is the third student's name.
    QCOMPARE(runner.child<QTableWidget>("studentTable")->rowCount(), 5);
    QCOMPARE(runner.child<QTableWidget>("studentTable")->item(2, 2)->text(), QStringLiteral("다"));
    runner.button(students, QStringLiteral("확인"))->click();
    QVERIFY(!students->isVisible());
    QCOMPARE(runner.child<QLabel>("Dang_status")->text(), QStringLiteral("0 / 3 진행중"));
    QCOMPARE(runner.child<QProgressBar>("Dang_progress")->maximum(), 3);
    // Attached after the start has set the bar up and before the first duty is drawn, so it
    // records the steps 1, 2 and 3 and nothing else.
    QSignalSpy progress(runner.child<QProgressBar>("Dang_progress"), &QProgressBar::valueChanged);
    QVERIFY(runner.waitForDraw());
    QVERIFY(runner.stage()->oneByOnePanel()->isVisible());
    // The music repeats 300 ms after its end while the draw goes on, and stops with it.
    QCOMPARE(runner.presentation()->sounds().repeatIntervalMs(), 60300);
    QVERIFY(runner.presentation()->sounds().repeating());
    QVERIFY(runner.waitForDone());
    QVERIFY(!runner.presentation()->sounds().repeating());
    QVERIFY(runner.stage()->donePanel()->isVisible());
    QCOMPARE(runner.child<QLabel>("Dang_status")->text(), QStringLiteral("당번정하기 완료!"));
    QCOMPARE(runner.child<QLabel>("Dang_dangname")->text(), QStringLiteral("당번정하기 완료!!"));
    QCOMPARE(runner.child<QLabel>("Dang_result")->text(), QString());
    QCOMPARE(runner.child<QProgressBar>("Dang_progress")->value(), 3);
    // One change for each duty, with no jump and no repeat; the loop below checks that the values
    // rise by one.
    QCOMPARE(progress.size(), 3);
    for (int duty = 1; duty <= 3; ++duty)
        QCOMPARE(progress.at(duty - 1).at(0).toInt(), duty);
    QVERIFY(runner.stage()->grid()->inputEnabled());
    // Rows 1..4 are drawn one by one: boys and girls count four.
    verifyAcceptable(runner.duties(), document.students, 4);
    QCOMPARE(runner.stage()->grid()->duties(), runner.duties());
    // The panel is moved by an animation that may still run when the draw is done, so the position
    // is polled.
    QTRY_COMPARE_WITH_TIMEOUT(runner.stage()->mainPanel()->y(), 51, 5000);

    // The exact order counts: music, intro sounds, one autorand_ok.wav for each of the three
    // duties, then the end sound.
    const QStringList expected {"play bgm1.wma",        "play winopen.wav",     "play start.wav",
                                "play autorand_ok.wav", "play autorand_ok.wav", "play autorand_ok.wav",
                                "play end.mp3"};
    QCOMPARE(runner.played(), expected);
    // This effect is opened beforehand, although it is not among the sounds played in this run.
    QVERIFY(runner.sounds.contains(QStringLiteral("open showseat.wav")));
}

void DutyDrawRunnerTest::allAtOnceDrawHonoursNoRepeatAndHides()
{
    Runner runner;
    const DutyDrawDocument document = makeDocument({"가", "나", "다"}, {1, 2, 3});
    runner.openDocument(document);
    runner.setMethod(1);
    runner.setNoRepeat(true);
    QVERIFY(runner.start());
    QVERIFY(runner.waitForDraw());
    QVERIFY(runner.stage()->grid()->inputEnabled());

    // Taken before the first press, when the presentation still holds the file's duties.
    const std::vector<std::string> fromFile = DutyAssignmentEngine::previousHolders(runner.duties());
    std::vector<std::string> before = fromFile;
    // Compares duty by duty. Giving 가, 나, 다 to duties held by 나, 다, 가 passes; one duty that keeps
    // its holder is enough to fail.
    const auto avoids = [](const std::vector<std::string>& now, const std::vector<std::string>& held) {
        for (std::size_t duty = 0; duty < now.size(); ++duty)
            if (now[duty] == held[duty])
                return false;
        return true;
    };
    // Three students for three duties make dead ends likely. From the holders 가, 나, 다, giving 나
    // the first duty and 가 the second leaves only 다 for the third, which 다 already held.
    for (int press = 0; press < 4; ++press) {
        runner.clickOnStage(QStringLiteral("랜덤!"));
        verifyAcceptable(runner.duties(), document.students, 3);
        // Each press avoids the holders the press before left; a sweep that ran into a dead
        // end started over from the file's holders and avoids those instead.
        const auto now = DutyAssignmentEngine::previousHolders(runner.duties());
        QVERIFY2(avoids(now, before) || avoids(now, fromFile), "a duty went to the student who held it before");
        before = now;
    }
    QCOMPARE(runner.played().count(QStringLiteral("play randall_ok.wav")), 4);

    runner.clickOnStage(QStringLiteral("화면 가리기"));
    QTRY_COMPARE_WITH_TIMEOUT(runner.stage()->grid()->height(), 0, 5000);
    // The button has changed its caption; a missing caption would end the program inside button().
    QVERIFY(runner.button(runner.stage(), QStringLiteral("화면 보이기")));
    runner.clickOnStage(QStringLiteral("결과 확정!"));
    QVERIFY(runner.presentation()->drawDone());
    QVERIFY(runner.stage()->donePanel()->isVisible());
    QVERIFY(!runner.stage()->allAtOncePanel()->isEnabled());
    // Confirming while the grid is hidden must open it again, so that the result is seen.
    QTRY_COMPARE_WITH_TIMEOUT(runner.stage()->grid()->height(), 418, 5000);
    QCOMPARE(runner.played().count(QStringLiteral("play winopen.wav")), 3);
    QCOMPARE(runner.played().last(), QStringLiteral("play end.mp3"));
}

// A presenter remote, every key through the focus. All at once: next draws ("랜덤!"), the
// next asks for one more press, and that one confirms; back draws again. One by one the
// draw runs by itself and the keys change nothing.
void DutyDrawRunnerTest::presenterKeysDrawAndConfirmOnlyOnASecondPress()
{
    using kelvora::test::pressKey;
    Runner runner;
    const DutyDrawDocument document = makeDocument({"가", "나", "다"}, {1, 2, 3});
    runner.openDocument(document);
    runner.setMethod(1);
    QVERIFY(runner.start());
    QVERIFY(runner.waitForDraw());
    PresentationDisplay* display = runner.presentation()->display();
    // Keys go to the focused widget of the active window; sent earlier, they could miss the
    // display.
    QVERIFY(QTest::qWaitForWindowActive(display));
    // Each all-at-once draw plays this sound once, so counting it counts the draws.
    const auto draws = [&] { return runner.played().count(QStringLiteral("play randall_ok.wav")); };
    QPushButton* confirm = runner.stage()->confirmButton();

    pressKey(Qt::Key_PageDown);
    QCOMPARE(draws(), 1);
    verifyAcceptable(runner.duties(), document.students, 3);
    pressKey(Qt::Key_PageUp);
    QCOMPARE(draws(), 2);
    // The first "next" after a draw only arms the confirmation: the draw count stays at 2 and the
    // button asks for a second press.
    pressKey(Qt::Key_Right);
    QCOMPARE(draws(), 2);
    QVERIFY(runner.presentation()->confirmArmed());
    QCOMPARE(confirm->text(), QStringLiteral("한 번 더 누르면 확정!"));
    QVERIFY(!runner.presentation()->drawDone());
    // Drawing again drops the armed confirmation, which shows in the button's normal caption. A
    // new result therefore needs two fresh presses.
    pressKey(Qt::Key_Left);
    QCOMPARE(draws(), 3);
    QCOMPARE(confirm->text(), QStringLiteral("결과 확정!"));
    // Blanking the screen and bringing it back belongs to the display and must neither draw nor
    // confirm.
    pressKey(Qt::Key_B, QStringLiteral("b"));
    QVERIFY(display->blanked());
    pressKey(Qt::Key_Period, QStringLiteral("."));
    QVERIFY(!display->blanked());
    // Space arms again and Return confirms, so the two presses need not come from the same key.
    pressKey(Qt::Key_Space, QStringLiteral(" "));
    QVERIFY(!runner.presentation()->drawDone());
    pressKey(Qt::Key_Return, QStringLiteral("\r"));
    QVERIFY(runner.presentation()->drawDone());
    QVERIFY(runner.stage()->donePanel()->isVisible());
    QCOMPARE(confirm->text(), QStringLiteral("결과 확정!"));
    // After the confirmation a further key must not change the result any more.
    pressKey(Qt::Key_Enter);
    QCOMPARE(draws(), 3);
    verifyAcceptable(runner.duties(), document.students, 3);

    // F5 and Escape: out of full screen and back.
    QVERIFY(!display->windowMode());
    // Escape leaves full screen for window mode; it does not end the presentation.
    pressKey(Qt::Key_Escape);
    QVERIFY(display->windowMode());
    // The offscreen platform does not tell the application that the window made anew for
    // window mode is active again; a window manager activates it.
    QApplication::setActiveWindow(display);
    QTRY_VERIFY(QApplication::focusWidget());
    pressKey(Qt::Key_F5);
    QVERIFY(!display->windowMode());
    QCOMPARE(display->geometry(), display->screen()->geometry());

    // The method is left as the file has it, which draws one by one. The keys are pressed while
    // the draw runs, and it must still end with an acceptable result.
    Runner oneByOne;
    oneByOne.openDocument(document);
    QVERIFY(oneByOne.start());
    QVERIFY(oneByOne.waitForDraw());
    QVERIFY(QTest::qWaitForWindowActive(oneByOne.presentation()->display()));
    for (const int key : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Space})
        pressKey(key);
    QVERIFY(oneByOne.waitForDone());
    verifyAcceptable(oneByOne.duties(), document.students, 3);
}

void DutyDrawRunnerTest::soundsOffPlaysNothing()
{
    // The first character of the settings file switches the sounds off and the second, "0" here,
    // leaves full screen on.
    Runner runner("10");
    DutyDrawDocument document = makeDocument({"가", "나"}, {0});
    document.music.custom = true;
    // With the sounds off, the unreadable music must neither block the start nor be mentioned in
    // the report.
    document.music.path = "/nowhere/music.mp3";
    runner.openDocument(document);
    QVERIFY(runner.start());
    QVERIFY(!runner.window->findChild<StartCheckPanel*>()->reportText().contains(QStringLiteral("배경음악")));
    QVERIFY(runner.waitForDone());
    // Compares the whole recording and not played(), so even opening a sound would fail the test.
    QCOMPARE(runner.sounds, QStringList());
}

void DutyDrawRunnerTest::givingUpReturnsToTheStartWindow_data()
{
    // The names and types of the columns must match the QFETCH lines of the test.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("message");
    // Two duties once held by the same student, two students, and no repeat: no way out.
    QTest::newRow("all at once") << QStringList {"가", "나"} << 1
                                 << QString::fromUtf8(DutyAssignmentEngine::NoRepeatImpossibleMessage);
    // Two students of the same name: once one is drawn, no name is left for the second duty.
    QTest::newRow("one by one") << QStringList {"가", "가"} << 0
                                << QString::fromUtf8(OneByOneDutyDraw::NoNameLeftMessage);
}

void DutyDrawRunnerTest::givingUpReturnsToTheStartWindow()
{
    QFETCH(QStringList, names);
    QFETCH(int, method);
    QFETCH(QString, message);
    Runner runner;
    // Both duties were held by the student on row 1. Without repeats only row 2 could take them,
    // and nobody may hold two.
    const DutyDrawDocument document = makeDocument(names, {1, 1});
    runner.openDocument(document);
    runner.setMethod(method);
    runner.setNoRepeat(true);
    QVERIFY(runner.start());
    QVERIFY(runner.waitForDraw());
    // The one-by-one draw runs into its dead end by itself; all at once needs the press.
    if (method == 1)
        runner.clickOnStage(QStringLiteral("랜덤!"));

    QTRY_VERIFY_WITH_TIMEOUT(runner.window->isVisible(), 10000);
    QCOMPARE(runner.dialogs.messages(), QStringList {message});
    QCOMPARE(runner.dialogs.shown().last().caption, RunnerCaption);
    QVERIFY(!runner.presentation()->display()->isVisible());
    QVERIFY(runner.child<QPushButton>("startButton")->isEnabled());
    // Without a name, findChild gives the window's first child, which is main_, so this checks
    // that the window was unlocked again.
    QVERIFY(runner.window->findChild<QWidget*>()->isEnabled());

    // Changing the options makes the draw possible.
    runner.setNoRepeat(false);
    // Set for both rows, so the one-by-one row changes its method too and two students of the same
    // name no longer stop the draw.
    runner.setMethod(1);
    QVERIFY(runner.start());
    QVERIFY(runner.waitForDraw());
    runner.clickOnStage(QStringLiteral("랜덤!"));
    // Still the one message of the first run: the second draw added none.
    QCOMPARE(runner.dialogs.messages().size(), 1);
    verifyAcceptable(runner.duties(), document.students, 2);
}

void DutyDrawRunnerTest::returningRestoresTheFilesData()
{
    Runner runner;
    // Holders 4 and 3 are not the rows in order, so the file's list cannot be mistaken for one
    // filled from the top.
    const DutyDrawDocument document = makeDocument({"가", "나", "다", "라"}, {4, 3});
    runner.openDocument(document);
    runner.setMethod(1);
    runner.setNoRepeat(true);
    QVERIFY(runner.start());
    QVERIFY(runner.waitForDraw());
    runner.clickOnStage(QStringLiteral("랜덤!"));
    runner.clickOnStage(QStringLiteral("결과 확정!"));

    runner.clickOnStage(QStringLiteral("시작 화면으로!"));
    QVERIFY(runner.window->isVisible());
    QVERIFY(!runner.presentation()->display()->isVisible());
    QVERIFY(runner.stage()->restartBanner()->isVisible());
    // The run worked on a copy of the document, so the confirmed draw has not reached the window's
    // data.
    QCOMPARE(runner.window->loaded().duties, document.duties);

    QVERIFY(runner.start());
    QVERIFY(!runner.stage()->donePanel()->isVisible());
    QVERIFY(!runner.stage()->restartBanner()->isVisible());
    // Checked before any press: both the presentation and its grid must be back at the file's
    // holders, not at the result confirmed before.
    QCOMPARE(runner.duties(), document.duties);
    QCOMPARE(runner.stage()->grid()->duties(), document.duties);
    QVERIFY(runner.waitForDraw());
    // The draw starts from the file's holders again, 4 and 3, not from the last draw's.
    runner.clickOnStage(QStringLiteral("랜덤!"));
    QVERIFY(runner.duties().cell(1, DutyList::StudentNo) != "4");
    QVERIFY(runner.duties().cell(2, DutyList::StudentNo) != "3");
    verifyAcceptable(runner.duties(), document.students, 4);
}

void DutyDrawRunnerTest::savedResultMatchesTheFileLayout()
{
    Runner runner;
    // A file from the source tree and not one written by the test itself, so the saved layout is
    // compared with something independent of this run.
    const QString fixture = QStringLiteral(KELVORA_TEST_DATA "/tests/data/editor_saved.kvt");
    runner.open(fixture);
    QCOMPARE(runner.dialogs.messages(), QStringList());
    runner.setMethod(1);
    QVERIFY(runner.start());
    QVERIFY(runner.waitForDraw());
    // Confirmed without a draw, the result is the file's own list.
    runner.clickOnStage(QStringLiteral("결과 확정!"));
    const QString unchanged = runner.dir.filePath(QStringLiteral("unchanged.kvt"));
    runner.dialogs.queuePath(unchanged);
    runner.clickOnStage(QStringLiteral("저장하기!"));
    QCOMPARE(runner.dialogs.messages(), QStringList {QStringLiteral("저장 성공!")});
    QCOMPARE(runner.dialogs.shown().last().caption, RunnerCaption);
    const QByteArray saved = fileBytes(unchanged);
    const QByteArray original = fileBytes(fixture);
    // The date line has to differ. This also rules out that both files were unreadable, which
    // fileBytes would return as two equal empty arrays.
    QVERIFY(saved != original);
    QCOMPARE(linesWithoutDate(saved), linesWithoutDate(original));
    // The date comes from the runner's fixed date source and not from the opened file.
    QVERIFY(saved.contains("@lastmodify@\r\n2026-12-15\r\n"));

    // After a draw the file holds every drawn student and number.
    runner.clickOnStage(QStringLiteral("시작 화면으로!"));
    runner.setMethod(0);
    QVERIFY(runner.start());
    QVERIFY(runner.waitForDone());
    const QString drawnPath = runner.dir.filePath(QStringLiteral("drawn.kvt"));
    runner.dialogs.queuePath(drawnPath);
    runner.clickOnStage(QStringLiteral("저장하기!"));
    DutyDrawDocument reread;
    // Reading the file back with the runner's own reader shows that a drawn result can be opened
    // again.
    QVERIFY(
        DutyDrawFile::load(QFile::encodeName(drawnPath).toStdString(), reread, DutyDrawFile::Reader::Runner).opened);
    QCOMPARE(reread.duties, runner.duties());
    // A draw changes who holds the duties and nothing else, so the students and the description
    // must come back as loaded.
    QCOMPARE(reread.students, runner.window->loaded().students);
    QCOMPARE(reread.description, runner.window->loaded().description);
}

void DutyDrawRunnerTest::aFailedSaveIsReported()
{
    Runner runner;
    runner.openDocument(makeDocument({"가", "나"}, {0}));
    QVERIFY(runner.start());
    QVERIFY(runner.waitForDone());
    // The folder is not created first, so the file cannot be written on any platform.
    const QString target = runner.dir.filePath(QStringLiteral("no-such-folder/result.kvt"));
    runner.dialogs.queuePath(target);
    runner.clickOnStage(QStringLiteral("저장하기!"));
    QCOMPARE(runner.dialogs.messages(), QStringList {QStringLiteral("저장하던 도중 오류가 발생하였습니다.")});
    QVERIFY(!QFile::exists(target));

    // A cancelled dialog writes and says nothing.
    runner.dialogs.clear();
    runner.dialogs.queueCancel();
    runner.clickOnStage(QStringLiteral("저장하기!"));
    QCOMPARE(runner.dialogs.messages(), QStringList());
    // The result is still on screen, so the teacher can try saving again.
    QVERIFY(runner.stage()->donePanel()->isVisible());
}

void DutyDrawRunnerTest::editorButtonStartsTheEditorOrReports()
{
    Runner runner;
    QSignalSpy quit(runner.window.get(), &DutyStartWindow::quitRequested);
    // After a failed start the runner has to stay open, so no quit may be signalled.
    runner.modules.startSucceeds = false;
    runner.click(QStringLiteral("당번정하기 편집기 실행"));
    QCOMPARE(quit.count(), 0);
    const QString program = runner.dir.path() + QStringLiteral("/programs/dutydraw_edit");
    QCOMPARE(runner.dialogs.messages(), QStringList {ModuleStarter::failureText(program)});
    QCOMPARE(runner.dialogs.shown().last().caption, RunnerCaption);

    runner.modules.startSucceeds = true;
    runner.click(QStringLiteral("당번정하기 편집기 실행"));
    QCOMPARE(quit.count(), 1);
    // The failed attempt is recorded as well, hence two starts for one success.
    QCOMPARE(runner.modules.starts.size(), 2);
    QCOMPARE(runner.modules.starts.last().program, program);
    // The program lies in the program folder but works in the start folder, where the editor is to
    // find the same files as the runner.
    QCOMPARE(runner.modules.starts.last().workingDirectory, runner.dir.path());
}

void DutyDrawRunnerTest::settingsPanelWritesItsFile()
{
    {
        // In a block of its own, so this runner and its temporary folder are gone before the
        // second one is made.
        Runner runner;
        const QString file = runner.window->settingsFile();
        // Opening the window reads the settings but writes none; the file appears only with "확인".
        QVERIFY(!QFile::exists(file));
        runner.click(QStringLiteral("설정"));
        QWidget* panel = runner.child("settingsPanel");
        QVERIFY(panel->isVisible());
        runner.click(QStringLiteral("확인"));
        QVERIFY(!panel->isVisible());
        QCOMPARE(fileBytes(file), QByteArray("00"));
    }
    // The second character alone is set, so the presentation opens in window mode with the sounds
    // on.
    Runner runner("01");
    runner.openDocument(makeDocument({"가"}, {0}));
    QVERIFY(runner.start());
    QVERIFY(runner.presentation()->display()->windowMode());
    // The 800x600 stage in a window: the design size where the screen has room for it and
    // its frame, else scaled down evenly to fit (the offscreen test screen is 800x600).
    PresentationDisplay* display = runner.presentation()->display();
    // The expected size comes from the display's own function, so the comparison shows only that
    // the display uses it. That the window with its frame fits the screen is checked separately
    // below.
    const QRect place = PresentationDisplay::windowPlace(QSize(800, 600), display->screen()->availableGeometry(),
                                                         display->windowHandle()->frameMargins());
    QCOMPARE(display->size(), place.size());
    QVERIFY(display->screen()->availableGeometry().contains(display->frameGeometry()));

    // The start window is hidden during the presentation, but launch has enabled main_ again, so
    // the click still opens the panel.
    runner.click(QStringLiteral("설정"));
    for (QCheckBox* box : runner.child("settingsPanel")->findChildren<QCheckBox*>())
        box->setChecked(true);
    runner.click(QStringLiteral("확인"));
    // Ticking the boxes turns "01" into "11", so saving replaces the file's earlier content.
    QCOMPARE(fileBytes(runner.window->settingsFile()), QByteArray("11"));
}

void DutyDrawRunnerTest::quitEndsTheProgram()
{
    Runner runner;
    QSignalSpy quit(runner.window.get(), &DutyStartWindow::quitRequested);
    // Nothing here connects quitRequested to the application, so the signal can be counted several
    // times without ending the test.
    runner.click(QStringLiteral("종료"));
    QCOMPARE(quit.count(), 1);

    runner.openDocument(makeDocument({"가"}, {0}));
    QVERIFY(runner.start());
    runner.clickOnStage(QStringLiteral("종료"));
    QCOMPARE(quit.count(), 2);
    // Closing the display's window counts as quitting, like its button, and does not lead back to
    // the start window.
    runner.presentation()->display()->close();
    QCOMPARE(quit.count(), 3);
}

// The intro's logo and the panels' animations are the duty draw's own pictures, all built in:
// none of them is borrowed from the seat change.
void DutyDrawRunnerTest::showsOnlyItsOwnPictures()
{
    // A stage on its own is enough, as its constructor sets up the animations from the media
    // folder.
    DutyStage stage(QStringLiteral(KELVORA_PROGRAM_DIR));
    const auto pictureOf = [](const QLabel* label) { return QFileInfo(label->movie()->fileName()).fileName(); };
    const std::set<QString> own {QStringLiteral("duty_title.gif"), QStringLiteral("duty_one.gif"),
                                 QStringLiteral("duty_all.gif")};
    int shown = 0;
    for (const QLabel* label : stage.findChildren<QLabel*>()) {
        // Labels that show text have no movie and are skipped; pictureOf would otherwise use a
        // null pointer.
        if (!label->movie())
            continue;
        ++shown;
        QVERIFY2(own.count(pictureOf(label)), qPrintable(pictureOf(label)));
        // The name alone would also match a file that is missing; isValid() needs one that can be
        // read as an animation.
        QVERIFY2(label->movie()->isValid(), qPrintable(label->movie()->fileName()));
    }
    // Four animations from three files, so one picture is shown twice. The count also fails the
    // test if no animation was found and the loop checked nothing.
    QCOMPARE(shown, 4);
    QStringList logo;
    for (const QLabel* label : stage.logoPanel()->findChildren<QLabel*>())
        if (label->movie())
            logo << pictureOf(label);
    QVERIFY(logo.contains(QStringLiteral("duty_title.gif")));
}

QTEST_MAIN(DutyDrawRunnerTest)
#include "DutyDrawRunnerTest.moc"
