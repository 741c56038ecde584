#include "groupdraw/tests/GroupRunnerHarness.h"

#include "groupdraw/GroupDrawTexts.h"
#include "groupdraw/GroupResultActions.h"
#include "groupdraw/GroupRulesChoice.h"
#include "groupdraw/GroupStartWindow.h"

#include "grouping/GroupingProblem.h"
#include "ui/tests/support/KeyboardTyping.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <numeric>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// Moves a list to `index` as a teacher does: a click opens it, arrow keys to the focus
// move through it and Enter takes the item.
void chooseByKeys(QComboBox* list, int index)
{
    QWidget* window = list->window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->rect().center());
    const auto current = [list] {
        return list->view()->isVisible() ? list->view()->currentIndex().row() : list->currentIndex();
    };
    while (current() < index)
        pressKey(Qt::Key_Down);
    while (current() > index)
        pressKey(Qt::Key_Up);
    if (list->view()->isVisible())
        pressKey(Qt::Key_Return, QStringLiteral("\r"));
    QCOMPARE(list->currentIndex(), index);
}

// Clears or sets a rule's box by a click and the space bar at the focus.
void setRule(GroupRunner& runner, GroupRule rule, bool on)
{
    QCheckBox* box = runner.child<QCheckBox>(qPrintable(GroupRulesChoice::objectNameOf(rule)));
    QVERIFY(box);
    clickField(box);
    if (box->isChecked() != on)
        pressKey(Qt::Key_Space, QStringLiteral(" "));
    QCOMPARE(box->isChecked(), on);
}

// Every student once, in groups whose sizes differ by at most one.
void verifyPartition(const GroupRun& run, int students, int groups)
{
    QCOMPARE(int(run.groups.size()), groups);
    std::vector<int> all;
    std::size_t smallest = run.groups.front().size(), largest = 0;
    for (const auto& group : run.groups) {
        all.insert(all.end(), group.begin(), group.end());
        smallest = std::min(smallest, group.size());
        largest = std::max(largest, group.size());
    }
    std::sort(all.begin(), all.end());
    std::vector<int> everyone(static_cast<std::size_t>(students));
    std::iota(everyone.begin(), everyone.end(), 0);
    QVERIFY(all == everyone);
    QVERIFY(largest - smallest <= 1);
}

// Each group's leader is one of its candidates, or none where it has none.
void verifyLeaders(const GroupRun& run, const GroupRules& rules)
{
    QCOMPARE(run.leaders.size(), run.groups.size());
    for (std::size_t g = 0; g < run.groups.size(); ++g) {
        const auto& group = run.groups[g];
        const bool hasCandidate = std::any_of(group.begin(), group.end(), [&](int p) { return rules.isLeader(p + 1); });
        if (hasCandidate)
            QVERIFY(rules.isLeader(run.leaders[g] + 1) && std::count(group.begin(), group.end(), run.leaders[g]) == 1);
        else
            QCOMPARE(run.leaders[g], -1);
    }
}

// Twelve students in three groups under every rule, which can all be kept: {1, 4, 7, 10},
// {2, 5, 8, 11}, {3, 6, 9, 12} does.
GroupDrawDocument everyRule()
{
    GroupDrawDocument document = classOf(12);
    document.settings.groupCount = 3;
    document.settings.speed = 2;
    document.settings.names = {"사과", "배"};
    document.rules.genderBalance = true;
    for (int s = 1; s <= 9; ++s)
        document.rules.setLevel(s, static_cast<GroupRules::Level>(1 + (s - 1) / 3));
    for (int s = 1; s <= 3; ++s)
        document.rules.setLeader(s, true);
    document.rules.addApart(1, 2);
    document.rules.addTogether(4, 7);
    document.rules.memoryLength = 1;
    document.history.rounds = {{"2026-12-01", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}}};
    return document;
}

} // namespace

class GroupStartWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Through each mode and style, typed: the run carries this run's choices, and a
    // grouping keeps every rule of the sample; leaders are candidates of their group.
    void eachModeAndStyleToARun()
    {
        GroupRunner runner;
        runner.open(runner.write(everyRule(), QStringLiteral("every.kvg")));
        QCOMPARE(runner.dialogs.messages(), QStringList());
        const GroupDrawDocument& file = runner.window->loaded();
        QVERIFY2(runner.checkedText().contains(QStringLiteral("모두 지킬 수 있습니다")),
                 qPrintable(runner.checkedText()));

        auto* modes = runner.child<QComboBox>("modeList");
        auto* styles = runner.child<QComboBox>("styleList");
        for (int style = 0; style < 3; ++style) {
            chooseByKeys(modes, 0);
            chooseByKeys(styles, style);
            QVERIFY(runner.startRun());
            const GroupRun& run = runner.window->run();
            QCOMPARE(run.mode, GroupRun::Mode::Groups);
            QCOMPARE(int(run.style), style);
            QCOMPARE(run.speed, 2);
            QCOMPARE(QFile::decodeName(run.path.c_str()), runner.dir.filePath(QStringLiteral("every.kvg")));
            verifyPartition(run, 12, 3);
            const auto problem = GroupingProblem::fromDocument(file.students, file.rules, file.history, 3);
            QCOMPARE(problem.rules, GroupRuleSet::all());
            QVERIFY(problem.keeps(groupOf(run.groups, 12)));
            QCOMPARE(run.groupNames, (std::vector<std::string> {"사과", "배", "3모둠"}));
            verifyLeaders(run, file.rules);
        }

        chooseByKeys(modes, 1);
        QVERIFY(!styles->isEnabled());
        QVERIFY(runner.startRun());
        QCOMPARE(runner.window->run().mode, GroupRun::Mode::SpeakingOrder);
        std::vector<int> order = runner.window->run().order;
        std::sort(order.begin(), order.end());
        QCOMPARE(order.size(), std::size_t(12));
        QCOMPARE(order.front(), 0);
        QCOMPARE(order.back(), 11);
        QVERIFY(std::adjacent_find(order.begin(), order.end()) == order.end());

        chooseByKeys(modes, 2);
        QVERIFY(runner.startRun());
        QCOMPARE(runner.window->run().mode, GroupRun::Mode::PickOne);
        QVERIFY(runner.window->run().picked.empty());
        QVERIFY(runner.checkedText().contains(QStringLiteral("12명 중 0명 뽑음")));
    }

    // The sample cannot keep "no repeats" with every other rule: the start asks, and the
    // grouping it starts keeps every other rule with the repeats it named.
    void sampleStartsWithTheFewestRepeats()
    {
        GroupRunner runner;
        runner.open(sample("groups.kvg"));
        const GroupDrawDocument& file = runner.window->loaded();
        QVERIFY(runner.checkedText().contains(QStringLiteral("겹치는 짝이 가장 적은")));
        runner.dialogs.queueAnswer(Dialogs::Answer::Yes);
        QVERIFY(runner.startRun());
        const GroupRun& run = runner.window->run();
        verifyPartition(run, 30, 6);
        const auto problem = GroupingProblem::fromDocument(file.students, file.rules, file.history, 6,
                                                           GroupRuleSet::all().without(GroupRule::NoRepeats));
        QVERIFY(problem.keeps(groupOf(run.groups, 30)));
        const QString asked = runner.dialogs.shown().last().text;
        QVERIFY2(asked.contains(QStringLiteral("%1쌍").arg(problem.repeatsOf(groupOf(run.groups, 30)))),
                 qPrintable(asked));
        QCOMPARE(run.groupNames, (std::vector<std::string> {"사과", "포도", "딸기", "수박", "참외", "귤"}));
        verifyLeaders(run, file.rules);
    }

    // The check and the grouping answer through the event loop, never inside the click:
    // the window shows what it is doing meanwhile and takes no second start.
    void engineRunsBesideTheWindow()
    {
        GroupRunner runner;
        runner.open(runner.write(everyRule(), QStringLiteral("every.kvg")));
        QVERIFY(runner.child<QLabel>("checkLabel")->text().contains(QStringLiteral("확인하는 중")));
        runner.checkedText();
        QSignalSpy prepared(runner.window.get(), &GroupStartWindow::runPrepared);
        QPushButton* start = runner.button("startButton");
        start->click();
        QVERIFY(prepared.isEmpty());
        QCOMPARE(runner.child<QLabel>("progressLabel")->text(), QStringLiteral("모둠을 나누는 중입니다…"));
        QVERIFY(!start->isEnabled());
        start->click();
        QVERIFY(prepared.wait(60000));
        QCOMPARE(prepared.size(), 1);
        QVERIFY(start->isEnabled());
        QVERIFY(runner.child<QLabel>("progressLabel")->text().isEmpty());
    }

    // The split typed into its box gives the run's number of groups.
    void typedSplitGivesTheGroups()
    {
        GroupRunner runner;
        runner.open(runner.write(classOf(12), QStringLiteral("twelve.kvg")));
        clickField(runner.child<QWidget>("bySize"));
        auto* size = runner.child<QSpinBox>("groupSizeBox");
        QVERIFY(size->isEnabled());
        clickField(size);
        pressKey(Qt::Key_Up);
        QCOMPARE(size->value(), 5);
        QVERIFY(runner.startRun());
        // Groups of at least five: two groups of six.
        verifyPartition(runner.window->run(), 12, 2);
    }

    // A rule switched off really is off: a pair kept together is split in some run.
    void switchedOffRuleIsOff()
    {
        GroupDrawDocument document = classOf(4);
        document.settings.groupCount = 2;
        document.rules.addTogether(1, 2);
        GroupRunner runner;
        runner.open(runner.write(document, QStringLiteral("together.kvg")));
        const auto together = [&runner] {
            const auto& groups = runner.window->run().groups;
            return std::any_of(groups.begin(), groups.end(), [](const std::vector<int>& g) {
                return std::count(g.begin(), g.end(), 0) + std::count(g.begin(), g.end(), 1) == 2;
            });
        };
        for (int i = 0; i < 12; ++i) {
            QVERIFY(runner.startRun());
            QVERIFY(together());
        }
        setRule(runner, GroupRule::Together, false);
        int apart = 0;
        for (int i = 0; i < 12; ++i) {
            QVERIFY(runner.startRun());
            verifyPartition(runner.window->run(), 4, 2);
            apart += together() ? 0 : 1;
        }
        QVERIFY(apart > 0);
    }

    // The check names the rule that makes the grouping impossible; the start says so and
    // starts nothing, and with that rule off it starts.
    void checkNamesTheImpossibleRule()
    {
        GroupDrawDocument document = classOf(4);
        document.settings.groupCount = 2;
        document.rules.addTogether(1, 2);
        document.rules.addTogether(2, 3);
        GroupRunner runner;
        runner.open(runner.write(document, QStringLiteral("three.kvg")));
        const QString rule = QStringLiteral("\"함께할 두 학생\"");
        QVERIFY2(runner.checkedText().contains(rule), qPrintable(runner.checkedText()));
        QVERIFY(!runner.startRun());
        QCOMPARE(runner.dialogs.messages().size(), 1);
        QVERIFY(runner.dialogs.messages().first().contains(rule));

        setRule(runner, GroupRule::Together, false);
        QVERIFY(runner.checkedText().contains(QStringLiteral("모두 지킬 수 있습니다")));
        QVERIFY(runner.startRun());
    }

    // Only "no repeats" blocks: the teacher is asked whether to go on with the fewest
    // repeated pairs; no stops, yes starts with that grouping.
    void fewestRepeatsAsked()
    {
        GroupDrawDocument document = classOf(4);
        document.settings.groupCount = 2;
        document.rules.memoryLength = 3;
        document.history.rounds = {
            {"2026-12-01", {{1, 2}, {3, 4}}}, {"2026-11-24", {{1, 3}, {2, 4}}}, {"2026-11-17", {{1, 4}, {2, 3}}}};
        GroupRunner runner;
        runner.open(runner.write(document, QStringLiteral("repeats.kvg")));
        QVERIFY(runner.checkedText().contains(QStringLiteral("겹치는 짝이 가장 적은")));
        runner.dialogs.queueAnswer(Dialogs::Answer::No);
        QVERIFY(!runner.startRun());
        QCOMPARE(runner.dialogs.shown().last().buttons, Dialogs::Buttons::YesNo);
        QVERIFY(runner.dialogs.shown().last().text.contains(QStringLiteral("2쌍")));
        runner.dialogs.queueAnswer(Dialogs::Answer::Yes);
        QVERIFY(runner.startRun());
        verifyPartition(runner.window->run(), 4, 2);
    }

    // Work bounds too small to decide: the check says it could not tell, and the start
    // says so and starts nothing instead of showing a grouping that breaks a rule.
    void undecidedCheckAndStartSaySo()
    {
        GroupDrawDocument document = classOf(12);
        document.settings.groupCount = 3;
        // Four students each kept apart from the others cannot go into three groups; only
        // a search with room to work finds that out.
        for (int a = 1; a <= 4; ++a)
            for (int b = a + 1; b <= 4; ++b)
                document.rules.addApart(a, b);
        GroupRunner runner(77, GroupingBudgets {0, 0, 0});
        runner.open(runner.write(document, QStringLiteral("undecided.kvg")));
        QVERIFY2(runner.checkedText().contains(QStringLiteral("판단하지 못했습니다")), qPrintable(runner.checkedText()));
        QVERIFY(!runner.startRun());
        QCOMPARE(runner.dialogs.messages().size(), 1);
        QVERIFY(runner.dialogs.messages().first().contains(QStringLiteral("찾지 못했습니다")));

        // With the engine's own bounds the same file names the rule.
        GroupRunner bounded;
        bounded.open(bounded.write(document, QStringLiteral("undecided.kvg")));
        QVERIFY2(bounded.checkedText().contains(QStringLiteral("\"떨어뜨릴 두 학생\"")), qPrintable(bounded.checkedText()));
    }

    // A student list or another activity's file starts with its students and no rule.
    void startsFromOtherFilesWithoutRules_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"class.kvl", "seats.kvc", "duties.kvt", "vote.kve"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void startsFromOtherFilesWithoutRules()
    {
        QFETCH(QString, name);
        GroupRunner runner;
        runner.open(sample(qPrintable(name)));
        QCOMPARE(runner.dialogs.messages(), QStringList());
        QVERIFY(runner.child<QLabel>("sourceNote")->text().contains(QStringLiteral("규칙 없이")));
        for (GroupRule rule : GroupRuleDropOrder)
            QVERIFY(!runner.child<QCheckBox>(qPrintable(GroupRulesChoice::objectNameOf(rule))));
        QVERIFY(!runner.button("clearPicksButton")->isEnabled());
        QVERIFY(runner.startRun());
        QVERIFY(runner.window->run().path.empty());
        verifyPartition(runner.window->run(), 30, 6);
    }

    // Hostile group files open without harm: messages at most, and the window goes on.
    void hostileFilesOpenWithoutHarm()
    {
        GroupRunner runner;
        const QByteArray head = "@version@\r\n207\r\n";
        const QList<QByteArray> files = {
            head + "@studentlist@\r\n207;0;0;0;0;0;0;0;0;0;2147483647;2147483647;a;b;\r\n@end@",
            head + "@setup@\r\n1;999999999;999999999;7;-3;2147483647;\r\n@end@",
            head + "@rules@\r\n1;99;" + QByteArray(5000, '3') + ";" + QByteArray(5000, '1') +
                ";1-2147483647;;\r\n@end@",
            head + "@history@\r\n" + QByteArray(13000, '.') + "\r\n@pickround@\r\n" + QByteArray(9000, ';') +
                "\r\n@end@",
            head + "@pickround@\r\n1;1;1;2147483647;-1;x;\r\n@rules@\r\n",
            QByteArray(20000, '@'),
            QByteArray("\x00\xff\r\n@end@", 9),
        };
        for (int i = 0; i < files.size(); ++i) {
            const QString path = runner.dir.filePath(QStringLiteral("hostile%1.kvg").arg(i));
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(files[i]);
            out.close();
            runner.dialogs.clear();
            runner.open(path);
            QCOMPARE(runner.child<QLineEdit>("filePathBox")->text(), path);
            const GroupDrawDocument& loaded = runner.window->loaded();
            QVERIFY(loaded.students.studentCount() < 10000);
            QVERIFY(std::all_of(loaded.picked.begin(), loaded.picked.end(),
                                [&](int p) { return p >= 0 && p < loaded.students.studentCount(); }));
            runner.checkedText();
            runner.startRun();
        }
    }

    // The pick round goes on across a write and a reopen; "뽑기 기록 지우기" clears it in the
    // file after a question, and a failed write is reported.
    void pickRoundAcrossWriteAndReopen()
    {
        QTemporaryDir kept;
        QString path;
        {
            GroupRunner runner;
            path = runner.copy(sample("groups.kvg"), QStringLiteral("반.kvg"));
            runner.open(path);
            chooseByKeys(runner.child<QComboBox>("modeList"), 2);
            QVERIFY(runner.startRun());
            // What the stage does on each pick: the run's round grows and the file keeps it.
            runner.window->run().picked = {4};
            QVERIFY(runner.window->actions()->keepPickRound(runner.window->run()));
            runner.window->run().picked = {4, 17};
            QVERIFY(runner.window->actions()->keepPickRound(runner.window->run()));
            QCOMPARE(runner.dialogs.messages(), QStringList());
            QCOMPARE(readGroupFile(path).picked, (std::vector<int> {4, 17}));
            QCOMPARE(runner.window->loaded().picked, (std::vector<int> {4, 17}));
            QVERIFY(runner.startRun());
            QCOMPARE(runner.window->run().picked, (std::vector<int> {4, 17}));
            const QString copied = kept.filePath(QStringLiteral("kept.kvg"));
            QFile::copy(path, copied);
            path = copied;
        }
        GroupRunner again;
        const QString reopened = again.copy(path, QStringLiteral("반.kvg"));
        again.open(reopened);
        QCOMPARE(again.window->loaded().picked, (std::vector<int> {4, 17}));
        QVERIFY(again.child<QLabel>("pickCount")->text().contains(QStringLiteral("30명 중 2명")));
        chooseByKeys(again.child<QComboBox>("modeList"), 2);
        QVERIFY(again.startRun());
        QCOMPARE(again.window->run().picked, (std::vector<int> {4, 17}));

        QPushButton* clear = again.button("clearPicksButton");
        QVERIFY(clear->isEnabled());
        again.dialogs.queueAnswer(Dialogs::Answer::No);
        clear->click();
        QCOMPARE(readGroupFile(reopened).picked.size(), std::size_t(2));
        again.dialogs.queueAnswer(Dialogs::Answer::Yes);
        clear->click();
        QVERIFY(!fileBytes(reopened).contains("@pickround@"));
        QVERIFY(again.window->loaded().picked.empty());
        QVERIFY(!clear->isEnabled());
        QCOMPARE(readGroupFile(reopened).history, readGroupFile(sample("groups.kvg")).history);

        // The file's folder is gone: the pick cannot be kept, and the teacher is told.
        again.dialogs.clear();
        QVERIFY(again.startRun());
        QVERIFY(QDir(again.dir.path()).removeRecursively());
        again.window->run().picked = {3};
        QVERIFY(!again.window->actions()->keepPickRound(again.window->run()));
        QCOMPARE(again.dialogs.messages(), QStringList {QStringLiteral("저장하던 도중 오류가 발생하였습니다.")});
    }

    // "뽑기 기록 지우기" that cannot write the file says so and keeps the round as it was.
    void failedPickResetReported()
    {
        GroupDrawDocument document = classOf(6);
        document.picked = {2, 4};
        GroupRunner runner;
        runner.open(runner.write(document, QStringLiteral("picks.kvg")));
        QPushButton* clear = runner.button("clearPicksButton");
        QVERIFY(clear->isEnabled());
        QVERIFY(QDir(runner.dir.path()).removeRecursively());
        runner.dialogs.queueAnswer(Dialogs::Answer::Yes);
        clear->click();
        QCOMPARE(runner.dialogs.messages().size(), 2);
        QCOMPARE(runner.dialogs.messages().last(), QStringLiteral("저장하던 도중 오류가 발생하였습니다."));
        QCOMPARE(runner.dialogs.shown().last().icon, Dialogs::Icon::Error);
        QCOMPARE(runner.window->loaded().picked, (std::vector<int> {2, 4}));
        QVERIFY(clear->isEnabled());
    }

    // A file that cannot be read leaves the file open before; the editor button starts
    // the editor and ends the runner.
    void failedOpenKeepsTheFileOpenBefore()
    {
        GroupRunner runner;
        runner.open(sample("groups.kvg"));
        runner.open(runner.dir.filePath(QStringLiteral("없는 파일.kvg")));
        QCOMPARE(runner.dialogs.messages(), QStringList {QStringLiteral("파일을 열던 도중 오류가 발생하였습니다.")});
        QCOMPARE(runner.child<QLineEdit>("filePathBox")->text(), sample("groups.kvg"));
        QVERIFY(runner.button("startButton")->isEnabled());

        QSignalSpy quit(runner.window.get(), &GroupStartWindow::quitRequested);
        runner.button("editorButton")->click();
        QCOMPARE(runner.modules.starts.size(), 1);
        QVERIFY(runner.modules.starts.first().program.endsWith(QStringLiteral("groupdraw_edit")));
        QCOMPARE(quit.size(), 1);
    }
};

QTEST_MAIN(GroupStartWindowTest)
#include "GroupStartWindowTest.moc"
