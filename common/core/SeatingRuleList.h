#pragma once

#include "core/SeatGrid.h"

#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// The seating rules a teacher adds on top of the four seating settings: students kept
// apart, students seated at the front, and the deskmates of the last seat changes. Students
// are list positions (1 = first student), like the seated students of the seat grid, and
// follow their students when the list changes.
struct SeatingRuleList {
    // "짝 금지": not left and right neighbours; "주변 금지": none of the eight cells around.
    enum class Distance { Beside = 0, Around = 1 };

    struct KeptApart {
        int first = 0;
        int second = 0;
        Distance distance = Distance::Beside;
        bool operator==(const KeptApart&) const = default;
    };

    // Students side by side in one row of a past seating, left to right: each two
    // neighbours in a run were deskmates. A run never holds a position below 1.
    using Run = std::vector<int>;
    using PastSeating = std::vector<Run>;

    static constexpr int MinFrontRows = 1;
    static constexpr int MaxFrontRows = 5;
    static constexpr int MaxMemory = 10;

    std::vector<KeptApart> keptApart;
    // Ascending, each once.
    std::vector<int> frontStudents;
    // K: front students sit in the first K rows that have an active seat.
    int frontRows = MinFrontRows;
    // M: how many seatings before the file's own are remembered. The file's own seating is
    // never in the memory; the deskmate rule always keeps its deskmates apart, so M = 0
    // keeps only those and M = 1 adds the seating before it.
    int memoryLength = 0;
    // The remembered seatings, newest first, at most memoryLength.
    std::vector<PastSeating> memory;

    bool operator==(const SeatingRuleList&) const = default;

    // Nothing set: a file holds no rule fields then.
    bool empty() const { return *this == SeatingRuleList(); }

    bool isFront(int student) const;
    void setFront(int student, bool front);
    // Adds the pair, or changes the distance of a pair of the same two students. False for
    // a student paired with itself or a position below 1.
    bool addKeptApart(int first, int second, Distance distance);
    // Every remembered deskmate pair, each as (smaller, larger), each once.
    std::vector<std::pair<int, int>> rememberedDeskmates() const;
    // Takes a seating's runs as the newest memory and drops what is beyond M. A seating
    // without deskmates is not remembered, nor one that already is the newest memory.
    void remember(PastSeating seating);

    // The deskmate runs of a seating: students side by side in a row, left to right.
    static PastSeating deskmateRuns(const SeatGrid::Cells& seating);
    // The rules a runner saves after a seat change: the seating the run replaced (the opened
    // file's, in its positions) is remembered, since the saved file's own seating is the
    // new one, and positions follow the reveal order (`orderMap[r]` is the opened file's
    // position of the student now in row r; empty when the rows kept their order).
    // Files written when the newest memory was the file's own seating hold the replaced
    // seating already as their newest memory: it is not taken twice.
    static SeatingRuleList afterRun(const SeatingRuleList& opened, const std::vector<int>& orderMap,
                                    const SeatGrid::Cells& replacedSeating);

    // Student `deleted` leaves the list: its entries go, later students move up by one.
    void studentDeleted(int deleted);
    // A student row moved from one list position to another.
    void studentMoved(int from, int to);
    // The list now holds `count` students: entries beyond it go.
    void keepStudents(int count);
    // Every student p becomes newPosition[p] (0 = gone); positions beyond the table go.
    void renumber(const std::vector<int>& newPosition);
    // Values brought into range and duplicates dropped, as a reader leaves them.
    void normalise();

    // The fields a seat change file's "@setup@" line holds after the eight seating
    // settings, each ending with ";": K, M, the kept-apart pairs, the front students, the
    // memory. Empty for empty rules.
    std::string fields() const;
    // Reads what fields() wrote; missing or damaged parts keep their defaults. A memory
    // entry that is not a position (such as "0", "x" or "") ends its run: the students on
    // either side of it are not taken as deskmates.
    static SeatingRuleList fromFields(std::string_view text);
};

} // namespace kelvora
