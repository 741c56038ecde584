/*
 * Tests the start window from opening a file, through the check before the start, to the launch or
 * its failure. Most cases prepare a document, open it through Runner, press the start button and
 * read the check panel's memo, result label and button. preStartCheckCases is the exception: it
 * feeds counts straight into PreStartCheck, with no window. Failures of the seating search arrive
 * later through the event loop, so those tests wait for the recorded dialog message.
 */
#include "seatswap/tests/RunnerFixture.h"

#include "seatswap/CheckPanel.h"
#include "seatswap/FileSummaryGroup.h"
#include "seatswap/PreStartCheck.h"
#include "seatswap/RunRulesGroup.h"
#include "ui/SeatingSettingsGroup.h"

#include "core/FileIo.h"
#include "ui/ColourValue.h"
#include "ui/StorableTextValidator.h"
#include "ui/tests/support/KeyboardTyping.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSlider>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// Keeps blank lines, so the list matches the memo line by line and its last entry is the tally of
// errors and warnings.
QStringList memoLines(const StartWindow& window)
{
    return window.checkPanel()->memo()->toPlainText().split(QLatin1Char('\n'));
}

// The file's bytes with one line replaced.
std::string replaceLine(std::string bytes, const std::string& from, const std::string& to)
{
    // Replaces the first match only. The callers include the section heading in the text they look
    // for, so equal digits elsewhere in the file are not hit. Text that is not found leaves the
    // bytes unchanged.
    const auto at = bytes.find(from);
    if (at != std::string::npos)
        bytes.replace(at, from.size(), to);
    return bytes;
}

} // namespace

class StartWindowTest : public QObject {
    Q_OBJECT

private slots:
    void openingShowsTheSummaryAndTheRunSettings()
    {
        Runner runner;
        QVERIFY(!runner.window.startButton()->isEnabled());
        auto document = smallClass();
        // These values differ from the ones smallClass() is otherwise saved with, and one flag
        // stays false among the true ones. A control that ignored the file, or ticked itself
        // regardless, would fail the comparison of settings below.
        document.settings = {SeatingSettings::LotDrawing, 4, 2, true, true, true, false, true};
        const QString path = runner.open(document);
        const StartWindow& window = runner.window;
        QCOMPARE(window.pathBox()->text(), path);
        QVERIFY(window.startButton()->isEnabled());
        FileSummaryGroup* summary = window.summary();
        // The totals follow from smallClass(): positions 1, 3 and 5 are boys and 2, 4 and 6 girls;
        // cells 0, 2 and 19 are boys' seats and 1, 18 and 20 girls' seats; all six seats are
        // taken.
        QCOMPARE(summary->studentsTotal()->text(), QStringLiteral("전체 6명"));
        QCOMPARE(summary->studentsLine()->text(), QStringLiteral("(남자 3명, 여자 3명)"));
        QCOMPARE(summary->seatsTotal()->text(), QStringLiteral("전체 6개"));
        QCOMPARE(summary->seatsLine()->text(), QStringLiteral("(남자 3개, 여자 3개)"));
        QCOMPARE(summary->placedTotal()->text(), QStringLiteral("전체 6명"));
        QCOMPARE(summary->dateLabel()->text(), QStringLiteral("2009-03-05"));
        QCOMPARE(summary->description(), QStringLiteral("3학년 2반"));
        QCOMPARE(window.runSettings()->settings(), document.settings);
        QVERIFY(runner.dialogs.messages().isEmpty());
    }

    void theDescriptionRefusesWhatTheFileCannotHold()
    {
        Runner runner;
        runner.open(smallClass());
        QLineEdit* box = runner.window.summary()->descriptionBox();
        clickField(box);
        // Moves the cursor behind the existing description, so the typed text is appended to it.
        pressKey(Qt::Key_End);
        typeKeys(QStringLiteral(" 😀봄"));
        // Just the emoji is refused. The space before it and the syllable after it are kept, so
        // one bad character does not discard the rest of the typing.
        QCOMPARE(box->text(), QStringLiteral("3학년 2반 봄"));
        QCOMPARE(runner.window.findChild<QLabel*>(QStringLiteral("DescriptionHint"))->text(),
                 StorableTextValidator::unencodableHint());
        QCOMPARE(runner.window.summary()->description(), QStringLiteral("3학년 2반 봄"));
    }

