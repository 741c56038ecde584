#include "bench/SeatInstances.h"

#include <vector>

namespace kelvora::seat_instances {
namespace {

enum class Kind { Boy, Girl, Other };

StudentList makeStudents(const std::vector<Kind>& kinds)
{
    StudentList students(static_cast<int>(kinds.size()) + 1, StudentList::Columns);
    const auto head = StudentList::header();
    for (int column = 0; column < StudentList::Columns; ++column)
        students.setCell(0, column, head[static_cast<std::size_t>(column)]);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        students.setCell(row, StudentList::Position, std::to_string(row));
        students.setCell(row, StudentList::Number, std::to_string(row));
        students.setCell(row, StudentList::Name, "학생" + std::to_string(row));
        students.setCell(row, StudentList::Gender,
                         kinds[i] == Kind::Boy        ? StudentList::Boy
                             : kinds[i] == Kind::Girl ? StudentList::Girl
                                                      : "?");
    }
    return students;
}

void seat(SeatGrid& grid, int cell, int gender, int student)
{
    const auto i = static_cast<std::size_t>(cell);
    grid.active[i] = 1;
    grid.gender[i] = gender;
    grid.student[i] = student;
}

// Boys' seats from row 2 on, one boy on each, numbered from `firstStudent`.
void addBoys(SeatGrid& grid, std::vector<Kind>& kinds, int boys)
{
    for (int b = 0; b < boys; ++b) {
        kinds.push_back(Kind::Boy);
        seat(grid, SeatGrid::index(2, 0) + b, SeatGrid::BoySeat, static_cast<int>(kinds.size()));
    }
}

SeatInstance finish(std::string name, SeatGrid grid, const std::vector<Kind>& kinds, SeatRules rules)
{
    SeatInstance instance;
    instance.name = std::move(name);
    instance.grid = grid;
    instance.students = makeStudents(kinds);
    const auto counts = instance.students.counts();
    instance.studentCount = counts.boys + counts.girls;
    instance.rules = rules;
    return instance;
}

} // namespace

SeatInstance loneGirl(int boys)
{
    SeatGrid grid;
    std::vector<Kind> kinds {Kind::Girl};
    seat(grid, 0, SeatGrid::GirlSeat, 1);
    addBoys(grid, kinds, boys);
    return finish("lone girl", grid, kinds, {.noSameSeat = true});
}

SeatInstance deskmateTriangle(int boys)
{
    SeatGrid grid;
    std::vector<Kind> kinds {Kind::Girl, Kind::Girl, Kind::Girl};
    // The middle girl sat between the two others.
    seat(grid, 0, SeatGrid::GirlSeat, 2);
    seat(grid, 1, SeatGrid::GirlSeat, 1);
    seat(grid, 2, SeatGrid::GirlSeat, 3);
    addBoys(grid, kinds, boys);
    return finish("deskmate triangle", grid, kinds, {.noRepeatedDeskmate = true});
}

SeatInstance linkedTriangle(int boys)
{
    SeatGrid grid;
    std::vector<Kind> kinds {Kind::Girl, Kind::Girl, Kind::Girl, Kind::Boy, Kind::Boy};
    seat(grid, 0, SeatGrid::BoySeat, 4);
    seat(grid, 1, SeatGrid::GirlSeat, 2);
    seat(grid, 2, SeatGrid::GirlSeat, 1);
    seat(grid, 3, SeatGrid::GirlSeat, 3);
    seat(grid, 4, SeatGrid::BoySeat, 5);
    addBoys(grid, kinds, boys);
    return finish("linked triangle", grid, kinds, {.noRepeatedDeskmate = true});
}

SeatInstance fullClass(int rows)
{
    SeatGrid grid;
    std::vector<Kind> kinds;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < SeatGrid::Columns; ++column) {
            const int gender = (column / 2 + row) % 2 == 0 ? SeatGrid::BoySeat : SeatGrid::GirlSeat;
            kinds.push_back(gender == SeatGrid::BoySeat ? Kind::Boy : Kind::Girl);
            seat(grid, SeatGrid::index(row, column), gender, static_cast<int>(kinds.size()));
        }
    }
    return finish("full class", grid, kinds, {.noRepeatedDeskmate = true, .noSameSeat = true});
}

SeatInstance easyRoom(int rows, int columns, int students, SeatRules rules)
{
    SeatGrid grid;
    std::vector<Kind> kinds;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int gender = (column / 2 + row) % 2 == 0 ? SeatGrid::BoySeat : SeatGrid::GirlSeat;
            const bool seated = static_cast<int>(kinds.size()) < students;
            if (seated)
                kinds.push_back(gender == SeatGrid::BoySeat ? Kind::Boy : Kind::Girl);
            seat(grid, SeatGrid::index(row, column), gender, seated ? static_cast<int>(kinds.size()) : 0);
        }
    }
    return finish("easy room", grid, kinds, rules);
}

SeatInstance randomSmall(std::mt19937& random)
{
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };

    SeatGrid grid;
    const int rows = 1 + below(3);
    const int columns = 2 + below(4);
    std::vector<int> cells;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int cell = SeatGrid::index(row, column);
            const auto i = static_cast<std::size_t>(cell);
            grid.active[i] = chance(85) ? 1 : 0;
            grid.gender[i] = chance(5) ? SeatGrid::EitherSeat : below(2);
            cells.push_back(cell);
        }
    }
    std::vector<Kind> kinds;
    const int students = 1 + below(std::min<int>(8, static_cast<int>(cells.size())));
    for (int s = 0; s < students; ++s)
        kinds.push_back(chance(8) ? Kind::Other : chance(50) ? Kind::Boy : Kind::Girl);
    // Most students sat somewhere before, a few on fixed seats.
    for (int s = 1; s <= students; ++s) {
        if (!chance(85))
            continue;
        const auto cell = static_cast<std::size_t>(
            cells[static_cast<std::size_t>(below(static_cast<int>(cells.size())))]);
        if (grid.student[cell] != 0)
            continue;
        grid.student[cell] = s;
        grid.fixed[cell] = chance(12) ? 1 : 0;
    }
    const SeatRules rules {.noGender = chance(25), .noRepeatedDeskmate = chance(60), .noSameSeat = chance(60)};
    return finish("random small", grid, kinds, rules);
}

} // namespace kelvora::seat_instances
