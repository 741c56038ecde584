/*
 * Checks how the vote bars rise and the ranks appear, without a window or real time. The rules
 * never wait themselves: they expose timers with an interval, a running flag and a start count,
 * and change state when fire is called. RevealClock plays the event loop by firing whichever timer
 * is due next and recording each event, while some tests call fire directly to look at single
 * steps. The order is prepare, start with a mode, then fire until finished. The last tests cover
 * bar scale, colours and the limits put on counts read from a file.
 */
#include "core/VoteRevealRules.h"
#include "core/VoteBounds.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

using namespace kelvora;
using Timer = VoteRevealRules::Timer;
using Sound = VoteRevealRules::Sound;

namespace {

// Runs the rules' timers on a clock of its own: each timer fires at its interval after it
// was (re)started, the earliest first, as a window's event loop would fire them.
class RevealClock {
public:
    // intervalMs is the wait that led up to this event, not the one that follows it.
    struct Event {
        long atMs;
        Timer timer;
        int intervalMs;
        Sound sound;
    };

    // The rules are held by reference and must outlive the clock. They have to be started before
    // run is called, or there is nothing to fire.
    explicit RevealClock(VoteRevealRules& rules) : rules_(rules) { }

    // Fires timers until none runs or `limitMs` have passed; returns the events.
    // `afterEach` looks at the rules after every event.
    std::vector<Event> run(long limitMs = 10'000'000, const std::function<void()>& afterEach = {})
    {
        // limitMs is measured from the clock's zero, not from this call, and an event due exactly
        // at the limit still fires.
        std::vector<Event> events;
        syncTimers();
        while (true) {
            std::optional<std::size_t> next;
            // The strict comparison lets the timer with the lower index go first when two are due
            // at the same time.
            for (std::size_t t = 0; t < due_.size(); ++t)
                if (due_[t] && (!next || *due_[t] < *due_[*next]))
                    next = t;
            if (!next || *due_[*next] > limitMs)
                break;
            now_ = *due_[*next];
            const auto timer = static_cast<Timer>(*next);
            // Interval and start count are copied before firing, because fire may change both. The
            // start count later tells a restart from a timer that simply runs on.
            const int interval = rules_.timer(timer).intervalMs;
            const int startsBefore = rules_.timer(timer).starts;
            const Sound sound = rules_.fire(timer);
            events.push_back({now_, timer, interval, sound});
            if (afterEach)
                afterEach();
            // A repeating timer that was not restarted comes round again.
            if (rules_.timer(timer).running && rules_.timer(timer).starts == startsBefore)
                due_[*next] = now_ + rules_.timer(timer).intervalMs;
            else
                due_[*next].reset();
            // Schedules timers that this event started or restarted, including the fired one,
            // whose due time was just dropped in that case.
            syncTimers();
        }
        return events;
    }

    long now() const { return now_; }

private:
    void syncTimers()
    {
        // A stopped timer loses its due time, a newly started one is due a full interval from now
        // even if it was already waiting, and one that merely runs on keeps its time.
        for (std::size_t t = 0; t < due_.size(); ++t) {
            const auto& state = rules_.timer(static_cast<Timer>(t));
            if (!state.running)
                due_[t].reset();
            else if (state.starts != starts_[t])
                due_[t] = now_ + state.intervalMs;
            // Without this, each sync would take a running timer for a restarted one and push its
            // due time back again.
            starts_[t] = state.starts;
        }
    }

