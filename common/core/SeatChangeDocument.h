#pragma once

#include "core/MediaChoice.h"
#include "core/SeatGrid.h"
#include "core/SeatingRuleList.h"
#include "core/SeatingSettings.h"
#include "core/StudentList.h"

#include <string>

namespace kelvora {

// Everything one seat change file holds. Default-constructed it is a new document, apart
// from the date, which the program sets.
struct SeatChangeDocument {
    static constexpr const char* DefaultDescription = "(설명)";

    StudentList students = StudentList::newDocument();
    SeatGrid grid = SeatGrid::newDocument();
    MediaChoice music;
    MediaChoice picture;
    SeatingSettings settings;
    // Kept at the end of the "@setup@" line, where readers that do not know them skip them.
    SeatingRuleList rules;
    // As the file holds it: "2009-03-05".
    std::string lastModified;
    std::string description = DefaultDescription;

    bool operator==(const SeatChangeDocument&) const = default;
};

} // namespace kelvora
