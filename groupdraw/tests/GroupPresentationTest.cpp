/*
 * Plays group draws, speaking orders and single picks on a real stage and checks what the class
 * would see and hear. A test builds a run, hands it to the fixture's presentation and then either
 * waits for the reveal to finish or moves it with key presses, button clicks and direct presenter
 * calls. After that it reads the cards, boxes and labels of the stage, the emitted signals and the
 * list of sounds the fixture kept. Picks are also read back from the run itself, because the
 * presentation writes them into the object the test passed in. The speed test alone leaves the
 * presentation out and ticks a reveal by hand.
 */
#include "groupdraw/GroupPresentation.h"
#include "groupdraw/GroupStage.h"
#include "groupdraw/GroupStageDonePanel.h"
#include "groupdraw/GroupStageReveal.h"
#include "groupdraw/tests/support/GroupStageFixture.h"
#include "ui/tests/support/KeyboardTyping.h"

#include "ui/PresentationDisplay.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>

using namespace kelvora;
using namespace kelvora::test;

// QTest::addColumn and QFETCH carry the style through Qt's meta-type system, and the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(GroupSettings::Style)

namespace {

// Positions in a run count from 0 while the student rows count from 1, so position 0 reads row 1
// and position 12 reads row 13.
QString nameOf(const GroupRun& run, int position)
{
    return QString::fromStdString(std::string(run.document.students.cell(position + 1, StudentList::Name)));
}

// Cards that are shown but still moving are not counted. The cast gives QCOMPARE the same type on
// both sides when the result is compared with an int.
int landedCount(const GroupStage& stage)
{
    return static_cast<int>(std::count_if(stage.cards().begin(), stage.cards().end(),
                                          [](const GroupStage::Card& card) { return card.landed; }));
}

// Every student of the run stands in the box of its group exactly once, the leader and
// only the leader marked.
void checkGroupsShown(const GroupRun& run, const GroupStage& stage)
{
    // A multiset keeps two students of the same name as two entries, so losing one of them or
    // showing one twice is still noticed. A plain set would hide that.
    std::multiset<QString> expected;
    for (int position = 0; position < run.document.students.studentCount(); ++position)
        expected.insert(nameOf(run, position));
    std::multiset<QString> shown;
    for (const GroupStage::Card& card : stage.cards())
        shown.insert(card.name);
    // The comparison ignores order, since cards need not follow the class list; the order within
    // each group is checked further down. A failing check returns from this helper only, and the
    // calling test runs on although it is marked as failed.
    QCOMPARE(shown, expected);

    // This has to come before the loop: on a mismatch the function returns here, so the loop never
    // indexes a box that does not exist.
    QCOMPARE(stage.boxes().size(), run.groups.size());
    for (std::size_t group = 0; group < run.groups.size(); ++group) {
        const GroupStage::Box& box = stage.boxes()[group];
        QVERIFY(box.shown);
        QCOMPARE(box.name, QString::fromStdString(run.groupNames[group]));
        QStringList members;
        // cardsOf gives indices into cards(), not cards, so each one is looked up there.
        for (int card : stage.cardsOf(static_cast<int>(group))) {
            const GroupStage::Card& shownCard = stage.cards()[static_cast<std::size_t>(card)];
            QVERIFY2(shownCard.landed, qPrintable(shownCard.name));
            QVERIFY2(box.rect.contains(shownCard.slot), qPrintable(shownCard.name));
            // Comparing both ways in one check catches a missing mark on the leader as well as a
            // mark on anyone else.
            QCOMPARE(shownCard.leader, shownCard.name == nameOf(run, run.leaders[group]));
            members << shownCard.name;
        }
        QStringList expectedMembers;
        for (int position : run.groups[group])
            expectedMembers << nameOf(run, position);
        // QStringList compares in order, so the cards of a box must also follow the order of the
        // members in the run.
        QCOMPARE(members, expectedMembers);
    }
    // No card lies in a box other than its own.
    for (const GroupStage::Card& card : stage.cards())
        for (std::size_t group = 0; group < stage.boxes().size(); ++group)
            if (static_cast<int>(group) != card.group)
                QVERIFY2(!stage.boxes()[group].rect.intersects(card.slot), qPrintable(card.name));
}

} // namespace

