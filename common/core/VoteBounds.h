#pragma once

#include "core/VoteList.h"

#include <algorithm>

namespace kelvora {

// The counts of a vote list as far as the tables go. Readers keep what a damaged file says
// (an item count of 9, an answer count of -3); whoever walks the five slots and ten answers
// takes these instead, so no count ever reaches past the tables.
struct VoteBounds {
    // 1..5: a list always shows at least one item.
    static int itemCount(const VoteList& votes) { return std::clamp(votes.count, 1, VoteList::MaxItems); }
    // 0..10; 0 for an item outside the five slots.
    static int answerCount(const VoteList& votes, int item)
    {
        if (item < 0 || item >= VoteList::MaxItems)
            return 0;
        return std::clamp(votes.items[static_cast<std::size_t>(item)].answerCount, 0, VoteList::MaxAnswers);
    }
};

} // namespace kelvora
