/*
 * Tells by the new seating whether a row's student sits on a fixed cell.
 */
#include "seatswap/SeatRun.h"

namespace kelvora {

bool SeatRun::isFixedStudent(int row) const
{
    for (std::size_t i = 0; i < grid.fixed.size(); ++i)
        if (grid.fixed[i] != 0 && newSeating[i] == row)
            return true;
    return false;
}

} // namespace kelvora
