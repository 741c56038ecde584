#include "seating/SeatSearch.h"

#include "seating/SatGroupSearch.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <cstring>
#include <numeric>
#include <unordered_map>

namespace kelvora {
namespace {

using CellSet = std::bitset<SeatGrid::CellCount>;

// The cells beside any cell of the set in the same row or, with `aroundToo`, in any of
// the eight cells around one.
CellSet nearCells(const CellSet& cells, bool aroundToo)
{
    CellSet near;
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
        if (!cells.test(static_cast<std::size_t>(cell)))
            continue;
        for (const auto& next : SeatSearchProblem::nearCells(cell, aroundToo))
            near.set(static_cast<std::size_t>(next.cell));
    }
    return near;
}

struct Budget {
    long long steps = 0;
    long long work = 0;
    long long bound = 0;
    bool spent() const { return work > bound; }
};

using SlotSet = std::bitset<SeatGrid::CellCount>;

// The search over one group of students that no other group can affect. When a branch
// fails it knows which earlier placements caused it (the students whose seats or whose
// conflicts took seats away), and goes straight back to the latest of them: the
// placements in between cannot mend the failure.
class GroupSearch {
public:
    enum class Outcome { Found, Failed, BoundReached };

    GroupSearch(const SeatSearchProblem& problem, std::vector<int> students, std::vector<std::vector<int>> candidates,
                const std::vector<CellSet>& reach, SeatGrid::Cells& seating, Budget& budget)
        : problem_(problem)
        , students_(std::move(students))
        , candidates_(std::move(candidates))
        , seating_(seating)
        , budget_(budget)
    {
        const std::size_t count = students_.size();
        matched_.assign(count, -1);
        chosen_.assign(count, 0);
        conflicts_.assign(count, SlotSet());
        owner_.fill(-1);
        slotAt_.fill(-1);
        visited_.fill(0);
        watchedCells_.resize(count);
        watchedMates_.resize(count);
        CellSet watched;
        std::vector<int> mates;
        for (std::size_t k = count; k-- > 0;) {
            watched |= reach[k];
            for (const auto& conflict : problem_.conflictsOf(students_[k]))
                mates.push_back(conflict.student);
            std::sort(mates.begin(), mates.end());
            mates.erase(std::unique(mates.begin(), mates.end()), mates.end());
            for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
                if (watched.test(static_cast<std::size_t>(cell)))
                    watchedCells_[k].push_back(cell);
            }
            watchedMates_[k] = mates;
        }
        for (const bool around : {true, false}) {
            for (auto& members : problem_.mutualClusters(students_, around))
                clusters_.push_back({std::move(members), around});
        }
    }

    Outcome run()
    {
        const std::size_t count = students_.size();
        std::size_t k = 0;
        std::size_t from = 0;
        bool fresh = true;
        for (;;) {
            if (budget_.spent())
                return Outcome::BoundReached;
            if (k == count)
                return Outcome::Found;
            SlotSet cause;
            bool open = true;
            if (fresh) {
                conflicts_[k].reset();
                open = remainingCanBeSeated(k, cause) && !failedBefore(k, cause);
            }
            if (open) {
                const int cell = nextSeat(k, from);
                if (cell >= 0) {
                    place(k, cell);
                    ++k;
                    from = 0;
                    fresh = true;
                    continue;
                }
                cause = conflicts_[k];
                remember(k, cause);
            }
            // Slot k cannot be seated while the slots in `cause` keep their seats.
            if (cause.none())
                return Outcome::Failed;
            std::size_t back = k - 1;
            while (!cause.test(back))
                --back;
            for (std::size_t slot = k; slot-- > back + 1;) {
                unplace(slot);
                conflicts_[slot].reset();
            }
            if (back + 1 < k)
                remember(back + 1, cause);
            cause.reset(back);
            conflicts_[back] |= cause;
            unplace(back);
            k = back;
            from = chosen_[k] + 1;
            fresh = false;
        }
    }

private:
    // Adds to `cause` the slots that keep the student of `slot` off the cell: the one sitting
    // on it, and a student to be kept from it sitting near it. Fixed students are no one's fault.
    void blame(std::size_t slot, int cell, SlotSet& cause) const
    {
        const int sitter = slotAt_[static_cast<std::size_t>(cell)];
        if (sitter >= 0) {
            cause.set(static_cast<std::size_t>(sitter));
            return;
        }
        const int student = students_[slot];
        if (problem_.conflictsOf(student).empty())
            return;
        for (const auto& near : SeatSearchProblem::nearCells(cell, problem_.anyAroundRule())) {
            const int other = slotAt_[static_cast<std::size_t>(near.cell)];
            if (other >= 0 && problem_.blocks(student, cell, students_[static_cast<std::size_t>(other)], near.cell))
                cause.set(static_cast<std::size_t>(other));
        }
    }