    void olderFilesLeaveTheLaterBoxesAsTheyWere()
    {
        Runner runner;
        SeatingSettingsGroup* settings = runner.window.runSettings();
        // All three boxes are ticked beforehand, so that a box the file does not cover can be told
        // from one the file sets to 0.
        settings->deskmateBox()->setChecked(true);
        settings->sameSeatBox()->setChecked(true);
        settings->hidePreviousBox()->setChecked(true);
        // Version 203 holds five settings; 206 holds six, and the rest of its line is skipped.
        const std::string bytes = SeatChangeFile::write(smallClass(), CivilDate {2009, 3, 5});
        std::string v203 = replaceLine(bytes, "@version@\r\n208", "@version@\r\n203");
        // The five values are method 2, order 3, speed 5, the gender box on, and a fifth that is
        // 0. None of them belongs to the three boxes ticked above, so those must stay ticked.
        v203 = replaceLine(v203, "@setup@\r\n0;0;3;0;0;0;0;0;", "@setup@\r\n2;3;5;1;0;");
        const QString path203 = runner.dir.filePath(QStringLiteral("v203.kvc"));
        QVERIFY(saveFileAtomically(path203.toStdString(), v203));
        runner.window.openPath(path203);
        QCOMPARE(settings->methodList()->currentIndex(), 2);
        QCOMPARE(settings->orderList()->currentIndex(), 3);
        QCOMPARE(settings->speedSlider()->value(), 5);
        QVERIFY(settings->noGenderBox()->isChecked());
        QVERIFY(settings->deskmateBox()->isChecked());
        QVERIFY(settings->sameSeatBox()->isChecked());
        QVERIFY(settings->hidePreviousBox()->isChecked());

        // Here the version number decides how much is read, not the length of the line. The line
        // still carries eight values: the sixth, 0, unticks the deskmate box, while the seventh
        // and eighth, also 0, are skipped and leave their boxes ticked.
        std::string v206 = replaceLine(bytes, "@version@\r\n208", "@version@\r\n206");
        v206 = replaceLine(v206, "@setup@\r\n0;0;3;0;0;0;0;0;", "@setup@\r\n0;0;3;0;0;0;0;0;");
        const QString path206 = runner.dir.filePath(QStringLiteral("v206.kvc"));
        QVERIFY(saveFileAtomically(path206.toStdString(), v206));
        runner.window.openPath(path206);
        QVERIFY(!settings->deskmateBox()->isChecked());
        QVERIFY(settings->sameSeatBox()->isChecked());
        QVERIFY(settings->hidePreviousBox()->isChecked());
    }

    void aFileThatCannotBeOpenedChangesNothing()
    {
        Runner runner;
        const QString path = runner.open(smallClass());
        // Taken as a copy, so that the later comparison is against the state before the failed
        // opening and not against the window's current document.
        const SeatChangeDocument before = runner.window.opened().document();
        runner.window.openPath(runner.dir.filePath(QStringLiteral("gone.kvc")));
        QCOMPARE(runner.dialogs.messages(), QStringList {QStringLiteral("파일을 열던 도중 오류가 발생하였습니다.")});
        QCOMPARE(runner.dialogs.shown().last().caption, QStringLiteral("자리바꾸기"));
        QCOMPARE(runner.window.pathBox()->text(), path);
        QVERIFY(runner.window.opened().document() == before);
        QVERIFY(runner.window.startButton()->isEnabled());

        // The same failure with nothing opened before: the path box keeps its prompt and the start
        // stays blocked, whereas above the earlier file remained usable.
        Runner fresh;
        fresh.window.openPath(fresh.dir.filePath(QStringLiteral("gone.kvc")));
        QCOMPARE(fresh.window.pathBox()->text(), QStringLiteral("(열어주세요)"));
        QVERIFY(!fresh.window.startButton()->isEnabled());
    }

