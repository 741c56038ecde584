/*
 * Drives a whole vote runner from the outside: files are opened through scripted dialogs, buttons
 * are clicked and keys typed, and the labels, phases, tallies and recorded sounds are compared. A
 * test makes a Runner, writes a vote file into its temporary folder, creates the window and opens
 * the file; startVote() and beginVoting() then lead to the first voter's call. Later steps depend
 * on timers, so they are awaited with QTRY macros, while effects of a key or click are mostly
 * checked at once.
 */
#include "ballot/VotePresentation.h"
#include "ballot/VoteStartWindow.h"
#include "ballot/engine/TestFillCode.h"

#include "core/FileIo.h"
#include "core/VoteFile.h"
#include "core/VoteResultFile.h"
#include "ui/PresentationDisplay.h"
#include "ui/RunnerSounds.h"
#include "ui/ScriptedDialogs.h"
#include "ui/VoteBarChart.h"
#include "ui/VoteEndPanel.h"
#include "ui/VoteResultScreen.h"
#include "ui/tests/RecordingPlayer.h"
#include "ui/tests/support/KeyboardTyping.h"
#include "ui/tests/support/RecordingModuleStarter.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <numeric>

using namespace kelvora;

namespace {

struct Student {
    std::string name;
    std::string gender;
};

// Builds a vote in memory from students and from one list of answers per item. The texts go
// straight into fixed tables, so neither the items nor the answers of one item may outnumber the
// table's places.
VoteDocument voteDocument(const std::vector<Student>& students, const std::vector<std::vector<std::string>>& items)
{
    VoteDocument document;
    // One row more than there are students, because row 0 takes the headers; student 0 of the
    // vector therefore lands in row 1.
    document.students = StudentList(static_cast<int>(students.size()) + 1, StudentList::Columns);
    const auto header = StudentList::header();
    for (int column = 0; column < StudentList::Columns; ++column)
        document.students.setCell(0, column, header[static_cast<std::size_t>(column)]);
    for (int row = 1; row <= static_cast<int>(students.size()); ++row) {
        const Student& student = students[static_cast<std::size_t>(row - 1)];
        document.students.setCell(row, StudentList::Position, std::to_string(row));
        document.students.setCell(row, StudentList::Number, std::to_string(row));
        document.students.setCell(row, StudentList::Name, student.name);
        document.students.setCell(row, StudentList::Gender, student.gender);
    }
    document.votes.count = static_cast<int>(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto& item = document.votes.items[i];
        item.question = "질문" + std::to_string(i + 1);
        // An empty answer list gives a count of 0, which is how a test makes an item nobody can
        // vote on.
        item.answerCount = static_cast<int>(items[i].size());
        for (std::size_t j = 0; j < items[i].size(); ++j)
            item.answers[j] = items[i][j];
    }
    document.lastModified = "2009-03-05";
    document.description = "반장 선거";
    return document;
}

const std::vector<Student> ThreeVoters = {{"김철수", "남자"}, {"이영희", "여자"}, {"박민수", "남자"}};

// One vote runner with scripted dialogs, recorded sounds and intervals thirty times shorter.
class Runner {
public:
    // The program folder differs from the start folder, so a test can tell which of the two a path
    // was built from. Divided by 30, the loading takes 26 ms, the intro delay 66 ms and the pause
    // before the next voter 50 ms.
    Runner()
        : services {{dialogs, starter, dates, RecordingPlayer::factory(sounds, 1000), dir.path(),
                     QStringLiteral("/programs"), [] { return 77u; }},
                    VoteRunTiming {}.dividedBy(30),
                    VoteRevealTiming {}.dividedBy(100)}
    {
        QDir(dir.path()).mkpath(QStringLiteral("snd"));
        // The effect files are created empty; the player only records what it is asked to play. Of
        // the music only bgm1.wma exists here.
        for (const QString& effect : RunnerSounds::effectFiles(RunnerSounds::Runner::Vote))
            QFile(dir.filePath(effect)).open(QIODevice::WriteOnly);
        QFile(dir.filePath(QStringLiteral("snd/bgm1.wma"))).open(QIODevice::WriteOnly);
    }

