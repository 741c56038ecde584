/*
 * Counts active seats, occupied seats and listed students by gender for one grid and list; placed
 * goes by the seat's gender, not the student's.
 */
#include "seatswap_edit/engine/SeatCounts.h"

namespace kelvora {
namespace {

void countSeat(SeatCounts::ByGender& counts, int gender)
{
    if (gender == SeatGrid::BoySeat)
        ++counts.boys;
    else if (gender == SeatGrid::GirlSeat)
        ++counts.girls;
    else
        return;
    // Reached for boys' and girls' seats alone, so total equals boys plus girls here.
    ++counts.total;
}

} // namespace

SeatCounts SeatCounts::of(const SeatGrid& grid, const StudentList& students)
{
    SeatCounts counts;
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
        if (!grid.active[cell])
            continue;
        countSeat(counts.seats, grid.gender[cell]);
        if (grid.student[cell] != 0)
            countSeat(counts.placed, grid.gender[cell]);
    }
    const StudentList::Counts list = students.counts();
    counts.students = {list.students, list.boys, list.girls};
    return counts;
}

} // namespace kelvora
