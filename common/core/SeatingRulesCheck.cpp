/*
 * Turns a seating rule list into Korean text lines: which rules hold, and which of them the seat
 * counts and fixed seats already rule out. No seating is searched; the checks count cells and
 * compare the places of fixed students. The functions work on the list as given, so a caller with
 * switches passes it through applied() first, and a rule list emptied there yields no line.
 * Nothing is kept between calls.
 */
#include "core/SeatingRulesCheck.h"

#include <algorithm>
#include <cstdlib>

namespace kelvora::SeatingRulesCheck {
namespace {

// All three marks must be nonzero, so a fixed flag left on an inactive or unoccupied cell (student
// 0) has no effect on the checks.
bool isFixedStudent(const SeatGrid& grid, int cell)
{
    const auto i = static_cast<std::size_t>(cell);
    return grid.active[i] != 0 && grid.fixed[i] != 0 && grid.student[i] != 0;
}

// Scans the cells in index order and returns the first match; -1 means the student has no fixed
// seat, and callers must test for it before using the result as a cell.
int fixedCellOf(const SeatGrid& grid, int student)
{
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
        if (isFixedStudent(grid, cell) && grid.student[static_cast<std::size_t>(cell)] == student)
            return cell;
    }
    return -1;
}

std::string nameOf(const StudentList& students, int student)
{
    // Student numbers are row numbers of the list, from 1 to rowCount() - 1. Row 0 and numbers
    // past the end give a text with the bare number instead of a read outside the list.
    if (student < 1 || student >= students.rowCount())
        return std::to_string(student) + "번째 학생";
    return std::string(students.cell(student, StudentList::Name));
}

// Front students of one gender (or all) against the front seats they may take: active
// front cells that no fixed student of the back rows holds.
std::string tooFewFrontSeats(const SeatGrid& grid, const StudentList& students, int studentCount,
                             const SeatingRuleList& rules, const std::vector<int>& front, const char* gender)
{
    int wanted = 0;
    for (const int student : rules.frontStudents) {
        // A listed student above studentCount is not placed and so needs no seat. A null gender
        // counts everybody.
        if (student <= studentCount && (!gender || students.cell(student, StudentList::Gender) == gender))
            ++wanted;
    }
    int seats = 0;
    for (const int cell : front) {
        const auto i = static_cast<std::size_t>(cell);
        // A front student who is fixed here keeps the seat in the count, because that student is
        // counted in `wanted` as well; any other fixed student takes the seat away.
        if (isFixedStudent(grid, cell) && !rules.isFront(grid.student[i]))
            continue;
        if (gender) {
            const int own = std::string(gender) == StudentList::Boy ? SeatGrid::BoySeat : SeatGrid::GirlSeat;
            // An EitherSeat counts for boys and again for girls, so the gender checks alone can
            // miss a shortage. With 3 boys, 3 girls and 4 such seats, each gender passes (3 <= 4),
            // and only the call without a gender finds 6 > 4.
            if (grid.gender[i] != own && grid.gender[i] != SeatGrid::EitherSeat)
                continue;
        }
        ++seats;
    }
    // An empty text means the students fit; callers test for that before adding a line.
    if (wanted <= seats)
        return {};
    const std::string who = !gender ? "학생" : std::string(gender) == StudentList::Boy ? "남학생" : "여학생";
    const std::string where = !gender ? "자리" : std::string(gender) == StudentList::Boy ? "남자 자리" : "여자 자리";
    return "앞자리 " + who + " " + std::to_string(wanted) + "명이 앞 " + std::to_string(rules.frontRows) + "줄의 " +
        where + " " + std::to_string(seats) + "개보다 많습니다.";
}

} // namespace

// Works on a copy, so the caller's rules stay whole for the next run. Only the lists are emptied;
// frontRows keeps its value, which has no effect in these checks once frontStudents is empty.
SeatingRuleList applied(const SeatingRuleList& rules, const Switches& switches, bool deskmateRule)
{
    SeatingRuleList out = rules;
    if (!switches.keptApart)
        out.keptApart.clear();
    if (!switches.front)
        out.frontStudents.clear();
    if (!switches.memory || !deskmateRule)
        out.memory.clear();
    return out;
}

