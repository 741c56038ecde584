#pragma once

#include "core/SeatGrid.h"
#include "core/StudentList.h"

#include <string>
#include <vector>

namespace kelvora::test {

// A student list with the given genders ("남자", "여자" or anything else), numbers 1..n and
// names 학생1..학생n.
inline StudentList studentsWithGenders(const std::vector<std::string>& genders)
{
    StudentList students(static_cast<int>(genders.size()) + 1, StudentList::Columns);
    const auto head = StudentList::header();
    for (int column = 0; column < StudentList::Columns; ++column)
        students.setCell(0, column, head[static_cast<std::size_t>(column)]);
    for (std::size_t i = 0; i < genders.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        students.setCell(row, StudentList::Position, std::to_string(row));
        students.setCell(row, StudentList::Number, std::to_string(row));
        students.setCell(row, StudentList::Name, "학생" + std::to_string(row));
        students.setCell(row, StudentList::Gender, genders[i]);
    }
    return students;
}

// Makes a cell an active seat of the given seat gender with the given previous student.
inline void addSeat(SeatGrid& grid, int cell, int gender, int student = 0, int fixed = 0)
{
    const auto i = static_cast<std::size_t>(cell);
    grid.active[i] = 1;
    grid.gender[i] = gender;
    grid.student[i] = student;
    grid.fixed[i] = fixed;
}

} // namespace kelvora::test
