/*
 * Opens a vote file in the real editor window and fails with the list layoutFaults() returns, if
 * it returns any. The data rows choose between the sample as it is, a longest question, and the
 * about panel shown on top.
 */
#include "ballot_edit/VoteEditorWindow.h"

#include "core/DateSource.h"
#include "core/VoteFile.h"
#include "ui/EditorMenu.h"
#include "ui/ScriptedDialogs.h"
#include "ui/tests/support/ScreenFit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

class VoteEditorLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void windowFitsTheScreen_data()
    {
        QTest::addColumn<bool>("longQuestion");
        QTest::addColumn<bool>("about");
        QTest::newRow("sample") << false << false;
        QTest::newRow("499-byte question") << true << false;
        QTest::newRow("about panel") << false << true;
    }

    // The sample vote, or the sample with a question as long as the file allows: every
    // control in reach, no text cut.
    void windowFitsTheScreen()
    {
        QFETCH(bool, longQuestion);
        QFETCH(bool, about);
        QTemporaryDir dir;
        QString path = QStringLiteral(KELVORA_SAMPLES "/vote.kve");
        if (longQuestion) {
            VoteDocument document;
            QVERIFY(VoteFile::load(path.toStdString(), document, VoteFile::Reader::Editor).opened);
            // The first item is the one on screen after opening, so the long text goes there.
            document.votes.items[0].question = longText(499);
            path = dir.filePath(QStringLiteral("long.kve"));
            QVERIFY(VoteFile::save(QFile::encodeName(path).toStdString(), document, {2026, 3, 2}));
        }
        ScriptedDialogs dialogs;
        FixedDateSource dates(CivilDate {2026, 3, 2});
        VoteEditorWindow window(dialogs, dates, dir.path());
        window.show();
        window.openPath(path);
        // Sizes and positions are measured once the window is exposed and its layout has been
        // applied.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A failed open would leave an empty new document, and the layout would be judged without
        // the sample's content.
        QCOMPARE(dialogs.messages(), QStringList());
        if (about) {
            auto* menu = window.findChild<EditorMenu*>();
            QVERIFY(menu);
            menu->showAbout();
        }
        const QStringList faults = layoutFaults(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(VoteEditorLayoutTest)
#include "VoteEditorLayoutTest.moc"
