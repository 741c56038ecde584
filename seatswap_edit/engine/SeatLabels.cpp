#include "seatswap_edit/engine/SeatLabels.h"

namespace kelvora::SeatLabels {
namespace {

std::string studentText(const StudentList& students, int student, Mode mode)
{
    const std::string& number = students.cell(student, StudentList::Number);
    const std::string& name = students.cell(student, StudentList::Name);
    switch (mode) {
    case Mode::Number:
        return number + "번";
    case Mode::NumberAndName:
        return number + "." + name;
    default:
        return name;
    }
}

} // namespace

Texts texts(const SeatGrid& grid, const StudentList& students, Mode mode)
{
    Texts texts;
    int seatNumber = 0;
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
        if (!grid.active[cell])
            continue;
        ++seatNumber;
        const int student = grid.student[cell];
        if (mode == Mode::SeatNumber)
            texts[cell] = std::to_string(seatNumber);
        else if (student > 0 && student <= students.studentCount())
            texts[cell] = studentText(students, student, mode);
    }
    return texts;
}

} // namespace kelvora::SeatLabels
