/*
 * Checks the editing rules for a list of duties and the page layout of its printed report. Small
 * builders make a roster and a duty list in memory, the static editor calls change the duty list
 * in place, and a reader turns the result back into plain student numbers for comparison. Row 0 is
 * not a duty in these lists, so rows count from 1, and student number 0 stands for nobody. The
 * layout tests feed the same kind of list to the report and compare page counts and positions.
 */
#include "dutydraw_edit/engine/DutyListEditor.h"
#include "dutydraw_edit/engine/DutyReportLayout.h"

#include <gtest/gtest.h>

using namespace kelvora;

namespace {

// The list gets count + 1 rows because row 0 is left unfilled; students(4) fills rows 1 to 4, and
// each position equals its row number.
StudentList students(int count)
{
    StudentList list(count + 1, StudentList::Columns);
    for (int row = 1; row <= count; ++row) {
        list.setCell(row, StudentList::Position, std::to_string(row));
        list.setCell(row, StudentList::Name, "학생" + std::to_string(row));
        list.setCell(row, StudentList::Gender, StudentList::Boy);
    }
    return list;
}

// Duties 당번1.. held by the given list positions, named after them.
DutyList duties(const std::vector<int>& holders)
{
    // One row more than there are holders: duties({1, 2, 0}) has four rows but three duties, the
    // last held by nobody with "0" as its number.
    DutyList list(static_cast<int>(holders.size()) + 1, DutyList::Columns);
    for (std::size_t i = 0; i < holders.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        list.setCell(row, DutyList::Duty, "당번" + std::to_string(row));
        list.setCell(row, DutyList::Student,
                     holders[i] == 0 ? std::string(DutyList::Nobody) : "학생" + std::to_string(holders[i]));
        list.setCell(row, DutyList::StudentNo, std::to_string(holders[i]));
    }
    return list;
}

// Reads only the number column, so a test that also cares about the name shown must check the
// Student cell itself. std::stoi throws on a cell that holds no number, which means nobody must be
// stored as "0" and not as an empty cell.
std::vector<int> holders(const DutyList& list)
{
    std::vector<int> numbers;
    for (int row = 1; row <= list.dutyCount(); ++row)
        numbers.push_back(std::stoi(list.cell(row, DutyList::StudentNo)));
    return numbers;
}

} // namespace

TEST(DutyListEditor, AssigningMovesAStudentFromTheOtherDuty)
{
    const auto roster = students(4);
    DutyList list = duties({1, 2, 0});
    // The result is the row of another duty with the same student. Zero means no conflict: a duty
    // does not conflict with itself, and nobody may hold several duties at once.
    EXPECT_EQ(DutyListEditor::conflictingRow(list, 3, 2), 2);
    EXPECT_EQ(DutyListEditor::conflictingRow(list, 2, 2), 0);
    EXPECT_EQ(DutyListEditor::conflictingRow(list, 1, 0), 0);

    DutyListEditor::assign(list, roster, 3, 2);
    EXPECT_EQ(holders(list), (std::vector<int> {1, 0, 2}));
    EXPECT_EQ(list.cell(2, DutyList::Student), DutyList::Nobody);
    EXPECT_EQ(list.cell(3, DutyList::Student), "학생2");

    // Works on the list left by the previous assign. Giving a duty to nobody empties that row
    // alone; row 2, already nobody, and row 3 stay as they were.
    DutyListEditor::assign(list, roster, 1, 0);
    EXPECT_EQ(holders(list), (std::vector<int> {0, 0, 2}));
    EXPECT_EQ(list.cell(1, DutyList::Student), DutyList::Nobody);
}

