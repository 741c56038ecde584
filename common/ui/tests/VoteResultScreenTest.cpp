/*
 * Opens the vote result screen on made-up tallies, drives it with mouse clicks and keys, and
 * compares its chart rows, labels, buttons and sounds with what the tallies call for. Qt Test runs
 * init() before each test and each data row, building a stage, a screen on it and two players that
 * write to one log. A typical test passes content() and sounds() to open(), clicks start, lets
 * waitForEnd() run the timers, then reads the rows through shownRanks() and shownValues() and
 * counts the log entries.
 */
#include "ui/VoteResultScreen.h"
#include "ui/VoteBarChart.h"
#include "ui/tests/RecordingPlayer.h"
#include "ui/tests/support/KeyboardTyping.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvora;

namespace {

// A hundredth of the class's intervals: a suspense reveal of three answers takes a moment.
const VoteRevealTiming FastTiming = VoteRevealTiming {}.dividedBy(100);

// Each inner list becomes one item and each number one answer's tally: {{5, 3, 5}, {1, 0}} gives
// count 2, answer counts 3 and 2, and a tally of 3 at (0, 1). Nothing here checks the lists
// against the size of the tables, so a caller has to keep them within it.
VoteResultScreen::Content content(const QList<QList<int>>& itemTallies, int barMaximum)
{
    VoteResultScreen::Content content;
    content.votes.count = static_cast<int>(itemTallies.size());
    content.barMaximum = barMaximum;
    for (int i = 0; i < itemTallies.size(); ++i) {
        auto& item = content.votes.items[static_cast<std::size_t>(i)];
        item.question = "질문 " + std::to_string(i + 1);
        item.answerCount = static_cast<int>(itemTallies[i].size());
        for (int j = 0; j < itemTallies[i].size(); ++j) {
            item.answers[static_cast<std::size_t>(j)] = "답" + std::to_string(j + 1);
            content.tallies.at(i, j) = itemTallies[i][j];
        }
    }
    return content;
}

// Hidden rows are left out, but a shown row without a rank still yields "-", so a position in the
// list stays the position of the answer.
QStringList shownRanks(const VoteResultScreen& screen)
{
    QStringList ranks;
    for (const VoteBarChart::Row& row : screen.chart()->rows())
        if (row.shown)
            ranks << (row.rankShown ? row.rank : QStringLiteral("-"));
    return ranks;
}

// Takes the same rows as shownRanks(), so equal positions in both lists mean the same answer; its
// size is the number of rows shown.
QList<int> shownValues(const VoteResultScreen& screen)
{
    QList<int> values;
    for (const VoteBarChart::Row& row : screen.chart()->rows())
        if (row.shown)
            values << row.value;
    return values;
}

} // namespace

class VoteResultScreenTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Written by both players and declared before them, so it is destroyed after them.
    QStringList log_;
    std::unique_ptr<RecordingPlayer> showResult_;
    std::unique_ptr<RecordingPlayer> resultBang_;
    std::unique_ptr<QWidget> stage_;
    // Owned by stage_, its parent: the pointer is stale from cleanup() until the next init().
    VoteResultScreen* screen_ = nullptr;

    // Plain pointers in a fixed order, the counting sound first and the bang second; the fixture
    // keeps the ownership.
    VoteResultScreen::Sounds sounds() { return {showResult_.get(), resultBang_.get()}; }
    // Counts whole entries equal to "play " and the file name, so a "rewind" entry of the same
    // file is not counted.
    int plays(const QString& name) const { return log_.count("play " + name); }

    // The macro keeps the event loop running while it waits, which is what lets the reveal's
    // timers fire; it returns as soon as the reveal has finished.
    void waitForEnd() { QTRY_VERIFY_WITH_TIMEOUT(screen_->reveal().finished(), 20000); }

