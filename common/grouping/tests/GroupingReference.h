#pragma once

#include "grouping/GroupingProblem.h"

#include <functional>
#include <vector>

namespace kelvora::test {

// A plain reference for the grouping search, written apart from it: every partition of a
// small class into groups of the right sizes, each checked rule by rule.
class GroupingReference {
public:
    explicit GroupingReference(const GroupingProblem& problem) : problem_(problem) { }

    // Calls `visit` with a group index per student for every grouping with the right sizes
    // (groups of equal size in one fixed order: each partition once).
    void forEachPartition(const std::function<void(const std::vector<int>&)>& visit) const;
    // Whether the grouping keeps every rule that is on (repeats counted apart).
    bool keepsAllButRepeats(const std::vector<int>& groupOf) const;
    int repeats(const std::vector<int>& groupOf) const;
    bool keeps(const std::vector<int>& groupOf) const;

    bool exists() const;
    // The fewest repeated pairs of a grouping that keeps every other rule; -1 when none does.
    int fewestRepeats() const;

private:
    const GroupingProblem& problem_;
};

} // namespace kelvora::test