TEST(DutyListEditor, AddedDutyFollowsTheLastOne)
{
    // The new holder is the last duty's number plus one, if the roster of four has it: 2 gives 3,
    // while 4 and 9 give 0. A last holder of 0 stays 0 and does not become 1.
    const struct {
        const char* name;
        int lastHolder;
        int added;
    } cases[] = {{"nobody stays nobody", 0, 0},
                 {"next student", 2, 3},
                 {"after the last student", 4, 0},
                 {"a number out of the list", 9, 0}};
    const auto roster = students(4);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        DutyList list = duties({2, test.lastHolder});
        DutyListEditor::addDuty(list, roster);
        // A failed ASSERT leaves the whole test, so row 3 is not read unless it was added.
        ASSERT_EQ(list.dutyCount(), 3);
        // The new duty takes over the name of the last one, so 당번2 appears twice; it is not
        // numbered on to 당번3.
        EXPECT_EQ(list.cell(3, DutyList::Duty), "당번2");
        EXPECT_EQ(list.cell(3, DutyList::StudentNo), std::to_string(test.added));
        EXPECT_EQ(list.cell(3, DutyList::Student),
                  test.added == 0 ? std::string(DutyList::Nobody) : "학생" + std::to_string(test.added));
        // No duty loses its student: adding may repeat one.
        EXPECT_EQ(list.cell(2, DutyList::StudentNo), std::to_string(test.lastHolder));
    }
    // Adding after a duty of student 1 while student 2 holds another duty repeats student 2.
    DutyList repeated = duties({2, 1});
    DutyListEditor::addDuty(repeated, roster);
    EXPECT_EQ(holders(repeated), (std::vector<int> {2, 1, 2}));
    EXPECT_EQ(repeated.cell(1, DutyList::Student), "학생2");
}

TEST(DutyListEditor, DeletingKeepsOneDutyAndASelectionInTheList)
{
    DutyList list = duties({1, 2, 3});
    // The return value is the row to select next. Row 2 still exists after the deletion and now
    // holds the former third duty, so the selection stays at 2.
    EXPECT_EQ(DutyListEditor::deleteDuty(list, 2), 2);
    EXPECT_EQ(holders(list), (std::vector<int> {1, 3}));
    EXPECT_EQ(list.cell(2, DutyList::Duty), "당번3");
    // The last row goes: the new last row is selected.
    EXPECT_EQ(DutyListEditor::deleteDuty(list, 2), 1);
    EXPECT_EQ(holders(list), (std::vector<int> {1}));
    // The only duty stays.
    EXPECT_EQ(DutyListEditor::deleteDuty(list, 1), 1);
    EXPECT_EQ(list.dutyCount(), 1);
}

TEST(DutyListEditor, HoldersFollowTheirStudents)
{
    // Deleting student 2 of 4 while duties hold 2 and 3: the first becomes nobody, the
    // second follows its student to row 2.
    DutyList deleted = duties({2, 3, 1, 0});
    DutyListEditor::studentDeleted(deleted, 2);
    EXPECT_EQ(holders(deleted), (std::vector<int> {0, 2, 1, 0}));
    EXPECT_EQ(deleted.cell(1, DutyList::Student), DutyList::Nobody);

    // A move shifts the students between the two places by one. Dragging 1 to 3 turns 2 into 1 and
    // 3 into 2, so holders {1, 2, 3, 4, 0} become {3, 1, 2, 4, 0}. Dragging 4 to 2 pushes 2 and 3
    // up to 3 and 4. Nobody stays 0, and a move onto itself changes nothing.
    const struct {
        int from;
        int to;
        std::vector<int> moved;
    } drags[] = {{1, 3, {3, 1, 2, 4, 0}}, {4, 2, {1, 3, 4, 2, 0}}, {2, 2, {1, 2, 3, 4, 0}}};
    for (const auto& drag : drags) {
        SCOPED_TRACE(std::to_string(drag.from) + " to " + std::to_string(drag.to));
        DutyList list = duties({1, 2, 3, 4, 0});
        DutyListEditor::studentMoved(list, drag.from, drag.to);
        EXPECT_EQ(holders(list), drag.moved);
    }
}

TEST(DutyListEditor, TheAssignmentListShowsNobodyForAStudentNotInTheList)
{
    const DutyList list = duties({3, 7, 0});
    // The last argument is the number of students: 3 lies within 5 and is returned, 7 does not and
    // reads as 0.
    EXPECT_EQ(DutyListEditor::studentOf(list, 1, 5), 3);
    EXPECT_EQ(DutyListEditor::studentOf(list, 2, 5), 0);
    EXPECT_EQ(DutyListEditor::studentOf(list, 3, 5), 0);
}

