#pragma once

#include "ballot/engine/VoterRoll.h"

#include "core/RunnerRandom.h"
#include "core/VoteList.h"
#include "core/VoteTallies.h"

#include <vector>

namespace kelvora {

// One class vote at the teacher's PC: the voters come one at a time and vote on every
// vote item with the number keys. Counts of a damaged file are taken as far as the
// tables go (items 1..5, answers 0..10).
class VoteSession {
public:
    // What a key press in the voting stage did.
    enum class Key { Ignored, NextItem, VoterDone };
    // Added to every item with answers by the test fill, and where the voter counter jumps.
    static constexpr int TestFillVotes = 300;

    VoteSession(const VoteList& votes, VoterRoll voters);

    // The items (1-based) that have no answers: no key can vote on them, so a vote with
    // such an item must not start.
    static std::vector<int> itemsWithoutAnswers(const VoteList& votes);

    int voterCount() const { return voters_.count(); }
    const VoterRoll& voters() const { return voters_; }
    int itemCount() const { return itemCount_; }
    // 0 before the first voter.
    int voterNumber() const { return voterNumber_; }
    // 0-based item the voter is on.
    int currentItem() const { return currentItem_; }
    const VoteList& votes() const { return votes_; }
    const VoteTallies& tallies() const { return tallies_; }

    // The next voter's turn: the counter goes up by one and the first item is shown.
    // False when every voter has voted.
    bool nextVoter();
    bool votingOver() const { return voterNumber_ > voterCount(); }
    // The name of voter k (1-based); empty beyond the roll.
    std::string voterName(int k) const;

    // A key in the voting stage: '1'..'9' vote for answers 1..9, '0' for answer 10 of the
    // current item; a key whose answer the item does not have, and any other key, is
    // ignored, and so is every key before the first voter's turn.
    Key press(char key);

    // 300 votes on every item with answers, each for a random answer, and the counter set
    // past every voter of a class below 301.
    void fillTestVotes(RunnerRandom& random);

private:
    VoteList votes_;
    VoterRoll voters_;
    int itemCount_;
    VoteTallies tallies_;
    int voterNumber_ = 0;
    int currentItem_ = 0;
};

} // namespace kelvora
