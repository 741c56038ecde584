/*
 * Opens a duty file in the editor window and asks layoutFaults() whether everything fits. One test
 * runs over four data rows: the sample as it is, the sample with a long duty name, and the sample
 * with the print or the about panel open. Scripted dialogs and a fixed date keep a run from
 * waiting for a user or depending on the day.
 */
#include "dutydraw_edit/DutyEditorWindow.h"

#include "core/DateSource.h"
#include "core/DutyDrawFile.h"
#include "ui/ScriptedDialogs.h"
#include "ui/tests/support/ScreenFit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

class DutyEditorLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void windowFitsTheScreen_data()
    {
        // `panel` names the panel to open over the window; empty means none.
        QTest::addColumn<bool>("longName");
        QTest::addColumn<QString>("panel");
        QTest::newRow("sample") << false << QString();
        QTest::newRow("40-byte duty name") << true << QString();
        QTest::newRow("print panel") << false << QStringLiteral("print");
        QTest::newRow("about panel") << false << QStringLiteral("about");
    }

    // The sample duties, or the sample with a duty name as long as the file allows: every
    // control in reach, no cell or label cut.
    void windowFitsTheScreen()
    {
        QFETCH(bool, longName);
        QFETCH(QString, panel);
        QTemporaryDir dir;
        QString path = QStringLiteral(KELVORA_SAMPLES "/duties.kvt");
        if (longName) {
            // The changed copy goes into the temporary folder, so the sample on disk stays as it
            // is for the other rows.
            DutyDrawDocument document;
            QVERIFY(DutyDrawFile::load(path.toStdString(), document, DutyDrawFile::Reader::Editor).opened);
            document.duties.setCell(1, DutyList::Duty, longText(40));
            path = dir.filePath(QStringLiteral("long.kvt"));
            QVERIFY(DutyDrawFile::save(QFile::encodeName(path).toStdString(), document, {2026, 3, 2}));
        }
        ScriptedDialogs dialogs;
        FixedDateSource dates(CivilDate {2026, 3, 2});
        DutyEditorWindow window(dialogs, dates, dir.path());
        window.show();
        window.openPath(path);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // An error message on opening would mean that the wrong duties are being measured, so it
        // ends the test here.
        QCOMPARE(dialogs.messages(), QStringList());
        // Opened after the window is exposed and filled, so that the panel is measured over the
        // finished window.
        if (panel == QLatin1String("print"))
            window.showPrintPanel();
        else if (panel == QLatin1String("about"))
            window.showAbout();
        // Joined into one message, so a failing run lists all the faults found at once.
        const QStringList faults = layoutFaults(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(DutyEditorLayoutTest)
#include "DutyEditorLayoutTest.moc"
