#include "protocol/ClientMessageReader.h"

#include "core/Cp949.h"
#include "core/DecimalNumber.h"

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
    std::vector<std::size_t> limits {VoteList::NumberFieldLimit};
    limits.insert(limits.end(), VoteList::MaxItems, VoteList::QuestionFieldLimit);
    limits.insert(limits.end(), VoteList::MaxItems, VoteList::NumberFieldLimit);
    limits.insert(limits.end(), VoteList::MaxItems * VoteList::MaxAnswers, VoteList::AnswerFieldLimit);
    return limits;
}

struct Field {
    std::string_view value;
    std::size_t next = 0;
};

// A field ends at ";" (consumed) or after `limit` bytes; nullopt while neither has arrived.
std::optional<Field> scanField(std::string_view bytes, std::size_t at, std::size_t limit)
{
    for (std::size_t taken = 0; taken < limit; ++taken) {
        if (at + taken >= bytes.size())
            return std::nullopt;
        if (bytes[at + taken] == ';')
            return Field {bytes.substr(at, taken), at + taken + 1};
    }
    return Field {bytes.substr(at, limit), at + limit};
}

// The vote list of a content message, and where the message ends; nullopt while bytes are
// still missing.
std::optional<std::pair<VoteList, std::size_t>> readContent(std::string_view bytes)
{
    static const auto limits = contentFieldLimits();
    std::vector<std::string_view> fields;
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

// The command is the two characters after the first, which is not looked at.
int commandOf(std::string_view bytes)
{
    return readDecimalPrefix(bytes.substr(1, 2));
}

bool isKnownCommand(int command)
{
    return command == ContentCommand || command == StartCommand || command == EndCommand;
}

// Whether the bytes begin a message of ours; false while fewer than the command's bytes
// are there.
bool beginsKnownMessage(std::string_view bytes)
{
    return bytes.size() >= CommandBytes && isKnownCommand(commandOf(bytes));
}

} // namespace

std::vector<HostMessage> ClientMessageReader::feed(std::string_view bytes)
{
    std::vector<HostMessage> messages;
    // A few bytes still waiting for their command must not swallow a read that is a whole
    // message by itself (the host sends "#02" and "#03" in one send each). A fragment that
    // trailed a message in its read is what is left of that message; one that came alone
    // is a text of its own.
    if (!buffer_.empty() && buffer_.size() < CommandBytes && beginsKnownMessage(bytes) &&
        !beginsKnownMessage(buffer_ + std::string(bytes))) {
        if (!fragmentIsRemnant_)
            messages.push_back({HostMessage::Kind::Other, {}, cp949::toUtf8(buffer_)});
        buffer_.clear();
    }
    if (buffer_.empty())
        fragmentIsRemnant_ = false;
    buffer_.append(bytes);
    bool afterMessage = false;
    while (buffer_.size() >= CommandBytes) {
        const int command = commandOf(buffer_);
        if (afterMessage && !isKnownCommand(command)) {
            // The rest of a read after a whole message is no message of its own: a content
            // with an over-long field leaves its last bytes behind.
            buffer_.clear();
            break;
        }
        HostMessage message;
        std::size_t used = CommandBytes;
        if (command == StartCommand) {
            message.kind = HostMessage::Kind::Start;
        } else if (command == EndCommand) {
            message.kind = HostMessage::Kind::End;
        } else if (command == ContentCommand) {
            auto content = readContent(buffer_);
            if (!content)
                break;
            message.kind = HostMessage::Kind::Content;
            message.votes = std::move(content->first);
            used = content->second;
        } else {
            // Not a message of ours: everything received is shown.
            message.text = cp949::toUtf8(std::string_view(buffer_).substr(0, MaxShownBytes));
            used = buffer_.size();
        }
        buffer_.erase(0, used);
        messages.push_back(std::move(message));
        afterMessage = true;
    }
    if (afterMessage)
        fragmentIsRemnant_ = true;
    return messages;
}

} // namespace kelvora
