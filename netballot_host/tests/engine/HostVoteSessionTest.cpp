/*
 * Checks the rules of a vote session without network or windows: connections are plain ids, and
 * the text a client would send is handed straight to receive(). The stages run in a fixed order:
 * connect, start the content, draw targets until none is left, start the voting, receive, end. A
 * vote is one digit for each item, counted from 0, so "21" picks the third answer of the first
 * item and the second answer of the second. The tests share no state; those that need a session
 * build their own.
 */
#include "netballot_host/engine/HostVoteSession.h"

#include <gtest/gtest.h>

using namespace kelvora;
using Kind = HostVoteSession::Receipt::Kind;
using Id = HostVoteSession::ConnectionId;

namespace {

// Two items: the first with three answers, the second with two.
VoteList twoItems()
{
    // Answer texts are left unset, since the checks depend on the number of answers. Digits 0 to 2
    // are valid for the first item, 0 and 1 for the second.
    VoteList votes;
    votes.count = 2;
    votes.items[0].question = "소풍 장소";
    votes.items[0].answerCount = 3;
    votes.items[1].question = "간식";
    votes.items[1].answerCount = 2;
    return votes;
}

// Draws targets until none is left and returns them in the order served. Asking for a target also
// marks it as sent, and drawing to the end is what ends the paced sending; from then on a newcomer
// is served through catchUp().
std::vector<Id> sendAllContent(HostVoteSession& session)
{
    std::vector<Id> sent;
    while (const auto id = session.nextContentTarget())
        sent.push_back(*id);
    return sent;
}

} // namespace

// A connection that leaves must not shift what the others were sent, and one that comes
// while the content goes out is sent it in its turn: the sending goes on until every open
// connection has it.
TEST(HostVoteSession, ContentGoesToEveryOpenConnectionInTurn)
{
    HostVoteSession session(twoItems());
    const Id a = *session.connect();
    const Id b = *session.connect();
    const Id c = *session.connect();
    session.startContent();
    EXPECT_EQ(session.contentTargetCount(), 3);
    EXPECT_EQ(session.nextContentTarget(), a);
    session.disconnect(a);
    session.disconnect(b);
    const Id late = *session.connect();
    // a was sent its content before leaving and still counts; b left without it and does not. With
    // c and late that makes three.
    EXPECT_EQ(session.contentTargetCount(), 3);
    EXPECT_EQ(sendAllContent(session), (std::vector<Id> {c, late}));
    EXPECT_EQ(session.contentSentCount(), 3);
    // It had its content in its turn, so it is owed nothing more.
    EXPECT_EQ(session.catchUp(late).content, false);

    EXPECT_EQ(session.startVoting(), (std::vector<Id> {c, late}));
    // a has left, so it is not expected to vote although it was sent the content.
    EXPECT_EQ(session.expectedVotes(), 2);
    // "10" gives answer 1 of the first item and answer 0 of the second; "21" from c gives 2 and 1.
    // That is where the three tallies checked below come from.
    EXPECT_EQ(session.receive(late, "10").kind, Kind::Counted);
    EXPECT_EQ(session.receive(c, "21").kind, Kind::Counted);
    EXPECT_TRUE(session.allVoted());
    EXPECT_EQ(session.tallies().at(0, 2), 1);
    EXPECT_EQ(session.tallies().at(1, 1), 1);
    EXPECT_EQ(session.tallies().at(0, 1), 1);
}

