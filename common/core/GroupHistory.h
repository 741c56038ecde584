#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvora {

// The groupings a group file remembers, newest first: the date each was saved and its
// groups as list positions. Positions follow their students when the list changes.
struct GroupHistory {
    static constexpr int MaxRounds = 10;

    struct Round {
        // As files store dates: "2026-12-01"; empty when the file's was unreadable.
        std::string date;
        // Each group's members, as drawn; no student twice in one round.
        std::vector<std::vector<int>> groups;
        bool operator==(const Round&) const = default;
    };

    std::vector<Round> rounds;

    bool operator==(const GroupHistory&) const = default;

    // Puts a grouping first and keeps the newest `memoryLength` rounds; with 0 nothing is
    // kept.
    void add(Round round, int memoryLength);
    // Keeps the newest `memoryLength` rounds.
    void keep(int memoryLength);
    // Every pair of students who shared a group in the newest `memoryLength` rounds, each
    // as (smaller, larger), ascending, each once.
    std::vector<std::pair<int, int>> pairsWithin(int memoryLength) const;

    // Student `deleted` leaves the list: it goes from every round, later students move up.
    void studentDeleted(int deleted);
    void studentMoved(int from, int to);
    void keepStudents(int count);
    // Every student p becomes newPosition[p] (0 = gone); groups left empty go.
    void renumber(const std::vector<int>& newPosition);
    int largestStudent() const;

    // The content line of "@history@" without its line end: each round as its date, ",",
    // its groups joined by "/" with members joined by ".", and ";"
    // ("2026-12-01,1.7.13/2.8.14;2026-11-17,1.2.3/4.5.6;"). Empty for no round.
    std::string line() const;
    // Reads what line() wrote: broken members, repeated students and rounds beyond
    // MaxRounds are dropped and an unreadable date is left empty, each with a diagnostic.
    static GroupHistory fromLine(std::string_view text, std::vector<std::string>& diagnostics);
};

} // namespace kelvora
