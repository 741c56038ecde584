/*
 * Checks where seats and the front label are drawn for each zoom and view, and which captions the
 * seats carry. A geometry is built from a zoom, a number of front columns and the view; it turns
 * cells into rectangles and points back into cells, and the tests compare both directions. Fitting
 * a class to a window combines that geometry with the active and shown cells of a grid. The
 * caption tests join the same kind of grid with a student list, whose row numbers are stored in
 * the seats.
 */
#include "core/SeatGridGeometry.h"
#include "core/SeatCaptions.h"

#include <gtest/gtest.h>

using namespace kelvora;

namespace {

// Sizes expected at one zoom. Per zoom step a seat grows by 10 by 4 pixels from 50 by 20, and the
// label by 32 by 8 from 160 by 40. At zoom 1 the seat font is 10 + 1.5, cut to 11, and the label
// font 13 + 2.
struct ZoomCase {
    int zoom;
    int seatWidth, seatHeight, font, numberAndNameFont;
    int labelWidth, labelHeight, labelFont;
};

TEST(SeatGridGeometry, SizesFollowTheZoomFormulas)
{
    // The font sizes are truncated, not rounded or floored: -1 gives 8.5 -> 8 and 4.5 -> 4.
    const ZoomCase cases[] = {
        {-2, 30, 12, 7, 3, 96, 24, 9},   {-1, 40, 16, 8, 4, 128, 32, 11},  {0, 50, 20, 10, 6, 160, 40, 13},
        {1, 60, 24, 11, 7, 192, 48, 15}, {3, 80, 32, 14, 10, 256, 64, 19}, {8, 130, 52, 22, 18, 416, 104, 29},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.zoom);
        EXPECT_EQ(SeatGridGeometry::seatWidth(c.zoom), c.seatWidth);
        EXPECT_EQ(SeatGridGeometry::seatHeight(c.zoom), c.seatHeight);
        EXPECT_EQ(SeatGridGeometry::seatFontSize(c.zoom, false), c.font);
        EXPECT_EQ(SeatGridGeometry::seatFontSize(c.zoom, true), c.numberAndNameFont);
        EXPECT_EQ(SeatGridGeometry::frontLabelWidth(c.zoom), c.labelWidth);
        EXPECT_EQ(SeatGridGeometry::frontLabelHeight(c.zoom), c.labelHeight);
        EXPECT_EQ(SeatGridGeometry::frontLabelFontSize(c.zoom), c.labelFont);
    }
}

TEST(SeatGridGeometry, ZoomIsClampedToItsRange)
{
    const std::pair<int, int> cases[] = {{-40, -2}, {-3, -2}, {-2, -2}, {0, 0}, {8, 8}, {10, 8}, {1000, 8}};
    for (const auto& [zoom, clamped] : cases)
        EXPECT_EQ(SeatGridGeometry::clampZoom(zoom), clamped) << zoom;
}

TEST(SeatGridGeometry, DamagedSizesKeepTheFrontLabelOnThePanel)
{
    // A damaged file may carry any front width or zoom; the label stays over the grid.
    struct Case {
        // Values as a damaged file may hold them, with the in-range layout they must equal: zoom
        // is held to -2 to 8 and the front columns to 0 to 18. The case with 2147483647 twice
        // would overflow an int if sizes were worked out before the limits are applied.
        int zoom, frontColumns;
        SeatGridGeometry same;
    };
    const Case cases[] = {
        {0, 99999999, SeatGridGeometry(0, 18)},
        {0, -99999999, SeatGridGeometry(0, 0)},
        {99999999, 11, SeatGridGeometry(8, 11)},
        {-99999999, 11, SeatGridGeometry(-2, 11)},
        {2147483647, 2147483647, SeatGridGeometry(8, 18)},
    };
    for (const Case& c : cases) {
        for (const bool teachersView : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.zoom << " " << c.frontColumns << " " << teachersView);
            const SeatGridGeometry layout(c.zoom, c.frontColumns, teachersView);
            // Built again from the limited values because the view changes per pass, while the
            // layouts in the table were made without one.
            const SeatGridGeometry expected(c.same.zoom(), c.same.frontColumns(), teachersView);
            EXPECT_EQ(layout.zoom(), expected.zoom());
            EXPECT_EQ(layout.frontColumns(), expected.frontColumns());
            const auto label = layout.frontLabelRect();
            EXPECT_EQ(label, expected.frontLabelRect());
            EXPECT_LE(label.right(), layout.contentWidth());
            EXPECT_LE(label.bottom(), layout.contentHeight());
        }
    }
}

