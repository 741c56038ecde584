#include "seating/RevealOrder.h"
#include "seating/SeatAssignmentEngine.h"
#include "seating/tests/TestClassroom.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kelvora;
using test::studentsWithGenders;

namespace {

StudentList withColumn(int column, const std::vector<std::string>& values)
{
    auto students = studentsWithGenders(std::vector<std::string>(values.size(), StudentList::Boy));
    for (std::size_t i = 0; i < values.size(); ++i)
        students.setCell(static_cast<int>(i) + 1, column, values[i]);
    return students;
}

} // namespace

TEST(RevealOrder, ArrangesByEachOrder)
{
    const struct {
        int order;
        int column;
        std::vector<std::string> values;
        std::vector<int> map;
    } cases[] = {
        {RevealOrder::ListOrder, StudentList::Name, {"다", "가", "나"}, {0, 1, 2, 3}},
        {RevealOrder::ListReversed, StudentList::Name, {"다", "가", "나"}, {0, 3, 2, 1}},
        // Text without digits reads as 0.
        {RevealOrder::NumberAscending, StudentList::Number, {"10", "9", "가"}, {0, 3, 2, 1}},
        {RevealOrder::NumberDescending, StudentList::Number, {"9", " 10번", "-1"}, {0, 2, 1, 3}},
        // Equal names keep their list order, ascending and descending.
        {RevealOrder::NameAscending, StudentList::Name, {"나", "가", "나", "가"}, {0, 2, 4, 1, 3}},
        {RevealOrder::NameDescending, StudentList::Name, {"가", "나", "가", "나"}, {0, 2, 4, 1, 3}},
        // CP949 bytes unsigned: ASCII before Hangul, a text before its longer form.
        {RevealOrder::NoteTextAscending, StudentList::Note, {"나", "가나", "b", "가"}, {0, 3, 4, 2, 1}},
        {RevealOrder::NoteTextDescending, StudentList::Note, {"b", "가", "가나"}, {0, 3, 2, 1}},
        {RevealOrder::NoteNumberAscending, StudentList::Note, {"3등", "", "12"}, {0, 2, 1, 3}},
        {RevealOrder::NoteNumberDescending, StudentList::Note, {"3등", "", "12"}, {0, 3, 1, 2}},
        {99, StudentList::Name, {"다", "가"}, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        auto students = withColumn(c.column, c.values);
        const auto original = students;
        RunnerRandom random(1);
        const auto map = RevealOrder::arrange(students, c.order, random);
        EXPECT_EQ(map, c.map) << "order " << c.order;
        EXPECT_EQ(random.state(), 1u) << "only the random order draws";
        for (int row = 1; row <= students.studentCount(); ++row) {
            EXPECT_EQ(students.cell(row, StudentList::Position), std::to_string(row));
            for (int column = StudentList::Number; column <= StudentList::Note; ++column)
                EXPECT_EQ(students.cell(row, column), original.cell(map[static_cast<std::size_t>(row)], column));
        }
    }
}

// Row r takes the r-th student to come up in picks from n; repeated picks draw again, and
// the drawing ends once every student has come up.
TEST(RevealOrder, RandomOrderTakesStudentsAsTheyFirstComeUp)
{
    for (const std::uint32_t seed : {31u, 0u, 20090305u}) {
        auto students = withColumn(StudentList::Name, {"a", "b", "c", "d", "e", "f"});
        const auto original = students;
        RunnerRandom expected(seed);
        std::vector<int> map {0};
        while (map.size() < 7) {
            const int student = expected.pick(6) + 1;
            if (std::find(map.begin(), map.end(), student) == map.end())
                map.push_back(student);
        }
        RunnerRandom random(seed);
        EXPECT_EQ(RevealOrder::arrange(students, RevealOrder::RandomOrder, random), map) << seed;
        EXPECT_EQ(random.state(), expected.state()) << seed;
        for (int row = 1; row <= 6; ++row) {
            EXPECT_EQ(students.cell(row, StudentList::Position), std::to_string(row));
            EXPECT_EQ(students.cell(row, StudentList::Name),
                      original.cell(map[static_cast<std::size_t>(row)], StudentList::Name));
        }
    }
}

// Reverse order with three students: the first revealed is the third of the list, and each
// student is revealed on the seat computed for that student.
TEST(RevealOrder, TranslatesTheNewSeatingToRevealRows)
{
    auto students = studentsWithGenders({StudentList::Boy, StudentList::Boy, StudentList::Boy});
    SeatGrid::Cells seating {};
    seating[4] = 1;
    seating[9] = 2;
    seating[2] = 3;
    seating[50] = 7;
    RunnerRandom random(0);
    const auto map = SeatAssignmentEngine::buildRevealOrder(students, RevealOrder::ListReversed, seating, random);
    EXPECT_EQ(students.cell(1, StudentList::Name), "학생3");
    EXPECT_EQ(SeatAssignmentEngine::seatOf(seating, 1), 2);
    EXPECT_EQ(SeatAssignmentEngine::seatOf(seating, 2), 9);
    EXPECT_EQ(SeatAssignmentEngine::seatOf(seating, 3), 4);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(students.cell(row, StudentList::Name), "학생" + std::to_string(map[static_cast<std::size_t>(row)]));
    // A student the list does not hold cannot be revealed.
    EXPECT_EQ(seating[50], 0);
}