    void valuesOutOfRangeAreBroughtIntoRange()
    {
        auto document = smallClass();
        document.grid.student[3] = 99; // not in the list of six
        document.grid.fixed[3] = 1;
        // Cell 3 is no seat in smallClass(), so it is made one here; the bad student number then
        // sits on an active, fixed seat.
        document.grid.active[3] = 1;
        document.grid.zoom = 10;
        document.settings.placementMethod = 7;
        document.settings.placementOrder = 12;
        document.settings.speed = 9;
        Runner runner;
        runner.open(document);
        const SeatChangeDocument& opened = runner.window.opened().document();
        QCOMPARE(opened.grid.student[3], 0);
        // The fixed mark goes together with the invalid student, leaving an ordinary empty seat.
        QCOMPARE(opened.grid.fixed[3], 0);
        QCOMPARE(opened.grid.zoom, 8);
        QCOMPARE(opened.settings.placementMethod, 0);
        QCOMPARE(opened.settings.placementOrder, 0);
        // Too high a speed is not cut to the nearest allowed value: 9 becomes 3, although the test
        // of older files shows that 5 is accepted.
        QCOMPARE(opened.settings.speed, 3);
        QCOMPARE(runner.window.runSettings()->speedSlider()->value(), 3);
    }

    void preStartCheckCases_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("boys");
        QTest::addColumn<int>("girls");
        QTest::addColumn<int>("boySeats");
        QTest::addColumn<int>("girlSeats");
        QTest::addColumn<bool>("noGender");
        QTest::addColumn<bool>("deskmate");
        QTest::addColumn<int>("method");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("result");

