/*
 * Draws new seatings through the depth-first search, explains failed ones and swaps students for
 * the auto shuffle. computeSeating uses the caller's generator, while the blocking checks repeat
 * that computation on copies with some rules dropped, so they need the generator state from before
 * the failed attempt. After a success, buildRevealOrder reorders the student list and renumbers
 * the seating to match. The shuffle works on the grid alone: keepFixedStudents must have run
 * first, then every step swaps the students of two movable seats.
 */
#include "seating/SeatAssignmentEngine.h"

#include "seating/RevealOrder.h"
#include "seating/SeatSearchProblem.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace kelvora {
namespace {

// Empty active seats count as movable too, so a swap can carry a student onto a free seat or
// exchange two empty ones.
bool isMovable(const SeatGrid& grid, int cell)
{
    const auto i = static_cast<std::size_t>(cell);
    return grid.active[i] != 0 && grid.fixed[i] == 0;
}

// Whether a shuffle swap keeps the kept-apart pairs and the front seats: it may not break
// more of them than the two students it moves broke before, so a seating that already
// breaks one (the previous seating never heard of the rule) still shuffles.
class ShuffleRuleCheck {
public:
    ShuffleRuleCheck(const SeatGrid& grid, const SeatSearchRules& rules) : rules_(rules)
    {
        // Only rows with at least one active seat use up the count. With frontRows 2 and an empty
        // row 0, rows 1 and 2 become the front.
        int rowsLeft = rules.frontRows;
        for (int row = 0; row < SeatGrid::Rows && rowsLeft > 0; ++row) {
            bool anyActive = false;
            for (int column = 0; column < SeatGrid::Columns; ++column) {
                const auto cell = static_cast<std::size_t>(SeatGrid::index(row, column));
                front_[cell] = grid.active[cell] != 0;
                anyActive = anyActive || grid.active[cell] != 0;
            }
            rowsLeft -= anyActive ? 1 : 0;
        }
    }

    // Tries the swap on the grid itself and undoes it before returning, so the caller gets the
    // grid back unchanged. A swap from one broken rule to one is kept, from none to one refused.
    bool keeps(SeatGrid& grid, int d, int e) const
    {
        if (d == e)
            return true;
        const int before = broken(grid, d) + broken(grid, e);
        std::swap(grid.student[static_cast<std::size_t>(d)], grid.student[static_cast<std::size_t>(e)]);
        // The two cells now hold each other's students, so this sum covers the same two students
        // as `before`. A pair made of just these two counts twice in both sums.
        const int after = broken(grid, d) + broken(grid, e);
        std::swap(grid.student[static_cast<std::size_t>(d)], grid.student[static_cast<std::size_t>(e)]);
        return after <= before;
    }

private:
    // The rules the student on this cell breaks where it sits.
    int broken(const SeatGrid& grid, int cell) const
    {
        const int student = grid.student[static_cast<std::size_t>(cell)];
        if (student == 0)
            return 0;
        int count = 0;
        // The binary search needs frontStudents in ascending order.
        if (!front_[static_cast<std::size_t>(cell)] &&
            std::binary_search(rules_.frontStudents.begin(), rules_.frontStudents.end(), student))
            ++count;
        for (const auto& pair : rules_.keptApart) {
            // Student numbers start at 1, so 0 can mean that the pair does not concern this
            // student.
            const int other = pair.first == student ? pair.second : pair.second == student ? pair.first : 0;
            if (other == 0)
                continue;
            const bool around = pair.distance == SeatingRuleList::Distance::Around;
            for (const auto& near : SeatSearchProblem::nearCells(cell, around)) {
                if (grid.student[static_cast<std::size_t>(near.cell)] == other)
                    ++count;
            }
        }
        return count;
    }

    const SeatSearchRules& rules_;
    std::array<bool, SeatGrid::CellCount> front_ {};
};

} // namespace

void SeatAssignmentEngine::keepFixedStudents(SeatGrid& grid)
{
    // A kept flag becomes the student's number, which is still non-zero and so still reads as
    // fixed. Running this twice changes nothing more.
    for (std::size_t i = 0; i < grid.fixed.size(); ++i)
        grid.fixed[i] = grid.fixed[i] != 0 ? grid.student[i] : 0;
}

SeatSearchResult SeatAssignmentEngine::computeSeating(const SeatGrid& grid, const StudentList& students,
                                                      int studentCount, const SeatSearchRules& rules,
                                                      RunnerRandom& random)
{
    // More students than cells can never be seated, and the student order could not even
    // draw them all (a pick yields at most 32768 values).
    if (studentCount > SeatGrid::CellCount)
        return {};
    const auto problem = SeatSearchProblem::draw(grid, students, studentCount, rules, random);
    return SeatSearch(problem).run();
}

