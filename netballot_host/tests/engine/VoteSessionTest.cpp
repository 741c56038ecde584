#include "netballot_host/engine/VoteSession.h"

#include <gtest/gtest.h>

using namespace kelvora;
using Kind = VoteSession::Receipt::Kind;
using Id = VoteSession::ConnectionId;

namespace {

// Two items: the first with three answers, the second with two.
VoteList twoItems()
{
    VoteList votes;
    votes.count = 2;
    votes.items[0].question = "소풍 장소";
    votes.items[0].answerCount = 3;
    votes.items[1].question = "간식";
    votes.items[1].answerCount = 2;
    return votes;
}

std::vector<Id> sendAllContent(VoteSession& session)
{
    std::vector<Id> sent;
    while (const auto id = session.nextContentTarget())
        sent.push_back(*id);
    return sent;
}

} // namespace

// A connection that leaves must not shift what the others were sent: the sending goes on
// with exactly the connections that were open when it started and are still open.
TEST(VoteSession, ContentGoesToTheConnectionsOpenAtItsStart)
{
    VoteSession session(twoItems());
    const Id a = *session.connect();
    const Id b = *session.connect();
    const Id c = *session.connect();
    session.startContent();
    EXPECT_EQ(session.contentTargetCount(), 3);
    EXPECT_EQ(session.nextContentTarget(), a);
    session.disconnect(a);
    session.disconnect(b);
    const Id late = *session.connect();
    EXPECT_EQ(session.contentTargetCount(), 2);
    EXPECT_EQ(sendAllContent(session), std::vector<Id> {c});
    EXPECT_EQ(session.contentSentCount(), 2);
    EXPECT_TRUE(session.isOpen(late));

    // "#02" only to those that hold the content; a late joiner is not asked to vote.
    EXPECT_EQ(session.startVoting(), std::vector<Id> {c});
    EXPECT_EQ(session.expectedVotes(), 1);
    EXPECT_EQ(session.receive(late, "10").kind, Kind::Ignored);
    EXPECT_EQ(session.receive(c, "21").kind, Kind::Counted);
    EXPECT_TRUE(session.allVoted());
    EXPECT_EQ(session.tallies().at(0, 2), 1);
    EXPECT_EQ(session.tallies().at(1, 1), 1);
}

TEST(VoteSession, CountsOnlyWholeVotesOfExistingAnswers)
{
    const struct {
        std::vector<std::string> reads;
        std::vector<Kind> kinds;
    } cases[] = {
        {{"21"}, {Kind::Counted}},
        {{"2", "1"}, {Kind::Pending, Kind::Counted}},
        // Answer 4 of the first item and answer 3 of the second do not exist.
        {{"31", "01"}, {Kind::Refused, Kind::Counted}},
        {{"02", "00"}, {Kind::Refused, Kind::Counted}},
        {{"x1", "11"}, {Kind::Refused, Kind::Counted}},
        {{"012", "01"}, {Kind::Refused, Kind::Counted}},
        {{"0 ", "01"}, {Kind::Refused, Kind::Counted}},
        // A second vote from one connection is not counted.
        {{"00", "11"}, {Kind::Counted, Kind::Ignored}},
    };
    for (const auto& c : cases) {
        VoteSession session(twoItems());
        const Id id = *session.connect();
        session.startContent();
        sendAllContent(session);
        session.startVoting();
        std::vector<Kind> kinds;
        for (const auto& read : c.reads)
            kinds.push_back(session.receive(id, read).kind);
        EXPECT_EQ(kinds, c.kinds) << c.reads.front();
        EXPECT_EQ(session.receivedVotes(), 1) << c.reads.front();
        int votes = 0;
        for (int item = 0; item < 2; ++item)
            for (int answer = 0; answer < 10; ++answer)
                votes += session.tallies().at(item, answer);
        EXPECT_EQ(votes, 2) << c.reads.front();
    }
}

TEST(VoteSession, IgnoresWhatArrivesOutsideTheVote)
{
    VoteSession session(twoItems());
    const Id id = *session.connect();
    EXPECT_EQ(session.receive(id, "00").kind, Kind::Ignored);
    session.startContent();
    sendAllContent(session);
    // Sent before "#02": not kept for later either, so the real vote counts whole.
    EXPECT_EQ(session.receive(id, "1").kind, Kind::Ignored);
    session.startVoting();
    EXPECT_EQ(session.receive(id, "0").kind, Kind::Pending);
    EXPECT_EQ(session.receive(id, "1").kind, Kind::Counted);
    EXPECT_EQ(session.tallies().at(0, 0), 1);
    EXPECT_EQ(session.tallies().at(1, 1), 1);
    session.end();
    EXPECT_EQ(session.receive(id, "11").kind, Kind::Ignored);
    EXPECT_EQ(session.receivedVotes(), 1);
}

TEST(VoteSession, FloodingConnectionIsToBeClosed)
{
    VoteSession session(twoItems());
    const Id id = *session.connect();
    const std::string chunk(1000, 'z');
    std::vector<Kind> kinds;
    for (int i = 0; i < 5; ++i)
        kinds.push_back(session.receive(id, chunk).kind);
    EXPECT_EQ(kinds, (std::vector<Kind> {Kind::Ignored, Kind::Ignored, Kind::Ignored, Kind::Ignored, Kind::Flooded}));
}

TEST(VoteSession, BoundsTheConnections)
{
    VoteSession session(twoItems());
    for (int i = 0; i < VoteSession::MaxConnections; ++i)
        ASSERT_TRUE(session.connect());
    EXPECT_FALSE(session.connect());
    session.disconnect(1);
    EXPECT_TRUE(session.connect());
    EXPECT_EQ(session.connectedCount(), VoteSession::MaxConnections);
}

// A voter lost before voting keeps the count below the expected votes; the vote may still
// end once nobody who could vote is left waiting.
TEST(VoteSession, LostVoterLeavesNoVoteOutstanding)
{
    VoteSession session(twoItems());
    const Id a = *session.connect();
    const Id b = *session.connect();
    const Id c = *session.connect();
    session.startContent();
    sendAllContent(session);
    session.startVoting();
    EXPECT_EQ(session.receive(a, "00").kind, Kind::Counted);
    EXPECT_FALSE(session.noVoteOutstanding());
    session.disconnect(b);
    EXPECT_EQ(session.lostVoters(), 1);
    EXPECT_FALSE(session.noVoteOutstanding());
    session.disconnect(a);
    EXPECT_EQ(session.lostVoters(), 1);
    EXPECT_EQ(session.receive(c, "11").kind, Kind::Counted);
    EXPECT_FALSE(session.allVoted());
    EXPECT_TRUE(session.noVoteOutstanding());
    EXPECT_EQ(session.receivedVotes(), 2);
    EXPECT_EQ(session.end(), std::vector<Id> {c});
}

TEST(VoteSession, NoConnectionsNoVoteOutstanding)
{
    VoteSession session(twoItems());
    session.startContent();
    EXPECT_FALSE(session.nextContentTarget());
    EXPECT_TRUE(session.startVoting().empty());
    EXPECT_TRUE(session.allVoted());
    EXPECT_TRUE(session.noVoteOutstanding());
}
