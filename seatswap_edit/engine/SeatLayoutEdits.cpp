/*
 * Edits and queries the seat grid in place for the layout editor. A cell's state is spread over
 * parallel arrays (active, shown, gender, student, fixed), so an edit often has to touch several
 * of them together. Student 0 means an empty seat, and other numbers are positions in the student
 * list, which is why deleting or moving a student there calls for renumbering the grid.
 */
#include "seatswap_edit/engine/SeatLayoutEdits.h"

#include <utility>

namespace kelvora::SeatLayoutEdits {
namespace {

bool inGrid(int cell)
{
    return cell >= 0 && cell < SeatGrid::CellCount;
}

// A student listed with neither gender leaves the seat's gender as it was.
void takeStudentGender(SeatGrid& grid, const StudentList& students, int cell, int student)
{
    const std::string_view gender = students.cell(student, StudentList::Gender);
    if (gender == StudentList::Boy)
        grid.gender[cell] = SeatGrid::BoySeat;
    else if (gender == StudentList::Girl)
        grid.gender[cell] = SeatGrid::GirlSeat;
}

void seat(SeatGrid& grid, int cell, int student)
{
    // A fixed mark belongs to the student sitting here, so a change of student drops it.
    if (grid.student[cell] != student)
        grid.fixed[cell] = 0;
    grid.student[cell] = student;
}

} // namespace

bool toggleActive(SeatGrid& grid, int cell)
{
    if (!inGrid(cell) || grid.student[cell] != 0)
        return false;
    grid.active[cell] = grid.active[cell] ? 0 : 1;
    // Runner-saved files hold "either" on seats it left empty; the editor knows two genders.
    if (grid.active[cell] && grid.gender[cell] != SeatGrid::BoySeat && grid.gender[cell] != SeatGrid::GirlSeat)
        grid.gender[cell] = SeatGrid::BoySeat;
    return true;
}

bool toggleGender(SeatGrid& grid, int cell)
{
    if (!inGrid(cell) || !grid.active[cell] || grid.student[cell] != 0)
        return false;
    // A gender other than BoySeat also turns into BoySeat.
    grid.gender[cell] = grid.gender[cell] == SeatGrid::BoySeat ? SeatGrid::GirlSeat : SeatGrid::BoySeat;
    return true;
}

void swapCells(SeatGrid& grid, int first, int second)
{
    if (!inGrid(first) || !inGrid(second))
        return;
    // active and shown stay with the position. Gender, student and fixed mark travel together, so
    // a fixed student remains fixed on the new seat.
    std::swap(grid.gender[first], grid.gender[second]);
    std::swap(grid.student[first], grid.student[second]);
    std::swap(grid.fixed[first], grid.fixed[second]);
}

int firstActiveCell(const SeatGrid& grid, bool withStudent)
{
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell)
        if (grid.active[cell] && (!withStudent || grid.student[cell] != 0))
            return cell;
    return NoCell;
}

int cellOfStudent(const SeatGrid& grid, int student)
{
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell)
        if (grid.active[cell] && grid.student[cell] == student)
            return cell;
    return NoCell;
}

int nextEmptySeat(const SeatGrid& grid, int from)
{
    // Searches forward with wraparound and tries from itself last: with 288 cells, a search from
    // 287 begins at (287 + 1) % 288 = 0. from must not be below -1, or the remainder could be
    // negative.
    for (int step = 1; step <= SeatGrid::CellCount; ++step) {
        const int cell = (from + step) % SeatGrid::CellCount;
        if (grid.active[cell] && grid.student[cell] == 0)
            return cell;
    }
    return from;
}

void placeStudent(SeatGrid& grid, const StudentList& students, int cell, int student)
{
    if (!inGrid(cell))
        return;
    // The earlier seat is emptied first, or the student would sit on both; whoever held cell
    // before loses the seat.
    const int earlier = cellOfStudent(grid, student);
    if (earlier != NoCell)
        seat(grid, earlier, 0);
    seat(grid, cell, student);
    takeStudentGender(grid, students, cell, student);
}

int placeInListOrder(SeatGrid& grid, const StudentList& students)
{
    const int count = students.studentCount();
    int next = 1;
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
        if (!grid.active[cell])
            continue;
        // After the last student an active cell could still hold someone seated above.
        if (next > count) {
            seat(grid, cell, 0);
            continue;
        }
        seat(grid, cell, next);
        takeStudentGender(grid, students, cell, next);
        ++next;
    }
    // next is one past the last student seated: 30 students on 28 active seats end with next = 29,
    // so 30 - 28 = 2 are left over.
    return count - (next - 1);
}

void deactivateEmptySeats(SeatGrid& grid)
{
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell)
        if (grid.active[cell] && grid.student[cell] == 0) {
            grid.active[cell] = 0;
            grid.fixed[cell] = 0;
        }
}

void activateAllShown(SeatGrid& grid)
{
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell)
        if (grid.shown[cell] && !grid.active[cell]) {
            grid.active[cell] = 1;
            if (grid.gender[cell] != SeatGrid::BoySeat && grid.gender[cell] != SeatGrid::GirlSeat)
                grid.gender[cell] = SeatGrid::BoySeat;
        }
}

void setFixedOnSeated(SeatGrid& grid, bool fixed)
{
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell)
        if (grid.active[cell] && grid.student[cell] != 0)
            grid.fixed[cell] = fixed ? 1 : 0;
}

bool setFixed(SeatGrid& grid, int cell, bool fixed)
{
    if (!inGrid(cell) || !grid.active[cell] || grid.student[cell] == 0)
        return false;
    grid.fixed[cell] = fixed ? 1 : 0;
    return true;
}

int seatedStudents(const SeatGrid& grid, int studentCount)
{
    int seated = 0;
    // Counts seats, so a student number held by two active cells counts twice.
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell)
        if (grid.active[cell] && grid.student[cell] >= 1 && grid.student[cell] <= studentCount)
            ++seated;
    return seated;
}

bool emptyInvalidSeats(SeatGrid& grid, int studentCount)
{
    bool changed = false;
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
        const bool valid = grid.active[cell] && grid.student[cell] >= 0 && grid.student[cell] <= studentCount;
        // The second condition limits changed to cells with something to clear: with 30 students,
        // a cell holding 31 is emptied, while a blank inactive cell reports nothing.
        if (!valid && (grid.student[cell] != 0 || grid.fixed[cell] != 0)) {
            grid.student[cell] = 0;
            grid.fixed[cell] = 0;
            changed = true;
        }
    }
    return changed;
}

void studentDeleted(SeatGrid& grid, int deleted)
{
    // Closes the gap in the numbering, on inactive cells too: after deleting 5, a 5 becomes 0, 6
    // becomes 5 and 4 stays. deleted must be a student number, from 1 up.
    for (int& student : grid.student) {
        if (student == deleted)
            student = 0;
        else if (student > deleted)
            --student;
    }
}

void studentMoved(SeatGrid& grid, int from, int to)
{
    if (from == to)
        return;
    // The students between the two positions shift by one to make room. Moving 2 to 5 turns 2 into
    // 5 and 3, 4, 5 into 2, 3, 4; moving 5 to 2 turns 5 into 2 and 2, 3, 4 into 3, 4, 5. With from
    // and to at least 1, empty seats stay 0.
    for (int& student : grid.student) {
        if (student == from)
            student = to;
        else if (from < to && student > from && student <= to)
            --student;
        else if (to < from && student >= to && student < from)
            ++student;
    }
}

} // namespace kelvora::SeatLayoutEdits
