#pragma once

#include "core/VoteRevealTiming.h"

#include <array>
#include <string>
#include <vector>

namespace kelvora {

// What the result screen does while it reveals the tallies of one vote item, without any
// window: the bars, their counts and ranks, which answers are revealed, which timers run
// at which interval and which sound each step plays. The screen starts its timers as
// timer() says and calls fire() when one of them fires.
//
// Quick reveal: every 70 ms each bar below its tally goes up by one; it ends on the first
// step in which no bar moved. Suspense reveal: the answers are revealed one at a time from
// the lowest tally to the highest (equal tallies in answer order); the bars climb to the
// next result, slowing down over its last ten units, and the unrevealed answers blink.
//
// Bars are drawn against barScale(): the bar maximum handed in, or the highest tally when
// that is higher (a maximum of 0, or tallies beyond it, would leave a bar that can never
// reach its tally). Counts and ranks always follow the bars' values, up to the tallies.
class VoteRevealRules {
public:
    enum class Mode { Quick, Suspense };
    enum class Timer { Quick, Blink, Pick, Climb, Reveal };
    static constexpr int TimerCount = 5;
    enum class Sound { None, ShowResult, ResultBang };

    struct Row {
        int tally = 0;
        // The bar's value, shown as the count.
        int position = 0;
        int rank = 1;
        // The rank label is visible: always in the quick reveal, once revealed in the
        // suspense reveal.
        bool rankShown = true;
        // The answer label is visible (unrevealed answers blink).
        bool answerShown = true;
        // Just revealed: the rank label reads "▷▷" until the next ranking.
        bool justRevealed = false;
    };

    // A timer restarts from zero whenever `starts` changes; one that keeps running with
    // the same count goes on repeating at its interval.
    struct TimerState {
        bool running = false;
        int intervalMs = 0;
        int starts = 0;
    };

    struct Rgb {
        int red = 0;
        int green = 0;
        int blue = 0;
        bool operator==(const Rgb&) const = default;
    };

    static constexpr const char* RevealMark = "▷▷";

    explicit VoteRevealRules(VoteRevealTiming timing = {});

    // Fresh rows for one vote item: one per answer (at most ten tallies are taken), every
    // bar at 0, every rank "1st", every timer stopped.
    void prepare(const std::vector<int>& tallies, int barMaximum);
    void start(Mode mode);
    // Stops every timer where the reveal stands.
    void stop();
    // One timer fired; returns the sound the step plays. A timer that is not running is
    // ignored.
    Sound fire(Timer timer);

    const std::vector<Row>& rows() const { return rows_; }
    // "1st", "2nd"... or "▷▷" for an answer just revealed.
    std::string rankText(int row) const;
    int barScale() const { return barScale_; }
    const TimerState& timer(Timer timer) const { return timers_[static_cast<std::size_t>(timer)]; }
    bool anyTimerRunning() const;
    bool started() const { return started_; }
    // The reveal has reached its end ("Next ▷" may be offered).
    bool finished() const { return finished_; }
    Mode mode() const { return mode_; }
    // Suspense state: the tally of the last revealed answer, and the one climbed to.
    int level() const { return level_; }
    int target() const { return target_; }

    // The fill colour of a bar: p = value x 100 / scale (clamped to 0..100), red p,
    // green 2p, blue 1.
    static Rgb barColour(int value, int scale);

private:
    Sound quickStep();
    void blink();
    void pick();
    Sound climb();
    Sound reveal();
    void rank();
    void finish();
    void startTimer(Timer timer, int intervalMs);
    void stopTimer(Timer timer);

    VoteRevealTiming timing_;
    std::vector<Row> rows_;
    int barScale_ = 1;
    std::array<TimerState, TimerCount> timers_ {};
    Mode mode_ = Mode::Quick;
    bool started_ = false;
    bool finished_ = false;
    bool blinkHidden_ = false;
    int level_ = 0;
    int target_ = 0;
};

} // namespace kelvora