        const QString head = QStringLiteral("===자리바꾸기가 가능한지 확인합니다.===");
        // Closes the memo whenever the start is allowed, with or without warnings. The empty first
        // entry is the blank line before the verdict.
        const QStringList possible {QString(), QStringLiteral("* 검사 끝 - 자리바꾸기가 가능합니다."),
                                    QStringLiteral("* [시작]버튼을 눌러 자리바꾸기를 시작하세요.")};
        QTest::newRow("all equal") << QByteArray() << 3 << 3 << 3 << 3 << false << false << 0
                                   << (QStringList {head, QStringLiteral("* 남학생 수와 남자 자리 개수가 같습니다."),
                                                    QStringLiteral("* 여학생 수와 여자 자리 개수가 같습니다."),
                                                    QStringLiteral("* 학생 수와 자리 개수가 같습니다.")} +
                                       possible + QStringList {QStringLiteral("--Error:0, Warning:0")})
                                   << int(PreStartCheck::Result::Possible);
        // Without gender separation only the totals are compared: 10 students against 0 + 20 seats
        // gives one warning for spare seats. The missing boys' seats, which would otherwise be an
        // error, are not mentioned.
        QTest::newRow("no gender, no boys' seats")
            << QByteArray() << 10 << 0 << 0 << 20 << true << false << 0
            << (QStringList {head, QStringLiteral("* 남녀 구분 안하기 모드 입니다."),
                             QStringLiteral("[주의]학생 수보다 자리 개수가 많습니다.")} +
                possible + QStringList {QStringLiteral("--Error:0, Warning:1")})
            << int(PreStartCheck::Result::Warnings);
        // Three warnings add up here: 2 boys for 3 boys' seats, 4 students for 5 seats, and method
        // 2, the shuffle, which does not support the deskmate rule. Warnings alone still allow the
        // start.
        QTest::newRow("deskmate rule with shuffle")
            << QByteArray() << 2 << 2 << 3 << 2 << false << true << 2
            << (QStringList {
                    head, QStringLiteral("[주의]남학생 수보다 남자 자리 개수가 많습니다."),
                    QStringLiteral("* 여학생 수와 여자 자리 개수가 같습니다."),
                    QStringLiteral("[주의]학생 수보다 자리 개수가 많습니다."),
                    QStringLiteral("[주의]자동 뒤섞기 모드는 이전짝꿍과 또 안앉기 모드를 지원하지 않습니다.")} +
                possible + QStringList {QStringLiteral("--Error:0, Warning:3")})
            << int(PreStartCheck::Result::Warnings);
        // Equal totals do not make up for a shortage in one gender. There are 5 students and 5
        // seats, but 4 boys for 3 boys' seats is an error. One girl for 2 seats is a warning, and
        // so is the boy left over, since 3 + 1 = 4 of the 5 are placed.
        QTest::newRow("too many boys")
            << QByteArray() << 4 << 1 << 3 << 2 << false << false << 0
            << QStringList {head,
                            QStringLiteral("[Error]남학생 수가 남자 자리 개수보다 많습니다."),
                            QStringLiteral("[주의]여학생 수보다 여자 자리 개수가 많습니다."),
                            QStringLiteral("* 학생 수와 자리 개수가 같습니다."),
                            QStringLiteral("[주의]일부 학생이 자리에 배치되어 있지 않습니다."),
                            QString(),
                            QStringLiteral("[Error]검사 끝 - 자리바꾸기가 불가능합니다!"),
                            QStringLiteral("* 불가능 사유를 확인하시고, 편집기에서 수정하셔야 합니다."),
                            QStringLiteral("--Error:1, Warning:2")}
            << int(PreStartCheck::Result::Impossible);
    }

    void preStartCheckCases()
    {
        QFETCH(int, boys);
        QFETCH(int, girls);
        QFETCH(int, boySeats);
        QFETCH(int, girlSeats);
        QFETCH(bool, noGender);
        QFETCH(bool, deskmate);
        QFETCH(int, method);
        QFETCH(QStringList, lines);
        QFETCH(int, result);
        PreStartCheck::Input input;
        input.counts.boys = boys;
        input.counts.girls = girls;
        input.counts.boySeats = boySeats;
        input.counts.girlSeats = girlSeats;
        // Seats as many of each gender as there are seats for, so a shortage also shows up as
        // unplaced students.
        input.counts.placedBoys = std::min(boys, boySeats);
        input.counts.placedGirls = std::min(girls, girlSeats);
        // With genders ignored, everybody counts as placed. In the row with 10 boys and no boys'
        // seats, the minimum gives 0 + 0 placed; this makes it 10, so no warning about unplaced
        // students appears.
        if (noGender)
            input.counts.placedGirls = boys + girls;
        input.settings.noGenderSeparation = noGender;
        input.settings.notNextToPreviousDeskmate = deskmate;
        input.settings.placementMethod = method;
        const auto report = PreStartCheck::run(input);
        QStringList got;
        for (const std::string& line : report.lines)
            got << QString::fromStdString(line);
        // Compares the whole report, so the order of the lines and the blank one count too.
        QCOMPARE(got, lines);
        QCOMPARE(int(report.result), result);
    }

    void checkPanelShowsTheResultAndBlocksOnErrors()
    {
        Runner runner;
        runner.open(smallClass());
        runner.check();
        CheckPanel* panel = runner.window.checkPanel();
        QVERIFY(panel->isVisible());
        // The main panel is locked while the check panel is open, so settings cannot be changed by
        // hand under a finished check; closing the panel unlocks it.
        QVERIFY(!runner.window.mainPanel()->isEnabled());
        QCOMPARE(panel->resultLabel()->text(), QStringLiteral("자리바꾸기 가능!"));
        QCOMPARE(panel->resultLabel()->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QVERIFY(panel->startButton()->isEnabled());
        QCOMPARE(memoLines(runner.window).last(), QStringLiteral("--Error:0, Warning:0"));
        QTest::mouseClick(panel->closeButton(), Qt::LeftButton);
        QVERIFY(panel->isHidden());
        QVERIFY(runner.window.mainPanel()->isEnabled());

        // A missing picture of the teacher's own is an error; two warnings give brown.
        runner.window.runSettings()->deskmateBox()->setChecked(true);
        runner.window.runSettings()->sameSeatBox()->setChecked(true);
        runner.check();
        QCOMPARE(panel->resultLabel()->text(), QStringLiteral("확인 및 주의 요망!"));
        QCOMPARE(panel->resultLabel()->palette().color(QPalette::WindowText), ColourValue::toColor(79952));
        // Warnings change the label and its colour but do not block the start; the missing picture
        // below does.
        QVERIFY(panel->startButton()->isEnabled());
        QTest::mouseClick(panel->closeButton(), Qt::LeftButton);
        MediaChoice picture;
        picture.custom = true;
        // Nothing has written this file, so the path points into an existing folder at a picture
        // that is not there.
        picture.path = runner.dir.filePath(QStringLiteral("none.jpg")).toStdString();
        runner.window.runSettings()->picture()->setChoice(picture);
        runner.check();
        QVERIFY(memoLines(runner.window).contains(QStringLiteral("[Error]배경화면 파일을 찾을 수 없습니다.")));
        // Both boxes are still ticked from the step before, so this also shows that one error
        // outweighs the warnings.
        QCOMPARE(panel->resultLabel()->text(), QStringLiteral("자리바꾸기 불가능!"));
        QCOMPARE(panel->resultLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(!panel->startButton()->isEnabled());
    }

    void studentsOfAnotherGenderBlockTheStart()
    {
        Runner runner;
        // The second pupil's gender is the short form, which is not accepted in place of the full
        // word. The name contains markup to show that the memo prints it literally instead of
        // rendering it.
        runner.open(classroom({{"1", "가", "남자"}, {"2", "<b>나</b>", "남"}, {"3", "다", "여자"}},
                              {{0, 0, 1}, {1, 0, 2}, {2, 1, 3}}));
        runner.check();
        QVERIFY(memoLines(runner.window)
                    .contains(QStringLiteral("[Error]2번째 학생(<b>나</b>)의 성별이 남자나 여자가 아닙니다.")));
        QVERIFY(!runner.window.checkPanel()->startButton()->isEnabled());
    }

    void engineFailureReturnsToTheMainPanel()
    {
        // One movable seat and its previous owner: nobody else can take it.
        auto document = classroom({{"1", "가", "남자"}}, {{0, 0, 1}});
        document.settings.notOnSameSeatAgain = true;
        Runner runner;
        runner.open(document);
        QTest::mouseClick(runner.window.startButton(), Qt::LeftButton);
        QTest::mouseClick(runner.window.checkPanel()->startButton(), Qt::LeftButton);
        // The search has only begun at this point: the loading panel shows straight after the
        // click, and the failure is reported once events are processed. Runner's start() would not
        // fit here, as it waits for a presentation that does not come.
        QVERIFY(runner.window.loadingPanel()->isVisible());
        QVERIFY(QTest::qWaitFor([&] { return !runner.dialogs.messages().isEmpty(); }, 10000));
        QCOMPARE(runner.dialogs.shown().last().caption, QStringLiteral("Kelvora 자리바꾸기"));
        QCOMPARE(runner.dialogs.shown().last().icon, Dialogs::Icon::Error);
        QVERIFY(runner.dialogs.messages().last().startsWith(QStringLiteral("해당 설정을 적용하여")));
        QVERIFY(runner.window.loadingPanel()->isHidden());
        QVERIFY(runner.window.checkPanel()->isHidden());
        // After the message the window is back where it was before the check, ready for another
        // try with other settings.
        QVERIFY(runner.window.mainPanel()->isEnabled());
        QVERIFY(!runner.window.display()->isVisible());
    }

    void theCheckListsTheRulesAndNamesTheOneTheLayoutBreaks()
    {
        auto document = smallClass();
        // Four front students for the three seats of the front row, two of them girls for
        // its one girls' seat.
        document.rules.frontStudents = {1, 2, 3, 4};
        document.rules.keptApart = {{5, 6, SeatingRuleList::Distance::Around}};
        Runner runner;
        runner.open(document);
        RunRulesGroup* rules = runner.window.runRules();
        QVERIFY(rules->frontBox()->isChecked());
        QVERIFY(rules->keptApartBox()->isChecked());
        // The document has no remembered deskmates, so there is nothing this box could switch.
        QVERIFY(!rules->memoryBox()->isEnabled());
        runner.check();
        const QStringList lines = memoLines(runner.window);
        QVERIFY(lines.contains(QStringLiteral("* 자리 규칙: 짝 금지 0쌍, 주변 금지 1쌍")));
        QVERIFY(lines.contains(QStringLiteral("* 자리 규칙: 앞자리 학생 4명(앞 1줄)")));
        QVERIFY(lines.contains(QStringLiteral("[Error]앞자리 학생 4명이 앞 1줄의 자리 3개보다 많습니다.")));
        QVERIFY(lines.contains(QStringLiteral("[Error]앞자리 여학생 2명이 앞 1줄의 여자 자리 1개보다 많습니다.")));
        QVERIFY(!runner.window.checkPanel()->startButton()->isEnabled());
        QTest::mouseClick(runner.window.checkPanel()->closeButton(), Qt::LeftButton);

        // Switched off for this run, the front rule is neither listed nor checked.
        rules->frontBox()->click();
        runner.check();
        QVERIFY(!memoLines(runner.window).contains(QStringLiteral("* 자리 규칙: 앞자리 학생 4명(앞 1줄)")));
        // The kept-apart pair is still switched on, so the front rule alone had blocked the start.
        QVERIFY(runner.window.checkPanel()->startButton()->isEnabled());
    }

    // Remembered deskmates count only under the deskmate rule: without it their box is
    // unticked and disabled, and its tooltip says why; the teacher's own tick comes back
    // with the rule.
    void theMemoryBoxFollowsTheDeskmateRule()
    {
        auto document = smallClass();
        document.rules.memoryLength = 2;
        // One past seating with a single pair. The texts below count what is recorded, 1 seating
        // and 1 pair, and not the length of 2 set above.
        document.rules.memory = {{{1, 4}}};
        Runner runner;
        runner.open(document);
        RunRulesGroup* rules = runner.window.runRules();
        QCheckBox* memory = rules->memoryBox();
        QCheckBox* deskmate = runner.window.runSettings()->deskmateBox();
        const QString reason = QStringLiteral(
            "\"이전 짝꿍과 또 안앉게 하기\"가 꺼져 있어 지난 짝꿍 기억을 쓰지 않습니다.");
        const QString memoryLine = QStringLiteral("* 자리 규칙: 지난 1번의 짝꿍 1쌍 기억");
        QVERIFY(!deskmate->isChecked());
        QVERIFY(!memory->isEnabled());
        QVERIFY(!memory->isChecked());
        QCOMPARE(memory->toolTip(), reason);
        QCOMPARE(memory->text(), QStringLiteral("지난 1번의 짝꿍 기억"));

        deskmate->click();
        QVERIFY(memory->isEnabled());
        // The box ticks itself when the rule comes on, as the teacher has not unticked it yet.
        QVERIFY(memory->isChecked());
        QVERIFY(memory->toolTip() != reason);
        runner.check();
        QVERIFY(memoLines(runner.window).contains(memoryLine));
        QTest::mouseClick(runner.window.checkPanel()->closeButton(), Qt::LeftButton);

        // Unticks the memory by hand, then switches the rule off and on. The box must come back
        // enabled but unticked, which shows that the teacher's choice outlives the time it was
        // disabled.
        memory->click();
        deskmate->click();
        QVERIFY(!memory->isEnabled());
        QCOMPARE(memory->toolTip(), reason);
        deskmate->click();
        QVERIFY(memory->isEnabled());
        QVERIFY(!memory->isChecked());
        runner.check();
        QVERIFY(!memoLines(runner.window).contains(memoryLine));
        QTest::mouseClick(runner.window.checkPanel()->closeButton(), Qt::LeftButton);

        // A file with the rule on shows the box ticked; one without memory cannot tick it.
        document.settings.notNextToPreviousDeskmate = true;
        // Opening a file starts afresh: the box is ticked again although it was unticked by hand
        // just before.
        runner.open(document);
        QVERIFY(memory->isEnabled());
        QVERIFY(memory->isChecked());
        // The rule and the memory length stay set, so the empty record alone disables the box, and
        // the tooltip gives that reason instead of the earlier one.
        document.rules.memory.clear();
        runner.open(document);
        QVERIFY(!memory->isEnabled());
        QVERIFY(!memory->isChecked());
        QCOMPARE(memory->toolTip(), QStringLiteral("이 파일에는 기억된 지난 짝꿍이 없습니다."));
    }

    void aSearchWithoutSeatingNamesTheRuleAndRunsWithItSwitchedOff()
    {
        // The boys' seats 0, 2 and 19: 19 is around both others, so three boys kept around-
        // apart from one another find no seating, which only the search can tell.
        auto document = smallClass();
        const auto around = SeatingRuleList::Distance::Around;
        // Three boys for three boys' seats passes the count, yet one of them must take cell 19,
        // next to both others. Since each pair is forbidden, any arrangement breaks a rule. The
        // check therefore allows the start and the search fails.
        document.rules.keptApart = {{1, 3, around}, {1, 5, around}, {3, 5, around}};
        Runner runner;
        runner.open(document);
        runner.check();
        QVERIFY(runner.window.checkPanel()->startButton()->isEnabled());
        QTest::mouseClick(runner.window.checkPanel()->startButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !runner.dialogs.messages().isEmpty(); }, 10000));
        QVERIFY(runner.dialogs.messages().last().startsWith(QStringLiteral("해당 설정을 적용하여")));
        // The general failure text comes first and the rule that could not be met last, after a
        // blank line.
        QVERIFY(runner.dialogs.messages().last().endsWith(
            QStringLiteral("\n\n* 짝 금지·주변 금지 규칙을 모두 지키는 자리배치가 없습니다.")));
        QVERIFY(!runner.window.display()->isVisible());

        // Switching the rule off for this run is enough, with the file left as it is; start()
        // opens a new check from the main panel.
        runner.window.runRules()->keptApartBox()->click();
        QVERIFY(runner.start());
    }

    void theEditorStartsOrIsReported()
    {
        Runner runner;
        // Has to be watching before the first click, so that a quit request after the failed
        // launch would be counted.
        QSignalSpy quit(&runner.window, &StartWindow::quitRequested);
        runner.starter.succeeds = false;
        QPushButton* editor = runner.button(runner.window.mainPanel(), QStringLiteral("자리바꾸기 편집기 실행"));
        QTest::mouseClick(editor, Qt::LeftButton);
        // A failed launch must keep this window open and show a message; only the successful one
        // below asks to quit.
        QCOMPARE(quit.count(), 0);
        QCOMPARE(runner.dialogs.messages(),
                 QStringList {ModuleStarter::failureText(runner.dir.filePath(QStringLiteral("seatswap_edit")))});
        runner.starter.succeeds = true;
        QTest::mouseClick(editor, Qt::LeftButton);
        QCOMPARE(quit.count(), 1);
        // The editor is looked up in the program folder, which Runner sets to its temporary folder
        // by default. The list also holds the refused attempt, so the last entry is the one that
        // succeeded.
        QCOMPARE(runner.starter.started.last(), runner.dir.filePath(QStringLiteral("seatswap_edit")));
    }
};

QTEST_MAIN(StartWindowTest)
#include "StartWindowTest.moc"
