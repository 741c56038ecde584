/*
 * Stores a vote list as one line of CP949 fields, each closed by ';', and parses it back. The
 * format has no escaping, so a ';' or line end inside a text would shift the fields after it; the
 * fit checks look for these and for excess length. appendFields and readFields must walk the
 * fields in the same order, so a change to one has to be made in the other. line and readLine add
 * a head of fixed width around them.
 */
#include "core/VoteList.h"

#include "core/Cp949.h"
#include "core/DecimalNumber.h"

namespace kelvora {
namespace {

bool fits(std::string_view utf8, std::size_t byteLimit)
{
    // Searching the UTF-8 form is enough, because these ASCII bytes never occur inside a
    // multi-byte sequence. The limit counts CP949 bytes, where a Hangul syllable takes two: four
    // syllables make 8, one over an answer's 7.
    return utf8.find_first_of(";\r\n") == std::string_view::npos && cp949::canEncode(utf8) &&
        cp949::byteLength(utf8) <= byteLimit;
}

// Why a text cannot be stored, as the end of a sentence; empty when it can.
std::string unfitReason(std::string_view utf8, std::size_t byteLimit, const char* limitText)
{
    if (utf8.find_first_of(";\r\n") != std::string_view::npos)
        return "에 ';' 문자나 줄바꿈이 있어 저장하지 않았습니다.";
    const std::size_t bytes = cp949::byteLength(utf8);
    if (bytes <= byteLimit)
        return {};
    return "가 너무 길어 저장하지 않았습니다.\n" + std::string(limitText) + " 지금은 " + std::to_string(bytes) +
        "바이트입니다.\n줄인 뒤 다시 저장해 주세요.";
}

void appendText(std::string& bytes, std::string_view utf8)
{
    bytes += cp949::fromUtf8Lossy(utf8);
    bytes += ';';
}

void appendNumber(std::string& bytes, int value)
{
    bytes += std::to_string(value);
    bytes += ';';
}

} // namespace

char VoteList::answerKey(int answer)
{
    if (answer < 1 || answer > MaxAnswers)
        return '\0';
    return answer == MaxAnswers ? '0' : static_cast<char>('0' + answer);
}

std::string VoteList::answerMark(int answer)
{
    static const std::array<const char*, MaxAnswers> marks {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "◎"};
    if (answer < 1 || answer > MaxAnswers)
        return {};
    return marks[static_cast<std::size_t>(answer - 1)];
}

bool VoteList::fitsQuestion(std::string_view utf8)
{
    return fits(utf8, QuestionByteLimit);
}

bool VoteList::fitsAnswer(std::string_view utf8)
{
    return fits(utf8, AnswerByteLimit);
}

std::optional<std::string> VoteList::unfitText() const
{
    for (std::size_t slot = 0; slot < items.size(); ++slot) {
        const std::string item = std::to_string(slot + 1) + "번 투표의 ";
        const Item& current = items[slot];
        const std::string question = unfitReason(current.question, QuestionByteLimit,
                                                 "문제는 499바이트(한글 249자)까지 쓸 수 있는데,");
        if (!question.empty())
            return item + "문제" + question;
        for (std::size_t answer = 0; answer < current.answers.size(); ++answer) {
            const std::string reason = unfitReason(current.answers[answer], AnswerByteLimit,
                                                   "보기는 7바이트(한글 3자와 영문 1자)까지 쓸 수 있는데,");
            if (!reason.empty())
                return item + std::to_string(answer + 1) + "번 보기" + reason;
        }
    }
    return std::nullopt;
}

std::string VoteList::line() const
{
    std::string bytes = std::to_string(BlockNumber);
    // These zero fields take 18 bytes, so a three-digit block number and its ';' bring the head to
    // 3 + 1 + 18 = 22 bytes, the HeaderBytes that readLine skips. A number of another length would
    // shift every field.
    bytes += ";0;0;0;0;0;0;0;0;0;";
    appendFields(bytes);
    return bytes;
}

int VoteList::readLine(std::string_view bytes)
{
    const int blockNumber = readDecimalPrefix(bytes.substr(0, BlockNumberBytes));
    // substr throws when its start lies past the end, so a line shorter than the head is cut at
    // its own length and the fields are read from empty input.
    ByteReader in(bytes.substr(std::min(bytes.size(), HeaderBytes)));
    readFields(in);
    return blockNumber;
}

void VoteList::appendFields(std::string& bytes) const
{
    appendNumber(bytes, count);
    for (const auto& item : items)
        appendText(bytes, item.question);
    for (const auto& item : items)
        appendNumber(bytes, item.answerCount);
    // Answers go out grouped by item: answer 2 of item 3 is answer field 2 x 10 + 2 = 22.
    for (const auto& item : items)
        for (const auto& answer : item.answers)
            appendText(bytes, answer);
}

void VoteList::readFields(ByteReader& in)
{
    count = readDecimalPrefix(in.readField(NumberFieldLimit));
    for (auto& item : items)
        item.question = cp949::toUtf8(in.readField(QuestionFieldLimit));
    for (auto& item : items)
        item.answerCount = readDecimalPrefix(in.readField(NumberFieldLimit));
    for (auto& item : items)
        for (auto& answer : item.answers)
            answer = cp949::toUtf8(in.readField(AnswerFieldLimit));
}

} // namespace kelvora
