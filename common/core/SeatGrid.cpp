/*
 * Sets up the classroom grid: construction resets the cells, and newDocument then cuts the shown
 * area to the direct size.
 */
#include "core/SeatGrid.h"

namespace kelvora {

SeatGrid::SeatGrid()
{
    resetCells();
}

SeatGrid SeatGrid::newDocument(int directWidth, int directHeight, int zoom)
{
    SeatGrid grid;
    grid.zoom = zoom;
    grid.directWidth = directWidth;
    grid.directHeight = directHeight;
    grid.applyDirectSize();
    return grid;
}

void SeatGrid::resetCells()
{
    shown.fill(1);
    active.fill(0);
    gender.fill(BoySeat);
    student.fill(0);
    fixed.fill(0);
}

void SeatGrid::applyDirectSize()
{
    for (int cell = 0; cell < CellCount; ++cell) {
        // At 11 by 6, cell 11 (row 0, column 11) is hidden and cell 18 (row 1, column 0) is shown.
        const bool inside = columnOf(cell) < directWidth && rowOf(cell) < directHeight;
        shown[cell] = inside ? 1 : 0;
        if (!inside)
            active[cell] = 0;
    }
}

} // namespace kelvora
