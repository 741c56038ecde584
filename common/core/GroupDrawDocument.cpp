/*
 * Passes each change of the student list on to the rules and the history, which count students
 * from 1, and applies the same change to the 0-based pick round.
 */
#include "core/GroupDrawDocument.h"

#include <algorithm>

namespace kelvora {

void GroupDrawDocument::studentDeleted(int deleted)
{
    rules.studentDeleted(deleted);
    history.studentDeleted(deleted);
    // `deleted` is a list position, the round holds 0-based ones.
    std::erase(picked, deleted - 1);
    for (int& p : picked)
        if (p > deleted - 1)
            --p;
}

void GroupDrawDocument::studentMoved(int from, int to)
{
    rules.studentMoved(from, to);
    history.studentMoved(from, to);
    // Moving student 2 to position 4 turns the picks {1, 2, 3} into {3, 1, 2}: the moved one
    // jumps, those between shift by one.
    const int first = std::min(from, to) - 1;
    const int last = std::max(from, to) - 1;
    for (int& p : picked) {
        if (p == from - 1)
            p = to - 1;
        else if (p >= first && p <= last)
            p += from < to ? -1 : 1;
    }
}

void GroupDrawDocument::studentsReplaced()
{
    rules.keepStudents(students.studentCount());
    history.keepStudents(students.studentCount());
    const int count = students.studentCount();
    std::erase_if(picked, [count](int p) { return p < 0 || p >= count; });
}

} // namespace kelvora
