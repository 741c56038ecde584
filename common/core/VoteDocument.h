#pragma once

#include "core/MediaChoice.h"
#include "core/StudentList.h"
#include "core/VoteList.h"

#include <string>

namespace kelvora {

// Everything one vote file holds. Default-constructed it is a new document, apart from
// the date, which the program sets.
struct VoteDocument {
    static constexpr const char* DefaultDescription = "(설명)";

    StudentList students = StudentList::newDocument();
    VoteList votes;
    MediaChoice music;
    // As the file holds it: "2009-03-05".
    std::string lastModified;
    std::string description = DefaultDescription;

    bool operator==(const VoteDocument&) const = default;
};

} // namespace kelvora
