#pragma once

#include "core/DutyList.h"
#include "core/MediaChoice.h"
#include "core/StudentList.h"

#include <string>

namespace kelvora {

// Everything one duty draw file holds. Default-constructed it is a new document, apart
// from the date, which the program sets.
struct DutyDrawDocument {
    static constexpr const char* DefaultDescription = "(설명)";

    StudentList students = StudentList::newDocument();
    DutyList duties = DutyList::newDocument();
    MediaChoice music;
    MediaChoice picture;
    bool noRepeat = false;
    // As the file holds it: "2009-03-05".
    std::string lastModified;
    std::string description = DefaultDescription;

    bool operator==(const DutyDrawDocument&) const = default;
};

} // namespace kelvora
