#pragma once

#include "grouping/GroupRule.h"

#include <utility>
#include <vector>

namespace kelvora {

class StudentList;
struct GroupRules;
struct GroupHistory;

// One grouping to find, as the search sees it: students 0..n-1 with their gender, level
// and leader mark, the pairs kept apart or together, the pairs that shared a group in the
// remembered rounds, and k groups whose sizes differ by at most one (the first n mod k
// take one more). Rules that are off, or that have nothing to say (no level set, no leader
// ticked, no pair), are simply not in `rules`.
struct GroupingProblem {
    enum class Gender { Boy, Girl, Other };
    using Pair = std::pair<int, int>;

    std::vector<Gender> genders;
    // 0 = none, 1..3 = "상", "중", "하".
    std::vector<int> levels;
    std::vector<char> leaders;
    std::vector<Pair> apart;
    std::vector<Pair> together;
    // Pairs that shared a group in the newest M rounds. While the together rule is on, a
    // pair it joins (directly or through a chain) shares every group anyway and is no repeat.
    std::vector<Pair> repeated;
    int groupCount = 0;
    GroupRuleSet rules = GroupRuleSet::all();

    int studentCount() const { return static_cast<int>(genders.size()); }
    int groupSize(int group) const;
    std::vector<int> groupSizes() const;

    // Students 1..n of the list, with `rules` and the newest M rounds of `history` (M from
    // the rules) as pairs of list positions minus one; only the rules in `enabled` that
    // have something to say are switched on. Entries naming students beyond the list are
    // left out.
    static GroupingProblem fromDocument(const StudentList& students, const GroupRules& rules,
                                        const GroupHistory& history, int groupCount,
                                        GroupRuleSet enabled = GroupRuleSet::all());

    // The bounds each rule sets on a group of `size` members, for the search and the checks.
    // Gender: boys (or girls) within one of the group's even share, size * total / n.
    std::pair<int, int> genderRange(int total, int size) const;
    // Level spread: every group holds floor(total / k) or ceil(total / k) of a level.
    std::pair<int, int> levelRange(int total) const;

    // Whether `groupOf` (a group index per student) keeps the sizes and every rule that is
    // on; `repeats` receives the number of repeated pairs sharing a group, which with
    // NoRepeats on must be 0.
    bool keeps(const std::vector<int>& groupOf, int* repeats = nullptr) const;
    // The repeated pairs sharing a group, pairs the together rule joins not counted.
    int repeatsOf(const std::vector<int>& groupOf) const;
    // Per student, the lowest student of its chain of together pairs (itself when the rule
    // is off or the student is in none).
    std::vector<int> togetherRoots() const;
};

} // namespace kelvora
