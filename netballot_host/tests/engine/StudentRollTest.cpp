/*
 * Builds class lists in memory and checks how a roll is made from them, how typed numbers are
 * matched against it and how a number moves between open and used. Numbers are compared in a
 * normal form, without blanks or leading zeros, so "02", " 2" and "2" all mean the same student in
 * check, use and release.
 */
#include "netballot_host/engine/StudentRoll.h"

#include <gtest/gtest.h>

using namespace kelvora;

namespace {

StudentList classOf(const std::vector<std::pair<std::string, std::string>>& students)
{
    // Row 0 is the header row, so the list has one row more than there are students and student i
    // goes to row i + 1.
    StudentList list(static_cast<int>(students.size()) + 1, StudentList::Columns);
    for (std::size_t i = 0; i < students.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        list.setCell(row, StudentList::Number, students[i].first);
        list.setCell(row, StudentList::Name, students[i].second);
    }
    return list;
}

std::vector<std::string> numbersOf(const std::vector<StudentRoll::Student>& students)
{
    std::vector<std::string> numbers;
    for (const auto& student : students)
        numbers.push_back(student.number);
    return numbers;
}

} // namespace

TEST(StudentRoll, TakesTheNumberedStudentsOnce)
{
    // Of the six rows three remain: the blank number is skipped, "02" is stored as "2", " 2 " is
    // then a duplicate and loses to the earlier row, and "4" is dropped for its missing name.
    const StudentRoll roll(
        classOf({{"1", "가"}, {"", "번호 없음"}, {"02", "나"}, {" 2 ", "나 둘째"}, {"4", ""}, {"10", "다"}}));
    EXPECT_EQ(numbersOf(roll.students()), (std::vector<std::string> {"1", "2", "10"}));
    EXPECT_EQ(roll.students()[1].name, "나");
    EXPECT_TRUE(StudentRoll(classOf({})).empty());
    EXPECT_TRUE(StudentRoll(classOf({{"", "가"}})).empty());
    EXPECT_TRUE(StudentRoll(StudentList::newDocument()).empty());
}

TEST(StudentRoll, ChecksNumbersAsTyped)
{
    const StudentRoll roll(classOf({{"1", "가"}, {"2", "나"}, {"10", "다"}}));
    struct Case {
        std::string typed;
        StudentRoll::Check check;
    };
    const Case cases[] = {
        {"1", StudentRoll::Check::Open},       {" 01 ", StudentRoll::Check::Open},
        {"010", StudentRoll::Check::Open},     {"3", StudentRoll::Check::NotListed},
        {"", StudentRoll::Check::NotListed},   {"0", StudentRoll::Check::NotListed},
        {"1a", StudentRoll::Check::NotListed}, {"-1", StudentRoll::Check::NotListed},
        {"가", StudentRoll::Check::NotListed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roll.check(c.typed), c.check) << c.typed;
}

TEST(StudentRoll, ANumberVotesOnceUntilTheTeacherFreesIt)
{
    StudentRoll roll(classOf({{"1", "가"}, {"2", "나"}, {"3", "다"}}));
    EXPECT_TRUE(roll.use("2"));
    EXPECT_EQ(roll.check("02"), StudentRoll::Check::Used);
    EXPECT_FALSE(roll.use("2"));
    // Number 4 is not on the roll, so use fails for another reason than the repeated 2 above;
    // neither failure changes the used count.
    EXPECT_FALSE(roll.use("4"));
    EXPECT_EQ(roll.usedCount(), 1);
    EXPECT_EQ(numbersOf(roll.notVoted()), (std::vector<std::string> {"1", "3"}));

    // Only a used number can be released, and 3 has not voted yet.
    EXPECT_FALSE(roll.release("3"));
    EXPECT_TRUE(roll.release(" 2"));
    EXPECT_EQ(roll.check("2"), StudentRoll::Check::Open);
    // The freed number returns to its place in class order, not to the end.
    EXPECT_EQ(numbersOf(roll.notVoted()), (std::vector<std::string> {"1", "2", "3"}));
    EXPECT_TRUE(roll.use("2"));
}
