#pragma once

#include "core/VoteList.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// A message from the host as the client understands it.
struct HostMessage {
    enum class Kind { Content, Start, End, Other };
    Kind kind = Kind::Other;
    // Kind::Content: the vote list received.
    VoteList votes;
    // Kind::Other: the text received, shown to the student as it is.
    std::string text;
};

// The client's side of the conversation. The command is the two characters after the
// first; a vote content message ends after its fixed number of fields, so the reader takes
// messages split over several reads or merged into one (content then "#02") just as the
// single reads the host's pacing normally gives.
class ClientMessageReader {
public:
    // At most this much of an unknown text is shown.
    static constexpr std::size_t MaxShownBytes = 2047;

    // Takes the bytes of one read; returns the messages they complete, in order.
    std::vector<HostMessage> feed(std::string_view bytes);

private:
    std::string buffer_;
    // The bytes waiting in buffer_ followed a whole message in the same read.
    bool fragmentIsRemnant_ = false;
};

} // namespace kelvora
