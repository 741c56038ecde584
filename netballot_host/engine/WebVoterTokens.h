#pragma once

#include "netballot_host/engine/HostVoteSession.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// The browsers that joined a vote, each known by the random token the host gave it. A page
// that reloads or loses the network comes back with its token and takes up its voter again:
// the same connection of the session while the session still holds it, and what that voter
// was sent and did, so it is shown the same screen and never votes twice.
class WebVoterTokens {
public:
    using ConnectionId = HostVoteSession::ConnectionId;

    // Every voter of a class can come and go a few times; beyond this no new token is given.
    static constexpr std::size_t MaxTokens = 4 * HostVoteSession::MaxConnections;

    struct Voter {
        // The session's connection of this voter while the session holds one.
        std::optional<ConnectionId> connection;
        bool contentSent = false;
        bool startSent = false;
        bool voted = false;
        bool ended = false;
        // In a vote of one student, one vote: the number this voter's student gave, taken
        // until the vote is counted and then forgotten.
        std::string number;
    };

    // What a page that comes back is sent, in this order.
    enum class Resume { Content, Start, Already, End };

    // A new voter holding `connection`, known from now on by the token made of `randomBytes`
    // (at least WebMessageCodec::TokenBytes of them); nullopt when the store is full or the
    // token is taken.
    std::optional<std::string> add(ConnectionId connection, const std::vector<unsigned char>& randomBytes);
    Voter* find(std::string_view token);
    // The token of the voter holding `connection`.
    std::optional<std::string> tokenOf(ConnectionId connection) const;
    std::size_t size() const { return voters_.size(); }

    // The session no longer holds the voter's connection; the token keeps what it did.
    void release(const std::string& token);
    // Forgets the voters the session let go who never voted, so their tokens make room;
    // how many were forgotten.
    std::size_t forgetReleased();
    // A voter without a connection takes a new one of the session; only one that has not
    // voted may, and it starts afresh.
    bool rejoin(const std::string& token, ConnectionId connection);

    static std::vector<Resume> resume(const Voter& voter);

private:
    std::map<std::string, Voter, std::less<>> voters_;
    std::map<ConnectionId, std::string> tokens_;
};

} // namespace kelvora