TEST(SeatGridGeometry, StudentsViewPlacesRowsUnderTheFrontLabel)
{
    const SeatGridGeometry layout(0, 11, false);
    // The top of 81 is the label's top of 16, its height of 40 and a gap of 25.
    EXPECT_EQ(layout.cellRect(0), (SeatGridGeometry::Rect {32, 81, 50, 20}));
    // Row 1, column 1: one seat to the right, one row (height + 20) down.
    EXPECT_EQ(layout.cellRect(19), (SeatGridGeometry::Rect {82, 121, 50, 20}));
    EXPECT_EQ(layout.cellRect(287), (SeatGridGeometry::Rect {32 + 17 * 50, 81 + 15 * 40, 50, 20}));
    // Centred over the first 11 columns: (2 * 32 + 11 * 50) / 2 - 160 / 2.
    EXPECT_EQ(layout.frontLabelRect(), (SeatGridGeometry::Rect {227, 16, 160, 40}));
}

TEST(SeatGridGeometry, TeachersViewTurnsTheGridAndPutsTheLabelBelow)
{
    const SeatGridGeometry layout(0, 11, true);
    // Cell 0, front left for the students, stands at the bottom right.
    EXPECT_EQ(layout.cellRect(0), (SeatGridGeometry::Rect {32 + 17 * 50, 81 + 15 * 40, 50, 20}));
    EXPECT_EQ(layout.cellRect(287), (SeatGridGeometry::Rect {32, 81, 50, 20}));
    // 25 below the last row, moved right by (18 - 11) seat widths.
    EXPECT_EQ(layout.frontLabelRect(), (SeatGridGeometry::Rect {227 + 7 * 50, 81 + 15 * 40 + 20 + 25, 160, 40}));
}

// A class of 6 x 3 active seats in the front rows: at zoom z the seats span 6 (10 z + 50)
// pixels across and the front label and three rows 20 z + 165 down.
SeatGrid smallClassroom()
{
    SeatGrid grid = SeatGrid::newDocument(6, 3);
    // A new document shows these cells but has no active seats, and a seat counts towards the
    // class only when it is both.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 6; ++column)
            grid.active[static_cast<std::size_t>(SeatGrid::index(row, column))] = 1;
    return grid;
}

TEST(SeatGridGeometry, FittingZoomIsTheLargestThatShowsTheClass)
{
    struct Case {
        int width, height, zoom;
    };
    // Sizes on both sides of a limit, where an exact fit counts. Zoom 6 needs 6 * 110 = 660 pixels
    // across, so 659 gives 5. Zoom 5 needs 20 * 5 + 165 = 265 down, so 264 gives 4. For 100 by 100
    // even the smallest zoom is too large, and -2 is returned all the same.
    const Case cases[] = {{784, 500, 8}, {660, 400, 6}, {659, 400, 5}, {800, 265, 5}, {800, 264, 4}, {100, 100, -2}};
    const SeatGrid grid = smallClassroom();
    for (const bool teachersView : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (teachersView ? " teacher" : ""));
            const int zoom = SeatGridGeometry::fittingZoom(grid, 6, teachersView, c.width, c.height);
            EXPECT_EQ(zoom, c.zoom);
            const auto box = SeatGridGeometry(zoom, 6, teachersView).classroomBox(grid);
            EXPECT_EQ(box.width, 6 * SeatGridGeometry::seatWidth(zoom));
            // At the smallest zoom the box may be larger than the window, so the fit is checked
            // only above it.
            if (zoom > SeatGridGeometry::MinZoom) {
                EXPECT_LE(box.width, c.width);
                EXPECT_LE(box.height, c.height);
            }
        }
}

TEST(SeatGridGeometry, ClassroomBoxLeavesOutInactiveAndHiddenCells)
{
    SeatGrid grid = smallClassroom();
    const SeatGridGeometry layout(0, 6, false);
    const auto whole = layout.classroomBox(grid);
    // The box starts at the label's top of 16 and runs to the bottom of the third row: 40 + 25 + 3
    // * 20 + 2 * 20 = 165. The gap below the last row is not counted.
    EXPECT_EQ(whole, (SeatGridGeometry::Rect {32, 16, 300, 165}));
    // Column 5 loses its three seats, one as inactive and two as hidden, so the box shrinks from
    // 300 to 250. Column 4 loses one seat but still has two, and so keeps its width.
    grid.active[static_cast<std::size_t>(SeatGrid::index(2, 5))] = 0;
    grid.active[static_cast<std::size_t>(SeatGrid::index(2, 4))] = 0;
    grid.shown[static_cast<std::size_t>(SeatGrid::index(1, 5))] = 0;
    grid.shown[static_cast<std::size_t>(SeatGrid::index(0, 5))] = 0;
    EXPECT_EQ(layout.classroomBox(grid).width, 250);
}

