#pragma once

#include "core/VoteList.h"
#include "core/VoteTallies.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// The host's reading of one client's vote: exactly N characters, one per vote item, each a
// digit '0'..'9' that names answer digit + 1 of its item. The characters may arrive in
// pieces. Anything else (a character that is no digit, an answer the item lacks, more
// characters than items) is refused and forgotten, so the connection may still vote.
class HostMessageReader {
public:
    // At most this much of a refused text is kept to be shown.
    static constexpr std::size_t MaxShownBytes = 511;

    struct Result {
        enum class Kind { Pending, Vote, Refused };
        Kind kind = Kind::Pending;
        // Kind::Vote: one 0-based answer index per item.
        std::vector<int> answers;
        // The bytes taken for the vote or refused (CP949 as they came, bounded).
        std::string text;
        // Kind::Refused: why, in words for the teacher's log (UTF-8).
        std::string reason;
    };

    // Reads votes for the first N items of `votes` (at most the five a vote has).
    explicit HostMessageReader(const VoteList& votes);

    // Takes the bytes of one read.
    Result feed(std::string_view bytes);

    // Adds one vote to the tallies.
    static void count(const std::vector<int>& vote, VoteTallies& tallies);

private:
    std::vector<int> answerCounts_;
    std::string buffer_;
};

} // namespace kelvora
