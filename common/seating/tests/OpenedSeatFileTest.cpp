#include "seating/OpenedSeatFile.h"

#include <gtest/gtest.h>

using namespace kelvora;

namespace {

TEST(OpenedSeatFile, DamagedSizesAreHeldToTheGrid)
{
    struct Case {
        int directWidth, directHeight, themeWidth;
        int expectedWidth, expectedHeight, expectedThemeWidth;
    };
    // Seven digits are the most a layout field of the file holds.
    const Case cases[] = {
        {9999999, 9999999, 9999999, 18, 16, 18},
        {-999999, -999999, -999999, 1, 1, 0},
        {0, 0, 0, 1, 1, 0},
        {11, 6, 17, 11, 6, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.directWidth << " " << c.directHeight << " " << c.themeWidth);
        SeatChangeDocument written;
        written.grid.directWidth = c.directWidth;
        written.grid.directHeight = c.directHeight;
        written.grid.themeWidth = c.themeWidth;
        OpenedSeatFile opened;
        opened.read(SeatChangeFile::write(written, CivilDate {2009, 3, 5}));
        const SeatGrid& grid = opened.document().grid;
        EXPECT_EQ(grid.directWidth, c.expectedWidth);
        EXPECT_EQ(grid.directHeight, c.expectedHeight);
        EXPECT_EQ(grid.themeWidth, c.expectedThemeWidth);
        // What was read stays as read: shown cells are not redrawn to the clamped size.
        EXPECT_EQ(grid.shown, written.grid.shown);
    }
}

} // namespace
