/*
 * Keeps the students in list order beside a set of the numbers that have voted. Numbers pass
 * through normalized() before they are stored or compared, so " 7", "07" and "7" are one student.
 * check() changes nothing, use() adds a number to the set only when check() finds it open, and
 * release() takes it out again.
 */
#include "netballot_host/engine/StudentRoll.h"

#include <algorithm>

namespace kelvora {

StudentRoll::StudentRoll(const StudentList& list)
{
    for (int row = 1; row <= list.studentCount(); ++row) {
        std::string number = normalized(list.cell(row, StudentList::Number));
        std::string name(list.cell(row, StudentList::Name));
        // A row without a name is the editor's blank first row, no student.
        if (number.empty() || name.empty() || listed(number))
            continue;
        students_.push_back({std::move(number), std::move(name)});
    }
}

std::string StudentRoll::normalized(std::string_view typed)
{
    const auto first = typed.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = typed.find_last_not_of(" \t");
    std::string_view text = typed.substr(first, last - first + 1);
    const bool digits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits) {
        // One character is left standing, so "000" becomes "0" and not an empty text, which would
        // count as no number. A text with a letter in it keeps its zeros.
        while (text.size() > 1 && text.front() == '0')
            text.remove_prefix(1);
    }
    return std::string(text);
}

// Compares exactly, so the number must already be normalized. The constructor uses it to skip a
// repeated number, which keeps the name of the first row.
bool StudentRoll::listed(const std::string& number) const
{
    return std::any_of(students_.begin(), students_.end(),
                       [&](const Student& student) { return student.number == number; });
}

StudentRoll::Check StudentRoll::check(std::string_view number) const
{
    const std::string key = normalized(number);
    if (key.empty() || !listed(key))
        return Check::NotListed;
    return used_.count(key) != 0 ? Check::Used : Check::Open;
}

bool StudentRoll::use(std::string_view number)
{
    if (check(number) != Check::Open)
        return false;
    used_.insert(normalized(number));
    return true;
}

bool StudentRoll::release(std::string_view number)
{
    return used_.erase(normalized(number)) != 0;
}

std::vector<StudentRoll::Student> StudentRoll::notVoted() const
{
    std::vector<Student> left;
    for (const Student& student : students_) {
        if (used_.count(student.number) == 0)
            left.push_back(student);
    }
    return left;
}

} // namespace kelvora
