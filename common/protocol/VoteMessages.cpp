/*
 * Builds the bytes of the vote content and of a client's vote, writing answer n as digit n - 1, so
 * {1, 10} gives "09".
 */
#include "protocol/VoteMessages.h"

namespace kelvora {

std::string VoteMessages::content(const VoteList& votes)
{
    std::string bytes = "#01";
    votes.appendFields(bytes);
    return bytes;
}

std::string VoteMessages::vote(const std::vector<int>& answers)
{
    std::string bytes;
    for (const int answer : answers)
        bytes.push_back(answer >= 1 && answer <= VoteList::MaxAnswers ? static_cast<char>('0' + answer - 1) : '0');
    return bytes;
}

} // namespace kelvora