    // Kept apart from the constructor so that a test can first put setting files into the folder.
    void createWindow()
    {
        window = std::make_unique<VoteStartWindow>(services);
        window->show();
    }

    // The date given to save() is the same day as the document's lastModified, so the date label
    // has one expected value.
    QString writeVoteFile(const QString& name, const VoteDocument& document)
    {
        const QString path = dir.filePath(name);
        if (!VoteFile::save(QFile::encodeName(path).toStdString(), document, {2009, 3, 5}))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    void open(const QString& path)
    {
        // Queued first, because the click opens the dialog and the dialog takes its answer from
        // the queue.
        dialogs.queuePath(path);
        QTest::mouseClick(child<QPushButton>("openFileButton"), Qt::LeftButton);
    }

    // Ends the program when the control is missing, so callers can use the result without a null
    // check.
    template <typename T = QWidget> T* child(const char* name) const
    {
        auto* found = window->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    // Looks inside the presentation, which exists only once the vote has started; calling this
    // earlier would go through a null pointer.
    template <typename T = QWidget> T* stageChild(const char* name) const
    {
        auto* found = window->presentation()->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no stage control %s", name);
        return found;
    }

    // For buttons looked up by what they say; with two of the same caption the first one found is
    // returned.
    QPushButton* button(QWidget* parent, const QString& caption) const
    {
        for (QPushButton* candidate : parent->findChildren<QPushButton*>())
            if (candidate->text() == caption)
                return candidate;
        qFatal("no button %s", qPrintable(caption));
    }

    // Starts the vote and waits for the intro.
    void startVote()
    {
        QTest::mouseClick(child<QPushButton>("startVote"), Qt::LeftButton);
        // The loading panel may already have given way to the presentation if the machine is slow,
        // so either state passes.
        QVERIFY(child("loadingPanel")->isVisible() || window->presentation());
        QTRY_VERIFY(window->presentation() != nullptr);
        QTRY_COMPARE(window->presentation()->phase(), VotePresentation::Phase::Intro);
    }

    VotePresentation* presentation() const { return window->presentation(); }

    // Needs the intro phase that startVote() waits for, and at least one voter, since a class
    // without voters goes past Calling.
    void beginVoting()
    {
        QTest::mouseClick(stageChild<QPushButton>("beginVoting"), Qt::LeftButton);
        QTRY_COMPARE(presentation()->phase(), VotePresentation::Phase::Calling);
    }

    // A key as the classroom keyboard sends it: to whatever holds the keyboard now (the
    // display, which hands it on to the stage), the stage that takes the keys holding it.
    void press(Qt::Key key, const QString& text = {})
    {
        QWidget* receiver = presentation()->keyReceiver();
        QVERIFY(receiver);
        // The waiting panel takes the focus back on a timer, so it may arrive a little later; at
        // once, the check could fail by chance.
        QTRY_VERIFY(receiver->hasFocus());
        test::pressKey(key, text);
    }
    // Sends both the key code and its text: the voting panel reads the text, while the call panel
    // also looks at the code to find Enter and Backspace.
    void type(char character) { press(QTest::asciiToKey(character), QString(QLatin1Char(character))); }

    QString stageText(const char* name) const { return stageChild<QLabel>(name)->text(); }

    // Members are destroyed from the last to the first, so the window goes before the services it
    // refers to, and those before the folder, dialogs and sounds they were built from.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RecordingModuleStarter starter;
    FixedDateSource dates {{2026, 12, 15}};
    QStringList sounds;
    VoteRunnerServices services;
    std::unique_ptr<VoteStartWindow> window;
};

int sum(const std::array<int, VoteList::MaxAnswers>& counts)
{
    return std::accumulate(counts.begin(), counts.end(), 0);
}

} // namespace

class VoteRunnerTest : public QObject {
    Q_OBJECT

private slots:
    // Compares the window before and after opening a file: without one the count is 0 and the
    // start button is disabled.
    void startWindowSumsUpTheFile()
    {
        Runner runner;
        runner.createWindow();
        QCOMPARE(runner.window->size(), QSize(772, 471));
        QCOMPARE(runner.window->windowTitle(), QStringLiteral("Kelvora 투표하기 시작"));
        QVERIFY(!runner.child<QPushButton>("startVote")->isEnabled());
        QCOMPARE(runner.child<QLabel>("voterCount")->text(), QStringLiteral("전체 0명"));

        // The third student's gender is neither of the two accepted texts, so of four students
        // three vote, two boys and one girl, and one is left out.
        const QString path = runner.writeVoteFile(
            "class.kve",
            voteDocument({{"가", "남자"}, {"나", "여자"}, {"다", "?"}, {"라", "남자"}}, {{"a", "b"}, {"c"}}));
        runner.open(path);
        QCOMPARE(runner.dialogs.shown().first().file.filter, QStringLiteral("Kelvora2 투표하기 파일(*.kve)|*.kve"));
        QCOMPARE(runner.dialogs.messages(), QStringList());
        QCOMPARE(runner.child<QLineEdit>("filePathBox")->text(), path);
        QCOMPARE(runner.child<QLabel>("dateLabel")->text(), QStringLiteral("2009-03-05"));
        QCOMPARE(runner.child<QLineEdit>("descriptionBox")->text(), QStringLiteral("반장 선거"));
        QCOMPARE(runner.child<QLabel>("voterCount")->text(), QStringLiteral("전체 3명"));
        QCOMPARE(runner.child<QLabel>("genderCounts")->text(), QStringLiteral("(남자 2명, 여자 1명)"));
        QVERIFY(runner.child<QLabel>("leftOutLabel")->text().contains(QStringLiteral("1명")));
        QCOMPARE(runner.child<QLabel>("itemCount")->text(), QStringLiteral("전체 2개"));
        QVERIFY(runner.child<QPushButton>("startVote")->isEnabled());
    }

