/*
 * Assigns students to groups by depth-first search with backtracking. Each GroupSearch call builds
 * a new Searcher, whose run() settles the simple cases, lets prepare() turn the problem into
 * blocks, shares and conflicts, and then starts search(). That recursion picks a waiting block,
 * tries its groups with assign() and takes it back with unassign(), so the shared counters
 * describe the current partial grouping at each step. find() treats repeats as forbidden and stops
 * at the first full grouping, while fewestRepeats() counts them as a cost and goes on until its
 * lower bound, its budget or the end of the search.
 */
#include "grouping/GroupSearch.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <numeric>

namespace kelvora {
namespace {

using Status = GroupSearch::Status;
using Gender = GroupingProblem::Gender;

// Levels 1 to 3 of the problem are stored at indexes 0 to 2.
constexpr int Levels = 3;

// Students who must share a group and so are placed as one. The counts are summed once in
// prepare(), so fits() and place() need not visit the members.
struct Block {
    std::vector<int> members;
    int size = 0;
    int boys = 0;
    int girls = 0;
    int leaders = 0;
    int levels[Levels] = {0, 0, 0};
    // The earliest drawn position of its members.
    int rank = 0;
};

// Good for one run() each: prepare() adds to blocks_ and remainingLevels_ from their initial
// values. The problem and the order are held by reference and must outlive the object.
class Searcher {
public:
    Searcher(const GroupingProblem& problem, const std::vector<int>& order, bool minimise, long long budget,
             const std::vector<int>& incumbent = {})
        : problem_(problem)
        , order_(order)
        , minimise_(minimise)
        , budget_(budget)
    {
        // Only groupings with fewer repeats than the incumbent are searched for.
        if (!incumbent.empty())
            bestCost_ = problem.repeatsOf(incumbent);
    }

