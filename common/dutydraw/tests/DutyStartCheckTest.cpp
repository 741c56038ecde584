/*
 * Checks the text and counts of the report that DutyStartCheck::run() makes before a draw, and the
 * tick-by-tick moves of DutyStageMotion. The report tests build small student and duty lists with
 * the two helpers and compare the lines that come back. The motion tests feed each returned value
 * into the next step until the move says it is done, then pin single steps to exact numbers.
 */
#include "dutydraw/DutyStartCheck.h"
#include "dutydraw/DutyStageMotion.h"

#include <gtest/gtest.h>

using namespace kelvora;

namespace {

// Data rows start at 1, so the list gets one row more than there are genders. Each name carries
// its row number, which lets the warnings be matched to rows: row 2 is "학생2".
StudentList studentsWithGenders(const std::vector<std::string>& genders)
{
    StudentList list(static_cast<int>(genders.size()) + 1, StudentList::Columns);
    for (std::size_t i = 0; i < genders.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        list.setCell(row, StudentList::Position, std::to_string(row));
        list.setCell(row, StudentList::Name, "학생" + std::to_string(row));
        list.setCell(row, StudentList::Gender, genders[i]);
    }
    return list;
}

// Every duty is still undrawn, with Nobody and number "0". A count of 0 leaves just row 0, which
// the "no duties" case relies on.
DutyList dutyRows(int count)
{
    DutyList list(count + 1, DutyList::Columns);
    for (int row = 1; row <= count; ++row) {
        list.setCell(row, DutyList::Student, DutyList::Nobody);
        list.setCell(row, DutyList::StudentNo, "0");
    }
    return list;
}

const std::string Title = "===당번정하기가 가능한지 확인합니다.===";
// Expected in a report with at least one error, between the blank line and the totals.
const std::string Blocked = "* 불가능 사유를 확인하시고, 편집기에서 수정하셔야 합니다.";

} // namespace