    VoteRevealRules& rules_;
    long now_ = 0;
    std::array<std::optional<long>, VoteRevealRules::TimerCount> due_ {};
    std::array<int, VoteRevealRules::TimerCount> starts_ {};
};

std::vector<std::string> rankTexts(const VoteRevealRules& rules)
{
    std::vector<std::string> texts;
    for (int j = 0; j < static_cast<int>(rules.rows().size()); ++j)
        texts.push_back(rules.rankText(j));
    return texts;
}

std::vector<int> positions(const VoteRevealRules& rules)
{
    std::vector<int> values;
    for (const auto& row : rules.rows())
        values.push_back(row.position);
    return values;
}

// The rows revealed by each reveal step, in order.
std::vector<int> revealOrder(VoteRevealRules& rules)
{
    std::vector<int> order;
    std::vector<bool> seen(rules.rows().size(), false);
    // seen keeps a row from being entered twice. The rules must already be started in Suspense
    // mode: prepare leaves the ranks shown, so otherwise every row would be entered at the first
    // event.
    RevealClock(rules).run(10'000'000, [&] {
        for (std::size_t j = 0; j < rules.rows().size(); ++j) {
            if (rules.rows()[j].rankShown && !seen[j]) {
                seen[j] = true;
                order.push_back(static_cast<int>(j));
            }
        }
    });
    return order;
}

} // namespace

TEST(VoteRevealRules, QuickRevealReachesTheTalliesAndRanksThem)
{
    // Every bar rises by one a step until it reaches its own tally, and one more step finds
    // nothing left to raise and ends the run. So {5, 3, 5} takes 5 + 1 = 6 steps, and all zeros
    // take 1.
    const struct {
        std::vector<int> tallies;
        int maximum;
        std::vector<std::string> ranks;
        int steps;
    } cases[] = {
        {{5, 3, 5}, 5, {"1st", "3rd", "1st"}, 6},
        {{0, 0, 0}, 3, {"1st", "1st", "1st"}, 1},
        {{4}, 4, {"1st"}, 5},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         55,
         {"10th", "9th", "8th", "7th", "6th", "5th", "4th", "3rd", "2nd", "1st"},
         11},
        // More votes than the bar maximum (after the test fill) and a maximum of 0.
        {{7, 2}, 3, {"1st", "2nd"}, 8},
        {{2, 0}, 0, {"1st", "2nd"}, 3},
    };
    for (const auto& c : cases) {
        VoteRevealRules rules;
        rules.prepare(c.tallies, c.maximum);
        // Before the start all bars stand at 0, so every answer ties for first place.
        EXPECT_EQ(rankTexts(rules), std::vector<std::string>(c.tallies.size(), "1st"));
        rules.start(VoteRevealRules::Mode::Quick);
        RevealClock clock(rules);
        const auto events = clock.run();
        EXPECT_TRUE(rules.finished());
        EXPECT_FALSE(rules.anyTimerRunning());
        EXPECT_EQ(positions(rules), c.tallies);
        EXPECT_EQ(rankTexts(rules), c.ranks);
        ASSERT_EQ(static_cast<int>(events.size()), c.steps);
        for (const auto& event : events) {
            EXPECT_EQ(event.timer, Timer::Quick);
            EXPECT_EQ(event.intervalMs, 70);
            EXPECT_EQ(event.sound, Sound::ShowResult);
        }
    }
}

TEST(VoteRevealRules, QuickRanksFollowTheBarsWhileTheyRise)
{
    VoteRevealRules rules;
    rules.prepare({1, 3, 2}, 3);
    rules.start(VoteRevealRules::Mode::Quick);
    // After one step the bars are 1, 1, 1 and all tie. After the second the first bar has stopped
    // at 1 while the others reach 2, which makes it third.
    rules.fire(Timer::Quick);
    EXPECT_EQ(rankTexts(rules), (std::vector<std::string> {"1st", "1st", "1st"}));
    rules.fire(Timer::Quick);
    EXPECT_EQ(positions(rules), (std::vector<int> {1, 2, 2}));
    EXPECT_EQ(rankTexts(rules), (std::vector<std::string> {"3rd", "1st", "1st"}));
    EXPECT_FALSE(rules.finished());
}

