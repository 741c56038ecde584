#pragma once

#include "core/VoteList.h"

#include <string>
#include <vector>

namespace kelvora {

// The bytes of the networked vote's messages, exactly as they go on the wire: CP949, no
// terminator, no length, no line end.
class VoteMessages {
public:
    static constexpr const char* Start = "#02";
    static constexpr const char* End = "#03";

    // "#01", the item count, five questions, five answer counts and fifty answers, each
    // followed by ";".
    static std::string content(const VoteList& votes);

    // The client's vote: one digit per item, '0' for answer 1 up to '9' for answer 10.
    // Answers are 1..10; anything else is sent as answer 1.
    static std::string vote(const std::vector<int>& answers);
};

} // namespace kelvora
