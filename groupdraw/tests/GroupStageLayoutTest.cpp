/*
 * Plays draws of up to sixty students to their end on a stage and measures what is left on it.
 * Each test builds a run, starts it on a fixture's presentation and brings it to its final state,
 * since positions are judged only once everything is shown. The shared checks return lists of
 * faults in words, so one failure reports every misplaced card or box at once. Stage geometry is
 * in stage units, and the display's scale turns it into screen pixels where real size matters.
 */
#include "groupdraw/GroupPresentation.h"
#include "groupdraw/GroupStage.h"
#include "groupdraw/GroupStageDonePanel.h"
#include "groupdraw/tests/support/GroupStageFixture.h"
#include "ui/tests/support/ScreenFit.h"

#include "ui/PresentationDisplay.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// In milliseconds, 3,600,000. It goes to the fixtures of the tests that step the draw by hand.
constexpr int Hour = 60 * 60 * 1000;
// The smallest type, in screen pixels, a name is shown in on the projector.
constexpr qreal ReadablePixels = 12;

// One fault to a line, for the message of a failed check.
QString lines(const QStringList& faults)
{
    return faults.join(QLatin1Char('\n'));
}

// Presses without waiting in between, so each press must be taken until the reveal is done. A
// refused press fails the test and leaves the loop, which therefore cannot spin on a stage that
// has stopped answering.
void finish(GroupPresentation& presentation)
{
    while (!presentation.revealDone())
        QVERIFY(presentation.presenterNext());
}

// Cards inside the free area and apart from each other, their names whole and readable.
QStringList cardFaults(const GroupPresentation& presentation)
{
    QStringList faults;
    const GroupStage& stage = *presentation.stage();
    // Card type sizes are in stage units: a size of 20 at a scale of 0.5 is 10 pixels on the
    // screen, below the limit of 12, and is reported.
    const qreal scale = presentation.display()->scale();
    const QRectF area = GroupStage::contentArea();
    const QRectF panel = stage.donePanel()->geometry();
    const auto& cards = stage.cards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const GroupStage::Card& card = cards[i];
        if (!area.contains(card.slot) && !QRectF(stage.rect()).contains(card.slot))
            faults << QStringLiteral("%1 lies outside the stage").arg(card.name);
        if (card.slot.intersects(panel))
            faults << QStringLiteral("%1 lies under the done panel").arg(card.name);
        if (card.shownName != card.name)
            faults << QStringLiteral("%1 shows as %2").arg(card.name, card.shownName);
        if (card.pixelSize * scale < ReadablePixels)
            faults << QStringLiteral("%1 in %2 screen pixels").arg(card.name).arg(card.pixelSize * scale);
        // Starting at i + 1 compares each pair once and no card with itself; sixty cards make 1770
        // pairs. Rectangles that only share an edge do not intersect, so cards may touch.
        for (std::size_t j = i + 1; j < cards.size(); ++j)
            if (card.slot.intersects(cards[j].slot))
                faults << QStringLiteral("%1 overlaps %2").arg(card.name, cards[j].name);
    }
    const auto& boxes = stage.boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Boxes are held to the free area alone, while a card may also lie elsewhere on the stage.
        if (!area.contains(boxes[i].rect))
            faults << QStringLiteral("box %1 lies outside the free area").arg(boxes[i].name);
        if (boxes[i].shownName != boxes[i].name)
            faults << QStringLiteral("box %1 shows as %2").arg(boxes[i].name, boxes[i].shownName);
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].rect.intersects(boxes[j].rect))
                faults << QStringLiteral("box %1 overlaps box %2").arg(boxes[i].name, boxes[j].name);
    }
    return faults;
}

// The display covers the screen and the stage, scaled evenly, fits inside it.
void checkDisplay(const GroupPresentation& presentation)
{
    const QRect screen = presentation.display()->screen()->geometry();
    QCOMPARE(presentation.display()->geometry(), screen);
    const qreal scale = presentation.display()->scale();
    // Width and height use the same scale, so the stage keeps its shape. The extra pixel allows
    // for rounding.
    QVERIFY(GroupStage::Width * scale <= screen.width() + 1);
    QVERIFY(GroupStage::Height * scale <= screen.height() + 1);
}

} // namespace

class GroupStageLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with groupsFit by name and runs that once for each row. The rows go from
    // many small groups (60 in 15, four to a group) to few large ones (60 in 2, thirty to a
    // group); 60 in 7 cannot divide evenly, so its boxes hold unequal numbers.
    void groupsFit_data()
    {
        QTest::addColumn<int>("students");
        QTest::addColumn<int>("groups");
        QTest::newRow("60 in 12") << 60 << 12;
        QTest::newRow("60 in 15") << 60 << 15;
        QTest::newRow("60 in 2") << 60 << 2;
        QTest::newRow("60 in 7") << 60 << 7;
        QTest::newRow("30 in 6") << 30 << 6;
        QTest::newRow("4 in 2") << 4 << 2;
    }

    void groupsFit()
    {
        QFETCH(int, students);
        QFETCH(int, groups);
        StageFixture fixture(Hour);
        GroupRun run = groupsRun(students, groups);
        fixture.presentation->start(run);
        finish(*fixture.presentation);
        checkDisplay(*fixture.presentation);
        // Without this count a stage with no cards would pass, as cardFaults finds nothing wrong
        // in an empty list.
        QCOMPARE(fixture.presentation->stage()->cards().size(), static_cast<std::size_t>(students));
        const QStringList faults = cardFaults(*fixture.presentation);
        QVERIFY2(faults.isEmpty(), qPrintable(lines(faults)));
        GroupStage& stage = *fixture.presentation->stage();
        const QStringList outside = stageControlsOutside(stage);
        QVERIFY2(outside.isEmpty(), qPrintable(lines(outside)));
        const QStringList cut = elidedTexts(stage);
        QVERIFY2(cut.isEmpty(), qPrintable(lines(cut)));
    }

    void speakingOrderOfSixtyFits()
    {
        StageFixture fixture(Hour);
        GroupRun run = orderRun(60);
        fixture.presentation->start(run);
        finish(*fixture.presentation);
        checkDisplay(*fixture.presentation);
        const QStringList faults = cardFaults(*fixture.presentation);
        QVERIFY2(faults.isEmpty(), qPrintable(lines(faults)));
        GroupStage& stage = *fixture.presentation->stage();
        // The last card must carry the sixtieth place. The prefix is held apart from the name, and
        // cardFaults looks only at names.
        QCOMPARE(stage.cards().back().prefix, QStringLiteral("60번째"));
        const QStringList outside = stageControlsOutside(stage);
        QVERIFY2(outside.isEmpty(), qPrintable(lines(outside)));
    }

    // The whole class picked: the list at the side still holds everyone.
    void pickedListOfSixtyFits()
    {
        // No hour here: the pick is started by the button and has to finish without presenter
        // steps, within the wait below.
        StageFixture fixture;
        std::vector<int> everyone = shuffledPositions(60, 3);
        // Leaves 59 students picked and one to go, so the click has a single possible outcome and
        // fills the list to its full length.
        everyone.pop_back();
        GroupRun run = pickRun(60, everyone);
        fixture.presentation->start(run);
        GroupStage& stage = *fixture.presentation->stage();
        stage.pickButton()->click();
        // The pick is added to this very run, not to a copy, so its size goes from 59 to 60 while
        // the events run. The run must therefore stay alive as long as the draw uses it.
        QTRY_COMPARE_WITH_TIMEOUT(run.picked.size(), std::size_t(60), 60000);
        QCOMPARE(stage.cards().size(), std::size_t(60));
        const QStringList faults = cardFaults(*fixture.presentation);
        QVERIFY2(faults.isEmpty(), qPrintable(lines(faults)));
        // The pick box is not among the stage's boxes that cardFaults goes through, so its
        // distance from the cards is checked here.
        for (const GroupStage::Card& card : stage.cards())
            QVERIFY2(!card.slot.intersects(stage.pickBox()), qPrintable(card.name));
        QVERIFY(QRectF(stage.rect()).contains(stage.pickBox()));
        const QStringList outside = stageControlsOutside(stage);
        QVERIFY2(outside.isEmpty(), qPrintable(lines(outside)));
        const QStringList cut = elidedTexts(stage);
        QVERIFY2(cut.isEmpty(), qPrintable(lines(cut)));
    }

    // A name longer than any card shrinks to the smallest type and is cut with "…"; the
    // other names stay whole.
    void aVeryLongNameIsCut()
    {
        StageFixture fixture(Hour);
        GroupRun run = groupsRun(60, 12);
        const std::string longName = longText(40);
        // Groups hold positions from 0 and the student list counts rows from 1, hence the + 1. The
        // name is set before the start so that the cards are laid out with it.
        run.document.students.setCell(run.groups[3][0] + 1, StudentList::Name, longName);
        fixture.presentation->start(run);
        finish(*fixture.presentation);
        const GroupStage& stage = *fixture.presentation->stage();
        int cut = 0;
        for (const GroupStage::Card& card : stage.cards()) {
            if (card.name != QString::fromStdString(longName))
                continue;
            ++cut;
            QVERIFY(card.shownName.endsWith(QStringLiteral("…")));
            // Cutting is the last resort: a shortened name at a larger size would mean it was cut
            // before it had shrunk all the way.
            QCOMPARE(card.pixelSize, GroupStage::SmallestPixelSize);
            // Measures the text in a bold font of the card's own size. Text and slot are both in
            // stage units, so no scale is applied.
            QVERIFY(QFontMetrics([&] {
                        QFont font;
                        font.setPixelSize(card.pixelSize);
                        font.setBold(true);
                        return font;
                    }())
                        .horizontalAdvance(card.shownName) <= card.slot.width());
        }
        // Exactly one card has the long name. If none matched, the checks inside the loop would
        // never run and the test would pass without testing anything.
        QCOMPARE(cut, 1);
    }
};

QTEST_MAIN(GroupStageLayoutTest)
#include "GroupStageLayoutTest.moc"