// Qt Test runs each private slot as a test and takes a slot ending in _data as the row source for
// the slot of the same name. A new test only has to be added as a private slot here.
class GroupPresentationTest : public QObject {
    Q_OBJECT

private slots:
    void eachStyleShowsEveryStudentInItsGroup_data()
    {
        // The values streamed into a row must follow the order and types of these columns; a
        // string literal is stored as the QString that the sound column expects.
        QTest::addColumn<GroupSettings::Style>("style");
        QTest::addColumn<int>("students");
        QTest::addColumn<int>("groups");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<int>("sounds");
        const auto oneByOne = GroupSettings::Style::OneByOne;
        const auto groupByGroup = GroupSettings::Style::GroupByGroup;
        const auto allAtOnce = GroupSettings::Style::AllAtOnce;
        // The last column is how often the landing sound plays: one by one it is heard for each
        // student, so 13 students in 4 groups give 13, not 4.
        QTest::newRow("한 명씩, 13 in 4") << oneByOne << 13 << 4 << "autorand_ok.wav" << 13;
        QTest::newRow("한 명씩, 5 in 2") << oneByOne << 5 << 2 << "autorand_ok.wav" << 5;
        // Group by group the sound belongs to the group, so 23 students in 6 groups give 6. As 23
        // does not divide by 6, this row also covers groups of unequal size.
        QTest::newRow("모둠별로, 23 in 6") << groupByGroup << 23 << 6 << "autorand_ok.wav" << 6;
        QTest::newRow("모둠별로, 60 in 12") << groupByGroup << 60 << 12 << "autorand_ok.wav" << 12;
        // All at once there is one landing for the whole class and one sound, whatever the
        // numbers, and it is a different file from the other two styles.
        QTest::newRow("한 번에, 30 in 5") << allAtOnce << 30 << 5 << "randall_ok.wav" << 1;
        QTest::newRow("한 번에, 60 in 15") << allAtOnce << 60 << 15 << "randall_ok.wav" << 1;
    }

    void eachStyleShowsEveryStudentInItsGroup()
    {
        QFETCH(GroupSettings::Style, style);
        QFETCH(int, students);
        QFETCH(int, groups);
        QFETCH(QString, sound);
        QFETCH(int, sounds);
        StageFixture fixture;
        GroupRun run = groupsRun(students, groups, style);
        GroupPresentation& presentation = *fixture.presentation;
        presentation.start(run);
        GroupStage& stage = *presentation.stage();
        QVERIFY(!stage.donePanel()->isVisible());
        // No event loop has run since start, so the stage is seen here before the first step of
        // the reveal.
        QCOMPARE(landedCount(stage), 0);
        // The macro keeps the event loop running while it polls, which lets the reveal advance on
        // its own; it fails only after 60 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(presentation.revealDone(), 60000);

        checkGroupsShown(run, stage);
        QVERIFY(stage.donePanel()->isVisible());
        QCOMPARE(stage.statusLabel()->text(), QStringLiteral("완료!"));
        // Each entry in the list is the word play and the file name, and count matches whole
        // entries, so one sound too many fails as surely as one too few.
        QCOMPARE(fixture.sounds.count("play " + sound), sounds);
        QVERIFY(fixture.sounds.contains("play bgm1.wma"));
        QCOMPARE(fixture.sounds.count("play end.mp3"), 1);
        // The closing sound must come after the last landing. With lastIndexOf, an end sound that
        // came between two landings would fail.
        QVERIFY(fixture.sounds.indexOf("play end.mp3") > fixture.sounds.lastIndexOf("play " + sound));
    }