SeatAssignmentEngine::Blocking SeatAssignmentEngine::blockingRules(const SeatGrid& grid, const StudentList& students,
                                                                   int studentCount, const SeatSearchRules& rules,
                                                                   RunnerRandom random)
{
    std::vector<BlockingRule> added;
    if (!rules.keptApart.empty())
        added.push_back(BlockingRule::KeptApart);
    if (!rules.frontStudents.empty())
        added.push_back(BlockingRule::Front);
    // Memory counts as added only when its switch is on and there are deskmates to remember;
    // dropping it could change nothing otherwise.
    if (rules.noRepeatedDeskmate && !rules.rememberedDeskmates.empty())
        added.push_back(BlockingRule::Memory);
    // Searches again with the given rules emptied. An undecided search also comes back as not
    // found, so a rule is named only when a seating without it was really found.
    const auto seatedWithout = [&](std::initializer_list<BlockingRule> dropped) {
        SeatSearchRules fewer = rules;
        for (const BlockingRule rule : dropped) {
            if (rule == BlockingRule::KeptApart)
                fewer.keptApart.clear();
            else if (rule == BlockingRule::Front)
                fewer.frontStudents.clear();
            else if (rule == BlockingRule::Memory)
                fewer.rememberedDeskmates.clear();
        }
        // Each trial starts from the same generator state, so the trials differ by their rules and
        // not by earlier trials' draws.
        RunnerRandom copy = random;
        return computeSeating(grid, students, studentCount, fewer, copy).found;
    };
    Blocking blocking;
    for (const BlockingRule rule : added) {
        if (seatedWithout({rule}))
            blocking.alone.push_back(rule);
    }
    if (!blocking.alone.empty())
        return blocking;
    // Pairs are tried only when no single rule is to blame. With three added rules that makes at
    // most three single searches and three pair searches.
    for (std::size_t a = 0; a < added.size(); ++a) {
        for (std::size_t b = a + 1; b < added.size(); ++b) {
            if (seatedWithout({added[a], added[b]})) {
                blocking.together = {added[a], added[b]};
                return blocking;
            }
        }
    }
    return blocking;
}

SeatAssignmentEngine::BlockingRule SeatAssignmentEngine::blockingRule(const SeatGrid& grid, const StudentList& students,
                                                                      int studentCount, const SeatSearchRules& rules,
                                                                      RunnerRandom random)
{
    const auto blocking = blockingRules(grid, students, studentCount, rules, random);
    // `alone` keeps the order kept-apart, front, memory, so that order decides which of several
    // rules is reported. Two rules that block only together give None here.
    return blocking.alone.empty() ? BlockingRule::None : blocking.alone.front();
}

bool SeatAssignmentEngine::canShuffle(const SeatGrid& grid)
{
    int active = 0;
    int fixed = 0;
    for (std::size_t i = 0; i < grid.active.size(); ++i) {
        if (grid.active[i] == 0)
            continue;
        ++active;
        // A fixed flag on an empty seat does not count, so the answer is the same before and after
        // keepFixedStudents.
        if (grid.student[i] != 0 && grid.fixed[i] != 0)
            ++fixed;
    }
    // Means at least two seats are not fixed: of 30 active seats, 28 fixed ones pass and 29 do
    // not. Without active seats it compares 0 with -1 and fails.
    return fixed < active - 1;
}

std::vector<int> SeatAssignmentEngine::buildRevealOrder(StudentList& students, int placementOrder,
                                                        SeatGrid::Cells& newSeating, RunnerRandom& random)
{
    auto orderMap = RevealOrder::arrange(students, placementOrder, random);
    // The list has just been reordered, so the seating must be renumbered with the same map or its
    // numbers would point at other students.
    RevealOrder::translate(newSeating, orderMap);
    return orderMap;
}

int SeatAssignmentEngine::seatOf(const SeatGrid::Cells& seating, int student)
{
    // 0 marks an empty seat; searching for it would return the first empty cell as if a student
    // sat there.
    if (student == 0)
        return -1;
    return SeatSearchProblem::firstCellOf(seating, student);
}

std::pair<int, int> SeatAssignmentEngine::shuffleStep(SeatGrid& grid, RunnerRandom& random,
                                                      const SeatSearchRules& rules)
{
    int movable = 0;
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell)
        movable += isMovable(grid, cell) ? 1 : 0;
    // Without this exit drawMovable would draw forever.
    if (movable == 0)
        return {-1, -1};

    const auto drawMovable = [&] {
        int cell = random.pick(SeatGrid::CellCount);
        while (!isMovable(grid, cell))
            cell = random.pick(SeatGrid::CellCount);
        return cell;
    };
    const auto drawPair = [&] {
        int d = drawMovable();
        int e = drawMovable();
        // Genders here belong to the seats, not the students. The loop can end even when every
        // movable seat has a gender of its own, because e may land on d.
        while (grid.gender[static_cast<std::size_t>(d)] != grid.gender[static_cast<std::size_t>(e)]) {
            const int gender = grid.gender[static_cast<std::size_t>(d)];
            // The count includes d itself, so 1 means that d has no partner.
            int sameGender = 0;
            for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
                if (isMovable(grid, cell) && grid.gender[static_cast<std::size_t>(cell)] == gender)
                    ++sameGender;
            }
            // A d that no other shuffle seat shares a seat gender with is given up for a new one.
            if (sameGender <= 1)
                d = drawMovable();
            e = drawMovable();
        }
        return std::make_pair(d, e);
    };
    auto [d, e] = drawPair();
    // Remembered deskmates play no part in the shuffle; only these two rules can reject a pair.
    if (!rules.keptApart.empty() || !rules.frontStudents.empty()) {
        const ShuffleRuleCheck check(grid, rules);
        for (int retry = 0; !check.keeps(grid, d, e); ++retry) {
            // The first pair plus 200 redrawn ones have failed by now, 201 in all. Returning the
            // same cell twice reports a step that moved nobody, unlike {-1, -1} for a grid with no
            // movable seat.
            if (retry == ShuffleRetries)
                return {d, d};
            std::tie(d, e) = drawPair();
        }
    }
    // Only the students move; active flags, seat genders and fixed flags stay with their cells.
    std::swap(grid.student[static_cast<std::size_t>(d)], grid.student[static_cast<std::size_t>(e)]);
    return {d, e};
}

} // namespace kelvora
