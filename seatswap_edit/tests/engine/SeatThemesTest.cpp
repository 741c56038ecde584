/*
 * Checks how a theme or a direct size turns a few settings into the shown, active and gender flags
 * of the grid. Each layout case fills in the settings, applies the theme and compares all rows
 * with small text pictures. Applying also writes the settings back after clamping them to the
 * theme and to the grid of 16 rows by 18 columns, so the tests read them from the same grid
 * afterwards. Descriptions and field limits are checked without a grid.
 */
#include "seatswap_edit/engine/SeatThemes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace kelvora;

namespace {

// One row of the grid as a picture: '-' hidden, 'o' shown but no seat, 'B' / 'G' a boys'
// or girls' seat.
std::string rowPicture(const SeatGrid& grid, int row)
{
    std::string picture;
    for (int column = 0; column < SeatGrid::Columns; ++column) {
        const int cell = SeatGrid::index(row, column);
        // A hidden cell is drawn as hidden even if its active flag is set. Any gender other than
        // GirlSeat is drawn as 'B'.
        if (!grid.shown[cell])
            picture += '-';
        else if (!grid.active[cell])
            picture += 'o';
        else
            picture += grid.gender[cell] == SeatGrid::GirlSeat ? 'G' : 'B';
    }
    return picture;
}

std::string padded(std::string row)
{
    // Fills up to the 18 columns with hidden cells; an empty string becomes a wholly hidden row.
    row.resize(SeatGrid::Columns, '-');
    return row;
}

struct ThemeCase {
    // Becomes the end of the test's name, so it must be unique here and hold only letters, digits
    // and underscores.
    const char* name;
    int theme;
    int seats;
    int rows;
    int blank;
    // Seats plus one gap between groups: four groups of two give 4 * 2 + 3 = 11. Unused columns to
    // the right are not counted.
    int expectedWidth;
    // The rows the theme fills, from row 0; every row after them must be hidden.
    std::vector<std::string> picture;
};

// Lists and failures name the case, not its bytes.
void PrintTo(const ThemeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ThemeLayout : public testing::TestWithParam<ThemeCase> { };

TEST_P(ThemeLayout, FillsExactlyItsSeatsAndHidesTheRest)
{
    const ThemeCase& c = GetParam();
    SeatGrid grid;
    grid.themeIndex = c.theme;
    grid.seatsPerGroupRow = c.seats;
    grid.themeRows = c.rows;
    grid.frontBlankRow = c.blank;
    SeatThemes::applyTheme(grid);

    EXPECT_EQ(grid.themeWidth, c.expectedWidth);
    for (int row = 0; row < SeatGrid::Rows; ++row) {
        const std::string expected = row < static_cast<int>(c.picture.size())
            ? padded(c.picture[static_cast<std::size_t>(row)])
            : padded("");
        EXPECT_EQ(rowPicture(grid, row), expected) << "row " << row;
    }
}

const std::string Four2 = "BB-BB-BB-BB";
const std::string TwoThreeTwo = "BB-BBB-BB";
const std::string Eight1 = "B-B-B-B-B-B-B-B";

// In the damaged cases, theme 42 becomes 6, the last one. Theme -3 becomes 0, and its 0 seats
// become 1, which gives B-B-B-B with width 7.
INSTANTIATE_TEST_SUITE_P(
    Themes, ThemeLayout,
    testing::Values(ThemeCase {"four_groups_of_two", 0, 2, 6, 0, 11, std::vector<std::string>(6, Four2)},
                    ThemeCase {"four_groups_of_three", 0, 3, 2, 0, 15, {"BBB-BBB-BBB-BBB", "BBB-BBB-BBB-BBB"}},
                    ThemeCase {"three_groups_of_five_all_rows", 1, 5, 16, 0, 17,
                               std::vector<std::string>(16, "BBBBB-BBBBB-BBBBB")},
                    ThemeCase {"two_groups_of_eight", 2, 8, 1, 0, 17, {"BBBBBBBB-BBBBBBBB"}},
                    ThemeCase {"two_three_two_blank_front",
                               3,
                               2,
                               5,
                               1,
                               9,
                               {"ooooooooo", TwoThreeTwo, TwoThreeTwo, TwoThreeTwo, TwoThreeTwo, TwoThreeTwo}},
                    ThemeCase {"five_groups_of_two", 4, 2, 1, 0, 14, {"BB-BB-BB-BB-BB"}},
                    ThemeCase {"six_groups_of_two", 5, 2, 1, 1, 17, {"ooooooooooooooooo", "BB-BB-BB-BB-BB-BB"}},
                    ThemeCase {"eight_groups_of_one", 6, 1, 3, 0, 15, {Eight1, Eight1, Eight1}},
                    // Values a damaged file can hold are brought into the theme's range.
                    ThemeCase {"seats_beyond_the_theme_lowered", 6, 5, 1, 0, 15, {Eight1}},
                    ThemeCase {"index_beyond_the_themes_lowered", 42, 1, 1, 0, 15, {Eight1}},
                    ThemeCase {"negative_index_raised", -3, 0, 1, 0, 7, {"B-B-B-B"}},
                    ThemeCase {"rows_beyond_the_grid_with_blank_row", 3, 1, 99, 5, 9,
                               [] {
                                   // The blank row counts towards the grid's 16, so 99 rows shrink
                                   // to 15 with seats. A blank setting of 5 acts like 1.
                                   std::vector<std::string> rows(16, TwoThreeTwo);
                                   rows[0] = "ooooooooo";
                                   return rows;
                               }()},
                    ThemeCase {"no_rows_gives_one", 2, 1, 0, 0, 3, {"B-B"}}),
    [](const testing::TestParamInfo<ThemeCase>& info) { return std::string(info.param.name); });

TEST(SeatThemes, ApplyingEmptiesEverySeatAndMakesBoysSeats)
{
    SeatGrid grid;
    // Every cell starts with values that must go, also outside the theme, as the whole grid has to
    // be reset.
    grid.student.fill(3);
    grid.fixed.fill(1);
    grid.gender.fill(SeatGrid::GirlSeat);
    grid.themeIndex = 0;
    grid.seatsPerGroupRow = 2;
    grid.themeRows = 6;
    SeatThemes::applyTheme(grid);
    int active = 0;
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
        EXPECT_EQ(grid.student[cell], 0);
        EXPECT_EQ(grid.fixed[cell], 0);
        EXPECT_EQ(grid.gender[cell], SeatGrid::BoySeat);
        active += grid.active[cell];
    }
    // 4 groups * 2 seats * 6 rows.
    EXPECT_EQ(active, 48);
}

TEST(SeatThemes, ClampedSettingsAreStoredSoASaveHoldsWhatIsShown)
{
    SeatGrid grid;
    grid.themeIndex = 4;
    grid.seatsPerGroupRow = 5;
    grid.themeRows = 16;
    grid.frontBlankRow = 1;
    SeatThemes::applyTheme(grid);
    // Five groups of 2 with 4 gaps take 14 columns; groups of 3 would need 19. With the blank row,
    // 16 rows would make 17, so one goes.
    EXPECT_EQ(grid.seatsPerGroupRow, 2);
    EXPECT_EQ(grid.themeRows, 15);
    EXPECT_EQ(grid.frontBlankRow, 1);
    EXPECT_EQ(grid.themeWidth, 14);
}

TEST(SeatThemes, Descriptions)
{
    // Theme 3 has groups of set sizes, so its text leaves the seats out. Indexes outside 0 to 6
    // have no description.
    const struct {
        int theme, seats, rows;
        std::optional<std::string> expected;
    } cases[] = {
        {0, 2, 6, "4분단용(2명씩 6줄)"}, {1, 5, 16, "3분단용(5명씩 16줄)"}, {2, 8, 1, "2분단용(8명씩 1줄)"},
        {3, 2, 5, "2-3-2분단용(5줄)"},   {4, 1, 3, "5분단용(1명씩 3줄)"},   {5, 2, 4, "6분단용(2명씩 4줄)"},
        {6, 1, 9, "8분단용(1명씩 9줄)"}, {7, 1, 1, std::nullopt},           {-1, 1, 1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeatThemes::description(c.theme, c.seats, c.rows), c.expected) << c.theme;
}

TEST(SeatThemes, SeatFieldLimitsFollowTheSelectedTheme)
{
    // Apart from theme 3, each limit is the largest that fits 18 columns with the gaps: four
    // groups of 3 take 15, of 4 would take 19. Theme 3 does not use the setting and gets the
    // general maximum.
    const int expected[] = {3, 5, 8, SeatThemes::MaxSeatsPerGroupRow, 2, 2, 1};
    for (int theme = 0; theme < SeatThemes::Count; ++theme)
        EXPECT_EQ(SeatThemes::maxSeatsPerGroupRow(theme), expected[theme]) << theme;
    EXPECT_EQ(SeatThemes::maxSeatsPerGroupRow(-1), 8);
    EXPECT_FALSE(SeatThemes::usesSeatsPerGroupRow(SeatThemes::TwoThreeTwo));
    EXPECT_EQ(SeatThemes::explanation(-1), SeatThemes::NoThemeText);
    EXPECT_EQ(SeatThemes::listText(3), "2-3-2분단용 자리 배치");
}

TEST(SeatThemes, DirectSizeIsClampedToTheGrid)
{
    const struct {
        int width, height, expectedWidth, expectedHeight;
    } cases[] = {{10, 5, 10, 5}, {0, 0, 1, 1}, {40, 99, 18, 16}, {-5, 16, 1, 16}};
    for (const auto& c : cases) {
        SeatGrid grid;
        // All cells start as seats, so a cell that is hidden but left active is caught below.
        grid.active.fill(1);
        grid.directWidth = c.width;
        grid.directHeight = c.height;
        SeatThemes::applyDirectSize(grid);
        EXPECT_EQ(grid.directWidth, c.expectedWidth);
        EXPECT_EQ(grid.directHeight, c.expectedHeight);
        int shown = 0;
        for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
            shown += grid.shown[cell];
            if (!grid.shown[cell]) {
                EXPECT_EQ(grid.active[cell], 0);
            }
        }
        // The flags are 0 or 1, so their sum is the visible area, 50 for 10 by 5.
        EXPECT_EQ(shown, c.expectedWidth * c.expectedHeight);
    }
}

} // namespace