TEST(VoteRevealRules, SuspenseRevealsFromTheLowestTallyInAnswerOrder)
{
    // For {4, 0, 4, 1} the 0 at index 1 comes first, then the 1 at index 3, then the two 4s in
    // answer order: 1, 3, 0, 2.
    const struct {
        std::vector<int> tallies;
        std::vector<int> order;
        std::vector<std::string> ranks;
    } cases[] = {
        {{5, 3, 5}, {1, 0, 2}, {"1st", "3rd", "1st"}},
        {{0, 0, 0}, {0, 1, 2}, {"1st", "1st", "1st"}},
        {{2, 12}, {0, 1}, {"2nd", "1st"}},
        {{4, 0, 4, 1}, {1, 3, 0, 2}, {"1st", "4th", "1st", "3rd"}},
        {{9}, {0}, {"1st"}},
    };
    for (const auto& c : cases) {
        VoteRevealRules rules(VoteRevealTiming {});
        rules.prepare(c.tallies, 12);
        rules.start(VoteRevealRules::Mode::Suspense);
        // Starting in this mode hides the ranks that prepare had left shown.
        for (const auto& row : rules.rows())
            EXPECT_FALSE(row.rankShown);
        // This call also runs the rules to their end, which the checks below depend on.
        EXPECT_EQ(revealOrder(rules), c.order);
        EXPECT_TRUE(rules.finished());
        EXPECT_FALSE(rules.anyTimerRunning());
        EXPECT_EQ(positions(rules), c.tallies);
        EXPECT_EQ(rankTexts(rules), c.ranks);
        for (const auto& row : rules.rows())
            EXPECT_TRUE(row.answerShown && row.rankShown);
    }
}

TEST(VoteRevealRules, SuspenseWithoutVotesRevealsWithoutClimbing)
{
    VoteRevealRules rules;
    rules.prepare({0, 0, 0}, 3);
    rules.start(VoteRevealRules::Mode::Suspense);
    RevealClock clock(rules);
    const auto events = clock.run();
    int bangs = 0;
    for (const auto& event : events) {
        // ShowResult goes with a rising bar, and with all tallies at 0 none rises. Only the three
        // reveals are heard.
        EXPECT_NE(event.sound, Sound::ShowResult);
        bangs += event.sound == Sound::ResultBang;
    }
    // The total checked next is 3 * 3050 + 2000 = 11150 ms. The blink timer runs alongside and
    // adds nothing to it.
    EXPECT_EQ(bangs, 3);
    // Each answer a pick, a first climb check and a reveal apart, and a last pick to end.
    EXPECT_EQ(clock.now(), 3 * (2000 + 50 + 1000) + 2000);
}

TEST(VoteRevealRules, SuspenseClimbSlowsDownNearEachResult)
{
    VoteRevealRules rules;
    rules.prepare({2, 12}, 12);
    rules.start(VoteRevealRules::Mode::Suspense);
    RevealClock clock(rules);
    // Close to the target the wait is 800 ms less 75 for each unit left: 725 with one left, 125
    // with nine left. The first climb after a pick waits 50.
    std::vector<int> climbIntervals;
    bool firstRevealedBeforeTwelve = false;
    const auto events = clock.run(10'000'000, [&] {
        // The second bar must still be below its 12 votes when the first answer is revealed, which
        // shows that the climb pauses at 2.
        if (rules.rows()[0].rankShown && rules.rows()[1].position < 12)
            firstRevealedBeforeTwelve = true;
    });
    for (const auto& event : events) {
        if (event.timer == Timer::Climb)
            climbIntervals.push_back(event.intervalMs);
    }
    // To 2: 50, then 725 (one unit left), 800 (at the result), then the check that stops.
    // To 12 after the reveal: fast again while far, then 125 ... 800 over the last ten units.
    const std::vector<int> expected = {50, 725, 800, 50, 125, 200, 275, 350, 425, 500, 575, 650, 725, 800};
    EXPECT_EQ(climbIntervals, expected);
    EXPECT_EQ(rules.target(), 12);
    EXPECT_TRUE(firstRevealedBeforeTwelve);
    EXPECT_EQ(rankTexts(rules), (std::vector<std::string> {"2nd", "1st"}));
}

