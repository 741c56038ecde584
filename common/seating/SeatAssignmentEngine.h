#pragma once

#include "core/RunnerRandom.h"
#include "core/SeatGrid.h"
#include "core/StudentList.h"
#include "seating/SeatSearch.h"
#include "seating/SeatSearchRules.h"

#include <utility>
#include <vector>

namespace kelvora {

// The seat change runner's logic: the new seating under the file's rules, the order of
// the reveal, and the auto shuffle. It reads the grid's active flags, seat genders,
// students (the previous seating) and fixed flags, and shows nothing itself.
class SeatAssignmentEngine {
public:
    // Turns the fixed flags into fixed students as the runner keeps them: a fixed seat
    // without a student is an ordinary seat. The shuffle step relies on it, since students
    // move onto such seats.
    static void keepFixedStudents(SeatGrid& grid);

    // Placement methods 0 and 1: draws the student order and the seat order, then searches.
    // `studentCount` is N, the boys plus girls; students 1..N are placed. On success the
    // result holds the new seating as list positions.
    static SeatSearchResult computeSeating(const SeatGrid& grid, const StudentList& students, int studentCount,
                                           const SeatSearchRules& rules, RunnerRandom& random);

    // A rule added on top of the four settings.
    enum class BlockingRule { None, KeptApart, Front, Memory };

    // What leaves no seating: every added rule without which a seating exists; when no
    // single one does, the first two that together do (`together`); both empty when the
    // four settings alone leave none, or when a search without a rule could not decide.
    struct Blocking {
        std::vector<BlockingRule> alone;
        std::vector<BlockingRule> together;
    };

    // After a failed computeSeating, with the same generator state as it started from.
    static Blocking blockingRules(const SeatGrid& grid, const StudentList& students, int studentCount,
                                  const SeatSearchRules& rules, RunnerRandom random);
    // The first of blockingRules' rules that blocks alone; None if none does.
    static BlockingRule blockingRule(const SeatGrid& grid, const StudentList& students, int studentCount,
                                     const SeatSearchRules& rules, RunnerRandom random);

    // Placement method 2: whether at least two seats are left for the shuffle to use.
    static bool canShuffle(const SeatGrid& grid);

    // After a successful computeSeating: rearranges the student rows by the placement order,
    // translates the new seating to rows of that order and returns the order map.
    static std::vector<int> buildRevealOrder(StudentList& students, int placementOrder, SeatGrid::Cells& newSeating,
                                             RunnerRandom& random);

    // The first cell holding the student (a previous or a new seating), -1 when none does.
    static int seatOf(const SeatGrid::Cells& seating, int student);

    // One swap of the auto shuffle between two non-fixed active seats of the same seat gender
    // (possibly the same seat); returns the two cells. Needs keepFixedStudents first. A grid
    // without any such seat changes nothing and gives {-1, -1}. With kept-apart pairs or
    // front students in `rules`, a swap that would seat a pair near each other or move a
    // front student off the front rows is drawn again; after ShuffleRetries such draws the
    // step leaves the seating as it is.
    static std::pair<int, int> shuffleStep(SeatGrid& grid, RunnerRandom& random, const SeatSearchRules& rules = {});
    static constexpr int ShuffleRetries = 200;
};

} // namespace kelvora