    bool usable(std::size_t slot, int cell) const
    {
        return seating_[static_cast<std::size_t>(cell)] == 0 && !problem_.blocked(students_[slot], cell, seating_);
    }

    // The first seat from candidate `from` on that passes the tests; the seats passed over
    // add their reasons to the slot's conflicts.
    int nextSeat(std::size_t k, std::size_t from)
    {
        const auto& seats = candidates_[k];
        for (std::size_t at = from; at < seats.size(); ++at) {
            ++budget_.work;
            if (usable(k, seats[at])) {
                chosen_[k] = at;
                return seats[at];
            }
            blame(k, seats[at], conflicts_[k]);
        }
        return -1;
    }

    void unmatch(std::size_t slot)
    {
        owner_[static_cast<std::size_t>(matched_[slot])] = -1;
        matched_[slot] = -1;
    }

    void place(std::size_t k, int cell)
    {
        const auto c = static_cast<std::size_t>(cell);
        seating_[c] = students_[k];
        slotAt_[c] = static_cast<int>(k);
        ++budget_.steps;
        // Keep the matching of the students still to place valid.
        if (matched_[k] >= 0)
            unmatch(k);
        if (owner_[c] >= 0)
            unmatch(static_cast<std::size_t>(owner_[c]));
        for (const auto& near : SeatSearchProblem::nearCells(cell, problem_.anyAroundRule())) {
            const int slot = owner_[static_cast<std::size_t>(near.cell)];
            if (slot >= 0 && problem_.blocks(students_[static_cast<std::size_t>(slot)], near.cell, students_[k], cell))
                unmatch(static_cast<std::size_t>(slot));
        }
    }

    // Freeing a seat only adds possibilities, so the matching stays valid.
    void unplace(std::size_t slot)
    {
        const auto c = static_cast<std::size_t>(candidates_[slot][chosen_[slot]]);
        seating_[c] = 0;
        slotAt_[c] = -1;
    }

    bool augment(std::size_t slot)
    {
        reached_.push_back(slot);
        for (const int cell : candidates_[slot]) {
            ++budget_.work;
            const auto c = static_cast<std::size_t>(cell);
            if (visited_[c] == visitMark_ || !usable(slot, cell))
                continue;
            visited_[c] = visitMark_;
            if (owner_[c] < 0 || augment(static_cast<std::size_t>(owner_[c]))) {
                owner_[c] = static_cast<int>(slot);
                matched_[slot] = cell;
                return true;
            }
        }
        return false;
    }

    // Whether slots k.. can still take distinct seats, each passing every test against the
    // students already seated. Seating more students only removes seats, so no means never;
    // the cause is every placement that took a seat from the students that found too few.
    bool remainingCanBeSeated(std::size_t k, SlotSet& cause)
    {
        for (std::size_t slot = k; slot < students_.size(); ++slot) {
            if (matched_[slot] >= 0)
                continue;
            ++visitMark_;
            reached_.clear();
            if (augment(slot))
                continue;
            for (const std::size_t short_ : reached_) {
                for (const int cell : candidates_[short_]) {
                    if (!usable(short_, cell))
                        blame(short_, cell, cause);
                }
            }
            return false;
        }
        return clustersFit(k, cause);
    }

    // Students all kept apart from one another cannot share a 2x2 square of cells (a pair of
    // cells side by side, when only beside): for every way of cutting the room into such
    // tiles, the waiting ones of a cluster need tiles of their own, each with a seat still
    // usable to it. The matching above never sees this; without it a search learns that a
    // cluster no longer fits only when its last student finds no seat.
    bool clustersFit(std::size_t k, SlotSet& cause)
    {
        for (const auto& cluster : clusters_) {
            std::vector<std::size_t> waiting;
            for (const std::size_t slot : cluster.slots) {
                if (slot >= k)
                    waiting.push_back(slot);
            }
            if (waiting.size() < 2)
                continue;
            for (int offset = -1; offset < (cluster.around ? 4 : 2); ++offset) {
                if (offset < 0 ? fitsApart(waiting, cluster.around) : tilesFit(waiting, cluster.around, offset))
                    continue;
                for (const std::size_t slot : waiting) {
                    for (const int cell : candidates_[slot]) {
                        if (!usable(slot, cell))
                            blame(slot, cell, cause);
                    }
                }
                return false;
            }
        }
        return true;
    }

