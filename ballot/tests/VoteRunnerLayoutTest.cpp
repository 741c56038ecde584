/*
 * Checks that the start window and the presentation stage lay out without faults at five points of
 * a vote. Runner builds a vote runner around a temporary folder, scripted dialogs and shortened
 * intervals, and its reach() clicks and types through a vote up to the wanted step. The stage
 * tests use a first question of 499 bytes, so that the longest text meets the layout check.
 */
#include "ballot/VotePresentation.h"
#include "ballot/VoteStartWindow.h"
#include "ballot/engine/PanelGrowth.h"

#include "core/DateSource.h"
#include "core/VoteFile.h"
#include "ui/PresentationDisplay.h"
#include "ui/RunnerSounds.h"
#include "ui/ScriptedDialogs.h"
#include "ui/VoteEndPanel.h"
#include "ui/VoteResultScreen.h"
#include "ui/tests/RecordingPlayer.h"
#include "ui/tests/support/KeyboardTyping.h"
#include "ui/tests/support/RecordingModuleStarter.h"
#include "ui/tests/support/ScreenFit.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// In the order reach() passes through them; it returns at the wanted step and goes on otherwise.
enum class Step { Intro, Calling, Voting, Ended, Reveal };

// The vote runner with the sample vote, its first question as long as the file allows, and
// intervals thirty times shorter.
class Runner {
public:
    // The divided intervals are whole milliseconds of at least 1: loading takes 800 / 30 = 26 ms
    // and an animation step 30 / 30 = 1 ms.
    Runner()
        : services {{dialogs, starter, dates, RecordingPlayer::factory(sounds, 1000), dir.path(), dir.path(),
                     [] { return 77u; }},
                    VoteRunTiming {}.dividedBy(30),
                    VoteRevealTiming {}.dividedBy(100)}
    {
        QDir(dir.path()).mkpath(QStringLiteral("snd"));
        // Opening the temporary QFile for writing creates an empty file, which is closed again at
        // the end of the statement.
        for (const QString& effect : RunnerSounds::effectFiles(RunnerSounds::Runner::Vote))
            QFile(dir.filePath(effect)).open(QIODevice::WriteOnly);
        for (const char* music : {"snd/bgm1.wma", "snd/bgm2.wma"})
            QFile(dir.filePath(QString::fromLatin1(music))).open(QIODevice::WriteOnly);
        window.show();
    }

    void open(const QString& path)
    {
        // The path must be queued before the click, because the dialog asks for it while the click
        // is being handled.
        dialogs.queuePath(path);
        window.findChild<QPushButton*>(QStringLiteral("openFileButton"))->click();
    }

    // Takes the sample vote, replaces only its first question and saves it under a new name, so
    // the sample itself stays unchanged. A failure here ends the test program, since no later
    // check would mean anything.
    QString longSample()
    {
        VoteDocument document;
        if (!VoteFile::load(KELVORA_SAMPLES "/vote.kve", document, VoteFile::Reader::Runner).opened)
            qFatal("sample vote not read");
        document.votes.items[0].question = longText(499);
        const QString path = dir.filePath(QStringLiteral("long.kve"));
        if (!VoteFile::save(QFile::encodeName(path).toStdString(), document, {2026, 3, 2}))
            qFatal("vote not written");
        return path;
    }

