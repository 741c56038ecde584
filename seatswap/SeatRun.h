#pragma once

#include "seating/OpenedSeatFile.h"
#include "seating/SeatSearchRules.h"

#include "core/SeatGrid.h"
#include "core/SeatingSettings.h"
#include "core/StudentList.h"

#include <vector>

namespace kelvora {

// One seat change from the start to the completion panel: a copy of the opened file's
// students and seats, the settings of the start window and the engine's result.
struct SeatRun {
    // Seated students are the previous seating until a style empties the grid; fixed holds
    // the fixed student of each cell (0 for none), as the engine keeps it.
    SeatGrid grid;
    // In reveal order once the engine has arranged it.
    StudentList students;
    // Rows of the reveal order, 0 for an empty cell.
    SeatGrid::Cells newSeating {};
    // The opened file's seating, which this run replaces: a save remembers its deskmates.
    SeatGrid::Cells openedSeating {};
    std::vector<int> orderMap;
    SeatingSettings settings;
    // The rules this run's search applied, in list positions of the opened file: the auto
    // shuffle keeps their kept-apart pairs and front seats.
    SeatSearchRules rules;
    SeatFileCounts counts;

    // N: the students the engine places, boys and girls.
    int studentCount() const { return counts.students(); }
    std::string name(int row) const { return std::string(students.cell(row, StudentList::Name)); }
    std::string note(int row) const { return std::string(students.cell(row, StudentList::Note)); }
    std::string gender(int row) const { return std::string(students.cell(row, StudentList::Gender)); }
    // Whether the student of this row stays on a fixed seat.
    bool isFixedStudent(int row) const;
};

} // namespace kelvora