    // Tries a missing file twice, first with nothing open and then with a good file open, because
    // the second case could lose a document that had already been read.
    void aFileThatCannotBeOpenedChangesNothing()
    {
        Runner runner;
        runner.createWindow();
        runner.open(runner.dir.filePath("missing.kve"));
        QCOMPARE(runner.dialogs.messages(), QStringList {QStringLiteral("파일을 열던 도중 오류가 발생하였습니다.")});
        QCOMPARE(runner.dialogs.shown().last().caption, QStringLiteral("투표하기"));
        QVERIFY(!runner.child<QPushButton>("startVote")->isEnabled());
        QCOMPARE(runner.child<QLineEdit>("filePathBox")->text(), QStringLiteral("(열어주세요)"));

        const QString path = runner.writeVoteFile("class.kve", voteDocument(ThreeVoters, {{"a", "b"}}));
        runner.open(path);
        // The path, the counts, the start button and the document itself must all still belong to
        // class.kve after this failure.
        runner.open(runner.dir.filePath("missing.kve"));
        QCOMPARE(runner.child<QLineEdit>("filePathBox")->text(), path);
        QCOMPARE(runner.child<QLabel>("voterCount")->text(), QStringLiteral("전체 3명"));
        QVERIFY(runner.child<QPushButton>("startVote")->isEnabled());
        QCOMPARE(runner.window->document().votes.items[0].answerCount, 2);
    }