    // The presenter clicks through: each next lands the next card at once, back takes the
    // last one back, and after the last card the done panel shows.
    void nextAndBackStepThroughTheReveal()
    {
        // The same 3600000 is passed wherever a test moves the reveal by hand; from here on only
        // the presses below are meant to change the landed count.
        StageFixture fixture(60 * 60 * 1000);
        GroupRun run = groupsRun(7, 3);
        GroupPresentation& presentation = *fixture.presentation;
        presentation.start(run);
        GroupStage& stage = *presentation.stage();
        // pressKey names no target widget, so the test first waits until some widget has the
        // keyboard focus.
        QTRY_VERIFY(QApplication::focusWidget());

        pressKey(Qt::Key_Space, QStringLiteral(" "));
        QCOMPARE(landedCount(stage), 1);
        // One press brings up all three boxes, although only one card has landed by then.
        QVERIFY(std::all_of(stage.boxes().begin(), stage.boxes().end(), [](const auto& box) { return box.shown; }));
        QCOMPARE(fixture.sounds.count("play autorand_ok.wav"), 1);
        // Page Down and Return must act like Space: one card before, two more presses, 3 of 7
        // landed.
        pressKey(Qt::Key_PageDown);
        pressKey(Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(landedCount(stage), 3);
        QCOMPARE(stage.statusLabel()->text(), QStringLiteral("3 / 7 진행중"));

        pressKey(Qt::Key_PageUp);
        QCOMPARE(landedCount(stage), 2);
        QCOMPARE(stage.statusLabel()->text(), QStringLiteral("2 / 7 진행중"));
        // The card taken back is the last one that landed: the first two stay.
        const std::vector<int> first = stage.cardsOf(0);
        QVERIFY(stage.cards()[static_cast<std::size_t>(first[0])].landed);
        QVERIFY(stage.cards()[static_cast<std::size_t>(first[1])].landed);
        // A card taken back is hidden again, not just marked as not landed. It is the third card
        // of the first group, which shows that the reveal fills one group before it goes on to the
        // next.
        QVERIFY(!stage.cards()[static_cast<std::size_t>(first[2])].shown);

        // Two cards are still down after the step back, so five more presses bring the count to 7.
        for (int press = 0; press < 5; ++press)
            pressKey(Qt::Key_Right);
        QVERIFY(presentation.revealDone());
        QVERIFY(stage.donePanel()->isVisible());
        checkGroupsShown(run, stage);
        // Beyond the end next and back change nothing.
        pressKey(Qt::Key_Space, QStringLiteral(" "));
        // Page Up took a card back at 3 of 7, but once the reveal is done it must leave all 7
        // cards and the done panel as they are.
        pressKey(Qt::Key_PageUp);
        QCOMPARE(landedCount(stage), 7);
        QVERIFY(stage.donePanel()->isVisible());
    }

    // A press while a group is on its way lands that group, not the next as well.
    void nextDuringAFlightLandsTheCardsInFlight()
    {
        StageFixture fixture(5);
        GroupRun run = groupsRun(12, 4, GroupSettings::Style::GroupByGroup);
        // The slow end of the speed range keeps the group in flight longer. The wait below polls
        // at intervals, so the flight has to outlast one of them to be caught.
        run.speed = 5;
        GroupPresentation& presentation = *fixture.presentation;
        presentation.start(run);
        GroupStage& stage = *presentation.stage();
        QTRY_VERIFY_WITH_TIMEOUT(stage.cards().front().shown, 30000);
        // Shown but not landed is what being in flight looks like from outside; without this check
        // the press below might come after the landing and prove nothing.
        QCOMPARE(landedCount(stage), 0);
        QVERIFY(presentation.presenterNext());
        // 12 students in 4 groups make 3 to a group. A count of 6 would mean that the press had
        // also landed the next group.
        QCOMPARE(landedCount(stage), 3);
        for (int card : stage.cardsOf(0))
            QVERIFY(stage.cards()[static_cast<std::size_t>(card)].landed);
        // After the press the reveal must carry on by itself, so the test only waits from here.
        QTRY_VERIFY_WITH_TIMEOUT(presentation.revealDone(), 60000);
        checkGroupsShown(run, stage);
    }

    // "한 번에": a press during the shuffle lands every card at once.
    void nextDuringTheShuffleLandsEveryone()
    {
        StageFixture fixture(20);
        GroupRun run = groupsRun(20, 4, GroupSettings::Style::AllAtOnce);
        run.speed = 5;
        GroupPresentation& presentation = *fixture.presentation;
        presentation.start(run);
        GroupStage& stage = *presentation.stage();
        // The cards are already visible while they are being shuffled, so a shown first card in an
        // unfinished reveal means that the shuffle is running.
        QTRY_VERIFY_WITH_TIMEOUT(stage.cards().front().shown, 30000);
        QVERIFY(!presentation.revealDone());
        QVERIFY(presentation.presenterNext());
        // There is no wait between the press and this check: the whole class has to land within
        // the call.
        QVERIFY(presentation.revealDone());
        checkGroupsShown(run, stage);
        // Cutting the shuffle short must neither skip the landing sound nor play it a second time.
        QCOMPARE(fixture.sounds.count("play randall_ok.wav"), 1);
        // Back has nothing to take back from a reveal that came all at once.
        QVERIFY(!presentation.presenterBack());
    }

    // Speed 1 is the fast end: every style takes more ticks at a slower speed, and the
    // steps grow with the speed alone, not with the class.
    void theSpeedScalesTheSteps()
    {
        // Counts how many ticks a reveal needs, with no timer involved. Each call uses a new stage
        // and a RunnerRandom made with the same 4, so two calls with the same input can be
        // compared for equal counts.
        const auto ticks = [](GroupRun::Mode mode, GroupSettings::Style style, int speed, int students) {
            GroupStage stage;
            RunnerRandom random(4);
            if (mode == GroupRun::Mode::SpeakingOrder) {
                QStringList names;
                for (int i = 0; i < students; ++i)
                    names << QString::fromStdString(studentName(i));
                stage.showOrder(names);
            } else {
                // Students are dealt round the four groups: with 12 of them the first group gets
                // 0, 4 and 8, and with 24 each group has 6.
                std::vector<QStringList> members(4);
                for (int i = 0; i < students; ++i)
                    members[static_cast<std::size_t>(i % 4)] << QString::fromStdString(studentName(i));
                // The leader list needs one entry for each group; -1 marks a group without a
                // leader, so that case is run through as well.
                stage.showGroups({"가", "나", "다", "라"}, members, {0, -1, 1, 0});
            }
            GroupStageReveal reveal(stage, random);
            reveal.begin(mode, style, speed);
            int count = 0;
            // The tick that reports Done ends the loop and is not counted. Other events count as
            // ordinary ticks.
            while (reveal.tick() != GroupStageReveal::Event::Done)
                ++count;
            return count;
        };
        // The style matters only for groups, but begin takes one in both modes, so the speaking
        // order is given one by one.
        const struct {
            GroupRun::Mode mode;
            GroupSettings::Style style;
        } cases[] = {
            {GroupRun::Mode::Groups, GroupSettings::Style::OneByOne},
            {GroupRun::Mode::Groups, GroupSettings::Style::GroupByGroup},
            {GroupRun::Mode::Groups, GroupSettings::Style::AllAtOnce},
            {GroupRun::Mode::SpeakingOrder, GroupSettings::Style::OneByOne},
        };
        for (const auto& c : cases) {
            const int fast = ticks(c.mode, c.style, 1, 12);
            const int slow = ticks(c.mode, c.style, 5, 12);
            // Speed 5 must take more than one and a half times the ticks of speed 1: if the fast
            // run took 100, the slow one needs at least 151.
            QVERIFY2(slow > fast * 3 / 2,
                     qPrintable(QStringLiteral("%1 ticks at speed 1, %2 at speed 5").arg(fast).arg(slow)));
            // Out-of-range speeds are the nearest end.
            QCOMPARE(ticks(c.mode, c.style, 0, 12), fast);
            // Speed 9 has to match speed 5 to the tick, just as 0 has to match 1, so an
            // out-of-range value is neither scaled further nor refused.
            QCOMPARE(ticks(c.mode, c.style, 9, 12), slow);
        }
        // One by one, twice the class takes about twice the ticks; all at once the same.
        const int twelve = ticks(GroupRun::Mode::Groups, GroupSettings::Style::OneByOne, 3, 12);
        const int twentyFour = ticks(GroupRun::Mode::Groups, GroupSettings::Style::OneByOne, 3, 24);
        // If 12 students took 100 ticks, 24 may take 151 to 200. The upper limit allows for ticks
        // that do not depend on the class, such as a lead-in, which are not doubled.
        QVERIFY(twentyFour > twelve * 3 / 2 && twentyFour <= twelve * 2);
        QCOMPARE(ticks(GroupRun::Mode::Groups, GroupSettings::Style::AllAtOnce, 3, 24),
                 ticks(GroupRun::Mode::Groups, GroupSettings::Style::AllAtOnce, 3, 12));
    }

    void speakingOrderShowsTheNumbers()
    {
        StageFixture fixture;
        GroupRun run = orderRun(14);
        GroupPresentation& presentation = *fixture.presentation;
        presentation.start(run);
        GroupStage& stage = *presentation.stage();
        // The title has to be there straight after start, before the first number appears.
        QCOMPARE(stage.titleLabel()->text(), QStringLiteral("발표 순서 정하기"));
        QTRY_VERIFY_WITH_TIMEOUT(presentation.revealDone(), 60000);
        QCOMPARE(stage.cards().size(), std::size_t(14));
        // Cards stand in speaking order, so card i belongs to order[i] and carries the number i +
        // 1; the first card is numbered 1, not 0.
        for (std::size_t i = 0; i < run.order.size(); ++i) {
            const GroupStage::Card& card = stage.cards()[i];
            QCOMPARE(card.prefix, QStringLiteral("%1번째").arg(i + 1));
            QCOMPARE(card.name, nameOf(run, run.order[i]));
            QVERIFY(card.landed);
            QVERIFY(!card.leader);
        }
        // The order reads down the columns.
        for (std::size_t i = 1; i < stage.cards().size(); ++i) {
            const QRectF before = stage.cards()[i - 1].slot;
            const QRectF after = stage.cards()[i].slot;
            // A card is either in a column further right or lower down in the same column. The
            // left edges are compared exactly, so the slots of one column must share the very same
            // value.
            QVERIFY(after.left() > before.left() || (after.left() == before.left() && after.top() > before.top()));
        }
        QCOMPARE(fixture.sounds.count("play autorand_ok.wav"), 14);
        GroupStageDonePanel* done = stage.donePanel();
        QVERIFY(done->isVisible());
        // The run's mode decides which buttons the done panel offers: a group draw has saving too,
        // a speaking order has the rest without it, and picking has only the way back.
        QVERIFY(!done->saveButton()->isVisible());
        for (QPushButton* button :
             {done->printButton(), done->csvButton(), done->pictureButton(), done->startScreenButton()})
            QVERIFY2(button->isVisible(), qPrintable(button->text()));
    }

    void speakingOrderStepsOneByOne()
    {
        StageFixture fixture(60 * 60 * 1000);
        GroupRun run = orderRun(4);
        fixture.presentation->start(run);
        GroupStage& stage = *fixture.presentation->stage();
        QTRY_VERIFY(QApplication::focusWidget());
        for (int step = 1; step <= 4; ++step) {
            pressKey(Qt::Key_Space, QStringLiteral(" "));
            QCOMPARE(landedCount(stage), step);
            // Together with the count this fixes the order: after step 3 exactly three cards are
            // down and the third is one of them, so no later card can land early.
            QVERIFY(stage.cards()[static_cast<std::size_t>(step - 1)].landed);
        }
        QVERIFY(fixture.presentation->revealDone());
    }

    // A whole round picks each student once, then a new round begins with the run's picks
    // cleared.
    void pickOneRoundPicksEachStudentOnce()
    {
        StageFixture fixture;
        GroupRun run = pickRun(5);
        GroupPresentation& presentation = *fixture.presentation;
        // Both spies must exist before the presentation starts, since a spy records only what is
        // emitted after it was made.
        QSignalSpy picks(&presentation, &GroupPresentation::picked);
        QSignalSpy restarts(&presentation, &GroupPresentation::pickRoundRestarted);
        presentation.start(run);
        GroupStage& stage = *presentation.stage();
        QTRY_VERIFY(QApplication::focusWidget());
        std::vector<int> order;
        for (int turn = 1; turn <= 5; ++turn) {
            pressKey(Qt::Key_Space, QStringLiteral(" "));
            QVERIFY(presentation.spinning());
            // A press only starts the spin. The name is settled later, when the signal arrives
            // with the student's position as its first argument.
            QTRY_COMPARE_WITH_TIMEOUT(picks.count(), turn, 30000);
            const int position = picks.last().at(0).toInt();
            order.push_back(position);
            // The presentation adds each pick to the caller's own run, in the order of picking, so
            // the run must stay alive while it is being presented.
            QCOMPARE(run.picked, order);
            QVERIFY(stage.pickFinal());
            QCOMPARE(stage.pickName(), nameOf(run, position));
            // The list beside the name grows by one for each pick: on turn 3 it has three cards,
            // the last one is numbered 3 and the status counts 3 of 5.
            QCOMPARE(stage.cards().size(), static_cast<std::size_t>(turn));
            QCOMPARE(stage.cards().back().prefix, QStringLiteral("%1.").arg(turn));
            QCOMPARE(stage.cards().back().name, nameOf(run, position));
            QCOMPARE(stage.statusLabel()->text(), QStringLiteral("%1 / 5명").arg(turn));
        }
        // The picks come in random order, so a sorted copy is compared. Five entries equal to 0 to
        // 4 mean that nobody was missed or picked twice.
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, (std::vector<int> {0, 1, 2, 3, 4}));
        // Finishing the round does not restart it. The finished list stays until the next press
        // asks for another name.
        QCOMPARE(restarts.count(), 0);

        pressKey(Qt::Key_Enter, QStringLiteral("\r"));
        QTRY_COMPARE_WITH_TIMEOUT(picks.count(), 6, 30000);
        QCOMPARE(restarts.count(), 1);
        // The five earlier picks are cleared before the new one is added, so the run holds 1 pick
        // and not 6.
        QCOMPARE(run.picked.size(), std::size_t(1));
        QCOMPARE(run.picked.front(), picks.last().at(0).toInt());
        QCOMPARE(stage.cards().size(), std::size_t(1));
        QCOMPARE(fixture.sounds.count("play randall_ok.wav"), 6);
    }