TEST(VoteRevealRules, RevealedAnswerReadsTheMarkUntilTheNextRanking)
{
    VoteRevealRules rules;
    rules.prepare({0, 2}, 2);
    rules.start(VoteRevealRules::Mode::Suspense);
    rules.fire(Timer::Pick);
    EXPECT_TRUE(rules.timer(Timer::Climb).running);
    // The lowest tally is 0 and the level already stands there, so the climb raises nothing and
    // starts the reveal timer.
    rules.fire(Timer::Climb);
    EXPECT_TRUE(rules.timer(Timer::Reveal).running);
    EXPECT_EQ(rules.fire(Timer::Reveal), Sound::ResultBang);
    EXPECT_TRUE(rules.rows()[0].rankShown);
    EXPECT_EQ(rules.rankText(0), VoteRevealRules::RevealMark);
    EXPECT_FALSE(rules.rows()[1].rankShown);
    EXPECT_EQ(rules.level(), 0);
    rules.fire(Timer::Pick);
    EXPECT_EQ(rules.target(), 2);
    // The level now rises above 0, so the second answer overtakes the first. The new ranking
    // replaces the mark with "2nd".
    EXPECT_EQ(rules.fire(Timer::Climb), Sound::ShowResult);
    EXPECT_EQ(rules.rankText(0), "2nd");
}

TEST(VoteRevealRules, UnrevealedAnswersBlink)
{
    VoteRevealRules rules;
    rules.prepare({0, 3}, 3);
    rules.start(VoteRevealRules::Mode::Suspense);
    // Answers stay visible for 400 ms and hidden for 150 ms; each blink switches both the state
    // and the wait.
    EXPECT_EQ(rules.timer(Timer::Blink).intervalMs, 400);
    rules.fire(Timer::Blink);
    EXPECT_EQ(rules.timer(Timer::Blink).intervalMs, 150);
    EXPECT_FALSE(rules.rows()[0].answerShown);
    EXPECT_FALSE(rules.rows()[1].answerShown);
    rules.fire(Timer::Blink);
    EXPECT_EQ(rules.timer(Timer::Blink).intervalMs, 400);
    EXPECT_TRUE(rules.rows()[0].answerShown);
    EXPECT_TRUE(rules.rows()[1].answerShown);

    // The first answer has 0 votes, so one pick, one climb and one reveal are enough to uncover
    // it. From then on the blink leaves it visible and hides only the second.
    rules.fire(Timer::Pick);
    rules.fire(Timer::Climb);
    rules.fire(Timer::Reveal);
    rules.fire(Timer::Blink);
    EXPECT_TRUE(rules.rows()[0].answerShown);
    EXPECT_FALSE(rules.rows()[1].answerShown);
}

TEST(VoteRevealRules, StopHaltsEveryTimerAndPrepareStartsAfresh)
{
    VoteRevealRules rules;
    rules.prepare({5, 3}, 5);
    rules.start(VoteRevealRules::Mode::Suspense);
    // By 2500 ms the pick at 2000 and the first climb at 2050 have fired, but the target of 3 is
    // not reached, so timers are still running.
    RevealClock(rules).run(2500);
    EXPECT_TRUE(rules.anyTimerRunning());
    rules.stop();
    EXPECT_FALSE(rules.anyTimerRunning());
    // Firing a stopped timer has to do nothing, since an event may still arrive after the stop.
    // The reveal also stays unfinished.
    EXPECT_EQ(rules.fire(Timer::Climb), Sound::None);
    EXPECT_EQ(rules.fire(Timer::Pick), Sound::None);
    EXPECT_FALSE(rules.finished());

    rules.prepare({5, 3}, 5);
    // A second prepare with the same tallies drops the progress made: bars at 0, ranks shown and
    // not started.
    EXPECT_EQ(positions(rules), (std::vector<int> {0, 0}));
    EXPECT_TRUE(rules.rows()[0].rankShown);
    EXPECT_EQ(rankTexts(rules), (std::vector<std::string> {"1st", "1st"}));
    EXPECT_FALSE(rules.started());
}