    // Covers both outcomes of starting the editor: a failure shows a message and keeps the program
    // running, a success asks it to quit.
    void startsTheEditorOrSaysWhyNot()
    {
        Runner runner;
        runner.createWindow();
        QSignalSpy quit(runner.window.get(), &VoteStartWindow::quitRequested);
        runner.starter.startSucceeds = false;
        QTest::mouseClick(runner.button(runner.window.get(), QStringLiteral("투표 편집기 실행")), Qt::LeftButton);
        // The program comes from the program folder but runs in the start folder, and the attempt
        // is recorded even though it fails.
        QCOMPARE(runner.starter.programs(), QStringList {"/programs/ballot_edit"});
        QCOMPARE(runner.starter.starts.first().workingDirectory, runner.dir.path());
        QCOMPARE(runner.dialogs.messages(), QStringList {ModuleStarter::failureText("/programs/ballot_edit")});
        QCOMPARE(quit.count(), 0);

        runner.starter.startSucceeds = true;
        QTest::mouseClick(runner.button(runner.window.get(), QStringLiteral("투표 편집기 실행")), Qt::LeftButton);
        // The spy counts from the beginning of the test, so 1 means that only the successful start
        // asked to quit.
        QCOMPARE(quit.count(), 1);
    }

    void refusesAnItemWithoutAnswers()
    {
        Runner runner;
        runner.createWindow();
        // Items 2 and 4 have no answers, and the message has to name them counted from 1, as
        // itemsWithoutAnswers() returns them.
        runner.open(runner.writeVoteFile("empty.kve", voteDocument(ThreeVoters, {{"a"}, {}, {"b"}, {}})));
        QTest::mouseClick(runner.child<QPushButton>("startVote"), Qt::LeftButton);
        QCOMPARE(runner.dialogs.messages().size(), 1);
        QVERIFY(runner.dialogs.messages().first().startsWith(QStringLiteral("2, 4번째 투표에 답이 없어서")));
        QCOMPARE(runner.dialogs.shown().last().caption, QStringLiteral("Kelvora 투표하기"));
        QVERIFY(!runner.child("loadingPanel")->isVisible());
        // Waits longer than the 26 ms of loading, so a vote that had started by mistake would show
        // its presentation by now.
        QTest::qWait(50);
        QVERIFY(runner.presentation() == nullptr);
    }

    // Opens the same vote in two runners: the first has no settings file and refuses to start
    // without the music, the second has one and starts.
    void missingCustomMusicStopsTheStartUnlessSoundsAreOff()
    {
        Runner runner;
        runner.createWindow();
        VoteDocument document = voteDocument(ThreeVoters, {{"a"}});
        document.music.custom = true;
        document.music.path = runner.dir.filePath("gone.mp3").toStdString();
        runner.open(runner.writeVoteFile("music.kve", document));
        QTest::mouseClick(runner.child<QPushButton>("startVote"), Qt::LeftButton);
        QCOMPARE(
            runner.dialogs.messages(),
            QStringList {QStringLiteral("사용자 배경음악 파일을 찾을 수 없습니다!\n배경음악 경로를 확인해 주세요.")});
        QCOMPARE(runner.dialogs.shown().last().icon, Dialogs::Icon::Error);
        // Again longer than the loading time, to prove that no start is still on its way.
        QTest::qWait(50);
        QVERIFY(runner.presentation() == nullptr);

        Runner quiet;
        // Written before the window is created, so the settings are there when it is built. With
        // them the vote starts without a message, in window mode and without a single recorded
        // sound.
        QVERIFY(saveFileAtomically(quiet.dir.filePath("setup_elect.vtd").toStdString(), "11"));
        quiet.createWindow();
        // The second runner has a folder of its own, so the missing music is pointed there.
        document.music.path = quiet.dir.filePath("gone.mp3").toStdString();
        quiet.open(quiet.writeVoteFile("music.kve", document));
        quiet.startVote();
        QCOMPARE(quiet.dialogs.messages(), QStringList());
        QVERIFY(quiet.window->display()->windowMode());
        QCOMPARE(quiet.sounds, QStringList());
    }

