/*
 * Edits a duty list so that each duty's student name and student No. stay in step. The No. is the
 * link: the student's place in the student list counted from 1, or 0 for nobody. assign() and
 * addDuty() write both cells, while studentDeleted() and studentMoved() mostly renumber, since the
 * name still belongs to the same student. Those two work from the old places, so each must run
 * exactly once per change of the student list.
 */
#include "dutydraw_edit/engine/DutyListEditor.h"

#include "core/DecimalNumber.h"

#include <algorithm>

namespace kelvora {
namespace {

// The number is not checked against the student list here; addDuty() and studentOf() test its
// range themselves.
int holderOf(const DutyList& duties, int row)
{
    return readDecimalPrefix(duties.cell(row, DutyList::StudentNo));
}

void giveToNobody(DutyList& duties, int row)
{
    duties.setCell(row, DutyList::Student, DutyList::Nobody);
    duties.setCell(row, DutyList::StudentNo, "0");
}

} // namespace

int DutyListEditor::conflictingRow(const DutyList& duties, int row, int student)
{
    if (student == 0)
        return 0;
    const std::string number = std::to_string(student);
    // Returns the lowest matching row. addDuty() may leave a student with several duties, and the
    // others are then not reported.
    for (int other = 1; other <= duties.dutyCount(); ++other) {
        if (other != row && duties.cell(other, DutyList::StudentNo) == number)
            return other;
    }
    return 0;
}

void DutyListEditor::assign(DutyList& duties, const StudentList& students, int row, int student)
{
    // With holders {1, 2, 0}, giving student 2 to row 3 finds row 2 and ends as {1, 0, 2}.
    const int conflict = conflictingRow(duties, row, student);
    if (student == 0) {
        giveToNobody(duties, row);
    } else {
        duties.setCell(row, DutyList::Student, std::string(students.cell(student, StudentList::Name)));
        // The row's place in the list, which a dragged row's "No." cell may not show yet.
        duties.setCell(row, DutyList::StudentNo, std::to_string(student));
    }
    if (conflict != 0)
        giveToNobody(duties, conflict);
}

void DutyListEditor::addDuty(DutyList& duties, const StudentList& students)
{
    // In an empty list `last` is 0 and the name read below is the column head, which is why it is
    // replaced by an empty one.
    const int last = duties.dutyCount();
    const int previous = last > 0 ? holderOf(duties, last) : 0;
    const std::string name = duties.cell(last, DutyList::Duty);
    duties.appendRow();
    const int row = duties.dutyCount();
    duties.setCell(row, DutyList::Duty, last > 0 ? name : std::string());
    // Unlike a choice in the assignment list, adding may repeat a student held elsewhere.
    const int student = previous >= 1 && previous < students.studentCount() ? previous + 1 : 0;
    // With 3 students, a last holder of 2 gives 3, while 3 or 0 gives nobody.
    if (student == 0) {
        giveToNobody(duties, row);
        return;
    }
    duties.setCell(row, DutyList::Student, std::string(students.cell(student, StudentList::Name)));
    duties.setCell(row, DutyList::StudentNo, std::to_string(student));
}

int DutyListEditor::deleteDuty(DutyList& duties, int row)
{
    const int count = duties.dutyCount();
    // Nothing is removed here, yet the result is still a row to select: row 5 of 3 gives 3, and an
    // empty list gives 1.
    if (count <= 1 || row < 1 || row > count)
        return std::clamp(row, 1, std::max(count, 1));
    // Deleting row 2 of 4 copies row 3 to 2 and row 4 to 3, then drops the last row.
    for (int below = row; below < count; ++below)
        for (int column = 0; column < duties.columnCount(); ++column)
            duties.setCell(below, column, duties.cell(below + 1, column));
    duties.resize(duties.rowCount() - 1, duties.columnCount());
    // The selection stays on the same place, or on the new last row when the last went.
    return std::min(row, duties.dutyCount());
}

void DutyListEditor::studentDeleted(DutyList& duties, int deleted)
{
    // Deleting student 2 turns holders {2, 3, 4} into {0, 2, 3}. `deleted` counts from 1, so
    // nobody's 0 lies below it and stays.
    for (int row = 1; row <= duties.dutyCount(); ++row) {
        const int holder = holderOf(duties, row);
        if (holder == deleted)
            giveToNobody(duties, row);
        else if (holder > deleted)
            duties.setCell(row, DutyList::StudentNo, std::to_string(holder - 1));
    }
}

void DutyListEditor::studentMoved(DutyList& duties, int from, int to)
{
    if (from == to)
        return;
    // Moving student 1 to 3 turns holders {1, 3, 4} into {3, 2, 4}: those passed over shift by one
    // towards the gap, and numbers outside the span, 0 included, stay.
    for (int row = 1; row <= duties.dutyCount(); ++row) {
        const int holder = holderOf(duties, row);
        int moved = holder;
        if (holder == from)
            moved = to;
        else if (from < to && holder > from && holder <= to)
            moved = holder - 1;
        else if (to < from && holder >= to && holder < from)
            moved = holder + 1;
        if (moved != holder)
            duties.setCell(row, DutyList::StudentNo, std::to_string(moved));
    }
}

int DutyListEditor::studentOf(const DutyList& duties, int row, int studentCount)
{
    // A No. of 7 in a list of 5 students gives 0.
    const int holder = holderOf(duties, row);
    return holder >= 0 && holder <= studentCount ? holder : 0;
}

} // namespace kelvora
