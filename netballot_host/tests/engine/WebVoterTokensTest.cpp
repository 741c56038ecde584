/*
 * Follows web voters through the tokens that identify them: a token is made from random bytes and
 * tied to a connection, released when that connection goes, and tied to a new one on rejoin. Each
 * voter's flags record how far it got, and resume turns them into the steps a returning page is
 * shown. The random bytes are passed in, so the tests can choose them and force duplicates.
 */
#include "netballot_host/engine/WebVoterTokens.h"

#include <gtest/gtest.h>

using namespace kelvora;
using Resume = WebVoterTokens::Resume;

namespace {

// Sixteen equal bytes, the least add accepts; different seeds give different tokens.
std::vector<unsigned char> bytes(unsigned char seed)
{
    return std::vector<unsigned char>(16, seed);
}

WebVoterTokens::Voter voter(bool contentSent, bool startSent, bool voted, bool ended)
{
    WebVoterTokens::Voter made;
    made.contentSent = contentSent;
    made.startSent = startSent;
    made.voted = voted;
    made.ended = ended;
    return made;
}

} // namespace

TEST(WebVoterTokens, KnowsEachVoterByTokenAndConnection)
{
    WebVoterTokens tokens;
    const auto a = tokens.add(7, bytes(1));
    const auto b = tokens.add(8, bytes(2));
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    EXPECT_EQ(tokens.find(*a)->connection, 7u);
    EXPECT_EQ(tokens.tokenOf(8), *b);
    EXPECT_EQ(tokens.find(std::string(32, 'f')), nullptr);
    // The same random bytes twice would give one token to two voters.
    EXPECT_FALSE(tokens.add(9, bytes(1)));
    // One byte too few for a token, so nothing is added even though the bytes are new.
    EXPECT_FALSE(tokens.add(9, std::vector<unsigned char>(15, 3)));
}

TEST(WebVoterTokens, AReleasedVoterRejoinsOnlyWhenItHasNotVoted)
{
    WebVoterTokens tokens;
    const std::string waiting = *tokens.add(1, bytes(1));
    const std::string voted = *tokens.add(2, bytes(2));
    // find points at the stored voter, so flags set through it are seen by the later calls.
    tokens.find(waiting)->contentSent = true;
    tokens.find(voted)->voted = true;
    tokens.release(waiting);
    tokens.release(voted);
    EXPECT_FALSE(tokens.tokenOf(1));
    EXPECT_FALSE(tokens.find(waiting)->connection);

    EXPECT_TRUE(tokens.rejoin(waiting, 3));
    EXPECT_EQ(tokens.tokenOf(3), waiting);
    // It starts afresh, as a new connection of the session.
    EXPECT_FALSE(tokens.find(waiting)->contentSent);
    // The token now belongs to connection 3, and a voter still connected cannot be taken over by
    // another connection.
    EXPECT_FALSE(tokens.rejoin(waiting, 4));
    EXPECT_FALSE(tokens.rejoin(voted, 5));
    EXPECT_TRUE(tokens.find(voted)->voted);
}

TEST(WebVoterTokens, AReturningPageIsShownWhereItWas)
{
    struct Case {
        WebVoterTokens::Voter voter;
        std::vector<Resume> steps;
    };
    // The flags are contentSent, startSent, voted and ended. A vote already cast replaces the
    // content and start steps with Already, and an ended vote leaves out both as well, so a voter
    // who missed it gets End alone.
    const Case cases[] = {
        {voter(false, false, false, false), {}},
        {voter(true, false, false, false), {Resume::Content}},
        {voter(true, true, false, false), {Resume::Content, Resume::Start}},
        {voter(true, true, true, false), {Resume::Already}},
        {voter(true, true, true, true), {Resume::Already, Resume::End}},
        {voter(true, true, false, true), {Resume::End}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebVoterTokens::resume(c.voter), c.steps);
}

TEST(WebVoterTokens, GivesNoMoreThanItsBound)
{
    WebVoterTokens tokens;
    for (std::size_t i = 0; i < WebVoterTokens::MaxTokens; ++i) {
        std::vector<unsigned char> random(16, 0);
        // The index is spread over two bytes because one would repeat after 256 tokens: 300
        // becomes 44 and 1.
        random[0] = static_cast<unsigned char>(i);
        random[1] = static_cast<unsigned char>(i >> 8);
        ASSERT_TRUE(tokens.add(i + 1, random));
    }
    // These bytes match none used above, so only the bound can cause the refusal.
    EXPECT_FALSE(tokens.add(100000, bytes(0xee)));
    EXPECT_EQ(tokens.size(), WebVoterTokens::MaxTokens);
}
