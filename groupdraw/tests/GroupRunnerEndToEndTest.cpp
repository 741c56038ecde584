/*
 * Plays the runner by clicks on its start window and presenter steps on its stage, then reads the
 * file back and compares it with the run held in memory. Both tests work on a copy of the sample
 * in the runner's own temporary folder. The grouping test presses the save button after each run,
 * while the pick test presses none and expects the file to follow each pick.
 */
#include "groupdraw/tests/GroupRunnerHarness.h"

#include "groupdraw/GroupRulesChoice.h"

#include "grouping/GroupingProblem.h"

#include <QCheckBox>
#include <QComboBox>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// Starts the run and lets the stage play it to its end, the presenter's next pressed at
// every step.
void playToTheEnd(GroupRunner& runner)
{
    // The spy must exist before the click. A grouping is worked out on a worker thread and handed
    // over through the event loop, so waiting after the click still catches the signal.
    QSignalSpy prepared(runner.window.get(), &GroupStartWindow::runPrepared);
    runner.button("startButton")->click();
    QVERIFY(prepared.wait(60000));
    GroupPresentation* presentation = runner.window->presentation();
    QVERIFY(!runner.window->isVisible());
    while (!presentation->revealDone()) {
        presentation->presenterNext();
        QTest::qWait(1);
    }
}

} // namespace

// The runner from its start window through the stage to the file: each style's grouping
// saved by the stage's "저장하기" as the newest round, keeping every rule the run kept;
// the pick-one round written after each pick; "시작 화면으로" brings the start window back.
class GroupRunnerEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void eachStyleSavedFromTheStage()
    {
        GroupRunner runner;
        const QString path = runner.copy(sample("groups.kvg"), QStringLiteral("반.kvg"));
        runner.open(path);
        // The sample cannot keep this rule together with all the others, and the start would stop
        // to ask about repeats. One click before the loop leaves it off for all three styles.
        runner.child<QCheckBox>(qPrintable(GroupRulesChoice::objectNameOf(GroupRule::NoRepeats)))->click();
        for (int style = 0; style < 3; ++style) {
            runner.child<QComboBox>("styleList")->setCurrentIndex(style);
            // Read before the save adds a round, so the rules are checked below against the
            // history the run started from.
            const GroupDrawDocument before = readGroupFile(path);
            playToTheEnd(runner);
            const GroupRun& run = runner.window->run();
            QCOMPARE(int(run.style), style);
            runner.dialogs.clear();
            runner.window->presentation()->stage()->donePanel()->saveButton()->click();
            QCOMPARE(runner.dialogs.messages(), QStringList {QStringLiteral("저장 성공!")});
            const GroupDrawDocument saved = readGroupFile(path);
            QCOMPARE(saved.history.rounds.size(), std::size_t(saved.rules.memoryLength));
            std::vector<int> groupOfStudent(30, -1);
            // The file counts students from 1 and the run from 0: student 1 in the first group
            // sets entry 0 to 0. A student missing from the file stays at -1 and fails the
            // comparison.
            for (std::size_t g = 0; g < saved.history.rounds.front().groups.size(); ++g)
                for (const int p : saved.history.rounds.front().groups[g])
                    groupOfStudent[static_cast<std::size_t>(p - 1)] = static_cast<int>(g);
            QVERIFY(groupOfStudent == groupOf(run.groups, 30));
            const auto problem = GroupingProblem::fromDocument(before.students, before.rules, before.history, 6,
                                                               GroupRuleSet::all().without(GroupRule::NoRepeats));
            QVERIFY(problem.keeps(groupOfStudent));
            runner.window->presentation()->stage()->donePanel()->startScreenButton()->click();
            QVERIFY(runner.window->isVisible());
        }
    }

    void picksWrittenAsTheyCome()
    {
        GroupRunner runner;
        const QString path = runner.copy(sample("groups.kvg"), QStringLiteral("반.kvg"));
        runner.open(path);
        runner.child<QComboBox>("modeList")->setCurrentIndex(2);
        QSignalSpy prepared(runner.window.get(), &GroupStartWindow::runPrepared);
        runner.button("startButton")->click();
        // In this mode the signal comes inside the click itself, so it is counted here; a wait
        // would look for a second one.
        QCOMPARE(prepared.size(), 1);
        GroupPresentation* presentation = runner.window->presentation();
        QSignalSpy picked(presentation, &GroupPresentation::picked);
        for (int pick = 1; pick <= 2; ++pick) {
            // A press can be refused, so it is repeated, with events running in between, until one
            // is taken.
            while (!presentation->presenterNext())
                QTest::qWait(1);
            QVERIFY(picked.wait(60000));
            QCOMPARE(readGroupFile(path).picked, runner.window->run().picked);
            QCOMPARE(runner.window->run().picked.size(), std::size_t(pick));
        }
        QCOMPARE(runner.dialogs.messages(), QStringList());
        presentation->stage()->donePanel()->startScreenButton()->click();
        QCOMPARE(runner.window->loaded().picked, runner.window->run().picked);
    }
};

QTEST_MAIN(GroupRunnerEndToEndTest)
#include "GroupRunnerEndToEndTest.moc"