    // Plays a complete vote of three voters and two items, checking the screens on the way, then
    // the tallies, and finally a saved result file read back from disk.
    void threeVotersVoteThroughTheKeys()
    {
        Runner runner;
        runner.createWindow();
        runner.open(
            runner.writeVoteFile("class.kve", voteDocument(ThreeVoters, {{"사과", "배", "감"}, {"예", "아니오"}})));
        runner.startVote();
        QVERIFY(!runner.window->isVisible());
        QCOMPARE(runner.stageText("statusLabel"), QStringLiteral("0 / 3 투표 시작!"));
        QCOMPARE(runner.stageText("introCount"), QStringLiteral("2개"));
        QVERIFY(runner.sounds.contains("play bgm1.wma"));
        QVERIFY(runner.sounds.contains("play start.wav"));
        // The pointer is still needed in the intro to click the begin button; it is hidden from
        // the first call on and must be back when the vote has ended.
        QVERIFY(!QGuiApplication::overrideCursor());

        runner.beginVoting();
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
        // One row per voter, one column per item. The first item gets 1, 3 and 1, the second 2, 1
        // and 1, which gives the tallies checked at the end.
        const char votes[3][2] = {{'1', '2'}, {'3', '1'}, {'1', '1'}};
        for (int k = 1; k <= 3; ++k) {
            // After the first round this waits out the thanks phase, which passes to the next call
            // on a timer.
            QTRY_COMPARE(runner.presentation()->phase(), VotePresentation::Phase::Calling);
            const QString name = QString::fromStdString(ThreeVoters[static_cast<std::size_t>(k - 1)].name);
            QCOMPARE(runner.stageText("titleLabel"), name + QStringLiteral(" 차례입니다."));
            QCOMPARE(runner.stageText("callName"), name);
            QCOMPARE(runner.stageText("statusLabel"), QStringLiteral("%1 / 3 진행중").arg(k));
            // The voter after k has index k in the vector, so the last voter has none and the
            // closing text takes the name's place.
            if (k < 3) {
                QCOMPARE(runner.stageText("nextName"),
                         QString::fromStdString(ThreeVoters[static_cast<std::size_t>(k)].name));
                QVERIFY(runner.stageChild<QLabel>("nextNote")->isVisible());
            } else {
                QCOMPARE(runner.stageText("nextName"), QStringLiteral("마지막 투표 입니다."));
                QVERIFY(!runner.stageChild<QLabel>("nextNote")->isVisible());
            }
            // A stray click elsewhere does not keep the keys away from the call panel.
            if (k == 1) {
                // Gives the focus to another widget on purpose; the call panel has to win it back
                // by itself.
                runner.stageChild("studentTable")->setFocus();
                QTRY_VERIFY(runner.stageChild("voterCallPanel")->hasFocus());
            }
            // Number keys before Enter vote for nothing.
            runner.type('1');
            runner.press(Qt::Key_Return);
            QCOMPARE(runner.presentation()->phase(), VotePresentation::Phase::Voting);
            QCOMPARE(runner.stageText("itemLabel"), QStringLiteral("1 / 2"));
            QCOMPARE(runner.stageText("answer1"), QStringLiteral("① 사과"));
            QCOMPARE(runner.stageText("answer4"), QString());
            // The item has three answers, so '4', '9' and '0' (the tenth) are out of range. 'a' is
            // no digit, and ':' is the character right after '9', which tests the upper bound.
            for (const char ignored : {'4', '9', '0', 'a', ':'})
                runner.type(ignored);
            QCOMPARE(runner.stageText("itemLabel"), QStringLiteral("1 / 2"));
            runner.type(votes[k - 1][0]);
            QCOMPARE(runner.stageText("itemLabel"), QStringLiteral("2 / 2"));
            QCOMPARE(runner.stageText("answer2"), QStringLiteral("② 아니오"));
            // Answer 3 existed on the first item but not on this one, so the limit has to follow
            // the current item.
            runner.type('3');
            runner.type(votes[k - 1][1]);
            QCOMPARE(runner.presentation()->phase(), VotePresentation::Phase::Thanks);
            QVERIFY(runner.stageChild("thanksPanel")->isVisible());
        }
        QTRY_COMPARE(runner.presentation()->phase(), VotePresentation::Phase::Ended);
        QVERIFY(runner.presentation()->endPanel()->isVisible());
        QVERIFY(!QGuiApplication::overrideCursor());
        // The main stage closes step by step after the phase has changed, so its disappearance is
        // awaited.
        QTRY_VERIFY(!runner.stageChild("mainStage")->isVisible());
        // One sound for each finished voter, not one for each vote, of which there were six.
        QCOMPARE(runner.sounds.count("play elect_ok.wav"), 3);

        const VoteTallies& tallies = runner.presentation()->session().tallies();
        // Item and answer both count from 0 here: at(0, 2) is the single vote for the third answer
        // of the first item.
        QCOMPARE(tallies.at(0, 0), 2);
        QCOMPARE(tallies.at(0, 1), 0);
        QCOMPARE(tallies.at(0, 2), 1);
        QCOMPARE(tallies.at(1, 0), 2);
        QCOMPARE(tallies.at(1, 1), 1);

        // Saved, then read back as the viewer reads it.
        const QString saved = runner.dir.filePath("result.kvr");
        runner.dialogs.queuePath(saved);
        QTest::mouseClick(runner.button(runner.presentation()->endPanel(), QStringLiteral("투표 결과 저장")),
                          Qt::LeftButton);
        QCOMPARE(runner.dialogs.messages().last(), QStringLiteral("저장 성공!"));
        QCOMPARE(runner.dialogs.shown().last().caption, QStringLiteral("투표하기"));
        VoteResult result;
        QVERIFY(VoteResultFile::load(saved.toStdString(), result).opened);
        // The result carries the day of the vote from the fixed date source, not the 2009 date of
        // the vote file.
        QCOMPARE(result.date, std::string("2026-12-15"));
        QVERIFY(result.tallies == tallies);
        QCOMPARE(result.votes.items[1].answers[1], std::string("아니오"));

        // A folder that does not exist makes the save fail, and the message has to say so.
        runner.dialogs.queuePath(runner.dir.filePath("no/such/folder/result.kvr"));
        QTest::mouseClick(runner.button(runner.presentation()->endPanel(), QStringLiteral("투표 결과 저장")),
                          Qt::LeftButton);
        QCOMPARE(runner.dialogs.messages().last(), QStringLiteral("저장하던 도중 오류가 발생하였습니다."));
    }

