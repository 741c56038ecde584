#pragma once

#include "protocol/HostMessageReader.h"

#include "core/VoteList.h"
#include "core/VoteTallies.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// The host's side of one networked vote: its stage, the open connections and what each
// of them was sent and has done, the counted votes and the tallies. A connection is an
// opaque id, whatever carries it; everything that belongs to it is kept under that id,
// so a connection that leaves changes no other connection's state. Nobody who comes while
// the vote is still open is shut out: a late connection is sent what it missed.
class HostVoteSession {
public:
    using ConnectionId = std::uint64_t;

    enum class Stage { Joining = 1, Content = 2, Voting = 3, Ended = 4 };

    // Far above the hundred students the start window allows; one more is told
    // fullClassText() and closed.
    static constexpr int MaxConnections = 250;
    // Without a new vote for this long, the teacher may end the vote with the votes
    // received, so one silent PC never holds the class.
    static constexpr int QuietMsBeforeEarlyEnd = 30000;
    // An honest client sends at most five bytes in its whole life; one that sends this
    // much is closed.
    static constexpr std::size_t MaxBytesPerConnection = 4096;

    // What became of the bytes one connection sent.
    struct Receipt {
        enum class Kind {
            // A vote, counted in the tallies.
            Counted,
            // The start of a vote whose other characters have not arrived.
            Pending,
            // Outside the vote: before it started, from a connection that was not asked, or
            // after this connection's vote.
            Ignored,
            // Asked to vote, but the text is no vote of this vote list; it may still vote.
            // `reason` says why; `repeated` when this connection was refused before.
            Refused,
            // Too much from one connection: the caller closes it.
            Flooded,
        };
        Kind kind = Kind::Ignored;
        // What was received (at most a few bytes), for the log; CP949 as it came.
        std::string text;
        // Kind::Refused: why, in words for the log (UTF-8).
        std::string reason;
        bool repeated = false;
    };

    // What a connection that came after the content went out is still to be sent.
    struct CatchUp {
        bool content = false;
        // "#02": it is asked to vote.
        bool start = false;
    };

    // Told to a connection over MaxConnections before it is closed (UTF-8).
    static std::string fullClassText();

    explicit HostVoteSession(const VoteList& votes);

    const VoteList& votes() const { return votes_; }
    Stage stage() const { return stage_; }

    // A new connection; nullopt when MaxConnections are already open.
    std::optional<ConnectionId> connect();
    void disconnect(ConnectionId id);
    int connectedCount() const { return static_cast<int>(connections_.size()); }
    bool isOpen(ConnectionId id) const { return connections_.count(id) != 0; }

    // Stage 2: the content goes out, paced, to every open connection.
    void startContent();
    // The first open connection not yet sent the content, now counted as sent; nullopt
    // when none is left, which ends the paced sending.
    std::optional<ConnectionId> nextContentTarget();
    int contentSentCount() const { return contentSent_; }
    // Those sent plus those open and waiting.
    int contentTargetCount() const;

    // Stage 3: the connections that received the content, each to be sent "#02"; their
    // number is the votes expected.
    std::vector<ConnectionId> startVoting();
    // A connection that came after the paced sending ended (stage 2) or while the vote is
    // open (stage 3): what it is to be sent now, counted as sent. In stage 3 it is asked to
    // vote, so it adds one to the votes expected. Nothing in the other stages: while the
    // paced sending runs it reaches the connection itself.
    CatchUp catchUp(ConnectionId id);
    int expectedVotes() const { return expected_; }
    int receivedVotes() const { return received_; }
    Receipt receive(ConnectionId id, std::string_view bytes);
    // Every expected vote arrived.
    bool allVoted() const;
    // No connection that still could vote has not: every one sent "#02" has voted or left.
    bool noVoteOutstanding() const;
    // Connections sent "#02" that closed before voting.
    int lostVoters() const { return lostVoters_; }
    // Asked to vote and not counted: those still open and those lost.
    int notVoted() const { return expected_ - received_; }
    // Open connections asked to vote that have not, those refused among them included.
    int stillToVote() const;

    // Stage 4: every open connection, each to be sent "#03".
    std::vector<ConnectionId> end();

    const VoteTallies& tallies() const { return tallies_; }

private:
    struct Connection {
        bool contentSent = false;
        bool startSent = false;
        bool voted = false;
        bool refused = false;
        std::size_t bytesReceived = 0;
        HostMessageReader reader;
    };

    std::vector<ConnectionId> openIds() const;

    VoteList votes_;
    Stage stage_ = Stage::Joining;
    ConnectionId nextId_ = 1;
    // Ordered by id, which is the order in which the connections came.
    std::map<ConnectionId, Connection> connections_;
    int contentSent_ = 0;
    bool contentDone_ = false;
    int expected_ = 0;
    int received_ = 0;
    int lostVoters_ = 0;
    VoteTallies tallies_;
};

} // namespace kelvora
