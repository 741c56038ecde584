/*
 * Steps the reveal of one item's tallies as a state machine driven by timers. prepare() sets up
 * the rows and must come before start(), which chooses the mode and starts its first timers; from
 * then on fire() carries out one step at a time. The quick mode repeats a single timer until no
 * bar moves. The suspense mode cycles from pick to climb to reveal and back, with the blink
 * running beside it, until pick finds no answer left and finishes.
 */
#include "core/VoteRevealRules.h"

#include "core/VoteList.h"
#include "core/VoteRanking.h"

#include <algorithm>
#include <optional>

namespace kelvora {

VoteRevealRules::VoteRevealRules(VoteRevealTiming timing) : timing_(timing) { }

void VoteRevealRules::prepare(const std::vector<int>& tallies, int barMaximum)
{
    const std::size_t count = std::min<std::size_t>(tallies.size(), VoteList::MaxAnswers);
    rows_.assign(count, Row {});
    int highest = 0;
    for (std::size_t j = 0; j < count; ++j) {
        rows_[j].tally = tallies[j];
        highest = std::max(highest, tallies[j]);
    }
    // The floor of 1 keeps the scale usable as a divisor. Tallies of 3 and 12 with a maximum of 10
    // give 12.
    barScale_ = std::max({barMaximum, highest, 1});
    // Stopping leaves the start counts alone, so the next start still shows up as a changed count.
    stop();
    started_ = false;
    finished_ = false;
    blinkHidden_ = false;
    level_ = 0;
    target_ = 0;
}

void VoteRevealRules::start(Mode mode)
{
    mode_ = mode;
    started_ = true;
    if (mode == Mode::Quick) {
        startTimer(Timer::Quick, timing_.quickStepMs);
        return;
    }
    level_ = 0;
    target_ = 0;
    blinkHidden_ = false;
    for (Row& row : rows_)
        row.rankShown = false;
    startTimer(Timer::Blink, timing_.blinkShownMs);
    startTimer(Timer::Pick, timing_.pickMs);
}

void VoteRevealRules::stop()
{
    for (TimerState& timer : timers_) {
        timer.running = false;
        timer.intervalMs = 0;
    }
}

bool VoteRevealRules::anyTimerRunning() const
{
    return std::any_of(timers_.begin(), timers_.end(), [](const TimerState& t) { return t.running; });
}

VoteRevealRules::Sound VoteRevealRules::fire(Timer which)
{
    if (!timer(which).running)
        return Sound::None;
    switch (which) {
    case Timer::Quick:
        return quickStep();
    case Timer::Blink:
        blink();
        return Sound::None;
    case Timer::Pick:
        // Pick and Reveal fire once per round; left running, they would go on repeating at their
        // interval.
        stopTimer(Timer::Pick);
        pick();
        return Sound::None;
    case Timer::Climb:
        return climb();
    case Timer::Reveal:
        stopTimer(Timer::Reveal);
        return reveal();
    }
    return Sound::None;
}

VoteRevealRules::Sound VoteRevealRules::quickStep()
{
    bool moved = false;
    for (Row& row : rows_) {
        if (row.position < row.tally) {
            ++row.position;
            moved = true;
        } else {
            // This brings a bar with a negative tally down from 0 to that tally, so it cannot keep
            // the reveal going.
            row.position = row.tally;
        }
    }
    rank();
    // The end comes one step after the last rise: tallies 2 and 1 finish on the third step.
    if (!moved) {
        stopTimer(Timer::Quick);
        finished_ = true;
    }
    return Sound::ShowResult;
}

void VoteRevealRules::blink()
{
    blinkHidden_ = !blinkHidden_;
    for (Row& row : rows_) {
        if (blinkHidden_ && !row.rankShown)
            row.answerShown = false;
        else if (!blinkHidden_)
            row.answerShown = true;
    }
    // The two phases differ in length, so the timer is restarted with the new interval on each
    // change.
    startTimer(Timer::Blink, blinkHidden_ ? timing_.blinkHiddenMs : timing_.blinkShownMs);
}

void VoteRevealRules::pick()
{
    std::optional<int> next;
    for (const Row& row : rows_) {
        // Comparing with >= lets a tally equal to the last revealed one be picked again: 4, 2, 4
        // is picked as 2, 4, 4. The strict < finds the lowest tally remaining.
        if (!row.rankShown && row.tally >= level_ && (!next || row.tally < *next))
            next = row.tally;
    }
    if (!next) {
        finish();
        return;
    }
    target_ = *next;
    startTimer(Timer::Climb, timing_.climbStartMs);
}

VoteRevealRules::Sound VoteRevealRules::climb()
{
    for (const Row& row : rows_) {
        // The arrival is noticed on the step after the bar gets there. A target of 0 is met on the
        // first step, before any bar moves.
        if (!row.rankShown && row.position == target_ && row.tally == target_) {
            stopTimer(Timer::Climb);
            startTimer(Timer::Reveal, timing_.revealMs);
            return Sound::None;
        }
    }
    std::optional<int> risen;
    for (Row& row : rows_) {
        // Bars still rising started together at 0 and gain one per step, so they share one height
        // and the last one read stands for all.
        if (row.position < row.tally)
            risen = ++row.position;
        else
            row.position = row.tally;
    }
    rank();
    if (risen) {
        const int left = std::max(0, target_ - *risen);
        // With the default timing, 9 units left gives 800 - 75 x 9 = 125 ms and 0 left gives 800
        // ms. Further away the timer is not touched and keeps its starting interval.
        if (left < timing_.climbSlowUnits)
            startTimer(Timer::Climb, timing_.climbSlowestMs - timing_.climbSlowStepMs * left);
    }
    return Sound::ShowResult;
}

VoteRevealRules::Sound VoteRevealRules::reveal()
{
    for (Row& row : rows_) {
        if (!row.rankShown && row.tally == target_) {
            row.rankShown = true;
            row.justRevealed = true;
            // Only one of several equal tallies is revealed per round; the next pick finds the
            // others.
            break;
        }
    }
    level_ = target_;
    startTimer(Timer::Pick, timing_.pickMs);
    return Sound::ResultBang;
}

void VoteRevealRules::finish()
{
    // Ranking also clears the mark of the last answer revealed, which no further climb step would
    // do.
    rank();
    stopTimer(Timer::Blink);
    blinkHidden_ = false;
    // An answer whose count is below every result (only a damaged file has one) is never
    // revealed; it must not stay hidden where the blink left it.
    for (Row& row : rows_)
        row.answerShown = true;
    finished_ = true;
}

void VoteRevealRules::rank()
{
    std::vector<int> values;
    values.reserve(rows_.size());
    for (const Row& row : rows_)
        values.push_back(row.position);
    // Ranks follow the bars' current positions, so the labels change as bars overtake others that
    // have stopped.
    const std::vector<int> ranks = VoteRanking::ranks(values);
    for (std::size_t j = 0; j < rows_.size(); ++j) {
        rows_[j].rank = ranks[j];
        rows_[j].justRevealed = false;
    }
}

std::string VoteRevealRules::rankText(int row) const
{
    const Row& shown = rows_.at(static_cast<std::size_t>(row));
    return shown.justRevealed ? RevealMark : VoteRanking::label(shown.rank);
}

VoteRevealRules::Rgb VoteRevealRules::barColour(int value, int scale)
{
    const int bounded = std::max(scale, 1);
    // Widening before the multiplication keeps value x 100 from overflowing an int. A value of 3
    // on a scale of 4 gives p = 75, so red 75 and green 150.
    const long long p = static_cast<long long>(std::clamp(value, 0, bounded)) * 100 / bounded;
    return {static_cast<int>(p), static_cast<int>(2 * p), 1};
}

void VoteRevealRules::startTimer(Timer which, int intervalMs)
{
    TimerState& timer = timers_[static_cast<std::size_t>(which)];
    timer.running = true;
    timer.intervalMs = intervalMs;
    // Counting even a start with an unchanged interval is what tells the screen to begin again
    // from zero.
    ++timer.starts;
}

void VoteRevealRules::stopTimer(Timer which)
{
    TimerState& timer = timers_[static_cast<std::size_t>(which)];
    timer.running = false;
    timer.intervalMs = 0;
}

} // namespace kelvora