    // A presenter remote walks the whole vote, every key through the focus: next opens the
    // voting, calls each voter in (Enter on the call panel still does it, reading the test
    // code as before), then opens the result screen and steps through its reveal; "B" and
    // "." black the screen without voting; back has nothing to go back to.
    void presenterKeysWalkTheVote()
    {
        Runner runner;
        runner.createWindow();
        runner.open(runner.writeVoteFile("class.kve", voteDocument(ThreeVoters, {{"a", "b"}, {"예", "아니오"}})));
        runner.startVote();
        PresentationDisplay* display = runner.window->display();
        // The first keys are sent without press() and its wait for the focus, so the window must
        // be active and some widget focused beforehand.
        QVERIFY(QTest::qWaitForWindowActive(display));
        QTRY_VERIFY(QApplication::focusWidget());
        // Going back in the intro must leave the phase as it is; only the next key moves on.
        test::pressKey(Qt::Key_PageUp);
        QCOMPARE(runner.presentation()->phase(), VotePresentation::Phase::Intro);
        test::pressKey(Qt::Key_PageDown);
        QTRY_COMPARE(runner.presentation()->phase(), VotePresentation::Phase::Calling);

        // Each voter is called in with a different key, so Right, Enter and Space are all proved
        // to work from the call panel.
        const Qt::Key calls[3] = {Qt::Key_Right, Qt::Key_Return, Qt::Key_Space};
        for (int k = 0; k < 3; ++k) {
            QTRY_COMPARE(runner.presentation()->phase(), VotePresentation::Phase::Calling);
            // Space carries a character as a real keyboard would send it; the other two are sent
            // without text.
            runner.press(calls[k], calls[k] == Qt::Key_Space ? QStringLiteral(" ") : QString());
            QCOMPARE(runner.presentation()->phase(), VotePresentation::Phase::Voting);
            // Next and the black screen vote for nothing.
            runner.press(Qt::Key_PageDown);
            runner.press(Qt::Key_B, QStringLiteral("b"));
            QVERIFY(display->blanked());
            runner.press(Qt::Key_Period, QStringLiteral("."));
            QVERIFY(!display->blanked());
            QCOMPARE(runner.stageText("itemLabel"), QStringLiteral("1 / 2"));
            // The same two answers for each voter give 3 votes for the second answer of item 1 and
            // 3 for the first answer of item 2.
            runner.type('2');
            runner.type('1');
        }
        QTRY_COMPARE(runner.presentation()->phase(), VotePresentation::Phase::Ended);
        const VoteTallies& tallies = runner.presentation()->session().tallies();
        QCOMPARE(tallies.at(0, 1), 3);
        QCOMPARE(tallies.at(1, 0), 3);

        VoteResultScreen* screen = runner.presentation()->resultScreen();
        QVERIFY(!screen->isVisible());
        // The first next key only opens the result screen with its start button; the second one
        // starts the reveal.
        test::pressKey(Qt::Key_PageDown);
        QVERIFY(screen->isVisible());
        QVERIFY(screen->startButton()->isVisible());
        test::pressKey(Qt::Key_PageDown);
        QVERIFY(!screen->startButton()->isVisible());
        // The reveal runs through many timed steps, so it gets more than the default five seconds
        // of QTRY.
        QTRY_VERIFY_WITH_TIMEOUT(screen->reveal().finished(), 20000);
        QCOMPARE(screen->chart()->rows()[1].value, 3);
        QVERIFY(screen->nextButton()->isVisible());
        // Moves to the second item, whose reveal has not begun: the start button is back and the
        // next button is hidden.
        test::pressKey(Qt::Key_Right);
        QVERIFY(screen->startButton()->isVisible());
        QVERIFY(!screen->nextButton()->isVisible());
        test::pressKey(Qt::Key_Space, QStringLiteral(" "));
        QTRY_VERIFY_WITH_TIMEOUT(screen->reveal().finished(), 20000);
        QCOMPARE(screen->chart()->rows()[0].value, 3);
        // The last item: nothing further; the screen stays until "확인".
        test::pressKey(Qt::Key_PageDown);
        QVERIFY(screen->isVisible());
        QVERIFY(runner.dialogs.messages().isEmpty());
    }