// Whoever comes while the vote is open is sent what it missed at once and, once asked to
// vote, is one more vote expected.
TEST(HostVoteSession, LateConnectionCatchesUpWhileTheVoteIsOpen)
{
    // Each row brings the session to a stage and says what a newcomer is owed there. Nothing is
    // owed while joining or during the paced sending, because its turn will come, nor after the
    // end, when it is too late.
    const struct {
        const char* when;
        HostVoteSession::Stage stage;
        bool sendingEnded;
        bool content;
        bool start;
    } cases[] = {
        {"joining", HostVoteSession::Stage::Joining, false, false, false},
        {"while the paced sending runs", HostVoteSession::Stage::Content, false, false, false},
        {"after the paced sending", HostVoteSession::Stage::Content, true, true, false},
        {"voting", HostVoteSession::Stage::Voting, true, true, true},
        {"ended", HostVoteSession::Stage::Ended, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        HostVoteSession session(twoItems());
        const Id early = *session.connect();
        // The steps build on each other: a later stage passes through those before it.
        if (c.stage != HostVoteSession::Stage::Joining)
            session.startContent();
        if (c.stage != HostVoteSession::Stage::Joining && c.sendingEnded)
            sendAllContent(session);
        if (c.stage == HostVoteSession::Stage::Voting || c.stage == HostVoteSession::Stage::Ended)
            session.startVoting();
        if (c.stage == HostVoteSession::Stage::Ended)
            session.end();
        const Id late = *session.connect();
        // Asking also notes the messages as sent, so the caller must send what is returned; a
        // second call gives nothing.
        const HostVoteSession::CatchUp owed = session.catchUp(late);
        EXPECT_EQ(owed.content, c.content);
        EXPECT_EQ(owed.start, c.start);
        // What was sent is not sent twice.
        const HostVoteSession::CatchUp again = session.catchUp(late);
        EXPECT_FALSE(again.content || again.start);
        // In the paced row this connection has no content yet, but the sending will reach it, so
        // catchUp() must not offer it as well.
        EXPECT_FALSE(session.catchUp(early).content);
        // Having caught up on the content, the newcomer is asked to vote along with the others, in
        // the order they connected.
        if (c.stage == HostVoteSession::Stage::Content && c.sendingEnded) {
            EXPECT_EQ(session.startVoting(), (std::vector<Id> {early, late}));
        }
        if (c.stage != HostVoteSession::Stage::Voting)
            continue;
        EXPECT_EQ(session.expectedVotes(), 2);
        EXPECT_EQ(session.receive(early, "00").kind, Kind::Counted);
        EXPECT_FALSE(session.allVoted());
        EXPECT_EQ(session.stillToVote(), 1);
        EXPECT_EQ(session.receive(late, "21").kind, Kind::Counted);
        EXPECT_TRUE(session.allVoted());
        EXPECT_EQ(session.tallies().at(0, 2), 1);
    }
}

// A refused text is reported with its reason, once per connection; the connection still
// owes its vote and may send it.
TEST(HostVoteSession, RefusalIsReportedOnceWithItsReason)
{
    HostVoteSession session(twoItems());
    const Id id = *session.connect();
    const Id other = *session.connect();
    session.startContent();
    sendAllContent(session);
    session.startVoting();
    // The reasons count items and answers from 1, the digits from 0. In "02" the digit 2 stands at
    // the second item, so the text speaks of item 2 and answer 3.
    const struct {
        std::string read;
        std::string reason;
        bool repeated;
    } refusals[] = {
        {"x1", "1번째 항목의 답이 숫자가 아닙니다.", false},
        {"02", "2번째 항목에는 3번 답이 없습니다.", true},
        {"011", "투표 항목은 2개인데 그보다 많은 글자를 보냈습니다.", true},
    };
    for (const auto& refusal : refusals) {
        const HostVoteSession::Receipt receipt = session.receive(id, refusal.read);
        EXPECT_EQ(receipt.kind, Kind::Refused) << refusal.read;
        EXPECT_EQ(receipt.reason, refusal.reason);
        EXPECT_EQ(receipt.repeated, refusal.repeated) << refusal.read;
    }
    // The flag belongs to the connection: another one's earlier refusals do not make this a
    // repeat.
    EXPECT_FALSE(session.receive(other, "3").repeated);
    // Neither refused connection has used up its vote. Once "11" is counted, one is left.
    EXPECT_EQ(session.stillToVote(), 2);
    EXPECT_EQ(session.notVoted(), 2);
    EXPECT_EQ(session.receive(id, "11").kind, Kind::Counted);
    EXPECT_EQ(session.stillToVote(), 1);
    EXPECT_EQ(session.notVoted(), 1);
}

TEST(HostVoteSession, FullClassTextNamesTheBound)
{
    // The number is written out, so this test has to change along with the bound.
    EXPECT_EQ(HostVoteSession::fullClassText(), "참여 인원(최대 250명)이 가득 찼습니다.");
}

TEST(HostVoteSession, CountsOnlyWholeVotesOfExistingAnswers)
{
    // The reads of a row arrive one after the other, as a stream may split a vote: "2" is held as
    // Pending until "1" completes it. A refused read is thrown away whole, so the next starts at
    // the first item again. Every row ends with exactly one counted vote.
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
        HostVoteSession session(twoItems());
        const Id id = *session.connect();
        session.startContent();
        sendAllContent(session);
        session.startVoting();
        std::vector<Kind> kinds;
        for (const auto& read : c.reads)
            kinds.push_back(session.receive(id, read).kind);
        EXPECT_EQ(kinds, c.kinds) << c.reads.front();
        EXPECT_EQ(session.receivedVotes(), 1) << c.reads.front();
        // Adds up all ten digits, not just the existing answers, so a vote wrongly stored under
        // answer 3 would show. One vote over two items gives 2.
        int votes = 0;
        for (int item = 0; item < 2; ++item)
            for (int answer = 0; answer < 10; ++answer)
                votes += session.tallies().at(item, answer);
        EXPECT_EQ(votes, 2) << c.reads.front();
    }
}