    void pickOneGoesOnFromTheKeptPicks()
    {
        StageFixture fixture;
        // The kept picks are positions counted from 0, which leaves 1, 3 and 5 to be drawn.
        GroupRun run = pickRun(6, {0, 2, 4});
        GroupPresentation& presentation = *fixture.presentation;
        QSignalSpy picks(&presentation, &GroupPresentation::picked);
        QSignalSpy restarts(&presentation, &GroupPresentation::pickRoundRestarted);
        presentation.start(run);
        GroupStage& stage = *presentation.stage();
        // The kept picks are listed from the start.
        QCOMPARE(stage.cards().size(), std::size_t(3));
        QCOMPARE(stage.cards()[1].name, nameOf(run, 2));
        std::set<int> fresh;
        for (int turn = 1; turn <= 3; ++turn) {
            // Clicking the button must lead to the same spin as a key. A disabled button ignores
            // click, so this also needs the button to be enabled again after each pick.
            stage.pickButton()->click();
            QTRY_COMPARE_WITH_TIMEOUT(picks.count(), turn, 30000);
            fresh.insert(picks.last().at(0).toInt());
        }
        // A set drops repeats, so three picks can match these three values only if each of them
        // came up once.
        QCOMPARE(fresh, (std::set<int> {1, 3, 5}));
        QCOMPARE(run.picked.size(), std::size_t(6));
        QCOMPARE(restarts.count(), 0);
    }

