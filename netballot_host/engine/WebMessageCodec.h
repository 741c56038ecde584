#pragma once

#include "core/VoteList.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// The JSON messages between the host and the voting page in a browser. Every message is
// one JSON object with a "type"; texts go out as UTF-8. What a page sends is read only
// when it is a short object of a known type with exactly the fields that type has.
//
// Page to host:  {"type":"hello"} or {"type":"hello","token":"<32 hex digits>"}
//                {"type":"number","number":"<the student's number as typed>"}
//                {"type":"vote","answers":[<0-based answer>, ...]}
// Host to page:  {"type":"welcome","token":"...","version":"...","roll":<bool>,"numbered":<bool>}
//                {"type":"numberOk"}  {"type":"numberRefused","reason":"..."}
//                {"type":"content","count":N,"items":[{"question":"...","answers":["...",...]},...]}
//                {"type":"start"}  {"type":"thanks"}  {"type":"already"}  {"type":"refused"}
//                {"type":"end"}    {"type":"full"}    {"type":"unknown"}
namespace WebMessageCodec {

// A page's message longer than this is dropped unread.
inline constexpr std::size_t MaxMessageBytes = 4096;
// Tokens are 128 random bits written as lower-case hex digits.
inline constexpr std::size_t TokenBytes = 16;
inline constexpr std::size_t TokenDigits = TokenBytes * 2;

struct PageMessage {
    enum class Kind { Hello, Number, Vote };
    Kind kind = Kind::Hello;
    // Hello: the token the page kept, empty when it has none.
    std::string token;
    // Number: the student's number as typed (at most StudentRoll::MaxNumberBytes).
    std::string number;
    // Vote: one 0-based answer per item, as the page sent them (checked by the session).
    std::vector<int> answers;
};

// nullopt for anything that is not one well-formed message of a known type.
std::optional<PageMessage> read(std::string_view text);

// The page's vote as a PC client sends it, for the session to check and count: one digit
// per answer; an answer that is no digit, and every answer missing up to `itemCount`, is
// '?', which the session refuses.
std::string voteText(const std::vector<int>& answers, int itemCount);

// Whether the text has the form of a token (not whether the host gave it).
bool isTokenForm(std::string_view text);
// The token's text for random bytes; only the first TokenBytes are used.
std::string tokenText(const std::vector<unsigned char>& bytes);

// roll: votes need a student number; numbered: this voter's number was taken.
std::string welcome(const std::string& token, const std::string& version, bool roll = false, bool numbered = false);
std::string numberRefused(const std::string& reason);
// The questions and answers of the first N items.
std::string content(const VoteList& votes);
// A message without fields: "start", "thanks", "already", "refused", "end", "full", "unknown",
// "numberOk".
std::string signal(const char* type);

} // namespace WebMessageCodec

} // namespace kelvora
