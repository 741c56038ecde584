#pragma once

#include "core/RunnerRandom.h"
#include "core/SeatGrid.h"
#include "core/StudentList.h"

#include <vector>

namespace kelvora {

// The order in which the presentation reveals the students, and the translation of the new
// seating from list positions to rows of that order.
class RevealOrder {
public:
    enum Order {
        ListOrder = 0,
        ListReversed = 1,
        NumberAscending = 2,
        NumberDescending = 3,
        NameAscending = 4,
        NameDescending = 5,
        NoteTextAscending = 6,
        NoteTextDescending = 7,
        NoteNumberAscending = 8,
        NoteNumberDescending = 9,
        RandomOrder = 10,
    };

    // Rearranges columns 1..4 of the student rows by the placement order (column 0 stays with
    // the row) and returns the order map: entry r is the list position of the student who
    // now stands in row r, entry 0 is 0. Only the random order draws. An unknown order
    // leaves the list as it is.
    static std::vector<int> arrange(StudentList& students, int placementOrder, RunnerRandom& random);

    // Replaces every list position in the seating by the row that now holds the student. A
    // cell whose student is not in the list (a damaged file) becomes empty, so nothing
    // addresses a row that does not exist.
    static void translate(SeatGrid::Cells& seating, const std::vector<int>& orderMap);
};

} // namespace kelvora
