#include "core/GroupDrawDocument.h"

namespace kelvora {

void GroupDrawDocument::studentDeleted(int deleted)
{
    rules.studentDeleted(deleted);
    history.studentDeleted(deleted);
}

void GroupDrawDocument::studentMoved(int from, int to)
{
    rules.studentMoved(from, to);
    history.studentMoved(from, to);
}

void GroupDrawDocument::studentsReplaced()
{
    rules.keepStudents(students.studentCount());
    history.keepStudents(students.studentCount());
}

} // namespace kelvora
