#include "groupdraw/tests/GroupRunnerHarness.h"

#include "ui/tests/support/ScreenFit.h"

#include <QComboBox>

using namespace kelvora;
using namespace kelvora::test;

namespace {

QString lines(const QStringList& faults)
{
    return faults.join(QLatin1Char('\n'));
}

} // namespace

class GroupStartLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // With the sample open, in each mode, every control lies on the screen and no text is
    // cut; so it is with a student list open, whose summary says it has no rules.
    void startWindowFitsTheScreen_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("group file") << sample("groups.kvg");
        QTest::newRow("student list") << sample("class.kvl");
    }

    void startWindowFitsTheScreen()
    {
        QFETCH(QString, file);
        GroupRunner runner;
        QVERIFY(QTest::qWaitForWindowExposed(runner.window.get()));
        runner.open(file);
        QCOMPARE(runner.dialogs.messages(), QStringList());
        auto* modes = runner.child<QComboBox>("modeList");
        for (int mode = 0; mode < modes->count(); ++mode) {
            modes->setCurrentIndex(mode);
            runner.checkedText();
            // As the teacher sees it: laid out after the check's text came.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QStringList outside = controlsOutside(*runner.window);
            QVERIFY2(outside.isEmpty(), qPrintable(lines(outside)));
            const QStringList cut = elidedTexts(*runner.window);
            QVERIFY2(cut.isEmpty(), qPrintable(lines(cut)));
        }
    }

    // The settings panel lies inside the window.
    void settingsPanelFits()
    {
        GroupRunner runner;
        runner.button("settingsButton")->click();
        QWidget* panel = runner.child<QWidget>("settingsPanel");
        QVERIFY(panel->isVisible());
        QVERIFY(runner.window->rect().contains(panel->geometry()));
        const QStringList outside = controlsOutside(*runner.window);
        QVERIFY2(outside.isEmpty(), qPrintable(lines(outside)));
    }
};

QTEST_MAIN(GroupStartLayoutTest)
#include "GroupStartLayoutTest.moc"
