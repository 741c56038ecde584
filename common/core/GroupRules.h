#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvora {

// The rules a group file adds to its class: gender balance, a level and a leader mark per
// student, pairs kept apart or together, and how many past groupings must not repeat.
// Students are list positions (1 = first student) and follow their students when the list
// changes, so the student list stays exactly as every activity file holds it.
struct GroupRules {
    enum class Level { None = 0, High = 1, Middle = 2, Low = 3 };
    using Pair = std::pair<int, int>;

    static constexpr int MaxMemory = 10;
    static constexpr int LevelCount = 3;

    bool genderBalance = true;
    // M: how many of the newest groupings of the history no pair may share again.
    int memoryLength = 0;
    // By list position, entry 0 for student 1; cut after the last student who has one.
    std::vector<Level> levels;
    std::vector<char> leaders;
    // Each pair (smaller, larger), ascending, each once; a pair is never in both lists.
    std::vector<Pair> apart;
    std::vector<Pair> together;

    bool operator==(const GroupRules&) const = default;

    Level level(int student) const;
    void setLevel(int student, Level level);
    bool isLeader(int student) const;
    void setLeader(int student, bool leader);
    bool anyLevel() const;
    bool anyLeader() const;
    // Adds the pair to one list and takes it out of the other. False for a student paired
    // with itself or a position below 1.
    bool addApart(int first, int second);
    bool addTogether(int first, int second);
    void removePair(int first, int second);

    // Student `deleted` leaves the list: its entries go, later students move up by one.
    void studentDeleted(int deleted);
    // A student row moved from one list position to another.
    void studentMoved(int from, int to);
    // The list now holds `count` students: entries beyond it go.
    void keepStudents(int count);
    // Every student p becomes newPosition[p] (0 = gone); positions beyond the table go.
    void renumber(const std::vector<int>& newPosition);
    // The largest position any entry names, 0 when none does.
    int largestStudent() const;

    // The content line of "@rules@" without its line end: gender balance, M, the levels
    // and the leader marks one digit per student, the apart pairs, the together pairs,
    // each ending with ";" ("1;3;1230;0100;3-7,12-15;4-9;").
    std::string line() const;
    // Reads what line() wrote. Out-of-range values are clamped, broken parts dropped, and
    // each such repair is added to `diagnostics` in a few words.
    static GroupRules fromLine(std::string_view text, std::vector<std::string>& diagnostics);

private:
    void normalisePairs();
};

// The one-character level captions the editor and the printouts show.
const char* levelCaption(GroupRules::Level level);

} // namespace kelvora
