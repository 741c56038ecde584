/*
 * Checks that the start window and the presentation in window mode fit the screen and cut off no
 * text. Both tests open the sample class through Runner and wait until the window is exposed
 * before measuring. The helpers return lists of faults, which are joined into the failure message,
 * so an empty list means a pass.
 */
#include "seatswap/tests/RunnerFixture.h"

#include "ui/tests/support/ScreenFit.h"

#include <QTableWidget>

using namespace kelvora;
using namespace kelvora::test;

namespace {

QString lines(const QStringList& faults)
{
    return faults.join(QLatin1Char('\n'));
}

} // namespace

class SeatRunnerLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void startWindowFitsTheScreen()
    {
        Runner runner;
        runner.window.openPath(QStringLiteral(KELVORA_SAMPLES "/seats.kvc"));
        QVERIFY(QTest::qWaitForWindowExposed(&runner.window));
        const QStringList outside = controlsOutside(runner.window);
        QVERIFY2(outside.isEmpty(), qPrintable(lines(outside)));
        const QStringList cut = elidedTexts(runner.window);
        QVERIFY2(cut.isEmpty(), qPrintable(lines(cut)));
    }

    void windowModeFitsTheScreen_data()
    {
        // The number is the index stored in the screen settings, not a size; the row names give
        // the sizes.
        QTest::addColumn<int>("resolution");
        QTest::newRow("800x598") << 0;
        QTest::newRow("1024x768") << 1;
    }

    // In window mode the stage, 1024x768 included, lies wholly on the screen, "시작 화면으로"
    // and all; the student list shows every cell of the sample class whole.
    void windowModeFitsTheScreen()
    {
        QFETCH(int, resolution);
        Runner runner;
        runner.settings.resolutionIndex = resolution;
        // Has to come before start(), because the edited index reaches the settings panel only
        // here.
        runner.applyScreen();
        runner.window.openPath(QStringLiteral(KELVORA_SAMPLES "/seats.kvc"));
        QVERIFY(runner.start());
        PresentationDisplay& display = *runner.window.display();
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        QVERIFY(display.windowMode());
        QVERIFY2(
            availableScreen().contains(display.frameGeometry()),
            qPrintable(
                QStringLiteral("%1 x %2").arg(display.frameGeometry().width()).arg(display.frameGeometry().height())));
        // The whole stage shows in the window.
        const QRect stage = display.mapFromScene(display.sceneRect()).boundingRect();
        // One pixel of slack on each side absorbs the rounding when scene coordinates are mapped
        // to whole pixels.
        QVERIFY(display.viewport()->rect().adjusted(-1, -1, 1, 1).contains(stage));

        QWidget& stageWidget = *display.stage();
        const QStringList outside = stageControlsOutside(stageWidget);
        QVERIFY2(outside.isEmpty(), qPrintable(lines(outside)));

        // The list is opened first, so that its cells are measured as shown.
        runner.button(&stageWidget, QStringLiteral("학생 목록"))->click();
        auto* students = stageWidget.findChild<QTableWidget*>();
        QVERIFY(students && students->isVisible());
        // An empty table would have no cut cells and pass the next check without proving anything.
        QVERIFY(students->rowCount() > 0);
        const QStringList cut = elidedCells(*students);
        QVERIFY2(cut.isEmpty(), qPrintable(lines(cut)));
    }
};

QTEST_MAIN(SeatRunnerLayoutTest)
#include "SeatRunnerLayoutTest.moc"
