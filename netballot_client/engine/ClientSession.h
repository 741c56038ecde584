#pragma once

#include "protocol/ClientMessageReader.h"

#include "core/VoteList.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// The student's side of one networked vote: what the host sent, which vote item is on
// screen and the answers chosen. The window shows what the events returned here say.
class ClientSession {
public:
    enum class State { Waiting, ContentReceived, Voting, Sending, Sent, Ended };

    struct Event {
        enum class Kind {
            // A vote content was stored; `count` is its item count.
            ContentStored,
            // A vote content with counts no student could answer was not stored.
            ContentRefused,
            // "#02" after a stored content: the first vote item is to be shown.
            VoteStarted,
            // "#03".
            VoteEnded,
            // Any other text, shown to the student as it is.
            Text,
        };
        Kind kind;
        int count = 0;
        std::string text;
    };

    // Takes the bytes of one read.
    std::vector<Event> receive(std::string_view bytes);

    State state() const { return state_; }
    const VoteList& votes() const { return votes_; }
    // The vote item on screen, 0-based; -1 before the vote.
    int item() const { return item_; }
    int answerCount(int item) const;

    // "다음 ▷" with the answer checked on the item shown (0-based). Returns true when that
    // was the last item and the vote is ready to be sent.
    bool next(int answer);
    // The vote message: one digit per item.
    std::string voteMessage() const;
    // The vote went out.
    void markSent() { state_ = State::Sent; }

    // Whether counts a student can answer: 1..5 items, each with 1..10 answers.
    static bool isAnswerable(const VoteList& votes);

private:
    void handle(const HostMessage& message, std::vector<Event>& events);

    ClientMessageReader reader_;
    State state_ = State::Waiting;
    VoteList votes_;
    int item_ = -1;
    std::array<int, VoteList::MaxItems> chosen_ {};
};

} // namespace kelvora