    // Runs the reveal twice from the same end panel, in a different mode each time, and expects
    // equal figures. This shows that closing the screen leaves both the tallies and the end panel
    // usable.
    void revealOpensOverTheEndPanelAgainAndAgain()
    {
        Runner runner;
        runner.createWindow();
        runner.open(runner.writeVoteFile("class.kve", voteDocument(ThreeVoters, {{"a", "b"}})));
        runner.startVote();
        runner.beginVoting();
        // Two votes for the second answer and one for the first, so the first row must show value
        // 1 and rank "2nd".
        for (const char key : {'2', '1', '2'}) {
            QTRY_COMPARE(runner.presentation()->phase(), VotePresentation::Phase::Calling);
            runner.press(Qt::Key_Return);
            runner.type(key);
        }
        QTRY_COMPARE(runner.presentation()->phase(), VotePresentation::Phase::Ended);
        for (const int mode : {1, 0}) {
            runner.stageChild<QComboBox>("revealMode")->setCurrentIndex(mode);
            QTest::mouseClick(runner.button(runner.presentation()->endPanel(), QStringLiteral("투표 결과 확인하기!")),
                              Qt::LeftButton);
            VoteResultScreen* screen = runner.presentation()->resultScreen();
            QVERIFY(screen->isVisible());
            QTest::mouseClick(screen->startButton(), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(screen->reveal().finished(), 20000);
            QCOMPARE(screen->chart()->rows()[0].value, 1);
            QCOMPARE(screen->chart()->rows()[1].value, 2);
            QCOMPARE(screen->chart()->rows()[0].rank, QStringLiteral("2nd"));
            // The scale is 3 although the largest value is only 2.
            QCOMPARE(screen->chart()->rows()[1].scale, 3);
            QTest::mouseClick(screen->closeButton(), Qt::LeftButton);
            QVERIFY(!screen->isVisible());
            QVERIFY(runner.presentation()->endPanel()->isVisible());
        }
    }

    // A null setting means that no file is written, which differs from an empty file: the former
    // keeps the default code, the latter turns the fill off. The "zz" row with a line end shows
    // that only the text before it is the code, and the next row that an own code replaces the
    // default.
    void testFillCodeFillsEveryItemUnlessTheSettingIsEmpty_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<bool>("fills");
        QTest::newRow("default code") << QByteArray() << QByteArray("qelm") << true;
        QTest::newRow("own code") << QByteArray("zz\r\n") << QByteArray("zz") << true;
        QTest::newRow("default code after another setting") << QByteArray("zz") << QByteArray("qelm") << false;
        QTest::newRow("empty setting") << QByteArray("") << QByteArray("qelm") << false;
    }

