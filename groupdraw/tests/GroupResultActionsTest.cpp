/*
 * Checks what can be done with a finished result: saving it as a round in the group file, printing
 * it, exporting it as CSV and storing it as a picture. A harness opens a sample in the start
 * window and makes the run, while scripted dialogs give answers queued beforehand and record what
 * was shown. An answer must therefore be queued before the call that asks for it. The results are
 * judged from outside, by reading the written files back and by running pdftotext and pdfinfo on
 * the printed PDF.
 */
#include "groupdraw/tests/GroupRunnerHarness.h"

#include "groupdraw/GroupResultActions.h"
#include "groupdraw/engine/GroupResultCsv.h"

#include "grouping/GroupingProblem.h"
#include "ui/PrintFailure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// Dialogs that look at the disk when "저장 성공!" is shown: what the file holds then.
class DiskWatchingDialogs : public ScriptedDialogs {
public:
    Answer message(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                   Buttons buttons = Buttons::Ok) override
    {
        // The file is read before the message is passed on, so the bytes are those on disk at the
        // moment success is announced.
        if (text == QStringLiteral("저장 성공!"))
            onDiskAtSuccess << fileBytes(watched);
        return ScriptedDialogs::message(parent, caption, text, icon, buttons);
    }

    // Has to be set before the save, since it is read when the message appears.
    QString watched;
    // Gets one entry for each success message, so its size also tells how often success was
    // announced.
    QList<QByteArray> onDiskAtSuccess;
};

QString pdfText(const QString& pdf)
{
    QProcess text;
    // The dash sends the text to standard output and -layout keeps columns side by side. The tool
    // must be on the path; if it cannot be started the text is empty and the checks on it fail.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished(-1);
    // Qt's PDF writer gives the space of the Korean font the code U+0001 in the text layer.
    return QString::fromUtf8(text.readAllStandardOutput()).replace(QChar(1), QLatin1Char(' '));
}

// Takes a position counted from 0, while rows count from 1: position 29 is the student in row 30.
QString nameOf(const GroupRun& run, int p)
{
    return QString::fromStdString(std::string(run.document.students.cell(p + 1, StudentList::Name)));
}

// The sample with "no repeats" off for the run, grouped and handed over.
void startSampleGroups(GroupRunner& runner, const QString& path)
{
    runner.open(path);
    QCheckBox* noRepeats = runner.child<QCheckBox>("noRepeatsRule");
    // A click runs the same handlers as the teacher's click would; setChecked would not send the
    // clicked signal. The check after it makes sure the box was on before and is off now.
    noRepeats->click();
    QVERIFY(!noRepeats->isChecked());
    QVERIFY(runner.startRun());
}

} // namespace

