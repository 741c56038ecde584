/*
 * Holds marks and pairs by student position, keeps them in one normal form and converts them to
 * and from a text line. Marks are vectors without unset entries at the end; pairs are stored
 * smaller first in sorted lists. anyLevel(), largestStudent() and the defaulted comparison rely on
 * that form, and the setters restore it after each change. studentDeleted(), studentMoved() and
 * keepStudents() each build a table of new positions for renumber(). fromLine() goes through the
 * setters and normalisePairs(), so text from a file ends in the same form.
 */
#include "core/GroupRules.h"

#include "core/DecimalNumber.h"
#include "core/TextSplit.h"

#include <algorithm>
#include <numeric>

namespace kelvora {
namespace {

GroupRules::Pair ordered(int a, int b)
{
    return {std::min(a, b), std::max(a, b)};
}

// Also rejects a pair that lost a student, because renumbering maps a student who is gone to 0.
bool validPair(int a, int b)
{
    return a > 0 && b > 0 && a != b;
}

// Keeps the last entry a set mark, so that an empty vector means no mark at all and the size is
// the position of the last marked student.
template <typename T> void trimTrailing(std::vector<T>& marks, T none)
{
    while (!marks.empty() && marks.back() == none)
        marks.pop_back();
}

// Grows the vector only for a real mark and trims after each change. With {1, 0, 2}, clearing
// student 3 leaves {1}, since the gap at student 2 is then at the end too.
template <typename T> void setMark(std::vector<T>& marks, int student, T value, T none)
{
    if (student < 1)
        return;
    const auto i = static_cast<std::size_t>(student - 1);
    if (i >= marks.size()) {
        if (value == none)
            return;
        marks.resize(i + 1, none);
    }
    marks[i] = value;
    trimTrailing(marks, none);
}

// Builds a new vector instead of shifting in place, so a mark is never overwritten before it has
// moved. Deleting student 2 from {2, 0, 3} uses the table {0, 1, 0, 2} and gives {2, 3}.
template <typename T>
std::vector<T> renumberMarks(const std::vector<T>& marks, const std::vector<int>& newPosition, T none)
{
    std::vector<T> moved;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const std::size_t p = i + 1;
        if (marks[i] == none || p >= newPosition.size())
            continue;
        // A new position of 0 is ignored by setMark(), which is how the marks of a deleted student
        // go.
        setMark(moved, newPosition[p], marks[i], none);
    }
    return moved;
}

std::vector<GroupRules::Pair> renumberPairs(const std::vector<GroupRules::Pair>& pairs,
                                            const std::vector<int>& newPosition)
{
    const auto map = [&](int p) {
        return p > 0 && static_cast<std::size_t>(p) < newPosition.size() ? newPosition[static_cast<std::size_t>(p)] : 0;
    };
    std::vector<GroupRules::Pair> moved;
    for (const auto& [a, b] : pairs) {
        const int first = map(a);
        const int second = map(b);
        // A move can turn a pair round, so it is ordered again: when student 2 moves to 7, the
        // pair (2,5) maps to 7 and 4 and is stored as (4,7).
        if (validPair(first, second))
            moved.push_back(ordered(first, second));
    }
    return moved;
}

void sortUnique(std::vector<GroupRules::Pair>& pairs)
{
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

// The closing ";" is written even for an empty list, so the fields after it keep their places in
// the line.
void writePairs(std::string& out, const std::vector<GroupRules::Pair>& pairs)
{
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i > 0)
            out += ',';
        out += std::to_string(pairs[i].first) + '-' + std::to_string(pairs[i].second);
    }
    out += ';';
}

std::vector<GroupRules::Pair> readPairs(std::string_view text, const char* what, std::vector<std::string>& diagnostics)
{
    std::vector<GroupRules::Pair> pairs;
    int broken = 0;
    for (const auto part : splitText(text, ',')) {
        const auto numbers = splitText(part, '-');
        // The count is tested first, as numbers[1] exists only when there are two parts.
        // "3-7,5,4-4" keeps (3,7) and counts two broken pairs.
        if (numbers.size() != 2 || !isPlainNumber(numbers[0]) || !isPlainNumber(numbers[1]) ||
            !validPair(readDecimalPrefix(numbers[0]), readDecimalPrefix(numbers[1]))) {
            ++broken;
            continue;
        }
        pairs.push_back(ordered(readDecimalPrefix(numbers[0]), readDecimalPrefix(numbers[1])));
    }
    if (broken > 0)
        diagnostics.push_back(std::to_string(broken) + " broken " + what + " pair(s) dropped");
    return pairs;
}

} // namespace