    void testFillCodeFillsEveryItemUnlessTheSettingIsEmpty()
    {
        QFETCH(QByteArray, setting);
        QFETCH(QByteArray, typed);
        QFETCH(bool, fills);
        Runner runner;
        // A null and an empty QByteArray compare equal, so isNull() has to tell them apart; the
        // row's tag makes sure that the empty file is written.
        if (!setting.isNull() || QTest::currentDataTag() == QByteArray("empty setting")) {
            QFile file(runner.dir.filePath(QString::fromLatin1(TestFillCode::FileName)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(setting);
        }
        // The code file has to be in place before the window is created.
        runner.createWindow();
        runner.open(runner.writeVoteFile("class.kve", voteDocument(ThreeVoters, {{"a", "b", "c"}, {"x"}})));
        runner.startVote();
        runner.beginVoting();
        // These characters only gather on the call panel; the fill can take effect once Enter
        // follows.
        for (const char c : typed)
            runner.type(c);
        runner.press(Qt::Key_Return);
        runner.type('1');
        runner.type('1');
        // The thanks phase has to pass first. A filled vote is then over, since the counter is
        // beyond the three voters, while an unfilled one calls the second voter.
        QTRY_VERIFY(runner.presentation()->phase() == VotePresentation::Phase::Calling ||
                    runner.presentation()->phase() == VotePresentation::Phase::Ended);
        const VoteTallies& tallies = runner.presentation()->session().tallies();
        if (fills) {
            QCOMPARE(runner.presentation()->phase(), VotePresentation::Phase::Ended);
            // 300 filled votes and the one typed after them. They are spread at random over three
            // answers, so only their sum is known, while the single answer of the second item has
            // to hold all 301.
            QCOMPARE(sum(tallies.counts[0]), 301);
            QCOMPARE(tallies.at(1, 0), 301);
        } else {
            // Without the fill only the first voter has voted, and the second is now being called.
            QCOMPARE(runner.presentation()->session().voterNumber(), 2);
            QCOMPARE(sum(tallies.counts[0]), 1);
        }
    }

    // The only student has a gender text that is not accepted, so the roll is empty and the first
    // nextVoter() already goes past it: 1 is greater than 0.
    void aClassWithoutVotersEndsAtOnce()
    {
        Runner runner;
        runner.createWindow();
        runner.open(runner.writeVoteFile("none.kve", voteDocument({{"가", "학생"}}, {{"a"}})));
        QVERIFY(runner.child<QLabel>("leftOutLabel")->text().contains(QStringLiteral("1명")));
        runner.startVote();
        // Clicked directly, because beginVoting() would wait for a calling phase that an empty
        // roll does not reach.
        QTest::mouseClick(runner.stageChild<QPushButton>("beginVoting"), Qt::LeftButton);
        QTRY_COMPARE(runner.presentation()->phase(), VotePresentation::Phase::Ended);
        QVERIFY(runner.presentation()->session().tallies() == VoteTallies {});
        // The hidden pointer of the voting must not be left behind when nobody votes.
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

QTEST_MAIN(VoteRunnerTest)
#include "VoteRunnerTest.moc"