    // A second press while the names spin does not start another spin or pick twice.
    void nextDuringASpinDoesNothing()
    {
        StageFixture fixture(5);
        GroupRun run = pickRun(8);
        GroupPresentation& presentation = *fixture.presentation;
        QSignalSpy picks(&presentation, &GroupPresentation::picked);
        presentation.start(run);
        QTRY_VERIFY(QApplication::focusWidget());
        pressKey(Qt::Key_Space, QStringLiteral(" "));
        QVERIFY(presentation.spinning());
        // The button is checked here by its state, since the click further down has no effect on a
        // disabled button.
        QVERIFY(!presentation.stage()->pickButton()->isEnabled());
        pressKey(Qt::Key_Space, QStringLiteral(" "));
        pressKey(Qt::Key_PageDown);
        presentation.stage()->pickButton()->click();
        // The three extra presses came during the first spin, so exactly one pick may follow; one
        // that had been queued would show as a spin still running in the next check.
        QTRY_COMPARE_WITH_TIMEOUT(picks.count(), 1, 30000);
        QVERIFY(!presentation.spinning());
        QCOMPARE(run.picked.size(), std::size_t(1));
        QVERIFY(presentation.stage()->pickButton()->isEnabled());
        // A press after the spin picks the next one.
        pressKey(Qt::Key_Space, QStringLiteral(" "));
        QTRY_COMPARE_WITH_TIMEOUT(picks.count(), 2, 30000);
        QCOMPARE(run.picked.size(), std::size_t(2));
        // With 8 students the round is far from over, so the second pick cannot repeat the first.
        QVERIFY(run.picked[0] != run.picked[1]);
    }