TEST(DutyReportLayout, PagesHoldTheTitleBandAndEveryDuty)
{
    EXPECT_EQ(DutyReportLayout::bandsOnFirstPage(), 51);
    EXPECT_EQ(DutyReportLayout::bandsOnLaterPages(), 55);
    // The counts sit on the page limits: 51 duties fill the first page, 52 start a second, 51 + 55
    // = 106 fill both and 107 need a third. An empty list still yields one page.
    const struct {
        int duties;
        std::size_t pages;
    } cases[] = {{0, 1}, {1, 1}, {8, 1}, {51, 1}, {52, 2}, {60, 2}, {106, 2}, {107, 3}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.duties);
        // The parentheses matter: they build a vector of that many zeros, where braces would build
        // one with two elements.
        const auto pages = DutyReportLayout::layOut("제목", duties(std::vector<int>(test.duties, 0)));
        ASSERT_EQ(pages.size(), test.pages);
        int rules = 0;
        // Dotted lines are summed over all pages, so a duty dropped or drawn twice at a page break
        // shows up as a wrong total.
        for (const auto& page : pages) {
            for (const auto& line : page.lines) {
                rules += line.dotted ? 1 : 0;
                EXPECT_GE(line.y1, DutyReportLayout::Margin);
                EXPECT_LE(line.y2, DutyReportLayout::PageHeight - DutyReportLayout::Margin);
            }
            for (const auto& text : page.texts)
                EXPECT_LE(text.top + text.height, DutyReportLayout::PageHeight - DutyReportLayout::Margin + 1e-9);
        }
        EXPECT_EQ(rules, test.duties);
    }
}

TEST(DutyReportLayout, BandsStandAtTheirMillimetres)
{
    const auto pages = DutyReportLayout::layOut("당번정하기 결과", duties({1, 0}));
    ASSERT_EQ(pages.size(), 1u);
    const auto& texts = pages[0].texts;
    // The order is title, three column heads, then three cells per duty, so the first duty has
    // indexes 4 to 6 and the second 7 to 9. The checks below rely on it.
    ASSERT_EQ(texts.size(), 1u + 3u + 6u);
    EXPECT_EQ(texts[0].text, "당번정하기 결과");
    EXPECT_DOUBLE_EQ(texts[0].left, 12.1);
    EXPECT_DOUBLE_EQ(texts[0].top, 12.6);
    EXPECT_DOUBLE_EQ(texts[0].width, 184.9);
    EXPECT_TRUE(texts[0].bold && texts[0].centred);
    EXPECT_EQ(texts[0].pointSize, 15);
    EXPECT_EQ(texts[3].text, "학생 번호");
    EXPECT_DOUBLE_EQ(texts[3].left, 170.3);
    EXPECT_DOUBLE_EQ(texts[3].top, 21.2);
    // The heads stay inside the title band, clear of its bottom frame line.
    EXPECT_LE(texts[3].top + texts[3].height, 10 + 17.7 - 0.5);
    EXPECT_EQ(texts[3].pointSize, 14);
    // The second duty: 5 mm under the first, which starts under the title band.
    EXPECT_EQ(texts[7].text, "당번2");
    EXPECT_DOUBLE_EQ(texts[7].left, 11.6);
    // Margin 10, title band 17.7, one duty band of 5 and an inset of 0.5 give 33.2 mm.
    EXPECT_DOUBLE_EQ(texts[7].top, 10 + 17.7 + 5 + 0.5);
    EXPECT_EQ(texts[8].text, DutyList::Nobody);
    EXPECT_DOUBLE_EQ(texts[8].left, 134.6);
    EXPECT_EQ(texts[9].text, "0");
    EXPECT_DOUBLE_EQ(texts[9].left, 170.6);
    EXPECT_EQ(texts[9].pointSize, 10);
    // Four frame lines of the title band, then one dotted rule per duty.
    ASSERT_EQ(pages[0].lines.size(), 6u);
    EXPECT_TRUE(pages[0].lines[5].dotted);
    // Index 5 is the second duty's rule. At 32.7 mm it lies on the top edge of that duty's band,
    // 0.5 mm above its text.
    EXPECT_DOUBLE_EQ(pages[0].lines[5].y1, 10 + 17.7 + 5);
}
