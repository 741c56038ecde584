/*
 * Opens the group editor on a sample file and checks that its layout holds, with ordinary and with
 * long names, and with the rules or about panel showing. The shared layoutFaults check is joined
 * by overlaps, which compares the controls of one widget pair by pair. Both return lines of text,
 * so a failing run prints every fault at once. A separate test first shows that overlaps itself
 * reports a covered control.
 */
#include "groupdraw_edit/GroupEditorWindow.h"
#include "groupdraw_edit/GroupRulesPanel.h"

#include "core/DateSource.h"
#include "core/GroupDrawFile.h"
#include "ui/ScriptedDialogs.h"
#include "ui/tests/support/ScreenFit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// Controls of one panel that cover each other: each visible control against every other
// that is neither inside it nor around it.
QStringList overlaps(QWidget& panel)
{
    // Visibility is asked relative to the panel, so the check also works on a panel that was never
    // shown, as in the first test.
    QList<QWidget*> controls;
    for (QWidget* widget : panel.findChildren<QWidget*>())
        if (widget->isVisibleTo(&panel) && isControl(widget) && !insideOwnerControl(widget))
            controls << widget;
    QStringList faults;
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            // A control lying inside another always shares its area, which is no fault.
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            // A widget's position is relative to its own parent; both rectangles are brought into
            // the panel's coordinates before they are compared.
            const QRect first(a->mapTo(&panel, QPoint(0, 0)), a->size());
            const QRect second(b->mapTo(&panel, QPoint(0, 0)), b->size());
            if (first.intersects(second))
                faults << QStringLiteral("%1 overlaps %2").arg(describe(a), describe(b));
        }
    return faults;
}

} // namespace

class GroupEditorLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // The overlap check sees a control placed over another, and nothing in a plain row.
    void overlapCheckSeesCoveredControls()
    {
        QWidget panel;
        panel.resize(300, 100);
        auto* first = new QPushButton(QStringLiteral("하나"), &panel);
        first->setGeometry(10, 10, 100, 30);
        auto* second = new QPushButton(QStringLiteral("둘"), &panel);
        second->setGeometry(120, 10, 100, 30);
        // The first button covers x 10 to 109 and the second starts at 120, so they stay apart.
        QCOMPARE(overlaps(panel), QStringList());
        // Now the second button starts at x 90 and y 20, inside the first one, which reaches x 109
        // and y 39. The pair is counted once because j starts after i.
        second->move(90, 20);
        QCOMPARE(overlaps(panel).size(), 1);
    }

    void windowFitsTheScreen_data()
    {
        // Qt Test runs windowFitsTheScreen once for each row below. An empty panel name means the
        // window as it looks after opening the file.
        QTest::addColumn<bool>("longNames");
        QTest::addColumn<QString>("panel");
        QTest::newRow("sample") << false << QString();
        QTest::newRow("sample, rules panel") << false << QStringLiteral("rules");
        QTest::newRow("sample, about panel") << false << QStringLiteral("about");
        QTest::newRow("long names") << true << QString();
        QTest::newRow("long names, rules panel") << true << QStringLiteral("rules");
    }

    // The sample group file, or the sample with long names and group names: every control
    // in reach, no control over another, no cell or label cut.
    void windowFitsTheScreen()
    {
        QFETCH(bool, longNames);
        QFETCH(QString, panel);
        QTemporaryDir dir;
        QString path = QStringLiteral(KELVORA_SAMPLES "/groups.kvg");
        if (longNames) {
            GroupDrawDocument document;
            QVERIFY(GroupDrawFile::load(path.toStdString(), document, GroupDrawFile::Reader::Editor).opened);
            // Every third student gets a name of three syllables and the others one of five, so
            // long and shorter names stand in the same list.
            for (int student = 1; student <= document.students.studentCount(); ++student)
                document.students.setCell(student, StudentList::Name,
                                          "남궁" + std::string(student % 3 ? "하늘빛" : "은"));
            document.settings.names = {"푸른 하늘 모둠", "새싹 모둠", "무지개 모둠"};
            // The changed copy goes into the temporary folder, leaving the sample as it is; dir
            // has to live as long as the window that opens the file.
            path = dir.filePath(QStringLiteral("long.kvg"));
            QVERIFY(GroupDrawFile::save(QFile::encodeName(path).toStdString(), document, {2026, 12, 1}));
        }
        ScriptedDialogs dialogs;
        // A fixed day keeps the run independent of the computer's clock.
        FixedDateSource dates(CivilDate {2026, 12, 15});
        GroupEditorWindow window(dialogs, dates, dir.path());
        window.show();
        window.openPath(path);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The scripted dialogs collect messages instead of stopping the test, so an empty list
        // here means the file opened without one.
        QCOMPARE(dialogs.messages(), QStringList());
        QWidget* shown = &window;
        if (panel == QLatin1String("rules")) {
            window.showRules();
            // From here the overlap check looks only inside the rules panel, not at the window's
            // controls around it.
            shown = &window.rulesPanel();
            QVERIFY(window.rect().contains(shown->geometry()));
        } else if (panel == QLatin1String("about")) {
            window.showAbout();
        }
        QStringList faults = layoutFaults(window);
        // With the about panel showing, shown still points to the whole window, and only
        // layoutFaults is applied.
        if (panel != QLatin1String("about"))
            faults << overlaps(*shown);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

// Supplies main with the application object that widgets need. The .moc include after it is
// required because a Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(GroupEditorLayoutTest)
#include "GroupEditorLayoutTest.moc"
