#pragma once

#include "core/ByteReader.h"
#include "core/FileVersions.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

// Up to five vote items, each a question with up to ten answers. All five slots are kept,
// also those beyond the item count, so their data survive a save and a load.
struct VoteList {
    static constexpr int MaxItems = 5;
    static constexpr int MaxAnswers = 10;
    // What every reader of vote and vote result files takes whole: longer texts lose their
    // ";" and shift every later field, so the editor refuses them as they are typed.
    static constexpr std::size_t QuestionByteLimit = 499;
    static constexpr std::size_t AnswerByteLimit = 7;
    // Field read limits, the ";" included.
    static constexpr std::size_t QuestionFieldLimit = QuestionByteLimit + 1;
    static constexpr std::size_t AnswerFieldLimit = AnswerByteLimit + 1;
    static constexpr std::size_t NumberFieldLimit = 8;
    // The block number and the nine reserved fields at the head of the line: "207;0;...0;".
    static constexpr int BlockNumber = versions::DutyDrawAndVote;
    static constexpr std::size_t BlockNumberBytes = 3;
    static constexpr std::size_t HeaderBytes = 22;

    struct Item {
        std::string question;
        int answerCount = 0;
        std::array<std::string, MaxAnswers> answers;

        bool operator==(const Item&) const = default;
    };

    // Not checked by the readers: a damaged file may hold any number here.
    int count = 1;
    std::array<Item, MaxItems> items;

    bool operator==(const VoteList&) const = default;

    // The key that votes for answer 1..10 ('1'..'9', '0') and its mark (①..⑨, ◎).
    static char answerKey(int answer);
    static std::string answerMark(int answer);

    // Whether a typed text can be stored: encodable in CP949, within the byte limit, no ";"
    // and no line end.
    static bool fitsQuestion(std::string_view utf8);
    static bool fitsAnswer(std::string_view utf8);
    // The teacher's message for the first question or answer of the five slots (all are
    // written) that its readers would split or shift; nullopt when every text fits.
    std::optional<std::string> unfitText() const;

    // The "@electlist@" content line: block number, nine reserved fields, then the fields
    // of appendFields. CP949, no line end.
    std::string line() const;
    // Parses a content line (without its line end): three bytes of block number, nineteen
    // bytes skipped unseen, then the fields. Returns the block number.
    int readLine(std::string_view bytes);

    // The item count, five questions, five answer counts and fifty answers, each followed
    // by ";": the part the vote file and the vote result file share.
    void appendFields(std::string& bytes) const;
    void readFields(ByteReader& in);
};

} // namespace kelvora
