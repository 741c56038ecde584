/*
 * Holds the state of one student's vote, independent of window and socket. Host bytes enter
 * through receive(), which returns events in message order; answers enter through next() and leave
 * through voteMessage(). The state moves from waiting through content and voting to sending, and
 * an end message closes it from any point.
 */
#include "netballot_client/engine/ClientSession.h"

#include "protocol/VoteMessages.h"

namespace kelvora {

// Run before a content is stored, so later indexing stays within the arrays and each item has an
// answer to choose. One bad item refuses the whole content.
bool ClientSession::isAnswerable(const VoteList& votes)
{
    if (votes.count < 1 || votes.count > VoteList::MaxItems)
        return false;
    for (int item = 0; item < votes.count; ++item) {
        const int answers = votes.items[static_cast<std::size_t>(item)].answerCount;
        if (answers < 1 || answers > VoteList::MaxAnswers)
            return false;
    }
    return true;
}

std::vector<ClientSession::Event> ClientSession::receive(std::string_view bytes)
{
    std::vector<Event> events;
    for (const HostMessage& message : reader_.feed(bytes))
        handle(message, events);
    return events;
}

void ClientSession::handle(const HostMessage& message, std::vector<Event>& events)
{
    switch (message.kind) {
    case HostMessage::Kind::Content:
        // Once the vote has started the student answers what is on screen.
        if (state_ != State::Waiting && state_ != State::ContentReceived)
            return;
        // A refusal leaves an earlier content and the state as they were, so a start can still use
        // that content.
        if (!isAnswerable(message.votes)) {
            events.push_back({Event::Kind::ContentRefused, message.votes.count, {}});
            return;
        }
        votes_ = message.votes;
        state_ = State::ContentReceived;
        events.push_back({Event::Kind::ContentStored, votes_.count, {}});
        return;
    case HostMessage::Kind::Start:
        // Without a content there is nothing to vote on; a repeated start must not throw
        // away the answers already given.
        if (state_ != State::ContentReceived)
            return;
        state_ = State::Voting;
        item_ = 0;
        events.push_back({Event::Kind::VoteStarted, votes_.count, {}});
        return;
    case HostMessage::Kind::End:
        state_ = State::Ended;
        events.push_back({Event::Kind::VoteEnded, 0, {}});
        return;
    case HostMessage::Kind::Other:
        events.push_back({Event::Kind::Text, 0, message.text});
        return;
    }
}

// Out of range gives 0, which makes next() refuse any answer.
int ClientSession::answerCount(int item) const
{
    if (item < 0 || item >= VoteList::MaxItems)
        return 0;
    return votes_.items[static_cast<std::size_t>(item)].answerCount;
}

// False means either refused or more items to come; callers tell them apart by state and item. A
// refused answer changes nothing.
bool ClientSession::next(int answer)
{
    if (state_ != State::Voting || item_ < 0 || item_ >= votes_.count)
        return false;
    if (answer < 0 || answer >= answerCount(item_))
        return false;
    chosen_[static_cast<std::size_t>(item_)] = answer;
    ++item_;
    if (item_ < votes_.count)
        return false;
    state_ = State::Sending;
    return true;
}

std::string ClientSession::voteMessage() const
{
    std::vector<int> answers;
    // Answers are counted from 0 here and from 1 in the message: choices 0 and 2 go out as 1 and
    // 3.
    for (int item = 0; item < votes_.count && item < VoteList::MaxItems; ++item)
        answers.push_back(chosen_[static_cast<std::size_t>(item)] + 1);
    return VoteMessages::vote(answers);
}

} // namespace kelvora
