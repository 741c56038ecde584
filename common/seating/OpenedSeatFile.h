#pragma once

#include "core/SeatChangeDocument.h"
#include "core/SeatChangeFile.h"

#include <string>

namespace kelvora {

// How many students and seats an opened seat change file holds, as the start window sums
// them up and the pre-start check compares them.
struct SeatFileCounts {
    int boys = 0;
    int girls = 0;
    int boySeats = 0;
    int girlSeats = 0;
    int placedBoys = 0;
    int placedGirls = 0;
    // Active cells of any seat gender: what the intro pops up.
    int activeSeats = 0;

    int students() const { return boys + girls; }
    int seats() const { return boySeats + girlSeats; }
    int placed() const { return placedBoys + placedGirls; }

    static SeatFileCounts of(const SeatChangeDocument& document);
};

// The seat change file the start window has open, kept in memory: every start works on a
// copy, so the way back to the start window finds the students and seats as they were read.
class OpenedSeatFile {
public:
    // Reads the file over what is held; a file that cannot be opened changes nothing. The
    // values are brought into range afterwards (see normalise).
    SeatChangeFile::ReadResult load(const std::string& path);
    SeatChangeFile::ReadResult read(std::string_view bytes);

    const SeatChangeDocument& document() const { return document_; }
    SeatChangeDocument& document() { return document_; }

    // Values a damaged or hand-made file may hold out of range: a seated student who is not
    // in the list leaves the seat empty and not fixed; a placement method outside 0..2, an
    // order outside 0..10 and a speed outside 1..5 fall back to 0, 0 and 3; the zoom level
    // is held to -2..8, the direct size to the grid's 18 by 16 (at least 1 by 1) and the
    // theme width to 0..18.
    static void normalise(SeatChangeDocument& document);

private:
    SeatChangeDocument document_;
};

} // namespace kelvora
