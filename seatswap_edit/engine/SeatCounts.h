#pragma once

#include "core/SeatGrid.h"
#include "core/StudentList.h"

namespace kelvora {

// The counter panel of the seat layout editor: active seats, students and placed students,
// each by gender.
struct SeatCounts {
    struct ByGender {
        int total = 0;
        int boys = 0;
        int girls = 0;
        bool operator==(const ByGender&) const = default;
    };

    // Active cells of a boys' or girls' seat; other genders are not counted.
    ByGender seats;
    ByGender students;
    // Active cells with a student, by seat gender.
    ByGender placed;

    static SeatCounts of(const SeatGrid& grid, const StudentList& students);

    // Check item 1 is cleared exactly when the placed line equals the students' line.
    bool everyonePlaced() const { return placed == students; }
};

} // namespace kelvora
