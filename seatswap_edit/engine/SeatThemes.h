#pragma once

#include "core/SeatGrid.h"

#include <optional>
#include <string>

namespace kelvora {

// The seven ready-made classroom layouts: column groups (분단) of seats separated by aisle
// columns, and the direct size. Every value that comes from a file or a field is clamped
// here before a cell is touched, so a damaged file can never reach outside the grid.
namespace SeatThemes {

inline constexpr int Count = 7;
// The theme with a 2-3-2 pattern of fixed width; its seats-per-group-row field is unused.
inline constexpr int TwoThreeTwo = 3;
// The seats-per-group-row field's maximum while no theme is selected.
inline constexpr int MaxSeatsPerGroupRow = 8;
inline constexpr const char* NoDescription = "(지정되지 않음)";
inline constexpr const char* NoThemeText =
    "왼쪽에서 적합한 자리 배치 테마를\n선택하여 주십시요.\n\n원하시는 테마가 없을 "
    "경우 자리 편집 화면에서\n직접 편집하실 수도 있습니다.";

// The list caption ("4개 분단용 자리 배치") and the explanation of a theme.
std::string listText(int theme);
std::string explanation(int theme);
// The largest seats per group row a theme allows (MaxSeatsPerGroupRow for the 2-3-2 theme,
// which ignores the value).
int maxSeatsPerGroupRow(int theme);
bool usesSeatsPerGroupRow(int theme);
// Columns the theme uses with s seats per group row (s clamped to the theme's range).
int width(int theme, int seatsPerGroupRow);
bool isAisle(int theme, int seatsPerGroupRow, int column);

// "4분단용(2명씩 6줄)", "2-3-2분단용(5줄)"; nullopt for an index outside the themes.
std::optional<std::string> description(int theme, int seatsPerGroupRow, int rows);

// The theme settings as a theme can apply them: index 0..6, seats per group row within the
// theme's range, front blank row 0 or 1, rows 1..16 less the blank row.
void clampThemeSettings(SeatGrid& grid);
// Clamps the theme settings, then lays the theme out: every cell reset, the theme's seats
// active boys' seats, its aisles and everything beyond it hidden. Sets the theme width.
void applyTheme(SeatGrid& grid);

// The direct size within the grid: width 1..18, height 1..16.
void clampDirectSize(SeatGrid& grid);
// Clamps, then shows the first width columns of the first height rows.
void applyDirectSize(SeatGrid& grid);

} // namespace SeatThemes

} // namespace kelvora
