/*
 * Cuts a byte stream into host messages, whatever pieces it arrives in. feed() appends to buffer_,
 * reads a three-byte command and removes the bytes that message used, until fewer than three
 * remain or a content message is incomplete; what is left waits for the next call. A content
 * message is a fixed sequence of fields, split by scanField() and then converted.
 */
#include "ClientMessageReader.h"

#include "Cp949.h"
#include "DecimalNumber.h"

#include <array>
#include <optional>

namespace kelvora {
namespace {

constexpr std::size_t CommandBytes = 3;
constexpr int ContentCommand = 1;
constexpr int StartCommand = 2;
constexpr int EndCommand = 3;

// The field read limits of the content, ";" included, in wire order.
std::vector<std::size_t> contentFieldLimits()
{
    // One vote count, then the questions, the answer counts and the answers of each item in turn.
    // With 5 items of 10 answers that is 1 + 5 + 5 + 50 = 61 fields, and readContent() must take
    // them in this same order.
    std::vector<std::size_t> limits{VoteList::NumberFieldLimit};
    limits.insert(limits.end(), VoteList::MaxItems, VoteList::QuestionFieldLimit);
    limits.insert(limits.end(), VoteList::MaxItems, VoteList::NumberFieldLimit);
    limits.insert(limits.end(), VoteList::MaxItems * VoteList::MaxAnswers, VoteList::AnswerFieldLimit);
    return limits;
}

// value points into the bytes being scanned, so it holds only until feed() erases them;
// readContent() converts the fields before that. next is where the following field begins.
struct Field {
    std::string_view value;
    std::size_t next = 0;
};

// A field ends at ";" (consumed) or after `limit` bytes; nullopt while neither has arrived.
std::optional<Field> scanField(std::string_view bytes, std::size_t at, std::size_t limit)
{
    // With a limit of 4, "12;" gives "12" and goes on after the ";", while "12345" gives "1234"
    // and goes on at the "5".
    for (std::size_t taken = 0; taken < limit; ++taken) {
        if (at + taken >= bytes.size())
            return std::nullopt;
        if (bytes[at + taken] == ';')
            return Field{bytes.substr(at, taken), at + taken + 1};
    }
    return Field{bytes.substr(at, limit), at + limit};
}

// The vote list of a content message, and where the message ends; nullopt while bytes are
// still missing.
std::optional<std::pair<VoteList, std::size_t>> readContent(std::string_view bytes)
{
    static const auto limits = contentFieldLimits();
    std::vector<std::string_view> fields;
    // Scanning begins again at the first field on each call, as no progress is kept while bytes
    // are missing.
    std::size_t at = CommandBytes;
    for (const std::size_t limit : limits) {
        const auto field = scanField(bytes, at, limit);
        if (!field)
            return std::nullopt;
        fields.push_back(field->value);
        at = field->next;
    }
    VoteList votes;
    std::size_t next = 0;
    votes.count = readDecimalPrefix(fields[next++]);
    for (auto& item : votes.items)
        item.question = cp949::toUtf8(fields[next++]);
    for (auto& item : votes.items)
        item.answerCount = readDecimalPrefix(fields[next++]);
    for (auto& item : votes.items) {
        for (auto& answer : item.answers)
            answer = cp949::toUtf8(fields[next++]);
    }
    return std::make_pair(std::move(votes), at);
}

} // namespace

std::vector<HostMessage> ClientMessageReader::feed(std::string_view bytes)
{
    buffer_.append(bytes);
    std::vector<HostMessage> messages;
    // "#02#03" in one call gives Start and then End, while a lone "#0" stays in the buffer.
    while (buffer_.size() >= CommandBytes) {
        // The first character is not looked at.
        const int command = readDecimalPrefix(std::string_view(buffer_).substr(1, 2));
        HostMessage message;
        std::size_t used = CommandBytes;
        if (command == StartCommand) {
            message.kind = HostMessage::Kind::Start;
        } else if (command == EndCommand) {
            message.kind = HostMessage::Kind::End;
        } else if (command == ContentCommand) {
            auto content = readContent(buffer_);
            // Leaves before the erase, so the command is still there when more bytes come.
            if (!content)
                break;
            message.kind = HostMessage::Kind::Content;
            message.votes = std::move(content->first);
            used = content->second;
        } else {
            // Not a message of ours: everything received is shown.
            message.text = cp949::toUtf8(std::string_view(buffer_).substr(0, MaxShownBytes));
            // Unknown bytes do not tell where a next message would begin, so the whole buffer is
            // used up, even what lies beyond MaxShownBytes.
            used = buffer_.size();
        }
        buffer_.erase(0, used);
        messages.push_back(std::move(message));
    }
    return messages;
}

} // namespace kelvora
