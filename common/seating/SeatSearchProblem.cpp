/*
 * Prepares one seating search: which students and seats are to be matched, in what drawn order,
 * and who may take which cell. The constructor reduces the grid, the student list and the rules to
 * arrays per cell and lists per student; draw() then takes the student order and the seat order
 * from one generator, in that sequence. A search starts from startSeating_, asks fitsAlone about
 * the student and the cell, and asks blocked or blocks about other students, both of which read
 * conflicts_. A 0 in a cell means that nobody sits there.
 */
#include "seating/SeatSearchProblem.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace kelvora {
namespace {

// Works out the cells around each cell once, so that a search does not check grid edges on every
// test. Left and right neighbours are stored ahead of the rest and besideCounts marks where they
// end. Cell 0 has one cell beside it and two in the row below: besideCounts 1, counts 3.
struct NearTable {
    std::array<std::array<SeatSearchProblem::Near, 8>, SeatGrid::CellCount> cells {};
    std::array<std::uint8_t, SeatGrid::CellCount> counts {};
    std::array<std::uint8_t, SeatGrid::CellCount> besideCounts {};

    NearTable()
    {
        for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
            auto& count = counts[static_cast<std::size_t>(cell)];
            auto& list = cells[static_cast<std::size_t>(cell)];
            for (const int next : SeatSearchProblem::neighbours(cell)) {
                if (next >= 0)
                    list[count++] = {next, true};
            }
            // Has to be taken before the rows above and below are appended, or it would count
            // their cells too.
            besideCounts[static_cast<std::size_t>(cell)] = count;
            const int row = SeatGrid::rowOf(cell);
            const int column = SeatGrid::columnOf(cell);
            for (const int r : {row - 1, row + 1}) {
                if (r < 0 || r >= SeatGrid::Rows)
                    continue;
                // Two rows of three and two cells beside make at most eight entries, which is the
                // size of the list.
                for (int c = column - 1; c <= column + 1; ++c) {
                    if (c >= 0 && c < SeatGrid::Columns)
                        list[count++] = {SeatGrid::index(r, c), false};
                }
            }
        }
    }
};

const NearTable& nearTable()
{
    static const NearTable table;
    return table;
}

} // namespace

