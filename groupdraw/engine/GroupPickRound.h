#pragma once

#include "core/RunnerRandom.h"

#include <vector>

namespace kelvora {

// One round of "한 명 뽑기": every student of the class is picked once, in a drawn order,
// before anyone is picked again. The round goes on from the picks a file kept, so the next
// lesson continues where the last one stopped.
class GroupPickRound {
public:
    struct Pick {
        // The student picked, as a 0-based list position; -1 for a class without students.
        int position = -1;
        // Everyone had had a turn: the earlier picks were cleared before this one.
        bool newRound = false;
    };

    // `picked`: the round so far, as positions. Positions outside the class and repeats
    // are dropped, so a file edited since never breaks the round.
    GroupPickRound(int students, const std::vector<int>& picked);

    // Draws one student not yet picked in this round (one pick from `random` over those
    // left, in list order); when everyone had a turn a new round begins first.
    Pick next(RunnerRandom& random);

    int students() const { return students_; }
    const std::vector<int>& picked() const { return picked_; }
    // Those not yet picked in this round, in list order.
    std::vector<int> remaining() const;
    bool everyoneHadATurn() const { return students_ > 0 && static_cast<int>(picked_.size()) == students_; }

private:
    int students_;
    std::vector<int> picked_;
    std::vector<bool> taken_;
};

} // namespace kelvora
