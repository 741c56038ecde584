/*
 * Turns a page's JSON text into a PageMessage and builds the JSON texts that go back. read()
 * checks the length, parses, and picks a reader by "type"; that reader then demands its exact
 * number of fields, so one field too many makes the message nullopt. Outgoing messages pass
 * through text(), which writes them without line breaks. voteText() turns a page's answers into
 * the form the session counts.
 */
#include "netballot_host/engine/WebMessageCodec.h"

#include "netballot_host/engine/StudentRoll.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace kelvora::WebMessageCodec {
namespace {

using Json = nlohmann::json;

// More answers than a vote can have items is no vote of ours.
constexpr std::size_t MaxAnswers = 10;

std::string text(const Json& message)
{
    // Texts that came from a file may hold bytes that are no UTF-8; they go out replaced.
    return message.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<PageMessage> readHello(const Json& message)
{
    PageMessage hello;
    // The single field is "type", which read() has already found, so this is a hello without a
    // token.
    if (message.size() == 1)
        return hello;
    const auto token = message.find("token");
    if (message.size() != 2 || token == message.end() || !token->is_string())
        return std::nullopt;
    hello.token = token->get<std::string>();
    if (!isTokenForm(hello.token))
        return std::nullopt;
    return hello;
}

std::optional<PageMessage> readNumber(const Json& message)
{
    const auto number = message.find("number");
    if (message.size() != 2 || number == message.end() || !number->is_string())
        return std::nullopt;
    PageMessage read;
    read.kind = PageMessage::Kind::Number;
    read.number = number->get<std::string>();
    // The limit counts UTF-8 bytes, not characters: five Hangul syllables take 15 bytes and fit, a
    // sixth does not.
    if (read.number.size() > StudentRoll::MaxNumberBytes)
        return std::nullopt;
    return read;
}

std::optional<PageMessage> readVote(const Json& message)
{
    const auto answers = message.find("answers");
    if (message.size() != 2 || answers == message.end() || !answers->is_array() || answers->size() > MaxAnswers)
        return std::nullopt;
    PageMessage vote;
    vote.kind = PageMessage::Kind::Vote;
    for (const Json& answer : *answers) {
        if (!answer.is_number_integer())
            return std::nullopt;
        const auto value = answer.get<std::int64_t>();
        // Clamped while still 64 bits wide, because the cast alone would turn 4294967296 into 0, a
        // valid answer; here it becomes 100. Both ends of the range lie outside 0..9, so
        // voteText() writes '?' for them.
        vote.answers.push_back(static_cast<int>(std::clamp<std::int64_t>(value, -1, 100)));
    }
    return vote;
}

} // namespace

std::optional<PageMessage> read(std::string_view text)
{
    if (text.size() > MaxMessageBytes)
        return std::nullopt;
    // With exceptions switched off, broken JSON comes back as a discarded value, which the next
    // test catches.
    const Json message = Json::parse(text, nullptr, false);
    if (message.is_discarded() || !message.is_object())
        return std::nullopt;
    const auto type = message.find("type");
    if (type == message.end() || !type->is_string())
        return std::nullopt;
    // A reference into message, which lives until this function returns.
    const std::string& kind = type->get_ref<const std::string&>();
    if (kind == "hello")
        return readHello(message);
    if (kind == "vote")
        return readVote(message);
    if (kind == "number")
        return readNumber(message);
    return std::nullopt;
}

std::string voteText(const std::vector<int>& answers, int itemCount)
{
    std::string vote;
    for (const int answer : answers)
        vote += answer >= 0 && answer <= 9 ? static_cast<char>('0' + answer) : '?';
    if (static_cast<int>(vote.size()) < itemCount)
        vote.resize(static_cast<std::size_t>(itemCount), '?');
    return vote;
}

bool isTokenForm(std::string_view text)
{
    // Upper-case hex digits fail, in line with the digits tokenText() writes.
    return text.size() == TokenDigits &&
        std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string tokenText(const std::vector<unsigned char>& bytes)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string token;
    // The high half of a byte comes first, so 0xA7 gives "a7". Fewer than TokenBytes bytes give a
    // shorter text, which isTokenForm() refuses.
    for (std::size_t i = 0; i < bytes.size() && i < TokenBytes; ++i) {
        token += Digits[bytes[i] >> 4];
        token += Digits[bytes[i] & 0x0f];
    }
    return token;
}

std::string welcome(const std::string& token, const std::string& version, bool roll, bool numbered)
{
    return text(
        Json {{"type", "welcome"}, {"token", token}, {"version", version}, {"roll", roll}, {"numbered", numbered}});
}

std::string numberRefused(const std::string& reason)
{
    return text(Json {{"type", "numberRefused"}, {"reason", reason}});
}

std::string content(const VoteList& votes)
{
    // Clamped, like the answer count below, so that neither can index past its array; "count" then
    // equals the number of items sent.
    const int count = std::clamp(votes.count, 0, VoteList::MaxItems);
    Json items = Json::array();
    for (int i = 0; i < count; ++i) {
        const VoteList::Item& item = votes.items[static_cast<std::size_t>(i)];
        Json answers = Json::array();
        for (int a = 0; a < std::clamp(item.answerCount, 0, VoteList::MaxAnswers); ++a)
            answers.push_back(item.answers[static_cast<std::size_t>(a)]);
        items.push_back(Json {{"question", item.question}, {"answers", std::move(answers)}});
    }
    return text(Json {{"type", "content"}, {"count", count}, {"items", std::move(items)}});
}

std::string signal(const char* type)
{
    return text(Json {{"type", type}});
}

} // namespace kelvora::WebMessageCodec