    // Whether the waiting students still find cells usable to them, none near another:
    // counted exactly, column by column, where those cells span a few rows (front seats,
    // say), and left to the tiles elsewhere. Boys and the others are counted apart, as they
    // mostly take different seats.
    bool fitsApart(const std::vector<std::size_t>& waiting, bool around)
    {
        constexpr int MaxRows = 4;
        // Per column, the rows usable to a waiting boy and to another waiting student.
        std::array<std::array<unsigned, SeatGrid::Columns>, 2> open {};
        std::array<int, 2> needed {};
        int top = SeatGrid::Rows;
        int bottom = -1;
        for (const std::size_t slot : waiting) {
            const int kind = problem_.isBoy(students_[slot]) ? 0 : 1;
            ++needed[static_cast<std::size_t>(kind)];
            for (const int cell : candidates_[slot]) {
                ++budget_.work;
                if (!usable(slot, cell))
                    continue;
                top = std::min(top, SeatGrid::rowOf(cell));
                bottom = std::max(bottom, SeatGrid::rowOf(cell));
                if (bottom - top + 1 > MaxRows)
                    return true;
            }
        }
        for (const std::size_t slot : waiting) {
            const auto kind = static_cast<std::size_t>(problem_.isBoy(students_[slot]) ? 0 : 1);
            for (const int cell : candidates_[slot]) {
                if (usable(slot, cell))
                    open[kind][static_cast<std::size_t>(SeatGrid::columnOf(cell))] |= 1u
                        << (SeatGrid::rowOf(cell) - top);
            }
        }
        // best[mask][boys]: the most cells for the others so far, with `mask` the rows taken
        // in the last column and `boys` the cells for boys (counted up to those needed).
        constexpr unsigned Masks = 1u << MaxRows;
        const auto boysNeeded = static_cast<std::size_t>(needed[0]);
        std::vector<std::array<int, Masks>> best(boysNeeded + 1);
        for (auto& row : best)
            row.fill(-1);
        best[0][0] = 0;
        for (std::size_t column = 0; column < SeatGrid::Columns; ++column) {
            const unsigned boyRows = open[0][column];
            const unsigned otherRows = open[1][column];
            const unsigned rows = boyRows | otherRows;
            std::vector<std::array<int, Masks>> next(boysNeeded + 1);
            for (auto& row : next)
                row.fill(-1);
            for (std::size_t boys = 0; boys <= boysNeeded; ++boys) {
                for (unsigned before = 0; before < Masks; ++before) {
                    const int others = best[boys][before];
                    if (others < 0)
                        continue;
                    const unsigned nearBefore = around ? (before | before << 1 | before >> 1) : before;
                    for (unsigned mask = rows;; mask = (mask - 1) & rows) {
                        if ((mask & nearBefore) == 0 && (!around || (mask & (mask << 1)) == 0)) {
                            // Each taken cell goes to a boy or to another who can use it.
                            for (unsigned toBoys = mask & boyRows;; toBoys = (toBoys - 1) & mask & boyRows) {
                                const unsigned toOthers = mask & ~toBoys;
                                if ((toOthers & ~otherRows) == 0) {
                                    const auto nowBoys = std::min(boysNeeded, boys + std::popcount(toBoys));
                                    auto& slot = next[nowBoys][mask];
                                    slot = std::max(slot, others + std::popcount(toOthers));
                                }
                                if (toBoys == 0)
                                    break;
                            }
                        }
                        if (mask == 0)
                            break;
                    }
                }
            }
            best = std::move(next);
        }
        return *std::max_element(best[boysNeeded].begin(), best[boysNeeded].end()) >= needed[1];
    }

    static constexpr int TileColumns = SeatGrid::Columns / 2 + 1;
    static constexpr int TileCount = (SeatGrid::Rows + 1) * TileColumns;

    static int tileOf(int cell, bool around, int offset)
    {
        const int row = SeatGrid::rowOf(cell);
        const int column = SeatGrid::columnOf(cell) + (offset & 1);
        return (around ? (row + (offset >> 1)) / 2 : row) * TileColumns + column / 2;
    }