// Conflicts from the previous seating, the remembered deskmates and the kept-apart pairs all end
// in the same lists through addConflict, which needs studentCount_ set and conflicts_ sized first.
SeatSearchProblem::SeatSearchProblem(const SeatGrid& grid, const StudentList& students, int studentCount,
                                     const SeatSearchRules& rules)
    : rules_(rules)
    , studentCount_(std::max(studentCount, 0))
    , active_(grid.active)
    , seatGender_(grid.gender)
    , previous_(grid.student)
{
    // A fixed seat without a student is an ordinary seat.
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
        const auto i = static_cast<std::size_t>(cell);
        fixedStudent_[i] = grid.fixed[i] != 0 ? grid.student[i] : 0;
        // On an inactive fixed seat the two arrays differ: fixedStudent_ keeps the student, which
        // takes them out of the drawn order, while startSeating_ leaves the cell empty, so they
        // are seated nowhere.
        startSeating_[i] = active_[i] != 0 ? fixedStudent_[i] : 0;
    }
    genders_.resize(static_cast<std::size_t>(studentCount_) + 1, Gender::Other);
    conflicts_.resize(static_cast<std::size_t>(studentCount_) + 1);
    front_.resize(static_cast<std::size_t>(studentCount_) + 1, 0);
    for (int student = 1; student <= studentCount_; ++student) {
        const std::string_view gender = students.cell(student, StudentList::Gender);
        const auto s = static_cast<std::size_t>(student);
        genders_[s] = gender == StudentList::Boy ? Gender::Boy
            : gender == StudentList::Girl        ? Gender::Girl
                                                 : Gender::Other;
        if (!rules_.noRepeatedDeskmate)
            continue;
        const int seat = firstCellOf(previous_, student);
        if (seat < 0)
            continue;
        // Only this student's side: a student seated twice in a damaged file names
        // deskmates who do not name it back.
        for (const int next : neighbours(seat)) {
            if (next >= 0)
                addConflict(student, previous_[static_cast<std::size_t>(next)], false);
        }
    }
    if (rules_.noRepeatedDeskmate) {
        // Entered from both sides, as blocked reads just the list of the student being placed.
        for (const auto& [a, b] : rules_.rememberedDeskmates) {
            addConflict(a, b, false);
            addConflict(b, a, false);
        }
    }
    for (const auto& pair : rules_.keptApart) {
        const bool around = pair.distance == SeatingRuleList::Distance::Around;
        addConflict(pair.first, pair.second, around);
        addConflict(pair.second, pair.first, around);
    }
    bool anyFront = false;
    for (const int student : rules_.frontStudents) {
        if (student >= 1 && student <= studentCount_) {
            front_[static_cast<std::size_t>(student)] = 1;
            anyFront = true;
        }
    }
    if (anyFront) {
        frontCells_.assign(SeatGrid::CellCount, 0);
        // Rows without an active seat do not use up the allowance: with rowsLeft at 1, an inactive
        // row 0 marks nothing and row 1 is still reached. With no active seat at all, front
        // students fit nowhere.
        int rowsLeft = std::clamp(rules_.frontRows, SeatingRuleList::MinFrontRows, SeatingRuleList::MaxFrontRows);
        for (int row = 0; row < SeatGrid::Rows && rowsLeft > 0; ++row) {
            bool anyActive = false;
            for (int column = 0; column < SeatGrid::Columns; ++column) {
                const int cell = SeatGrid::index(row, column);
                if (active_[static_cast<std::size_t>(cell)] != 0) {
                    frontCells_[static_cast<std::size_t>(cell)] = 1;
                    anyActive = true;
                }
            }
            rowsLeft -= anyActive ? 1 : 0;
        }
    }
}

// Keeps one entry for each `other`, so a second rule on the same pair widens the first: a former
// deskmate 5 who is also kept apart around gives the single entry {5, true}. blocks and
// mutualClusters stop at the first match because of this.
void SeatSearchProblem::addConflict(int student, int other, bool around)
{
    // `student` indexes conflicts_ and is held to N; `other` may be larger, since a fixed seat can
    // hold a number beyond N.
    if (student < 1 || student > studentCount_ || other < 1 || other == student)
        return;
    auto& list = conflicts_[static_cast<std::size_t>(student)];
    for (auto& conflict : list) {
        if (conflict.student == other) {
            conflict.around = conflict.around || around;
            anyAround_ = anyAround_ || around;
            return;
        }
    }
    list.push_back({other, around});
    anyAround_ = anyAround_ || around;
}

SeatSearchProblem SeatSearchProblem::draw(const SeatGrid& grid, const StudentList& students, int studentCount,
                                          const SeatSearchRules& rules, RunnerRandom& random)
{
    SeatSearchProblem problem(grid, students, studentCount, rules);
    problem.drawStudentOrder(random);
    problem.drawSeatOrder(random);
    return problem;
}

// Picks come from all N students, and a fixed one lowers the target instead of joining the order.
// With N = 5 and student 2 fixed, the target drops to 4 once 2 comes up, so four others alone do
// not end the loop. With N = 0 nothing is drawn.
void SeatSearchProblem::drawStudentOrder(RunnerRandom& random)
{
    // Every retry draws again; the loop ends once each student 1..N is either in the student order or
    // known to sit on a fixed seat.
    std::vector<char> taken(static_cast<std::size_t>(studentCount_) + 1, 0);
    int unplaced = studentCount_;
    while (static_cast<int>(studentOrder_.size()) < unplaced) {
        const int candidate = random.pick(studentCount_) + 1;
        auto& mark = taken[static_cast<std::size_t>(candidate)];
        if (mark != 0)
            continue;
        const int seat = firstCellOf(previous_, candidate);
        if (seat >= 0 && fixedStudent_[static_cast<std::size_t>(seat)] != 0) {
            mark = 1;
            --unplaced;
            continue;
        }
        mark = 1;
        studentOrder_.push_back(candidate);
    }
}

