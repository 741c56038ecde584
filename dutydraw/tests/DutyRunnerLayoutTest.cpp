/*
 * Checks that the duty draw windows show their controls and text whole, using real widgets rather
 * than mocked geometry. One test drives the start window through a scripted file dialog, while the
 * other two build a stage directly and fill it with sample students or a long name. The layout
 * helpers return lists of offending items, so an empty list means a pass and a failure prints the
 * items.
 */
#include "dutydraw/DraggablePanel.h"
#include "dutydraw/DutyStage.h"
#include "dutydraw/DutyStartWindow.h"
#include "ui/tests/support/RecordingModuleStarter.h"

#include "core/DateSource.h"
#include "core/DutyDrawFile.h"
#include "ui/FittedTextLabel.h"
#include "ui/ScriptedDialogs.h"
#include "ui/tests/RecordingPlayer.h"
#include "ui/tests/support/ScreenFit.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

namespace {

QString lines(const QStringList& faults)
{
    return faults.join(QLatin1Char('\n'));
}

// The duty draw runner with the sample duty draw open.
class Runner {
public:
    Runner()
        : dates(CivilDate {2026, 12, 15})
        , services {{dialogs, modules, dates, RecordingPlayer::factory(sounds, 60000), dir.path(), dir.path()}, {}}
        , window(services)
    {
        window.show();
        // The path must be queued before the click, because click() runs the connected slots
        // before it returns.
        dialogs.queuePath(QStringLiteral(KELVORA_SAMPLES "/duties.kvt"));
        window.findChild<QPushButton*>(QStringLiteral("openFileButton"))->click();
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    FixedDateSource dates;
    RecordingModuleStarter modules;
    QStringList sounds;
    // Holds what the constructor builds from the members above, so it must stay declared after
    // them and before window, which is destroyed first.
    DutyRunnerServices services;
    DutyStartWindow window;
};

} // namespace

class DutyRunnerLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void startWindowFitsTheScreen()
    {
        Runner runner;
        QVERIFY(QTest::qWaitForWindowExposed(&runner.window));
        // The constructor checks nothing itself, so a message raised while opening the sample
        // surfaces here.
        QCOMPARE(runner.dialogs.messages(), QStringList());
        const QStringList outside = controlsOutside(runner.window);
        QVERIFY2(outside.isEmpty(), qPrintable(lines(outside)));
        const QStringList cut = elidedTexts(runner.window);
        QVERIFY2(cut.isEmpty(), qPrintable(lines(cut)));
    }

    // The stage's controls lie on the stage; the sample class's student list shows whole.
    void stageShowsTheSampleWhole()
    {
        DutyDrawDocument document;
        DutyDrawFile::load(KELVORA_SAMPLES "/duties.kvt", document, DutyDrawFile::Reader::Runner);
        // Guards the checks below: with an empty list, no cell could be cut and the test would
        // prove nothing.
        QVERIFY(document.students.studentCount() > 20);
        DutyStage stage(QStringLiteral(KELVORA_PROGRAM_DIR));
        stage.show();
        stage.showStudents(document.students);
        stage.studentPanel()->show();
        const QStringList outside = stageControlsOutside(stage);
        QVERIFY2(outside.isEmpty(), qPrintable(lines(outside)));
        const QStringList cut = elidedCells(*stage.findChild<QTableWidget*>(QStringLiteral("studentTable")));
        QVERIFY2(cut.isEmpty(), qPrintable(lines(cut)));
    }

    // A 40-byte duty name shows whole under the draw: it wraps and shrinks inside its box.
    void longDutyNameStaysInsideItsBox()
    {
        DutyStage stage(QStringLiteral(KELVORA_PROGRAM_DIR));
        stage.oneByOnePanel()->show();
        stage.show();
        const QString name = QStringLiteral("교실 뒤편 게시판과 사물함 정리 및 분리수거 담당");
        stage.dutyName()->setFullText(name);
        QVERIFY(!stage.dutyName()->cut());
        // simplified() turns line breaks into single spaces, so wrapping passes but lost
        // characters do not.
        QCOMPARE(stage.dutyName()->text().simplified(), name);
        const QRect box = stage.dutyName()->contentsRect();
        // The huge height leaves the text unconstrained vertically: three lines of 30 pixels
        // measure 90 and would fail in a box 80 high.
        const QRect drawn = stage.dutyName()->fontMetrics().boundingRect(
            QRect(box.topLeft(), QSize(box.width(), 100000)), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
            stage.dutyName()->text());
        QVERIFY(box.contains(drawn));
    }
};

QTEST_MAIN(DutyRunnerLayoutTest)
#include "DutyRunnerLayoutTest.moc"
