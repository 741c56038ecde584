#pragma once

#include "core/SeatGrid.h"

namespace kelvora {

// Where the seat cells and the front label stand on the seat panel at a zoom level, in the
// runner's stage and in the editor's seat layout window alike. Cell i is drawn at place i in
// the student's view and at place 287 - i in the teacher's view; place p stands in row
// p / 18 and column p % 18, place 0 at the top left.
class SeatGridGeometry {
public:
    struct Rect {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;

        int right() const { return left + width; }
        int bottom() const { return top + height; }
        bool contains(int x, int y) const { return x >= left && x < right() && y >= top && y < bottom(); }
        bool operator==(const Rect&) const = default;
    };

    static constexpr int MinZoom = -2;
    static constexpr int MaxZoom = 8;
    static constexpr int FrontLabelTop = 16;
    // Column 0 keeps this distance from the seat panel's left edge.
    static constexpr int LeftMargin = 32;
    static constexpr int FrontLabelGap = 25;
    static constexpr int RowGap = 20;

    static int seatWidth(int zoom) { return 10 * zoom + 50; }
    static int seatHeight(int zoom) { return 4 * zoom + 20; }
    // The integer part of 1.5 z + 10, or of 1.5 z + 6 where captions hold number and name.
    static int seatFontSize(int zoom, bool numberAndName) { return (3 * zoom + (numberAndName ? 12 : 20)) / 2; }
    static int frontLabelWidth(int zoom) { return 32 * zoom + 160; }
    static int frontLabelHeight(int zoom) { return 8 * zoom + 40; }
    static int frontLabelFontSize(int zoom) { return 2 * zoom + 13; }
    static int clampZoom(int zoom) { return zoom < MinZoom ? MinZoom : (zoom > MaxZoom ? MaxZoom : zoom); }

    // The place that shows a cell, and the cell a place shows (the same mapping both ways).
    static int placeOf(int cell, bool teachersView) { return teachersView ? SeatGrid::CellCount - 1 - cell : cell; }
    static int cellAt(int place, bool teachersView) { return placeOf(place, teachersView); }

    // frontColumns is W, the columns the front label is centred over: the direct width in
    // direct size mode, the theme width in theme mode. Both values are held to their ranges
    // (zoom -2..8, W 0..18).
    SeatGridGeometry(int zoom = 0, int frontColumns = SeatGrid::Columns, bool teachersView = false);

    int zoom() const { return zoom_; }
    int frontColumns() const { return frontColumns_; }
    bool teachersView() const { return teachersView_; }

    Rect placeRect(int place) const;
    Rect cellRect(int cell) const { return placeRect(placeOf(cell, teachersView_)); }
    Rect frontLabelRect() const;
    // The place under a point of the seat panel, -1 between and outside the places.
    int placeAtPoint(int x, int y) const;
    // The cell under a point, mapped through the view; -1 where there is none.
    int cellAtPoint(int x, int y) const;
    // The smallest panel size that holds every place and the front label.
    int contentWidth() const;
    int contentHeight() const;
    // The box around the front label and the places of the active shown cells of a grid.
    Rect classroomBox(const SeatGrid& grid) const;

    // The largest zoom at which the front label and every active shown cell of the grid fit
    // an area of the given size (the smallest zoom when none does): a small class then fills
    // the projector.
    static int fittingZoom(const SeatGrid& grid, int frontColumns, bool teachersView, int areaWidth, int areaHeight);

private:
    int zoom_;
    int frontColumns_;
    bool teachersView_;
};

} // namespace kelvora
