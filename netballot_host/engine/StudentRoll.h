#pragma once

#include "core/StudentList.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// One student, one vote: the class list's numbers, and which of them have voted. Only that:
// which vote came with which number is never kept, so the result stays anonymous. A number
// is used when a vote given with it is counted; the teacher may free it after a dispute.
class StudentRoll {
public:
    struct Student {
        std::string number;
        std::string name;
    };

    enum class Check { Open, NotListed, Used };

    // Shown to a page whose number is refused (UTF-8).
    static constexpr const char* NotListedText = "명단에 없는 번호입니다.";
    static constexpr const char* UsedText = "이미 투표한 번호입니다. 선생님께 말씀하세요.";
    // The longest number a page may send; a class list's numbers are a few digits.
    static constexpr std::size_t MaxNumberBytes = 16;

    StudentRoll() = default;
    // The students of the list that have a number and a name, in list order; a number
    // given twice counts once.
    explicit StudentRoll(const StudentList& list);

    bool empty() const { return students_.empty(); }
    const std::vector<Student>& students() const { return students_; }

    // The number as the roll compares it: blanks trimmed, leading zeros of a number dropped.
    static std::string normalized(std::string_view typed);

    Check check(std::string_view number) const;
    // Marks the number as voted; false when it is not listed or was used.
    bool use(std::string_view number);
    // The teacher lets the number vote again; false when it had not voted.
    bool release(std::string_view number);
    int usedCount() const { return static_cast<int>(used_.size()); }
    // The listed students whose number has not voted, in list order.
    std::vector<Student> notVoted() const;

private:
    bool listed(const std::string& number) const;

    std::vector<Student> students_;
    std::set<std::string> used_;
};

} // namespace kelvora
