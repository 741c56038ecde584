#pragma once

#include "grouping/GroupingProblem.h"

#include <vector>

namespace kelvora {

// The exact search for a grouping: a depth-first search over blocks (students joined by
// together pairs), most constrained block first, that ends a branch as soon as:
// - a block has no group left it may join (kept-apart or remembered partners already
//   there, no room, the group's gender or level share full);
// - a group can no longer be filled by the blocks that may still join it;
// - the boys, girls, levels or leader candidates still waiting cannot bring every group up
//   to its share;
// and never tries two empty groups of the same size for one block, since they are
// interchangeable. With the same drawn student order it always finds the same grouping:
// ties go to the student drawn first, and each block tries first the group a plain deal
// of the drawn order would give it, so without rules the grouping is that deal.
class GroupSearch {
public:
    enum class Status { Found, None, Undecided };

    struct Result {
        Status status = Status::Undecided;
        // A group index per student.
        std::vector<int> groupOf;
        // fewestRepeats(): the repeated pairs of groupOf, and a number no grouping goes
        // below; the two are equal when the search finished (`proven`).
        int repeats = 0;
        int lowerBound = 0;
        bool proven = false;
        // Blocks put into a group: what the bound counts.
        long long nodes = 0;
    };

    // A safety net, far above what any class met in testing needs: reaching it says
    // "could not decide", never "none".
    static constexpr long long DefaultNodeBudget = 20'000'000;
    // The fewest-repeats search ends with the best grouping found once it has placed this
    // many blocks: about a second for a class of 30 on a classroom PC.
    static constexpr long long DefaultRepeatsBudget = 1'500'000;
    // At most this many groups: a group is a bit of a 64-bit word. More groups (a large
    // class in pairs) are "could not decide" here and go to the solver.
    static constexpr int MaxGroups = 64;

    // `order` is the drawn student order, a permutation of 0..n-1.
    GroupSearch(const GroupingProblem& problem, std::vector<int> order);

    // A grouping that keeps every rule of the problem.
    Result find(long long nodeBudget = DefaultNodeBudget) const;
    // The grouping with the fewest repeated pairs that keeps every other rule of the
    // problem (NoRepeats is taken as on or off alike). `incumbent`, a grouping known to
    // keep those rules, is the one to beat: branches that cannot are not searched, and it
    // is the answer when nothing better is found.
    Result fewestRepeats(long long nodeBudget = DefaultRepeatsBudget, const std::vector<int>& incumbent = {}) const;

    // No grouping can have fewer repeated pairs: each student needs partners enough for the
    // smallest group, and those not remembered with it (nor kept apart from it) may be too
    // few.
    int partnerLowerBound() const;

private:
    const GroupingProblem& problem_;
    std::vector<int> order_;
};

} // namespace kelvora