GroupRules::Level GroupRules::level(int student) const
{
    // For student 0 this index wraps to a huge value, so `student > 0` is tested before it is
    // used. Positions past the end of the vector simply have no level.
    const auto i = static_cast<std::size_t>(student - 1);
    return student > 0 && i < levels.size() ? levels[i] : Level::None;
}

void GroupRules::setLevel(int student, Level value)
{
    setMark(levels, student, value, Level::None);
}

bool GroupRules::isLeader(int student) const
{
    const auto i = static_cast<std::size_t>(student - 1);
    return student > 0 && i < leaders.size() && leaders[i] != 0;
}

void GroupRules::setLeader(int student, bool leader)
{
    setMark(leaders, student, static_cast<char>(leader ? 1 : 0), char {0});
}

bool GroupRules::anyLevel() const
{
    // Enough as a test because setMark() leaves no vector holding only unset entries.
    return !levels.empty();
}

bool GroupRules::anyLeader() const
{
    return !leaders.empty();
}

bool GroupRules::addApart(int first, int second)
{
    if (!validPair(first, second))
        return false;
    // Clears the pair from both lists first, so the latest choice wins and a pair never stands in
    // both.
    removePair(first, second);
    apart.push_back(ordered(first, second));
    sortUnique(apart);
    return true;
}

bool GroupRules::addTogether(int first, int second)
{
    if (!validPair(first, second))
        return false;
    removePair(first, second);
    together.push_back(ordered(first, second));
    sortUnique(together);
    return true;
}

void GroupRules::removePair(int first, int second)
{
    const Pair pair = ordered(first, second);
    std::erase(apart, pair);
    std::erase(together, pair);
}

void GroupRules::studentDeleted(int deleted)
{
    // Sized for the deleted position too, even when no rule names it. Deleting student 2 with 4 as
    // the largest gives {0, 1, 0, 2, 3}.
    std::vector<int> table(static_cast<std::size_t>(std::max(largestStudent(), deleted)) + 1);
    for (int p = 1; p < static_cast<int>(table.size()); ++p)
        table[static_cast<std::size_t>(p)] = p < deleted ? p : p == deleted ? 0 : p - 1;
    renumber(table);
}

void GroupRules::studentMoved(int from, int to)
{
    std::vector<int> table(static_cast<std::size_t>(std::max({largestStudent(), from, to})) + 1);
    std::iota(table.begin(), table.end(), 0);
    // Only positions between the two ends change: moving 4 to 2 sends 4 to 2, 2 to 3 and 3 to 4,
    // and the rest keep the identity set above.
    for (int p = std::min(from, to); p <= std::max(from, to); ++p)
        table[static_cast<std::size_t>(p)] = p == from ? to : from < to ? p - 1 : p + 1;
    renumber(table);
}

void GroupRules::keepStudents(int count)
{
    std::vector<int> table(static_cast<std::size_t>(std::max(count, 0)) + 1);
    std::iota(table.begin(), table.end(), 0);
    renumber(table);
}

void GroupRules::renumber(const std::vector<int>& newPosition)
{
    levels = renumberMarks(levels, newPosition, Level::None);
    leaders = renumberMarks(leaders, newPosition, char {0});
    apart = renumberPairs(apart, newPosition);
    together = renumberPairs(together, newPosition);
    // New positions can upset the ascending order: moving student 1 to 4 turns (1,4), (2,3) into
    // (3,4), (1,2).
    normalisePairs();
}

int GroupRules::largestStudent() const
{
    // The sizes stand for the last marked students because the vectors are trimmed; for pairs the
    // second number suffices, being the larger.
    int largest = std::max(static_cast<int>(levels.size()), static_cast<int>(leaders.size()));
    for (const auto& pairs : {apart, together}) {
        for (const auto& pair : pairs)
            largest = std::max(largest, pair.second);
    }
    return largest;
}

