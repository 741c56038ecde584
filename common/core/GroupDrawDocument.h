#pragma once

#include "core/GroupHistory.h"
#include "core/GroupRules.h"
#include "core/GroupSettings.h"
#include "core/MediaChoice.h"
#include "core/StudentList.h"

#include <string>
#include <vector>

namespace kelvora {

// Everything one group file holds. Default-constructed it is a new document, apart from
// the date, which the program sets.
struct GroupDrawDocument {
    static constexpr const char* DefaultDescription = "(설명)";

    StudentList students = StudentList::newDocument();
    GroupSettings settings;
    MediaChoice music;
    MediaChoice picture;
    GroupRules rules;
    GroupHistory history;
    // As the file holds it: "2009-03-05".
    std::string lastModified;
    std::string description = DefaultDescription;
    // The pick-one round so far: the students picked since the round began, as 0-based
    // list positions in pick order, each once; the next lesson goes on with it.
    std::vector<int> picked;

    bool operator==(const GroupDrawDocument&) const = default;

    // The rules, the history and the pick round follow a change of the student list.
    void studentDeleted(int deleted);
    void studentMoved(int from, int to);
    // After another list was taken in (a .kvl, another file's list, a CSV): entries for
    // positions the list no longer has go.
    void studentsReplaced();
};

} // namespace kelvora
