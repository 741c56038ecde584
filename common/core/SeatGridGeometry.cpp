/*
 * Turns a zoom level, a front width and a view direction into pixel rectangles for the seats and
 * the front label, and turns points back into places and cells. The rectangles rest on placeRect,
 * which ignores the view; the mirroring between cells and places is added on top of it.
 * fittingZoom builds a trial geometry for each zoom and measures it with classroomBox.
 */
#include "core/SeatGridGeometry.h"

#include <algorithm>

namespace kelvora {

SeatGridGeometry::SeatGridGeometry(int zoom, int frontColumns, bool teachersView)
    : zoom_(clampZoom(zoom))
    // A damaged file may carry any width; beyond the grid the label would leave the panel.
    , frontColumns_(std::clamp(frontColumns, 0, SeatGrid::Columns))
    , teachersView_(teachersView)
{
}

SeatGridGeometry::Rect SeatGridGeometry::placeRect(int place) const
{
    const int width = seatWidth(zoom_);
    const int height = seatHeight(zoom_);
    const int firstRowTop = FrontLabelTop + frontLabelHeight(zoom_) + FrontLabelGap;
    // At zoom 0, place 19 is row 1, column 1: left 32 + 50 = 82, top 81 + 40 = 121.
    return {LeftMargin + SeatGrid::columnOf(place) * width, firstRowTop + SeatGrid::rowOf(place) * (height + RowGap),
            width, height};
}

SeatGridGeometry::Rect SeatGridGeometry::frontLabelRect() const
{
    const int seat = seatWidth(zoom_);
    const int width = frontLabelWidth(zoom_);
    Rect label {(2 * LeftMargin + frontColumns_ * seat) / 2 - width / 2, FrontLabelTop, width, frontLabelHeight(zoom_)};
    if (teachersView_) {
        label.top = placeRect(SeatGrid::CellCount - 1).bottom() + FrontLabelGap;
        // Mirroring puts the first W columns at the right end, so the label moves by the columns
        // left over: W = 10 at zoom 0 shifts it 8 * 50 = 400.
        label.left += (SeatGrid::Columns - frontColumns_) * seat;
    }
    return label;
}

int SeatGridGeometry::placeAtPoint(int x, int y) const
{
    const Rect first = placeRect(0);
    // Integer division rounds toward zero, so a point just left of or above the first place would
    // otherwise count as column or row 0.
    if (x < first.left || y < first.top || first.width <= 0 || first.height <= 0)
        return -1;
    const int column = (x - first.left) / first.width;
    const int row = (y - first.top) / (first.height + RowGap);
    if (column >= SeatGrid::Columns || row >= SeatGrid::Rows)
        return -1;
    const int place = SeatGrid::index(row, column);
    // The row step includes the gap: at zoom 0, y = 105 gives row 0, but that row ends at 101, so
    // the result is -1.
    return placeRect(place).contains(x, y) ? place : -1;
}

int SeatGridGeometry::cellAtPoint(int x, int y) const
{
    const int place = placeAtPoint(x, y);
    return place < 0 ? -1 : cellAt(place, teachersView_);
}

int SeatGridGeometry::contentWidth() const
{
    return std::max(placeRect(SeatGrid::Columns - 1).right(), frontLabelRect().right()) + LeftMargin;
}

int SeatGridGeometry::contentHeight() const
{
    return std::max(placeRect(SeatGrid::CellCount - 1).bottom(), frontLabelRect().bottom()) + FrontLabelGap;
}

SeatGridGeometry::Rect SeatGridGeometry::classroomBox(const SeatGrid& grid) const
{
    const Rect label = frontLabelRect();
    // Starting from the label gives a grid without active shown cells the label's own box.
    int left = label.left;
    int top = label.top;
    int right = label.right();
    int bottom = label.bottom();
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
        const auto i = static_cast<std::size_t>(cell);
        if (grid.active[i] == 0 || grid.shown[i] == 0)
            continue;
        const Rect seat = cellRect(cell);
        left = std::min(left, seat.left);
        top = std::min(top, seat.top);
        right = std::max(right, seat.right());
        bottom = std::max(bottom, seat.bottom());
    }
    return {left, top, right - left, bottom - top};
}

int SeatGridGeometry::fittingZoom(const SeatGrid& grid, int frontColumns, bool teachersView, int areaWidth,
                                  int areaHeight)
{
    for (int zoom = MaxZoom; zoom > MinZoom; --zoom) {
        const Rect box = SeatGridGeometry(zoom, frontColumns, teachersView).classroomBox(grid);
        if (box.width <= areaWidth && box.height <= areaHeight)
            return zoom;
    }
    return MinZoom;
}

} // namespace kelvora