    bool tilesFit(const std::vector<std::size_t>& waiting, bool around, int offset)
    {
        std::vector<std::bitset<TileCount>> tiles(waiting.size());
        for (std::size_t w = 0; w < waiting.size(); ++w) {
            for (const int cell : candidates_[waiting[w]]) {
                ++budget_.work;
                if (usable(waiting[w], cell))
                    tiles[w].set(static_cast<std::size_t>(tileOf(cell, around, offset)));
            }
        }
        std::array<int, TileCount> owner;
        owner.fill(-1);
        for (std::size_t w = 0; w < waiting.size(); ++w) {
            std::bitset<TileCount> seen;
            if (!claimTile(w, tiles, owner, seen))
                return false;
        }
        return true;
    }

    static bool claimTile(std::size_t w, const std::vector<std::bitset<TileCount>>& tiles,
                          std::array<int, TileCount>& owner, std::bitset<TileCount>& seen)
    {
        for (std::size_t tile = 0; tile < TileCount; ++tile) {
            if (!tiles[w].test(tile) || seen.test(tile))
                continue;
            seen.set(tile);
            if (owner[tile] < 0 || claimTile(static_cast<std::size_t>(owner[tile]), tiles, owner, seen)) {
                owner[tile] = static_cast<int>(w);
                return true;
            }
        }
        return false;
    }

    // What the rest of the search from slot k can see: the remaining students are fixed by
    // k, and of the seated ones only whether a seat they could use or sit beside is taken,
    // and who sits there when that student is one that one of them must be kept from.
    std::string stateKey(std::size_t k) const
    {
        const auto& cells = watchedCells_[k];
        const auto& mates = watchedMates_[k];
        budget_.work += static_cast<long long>(cells.size());
        std::string key((cells.size() + 1) * sizeof(int), '\0');
        const int depth = static_cast<int>(k);
        std::memcpy(key.data(), &depth, sizeof(int));
        std::size_t at = sizeof(int);
        for (const int cell : cells) {
            const int student = seating_[static_cast<std::size_t>(cell)];
            const int code = student == 0 ? 0 : std::binary_search(mates.begin(), mates.end(), student) ? student : -1;
            std::memcpy(key.data() + at, &code, sizeof(int));
            at += sizeof(int);
        }
        return key;
    }

    // A state seen failing before fails again; taking more seats cannot help, so its cause
    // is whoever now sits on the seats that caused it then.
    bool failedBefore(std::size_t k, SlotSet& cause) const
    {
        if (failures_.empty())
            return false;
        const auto found = failures_.find(stateKey(k));
        if (found == failures_.end())
            return false;
        for (const int cell : found->second) {
            const int sitter = slotAt_[static_cast<std::size_t>(cell)];
            if (sitter >= 0)
                cause.set(static_cast<std::size_t>(sitter));
        }
        return true;
    }

    void remember(std::size_t k, const SlotSet& cause)
    {
        // Past this size the search goes on without learning more.
        constexpr std::size_t MaxRememberedBytes = 64u << 20;
        if (rememberedBytes_ > MaxRememberedBytes)
            return;
        std::vector<int> cells;
        for (std::size_t slot = 0; slot < k; ++slot) {
            if (cause.test(slot))
                cells.push_back(candidates_[slot][chosen_[slot]]);
        }
        std::string key = stateKey(k);
        rememberedBytes_ += key.size() + cells.size() * sizeof(int) + 64;
        failures_.emplace(std::move(key), std::move(cells));
    }

    const SeatSearchProblem& problem_;
    std::vector<int> students_;
    std::vector<std::vector<int>> candidates_;
    SeatGrid::Cells& seating_;
    Budget& budget_;
    std::vector<int> matched_;
    std::vector<std::size_t> chosen_;
    std::vector<SlotSet> conflicts_;
    std::array<int, SeatGrid::CellCount> owner_ {};
    std::array<int, SeatGrid::CellCount> slotAt_ {};
    std::array<unsigned, SeatGrid::CellCount> visited_ {};
    unsigned visitMark_ = 0;
    std::vector<std::size_t> reached_;
    std::vector<std::vector<int>> watchedCells_;
    std::vector<std::vector<int>> watchedMates_;
    struct Cluster {
        std::vector<std::size_t> slots;
        bool around = false;
    };
    std::vector<Cluster> clusters_;
    std::unordered_map<std::string, std::vector<int>> failures_;
    std::size_t rememberedBytes_ = 0;
};

