/*
 * Picks the voters out of the student list, keeping rows and names in step so that one index fits
 * both vectors.
 */
#include "ballot/engine/VoterRoll.h"

namespace kelvora {

VoterRoll VoterRoll::of(const StudentList& students)
{
    VoterRoll roll;
    // Row 0 holds the column headers, so a list with only that row gives an empty roll.
    for (int row = 1; row < students.rowCount(); ++row) {
        const std::string_view gender = students.cell(row, StudentList::Gender);
        const bool boy = gender == StudentList::Boy;
        const bool girl = gender == StudentList::Girl;
        if (!boy && !girl) {
            ++roll.leftOut;
            continue;
        }
        roll.boys += boy;
        roll.girls += girl;
        roll.rows.push_back(row);
        roll.names.emplace_back(students.cell(row, StudentList::Name));
    }
    return roll;
}

} // namespace kelvora
