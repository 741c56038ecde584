/*
 * Checks the JSON text exchanged with a browser page in both directions, and the rules for the web
 * port. What a page sends goes through read, which gives a message only for an exact known form;
 * its answers then pass through voteText to become the digit string a vote session receives. What
 * the host sends is parsed back with nlohmann::json, so the tests compare values and do not depend
 * on key order or spacing.
 */
#include "netballot_host/engine/WebMessageCodec.h"
#include "netballot_host/engine/WebPortCheck.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace kelvora;
using Kind = WebMessageCodec::PageMessage::Kind;

namespace {

// Has the exact token form, 32 lowercase hex digits, so a refused message that carries it is
// refused for something else.
const std::string Token(32, 'a');

} // namespace

TEST(WebMessageCodec, ReadsTheTwoMessagesAPageSends)
{
    // A hello without a token is valid and reads as an empty token, while a token that is present
    // but malformed makes the whole message fail.
    const auto bare = WebMessageCodec::read(R"({"type":"hello"})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->kind, Kind::Hello);
    EXPECT_EQ(bare->token, "");

    const auto back = WebMessageCodec::read(R"({"token":")" + Token + R"(","type":"hello"})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->token, Token);

    const auto vote = WebMessageCodec::read(R"({"type":"vote","answers":[2,0,9]})");
    ASSERT_TRUE(vote);
    EXPECT_EQ(vote->kind, Kind::Vote);
    EXPECT_EQ(vote->answers, (std::vector<int> {2, 0, 9}));

    // The typed text comes through unchanged, blank and zero included; bringing it to a normal
    // form is left to StudentRoll, whose check accepts such spellings.
    const auto number = WebMessageCodec::read(R"({"type":"number","number":" 07"})");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->kind, Kind::Number);
    EXPECT_EQ(number->number, " 07");
}

TEST(WebMessageCodec, TellsThePageAboutTheRoll)
{
    // Both roll flags default to false when the call leaves them out.
    const auto plain = nlohmann::json::parse(WebMessageCodec::welcome(Token, "v"));
    EXPECT_EQ(plain["roll"], false);
    EXPECT_EQ(plain["numbered"], false);
    const auto numbered = nlohmann::json::parse(WebMessageCodec::welcome(Token, "v", true, true));
    EXPECT_EQ(numbered["roll"], true);
    EXPECT_EQ(numbered["numbered"], true);
    const auto refused = nlohmann::json::parse(WebMessageCodec::numberRefused("명단에 없는 번호입니다."));
    EXPECT_EQ(refused["type"], "numberRefused");
    EXPECT_EQ(refused["reason"], "명단에 없는 번호입니다.");
}

// Everything but the exact form of a known message is dropped, whatever its content.
TEST(WebMessageCodec, DropsWhatIsNoMessageOfOurs)
{
    // Most entries differ from a good message in one point: a wrong type, an unknown key, an
    // uppercase or short token, an eleventh answer, a number text of 17 characters, or a stray
    // byte after the closing brace.
    const std::string refused[] = {
        "",
        "hello",
        "{",
        "[]",
        "null",
        R"({"type":"hello",})",
        R"({"type":"bye"})",
        R"({"type":7})",
        R"({"kind":"hello"})",
        R"({"type":"hello","token":"ABCDEFABCDEFABCDEFABCDEFABCDEFAB"})",
        R"({"type":"hello","token":"abc"})",
        R"({"type":"hello","token":12})",
        R"({"type":"hello","token":")" + Token + R"(","extra":1})",
        R"({"type":"hello","extra":1})",
        R"({"type":"vote"})",
        R"({"type":"vote","answers":"012"})",
        R"({"type":"vote","answers":[0,"1"]})",
        R"({"type":"vote","answers":[0.5]})",
        R"({"type":"vote","answers":[0,1,2,3,4,5,6,7,8,9,0]})",
        R"({"type":"vote","answers":[0],"again":true})",
        R"({"type":"number"})",
        R"({"type":"number","number":7})",
        R"({"type":"number","number":"12345678901234567"})",
        R"({"type":"number","number":"1","name":"x"})",
        "{\"type\":\"hello\"}\xff",
    };
    for (const std::string& text : refused)
        EXPECT_FALSE(WebMessageCodec::read(text)) << text;
}

TEST(WebMessageCodec, DropsMessagesOverTheBoundUnread)
{
    std::string padded = R"({"type":"hello"})";
    // The blanks go in right after the opening brace, where JSON allows them, so the message stays
    // valid and only its size decides. The hello is 16 bytes, and filling up by the bound less 16
    // lands exactly on the bound, which is still accepted; one more blank is not.
    padded.insert(1, WebMessageCodec::MaxMessageBytes - padded.size(), ' ');
    ASSERT_EQ(padded.size(), WebMessageCodec::MaxMessageBytes);
    EXPECT_TRUE(WebMessageCodec::read(padded));
    padded.insert(1, " ");
    EXPECT_FALSE(WebMessageCodec::read(padded));

    // Deep nesting within the bound is read without harm and dropped.
    const std::string deep = std::string(2000, '[') + std::string(2000, ']');
    EXPECT_FALSE(WebMessageCodec::read(deep));
}

// The session counts what a PC client would have sent; anything that is no answer, or
// missing, becomes a character the session refuses.
TEST(WebMessageCodec, VoteTextIsThePcClientsMessage)
{
    struct Case {
        std::vector<int> answers;
        int items;
        std::string text;
    };
    // One character is written per answer, then "?" for each missing one: {0} for two items gives
    // "0?". Both -1 and 10 become "?" since neither is a single digit. Surplus answers are kept,
    // so {0, 1, 2} for two items gives "012", which is too long for the session to count.
    const Case cases[] = {
        {{2}, 1, "2"}, {{0, 9, 1}, 3, "091"}, {{0}, 2, "0?"}, {{}, 2, "??"}, {{-1, 10}, 2, "??"}, {{0, 1, 2}, 2, "012"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebMessageCodec::voteText(c.answers, c.items), c.text);
}

TEST(WebMessageCodec, ContentCarriesTheTextsAsText)
{
    VoteList votes;
    votes.count = 2;
    votes.items[0].question = "소풍 \"장소\" <b>";
    votes.items[0].answerCount = 2;
    votes.items[0].answers[0] = "바다";
    votes.items[0].answers[1] = "<img>";
    votes.items[1].question = "간식";
    votes.items[1].answerCount = 1;
    votes.items[1].answers[0] = "과자";
    // Lies beyond the count of 2, so it must not appear in the items array.
    votes.items[2].question = "not sent";

    const auto json = nlohmann::json::parse(WebMessageCodec::content(votes));
    EXPECT_EQ(json["type"], "content");
    EXPECT_EQ(json["count"], 2);
    ASSERT_EQ(json["items"].size(), 2u);
    // Quotes and angle brackets come back exactly as entered: they are escaped for JSON only, not
    // turned into HTML entities.
    EXPECT_EQ(json["items"][0]["question"], "소풍 \"장소\" <b>");
    EXPECT_EQ(json["items"][0]["answers"], (nlohmann::json {"바다", "<img>"}));
    EXPECT_EQ(json["items"][1]["answers"], (nlohmann::json {"과자"}));
}

TEST(WebMessageCodec, TokensAreHexOfSixteenBytes)
{
    // Four bytes more than a token uses. Byte i is i * 17, so the first sixteen run 0x00, 0x11 up
    // to 0xff and each shows as a doubled digit; the rest must leave no trace in the token.
    std::vector<unsigned char> bytes(20);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 17);
    const std::string token = WebMessageCodec::tokenText(bytes);
    EXPECT_EQ(token, "00112233445566778899aabbccddeeff");
    EXPECT_TRUE(WebMessageCodec::isTokenForm(token));
    EXPECT_FALSE(WebMessageCodec::isTokenForm(token.substr(1)));
    const auto welcome = nlohmann::json::parse(WebMessageCodec::welcome(token, "v 2.01 beta"));
    EXPECT_EQ(welcome["token"], token);
    EXPECT_EQ(nlohmann::json::parse(WebMessageCodec::signal("start"))["type"], "start");
}

TEST(WebPortCheck, RefusesBadPortsAndTheVotePort)
{
    EXPECT_EQ(WebPortCheck::port("8080", 17001), 8080);
    EXPECT_EQ(WebPortCheck::port(" 65535", 17001), 65535);
    // The last text is a valid port in itself and fails only because it equals the vote port
    // passed as second argument.
    for (const char* text : {"0", "65536", "", "abc", "17001"})
        EXPECT_FALSE(WebPortCheck::port(text, 17001)) << text;
    EXPECT_EQ(*WebPortCheck::problem("17001", 17001),
              "웹 포트 번호가 포트 번호와 같습니다.\n두 포트 번호를 서로 다르게 입력해 주세요.");
    EXPECT_TRUE(WebPortCheck::problem("70000", 17001));
    EXPECT_FALSE(WebPortCheck::problem("8080", 17001));
}