TEST(SeatGridGeometry, PointsMapBackToTheCellDrawnThere)
{
    for (const bool teachersView : {false, true}) {
        for (const int zoom : {-2, 0, 5, 8}) {
            const SeatGridGeometry layout(zoom, 18, teachersView);
            for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
                // The right and bottom edges lie just outside the rectangle, so its last pixel is
                // at right() - 1 and bottom() - 1. Neighbouring seats in a row touch, and without
                // this rule a border pixel would belong to two cells.
                const auto rect = layout.cellRect(cell);
                ASSERT_EQ(layout.cellAtPoint(rect.left, rect.top), cell);
                ASSERT_EQ(layout.cellAtPoint(rect.right() - 1, rect.bottom() - 1), cell);
                // The gap under every row belongs to no cell.
                ASSERT_EQ(layout.cellAtPoint(rect.left, rect.bottom() + 1), -1);
            }
            EXPECT_EQ(layout.cellAtPoint(0, 0), -1);
            EXPECT_EQ(layout.cellAtPoint(layout.contentWidth(), 100), -1);
        }
    }
}

TEST(SeatCaptions, SeatNumbersCountActiveCellsInIndexOrder)
{
    // The braces set the cells to zero; only the three named below become seats and get the
    // numbers 1 to 3, while the others stay 0.
    SeatGrid::Cells active {};
    active[3] = active[20] = active[287] = 1;
    const auto numbers = SeatCaptions::seatNumbers(active);
    EXPECT_EQ(numbers[3], 1);
    EXPECT_EQ(numbers[20], 2);
    EXPECT_EQ(numbers[287], 3);
    EXPECT_EQ(numbers[0], 0);
    EXPECT_EQ(numbers[4], 0);
}

TEST(SeatCaptions, RunnerModesLabelSeatsAndStudents)
{
    // Three rows are the headings and two students, so student numbers in the grid start at 1.
    StudentList students(3, StudentList::Columns);
    students.setCell(1, StudentList::Number, "7");
    students.setCell(1, StudentList::Name, "김하나");
    students.setCell(2, StudentList::Number, "12");
    students.setCell(2, StudentList::Name, "이둘");
    SeatGrid grid;
    grid.active[0] = grid.active[1] = grid.active[2] = 1;
    grid.student[1] = 2;
    grid.student[5] = 1; // not a seat: never labelled

    using SeatCaptions::Mode;
    using Label = SeatCaptions::StudentLabel;
    const auto numbers = SeatCaptions::runnerCaptions(Mode::SeatNumbers, grid, students, Label::Name);
    EXPECT_EQ(numbers[1], (SeatCaptions::Caption {"2", false}));
    EXPECT_EQ(numbers[5].text, "");
    // The chosen label is ignored in this mode: the name appears although Number was passed. An
    // empty seat gets no text here, whereas Reveal falls back to its seat number.
    const auto previous = SeatCaptions::runnerCaptions(Mode::PreviousSeating, grid, students, Label::Number);
    EXPECT_EQ(previous[0].text, "");
    EXPECT_EQ(previous[1], (SeatCaptions::Caption {"이둘", false}));

    const std::pair<Label, std::string> labels[] = {
        {Label::Name, "이둘"}, {Label::Number, "12번"}, {Label::NumberAndName, "12.이둘"}};
    for (const auto& [label, text] : labels) {
        const auto reveal = SeatCaptions::runnerCaptions(Mode::Reveal, grid, students, label);
        // The flag is true for a revealed student and false for the seat number of an empty seat,
        // so the two can be told apart even where both are numbers.
        EXPECT_EQ(reveal[1], (SeatCaptions::Caption {text, true}));
        EXPECT_EQ(reveal[2], (SeatCaptions::Caption {"3", false}));
        EXPECT_EQ(reveal[5].text, "");
    }
}

TEST(SeatCaptions, RowsOutsideTheListHaveNoCaption)
{
    // Two rows leave row 1 as the one student. Row 0 holds the headings and stands for an empty
    // seat in the grid, and row 2 is the first past the end; both must give an empty caption.
    StudentList students(2, StudentList::Columns);
    students.setCell(1, StudentList::Name, "하나");
    EXPECT_EQ(SeatCaptions::studentCaption(students, 0, SeatCaptions::StudentLabel::Number), "");
    EXPECT_EQ(SeatCaptions::studentCaption(students, 2, SeatCaptions::StudentLabel::Number), "");
    EXPECT_EQ(SeatCaptions::studentCaption(students, 1, SeatCaptions::StudentLabel::Name), "하나");
}

} // namespace
