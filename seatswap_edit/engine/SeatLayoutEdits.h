#pragma once

#include "core/SeatGrid.h"
#include "core/StudentList.h"

namespace kelvora {

// What the seat layout editor does to the seat grid: the clicks of its edit modes, placing
// students, the tools that act on all seats, the periodic check and the corrections of
// stored list positions when the student list changes. Cells are indexes 0..287; students
// are list positions (1 = first student).
namespace SeatLayoutEdits {

inline constexpr int NoCell = -1;

// "활성화 / 비활성화": a cell without a student toggles its active flag; a cell that becomes
// active with a seat gender other than boys' or girls' takes a boys' seat. False when
// nothing changed.
bool toggleActive(SeatGrid& grid, int cell);
// "남 / 여 구분": an active cell without a student becomes a girls' seat when it was a boys'
// seat and a boys' seat otherwise.
bool toggleGender(SeatGrid& grid, int cell);
// "학생 이동 모드": the seat genders, students and fixed flags of two cells change places.
void swapCells(SeatGrid& grid, int first, int second);

// The active cell with the lowest index (with a student when withStudent), or NoCell.
int firstActiveCell(const SeatGrid& grid, bool withStudent = false);
// The active cell that holds the student, or NoCell.
int cellOfStudent(const SeatGrid& grid, int student);
// The next active empty cell after `from`, searching cyclically; `from` when there is none.
int nextEmptySeat(const SeatGrid& grid, int from);

// Seats the student on the cell, emptying any other active cell that held the student.
// The seat gender follows the student's gender ("남자", "여자"; another text keeps it). A
// fixed flag belongs to the student who sat there, so it is cleared on every cell whose
// student changes.
void placeStudent(SeatGrid& grid, const StudentList& students, int cell, int student);

// "순서대로 자동 지정": the active cells in index order take students 1, 2, 3 ... with their
// genders; active cells after the last student are emptied. Returns how many students
// found no seat.
int placeInListOrder(SeatGrid& grid, const StudentList& students);

// The tools; each returns nothing to ask, the window asks first.
void deactivateEmptySeats(SeatGrid& grid);
void activateAllShown(SeatGrid& grid);
void setFixedOnSeated(SeatGrid& grid, bool fixed);
// "지정" / "해제" on one cell: only an active cell with a student. False when nothing applies.
bool setFixed(SeatGrid& grid, int cell, bool fixed);

// Students seated on active cells (a student beyond the list does not count): a change of
// size or theme that lowers it takes seats away from placed students.
int seatedStudents(const SeatGrid& grid, int studentCount);

// The periodic check: a cell that is not active or whose student lies beyond the list
// holds nobody and is not fixed. True when a cell changed.
bool emptyInvalidSeats(SeatGrid& grid, int studentCount);

// Student row `deleted` is about to go: seats holding it become empty, seats holding a
// later row move up by one.
void studentDeleted(SeatGrid& grid, int deleted);
// A student row moved from one list position to another: every seat follows its student.
void studentMoved(SeatGrid& grid, int from, int to);

} // namespace SeatLayoutEdits

} // namespace kelvora