TEST(DutyStartCheck, ReportsCountsAndMediaInOrder)
{
    const std::string boy = StudentList::Boy;
    const std::string girl = StudentList::Girl;
    const struct {
        const char* name;
        std::vector<std::string> genders;
        int duties;
        // The second and third flags concern the music, the last two the wallpaper. The pair true,
        // false gives an error in "custom files missing", but with the first flag true the same
        // music pair adds no line.
        DutyStartCheck::Media media;
        std::vector<std::string> lines;
        int errors;
    } cases[] = {
        {"more students",
         {boy, girl, boy},
         2,
         {},
         {Title, "* 당번 개수보다 학생 수가 많습니다.", "", "--Error:0, Warning:0"},
         0},
        {"equal counts",
         {boy, girl},
         2,
         {},
         {Title, "* 당번 개수와 학생 수가 같습니다.", "", "--Error:0, Warning:0"},
         0},
        {"too many duties",
         {boy, girl},
         3,
         {},
         {Title, "[Error]당번 개수가 학생 수보다 많습니다.", "", Blocked, "--Error:1, Warning:0"},
         1},
        {"no duties",
         {boy},
         0,
         {},
         {Title, "* 당번 개수보다 학생 수가 많습니다.", "[Error]정할 당번이 하나도 없습니다.", "", Blocked,
          "--Error:1, Warning:0"},
         1},
        {"custom files found",
         {boy, boy},
         1,
         {false, true, true, true, true},
         {Title, "* 당번 개수보다 학생 수가 많습니다.", "* 사용자 지정 배경음악 파일이 존재합니다.",
          "* 사용자 지정 배경화면 파일이 존재합니다.", "", "--Error:0, Warning:0"},
         0},
        {"custom files missing",
         {boy, boy},
         3,
         {false, true, false, true, false},
         {Title, "[Error]당번 개수가 학생 수보다 많습니다.", "[Error]배경음악 파일을 찾을 수 없습니다.",
          "[Error]배경화면 파일을 찾을 수 없습니다.", "", Blocked, "--Error:3, Warning:0"},
         3},
        {"sounds off skip the music",
         {boy, boy},
         1,
         {true, true, false, false, false},
         {Title, "* 당번 개수보다 학생 수가 많습니다.", "", "--Error:0, Warning:0"},
         0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto report = DutyStartCheck::run(studentsWithGenders(test.genders), dutyRows(test.duties), test.media);
        // Comparing the whole vector checks the order and the blank line as well as the wording.
        EXPECT_EQ(report.lines, test.lines);
        EXPECT_EQ(report.errors, test.errors);
        EXPECT_EQ(report.canStart(), test.errors == 0);
    }
}

TEST(DutyStartCheck, ListsEveryStudentWhoseGenderTheOneByOneDrawDoesNotCount)
{
    // Rows 2 and 4 are the ones to be reported: "남" is expected to count no more than an empty
    // cell does.
    const auto students = studentsWithGenders({StudentList::Boy, "남", StudentList::Girl, ""});
    const auto report = DutyStartCheck::run(students, dutyRows(1), {});

    EXPECT_EQ(DutyStartCheck::rowsWithoutGender(students), (std::vector<int> {2, 4}));
    EXPECT_EQ(report.warnings, 2);
    EXPECT_TRUE(report.canStart());
    // An assertion rather than an expectation, because the lines below index into the vector and
    // must not run on a shorter report.
    ASSERT_EQ(report.lines.size(), 6u);
    // rfind() with position 0 matches at the start alone, so this tests a prefix and leaves the
    // rest of the warning's wording open.
    EXPECT_EQ(report.lines[2].rfind("[Warning]2번째 학생(학생2)", 0), 0u) << report.lines[2];
    EXPECT_EQ(report.lines[3].rfind("[Warning]4번째 학생(학생4)", 0), 0u) << report.lines[3];
    EXPECT_EQ(report.lines.back(), "--Error:0, Warning:2");
}

TEST(DutyStageMotion, EveryMoveArrivesAndStopsAtItsEnd)
{
    const struct {
        const char* name;
        DutyStageMotion::Step (*step)(int);
        int from;
        int to;
    } moves[] = {
        {"grow", DutyStageMotion::grow, 0, DutyStageMotion::PanelHeight},
        {"hide grid", DutyStageMotion::hideGrid, DutyStageMotion::GridHeight, 0},
        {"show grid", DutyStageMotion::showGrid, 0, DutyStageMotion::GridHeight},
        {"slide up", DutyStageMotion::slideUp, DutyStageMotion::PanelTop, DutyStageMotion::RaisedPanelTop},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.name);
        int value = move.from;
        // The cap of 1000 ticks ends the loop for a move that is never done, so the test fails
        // instead of hanging.
        int ticks = 0;
        DutyStageMotion::Step step;
        do {
            step = move.step(value);
            // Every tick moves toward the end, never past it.
            EXPECT_NE(step.value, value);
            // Distances to the end are compared, so one check serves moves that count up and moves
            // that count down.
            EXPECT_LE(std::abs(step.value - move.to), std::abs(value - move.to));
            value = step.value;
        } while (!step.done && ++ticks < 1000);
        EXPECT_TRUE(step.done);
        EXPECT_EQ(value, move.to);
        EXPECT_LT(ticks, 100);
    }
}

TEST(DutyStageMotion, StepsFollowTheirFormulas)
{
    // Growing from 0 adds 2; at 225 the step is widest (0 + 22 + 2 from 225 - 0).
    EXPECT_EQ(DutyStageMotion::grow(0).value, 2);
    EXPECT_EQ(DutyStageMotion::grow(225).value, 225 + 22 + 2);
    // The step shrinks again near the end: 3 at 440 against 24 at 225.
    EXPECT_EQ(DutyStageMotion::grow(440).value, 443);
    EXPECT_TRUE(DutyStageMotion::grow(448).done);
    EXPECT_EQ(DutyStageMotion::hideGrid(418).value, 416);
    // Hiding and showing the grid mirror each other: from 209 both move by 43, in opposite
    // directions.
    EXPECT_EQ(DutyStageMotion::hideGrid(209).value, 209 - 43);
    EXPECT_EQ(DutyStageMotion::showGrid(209).value, 209 + 43);
    // The slide gathers speed as the value falls: 1 at 91, 5 at 71.
    EXPECT_EQ(DutyStageMotion::slideUp(91).value, 90);
    EXPECT_EQ(DutyStageMotion::slideUp(71).value, 66);
}