std::vector<int> frontCells(const SeatGrid& grid, int frontRows)
{
    std::vector<int> cells;
    // The clamp keeps an out-of-range row count from selecting no row or too many.
    int rowsLeft = std::clamp(frontRows, SeatingRuleList::MinFrontRows, SeatingRuleList::MaxFrontRows);
    for (int row = 0; row < SeatGrid::Rows && rowsLeft > 0; ++row) {
        const std::size_t before = cells.size();
        for (int column = 0; column < SeatGrid::Columns; ++column) {
            const int cell = SeatGrid::index(row, column);
            if (grid.active[static_cast<std::size_t>(cell)] != 0)
                cells.push_back(cell);
        }
        // Only a row that added a cell uses up one of the wanted rows. With 2 rows wanted and no
        // active seat in row 0, the cells come from rows 1 and 2. If the grid runs out first, the
        // result is simply shorter.
        rowsLeft -= cells.size() > before ? 1 : 0;
    }
    return cells;
}

std::vector<std::string> inForce(const SeatingRuleList& rules)
{
    std::vector<std::string> lines;
    if (!rules.keptApart.empty()) {
        const auto around = std::count_if(rules.keptApart.begin(), rules.keptApart.end(), [](const auto& pair) {
            return pair.distance == SeatingRuleList::Distance::Around;
        });
        // Every pair that is not Around counts as beside: 5 pairs with 2 around give 3 beside. The
        // cast makes the size signed, like the count it is reduced by.
        const auto beside = static_cast<long>(rules.keptApart.size()) - around;
        lines.push_back("짝 금지 " + std::to_string(beside) + "쌍, 주변 금지 " + std::to_string(around) + "쌍");
    }
    if (!rules.frontStudents.empty())
        lines.push_back("앞자리 학생 " + std::to_string(rules.frontStudents.size()) + "명(앞 " +
                        std::to_string(rules.frontRows) + "줄)");
    if (!rules.memory.empty())
        lines.push_back("지난 " + std::to_string(rules.memory.size()) + "번의 짝꿍 " +
                        std::to_string(rules.rememberedDeskmates().size()) + "쌍 기억");
    return lines;
}

std::vector<std::string> impossibilities(const SeatGrid& grid, const StudentList& students, int studentCount,
                                         const SeatingRuleList& rules, bool noGender)
{
    std::vector<std::string> lines;
    if (!rules.frontStudents.empty()) {
        const auto front = frontCells(grid, rules.frontRows);
        // The count over all students comes first and runs even with `noGender`, since it also
        // catches shortages that shared seats hide from the two gender counts below.
        if (auto line = tooFewFrontSeats(grid, students, studentCount, rules, front, nullptr); !line.empty())
            lines.push_back(std::move(line));
        if (!noGender) {
            for (const char* gender : {StudentList::Boy, StudentList::Girl}) {
                if (auto line = tooFewFrontSeats(grid, students, studentCount, rules, front, gender); !line.empty())
                    lines.push_back(std::move(line));
            }
        }
        for (const int student : rules.frontStudents) {
            // A student who is not placed is treated like one without a fixed seat. Only a fixed
            // seat can break the rule here, as a free student can still be moved to the front.
            const int cell = student <= studentCount ? fixedCellOf(grid, student) : -1;
            if (cell >= 0 && std::find(front.begin(), front.end(), cell) == front.end())
                lines.push_back("앞자리 학생 " + nameOf(students, student) + "이(가) 앞 " +
                                std::to_string(rules.frontRows) + "줄 밖의 고정 자리에 있습니다.");
        }
    }
    for (const auto& pair : rules.keptApart) {
        const int first = fixedCellOf(grid, pair.first);
        const int second = fixedCellOf(grid, pair.second);
        // With at least one of the two free, the layout alone does not decide where they end up,
        // so the pair is left to the search.
        if (first < 0 || second < 0)
            continue;
        const int rows = std::abs(SeatGrid::rowOf(first) - SeatGrid::rowOf(second));
        const int columns = std::abs(SeatGrid::columnOf(first) - SeatGrid::columnOf(second));
        const bool around = pair.distance == SeatingRuleList::Distance::Around;
        // Neighbours in one row break both kinds of rule; a row apart, straight or diagonal,
        // breaks only Around. Row 2, column 3 and row 3, column 4 give rows = 1 and columns = 1,
        // so the pair is reported for Around and not for the other kind.
        if (columns <= 1 && (rows == 0 || (rows == 1 && around)))
            lines.push_back(std::string(distanceText(pair.distance)) + " " + nameOf(students, pair.first) + ", " +
                            nameOf(students, pair.second) + ": 두 학생이 붙은 고정 자리에 있습니다.");
    }
    return lines;
}

const char* distanceText(SeatingRuleList::Distance distance)
{
    return distance == SeatingRuleList::Distance::Around ? "주변 금지" : "짝 금지";
}

} // namespace kelvora::SeatingRulesCheck