struct UnionFind {
    explicit UnionFind(std::size_t size) : parent(size) { std::iota(parent.begin(), parent.end(), std::size_t {0}); }
    std::size_t find(std::size_t x)
    {
        while (parent[x] != x)
            x = parent[x] = parent[parent[x]];
        return x;
    }
    void join(std::size_t a, std::size_t b) { parent[find(a)] = find(b); }
    std::vector<std::size_t> parent;
};

// A student left with a single seat sits there in every seating, so no other student can:
// the seat is taken from the others' seats, which may leave them a single seat in turn.
// Every branch it removes holds no seating, so the first seating is the same; students who
// no longer share a seat are searched apart.
void reserveSingleSeats(std::vector<std::vector<int>>& candidates, std::vector<CellSet>& usable)
{
    std::vector<char> reserved(candidates.size(), 0);
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t slot = 0; slot < candidates.size(); ++slot) {
            if (reserved[slot] != 0 || candidates[slot].size() != 1)
                continue;
            reserved[slot] = 1;
            const int cell = candidates[slot].front();
            for (std::size_t other = 0; other < candidates.size(); ++other) {
                auto& seats = candidates[other];
                if (other == slot || seats.size() == 1 || !usable[other].test(static_cast<std::size_t>(cell)))
                    continue;
                seats.erase(std::find(seats.begin(), seats.end(), cell));
                usable[other].reset(static_cast<std::size_t>(cell));
                changed = true;
            }
        }
    }
}

// Whether `other` on `otherCell` and `student` on `cell` keep each other's rules.
bool getAlong(const SeatSearchProblem& problem, int student, int cell, int other, int otherCell)
{
    return !problem.blocks(student, cell, other, otherCell) && !problem.blocks(other, otherCell, student, cell);
}

// When a group's students just fill the seats they can take, every one of those seats is
// taken in any seating. So, until nothing changes: a seat whose neighbour no student could
// share with this one is no seat for it; a seat only one student can take is that student's
// only seat; a student's only seat is no other student's. Each step removes only branches
// without a seating, so the first seating is the same.
void narrowFilledGroup(const SeatSearchProblem& problem, const std::vector<int>& students,
                       std::vector<std::vector<int>>& seats)
{
    CellSet all;
    for (const auto& own : seats) {
        for (const int cell : own)
            all.set(static_cast<std::size_t>(cell));
    }
    if (all.count() != students.size())
        return;
    const bool around = problem.anyAroundRule();
    std::array<std::vector<std::size_t>, SeatGrid::CellCount> users;
    for (bool changed = true; changed;) {
        changed = false;
        for (auto& list : users)
            list.clear();
        for (std::size_t member = 0; member < students.size(); ++member) {
            for (const int cell : seats[member])
                users[static_cast<std::size_t>(cell)].push_back(member);
        }
        for (std::size_t member = 0; member < students.size(); ++member) {
            const int student = students[member];
            if (problem.conflictsOf(student).empty())
                continue;
            const std::size_t before = seats[member].size();
            std::erase_if(seats[member], [&](int cell) {
                for (const auto& near : SeatSearchProblem::nearCells(cell, around)) {
                    if (!all.test(static_cast<std::size_t>(near.cell)))
                        continue;
                    const auto& others = users[static_cast<std::size_t>(near.cell)];
                    const bool shared = std::any_of(others.begin(), others.end(), [&](std::size_t other) {
                        return other != member && getAlong(problem, student, cell, students[other], near.cell);
                    });
                    if (!shared)
                        return true;
                }
                return false;
            });
            changed = changed || seats[member].size() != before;
        }
        for (std::size_t cellIndex = 0; cellIndex < users.size(); ++cellIndex) {
            const auto& only = users[cellIndex];
            if (!all.test(cellIndex) || only.size() != 1)
                continue;
            auto& own = seats[only.front()];
            const int cell = static_cast<int>(cellIndex);
            if (own.size() > 1 && std::find(own.begin(), own.end(), cell) != own.end()) {
                own.assign(1, cell);
                changed = true;
            }
        }
        for (std::size_t member = 0; member < students.size(); ++member) {
            if (seats[member].size() != 1)
                continue;
            const int cell = seats[member].front();
            for (std::size_t other = 0; other < students.size(); ++other) {
                auto& own = seats[other];
                const auto at = std::find(own.begin(), own.end(), cell);
                if (other != member && own.size() > 1 && at != own.end()) {
                    own.erase(at);
                    changed = true;
                }
            }
        }
    }
}

