#pragma once

#include "core/VoteList.h"
#include "core/VoteTallies.h"

#include <string>

namespace kelvora {

// The outcome of one class vote: the vote list that was voted on and its tallies.
struct VoteResult {
    // As the file holds it: "2009-03-05".
    std::string date;
    VoteList votes;
    VoteTallies tallies;

    bool operator==(const VoteResult&) const = default;
};

} // namespace kelvora
