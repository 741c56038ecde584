/*
 * Builds the text of seat cells from a seat grid and a student list. runnerCaptions numbers the
 * active cells once, then calls runnerCaption for each cell with its number. A caller wanting a
 * single cell has to supply that number itself.
 */
#include "core/SeatCaptions.h"

namespace kelvora {

SeatGrid::Cells SeatCaptions::seatNumbers(const SeatGrid::Cells& active)
{
    SeatGrid::Cells numbers {};
    int next = 1;
    // Active flags 1, 0, 1 give the numbers 1, 0, 2: a gap uses up no number.
    for (std::size_t i = 0; i < active.size(); ++i)
        numbers[i] = active[i] != 0 ? next++ : 0;
    return numbers;
}

std::string SeatCaptions::studentCaption(const StudentList& students, int row, StudentLabel label)
{
    if (row < 1 || row > students.studentCount())
        return {};
    const std::string number(students.cell(row, StudentList::Number));
    const std::string name(students.cell(row, StudentList::Name));
    switch (label) {
    case StudentLabel::Name:
        return name;
    case StudentLabel::Number:
        return number + "번";
    case StudentLabel::NumberAndName:
        return number + "." + name;
    }
    // Reached only for a label value outside the enum, which then reads as the name.
    return name;
}

SeatCaptions::Captions SeatCaptions::runnerCaptions(Mode mode, const SeatGrid& grid, const StudentList& students,
                                                    StudentLabel label)
{
    Captions captions;
    const SeatGrid::Cells numbers = seatNumbers(grid.active);
    for (std::size_t i = 0; i < captions.size(); ++i)
        captions[i] = runnerCaption(mode, grid, students, label, static_cast<int>(i), numbers[i]);
    return captions;
}

SeatCaptions::Caption SeatCaptions::runnerCaption(Mode mode, const SeatGrid& grid, const StudentList& students,
                                                  StudentLabel label, int cell, int seatNumber)
{
    // The cell indexes the grid arrays directly, so it must lie in 0 to CellCount - 1.
    const auto i = static_cast<std::size_t>(cell);
    if (grid.active[i] == 0)
        return {};
    const int student = grid.student[i];
    switch (mode) {
    case Mode::SeatNumbers:
        return {std::to_string(seatNumber), false};
    case Mode::PreviousSeating:
        return {student != 0 ? studentCaption(students, student, StudentLabel::Name) : std::string(), false};
    case Mode::Reveal:
        // The grid decides here, not the list: a seated row the list does not hold gives an empty
        // bold caption rather than the seat number.
        if (student != 0)
            return {studentCaption(students, student, label), true};
        return {std::to_string(seatNumber), false};
    }
    return {};
}

} // namespace kelvora
