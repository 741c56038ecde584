/*
 * Counts one class's votes: nextVoter() starts a turn at the first item, and press() then adds to
 * the tallies and moves on until it reports VoterDone. Item and answer counts are read through
 * VoteBounds, not from the file's own fields.
 */
#include "ballot/engine/VoteSession.h"

#include "core/VoteBounds.h"

namespace kelvora {

VoteSession::VoteSession(const VoteList& votes, VoterRoll voters)
    : votes_(votes)
    , voters_(std::move(voters))
    , itemCount_(VoteBounds::itemCount(votes))
{
}

std::vector<int> VoteSession::itemsWithoutAnswers(const VoteList& votes)
{
    std::vector<int> items;
    for (int item = 0; item < VoteBounds::itemCount(votes); ++item)
        if (VoteBounds::answerCount(votes, item) == 0)
            items.push_back(item + 1);
    return items;
}

bool VoteSession::nextVoter()
{
    ++voterNumber_;
    currentItem_ = 0;
    return !votingOver();
}

std::string VoteSession::voterName(int k) const
{
    return k >= 1 && k <= voterCount() ? voters_.names[static_cast<std::size_t>(k - 1)] : std::string();
}

VoteSession::Key VoteSession::press(char key)
{
    if (key < '0' || key > '9' || voterNumber_ < 1)
        return Key::Ignored;
    // Key '0' stands for the tenth answer, so on an item with three answers it is ignored like
    // '4'.
    const int answer = key == '0' ? 10 : key - '0';
    if (answer > VoteBounds::answerCount(votes_, currentItem_))
        return Key::Ignored;
    ++tallies_.at(currentItem_, answer - 1);
    if (currentItem_ < itemCount_ - 1) {
        ++currentItem_;
        return Key::NextItem;
    }
    // The last item stays current until nextVoter(), so no further key may be passed in before
    // that.
    return Key::VoterDone;
}

void VoteSession::fillTestVotes(RunnerRandom& random)
{
    // The voter whose turn it is still votes; the next nextVoter() then makes 301, past a class of
    // 3.
    voterNumber_ = TestFillVotes;
    for (int item = 0; item < itemCount_; ++item) {
        const int answers = VoteBounds::answerCount(votes_, item);
        if (answers == 0)
            continue;
        for (int vote = 0; vote < TestFillVotes; ++vote)
            ++tallies_.at(item, random.pick(answers));
    }
}

} // namespace kelvora