TEST(VoteRevealRules, DamagedCountsStayInsideTheRows)
{
    VoteRevealRules rules;
    // Only ten rows are kept of the 14 tallies given.
    rules.prepare(std::vector<int>(14, 1), 1);
    EXPECT_EQ(rules.rows().size(), 10u);
    // A negative count (only a damaged file has one) is never climbed to and the reveal
    // still ends.
    rules.prepare({-4, 2}, 2);
    rules.start(VoteRevealRules::Mode::Suspense);
    RevealClock(rules).run();
    EXPECT_TRUE(rules.finished());
    // The bar still ends on its tally of -4, although no climb led there.
    EXPECT_EQ(positions(rules), (std::vector<int> {-4, 2}));
    EXPECT_TRUE(rules.rows()[0].answerShown);
}

TEST(VoteRevealRules, BarScaleAndColour)
{
    // The scale is the largest of the given maximum, the highest tally and 1. So {7, 2} with a
    // maximum of 3 gives 7, and the lower bound of 1 keeps the scale from being 0 when there are
    // no votes.
    const struct {
        std::vector<int> tallies;
        int maximum;
        int scale;
    } scales[] = {
        {{0, 0}, 0, 1}, {{4, 1}, 0, 4}, {{7, 2}, 3, 7}, {{2, 1}, 10, 10}, {{}, 0, 1},
    };
    for (const auto& c : scales) {
        VoteRevealRules rules;
        rules.prepare(c.tallies, c.maximum);
        EXPECT_EQ(rules.barScale(), c.scale);
    }
    using Rgb = VoteRevealRules::Rgb;
    // The share of the maximum, in whole percent and held between 0 and 100, gives red, and twice
    // that gives green. For 1 of 3 this is 33 and 66. A maximum of 0 gives the full colour instead
    // of a division by zero.
    EXPECT_EQ(VoteRevealRules::barColour(0, 10), (Rgb {0, 0, 1}));
    EXPECT_EQ(VoteRevealRules::barColour(3, 10), (Rgb {30, 60, 1}));
    EXPECT_EQ(VoteRevealRules::barColour(1, 3), (Rgb {33, 66, 1}));
    EXPECT_EQ(VoteRevealRules::barColour(10, 10), (Rgb {100, 200, 1}));
    EXPECT_EQ(VoteRevealRules::barColour(12, 10), (Rgb {100, 200, 1}));
    EXPECT_EQ(VoteRevealRules::barColour(-3, 10), (Rgb {0, 0, 1}));
    EXPECT_EQ(VoteRevealRules::barColour(5, 0), (Rgb {100, 200, 1}));
}

TEST(VoteBounds, CountsOfADamagedListStayInsideTheTables)
{
    VoteList votes;
    // The item count is held between 1 and 5, so even 0 or -2 leaves one item to show.
    const struct {
        int count;
        int items;
    } items[] = {{1, 1}, {5, 5}, {0, 1}, {-2, 1}, {9, 5}};
    for (const auto& c : items) {
        votes.count = c.count;
        EXPECT_EQ(VoteBounds::itemCount(votes), c.items);
    }
    // The answer count is held between 0 and 10; unlike the items, it may be empty.
    const struct {
        int answers;
        int used;
    } answers[] = {{0, 0}, {3, 3}, {10, 10}, {11, 10}, {-1, 0}};
    for (const auto& c : answers) {
        votes.items[2].answerCount = c.answers;
        EXPECT_EQ(VoteBounds::answerCount(votes, 2), c.used);
    }
    // An item index outside the five slots gives 0 answers, so a loop over them does not run.
    EXPECT_EQ(VoteBounds::answerCount(votes, 5), 0);
    EXPECT_EQ(VoteBounds::answerCount(votes, -1), 0);
}
