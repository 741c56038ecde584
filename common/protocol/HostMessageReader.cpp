/*
 * Gathers one vote, a digit per item, over as many reads as it takes. feed either waits for more
 * or empties its buffer and returns the zero-based answers or a refusal with its reason, so the
 * next read starts a new vote. count adds a finished vote to the tallies.
 */
#include "protocol/HostMessageReader.h"

#include <algorithm>
#include <string>

namespace kelvora {

HostMessageReader::HostMessageReader(const VoteList& votes)
{
    const int items = std::clamp(votes.count, 0, VoteList::MaxItems);
    for (int item = 0; item < items; ++item)
        answerCounts_.push_back(votes.items[static_cast<std::size_t>(item)].answerCount);
}

HostMessageReader::Result HostMessageReader::feed(std::string_view bytes)
{
    const std::size_t needed = answerCounts_.size();
    // A vote is never longer than its items, so the buffer stays that small.
    if (buffer_.size() + bytes.size() > needed) {
        // Cutting the new bytes first avoids copying a huge read. With 3 items and "12" waiting,
        // "01" makes 4 and "1201" is refused.
        std::string refused = buffer_ + std::string(bytes.substr(0, MaxShownBytes));
        buffer_.clear();
        refused.resize(std::min(refused.size(), MaxShownBytes));
        return {Result::Kind::Refused,
                {},
                std::move(refused),
                "투표 항목은 " + std::to_string(needed) + "개인데 그보다 많은 글자를 보냈습니다."};
    }
    buffer_.append(bytes);
    std::vector<int> answers;
    for (std::size_t item = 0; item < buffer_.size(); ++item) {
        const char c = buffer_[item];
        const int answer = c - '0';
        // With an answerCount of 2, '0' and '1' pass; '2' is refused as answer 3, since the reason
        // counts from 1.
        if (c < '0' || c > '9' || answer >= answerCounts_[item]) {
            std::string refused;
            refused.swap(buffer_);
            const std::string itemName = std::to_string(item + 1) + "번째 항목";
            std::string reason = c < '0' || c > '9'
                ? itemName + "의 답이 숫자가 아닙니다."
                : itemName + "에는 " + std::to_string(answer + 1) + "번 답이 없습니다.";
            return {Result::Kind::Refused, {}, std::move(refused), std::move(reason)};
        }
        answers.push_back(answer);
    }
    // Even a vote of no items is one read of something.
    if (buffer_.size() < needed || bytes.empty())
        return {Result::Kind::Pending, {}, {}, {}};
    std::string taken;
    taken.swap(buffer_);
    return {Result::Kind::Vote, std::move(answers), std::move(taken), {}};
}

void HostMessageReader::count(const std::vector<int>& vote, VoteTallies& tallies)
{
    // An answer outside the range counts at its nearest end; items past MaxItems are left out.
    for (std::size_t item = 0; item < vote.size() && item < static_cast<std::size_t>(VoteList::MaxItems); ++item)
        ++tallies.at(static_cast<int>(item), std::clamp(vote[item], 0, VoteList::MaxAnswers - 1));
}

} // namespace kelvora
