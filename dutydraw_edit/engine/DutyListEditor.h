#pragma once

#include "core/DutyList.h"
#include "core/StudentList.h"

namespace kelvora {

// The duty editor's rules for its duty list: who holds a duty, adding and deleting
// duties, and keeping every duty's student No. on the same student while the student
// list changes. Duty rows count from 1; a student is chosen by its list position, 0 for
// nobody.
class DutyListEditor {
public:
    // The other duty row that holds `student`, or 0 (nobody is never a conflict).
    static int conflictingRow(const DutyList& duties, int row, int student);
    // Gives duty `row` to `student`; a conflicting row goes back to nobody, so the
    // student moves from that duty to this one.
    static void assign(DutyList& duties, const StudentList& students, int row, int student);

    // Appends a duty named as the last one, held by the student after the last one's
    // holder (nobody after nobody or after the last student).
    static void addDuty(DutyList& duties, const StudentList& students);
    // Removes duty `row` unless it is the only one; returns the row to select afterwards.
    static int deleteDuty(DutyList& duties, int row);

    // Student row `deleted` is about to go: its duties go back to nobody and the holders
    // below it move up by one.
    static void studentDeleted(DutyList& duties, int deleted);
    // Student row `from` was moved to row `to`: every holder follows its student.
    static void studentMoved(DutyList& duties, int from, int to);

    // The assignment list's item for duty `row`: its student No., or 0 when that is not a
    // student of the list.
    static int studentOf(const DutyList& duties, int row, int studentCount);
};

} // namespace kelvora