class GroupResultActionsTest : public QObject {
    Q_OBJECT

private slots:
    // "저장하기": the grouping is the file's newest round, dated today, it keeps every rule
    // the run kept, the history stays within M, "저장 성공!" comes once the file is on disk,
    // and a second save of the same run adds no second round.
    void saveAddsTheRoundWithinM()
    {
        GroupRunner runner;
        // Saving writes into the opened file, so the test works on a copy and leaves the sample as
        // it was.
        const QString path = runner.copy(sample("groups.kvg"), QStringLiteral("반.kvg"));
        const GroupDrawDocument before = readGroupFile(path);
        startSampleGroups(runner, path);
        DiskWatchingDialogs dialogs;
        dialogs.watched = path;
        // These actions get their own dialogs, so the recorded messages come from saving alone and
        // not from opening the file or starting the run.
        GroupResultActions actions(dialogs, runner.dates, runner.window.get());
        const GroupRun& run = runner.window->run();
        QVERIFY(actions.save(run));
        QCOMPARE(dialogs.messages(), QStringList {QStringLiteral("저장 성공!")});
        QCOMPARE(dialogs.shown().last().caption, QStringLiteral("모둠 정하기"));
        QCOMPARE(dialogs.onDiskAtSuccess.size(), 1);
        // Equal bytes mean that the file was complete before the message came and was not touched
        // afterwards.
        QCOMPARE(dialogs.onDiskAtSuccess.first(), fileBytes(path));

        const GroupDrawDocument saved = readGroupFile(path);
        // The history is full after the save, so adding a round has to push out the oldest once
        // the length is reached.
        QCOMPARE(saved.history.rounds.size(), std::size_t(before.rules.memoryLength));
        QCOMPARE(saved.history.rounds.front().date, std::string("2026-12-15"));
        QCOMPARE(saved.lastModified, std::string("2026-12-15"));
        std::vector<std::vector<int>> listGroups;
        // The run counts students from 0 and the file from 1, so a group of 0, 4 and 7 is saved as
        // 1, 5 and 8.
        for (const auto& group : run.groups) {
            listGroups.emplace_back();
            for (const int p : group)
                listGroups.back().push_back(p + 1);
        }
        QVERIFY(saved.history.rounds.front().groups == listGroups);
        // The new round is at the front and the older ones move back by one: with a length of 3,
        // the saved file holds the new round and then the first two of the old ones.
        QVERIFY(
            std::equal(saved.history.rounds.begin() + 1, saved.history.rounds.end(), before.history.rounds.begin()));
        QVERIFY(saved.rules == before.rules);
        QVERIFY(saved.students == before.students);
        // The problem is built from the file as it was before the save. With the saved history the
        // grouping would be measured against itself.
        const auto problem = GroupingProblem::fromDocument(before.students, before.rules, before.history, 6,
                                                           GroupRuleSet::all().without(GroupRule::NoRepeats));
        // If the problem had dropped a rule besides the one switched off, the check below would
        // pass too easily.
        QCOMPARE(problem.rules, GroupRuleSet::all().without(GroupRule::NoRepeats));
        QVERIFY(problem.keeps(groupOf(run.groups, 30)));

        QVERIFY(actions.save(run));
        // The second save reports success as well, but the history stays equal to the one after
        // the first.
        QVERIFY(readGroupFile(path).history == saved.history);
    }

    // Saved through the window's own actions, the start window takes the new history, so
    // the next run's check counts the saved grouping.
    void theWindowTakesTheSavedFile()
    {
        GroupRunner runner;
        const QString path = runner.copy(sample("groups.kvg"), QStringLiteral("반.kvg"));
        startSampleGroups(runner, path);
        QVERIFY(runner.window->actions()->save(runner.window->run()));
        // Without this the window would go on with the history it loaded, and the next run would
        // not know about the round just saved.
        QVERIFY(runner.window->loaded().history == readGroupFile(path).history);
        QCOMPARE(runner.child<QLabel>("dateLabel")->text(), QStringLiteral("2026-12-15"));
    }

    // A run from a student list asks where to save a new group file, which then remembers
    // the grouping; a save that fails is reported and never announced as saved.
    void saveFromAListAndFailures()
    {
        GroupRunner runner;
        runner.open(sample("class.kvl"));
        QVERIFY(runner.startRun());
        const QString target = runner.dir.filePath(QStringLiteral("새 모둠.kvg"));
        // Drops what opening and starting have recorded, so that the first dialog seen below is
        // the one asking where to save.
        runner.dialogs.clear();
        runner.dialogs.queuePath(target);
        QVERIFY(runner.window->actions()->save(runner.window->run()));
        QCOMPARE(runner.dialogs.shown().first().kind, ScriptedDialogs::Kind::SaveFile);
        QCOMPARE(runner.dialogs.messages(), QStringList {QStringLiteral("저장 성공!")});
        const GroupDrawDocument made = readGroupFile(target);
        QCOMPARE(made.students.studentCount(), 30);
        QCOMPARE(made.history.rounds.size(), std::size_t(1));
        // A student list brings no history length of its own, so the new file starts with 1, just
        // enough for the round it now holds.
        QCOMPARE(made.rules.memoryLength, 1);
        // The window has moved on to the new file, so a later save goes there.
        QCOMPARE(runner.child<QLineEdit>("filePathBox")->text(), target);

        runner.dialogs.clear();
        runner.dialogs.queueCancel();
        QVERIFY(runner.startRun());
        // The folder is removed only after the run has been made, which leaves the save as the
        // step that fails.
        QVERIFY(QDir(runner.dir.path()).removeRecursively());
        QVERIFY(!runner.window->actions()->save(runner.window->run()));
        // The list holds the error alone, so success was not announced as well.
        QCOMPARE(runner.dialogs.messages(), QStringList {QStringLiteral("저장하던 도중 오류가 발생하였습니다.")});
    }

