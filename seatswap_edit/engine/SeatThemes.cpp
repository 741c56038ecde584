/*
 * Turns a theme index, seats per group row and a row count into captions, a width, aisle columns
 * and finally the shown and active flags of a grid. The table supplies texts, group counts and
 * seat limits; the 2-3-2 theme's width and aisles are fixed in code instead. Layout clamps the
 * settings first, and width and aisles clamp the seat count in the same way, so both agree on
 * where a group ends.
 */
#include "seatswap_edit/engine/SeatThemes.h"

#include <algorithm>
#include <array>

namespace kelvora::SeatThemes {
namespace {

struct Theme {
    const char* listText;
    // Ends with an open bracket, which description() closes after the row count.
    const char* shortName;
    int groups;
    int maxSeats;
    const char* explanation;
};

// Theme 3 lays out 2, 3 and 2 seats in fixed columns; its groups and seats are not used.
constexpr std::array<Theme, Count> Themes {{
    {"4개 분단용 자리 배치", "4분단용(", 4, 3,
     "분단 개수가 4개일 때 사용하세요.\n\n각 분단에 앉힐 줄별 학생수는 \n1명 ~ 3명이 가능하며,\n줄 개수는 최대 "
     "16개까지 가능합니다."},
    {"3개 분단용 자리 배치", "3분단용(", 3, 5,
     "분단 개수가 3개일 때 사용하세요.\n\n각 분단에 앉힐 줄별 학생수는 \n1명 ~ 5명이 가능하며,\n줄 개수는 최대 "
     "16개까지 가능합니다."},
    {"2개 분단용 자리 배치", "2분단용(", 2, 8,
     "분단 개수가 2개일 때 사용하세요.\n\n각 분단에 앉힐 줄별 학생수는 \n1명 ~ 8명이 가능하며,\n줄 개수는 최대 "
     "16개까지 가능합니다."},
    {"2-3-2분단용 자리 배치", "2-3-2분단용(", 0, MaxSeatsPerGroupRow,
     "분단 개수가 3개이나 각 분단에 앉힐\n줄별 학생수가 차례대로\n2명, 3명, 2명일때 사용하세요.\n\n줄 개수는 최대 "
     "16개까지 가능합니다."},
    {"5개 분단용 자리 배치", "5분단용(", 5, 2,
     "분단 개수가 5개일 때 사용하세요.\n\n각 분단에 앉힐 줄별 학생수는 \n1명, 2명이 가능하며,\n줄 개수는 최대 "
     "16개까지 가능합니다."},
    {"6개 분단용 자리 배치", "6분단용(", 6, 2,
     "분단 개수가 6개일 때 사용하세요.\n\n각 분단에 앉힐 줄별 학생수는 \n1명, 2명이 가능하며,\n줄 개수는 최대 "
     "16개까지 가능합니다."},
    {"8개 분단용 자리 배치", "8분단용(", 8, 1,
     "분단 개수가 8개일 때 사용하세요.\n\n각 분단에 앉힐 줄별 학생수는 \n1명이 가능하며,\n줄 개수는 최대 16개까지 "
     "가능합니다."},
}};

// Seats and aisles together: 2 + 1 + 3 + 1 + 2.
constexpr int TwoThreeTwoWidth = 9;

bool known(int theme)
{
    return theme >= 0 && theme < Count;
}

const Theme& themeAt(int theme)
{
    // An index outside the table gives the nearest theme, so callers that need to tell "no theme"
    // apart ask known() first.
    return Themes[static_cast<std::size_t>(std::clamp(theme, 0, Count - 1))];
}

int clampedSeats(int theme, int seats)
{
    return std::clamp(seats, 1, maxSeatsPerGroupRow(theme));
}

} // namespace

std::string listText(int theme)
{
    return known(theme) ? themeAt(theme).listText : "";
}

std::string explanation(int theme)
{
    return known(theme) ? themeAt(theme).explanation : NoThemeText;
}

int maxSeatsPerGroupRow(int theme)
{
    return known(theme) ? themeAt(theme).maxSeats : MaxSeatsPerGroupRow;
}

bool usesSeatsPerGroupRow(int theme)
{
    return theme != TwoThreeTwo;
}

int width(int theme, int seatsPerGroupRow)
{
    if (theme == TwoThreeTwo)
        return TwoThreeTwoWidth;
    const int groups = themeAt(theme).groups;
    // One aisle column lies between neighbouring groups: 4 groups of 3 seats take 4 * 3 + 3 = 15
    // columns.
    return groups * clampedSeats(theme, seatsPerGroupRow) + groups - 1;
}

bool isAisle(int theme, int seatsPerGroupRow, int column)
{
    if (theme == TwoThreeTwo) {
        // Places count from 1, so the aisles at places 3 and 7 are columns 2 and 6.
        const int place = (column + 1) % TwoThreeTwoWidth;
        return place == 3 || place == 7;
    }
    // A group and its aisle repeat every seats + 1 columns: with 3 seats, columns 3, 7 and 11 are
    // aisles.
    return (column + 1) % (clampedSeats(theme, seatsPerGroupRow) + 1) == 0;
}

std::optional<std::string> description(int theme, int seatsPerGroupRow, int rows)
{
    if (!known(theme))
        return std::nullopt;
    std::string text = themeAt(theme).shortName;
    if (usesSeatsPerGroupRow(theme))
        text += std::to_string(seatsPerGroupRow) + "명씩 ";
    return text + std::to_string(rows) + "줄)";
}

void clampThemeSettings(SeatGrid& grid)
{
    grid.themeIndex = std::clamp(grid.themeIndex, 0, Count - 1);
    // The index has to be clamped before this, because the seat range depends on the theme.
    grid.seatsPerGroupRow = clampedSeats(grid.themeIndex, grid.seatsPerGroupRow);
    grid.frontBlankRow = std::clamp(grid.frontBlankRow, 0, 1);
    // Uses the blank row clamped just above: with one, at most 15 of the 16 rows are left for
    // seats.
    grid.themeRows = std::clamp(grid.themeRows, 1, SeatGrid::Rows - grid.frontBlankRow);
}

void applyTheme(SeatGrid& grid)
{
    clampThemeSettings(grid);
    grid.resetCells();
    const int theme = grid.themeIndex;
    const int seats = grid.seatsPerGroupRow;
    const int blank = grid.frontBlankRow;
    // The row after the last seat row: 6 theme rows behind a blank row fill rows 1 to 6, so this
    // is 7.
    const int lastRow = grid.themeRows + blank;
    grid.themeWidth = width(theme, seats);
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
        const int row = SeatGrid::rowOf(cell);
        const int column = SeatGrid::columnOf(cell);
        if (row >= lastRow || column >= grid.themeWidth) {
            grid.shown[cell] = 0;
            continue;
        }
        // The blank front row stays shown over the theme's width, its aisles included.
        if (row < blank)
            continue;
        if (isAisle(theme, seats, column))
            grid.shown[cell] = 0;
        else
            grid.active[cell] = 1;
    }
}

void clampDirectSize(SeatGrid& grid)
{
    grid.directWidth = std::clamp(grid.directWidth, 1, SeatGrid::Columns);
    grid.directHeight = std::clamp(grid.directHeight, 1, SeatGrid::Rows);
}

void applyDirectSize(SeatGrid& grid)
{
    clampDirectSize(grid);
    grid.applyDirectSize();
}

} // namespace kelvora::SeatThemes