    // Starts the vote and goes on to `step`; the test fill code votes for the whole class.
    void reach(Step step)
    {
        window.findChild<QPushButton*>(QStringLiteral("startVote"))->click();
        // A failing QTRY or QVERIFY returns from reach() only, so the caller has to ask whether
        // the test has failed.
        QTRY_VERIFY(window.presentation() != nullptr);
        VotePresentation& shown = *window.presentation();
        QTRY_COMPARE(shown.phase(), VotePresentation::Phase::Intro);
        if (step == Step::Intro) {
            // The intro panel has opened whole.
            QTRY_COMPARE(shown.findChild<QWidget*>(QStringLiteral("introPanel"))->height(), PanelGrowth::IntroOpen);
            return;
        }
        QTest::mouseClick(shown.findChild<QPushButton*>(QStringLiteral("beginVoting")), Qt::LeftButton);
        QTRY_COMPARE(shown.phase(), VotePresentation::Phase::Calling);
        if (step == Step::Calling)
            return;
        // The keys go to whatever holds the focus, so typing has to wait until the panel has it.
        QTRY_VERIFY(shown.keyReceiver() && shown.keyReceiver()->hasFocus());
        // The temporary folder has no code file, so the default code applies. The fill puts the
        // voter counter at 300, and the vote ends after this voter instead of calling the rest of
        // a smaller class.
        typeKeys(QStringLiteral("qelm"));
        pressKey(Qt::Key_Return);
        QCOMPARE(shown.phase(), VotePresentation::Phase::Voting);
        if (step == Step::Voting)
            return;
        // Answer 1 for three items finishes the current voter's turn.
        for (int item = 0; item < 3; ++item)
            pressKey(Qt::Key_1, QStringLiteral("1"));
        QTRY_COMPARE(shown.phase(), VotePresentation::Phase::Ended);
        QTRY_VERIFY(shown.endPanel()->isVisible());
        // The voting stage folds away behind the end panel; measure once it has gone, not halfway.
        QTRY_VERIFY_WITH_TIMEOUT(shown.findChild<QWidget*>(QStringLiteral("mainStage"))->isHidden(), 10000);
        if (step == Step::Ended)
            return;
        for (QPushButton* button : shown.endPanel()->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("투표 결과 확인하기!"))
                button->click();
        QVERIFY(shown.resultScreen()->isVisible());
    }

    // The order of these members matters: services is built from the ones above it and window from
    // services, and destruction runs the other way round.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RecordingModuleStarter starter;
    FixedDateSource dates {{2026, 12, 15}};
    QStringList sounds;
    VoteRunnerServices services;
    VoteStartWindow window {services};
};

QString lines(const QStringList& faults)
{
    return faults.join(QLatin1Char('\n'));
}

} // namespace

class VoteRunnerLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void startWindowFitsTheScreen()
    {
        Runner runner;
        runner.open(QStringLiteral(KELVORA_SAMPLES "/vote.kve"));
        QVERIFY(QTest::qWaitForWindowExposed(&runner.window));
        // No message means the sample opened; otherwise the layout of an empty window would be
        // measured.
        QCOMPARE(runner.dialogs.messages(), QStringList());
        const QStringList faults = layoutFaults(runner.window);
        QVERIFY2(faults.isEmpty(), qPrintable(lines(faults)));
    }

    void everyStepFitsTheStage_data()
    {
        // The step travels as an int, which a data column takes as it is, and is cast back in the
        // test.
        QTest::addColumn<int>("step");
        QTest::newRow("intro") << static_cast<int>(Step::Intro);
        QTest::newRow("calling") << static_cast<int>(Step::Calling);
        QTest::newRow("voting, 499-byte question") << static_cast<int>(Step::Voting);
        QTest::newRow("end") << static_cast<int>(Step::Ended);
        QTest::newRow("reveal, 499-byte question") << static_cast<int>(Step::Reveal);
    }

    // The stage at each step of a vote whose first question is as long as the file allows:
    // every control on the stage, no label or cell cut, long texts inside their box.
    void everyStepFitsTheStage()
    {
        QFETCH(int, step);
        Runner runner;
        runner.open(runner.longSample());
        QCOMPARE(runner.dialogs.messages(), QStringList());
        runner.reach(static_cast<Step>(step));
        // Without this check a failed reach() would go on to display(), which may still be null.
        QVERIFY(!QTest::currentTestFailed());
        PresentationDisplay& display = *runner.window.display();
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        QVERIFY(availableScreen().contains(display.frameGeometry()));
        const QStringList faults = layoutFaults(*display.stage(), false);
        QVERIFY2(faults.isEmpty(), qPrintable(lines(faults)));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated .moc has to be included
// below it.
QTEST_MAIN(VoteRunnerLayoutTest)
#include "VoteRunnerLayoutTest.moc"