// A contradicting pair leaves both lists, so neither side wins: apart 3-7 with together 3-7 and
// 4-9 leaves only together 4-9. The sorting comes first because set_intersection() needs sorted
// input.
void GroupRules::normalisePairs()
{
    sortUnique(apart);
    sortUnique(together);
    // A pair both kept apart and kept together says nothing the teacher can have meant.
    std::vector<Pair> both;
    std::set_intersection(apart.begin(), apart.end(), together.begin(), together.end(), std::back_inserter(both));
    for (const auto& pair : both) {
        std::erase(apart, pair);
        std::erase(together, pair);
    }
}

std::string GroupRules::line() const
{
    std::string out = std::string(genderBalance ? "1" : "0") + ';' + std::to_string(memoryLength) + ';';
    // One digit per student up to the last one with a level, so High, None, Low is written as
    // "103" and a class without levels as an empty field.
    for (const Level value : levels)
        out += static_cast<char>('0' + static_cast<int>(value));
    out += ';';
    for (const char leader : leaders)
        out += leader != 0 ? '1' : '0';
    out += ';';
    writePairs(out, apart);
    writePairs(out, together);
    return out;
}

GroupRules GroupRules::fromLine(std::string_view text, std::vector<std::string>& diagnostics)
{
    GroupRules rules;
    const auto fields = splitText(text, ';');
    // A field the line lacks reads as empty text, so the loops over levels and leaders do nothing
    // for a short line.
    const auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
    // A complete line ends with ";" and splits into seven parts, the last one empty, so only fewer
    // than six means that something is missing.
    if (fields.size() < 6)
        diagnostics.push_back("rules line holds " + std::to_string(fields.size()) + " of its 6 fields");

    if (fields.size() > 0) {
        if (field(0) == "0" || field(0) == "1")
            rules.genderBalance = field(0) == "1";
        else
            diagnostics.push_back("gender balance flag unreadable, kept on");
    }
    if (fields.size() > 1) {
        const int memory = readDecimalPrefix(field(1));
        rules.memoryLength = std::clamp(memory, 0, MaxMemory);
        // Reports text that is no plain number as well as a value out of range: "12" becomes 10
        // and is noted.
        if (!isPlainNumber(field(1)) || memory != rules.memoryLength)
            diagnostics.push_back("memory length clamped to " + std::to_string(rules.memoryLength));
    }
    int badLevels = 0;
    for (std::size_t i = 0; i < field(2).size(); ++i) {
        const char c = field(2)[i];
        const bool known = c >= '0' && c <= '3';
        badLevels += known ? 0 : 1;
        // An unknown character still takes up its student's place, so later levels stay with their
        // students: "1x3" gives High, None, Low. Going through setLevel() also trims zeros at the
        // end, as in "1200".
        rules.setLevel(static_cast<int>(i) + 1, known ? static_cast<Level>(c - '0') : Level::None);
    }
    if (badLevels > 0)
        diagnostics.push_back(std::to_string(badLevels) + " unknown level(s) cleared");
    int badLeaders = 0;
    for (std::size_t i = 0; i < field(3).size(); ++i) {
        const char c = field(3)[i];
        badLeaders += c == '0' || c == '1' ? 0 : 1;
        rules.setLeader(static_cast<int>(i) + 1, c == '1');
    }
    if (badLeaders > 0)
        diagnostics.push_back(std::to_string(badLeaders) + " unknown leader mark(s) cleared");
    rules.apart = readPairs(field(4), "apart", diagnostics);
    rules.together = readPairs(field(5), "together", diagnostics);
    // normalisePairs() only removes, so a smaller sum afterwards shows that something went.
    // "3-7,7-3" is read as (3,7) twice and shrinks from two to one.
    const std::size_t pairs = rules.apart.size() + rules.together.size();
    rules.normalisePairs();
    if (rules.apart.size() + rules.together.size() != pairs)
        diagnostics.push_back("repeated or contradicting pairs dropped");
    return rules;
}

const char* levelCaption(GroupRules::Level level)
{
    switch (level) {
    case GroupRules::Level::High:
        return "상";
    case GroupRules::Level::Middle:
        return "중";
    case GroupRules::Level::Low:
        return "하";
    // None leaves the switch and gets the empty caption, so callers always receive a valid string
    // and never null.
    case GroupRules::Level::None:
        break;
    }
    return "";
}

} // namespace kelvora
