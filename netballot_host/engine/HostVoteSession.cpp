/*
 * Tracks one vote as a stage plus a set of flags per connection, and sends nothing itself: its
 * methods return the ids or the debts the caller must act on. The usual path is connect,
 * startContent, nextContentTarget until it returns nullopt, startVoting, receive for arriving
 * bytes, then end. catchUp serves those who join in between. The flags are set when an id is
 * handed out, so the caller must really send what it was told to.
 */
#include "netballot_host/engine/HostVoteSession.h"

#include <algorithm>

namespace kelvora {
namespace {

// Enough of a stray text to recognise it in the log.
constexpr std::size_t ShownBytes = 32;

std::string shown(std::string_view bytes)
{
    // substr stops at the end of a shorter text, so an empty one is fine.
    return std::string(bytes.substr(0, ShownBytes));
}

} // namespace

HostVoteSession::HostVoteSession(const VoteList& votes) : votes_(votes) { }

std::string HostVoteSession::fullClassText()
{
    return "참여 인원(최대 " + std::to_string(MaxConnections) + "명)이 가득 찼습니다.";
}

std::optional<HostVoteSession::ConnectionId> HostVoteSession::connect()
{
    if (connectedCount() >= MaxConnections)
        return std::nullopt;
    // Ids only count up and are not reused, so a late call with the id of a closed connection
    // finds nothing instead of hitting a newcomer.
    const ConnectionId id = nextId_++;
    connections_.emplace(id, Connection {.reader = HostMessageReader(votes_)});
    return id;
}

void HostVoteSession::disconnect(ConnectionId id)
{
    const auto found = connections_.find(id);
    if (found == connections_.end())
        return;
    // expected_ stays as it was. If 3 were asked, 2 voted and 1 left, then received_ is 2 of 3 and
    // lostVoters_ is 1: allVoted() is false while noVoteOutstanding() is true.
    if (found->second.startSent && !found->second.voted)
        ++lostVoters_;
    connections_.erase(found);
}

void HostVoteSession::startContent()
{
    stage_ = Stage::Content;
    contentSent_ = 0;
    contentDone_ = false;
}

std::optional<HostVoteSession::ConnectionId> HostVoteSession::nextContentTarget()
{
    if (stage_ != Stage::Content)
        return std::nullopt;
    // Those who came after the sending started are in the map too: nobody is left out.
    for (auto& [id, connection] : connections_) {
        if (!connection.contentSent) {
            connection.contentSent = true;
            ++contentSent_;
            return id;
        }
    }
    // Only this call that finds nobody waiting ends the paced sending; from here on catchUp brings
    // the content to newcomers. A caller that stops after the last id would leave them without it
    // during stage 2.
    contentDone_ = true;
    return std::nullopt;
}

int HostVoteSession::contentTargetCount() const
{
    const auto waiting = std::count_if(connections_.begin(), connections_.end(),
                                       [](const auto& entry) { return !entry.second.contentSent; });
    // Sent connections count even after they leave. With 4 sent, one of them gone, and 6 waiting,
    // the total remains 10.
    return contentSent_ + static_cast<int>(waiting);
}

HostVoteSession::CatchUp HostVoteSession::catchUp(ConnectionId id)
{
    const auto found = connections_.find(id);
    if (found == connections_.end())
        return {};
    Connection& connection = found->second;
    CatchUp owed;
    // During stage 2 the content is owed only once the paced sending is over; before that
    // nextContentTarget will reach the connection, and both would send it twice.
    const bool afterSending = stage_ == Stage::Content && contentDone_;
    if ((afterSending || stage_ == Stage::Voting) && !connection.contentSent) {
        connection.contentSent = true;
        ++contentSent_;
        owed.content = true;
    }
    // A connection without the content gets both flags in one call, and the content has to go out
    // before the start. A second call returns nothing, so expected_ grows once per connection.
    if (stage_ == Stage::Voting && !connection.startSent) {
        connection.startSent = true;
        ++expected_;
        owed.start = true;
    }
    return owed;
}

std::vector<HostVoteSession::ConnectionId> HostVoteSession::startVoting()
{
    stage_ = Stage::Voting;
    received_ = 0;
    lostVoters_ = 0;
    std::vector<ConnectionId> voters;
    for (auto& [id, connection] : connections_) {
        // Connections the paced sending had not reached are not asked here. They stay open, and
        // catchUp then owes them the content and the start together.
        if (connection.contentSent) {
            connection.startSent = true;
            voters.push_back(id);
        }
    }
    expected_ = static_cast<int>(voters.size());
    return voters;
}

HostVoteSession::Receipt HostVoteSession::receive(ConnectionId id, std::string_view bytes)
{
    const auto found = connections_.find(id);
    if (found == connections_.end())
        return {Receipt::Kind::Ignored, shown(bytes), {}, false};
    Connection& connection = found->second;
    // Counted before the stage is checked, so ignored bytes use up the allowance too. The sum
    // covers the connection's whole life: 4096 bytes pass, the next one is Flooded.
    connection.bytesReceived += bytes.size();
    if (connection.bytesReceived > MaxBytesPerConnection)
        return {Receipt::Kind::Flooded, shown(bytes), {}, false};
    // These bytes never reach the reader, so something sent too early cannot become the first half
    // of a later vote.
    if (stage_ != Stage::Voting || !connection.startSent || connection.voted)
        return {Receipt::Kind::Ignored, shown(bytes), {}, false};

    const HostMessageReader::Result read = connection.reader.feed(bytes);
    switch (read.kind) {
    case HostMessageReader::Result::Kind::Pending:
        return {Receipt::Kind::Pending, shown(bytes), {}, false};
    case HostMessageReader::Result::Kind::Refused: {
        // Read before the flag is set: the first refusal reports false, later ones true. voted
        // stays false, so the connection can try again.
        const bool repeated = connection.refused;
        connection.refused = true;
        return {Receipt::Kind::Refused, shown(read.text), read.reason, repeated};
    }
    case HostMessageReader::Result::Kind::Vote:
        break;
    }
    // Set together with the count, this makes receive ignore whatever the connection sends
    // afterwards, so it adds to the tallies once.
    connection.voted = true;
    HostMessageReader::count(read.answers, tallies_);
    ++received_;
    return {Receipt::Kind::Counted, shown(read.text), {}, false};
}

bool HostVoteSession::allVoted() const
{
    // Compares totals, so a lost voter keeps this false; with nobody asked, 0 >= 0 makes it true
    // at once.
    return stage_ == Stage::Voting && received_ >= expected_;
}

bool HostVoteSession::noVoteOutstanding() const
{
    // Looks at open connections only, so unlike allVoted() it becomes true when the last silent
    // voter leaves.
    return stage_ == Stage::Voting && stillToVote() == 0;
}

int HostVoteSession::stillToVote() const
{
    return static_cast<int>(std::count_if(connections_.begin(), connections_.end(), [](const auto& entry) {
        return entry.second.startSent && !entry.second.voted;
    }));
}

std::vector<HostVoteSession::ConnectionId> HostVoteSession::end()
{
    // Changing the stage closes the vote: receive ignores later bytes, but the connections stay in
    // the map until disconnect.
    stage_ = Stage::Ended;
    return openIds();
}

std::vector<HostVoteSession::ConnectionId> HostVoteSession::openIds() const
{
    std::vector<ConnectionId> ids;
    for (const auto& entry : connections_)
        ids.push_back(entry.first);
    return ids;
}

} // namespace kelvora