// Picks are positions in movable, which lists the open cells in ascending order. The range stays
// at count throughout, so a repeat costs a draw and adds nothing; with no movable seat the
// generator is left alone.
void SeatSearchProblem::drawSeatOrder(RunnerRandom& random)
{
    std::vector<int> movable;
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
        const auto i = static_cast<std::size_t>(cell);
        if (active_[i] != 0 && fixedStudent_[i] == 0)
            movable.push_back(cell);
    }
    const int count = static_cast<int>(movable.size());
    std::vector<char> used(movable.size(), 0);
    while (static_cast<int>(seatOrder_.size()) < count) {
        const auto pick = static_cast<std::size_t>(random.pick(count));
        if (used[pick] != 0)
            continue;
        used[pick] = 1;
        seatOrder_.push_back(movable[pick]);
    }
}

bool SeatSearchProblem::fitsAlone(int student, int cell) const
{
    const auto i = static_cast<std::size_t>(cell);
    if (rules_.noSameSeat && previous_[i] == student)
        return false;
    if (student < 1 || student > studentCount_)
        return true;
    if (!frontCells_.empty() && front_[static_cast<std::size_t>(student)] != 0 && frontCells_[i] == 0)
        return false;
    if (rules_.noGender)
        return true;
    switch (genders_[static_cast<std::size_t>(student)]) {
    case Gender::Boy:
        return seatGender_[i] != SeatGrid::GirlSeat;
    case Gender::Girl:
        return seatGender_[i] != SeatGrid::BoySeat;
    case Gender::Other:
        break;
    }
    return true;
}

// Matches those seated near the cell against the student's own list; their lists are not
// consulted. Cells in other rows are visited just when some conflict in the problem is `around`.
bool SeatSearchProblem::blocked(int student, int cell, const Cells& seating) const
{
    const auto conflicts = conflictsOf(student);
    if (conflicts.empty())
        return false;
    for (const Near& near : nearCells(cell, anyAround_)) {
        const int other = seating[static_cast<std::size_t>(near.cell)];
        if (other == 0)
            continue;
        for (const Conflict& conflict : conflicts) {
            if (conflict.student == other && (near.beside || conflict.around))
                return true;
        }
    }
    return false;
}

// Settles for two students what blocked finds by scanning a seating. One row and one column away
// counts as near; without `around` the row must be the same.
bool SeatSearchProblem::blocks(int student, int cell, int other, int otherCell) const
{
    if (other == 0)
        return false;
    for (const Conflict& conflict : conflictsOf(student)) {
        if (conflict.student != other)
            continue;
        const int rows = std::abs(SeatGrid::rowOf(cell) - SeatGrid::rowOf(otherCell));
        const int columns = std::abs(SeatGrid::columnOf(cell) - SeatGrid::columnOf(otherCell));
        return rows <= 1 && columns <= 1 && cell != otherCell && (conflict.around || rows == 0);
    }
    return false;
}