    void doneButtonsSayWhatTheTeacherWants()
    {
        StageFixture fixture(60 * 60 * 1000);
        GroupRun run = groupsRun(4, 2);
        GroupPresentation& presentation = *fixture.presentation;
        presentation.start(run);
        // The check inside the loop leaves the test as soon as a press does nothing, so a reveal
        // that gets stuck cannot loop forever.
        while (!presentation.revealDone())
            QVERIFY(presentation.presenterNext());
        GroupStageDonePanel* done = presentation.stage()->donePanel();
        QCOMPARE(done->title()->text(), QStringLiteral("모둠 정하기 완료!"));
        const struct {
            QPushButton* button;
            void (GroupPresentation::*signal)();
            QString text;
        } buttons[] = {
            {done->saveButton(), &GroupPresentation::saveRequested, QStringLiteral("저장하기")},
            {done->printButton(), &GroupPresentation::printRequested, QStringLiteral("인쇄")},
            {done->csvButton(), &GroupPresentation::csvRequested, QStringLiteral("CSV로 내보내기")},
            {done->pictureButton(), &GroupPresentation::pictureRequested, QStringLiteral("그림으로 저장")},
        };
        for (const auto& entry : buttons) {
            // A new spy for each button, made just before its click, keeps the count at 1 and free
            // of signals from the buttons tried earlier.
            QSignalSpy spy(&presentation, entry.signal);
            QCOMPARE(entry.button->text(), entry.text);
            QVERIFY(entry.button->isVisible());
            entry.button->click();
            QCOMPARE(spy.count(), 1);
            // The stage stays up: the teacher may do more than one of them.
            QVERIFY(presentation.display()->isVisible());
        }
        QSignalSpy quit(&presentation, &GroupPresentation::quitRequested);
        presentation.stage()->quitButton()->click();
        QCOMPARE(quit.count(), 1);

        QSignalSpy back(&presentation, &GroupPresentation::returnedToStart);
        // This button does what the others do not: besides sending its signal it takes the stage
        // off the screen.
        done->startScreenButton()->click();
        QCOMPARE(back.count(), 1);
        QVERIFY(!presentation.display()->isVisible());

        // Played again, the stage starts over.
        GroupRun again = groupsRun(6, 3);
        presentation.start(again);
        // The panel pointer from the first run is used again here, so starting a second run must
        // hide the same panel and not replace it.
        QVERIFY(!done->isVisible());
        QCOMPARE(landedCount(*presentation.stage()), 0);
        // Six cards and not ten: the four of the earlier run are gone.
        QCOMPARE(presentation.stage()->cards().size(), std::size_t(6));
    }