TEST(HostVoteSession, IgnoresWhatArrivesOutsideTheVote)
{
    HostVoteSession session(twoItems());
    const Id id = *session.connect();
    EXPECT_EQ(session.receive(id, "00").kind, Kind::Ignored);
    session.startContent();
    sendAllContent(session);
    // Sent before "#02": not kept for later either, so the real vote counts whole.
    EXPECT_EQ(session.receive(id, "1").kind, Kind::Ignored);
    session.startVoting();
    // Had the early "1" been kept, this "0" would complete it to "10" and be counted as a vote
    // nobody cast.
    EXPECT_EQ(session.receive(id, "0").kind, Kind::Pending);
    EXPECT_EQ(session.receive(id, "1").kind, Kind::Counted);
    EXPECT_EQ(session.tallies().at(0, 0), 1);
    EXPECT_EQ(session.tallies().at(1, 1), 1);
    session.end();
    EXPECT_EQ(session.receive(id, "11").kind, Kind::Ignored);
    EXPECT_EQ(session.receivedVotes(), 1);
}

TEST(HostVoteSession, FloodingConnectionIsToBeClosed)
{
    HostVoteSession session(twoItems());
    const Id id = *session.connect();
    // The session is still in its joining stage, so this text is ignored, yet it adds up. Four
    // reads, 4000 characters, are put up with; the fifth, making 5000, is reported as Flooded so
    // that the caller can close the connection.
    const std::string chunk(1000, 'z');
    std::vector<Kind> kinds;
    for (int i = 0; i < 5; ++i)
        kinds.push_back(session.receive(id, chunk).kind);
    EXPECT_EQ(kinds, (std::vector<Kind> {Kind::Ignored, Kind::Ignored, Kind::Ignored, Kind::Ignored, Kind::Flooded}));
}

TEST(HostVoteSession, BoundsTheConnections)
{
    HostVoteSession session(twoItems());
    for (int i = 0; i < HostVoteSession::MaxConnections; ++i)
        ASSERT_TRUE(session.connect());
    EXPECT_FALSE(session.connect());
    // Relies on 1 being among the ids given out above. If it were not, nobody would leave and the
    // next connect() would fail.
    session.disconnect(1);
    EXPECT_TRUE(session.connect());
    EXPECT_EQ(session.connectedCount(), HostVoteSession::MaxConnections);
}

// A voter lost before voting keeps the count below the expected votes; the vote may still
// end once nobody who could vote is left waiting.
TEST(HostVoteSession, LostVoterLeavesNoVoteOutstanding)
{
    HostVoteSession session(twoItems());
    const Id a = *session.connect();
    const Id b = *session.connect();
    const Id c = *session.connect();
    session.startContent();
    sendAllContent(session);
    session.startVoting();
    EXPECT_EQ(session.receive(a, "00").kind, Kind::Counted);
    EXPECT_FALSE(session.noVoteOutstanding());
    // b goes without having voted, so it counts as lost. c can still vote: stillToVote() gives 1
    // for c alone, while notVoted() gives 2 because it includes b.
    session.disconnect(b);
    EXPECT_EQ(session.lostVoters(), 1);
    EXPECT_FALSE(session.noVoteOutstanding());
    EXPECT_EQ(session.stillToVote(), 1);
    EXPECT_EQ(session.notVoted(), 2);
    // a had voted before it left, so it is no lost voter and its vote stays counted.
    session.disconnect(a);
    EXPECT_EQ(session.lostVoters(), 1);
    EXPECT_EQ(session.receive(c, "11").kind, Kind::Counted);
    // Two of three expected votes are in, so not all have voted, but nobody is left to wait for.
    EXPECT_FALSE(session.allVoted());
    EXPECT_TRUE(session.noVoteOutstanding());
    EXPECT_EQ(session.receivedVotes(), 2);
    // The end goes to those still connected, here c alone.
    EXPECT_EQ(session.end(), std::vector<Id> {c});
}

TEST(HostVoteSession, NoConnectionsNoVoteOutstanding)
{
    HostVoteSession session(twoItems());
    session.startContent();
    EXPECT_FALSE(session.nextContentTarget());
    // With nobody to ask, no votes are expected and none have come, so both checks below hold and
    // a host without voters is not kept waiting.
    EXPECT_TRUE(session.startVoting().empty());
    EXPECT_TRUE(session.allVoted());
    EXPECT_TRUE(session.noVoteOutstanding());
}
