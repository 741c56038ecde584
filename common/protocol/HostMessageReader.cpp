#include "protocol/HostMessageReader.h"

#include "core/DecimalNumber.h"

#include <algorithm>

namespace kelvora {

HostMessageReader::HostMessageReader(int itemCount)
    : needed_(static_cast<std::size_t>(std::clamp(itemCount, 0, VoteList::MaxItems)))
{
}

std::optional<std::vector<int>> HostMessageReader::feed(std::string_view bytes)
{
    // Even a vote of no items is one read of something.
    if (voted_ || bytes.empty())
        return std::nullopt;
    buffer_.append(bytes.substr(0, needed_ - std::min(needed_, buffer_.size())));
    if (buffer_.size() < needed_)
        return std::nullopt;
    voted_ = true;
    std::vector<int> vote;
    for (const char c : buffer_)
        vote.push_back(std::clamp(readDecimalPrefix(std::string_view(&c, 1)), 0, VoteList::MaxAnswers - 1));
    buffer_.clear();
    return vote;
}

void HostMessageReader::count(const std::vector<int>& vote, VoteTallies& tallies)
{
    for (std::size_t item = 0; item < vote.size() && item < static_cast<std::size_t>(VoteList::MaxItems); ++item)
        ++tallies.at(static_cast<int>(item), std::clamp(vote[item], 0, VoteList::MaxAnswers - 1));
}

} // namespace kelvora
