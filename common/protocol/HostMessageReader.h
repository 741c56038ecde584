#pragma once

#include "core/VoteTallies.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// The host's reading of one client's vote: the first N characters it sends, one per vote
// item, each read on its own as a number ('0'..'9', anything else 0) that stands for answer
// value + 1. A connection votes once; whatever it sends afterwards is ignored. The vote may
// arrive in pieces.
class HostMessageReader {
public:
    // `itemCount` is N of the vote; at most the five items a vote has are read.
    explicit HostMessageReader(int itemCount);

    // Takes the bytes of one read; returns the vote once all its characters have arrived:
    // one answer index 0..9 per item.
    std::optional<std::vector<int>> feed(std::string_view bytes);
    bool voted() const { return voted_; }

    // Adds one vote to the tallies.
    static void count(const std::vector<int>& vote, VoteTallies& tallies);

private:
    std::size_t needed_;
    std::string buffer_;
    bool voted_ = false;
};

} // namespace kelvora
