#pragma once

#include "core/SeatGrid.h"
#include "core/SeatingRuleList.h"
#include "core/StudentList.h"

#include <string>
#include <vector>

namespace kelvora {

// What the seating rules mean for one layout, as the runner's pre-start check and the
// seat layout editor's check show it: the rules in force, and the rules the layout alone
// makes impossible. A seated student with the fixed flag on an active cell is a fixed
// student; students 1..studentCount are placed.
namespace SeatingRulesCheck {

// Which rules of a file a run applies; the runner's settings switch each off for one run.
struct Switches {
    bool keptApart = true;
    bool front = true;
    // Remembered deskmates count only with "이전 짝꿍과 또 안앉게 하기" on as well.
    bool memory = true;
};

// The rules with the switched-off ones removed.
SeatingRuleList applied(const SeatingRuleList& rules, const Switches& switches, bool deskmateRule);

// The cells of the first `frontRows` rows that hold an active seat, in index order.
std::vector<int> frontCells(const SeatGrid& grid, int frontRows);

// One line per rule in force with its count; nothing for rules that are not set.
std::vector<std::string> inForce(const SeatingRuleList& rules);

// One line per rule the layout makes impossible whatever the search does: more front
// students than front seats (per gender unless `noGender`), a front student fixed behind
// the front rows, a kept-apart pair fixed side by side or around each other.
std::vector<std::string> impossibilities(const SeatGrid& grid, const StudentList& students, int studentCount,
                                         const SeatingRuleList& rules, bool noGender);

// The caption of a kept-apart kind: "짝 금지" or "주변 금지".
const char* distanceText(SeatingRuleList::Distance distance);

} // namespace SeatingRulesCheck

} // namespace kelvora
