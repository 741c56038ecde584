#include "protocol/HostMessageReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

// What a host receives from a client. The first byte is the item count of the vote, the
// next five the answer counts of its items (each from -1 to 11, beyond what a vote may
// hold), the next the size of the reads (0: all in one read); the rest is the stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t HeadBytes = 7;
    if (size < HeadBytes)
        return 0;
    kelvora::VoteList votes;
    votes.count = data[0] % 8 - 1;
    for (std::size_t item = 0; item < votes.items.size(); ++item)
        votes.items[item].answerCount = data[1 + item] % 13 - 1;
    const std::size_t readSize = data[6] == 0 ? size : data[6];
    std::string_view stream(reinterpret_cast<const char*>(data + HeadBytes), size - HeadBytes);

    const std::size_t items = static_cast<std::size_t>(std::clamp(votes.count, 0, kelvora::VoteList::MaxItems));
    kelvora::HostMessageReader reader(votes);
    kelvora::VoteTallies tallies;
    while (!stream.empty()) {
        const std::size_t taken = std::min(readSize, stream.size());
        const auto result = reader.feed(stream.substr(0, taken));
        stream.remove_prefix(taken);
        if (result.text.size() > kelvora::HostMessageReader::MaxShownBytes)
            __builtin_trap();
        if (result.kind != kelvora::HostMessageReader::Result::Kind::Vote)
            continue;
        // A vote names one answer each item has.
        if (result.answers.size() != items)
            __builtin_trap();
        for (std::size_t item = 0; item < items; ++item)
            if (result.answers[item] < 0 || result.answers[item] >= votes.items[item].answerCount)
                __builtin_trap();
        kelvora::HostMessageReader::count(result.answers, tallies);
    }
    return 0;
}