    void pickOneOffersOnlyTheWayBack()
    {
        StageFixture fixture;
        GroupRun run = pickRun(3);
        fixture.presentation->start(run);
        GroupStageDonePanel* done = fixture.presentation->stage()->donePanel();
        // Picking has no last step that could bring up the panel, so it is there from the start.
        QVERIFY(done->isVisible());
        QVERIFY(done->startScreenButton()->isVisible());
        for (QPushButton* button : {done->saveButton(), done->printButton(), done->csvButton(), done->pictureButton()})
            QVERIFY2(!button->isVisible(), qPrintable(button->text()));
        QVERIFY(!fixture.presentation->presenterBack());
    }

    // The picture is the stage as the class saw it, without the buttons.
    void resultPictureLeavesTheDonePanelOut()
    {
        StageFixture fixture(60 * 60 * 1000);
        GroupRun run = groupsRun(4, 2);
        fixture.presentation->start(run);
        while (!fixture.presentation->revealDone())
            fixture.presentation->presenterNext();
        GroupStage& stage = *fixture.presentation->stage();
        // The stage is grabbed with the panel on it for comparison; it shows below that the probed
        // point really lies on the panel.
        const QPixmap withPanel = stage.grab();
        const QPixmap picture = stage.resultPicture();
        // Taking the picture must not leave the panel hidden on the live stage.
        QVERIFY(stage.donePanel()->isVisible());
        QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(GroupStage::Width, GroupStage::Height));
        const QPoint onPanel = stage.donePanel()->geometry().center();
        const QImage plain = picture.toImage();
        // pixelColor counts device pixels, so the point is scaled first: at a ratio of 2, the
        // point 100, 50 is read at 200, 100. The expected colour is the one found where neither
        // panel nor card is drawn.
        QCOMPARE(plain.pixelColor(onPanel * plain.devicePixelRatio()), QColor(213, 222, 253));
        const QImage shown = withPanel.toImage();
        QVERIFY(shown.pixelColor(onPanel * shown.devicePixelRatio()) != QColor(213, 222, 253));
        // The cards are in the picture.
        const QRectF card = stage.cards().front().slot;
        QVERIFY(plain.pixelColor((card.center().toPoint()) * plain.devicePixelRatio()) != QColor(213, 222, 253));
    }

    void blankKeyBlacksTheStageOut()
    {
        StageFixture fixture(60 * 60 * 1000);
        GroupRun run = groupsRun(4, 2);
        fixture.presentation->start(run);
        QTRY_VERIFY(QApplication::focusWidget());
        pressKey(Qt::Key_B, QStringLiteral("b"));
        QVERIFY(fixture.presentation->display()->blanked());
        // A different key from the one that blanked the stage brings it back, so both act on the
        // same blank state.
        pressKey(Qt::Key_Period, QStringLiteral("."));
        QVERIFY(!fixture.presentation->display()->blanked());
    }

    // The teacher's runner settings: sounds off plays nothing through the whole reveal,
    // window mode keeps the stage in a window; the defaults play and go full screen.
    void runnerSettingsReachTheStage_data()
    {
        QTest::addColumn<bool>("soundsOff");
        QTest::addColumn<bool>("windowMode");
        // The two settings are switched together, so a row covers either both defaults or both
        // changes.
        QTest::newRow("defaults") << false << false;
        QTest::newRow("sounds off, window") << true << true;
    }

    void runnerSettingsReachTheStage()
    {
        QFETCH(bool, soundsOff);
        QFETCH(bool, windowMode);
        StageFixture fixture;
        GroupRun run = groupsRun(6, 2);
        // The settings travel inside the run and have to be set before start, which is when the
        // display takes its mode from them.
        run.settings.soundsOff = soundsOff;
        run.settings.windowMode = windowMode;
        fixture.presentation->start(run);
        QCOMPARE(fixture.presentation->display()->windowMode(), windowMode);
        QTRY_VERIFY_WITH_TIMEOUT(fixture.presentation->revealDone(), 60000);
        // Checked only after the whole reveal, so a late sound counts too. The defaults row keeps
        // this honest by requiring that sounds are recorded when they are on.
        QCOMPARE(fixture.sounds.isEmpty(), soundsOff);
    }
};

// Creates the QApplication that the widgets need and runs the slots. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(GroupPresentationTest)
#include "GroupPresentationTest.moc"