    // "인쇄" through the printer dialog into a PDF: the groups with their members and the
    // leaders marked, the date and the title; the speaking order numbered; a cancelled
    // dialog prints nothing, a printer that fails is reported.
    void printsTheGroupsToPdf()
    {
        GroupRunner runner;
        const QString path = runner.copy(sample("groups.kvg"), QStringLiteral("반.kvg"));
        startSampleGroups(runner, path);
        const GroupRun& run = runner.window->run();
        GroupResultActions actions(runner.dialogs, runner.dates, runner.window.get());
        const QString pdf = runner.dir.filePath(QStringLiteral("groups.pdf"));
        // The printer belongs to the actions object and keeps these settings, so the later prints
        // in this test go to the same PDF.
        actions.printer().setOutputFormat(QPrinter::PdfFormat);
        actions.printer().setOutputFileName(pdf);

        runner.dialogs.queueCancel();
        QVERIFY(!actions.print(run));
        // A cancelled dialog must not even leave an empty file behind.
        QVERIFY(!QFile::exists(pdf));

        runner.dialogs.queuePrinterAccepted(true);
        QVERIFY(actions.print(run));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        info.waitForFinished(-1);
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("(A4)")));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("모둠 정하기 결과")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("2026년 12월 15일")));
        QVERIFY(text.contains(QStringLiteral("2학년 3반 과학 모둠")));
        for (std::size_t g = 0; g < run.groups.size(); ++g) {
            QVERIFY(text.contains(
                QStringLiteral("%1 (%2명)").arg(QString::fromStdString(run.groupNames[g])).arg(run.groups[g].size())));
            for (const int p : run.groups[g]) {
                const QString line = nameOf(run, p) + (p == run.leaders[g] ? QStringLiteral(" (모둠장)") : QString());
                QVERIFY2(text.contains(line), qPrintable(line));
            }
        }
        // Groups without a leader have -1 and are not counted. The marks in the text must equal
        // this number, so an ordinary member with a mark would be noticed.
        const int leaders = int(std::count_if(run.leaders.begin(), run.leaders.end(), [](int l) { return l >= 0; }));
        QVERIFY(leaders > 0);
        QCOMPARE(int(text.count(QStringLiteral("(모둠장)"))), leaders);

        // Only the mode and the order differ from the group run; the students are the same. The
        // order is filled backwards so that it cannot be confused with the class list.
        GroupRun order = run;
        order.mode = GroupRun::Mode::SpeakingOrder;
        for (int p = 29; p >= 0; --p)
            order.order.push_back(p);
        runner.dialogs.queuePrinterAccepted(true);
        QVERIFY(actions.print(order));
        const QString numbered = pdfText(pdf);
        QVERIFY(numbered.contains(QStringLiteral("발표 순서")));
        QVERIFY(numbered.contains(QStringLiteral("1번째")));
        QVERIFY(numbered.contains(QStringLiteral("30번째")));
        // The first entry is position 29, whose number in the list is 30, so the line has to pair
        // 1 with 30 and that student's name.
        QVERIFY(QRegularExpression(QStringLiteral("1번째\\s+30번 %1").arg(nameOf(run, 29))).match(numbered).hasMatch());

        QCOMPARE(runner.dialogs.messages(), QStringList());
        // The folder in this path does not exist, so the printer cannot open its output although
        // the dialog was accepted.
        actions.printer().setOutputFileName(runner.dir.filePath(QStringLiteral("없는 폴더/groups.pdf")));
        runner.dialogs.queuePrinterAccepted(true);
        QVERIFY(!actions.print(run));
        QCOMPARE(runner.dialogs.messages(), QStringList {PrintFailure::text(actions.printer())});
    }

    // A group longer than a page goes on over the next page: every member printed once, the
    // group's name again over the rest.
    void printsAGroupLongerThanAPage()
    {
        GroupRunner runner;
        GroupRun run;
        // This run is put together by hand, with no draw behind it; the harness only lends its
        // dialogs, dates, window and folder.
        run.document = classOf(90);
        run.groupNames = {"가", "나"};
        run.groups.resize(2);
        for (int p = 0; p < 90; ++p)
            run.groups[p < 80 ? 0 : 1].push_back(p);
        // Position 79 is student 80, the last of the long group, so the leader's mark is tested on
        // the continued part; the second group has no leader.
        run.leaders = {79, -1};
        GroupResultActions actions(runner.dialogs, runner.dates, runner.window.get());
        const QString pdf = runner.dir.filePath(QStringLiteral("long.pdf"));
        actions.printer().setOutputFormat(QPrinter::PdfFormat);
        actions.printer().setOutputFileName(pdf);
        runner.dialogs.queuePrinterAccepted(true);
        QVERIFY(actions.print(run));

        const QString text = pdfText(pdf);
        for (int s = 1; s <= 90; ++s) {
            // Both places take the same number. The space or line edge in front matters: without
            // it, number 1 would also be found inside the entry for 11.
            const QRegularExpression member(QStringLiteral("(^|\\s)%1번 학생%1(\\s|$)").arg(s));
            QVERIFY2(text.count(member) == 1, qPrintable(member.pattern()));
        }
        QVERIFY(text.contains(QStringLiteral("학생80 (모둠장)")));
        // The repeated heading gives the size of the whole group, 80, and not the number of
        // members still to come.
        QVERIFY2(text.contains(QStringLiteral("가 (80명, 계속)")), qPrintable(text));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        info.waitForFinished(-1);
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
        QVERIFY(pages.hasMatch());
        // An exact page count catches a blank extra page as well as members squeezed onto too few
        // pages.
        QCOMPARE(pages.captured(1).toInt(), 3);
    }

    // "CSV로 내보내기" writes the table's bytes; "그림으로 저장" a PNG of the given widget.
    void csvAndPicture()
    {
        GroupRunner runner;
        runner.open(sample("groups.kvg"));
        runner.child<QCheckBox>("noRepeatsRule")->click();
        QVERIFY(runner.startRun());
        GroupResultActions actions(runner.dialogs, runner.dates, runner.window.get());
        runner.dialogs.clear();
        const QString csv = runner.dir.filePath(QStringLiteral("모둠.csv"));
        runner.dialogs.queuePath(csv);
        QVERIFY(actions.exportCsv(runner.window->run()));
        const QByteArray bytes = fileBytes(csv);
        // The export has to pass the writer's bytes through unchanged; a file opened in text mode
        // could alter the line ends.
        QCOMPARE(bytes, QByteArray::fromStdString(GroupResultCsv::write(runner.window->run())));
        // These three bytes are the UTF-8 byte order mark, which tells a reader of the file that
        // the Korean text is UTF-8.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // The class has 30 students, so 31 line ends leave one line besides theirs.
        QCOMPARE(int(bytes.count("\r\n")), 31);
        QCOMPARE(runner.dialogs.shown().first().file.filter, QStringLiteral("CSV 파일(*.csv)|*.csv"));

        const QString png = runner.dir.filePath(QStringLiteral("모둠.png"));
        runner.dialogs.queuePath(png);
        // Any widget can be given; the window serves here because the test has no stage at hand.
        QVERIFY(actions.savePicture(runner.window.get()));
        QImage picture;
        QVERIFY(picture.loadFromData(fileBytes(png), "PNG"));
        QCOMPARE(picture.size(), runner.window->size());
        // The picture has to be opaque, so that it looks the same on any background.
        QVERIFY(!picture.hasAlphaChannel());

        runner.dialogs.queueCancel();
        QVERIFY(!actions.savePicture(runner.window.get()));
        // Unlike saving, neither export announces its success, and cancelling is not reported as
        // an error.
        QCOMPARE(runner.dialogs.messages(), QStringList());
    }
};

// Supplies main with a QApplication, which the window and the dialogs need.
QTEST_MAIN(GroupResultActionsTest)
#include "GroupResultActionsTest.moc"
