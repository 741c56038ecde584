#include "kelvora/AboutPanel.h"
#include "kelvora/LauncherModules.h"
#include "kelvora/ProgramTable.h"

#include <QTest>

#include <array>

using kelvora::LauncherModule;
using kelvora::ProgramKind;
using kelvora::ProgramRow;

// The launcher's modules come from the program table: a new activity is a runner row and an
// editor row, and both find their group, their button's place and their tray item.
class LauncherModulesTest : public QObject {
    Q_OBJECT
private slots:
    void newRowsJoinTheirGroups();
    void buttonsFollowTheirPlacesAndTrayItemsTheRows();
    void theSuiteStartsEveryRunnerEditorAndViewer();
    void aboutPanelListsEveryRowsVersion();
};

namespace {

QStringList programs(const std::vector<LauncherModule>& modules, LauncherModule::Group group)
{
    QStringList names;
    for (const LauncherModule& module : modules)
        if (module.group == group)
            names << module.program;
    return names;
}

} // namespace

void LauncherModulesTest::newRowsJoinTheirGroups()
{
    // The group draw rows stand after the networked vote's in the table; their places put
    // them last in each group.
    const std::vector<LauncherModule>& modules = kelvora::launcherModules();
    QCOMPARE(modules.size(), std::size_t {10});
    QCOMPARE(programs(modules, LauncherModule::Group::Activities),
             QStringList({"seatswap", "ballot", "dutydraw", "netballot_host", "groupdraw"}));
    QCOMPARE(programs(modules, LauncherModule::Group::Editors),
             QStringList({"seatswap_edit", "dutydraw_edit", "ballot_edit", "ballot_results", "groupdraw_edit"}));
    // The activities stand before the editors, as the buttons' groups do.
    QCOMPARE(modules[4].program, QStringLiteral("groupdraw"));
    QCOMPARE(modules[4].button, QStringLiteral("모둠 정하기"));
    QCOMPARE(modules[4].trayItem, QStringLiteral("모둠 정하기(&G)"));
    QCOMPARE(modules[9].trayItem, QStringLiteral("모둠 정하기 편집기(&G)"));
    QCOMPARE(modules[9].tableRow, 10);
}

void LauncherModulesTest::buttonsFollowTheirPlacesAndTrayItemsTheRows()
{
    // Rows in any order: the places give the buttons' order, the rows the tray's.
    const std::array<ProgramRow, 4> rows {{
        {"third", "셋째", ProgramKind::Runner, "1.00", 3, 'C'},
        {"viewer", "보기", ProgramKind::Viewer, "1.00", 1, 'V'},
        {"first", "첫째", ProgramKind::Runner, "1.00", 1, 'A'},
        {"second", "둘째", ProgramKind::Runner, "1.00", 2, 'B'},
    }};
    const std::vector<LauncherModule> modules = kelvora::launcherModulesOf(rows);
    QStringList order;
    QList<int> tableRows;
    for (const LauncherModule& module : modules) {
        order << module.program;
        tableRows << module.tableRow;
    }
    QCOMPARE(order, QStringList({"first", "second", "third", "viewer"}));
    QCOMPARE(tableRows, QList<int>({2, 3, 0, 1}));
    QCOMPARE(modules[3].group, LauncherModule::Group::Editors);
}

void LauncherModulesTest::theSuiteStartsEveryRunnerEditorAndViewer()
{
    // The launcher itself and the students' client are rows too, but never started.
    QStringList started;
    for (const LauncherModule& module : kelvora::launcherModules())
        started << module.program;
    for (const ProgramRow& row : kelvora::programTable) {
        const bool startable =
            row.kind == ProgramKind::Runner || row.kind == ProgramKind::Editor || row.kind == ProgramKind::Viewer;
        QCOMPARE(started.contains(QString::fromUtf8(row.folder)), startable);
    }
    QCOMPARE(started.size(), 10);
}

void LauncherModulesTest::aboutPanelListsEveryRowsVersion()
{
    QString lines;
    for (const ProgramRow& row : kelvora::programTable)
        lines += QStringLiteral("  · %1  v %2\n").arg(QString::fromUtf8(row.caption), QString::fromUtf8(row.version));
    const QString about = kelvora::AboutPanel::aboutText(QStringLiteral("v 2.09"));
    QVERIFY(about.contains(QStringLiteral("[모듈 버전]\n  · Kelvora 2 Main  v 2.09\n  · 자리바꾸기  v 2.08\n")));
    QVERIFY(about.contains(QStringLiteral("[모듈 버전]\n") + lines + QStringLiteral("\n[업데이트 내역]\n")));
}

QTEST_MAIN(LauncherModulesTest)
#include "LauncherModulesTest.moc"
