/*
 * Builds one text per grid cell, leaving inactive cells as empty strings. Seat numbers are worked
 * out for the whole grid beforehand because each depends on the active cells ahead of it; student
 * captions are fetched from SeatCaptions cell by cell.
 */
#include "seatswap_edit/engine/SeatLabels.h"

#include "core/SeatCaptions.h"

namespace kelvora::SeatLabels {
namespace {

SeatCaptions::StudentLabel studentLabel(Mode mode)
{
    switch (mode) {
    case Mode::Number:
        return SeatCaptions::StudentLabel::Number;
    case Mode::NumberAndName:
        return SeatCaptions::StudentLabel::NumberAndName;
    // SeatNumber does not get here, as texts handles it itself.
    default:
        return SeatCaptions::StudentLabel::Name;
    }
}

} // namespace

Texts texts(const SeatGrid& grid, const StudentList& students, Mode mode)
{
    // Seat numbers and student labels read as the runner's do.
    const SeatGrid::Cells numbers = SeatCaptions::seatNumbers(grid.active);
    Texts texts;
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
        const auto index = static_cast<std::size_t>(cell);
        if (!grid.active[index])
            continue;
        if (mode == Mode::SeatNumber)
            texts[index] = std::to_string(numbers[index]);
        else
            texts[index] = SeatCaptions::studentCaption(students, grid.student[index], studentLabel(mode));
    }
    return texts;
}

} // namespace kelvora::SeatLabels
