/*
 * Opens the viewer on a sample result in four states and checks its layout with layoutFaults().
 * The long-question state saves a changed copy into a temporary directory, so the sample itself
 * stays as it is.
 */
#include "ballot_results/ResultViewerWindow.h"

#include "core/DateSource.h"
#include "core/VoteResultFile.h"
#include "ui/ScriptedDialogs.h"
#include "ui/tests/support/ScreenFit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

class ResultViewerLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void windowFitsTheScreen_data()
    {
        QTest::addColumn<bool>("longQuestion");
        // Only "print" and "about" open a panel; any other text leaves the page uncovered.
        QTest::addColumn<QString>("panel");
        QTest::newRow("sample") << false << QString();
        QTest::newRow("499-byte question") << true << QString();
        QTest::newRow("print panel") << false << QStringLiteral("print");
        QTest::newRow("about panel") << false << QStringLiteral("about");
    }

    // The sample result, or the sample with a question as long as the file allows: every
    // control in reach, no text cut, the question inside its box.
    void windowFitsTheScreen()
    {
        QFETCH(bool, longQuestion);
        QFETCH(QString, panel);
        QTemporaryDir dir;
        QString path = QStringLiteral(KELVORA_SAMPLES "/vote-result.kvr");
        if (longQuestion) {
            VoteResult result;
            QVERIFY(VoteResultFile::load(path.toStdString(), result).opened);
            result.votes.items[0].question = longText(499);
            path = dir.filePath(QStringLiteral("long.kvr"));
            QVERIFY(VoteResultFile::save(QFile::encodeName(path).toStdString(), result, {2026, 3, 2}));
        }
        ScriptedDialogs dialogs;
        FixedDateSource dates(CivilDate {2026, 3, 2});
        ResultViewerWindow window(dialogs, dates);
        window.show();
        window.openPath(path);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A failed load or a load warning would show a message; without this check an unopened
        // file could pass as a well laid out empty page.
        QCOMPARE(dialogs.messages(), QStringList());
        // Shows that the 499 bytes survived saving and loading, so the layout is really tested
        // with the full length.
        if (longQuestion)
            QCOMPARE(window.result().votes.items[0].question, longText(499));
        if (panel == QLatin1String("print"))
            window.openPrintPanel();
        else if (panel == QLatin1String("about"))
            window.showAbout();
        // Measured last, after the window is exposed and the panel is open, so that the panel is
        // part of what is checked.
        const QStringList faults = layoutFaults(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(ResultViewerLayoutTest)
#include "ResultViewerLayoutTest.moc"
