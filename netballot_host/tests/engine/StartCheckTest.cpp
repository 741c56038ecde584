/*
 * Runs the port parser, the vote list check and the address picker over small tables of inputs and
 * expected results. StartCheck::problem joins the first two: it yields a value when either the
 * list or the port text is bad, and nothing when both are good.
 */
#include "netballot_host/engine/StartCheck.h"
#include "netballot_host/engine/AddressChoice.h"

#include <gtest/gtest.h>

using namespace kelvora;

TEST(StartCheck, PortIsOneTo65535)
{
    // Leading blanks are skipped and reading stops at the first non-digit, so " 80x" gives 80. The
    // eleven-digit text does not fit a 32-bit int and must still end as no port.
    const struct {
        const char* text;
        std::optional<int> port;
    } cases[] = {
        {"17001", 17001},        {"1", 1},
        {"65535", 65535},        {" 80x", 80},
        {"0", std::nullopt},     {"", std::nullopt},
        {"65536", std::nullopt}, {"-5", std::nullopt},
        {"abc", std::nullopt},   {"99999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartCheck::port(c.text), c.port) << c.text;
}

TEST(StartCheck, VoteListMustBeAnswerable)
{
    VoteList sound;
    sound.count = 2;
    sound.items[0].answerCount = 1;
    sound.items[1].answerCount = 10;
    EXPECT_TRUE(StartCheck::isSound(sound));
    EXPECT_FALSE(StartCheck::problem(sound, "17001"));
    EXPECT_TRUE(StartCheck::problem(sound, "0"));

    // Each pair breaks one bound: item counts 0, 6 and -1 with a good second item, then 0 and 11
    // answers, just outside the accepted 1 to 10.
    const struct {
        int count;
        int answers;
    } broken[] = {{0, 2}, {6, 2}, {-1, 2}, {2, 0}, {2, 11}};
    for (const auto& c : broken) {
        VoteList votes = sound;
        votes.count = c.count;
        votes.items[1].answerCount = c.answers;
        EXPECT_FALSE(StartCheck::isSound(votes)) << c.count << " " << c.answers;
        EXPECT_TRUE(StartCheck::problem(votes, "17001"));
    }
    // Slots beyond the item count are not sent and need not be sound.
    VoteList one = sound;
    one.count = 1;
    one.items[1].answerCount = 0;
    EXPECT_TRUE(StartCheck::isSound(one));
}

TEST(AddressChoice, FirstReachableIpv4)
{
    using Interface = AddressChoice::Interface;
    const struct {
        std::vector<Interface> interfaces;
        std::string address;
    } cases[] = {
        {{{true, true, {"127.0.0.1"}}, {true, false, {"192.168.0.7", "10.0.0.2"}}}, "192.168.0.7"},
        {{{false, false, {"10.1.1.1"}}, {true, false, {}}, {true, false, {"172.16.0.3"}}}, "172.16.0.3"},
        {{{true, true, {"127.0.1.1"}}}, "127.0.0.1"},
        {{}, "127.0.0.1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddressChoice::pick(c.interfaces), c.address);
}