    GroupSearch::Result run(int lowerBound)
    {
        GroupSearch::Result result;
        const int n = problem_.studentCount();
        // No students means the empty grouping is the answer, whatever the group count.
        if (n == 0) {
            result.status = Status::Found;
            result.proven = true;
            return result;
        }
        // Sets k_ inside the condition. More groups than students would leave a group empty, so
        // that is a proven None.
        if (k_ = problem_.groupCount; k_ < 1 || k_ > n) {
            result.status = Status::None;
            result.proven = true;
            return result;
        }
        // The result keeps its default status, Undecided and unproven.
        if (k_ > GroupSearch::MaxGroups)
            return result;
        if (!prepare()) {
            result.status = Status::None;
            result.proven = true;
            return result;
        }
        lowerBound_ = lowerBound;
        search(0, 0);
        result.nodes = nodes_;
        // Empty when no full grouping beat the starting cost. With an incumbent, None therefore
        // means that nothing has fewer repeats, not that no grouping exists.
        if (bestGroupOf_.empty()) {
            result.status = aborted_ ? Status::Undecided : Status::None;
            result.proven = !aborted_;
            return result;
        }
        result.status = Status::Found;
        result.groupOf.assign(static_cast<std::size_t>(n), -1);
        // The search worked on blocks; this spreads each block's group to its students.
        for (std::size_t b = 0; b < blocks_.size(); ++b) {
            for (const int s : blocks_[b].members)
                result.groupOf[static_cast<std::size_t>(s)] = bestGroupOf_[b];
        }
        result.repeats = problem_.repeatsOf(result.groupOf);
        // A search cut off by the budget leaves its best grouping unproven, and the result then
        // reports the bound that was passed in.
        result.proven = !aborted_ || bestCost_ <= lowerBound_;
        result.lowerBound = result.proven ? result.repeats : lowerBound_;
        return result;
    }

private:
    // Builds all that search() reads and sets the counters for an empty grouping. Returns false
    // when no grouping can exist: a block larger than the largest group, an apart pair inside one
    // block, or fewer leader candidates than groups.
    bool prepare()
    {
        const int n = problem_.studentCount();
        const auto& rules = problem_.rules;
        genderOn_ = rules.has(GroupRule::GenderBalance);
        levelOn_ = rules.has(GroupRule::LevelSpread);
        leadersOn_ = rules.has(GroupRule::Leaders);
        const bool apartOn = rules.has(GroupRule::Apart);
        // When minimising, repeats become costs instead of conflicts, even if the rule is switched
        // on.
        const bool repeatsHard = !minimise_ && rules.has(GroupRule::NoRepeats);

        // The inverse of the drawn order: order 2, 0, 1 gives student 2 rank 0, student 0 rank 1
        // and student 1 rank 2. It needs a true permutation.
        std::vector<int> rank(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            rank[static_cast<std::size_t>(order_[static_cast<std::size_t>(i)])] = i;

        // Together pairs join their students into one block, a chain of them too.
        std::vector<int> root(static_cast<std::size_t>(n));
        std::iota(root.begin(), root.end(), 0);
        // Finds the root of a student's set, pointing each visited student at its grandparent to
        // shorten later lookups. With links 0 to 1 to 2, find(0) relinks 0 to 2 and returns 2.
        const auto find = [&](int s) {
            while (root[static_cast<std::size_t>(s)] != s)
                s = root[static_cast<std::size_t>(s)] =
                    root[static_cast<std::size_t>(root[static_cast<std::size_t>(s)])];
            return s;
        };
        // With the rule off each student stays its own root and becomes a block of one.
        if (rules.has(GroupRule::Together)) {
            for (const auto& [a, b] : problem_.together)
                root[static_cast<std::size_t>(find(a))] = find(b);
        }
        std::vector<int> byRank(static_cast<std::size_t>(n));
        for (int s = 0; s < n; ++s)
            byRank[static_cast<std::size_t>(rank[static_cast<std::size_t>(s)])] = s;
        std::vector<int> blockOfRoot(static_cast<std::size_t>(n), -1);
        blockOf_.assign(static_cast<std::size_t>(n), -1);
        // Going through the students in drawn order numbers the blocks by their earliest member.
        // search() relies on this to break ties in favour of the student drawn first.
        for (const int s : byRank) {
            int& block = blockOfRoot[static_cast<std::size_t>(find(s))];
            if (block < 0) {
                block = static_cast<int>(blocks_.size());
                blocks_.emplace_back();
                blocks_.back().rank = rank[static_cast<std::size_t>(s)];
            }
            blockOf_[static_cast<std::size_t>(s)] = block;
            Block& b = blocks_[static_cast<std::size_t>(block)];
            const auto i = static_cast<std::size_t>(s);
            b.members.push_back(s);
            ++b.size;
            b.boys += problem_.genders[i] == Gender::Boy ? 1 : 0;
            b.girls += problem_.genders[i] == Gender::Girl ? 1 : 0;
            b.leaders += problem_.leaders[i] != 0 ? 1 : 0;
            // A student whose level is outside 1 to 3 counts towards the group size but towards no
            // level share.
            if (problem_.levels[i] >= 1 && problem_.levels[i] <= Levels)
                ++b.levels[problem_.levels[i] - 1];
        }
        const int blockCount = static_cast<int>(blocks_.size());
        // Group 0 is taken to be a largest group. If a later one were larger, blocks that fit
        // there would be refused here.
        const int largest = problem_.groupSize(0);
        for (const auto& b : blocks_) {
            if (b.size > largest)
                return false;
        }

        conflicts_.assign(static_cast<std::size_t>(blockCount), {});
        std::vector<char> conflict(static_cast<std::size_t>(blockCount) * static_cast<std::size_t>(blockCount), 0);
        // Lists two blocks as neighbours of each other, once, even when several pairs join them.
        // Returns false when both students are in the same block.
        const auto addConflict = [&](int a, int b) {
            const int x = blockOf_[static_cast<std::size_t>(a)];
            const int y = blockOf_[static_cast<std::size_t>(b)];
            if (x == y)
                return false;
            char& seen = conflict[static_cast<std::size_t>(x) * static_cast<std::size_t>(blockCount) +
                                  static_cast<std::size_t>(y)];
            if (seen == 0) {
                seen = 1;
                conflict[static_cast<std::size_t>(y) * static_cast<std::size_t>(blockCount) +
                         static_cast<std::size_t>(x)] = 1;
                conflicts_[static_cast<std::size_t>(x)].push_back(y);
                conflicts_[static_cast<std::size_t>(y)].push_back(x);
            }
            return true;
        };
        if (apartOn) {
            for (const auto& [a, b] : problem_.apart) {
                if (!addConflict(a, b))
                    return false;
            }
        }
        // A repeated pair inside a block is joined by the together rule: no repeat.
        if (repeatsHard) {
            for (const auto& [a, b] : problem_.repeated)
                addConflict(a, b);
        }
        if (minimise_) {
            cost_.assign(static_cast<std::size_t>(blockCount) * static_cast<std::size_t>(blockCount), 0);
            for (const auto& [a, b] : problem_.repeated) {
                const int x = blockOf_[static_cast<std::size_t>(a)];
                const int y = blockOf_[static_cast<std::size_t>(b)];
                if (x == y)
                    continue;
                // Both halves of the table are raised, so addedCost() can read the row of
                // whichever block it places. With 5 blocks, a pair between blocks 1 and 2 raises
                // entries 7 and 11.
                ++cost_[static_cast<std::size_t>(x) * static_cast<std::size_t>(blockCount) +
                        static_cast<std::size_t>(y)];
                ++cost_[static_cast<std::size_t>(y) * static_cast<std::size_t>(blockCount) +
                        static_cast<std::size_t>(x)];
            }
        }

        const auto k = static_cast<std::size_t>(k_);
        capacity_.resize(k);
        boysRange_.resize(k);
        girlsRange_.resize(k);
        int boys = 0, girls = 0;
        for (const Gender g : problem_.genders) {
            boys += g == Gender::Boy ? 1 : 0;
            girls += g == Gender::Girl ? 1 : 0;
        }
        // The ranges are worked out even with the gender rule off; genderOn_ decides whether they
        // are applied.
        for (std::size_t g = 0; g < k; ++g) {
            capacity_[g] = problem_.groupSize(static_cast<int>(g));
            boysRange_[g] = problem_.genderRange(boys, capacity_[g]);
            girlsRange_[g] = problem_.genderRange(girls, capacity_[g]);
        }
        int leaders = 0;
        for (const auto& b : blocks_) {
            leaders += b.leaders;
            for (int l = 0; l < Levels; ++l)
                remainingLevels_[l] += b.levels[l];
        }
        if (leadersOn_ && leaders < k_)
            return false;
        // remainingLevels_ still holds the totals of the whole class here. With 10 students of a
        // level in 4 groups, 10 % 4 = 2 groups may reach the high count.
        for (int l = 0; l < Levels; ++l) {
            const auto [low, high] = problem_.levelRange(remainingLevels_[l]);
            levelLow_[l] = low;
            levelHigh_[l] = high;
            // Groups that may hold the larger count of a level: as many as the count exceeds
            // an even split.
            atHighAllowed_[l] = remainingLevels_[l] % k_;
        }
        remainingBoys_ = boys;
        remainingGirls_ = girls;
        remainingStudents_ = n;
        remainingLeaders_ = leaders;

        members_.assign(k, 0);
        boys_.assign(k, 0);
        girls_.assign(k, 0);
        leaders_.assign(k, 0);
        levels_.assign(k, {0, 0, 0});
        blocksIn_.assign(k, {});
        // Shifting a 64-bit value by 64 is undefined, so 64 groups need their own case. Three
        // groups give the mask 7, one set bit for each.
        const std::uint64_t all = k_ == 64 ? ~std::uint64_t {0} : (std::uint64_t {1} << k_) - 1;
        allowed_.assign(static_cast<std::size_t>(blockCount), all);
        groupOf_.assign(static_cast<std::size_t>(blockCount), -1);
        fill_.assign(k, Fill {});
        return true;
    }

    // Whether the block may join the group now. It checks upper limits alone; the minimum shares
    // are left to sharesReachable().
    bool fits(std::size_t b, std::size_t g) const
    {
        if (((allowed_[b] >> g) & 1u) == 0)
            return false;
        const Block& block = blocks_[b];
        if (members_[g] + block.size > capacity_[g])
            return false;
        if (genderOn_ &&
            (boys_[g] + block.boys > boysRange_[g].second || girls_[g] + block.girls > girlsRange_[g].second))
            return false;
        if (levelOn_) {
            for (int l = 0; l < Levels; ++l) {
                if (block.levels[l] == 0)
                    continue;
                const int count = levels_[g][static_cast<std::size_t>(l)] + block.levels[l];
                if (count > levelHigh_[l])
                    return false;
                // A group already at the high count has failed the test above, so equality means
                // this block would bring it there and use up one of the allowed places. When low
                // equals high there is nothing to ration.
                const bool reachesHigh = levelHigh_[l] > levelLow_[l] && count == levelHigh_[l];
                if (reachesHigh && atHigh_[l] >= atHighAllowed_[l])
                    return false;
            }
        }
        return true;
    }

    // Repeated pairs the block would form with those already in the group. The 0 given when not
    // minimising leaves the order of the candidates alone.
    int addedCost(std::size_t b, std::size_t g) const
    {
        if (!minimise_)
            return 0;
        int added = 0;
        const std::size_t row = b * blocks_.size();
        for (const int other : blocksIn_[g])
            added += cost_[row + static_cast<std::size_t>(other)];
        return added;
    }

    // Adds the block's counts to the group's (delta 1) or takes them out again (delta -1).
    void place(std::size_t b, std::size_t g, int delta)
    {
        const Block& block = blocks_[b];
        members_[g] += delta * block.size;
        boys_[g] += delta * block.boys;
        girls_[g] += delta * block.girls;
        leaders_[g] += delta * block.leaders;
        for (int l = 0; l < Levels; ++l) {
            const int before = levels_[g][static_cast<std::size_t>(l)];
            const int after = before + delta * block.levels[l];
            levels_[g][static_cast<std::size_t>(l)] = after;
            // Moves the number of groups at the high count only when this group arrives there or
            // leaves. With a high of 3, going from 2 to 3 adds 1 and undoing it takes 1 off.
            if (levelHigh_[l] > levelLow_[l])
                atHigh_[l] += (after == levelHigh_[l] ? 1 : 0) - (before == levelHigh_[l] ? 1 : 0);
            remainingLevels_[l] -= delta * block.levels[l];
        }
        remainingBoys_ -= delta * block.boys;
        remainingGirls_ -= delta * block.girls;
        remainingStudents_ -= delta * block.size;
        remainingLeaders_ -= delta * block.leaders;
    }

    // Places the block and closes the group to its conflicting blocks that still wait. Each mask
    // is saved on trail_ before it changes, so unassign() can put it back.
    void assign(std::size_t b, std::size_t g)
    {
        place(b, g, 1);
        groupOf_[b] = static_cast<int>(g);
        blocksIn_[g].push_back(static_cast<int>(b));
        for (const int other : conflicts_[b]) {
            const auto o = static_cast<std::size_t>(other);
            if (groupOf_[o] < 0 && ((allowed_[o] >> g) & 1u) != 0) {
                trail_.emplace_back(other, allowed_[o]);
                allowed_[o] &= ~(std::uint64_t {1} << g);
            }
        }
    }

    // Undoes the latest assign(), so calls must come in reverse order: blocksIn_ gives up its last
    // entry. trailMark is the length of trail_ before that assign().
    void unassign(std::size_t b, std::size_t g, std::size_t trailMark)
    {
        while (trail_.size() > trailMark) {
            allowed_[static_cast<std::size_t>(trail_.back().first)] = trail_.back().second;
            trail_.pop_back();
        }
        blocksIn_[g].pop_back();
        place(b, g, -1);
        groupOf_[b] = -1;
    }

    // Whether the groups can still reach their shares with the blocks that wait; fill_
    // holds, per group, what the waiting blocks that fit it bring.
    bool sharesReachable() const
    {
        int needBoys = 0, needGirls = 0, onlyNotBoys = 0, onlyNotGirls = 0, leaderless = 0;
        int needLevels[Levels] = {0, 0, 0};
        for (std::size_t g = 0; g < capacity_.size(); ++g) {
            const Fill& fill = fill_[g];
            const int room = capacity_[g] - members_[g];
            // A waiting block is counted in every group it fits, so fill_ may promise too much.
            // Failing proves a dead end, while passing does not promise a solution.
            if (fill.students < room)
                return false;
            if (genderOn_) {
                const int boys = std::max(0, boysRange_[g].first - boys_[g]);
                const int girls = std::max(0, girlsRange_[g].first - girls_[g]);
                if (boys + girls > room || boys > fill.boys || girls > fill.girls)
                    return false;
                needBoys += boys;
                needGirls += girls;
                // Seats that must go to students who are not boys, once the group has its most
                // boys. With room for 4, a maximum of 3 and 1 boy there, 4 - (3 - 1) = 2 seats.
                onlyNotBoys += std::max(0, room - (boysRange_[g].second - boys_[g]));
                onlyNotGirls += std::max(0, room - (girlsRange_[g].second - girls_[g]));
            }
            if (levelOn_) {
                int need = 0;
                for (int l = 0; l < Levels; ++l) {
                    const int missing = std::max(0, levelLow_[l] - levels_[g][static_cast<std::size_t>(l)]);
                    if (missing > fill.levels[l])
                        return false;
                    needLevels[l] += missing;
                    need += missing;
                }
                if (need > room)
                    return false;
            }
            if (leadersOn_ && leaders_[g] == 0) {
                if (fill.leaders == 0)
                    return false;
                ++leaderless;
            }
        }
        // Each group may pass alone while counting on the same students, so the needs of all
        // groups together are compared with those who really wait.
        if (needBoys > remainingBoys_ || needGirls > remainingGirls_ || leaderless > remainingLeaders_)
            return false;
        if (onlyNotBoys > remainingStudents_ - remainingBoys_ || onlyNotGirls > remainingStudents_ - remainingGirls_)
            return false;
        // With the level rule off the needs stay 0 and this passes.
        for (int l = 0; l < Levels; ++l) {
            if (needLevels[l] > remainingLevels_[l])
                return false;
        }
        return true;
    }

    // Extends a grouping that has `placed` blocks set and `cost` repeats so far. On return the
    // group counters, masks and trail_ are as they were on entry, even when the search stops
    // early.
    void search(std::size_t placed, int cost)
    {
        if (done_ || aborted_)
            return;
        if (++nodes_ > budget_) {
            aborted_ = true;
            return;
        }
        // Deeper calls overwrite fill_, so each call rebuilds it. With no block waiting it stays
        // zero, and any share still short then fails.
        std::fill(fill_.begin(), fill_.end(), Fill {});
        if (placed == blocks_.size()) {
            // Every group is full now; its shares must be met exactly.
            if (!sharesReachable())
                return;
            if (cost < bestCost_) {
                bestCost_ = cost;
                bestGroupOf_ = groupOf_;
            }
            // Without minimising the first full grouping ends the search; otherwise only one that
            // reaches the lower bound does.
            done_ = !minimise_ || bestCost_ <= lowerBound_;
            return;
        }

        std::size_t chosen = 0;
        int chosenFits = INT_MAX;
        int chosenLeast = 0;
        // Sum of the cheapest placement of each waiting block beside the blocks already placed.
        // Repeats between two waiting blocks are left out, so the sum cannot be too high.
        int restBound = 0;
        for (std::size_t b = 0; b < blocks_.size(); ++b) {
            if (groupOf_[b] >= 0)
                continue;
            int count = 0;
            int least = INT_MAX;
            for (std::size_t g = 0; g < capacity_.size(); ++g) {
                if (!fits(b, g))
                    continue;
                ++count;
                const Block& block = blocks_[b];
                Fill& fill = fill_[g];
                fill.students += block.size;
                fill.boys += block.boys;
                fill.girls += block.girls;
                fill.leaders += block.leaders;
                for (int l = 0; l < Levels; ++l)
                    fill.levels[l] += block.levels[l];
                if (minimise_)
                    least = std::min(least, addedCost(b, g));
            }
            // A block with no group left ends this branch at once, before the rest of fill_ is
            // built.
            if (count == 0)
                return;
            if (minimise_)
                restBound += least;
            // The strict comparison keeps the lower-numbered block on a tie, which is the one
            // drawn earlier.
            if (count < chosenFits) {
                chosenFits = count;
                chosen = b;
                chosenLeast = least;
            }
        }
        // A branch that can at best equal the best cost is cut too: cost 2 and a rest of 1 cannot
        // beat 3.
        if (minimise_ && cost + restBound >= bestCost_)
            return;
        if (!sharesReachable())
            return;

        // The group a plain deal of the drawn order gives the block first, then the next ones.
        const std::size_t k = capacity_.size();
        // With 3 groups, a block of rank 7 tries group 1 first, then 2 and 0.
        const auto preferred = static_cast<std::size_t>(blocks_[chosen].rank) % k;
        std::vector<std::pair<int, std::size_t>> candidates;
        for (std::size_t j = 0; j < k; ++j) {
            const std::size_t g = (preferred + j) % k;
            if (fits(chosen, g))
                candidates.emplace_back(addedCost(chosen, g), g);
        }
        // Cheap groups first, so good groupings come early and cut more branches. The stable sort
        // keeps the deal's order among equal costs.
        if (minimise_)
            std::stable_sort(candidates.begin(), candidates.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<int> emptySizesTried;
        for (const auto& [added, g] : candidates) {
            // Empty groups differ in size alone. With empty groups of 5, 5 and 4, the block tries
            // the first 5 and the 4.
            if (members_[g] == 0) {
                if (std::find(emptySizesTried.begin(), emptySizesTried.end(), capacity_[g]) != emptySizesTried.end())
                    continue;
                emptySizesTried.push_back(capacity_[g]);
            }
            // Swaps the block's cheapest cost for the real one: cost 2, added 2, rest 3 and least
            // 1 give 6. It is tested for each candidate because bestCost_ may have dropped in an
            // earlier one.
            if (minimise_ && cost + added + restBound - chosenLeast >= bestCost_)
                continue;
            const std::size_t mark = trail_.size();
            assign(chosen, g);
            search(placed + 1, cost + added);
            unassign(chosen, g, mark);
            if (done_ || aborted_)
                return;
        }
    }

    const GroupingProblem& problem_;
    const std::vector<int>& order_;
    const bool minimise_;
    const long long budget_;

    int k_ = 0;
    bool genderOn_ = false;
    bool levelOn_ = false;
    bool leadersOn_ = false;
    std::vector<Block> blocks_;
    std::vector<int> blockOf_;
    std::vector<std::vector<int>> conflicts_;
    // Minimising: repeated pairs between two blocks, row by row.
    std::vector<int> cost_;
    // Reaching this many repeats ends a minimising search.
    int lowerBound_ = 0;

    std::vector<int> capacity_;
    std::vector<std::pair<int, int>> boysRange_;
    std::vector<std::pair<int, int>> girlsRange_;
    int levelLow_[Levels] = {0, 0, 0};
    int levelHigh_[Levels] = {0, 0, 0};
    int atHighAllowed_[Levels] = {0, 0, 0};
    int atHigh_[Levels] = {0, 0, 0};

    // Totals per group for the blocks placed so far, changed through place() alone after
    // prepare().
    std::vector<int> members_, boys_, girls_, leaders_;
    std::vector<std::array<int, Levels>> levels_;
    std::vector<std::vector<int>> blocksIn_;
    // Bit g stays set while no conflicting block sits in group g.
    std::vector<std::uint64_t> allowed_;
    std::vector<int> groupOf_;
    std::vector<std::pair<int, std::uint64_t>> trail_;
    // What the waiting blocks that fit a group could bring it.
    struct Fill {
        int students = 0, boys = 0, girls = 0, leaders = 0;
        int levels[Levels] = {0, 0, 0};
    };
    std::vector<Fill> fill_;
    // Students of the blocks still waiting, not of the whole class.
    int remainingBoys_ = 0, remainingGirls_ = 0, remainingStudents_ = 0, remainingLeaders_ = 0;
    int remainingLevels_[Levels] = {0, 0, 0};

    long long nodes_ = 0;
    bool aborted_ = false;
    bool done_ = false;
    int bestCost_ = INT_MAX;
    std::vector<int> bestGroupOf_;
};

} // namespace

// Keeps a reference to the problem, which must outlive this object, but owns the order.
GroupSearch::GroupSearch(const GroupingProblem& problem, std::vector<int> order)
    : problem_(problem)
    , order_(std::move(order))
{
}

// The bound of 0 plays no part here, since the first full grouping ends the search.
GroupSearch::Result GroupSearch::find(long long nodeBudget) const
{
    return Searcher(problem_, order_, false, nodeBudget).run(0);
}

GroupSearch::Result GroupSearch::fewestRepeats(long long nodeBudget, const std::vector<int>& incumbent) const
{
    const int lowerBound = partnerLowerBound();
    auto result = Searcher(problem_, order_, true, nodeBudget, incumbent).run(lowerBound);
    // Without an incumbent to fall back on, None and Undecided go back as they are.
    if (result.status == Status::Found || incumbent.empty())
        return result;
    // Nothing beat the incumbent: it is the fewest found, and the fewest there are when the
    // search ended without reaching its bound.
    const bool proven = result.status == Status::None;
    result.status = Status::Found;
    result.groupOf = incumbent;
    result.repeats = problem_.repeatsOf(incumbent);
    // An incumbent already at the lower bound is proven even if the budget ran out.
    result.proven = proven || result.repeats <= lowerBound;
    result.lowerBound = result.proven ? result.repeats : lowerBound;
    return result;
}

int GroupSearch::partnerLowerBound() const
{
    const int n = problem_.studentCount();
    if (problem_.groupCount < 1 || n == 0)
        return 0;
    // The size of the smallest group, so each student needs at least this many partners less one.
    const int smallest = n / problem_.groupCount;
    std::vector<std::vector<char>> barred(static_cast<std::size_t>(n),
                                          std::vector<char>(static_cast<std::size_t>(n), 0));
    const auto bar = [&](const std::vector<GroupingProblem::Pair>& pairs) {
        for (const auto& [a, b] : pairs) {
            barred[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = 1;
            barred[static_cast<std::size_t>(b)][static_cast<std::size_t>(a)] = 1;
        }
    };
    const auto root = problem_.togetherRoots();
    std::vector<GroupingProblem::Pair> repeats;
    // Pairs joined by the together rule are not repeats, matching how the search counts its cost.
    for (const auto& [a, b] : problem_.repeated) {
        if (root[static_cast<std::size_t>(a)] != root[static_cast<std::size_t>(b)])
            repeats.emplace_back(a, b);
    }
    bar(repeats);
    if (problem_.rules.has(GroupRule::Apart))
        bar(problem_.apart);
    int deficit = 0;
    for (int s = 0; s < n; ++s) {
        const auto& row = barred[static_cast<std::size_t>(s)];
        const int free = n - 1 - static_cast<int>(std::count(row.begin(), row.end(), 1));
        // Partners the student must repeat: with a smallest group of 4 and 1 free partner, 4 - 1 -
        // 1 = 2.
        deficit += std::max(0, smallest - 1 - free);
    }
    // One repeated pair covers the shortfall of two students, so the sum is halved and rounded up:
    // 5 gives 3.
    return (deficit + 1) / 2;
}

} // namespace kelvora
