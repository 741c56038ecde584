/*
 * Checks the client's logic without a window or a socket: the text of addresses and ports, and how
 * a session reacts to the messages it reads. The session tests pass messages to receive and
 * compare the events that come back, then give one answer per item to next until it returns true,
 * when voteMessage holds the vote to send.
 */
#include "netballot_client/engine/AddressCheck.h"
#include "netballot_client/engine/ClientSession.h"
#include "protocol/VoteMessages.h"

#include <gtest/gtest.h>

using namespace kelvora;
using Kind = ClientSession::Event::Kind;

namespace {

// The answer counts differ on purpose of range: valid choices are 0 to 1 for item 0, only 0 for
// item 1, and 0 to 9 for item 2.
VoteList threeItems()
{
    VoteList votes;
    votes.count = 3;
    votes.items[0].answerCount = 2;
    votes.items[1].answerCount = 1;
    votes.items[2].answerCount = 10;
    return votes;
}

std::vector<Kind> kinds(const std::vector<ClientSession::Event>& events)
{
    std::vector<Kind> result;
    for (const auto& event : events)
        result.push_back(event.kind);
    return result;
}

} // namespace

TEST(AddressCheck, AcceptsFourNumbersUpTo255)
{
    // Leading zeros pass within three digits ("010"), but "0001" fails although its value is 1.
    // Spaces at either end are not trimmed away.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"127.0.0.1", true},   {"192.168.0.255", true}, {"0.0.0.0", true},     {"010.001.0.1", true},
        {"192.168.0", false},  {"192.168.0.1.", false}, {"1...1", false},      {"...", false},
        {".1.1.1", false},     {"256.1.1.1", false},    {"1.1.1.999", false},  {"1.1.1.0001", false},
        {"teacher-pc", false}, {"127.0.0.1 ", false},   {" 127.0.0.1", false}, {"1.2.3.-4", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddressCheck::isValidAddress(c.text), c.valid) << c.text;
}

TEST(AddressCheck, PortIsOneTo65535)
{
    EXPECT_EQ(AddressCheck::port("17001"), 17001);
    // Reading stops at the first character that is not a digit.
    EXPECT_EQ(AddressCheck::port("80abc"), 80);
    EXPECT_FALSE(AddressCheck::port("0"));
    EXPECT_FALSE(AddressCheck::port(""));
    // Would wrap round to another port if it were passed on.
    EXPECT_FALSE(AddressCheck::port("82537"));
}

TEST(ClientSession, VotesTheChosenAnswers)
{
    ClientSession session;
    EXPECT_EQ(kinds(session.receive(VoteMessages::content(threeItems()))), std::vector<Kind> {Kind::ContentStored});
    EXPECT_EQ(kinds(session.receive(VoteMessages::Start)), std::vector<Kind> {Kind::VoteStarted});
    EXPECT_EQ(session.item(), 0);
    // Choices count from 0, so 1 is the second of item 0's two answers. The result is false while
    // items remain.
    EXPECT_FALSE(session.next(1));
    // An answer the item does not have is no choice.
    EXPECT_FALSE(session.next(1));
    // The session still stands at item 1, whose single answer is 0.
    EXPECT_EQ(session.item(), 1);
    EXPECT_FALSE(session.next(0));
    // The tenth answer of the last item, which completes the vote.
    EXPECT_TRUE(session.next(9));
    EXPECT_EQ(session.state(), ClientSession::State::Sending);
    // One digit per item, counted from 0: the choices 1, 0 and 9 give "109".
    EXPECT_EQ(session.voteMessage(), "109");
    EXPECT_EQ(kinds(session.receive(VoteMessages::End)), std::vector<Kind> {Kind::VoteEnded});
}

TEST(ClientSession, StartWithoutContentIsIgnored)
{
    VoteList empty = threeItems();
    empty.items[1].answerCount = 0;
    VoteList tooMany = threeItems();
    tooMany.count = 6;
    // Each entry of reads is one call to receive, and kinds lists the events of all the calls in
    // order; a read that is ignored adds nothing. "#02" starts the vote and "#03" ends it.
    const struct {
        std::vector<std::string> reads;
        std::vector<Kind> kinds;
    } cases[] = {
        {{"#02"}, {}},
        {{VoteMessages::content(empty), "#02"}, {Kind::ContentRefused}},
        {{VoteMessages::content(tooMany), "#02"}, {Kind::ContentRefused}},
        {{VoteMessages::content(empty), VoteMessages::content(threeItems()), "#02"},
         {Kind::ContentRefused, Kind::ContentStored, Kind::VoteStarted}},
        // A repeated start keeps the vote going where it is.
        {{VoteMessages::content(threeItems()), "#02", "#02"}, {Kind::ContentStored, Kind::VoteStarted}},
        // The end is shown from whatever the student sees.
        {{"#03"}, {Kind::VoteEnded}},
        {{"hello"}, {Kind::Text}},
    };
    for (const auto& c : cases) {
        ClientSession session;
        std::vector<Kind> got;
        for (const auto& read : c.reads) {
            const auto events = kinds(session.receive(read));
            got.insert(got.end(), events.begin(), events.end());
        }
        EXPECT_EQ(got, c.kinds) << c.reads.back();
    }
}

TEST(ClientSession, RepeatedStartKeepsTheAnswers)
{
    ClientSession session;
    // Content and start arrive joined in one read, as a stream may deliver them, and both have to
    // be handled.
    session.receive(VoteMessages::content(threeItems()) + "#02");
    session.next(1);
    session.receive("#02");
    EXPECT_EQ(session.item(), 1);
    // Content arriving during the vote does not replace what is being answered.
    VoteList other = threeItems();
    // Had this one-item list been taken over, the session could not go on to item 2 below.
    other.count = 1;
    EXPECT_TRUE(session.receive(VoteMessages::content(other)).empty());
    session.next(0);
    EXPECT_TRUE(session.next(4));
    // The leading 1 was chosen before the repeated start, so it shows that the earlier answer was
    // kept.
    EXPECT_EQ(session.voteMessage(), "104");
}
