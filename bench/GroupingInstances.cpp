/*
 * Builds class documents for grouping runs, from student rows and rules up to past rounds. Levels
 * and pairs come from one generator seeded by the caller, so an added draw changes those after it.
 * The history comes last, because each round is computed from the finished rules and the rounds
 * already stored.
 */
#include "bench/GroupingInstances.h"

#include "core/RunnerRandom.h"
#include "grouping/GroupingEngine.h"

#include <random>
#include <set>

namespace kelvora::grouping_instances {

GroupDrawDocument classWithHistory(int students, int groups, int apart, int together, int rounds, std::uint32_t seed,
                                   GroupRuleSet pastRules)
{
    GroupDrawDocument document;
    // Starts at 2 because the code below fills rows 1 to `students` and counts on the new list
    // holding row 1 already.
    for (int s = 2; s <= students; ++s)
        document.students.appendRow();
    document.students.renumber();
    std::mt19937 random(seed);
    std::vector<int> levels;
    for (int s = 0; s < students; ++s)
        levels.push_back(1 + s % 3);
    std::shuffle(levels.begin(), levels.end(), random);
    for (int s = 1; s <= students; ++s) {
        document.students.setCell(s, StudentList::Number, std::to_string(s));
        document.students.setCell(s, StudentList::Name, "학생" + std::to_string(s));
        document.students.setCell(s, StudentList::Gender, s % 2 ? StudentList::Boy : StudentList::Girl);
        document.rules.setLevel(s, static_cast<GroupRules::Level>(levels[static_cast<std::size_t>(s - 1)]));
        document.rules.setLeader(s, s % 3 == 1);
    }
    std::set<std::pair<int, int>> used;
    // Both kinds of pair share `used`, smaller number first, so (7, 3) after (3, 7) is drawn again
    // and no pair is both apart and together. The loop ends only while unused pairs remain; 30
    // students have 435.
    const auto drawPair = [&] {
        for (;;) {
            const int a = 1 + static_cast<int>(random() % static_cast<unsigned>(students));
            const int b = 1 + static_cast<int>(random() % static_cast<unsigned>(students));
            if (a != b && used.insert({std::min(a, b), std::max(a, b)}).second)
                return std::make_pair(a, b);
        }
    };
    for (int i = 0; i < apart; ++i) {
        const auto [a, b] = drawPair();
        document.rules.addApart(a, b);
    }
    for (int i = 0; i < together; ++i) {
        const auto [a, b] = drawPair();
        document.rules.addTogether(a, b);
    }
    document.rules.memoryLength = rounds;
    for (int r = 0; r < rounds; ++r) {
        RunnerRandom draws(seed + static_cast<std::uint32_t>(r));
        const auto outcome = GroupingEngine::compute(document.students, document.rules, document.history, groups,
                                                     pastRules, draws);
        auto grouping = outcome.groups;
        // If there is no fewest-repeats grouping either, the round is stored empty.
        if (grouping.empty() && outcome.fewestRepeats)
            grouping = outcome.fewestRepeats->groups;
        document.history.add({"2026-11-" + std::to_string(10 + r), grouping}, rounds);
    }
    return document;
}

} // namespace kelvora::grouping_instances
