#pragma once

#include <string>
#include <vector>

namespace kelvora {

// The ranks of the answers of one vote item by their current values (the bars' positions),
// as the result screen labels them: highest first, equal values sharing the better rank
// (1, 2, 2, 4), each rank written as "1st", "2nd", "3rd", "4th"...
class VoteRanking {
public:
    // One rank per answer, in answer order.
    static std::vector<int> ranks(const std::vector<int>& values);
    static std::string label(int rank);
    static std::vector<std::string> labels(const std::vector<int>& values);
};

} // namespace kelvora
