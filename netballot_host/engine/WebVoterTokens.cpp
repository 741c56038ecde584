/*
 * Keeps two maps in step: the voters by token, and the tokens by connection. add() and rejoin()
 * enter a connection in both and release() removes it from both, while the voter itself stays
 * until forgetReleased(). A released voter who has voted is kept even then, so that rejoin() can
 * still refuse the token.
 */
#include "netballot_host/engine/WebVoterTokens.h"

#include "netballot_host/engine/WebMessageCodec.h"

namespace kelvora {

std::optional<std::string> WebVoterTokens::add(ConnectionId connection, const std::vector<unsigned char>& randomBytes)
{
    if (voters_.size() >= MaxTokens || randomBytes.size() < WebMessageCodec::TokenBytes)
        return std::nullopt;
    std::string token = WebMessageCodec::tokenText(randomBytes);
    // Without this test emplace() would leave the existing voter alone, and the new connection
    // would then be tied to that voter's token.
    if (voters_.count(token) != 0)
        return std::nullopt;
    voters_.emplace(token, Voter {.connection = connection});
    tokens_[connection] = token;
    return token;
}

WebVoterTokens::Voter* WebVoterTokens::find(std::string_view token)
{
    const auto found = voters_.find(token);
    return found == voters_.end() ? nullptr : &found->second;
}

std::optional<std::string> WebVoterTokens::tokenOf(ConnectionId connection) const
{
    const auto found = tokens_.find(connection);
    if (found == tokens_.end())
        return std::nullopt;
    return found->second;
}

void WebVoterTokens::release(const std::string& token)
{
    Voter* voter = find(token);
    if (!voter || !voter->connection)
        return;
    // Erased before the reset, since the connection is the key of the entry.
    tokens_.erase(*voter->connection);
    voter->connection.reset();
}

std::size_t WebVoterTokens::forgetReleased()
{
    return std::erase_if(voters_, [](const auto& entry) { return !entry.second.connection && !entry.second.voted; });
}

// The old Voter is replaced whole, so the sent flags, the end flag and the number are cleared
// together.
bool WebVoterTokens::rejoin(const std::string& token, ConnectionId connection)
{
    Voter* voter = find(token);
    if (!voter || voter->connection || voter->voted)
        return false;
    *voter = Voter {.connection = connection};
    tokens_[connection] = token;
    return true;
}

// A voter who voted and was sent the end gets Already, then End; one who did not vote gets End
// alone.
std::vector<WebVoterTokens::Resume> WebVoterTokens::resume(const Voter& voter)
{
    std::vector<Resume> steps;
    if (voter.voted) {
        steps.push_back(Resume::Already);
    } else if (!voter.ended) {
        if (voter.contentSent)
            steps.push_back(Resume::Content);
        if (voter.startSent)
            steps.push_back(Resume::Start);
    }
    if (voter.ended)
        steps.push_back(Resume::End);
    return steps;
}

} // namespace kelvora