// The search exactly as the runner's rules describe it, given up after a few backtracks.
// On an easy room it ends long before the pruned search has set itself up; where it finds a
// seating, that is the pruned search's seating too, since pruning only cuts branches that
// hold none. Its few backtracks bound its work, which is counted but never ends it.
enum class AttemptOutcome { Found, NoSeating, GaveUp };

AttemptOutcome plainAttempt(const SeatSearchProblem& problem, SeatGrid::Cells& seating, Budget& budget,
                            int backtrackLimit)
{
    const auto& slots = problem.studentOrder();
    const auto& order = problem.seatOrder();
    const int count = static_cast<int>(slots.size());
    const int seats = static_cast<int>(order.size());
    // Distinct seats for everyone are needed whatever the rules.
    if (count > seats)
        return AttemptOutcome::NoSeating;
    // The seat order position each placed slot took, so a backtrack needs no scan.
    std::array<int, SeatGrid::CellCount> taken;
    int backtracks = 0;
    int k = 0;
    int from = 0;
    while (k < count) {
        const int student = slots[static_cast<std::size_t>(k)];
        int found = -1;
        for (int j = from; j < seats; ++j) {
            if (problem.fits(student, order[static_cast<std::size_t>(j)], seating)) {
                found = j;
                break;
            }
        }
        budget.work += (found < 0 ? seats : found + 1) - from;
        if (found >= 0) {
            seating[static_cast<std::size_t>(order[static_cast<std::size_t>(found)])] = student;
            taken[static_cast<std::size_t>(k)] = found;
            ++budget.steps;
            from = 0;
            ++k;
            continue;
        }
        if (k == 0)
            return AttemptOutcome::NoSeating;
        if (++backtracks > backtrackLimit)
            return AttemptOutcome::GaveUp;
        --k;
        const int previous = taken[static_cast<std::size_t>(k)];
        seating[static_cast<std::size_t>(order[static_cast<std::size_t>(previous)])] = 0;
        from = previous + 1;
    }
    return AttemptOutcome::Found;
}

enum class GroupOutcome { Found, Failed, Undecided };

constexpr std::size_t SolverScaleStep = 32;

// One group: the depth-first search for its share of work, then, if it could not decide, the
// solver from the same start.
GroupOutcome searchGroup(const SeatSearchProblem& problem, const std::vector<int>& students,
                         const std::vector<std::vector<int>>& seats, const std::vector<CellSet>& reach,
                         SeatSearchResult& result, Budget& budget, long long depthFirstWork, long long solverWork)
{
    // Each group gets a share of its own, so a hard group cannot starve an easy one after it.
    // The solver's every step costs in proportion to the group's seat choices, about the
    // square of its size, so a large group leaves more to the depth-first search, which
    // settles most of them long before the share is spent.
    const auto scale = static_cast<long long>(std::max<std::size_t>(1, students.size() / SolverScaleStep));
    Budget share;
    share.bound = depthFirstWork * scale * scale;
    const SeatGrid::Cells before = result.seating;
    GroupSearch search(problem, students, seats, reach, result.seating, share);
    const auto outcome = search.run();
    budget.steps += share.steps;
    budget.work += share.work;
    if (outcome == GroupSearch::Outcome::Found)
        return GroupOutcome::Found;
    if (outcome == GroupSearch::Outcome::Failed)
        return GroupOutcome::Failed;
    result.seating = before;
    SatGroupSearch solver(problem, students, seats, result.seating, solverWork);
    const auto decided = solver.run();
    result.solverWork += solver.work();
    result.solverProofs += solver.proofs() + 1;
    switch (decided) {
    case SatGroupSearch::Outcome::Found:
        return GroupOutcome::Found;
    case SatGroupSearch::Outcome::Failed:
        return GroupOutcome::Failed;
    case SatGroupSearch::Outcome::Undecided:
        break;
    }
    return GroupOutcome::Undecided;
}

} // namespace

SeatSearch::SeatSearch(const SeatSearchProblem& problem, long long depthFirstWork, long long solverWork,
                       int attemptBacktracks)
    : problem_(problem)
    , depthFirstWork_(depthFirstWork)
    , solverWork_(solverWork)
    , attemptBacktracks_(attemptBacktracks)
{
}

