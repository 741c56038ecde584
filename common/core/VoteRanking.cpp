/*
 * Ranks values from highest to lowest and words each rank as an English ordinal. It sorts indices
 * and leaves the values in place, so each rank can be stored at its answer's own position.
 */
#include "core/VoteRanking.h"

#include <utility>

namespace kelvora {

std::vector<int> VoteRanking::ranks(const std::vector<int>& values)
{
    const std::size_t count = values.size();
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = i;
    // Bubble rounds that swap only on a strictly smaller left value keep equal answers in
    // answer order.
    for (std::size_t end = count; end >= 2; --end) {
        for (std::size_t i = 0; i + 1 < end; ++i) {
            if (values[order[i]] < values[order[i + 1]])
                std::swap(order[i], order[i + 1]);
        }
    }
    std::vector<int> result(count, 0);
    for (std::size_t place = 0; place < count; ++place) {
        // For 5, 9, 5, 2 the order is 1, 0, 2, 3: the second 5 copies rank 2 from its neighbour,
        // and the last gets 3 + 1, giving 2, 1, 2, 4.
        const bool tied = place > 0 && values[order[place]] == values[order[place - 1]];
        result[order[place]] = tied ? result[order[place - 1]] : static_cast<int>(place) + 1;
    }
    return result;
}

std::string VoteRanking::label(int rank)
{
    const char* suffix = rank == 1 ? "st" : rank == 2 ? "nd" : rank == 3 ? "rd" : "th";
    return std::to_string(rank) + suffix;
}

std::vector<std::string> VoteRanking::labels(const std::vector<int>& values)
{
    std::vector<std::string> result;
    for (const int rank : ranks(values))
        result.push_back(label(rank));
    return result;
}

} // namespace kelvora