std::vector<std::vector<std::size_t>> SeatSearchProblem::mutualClusters(const std::vector<int>& students,
                                                                        bool around) const
{
    // Matches the kind exactly, so a pair kept apart around does not count towards a beside
    // cluster.
    const auto keptFrom = [&](int student, int other) {
        for (const auto& conflict : conflictsOf(student)) {
            if (conflict.student == other)
                return conflict.around == around;
        }
        return false;
    };
    const std::size_t count = students.size();
    std::vector<std::vector<char>> linked(count, std::vector<char>(count, 0));
    std::vector<int> degree(count, 0);
    for (std::size_t a = 0; a < count; ++a) {
        if (conflictsOf(students[a]).size() < 2)
            continue;
        for (std::size_t b = a + 1; b < count; ++b) {
            if (keptFrom(students[a], students[b]) && keptFrom(students[b], students[a])) {
                linked[a][b] = linked[b][a] = 1;
                ++degree[a];
                ++degree[b];
            }
        }
    }
    std::vector<std::size_t> order(count);
    for (std::size_t m = 0; m < count; ++m)
        order[m] = m;
    // Stable, so that students with equal degrees keep their index order and the clusters are
    // reproducible.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return degree[a] > degree[b]; });
    constexpr std::size_t SmallestCluster = 3;
    std::vector<char> taken(count, 0);
    std::vector<std::vector<std::size_t>> found;
    for (const std::size_t seed : order) {
        if (taken[seed] != 0 || degree[seed] + 1 < static_cast<int>(SmallestCluster))
            continue;
        std::vector<std::size_t> cluster {seed};
        // Example: students 1 to 4 with 1-2, 1-3, 2-3 and 3-4 kept apart have degrees 2, 2, 3, 1.
        // The seed is index 2; indices 0 and 1 join, and index 3 is refused because it is linked
        // to 2 but not to 0, giving {0, 1, 2}.
        for (const std::size_t next : order) {
            if (taken[next] == 0 && next != seed &&
                std::all_of(cluster.begin(), cluster.end(), [&](std::size_t m) { return linked[m][next] != 0; }))
                cluster.push_back(next);
        }
        // Its members stay unmarked, so a later seed may still use them.
        if (cluster.size() < SmallestCluster)
            continue;
        for (const std::size_t m : cluster)
            taken[m] = 1;
        std::sort(cluster.begin(), cluster.end());
        found.push_back(std::move(cluster));
    }
    return found;
}

bool SeatSearchProblem::fixedStudentsBreakARule() const
{
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
        const int student = startSeating_[static_cast<std::size_t>(cell)];
        if (student != 0 && isFront(student) && !frontCell(cell))
            return true;
    }
    // Reads keptApart rather than conflicts_, where a kept-apart pair can no longer be told from
    // former deskmates.
    for (const auto& pair : rules_.keptApart) {
        const int first = firstCellOf(startSeating_, pair.first);
        const int second = firstCellOf(startSeating_, pair.second);
        // Both must sit on fixed seats. Equal numbers would give one cell twice and pass for
        // neighbours.
        if (first < 0 || second < 0 || pair.first == pair.second)
            continue;
        const int rows = std::abs(SeatGrid::rowOf(first) - SeatGrid::rowOf(second));
        const int columns = std::abs(SeatGrid::columnOf(first) - SeatGrid::columnOf(second));
        if (columns <= 1 && (rows == 0 || (rows == 1 && pair.distance == SeatingRuleList::Distance::Around)))
            return true;
    }
    return false;
}

std::span<const SeatSearchProblem::Conflict> SeatSearchProblem::conflictsOf(int student) const
{
    if (student < 1 || student > studentCount_)
        return {};
    return conflicts_[static_cast<std::size_t>(student)];
}

bool SeatSearchProblem::isBoy(int student) const
{
    return student >= 1 && student <= studentCount_ && genders_[static_cast<std::size_t>(student)] == Gender::Boy;
}

bool SeatSearchProblem::isFront(int student) const
{
    return student >= 1 && student <= studentCount_ && front_[static_cast<std::size_t>(student)] != 0;
}

int SeatSearchProblem::firstCellOf(const Cells& cells, int student)
{
    const auto found = std::find(cells.begin(), cells.end(), student);
    return found == cells.end() ? -1 : static_cast<int>(found - cells.begin());
}

// Cells are numbered along the rows, so adding 1 at a row's end would land in the next row: cell
// 17 gives {16, -1} and cell 18 gives {-1, 19}.
std::array<int, 2> SeatSearchProblem::neighbours(int cell)
{
    const int column = SeatGrid::columnOf(cell);
    return {column > 0 ? cell - 1 : -1, column < SeatGrid::Columns - 1 ? cell + 1 : -1};
}

std::span<const SeatSearchProblem::Near> SeatSearchProblem::nearCells(int cell, bool aroundToo)
{
    const auto& table = nearTable();
    const auto i = static_cast<std::size_t>(cell);
    return {table.cells[i].data(), aroundToo ? table.counts[i] : table.besideCounts[i]};
}

} // namespace kelvora