private slots:
    void init()
    {
        log_.clear();
        showResult_ = std::make_unique<RecordingPlayer>(log_, 100);
        resultBang_ = std::make_unique<RecordingPlayer>(log_, 100);
        // Empty files are enough: they only give the players existing paths to open, and their
        // names are what the log entries carry.
        for (const char* name : {"show_result.wav", "result_bang.wav"}) {
            QFile file(dir_.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        showResult_->open(dir_.filePath("show_result.wav"));
        resultBang_->open(dir_.filePath("result_bang.wav"));
        stage_ = std::make_unique<QWidget>();
        stage_->resize(800, 600);
        screen_ = new VoteResultScreen(stage_.get(), FastTiming);
        stage_->show();
        // Drops whatever the setup logged, so that the counts in a test start from zero.
        log_.clear();
    }

    // Deletes the screen along with the stage while the players it was given still exist; init()
    // replaces those afterwards.
    void cleanup() { stage_.reset(); }

    void opensOnTheFirstItemWithFreshRows()
    {
        // init() has already shown the stage, and a child shows with its parent unless hidden
        // explicitly, so this checks that the screen hides itself.
        QVERIFY(!screen_->isVisible());
        screen_->open(content({{5, 3, 5}, {1, 0}}, 5), VoteResultScreen::Mode::Quick, sounds(), false);
        QVERIFY(screen_->isVisible());
        QCOMPARE(screen_->geometry(), stage_->rect());
        QCOMPARE(screen_->findChild<QLabel*>("resultItemLabel")->text(), QStringLiteral("1 / 2"));
        QCOMPARE(screen_->findChild<QLabel*>("resultQuestion")->text(), QStringLiteral("질문 1"));
        QCOMPARE(screen_->findChild<QLabel*>("resultQuestion")->textFormat(), Qt::PlainText);
        // The tallies are 5, 3, 5, but before the reveal each row stands at 0, so all three tie
        // for first place.
        QCOMPARE(shownRanks(*screen_), (QStringList {"1st", "1st", "1st"}));
        QCOMPARE(shownValues(*screen_), (QList<int> {0, 0, 0}));
        QCOMPARE(screen_->chart()->rows()[0].answer, QStringLiteral("① 답1"));
        QCOMPARE(screen_->chart()->rows()[2].answer, QStringLiteral("③ 답3"));
        QVERIFY(screen_->startButton()->isVisible());
        QVERIFY(!screen_->nextButton()->isVisible());
    }

    void tabNeverReachesWhatTheScreenCovers()
    {
        // The owner's controls under the screen: the one that opened it and another.
        auto* opener = new QPushButton(QStringLiteral("투표 결과 확인하기!"), stage_.get());
        opener->setGeometry(300, 300, 200, 40);
        auto* other = new QPushButton(QStringLiteral("저장"), stage_.get());
        other->setGeometry(300, 360, 200, 40);
        opener->show();
        other->show();
        // Puts the focus on a control the screen is about to cover, so that open() has to take it
        // away.
        test::clickField(opener);
        screen_->open(content({{5, 3}, {1, 0}}, 5), VoteResultScreen::Mode::Quick, sounds(), false);
        QVERIFY(screen_->isAncestorOf(QApplication::focusWidget()));
        QSet<QWidget*> reached;
        for (const int key :
             {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Backtab}) {
            test::pressKey(key);
            QWidget* focus = QApplication::focusWidget();
            // isAncestorOf() is false for no widget and for the screen itself, so the focus has to
            // be on a control inside it after every key.
            QVERIFY2(screen_->isAncestorOf(focus), qPrintable(focus ? focus->objectName() : QStringLiteral("none")));
            reached << focus;
        }
        QVERIFY(reached.contains(screen_->startButton()));
        QVERIFY(reached.contains(screen_->closeButton()));
        // Closed, the screen leaves the owner's controls to Tab again.
        screen_->closeScreen();
        test::clickField(other);
        // opener was created just before other, which makes it the previous stop in the tab order.
        test::pressKey(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), opener);
    }

    void quickRevealReachesTheTallies_data()
    {
        QTest::addColumn<QList<int>>("tallies");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QStringList>("ranks");
        // One sound per count from 0 up to the highest tally: 5, 3, 5 takes 6 steps, and all zeros
        // still takes 1.
        QTest::addColumn<int>("steps");
        // Equal tallies share a rank and use up the places after it, so two firsts are followed by
        // a third.
        QTest::newRow("first place shared") << QList<int> {5, 3, 5} << 5 << QStringList {"1st", "3rd", "1st"} << 6;
        QTest::newRow("all zero") << QList<int> {0, 0, 0, 0} << 4 << QStringList {"1st", "1st", "1st", "1st"} << 1;
        // The maximum does not cap the count: with 3 as maximum the value still reaches 9, in 10
        // steps.
        QTest::newRow("more votes than voters") << QList<int> {9, 2} << 3 << QStringList {"1st", "2nd"} << 10;
        QTest::newRow("maximum 0") << QList<int> {0, 2} << 0 << QStringList {"2nd", "1st"} << 3;
    }

    void quickRevealReachesTheTallies()
    {
        QFETCH(QList<int>, tallies);
        QFETCH(int, maximum);
        QFETCH(QStringList, ranks);
        QFETCH(int, steps);
        // The second item is there so that the next button has something to lead to once the first
        // is revealed.
        screen_->open(content({tallies, {1}}, maximum), VoteResultScreen::Mode::Quick, sounds(), false);
        QTest::mouseClick(screen_->startButton(), Qt::LeftButton);
        QVERIFY(!screen_->startButton()->isVisible());
        waitForEnd();
        QCOMPARE(shownValues(*screen_), tallies);
        QCOMPARE(shownRanks(*screen_), ranks);
        QCOMPARE(plays("show_result.wav"), steps);
        // As many rewinds as plays, so the one player can sound again at every step.
        QCOMPARE(log_.count("rewind show_result.wav"), steps);
        QVERIFY(screen_->nextButton()->isVisible());
        QVERIFY(!screen_->reveal().anyTimerRunning());
    }

    void suspenseRevealsLowestFirstAndEndsRanked()
    {
        screen_->open(content({{5, 3, 5}}, 5), VoteResultScreen::Mode::Suspense, sounds(), false);
        // Every state the chart goes through, however briefly it shows.
        QList<QStringList> states;
        // Connected after open() and before the click, so the list holds only states of the reveal
        // itself.
        connect(screen_->chart(), &VoteBarChart::rowsChanged, this, [&] { states << shownRanks(*screen_); });
        QTest::mouseClick(screen_->startButton(), Qt::LeftButton);
        QCOMPARE(shownRanks(*screen_), (QStringList {"-", "-", "-"}));
        waitForEnd();
        // The first rank to show is the lowest answer's suspense marker.
        const auto firstRank = std::find_if(states.cbegin(), states.cend(), [](const QStringList& ranks) {
            return ranks != QStringList {"-", "-", "-"};
        });
        QVERIFY(firstRank != states.cend());
        // The lowest tally, 3, belongs to the second answer, so the marker stands in the middle.
        QCOMPARE(*firstRank, (QStringList {"-", "▷▷", "-"}));
        QCOMPARE(shownRanks(*screen_), (QStringList {"1st", "3rd", "1st"}));
        QCOMPARE(shownValues(*screen_), (QList<int> {5, 3, 5}));
        QCOMPARE(plays("result_bang.wav"), 3);
        // Only a lower bound, whereas the bang is counted exactly: one for each of the three
        // answers.
        QVERIFY(plays("show_result.wav") >= 5);
        // The only item: nothing to go on to.
        QVERIFY(!screen_->nextButton()->isVisible());
    }

    void confirmStopsASuspenseRevealAndReopeningStartsAfresh()
    {
        QSignalSpy closed(screen_, &VoteResultScreen::closed);
        screen_->open(content({{4, 1, 6}, {2}}, 6), VoteResultScreen::Mode::Suspense, sounds(), false);
        QTest::mouseClick(screen_->startButton(), Qt::LeftButton);
        // Of 4, 1, 6 the second answer is the lowest, so its rank is the first to come back after
        // the start click hides them all. Waiting for it stops the reveal partway.
        QTRY_VERIFY_WITH_TIMEOUT(screen_->chart()->rows()[1].rankShown, 5000);
        QTest::mouseClick(screen_->closeButton(), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!screen_->isVisible());
        QVERIFY(!screen_->reveal().anyTimerRunning());
        const QList<int> stoppedAt = shownValues(*screen_);
        const int soundsAtStop = log_.size();
        // Runs the event loop for a while, so that a timer still alive would change a value or add
        // to the log.
        QTest::qWait(300);
        QCOMPARE(shownValues(*screen_), stoppedAt);
        QCOMPARE(log_.size(), soundsAtStop);

        screen_->open(content({{4, 1, 6}, {2}}, 6), VoteResultScreen::Mode::Suspense, sounds(), false);
        QCOMPARE(screen_->currentItem(), 0);
        QCOMPARE(shownValues(*screen_), (QList<int> {0, 0, 0}));
        QCOMPARE(shownRanks(*screen_), (QStringList {"1st", "1st", "1st"}));
        QVERIFY(screen_->startButton()->isVisible());
        QVERIFY(!screen_->nextButton()->isVisible());
    }

    void nextGoesThroughTheItems()
    {
        screen_->open(content({{1}, {0, 2, 1}}, 2), VoteResultScreen::Mode::Quick, sounds(), false);
        QTest::mouseClick(screen_->startButton(), Qt::LeftButton);
        // The next button appears only when the item's reveal is over, so it serves as the end
        // mark here.
        QTRY_VERIFY_WITH_TIMEOUT(screen_->nextButton()->isVisible(), 5000);
        QTest::mouseClick(screen_->nextButton(), Qt::LeftButton);
        QCOMPARE(screen_->currentItem(), 1);
        QCOMPARE(screen_->findChild<QLabel*>("resultItemLabel")->text(), QStringLiteral("2 / 2"));
        QCOMPARE(screen_->findChild<QLabel*>("resultQuestion")->text(), QStringLiteral("질문 2"));
        QVERIFY(!screen_->nextButton()->isVisible());
        QVERIFY(screen_->startButton()->isVisible());
        QCOMPARE(shownValues(*screen_), (QList<int> {0, 0, 0}));
        QTest::mouseClick(screen_->startButton(), Qt::LeftButton);
        waitForEnd();
        QCOMPARE(shownRanks(*screen_), (QStringList {"3rd", "1st", "2nd"}));
        QVERIFY(!screen_->nextButton()->isVisible());
    }

    void soundsOffPlaysNothing()
    {
        // The players are passed as usual; only the last argument silences them, and the reveal
        // must still run to its end.
        screen_->open(content({{2, 1}}, 2), VoteResultScreen::Mode::Suspense, sounds(), true);
        QTest::mouseClick(screen_->startButton(), Qt::LeftButton);
        waitForEnd();
        QCOMPARE(plays("show_result.wav"), 0);
        QCOMPARE(plays("result_bang.wav"), 0);
    }

    void damagedCountsStayInsideTheTables()
    {
        VoteResultScreen::Content damaged = content({{1, 1}}, 2);
        // The counts exceed or undercut what the tables hold: 9 items are shown as 5, 14 answers
        // as 10 rows, and -2 answers as none.
        damaged.votes.count = 9;
        damaged.votes.items[0].answerCount = 14;
        damaged.votes.items[4].answerCount = -2;
        screen_->open(damaged, VoteResultScreen::Mode::Quick, sounds(), false);
        QCOMPARE(screen_->findChild<QLabel*>("resultItemLabel")->text(), QStringLiteral("1 / 5"));
        QCOMPARE(shownValues(*screen_).size(), 10);
        // Four calls lead from item 0 to item 4 without any reveal in between; one more call below
        // must stay on the last item.
        for (int item = 1; item < 5; ++item)
            screen_->showNextItem();
        QCOMPARE(screen_->currentItem(), 4);
        QCOMPARE(shownValues(*screen_).size(), 0);
        screen_->showNextItem();
        QCOMPARE(screen_->currentItem(), 4);
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(VoteResultScreenTest)
#include "VoteResultScreenTest.moc"
