#pragma once

#include "core/StudentList.h"

#include <string>
#include <vector>

namespace kelvora {

// Who votes: the students whose gender is "남자" or "여자", in list order. A row with any
// other gender text is left out entirely, so it neither votes nor takes another
// student's turn.
struct VoterRoll {
    // The list position (row) and the name of each voter, in voting order.
    std::vector<int> rows;
    std::vector<std::string> names;
    int boys = 0;
    int girls = 0;
    // Student rows that do not vote.
    int leftOut = 0;

    int count() const { return static_cast<int>(names.size()); }

    static VoterRoll of(const StudentList& students);
};

} // namespace kelvora
