/*
 * Draws students without repeats until the class is used up, then starts over. picked_ keeps the
 * order of the picks and taken_ marks the same positions for lookup, so the two change together.
 */
#include "groupdraw/engine/GroupPickRound.h"

#include <algorithm>

namespace kelvora {

GroupPickRound::GroupPickRound(int students, const std::vector<int>& picked)
    : students_(std::max(students, 0))
    , taken_(static_cast<std::size_t>(students_), false)
{
    for (int position : picked) {
        // Dropping repeats keeps the size of picked_ equal to the number of students picked, which
        // everyoneHadATurn relies on: 3 students with {2, 5, 2} leave {2}.
        if (position < 0 || position >= students_ || taken_[static_cast<std::size_t>(position)])
            continue;
        taken_[static_cast<std::size_t>(position)] = true;
        picked_.push_back(position);
    }
}

std::vector<int> GroupPickRound::remaining() const
{
    std::vector<int> left;
    for (int position = 0; position < students_; ++position)
        if (!taken_[static_cast<std::size_t>(position)])
            left.push_back(position);
    return left;
}

GroupPickRound::Pick GroupPickRound::next(RunnerRandom& random)
{
    Pick pick;
    if (students_ == 0)
        return pick;
    if (everyoneHadATurn()) {
        picked_.clear();
        std::fill(taken_.begin(), taken_.end(), false);
        pick.newRound = true;
    }
    // Never empty here, because a full round was just cleared and a class of 0 returned earlier.
    const std::vector<int> left = remaining();
    pick.position = left[static_cast<std::size_t>(random.pick(static_cast<int>(left.size())))];
    taken_[static_cast<std::size_t>(pick.position)] = true;
    picked_.push_back(pick.position);
    return pick;
}

} // namespace kelvora