SeatSearchResult SeatSearch::run() const
{
    SeatSearchResult result;
    result.seating = problem_.startSeating();
    // No placement mends a rule the fixed students break among themselves.
    if (problem_.fixedStudentsBreakARule())
        return result;
    Budget budget;
    // Without a share for the depth-first search the solver decides every group alone.
    const auto attempt = depthFirstWork_ > 0 ? plainAttempt(problem_, result.seating, budget, attemptBacktracks_)
                                             : AttemptOutcome::GaveUp;
    if (attempt != AttemptOutcome::GaveUp) {
        result.found = attempt == AttemptOutcome::Found;
        result.steps = budget.steps;
        result.work = budget.work;
        return result;
    }
    result.seating = problem_.startSeating();
    const auto& slots = problem_.studentOrder();
    const std::size_t count = slots.size();

    // The seats each student could take on its own, in seat order: the others always fail.
    std::vector<std::vector<int>> candidates(count);
    std::vector<CellSet> usable(count);
    for (std::size_t slot = 0; slot < count; ++slot) {
        for (const int cell : problem_.seatOrder()) {
            if (problem_.fitsAlone(slots[slot], cell)) {
                candidates[slot].push_back(cell);
                usable[slot].set(static_cast<std::size_t>(cell));
            }
        }
    }

    reserveSingleSeats(candidates, usable);

    UnionFind groups(count);
    std::array<int, SeatGrid::CellCount> firstUser;
    firstUser.fill(-1);
    for (std::size_t slot = 0; slot < count; ++slot) {
        for (const int cell : candidates[slot]) {
            auto& first = firstUser[static_cast<std::size_t>(cell)];
            if (first < 0)
                first = static_cast<int>(slot);
            else
                groups.join(slot, static_cast<std::size_t>(first));
        }
    }
    // Students affect one another only through a seat both could take or, when one must be
    // kept from the other, through seats near each other that both could take.
    std::vector<CellSet> reach = usable;
    std::vector<int> slotOf;
    for (std::size_t slot = 0; slot < count; ++slot) {
        const auto student = static_cast<std::size_t>(slots[slot]);
        if (slotOf.size() <= student)
            slotOf.resize(student + 1, -1);
        slotOf[student] = static_cast<int>(slot);
    }
    for (std::size_t slot = 0; slot < count; ++slot) {
        const auto conflicts = problem_.conflictsOf(slots[slot]);
        if (conflicts.empty())
            continue;
        const CellSet near = nearCells(usable[slot], problem_.anyAroundRule());
        reach[slot] |= near;
        for (const auto& conflict : conflicts) {
            const auto other = static_cast<std::size_t>(conflict.student);
            if (other >= slotOf.size() || slotOf[other] < 0)
                continue;
            const auto otherSlot = static_cast<std::size_t>(slotOf[other]);
            if ((near & usable[otherSlot]).any())
                groups.join(slot, otherSlot);
        }
    }

    std::vector<std::vector<std::size_t>> members(count);
    for (std::size_t slot = 0; slot < count; ++slot)
        members[groups.find(slot)].push_back(slot);

    // Each group keeps its students in slot order. The groups' seatings do not depend on
    // one another, so the small ones go first: a group with no seating usually is one, and
    // it ends the search before a large one has been seated in vain.
    std::vector<std::size_t> order;
    for (std::size_t slot = 0; slot < count; ++slot) {
        if (members[groups.find(slot)].front() == slot)
            order.push_back(groups.find(slot));
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return members[a].size() < members[b].size(); });

    bool found = true;
    for (const std::size_t root : order) {
        std::vector<int> students;
        std::vector<std::vector<int>> seats;
        std::vector<CellSet> groupReach;
        for (const std::size_t slot : members[root]) {
            students.push_back(slots[slot]);
            seats.push_back(candidates[slot]);
            groupReach.push_back(reach[slot]);
        }
        narrowFilledGroup(problem_, students, seats);
        const auto outcome = searchGroup(problem_, students, seats, groupReach, result, budget, depthFirstWork_,
                                         solverWork_);
        if (outcome != GroupOutcome::Found) {
            found = false;
            result.boundReached = outcome == GroupOutcome::Undecided;
            break;
        }
    }
    result.found = found;
    result.steps = budget.steps;
    result.work = budget.work;
    return result;
}

} // namespace kelvora
