#pragma once

#include <array>

namespace kelvora {

// The classroom layout: 16 rows of 18 seat cells, cell index row * 18 + column, row 0 at
// the front label, column 0 leftmost as the students see the board. Deskmates are the
// cells directly left and right in the same row.
struct SeatGrid {
    static constexpr int Rows = 16;
    static constexpr int Columns = 18;
    static constexpr int CellCount = Rows * Columns;
    static constexpr int BoySeat = 0;
    static constexpr int GirlSeat = 1;
    // Only the runner stores it: a seat for either.
    static constexpr int EitherSeat = 2;
    static constexpr int DirectSizeMode = 1;
    static constexpr int ThemeSizeMode = 2;
    static constexpr int EditorStartWidth = 11;
    static constexpr int EditorStartHeight = 6;

    using Cells = std::array<int, CellCount>;

    Cells shown {};
    Cells active {};
    Cells gender {};
    // List position of the seated student (1 = first student), 0 for an empty seat.
    Cells student {};
    Cells fixed {};

    int themeFlag = 0;
    int themeIndex = 0;
    int seatsPerGroupRow = 0;
    int themeRows = 0;
    int frontBlankRow = 0;
    int zoom = 0;
    int themeWidth = 0;
    int directWidth = EditorStartWidth;
    int directHeight = EditorStartHeight;
    int sizeMode = DirectSizeMode;

    // Every cell shown; none active, no students; boys' seats; no layout settings.
    SeatGrid();

    static constexpr int index(int row, int column) { return row * Columns + column; }
    static constexpr int rowOf(int cell) { return cell / Columns; }
    static constexpr int columnOf(int cell) { return cell % Columns; }

    // The cells of a new document: direct size mode with the given size applied, the theme
    // settings cleared; the zoom stays as it is.
    static SeatGrid newDocument(int directWidth = EditorStartWidth, int directHeight = EditorStartHeight, int zoom = 0);

    // The five arrays back to every cell shown, none active, boys' seats, nobody, not fixed.
    void resetCells();
    // Shows the first directWidth columns of the first directHeight rows; every other cell
    // becomes hidden and inactive. Genders, students and fixed flags stay.
    void applyDirectSize();

    bool operator==(const SeatGrid&) const = default;
};

} // namespace kelvora
