#pragma once

#include "core/VoteList.h"

#include <array>

namespace kelvora {

// The votes each answer of each vote item received: tallies[item][answer], both 0-based.
struct VoteTallies {
    std::array<std::array<int, VoteList::MaxAnswers>, VoteList::MaxItems> counts {};

    int& at(int item, int answer)
    {
        return counts.at(static_cast<std::size_t>(item)).at(static_cast<std::size_t>(answer));
    }
    int at(int item, int answer) const
    {
        return counts.at(static_cast<std::size_t>(item)).at(static_cast<std::size_t>(answer));
    }

    bool operator==(const VoteTallies&) const = default;
};

} // namespace kelvora
