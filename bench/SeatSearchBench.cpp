// The engine's seat search against the plain search, case by case on the same draws.
// Run: build/bench/seat_search_bench
// Each row times the engine's search; its counters give the plain search's time on the same
// problem (plain_us, measured in the same run), ratio = engine / plain, both in processor
// time of the thread, the placements each made, and whether a seating was found. Where the plain search hit its step
// limit (plain_stopped = 1) its time is a lower bound and the ratio an upper one.
#include "bench/PlainSeatSearch.h"
#include "bench/SeatInstances.h"
#include "core/RunnerRandom.h"
#include "seating/SeatSearch.h"
#include "seating/SeatSearchProblem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace {

using namespace kelvora;
// Processor time of this thread: on a busy machine wall time counts the other programs too.
struct Clock {
    using time_point = std::chrono::nanoseconds;
    static time_point now()
    {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    }
};

// The generator state just before the engine's first draw.
constexpr std::uint32_t Seed = 20090305;
// Where the plain search is stopped: an hour of it would prove nothing more. On the large
// hard cases it would run for minutes; a smaller limit already shows how far off it is.
constexpr long long PlainStepLimit = 20'000'000;
constexpr long long LargePlainStepLimit = 200'000;
constexpr int LargeCase = 100;
// The plain search is repeated until it has run this long, for a steady mean.
constexpr auto PlainTimeToMeasure = std::chrono::milliseconds(100);

SeatSearchProblem drawProblem(const SeatInstance& instance)
{
    RunnerRandom random(Seed);
    return SeatSearchProblem::draw(instance.grid, instance.students, instance.studentCount, instance.rules, random);
}

double microsecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct Figures {
    SeatSearchResult result;
    double microseconds = 0;
};

// Runs in batches, the clock read once per batch: reading it costs more than a plain search
// of a small class.
template <class Search> Figures timeRuns(Search search)
{
    Figures figures;
    long long runs = 0;
    long long batch = 1;
    const auto start = Clock::now();
    do {
        for (long long i = 0; i < batch; ++i) {
            figures.result = search();
            benchmark::DoNotOptimize(figures.result);
        }
        runs += batch;
        batch *= 2;
    } while (Clock::now() - start < PlainTimeToMeasure);
    figures.microseconds = microsecondsSince(start) / static_cast<double>(runs);
    return figures;
}

// Each of the two exact searches alone, on the same problem: the depth-first search with
// about the bound it had before the solver came (the engine scales the share with the
// group's size: 81 million units for a full room), then giving up (own_undecided = 1), and
// the solver deciding every group from its start.
constexpr long long DepthFirstAlone = 1'000'000;

void compare(benchmark::State& state, const SeatInstance& instance, long long plainStepLimit = PlainStepLimit)
{
    const auto problem = drawProblem(instance);
    const auto plain = timeRuns([&] { return plainSeatSearch(problem, plainStepLimit); });
    const auto own = timeRuns([&] { return SeatSearch(problem, DepthFirstAlone, 0).run(); });
    const auto solver = timeRuns([&] { return SeatSearch(problem, 0).run(); });
    SeatSearchResult result;
    long long runs = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        result = SeatSearch(problem).run();
        benchmark::DoNotOptimize(result);
        ++runs;
    }
    const double engineMicroseconds = microsecondsSince(start) / static_cast<double>(std::max(runs, 1LL));

    state.SetLabel(instance.name);
    state.counters["students"] = instance.studentCount;
    state.counters["found"] = result.found ? 1 : 0;
    state.counters["steps"] = static_cast<double>(result.steps);
    state.counters["plain_steps"] = static_cast<double>(plain.result.steps);
    state.counters["plain_us"] = plain.microseconds;
    state.counters["plain_stopped"] = plain.result.boundReached ? 1 : 0;
    state.counters["ratio"] = engineMicroseconds / plain.microseconds;
    state.counters["own_us"] = own.microseconds;
    state.counters["own_undecided"] = own.result.boundReached ? 1 : 0;
    state.counters["solver_us"] = solver.microseconds;
    state.counters["solver_calls"] = static_cast<double>(solver.result.solverProofs);
    state.counters["undecided"] = result.boundReached ? 1 : 0;
    for (const auto* alone : {&own.result, &solver.result}) {
        if (!result.boundReached && !alone->boundReached &&
            (alone->found != result.found || (result.found && alone->seating != result.seating)))
            state.SkipWithError("the two searches disagree");
    }
    // A disagreement would make every figure here meaningless.
    if (!plain.result.boundReached &&
        (plain.result.found != result.found || (result.found && plain.result.seating != result.seating)))
        state.SkipWithError("the engine's seating differs from the plain search's");
}

void hardCase(benchmark::State& state, SeatInstance (*make)(int))
{
    const int size = static_cast<int>(state.range(0));
    compare(state, make(size), size > LargeCase ? LargePlainStepLimit : PlainStepLimit);
}

// Rule sets of the easy rooms, by benchmark argument.
SeatSearchRules easyRules(std::int64_t which)
{
    switch (which) {
    case 1:
        return {.noRepeatedDeskmate = true};
    case 2:
        return {.noSameSeat = true};
    case 3:
        return {.noRepeatedDeskmate = true, .noSameSeat = true};
    case 4:
        return {.noGender = true, .noRepeatedDeskmate = true, .noSameSeat = true};
    default:
        return {};
    }
}

// Arguments: rows, columns, students, rule set.
void easyRoom(benchmark::State& state)
{
    compare(state,
            seat_instances::easyRoom(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                     static_cast<int>(state.range(2)), easyRules(state.range(3))));
}

// The seating rules on top: a class of 30, a full room with kept-apart pairs, and rooms the
// rules leave exactly one seating or none.
void ruledClass(benchmark::State& state)
{
    compare(state, seat_instances::ruledClass());
}

void ruledFullRoom(benchmark::State& state)
{
    compare(state, seat_instances::ruledFullRoom(static_cast<int>(state.range(0))));
}

void ruledHardCase(benchmark::State& state, SeatInstance (*make)(int))
{
    const int boyRows = static_cast<int>(state.range(0));
    compare(state, make(boyRows), boyRows > 1 ? LargePlainStepLimit : PlainStepLimit);
}

// Students kept out of each other's surroundings in tight rooms, and few boys' seats in a
// full room: seatings exist, but the depth-first search alone could explore for seconds.
void tightRoom(benchmark::State& state, SeatInstance (*make)())
{
    compare(state, make(), LargePlainStepLimit);
}

void keptApartClass(benchmark::State& state)
{
    compare(state, seat_instances::keptApartClass(static_cast<int>(state.range(0))), LargePlainStepLimit);
}

} // namespace

BENCHMARK(keptApartClass)->DenseRange(5, 9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tightRoom, keptApartPair, &seat_instances::keptApartPair)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tightRoom, keptApartFront, &seat_instances::keptApartFront)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tightRoom, fourBoysSeats, &seat_instances::fourBoysSeats)->Unit(benchmark::kMillisecond);
BENCHMARK(ruledClass)->Unit(benchmark::kMicrosecond);
BENCHMARK(ruledFullRoom)->Arg(40)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ruledHardCase, onlyOneSeating, &seat_instances::onlyOneSeating)
    ->Arg(0)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ruledHardCase, loneStar, &seat_instances::loneStar)->Arg(0)->Arg(15)->Unit(benchmark::kMillisecond);
BENCHMARK(easyRoom)
    ->ArgNames({"rows", "cols", "students", "rules"})
    ->ArgsProduct({{6}, {6}, {30}, {0, 1, 2, 3, 4}})
    ->ArgsProduct({{16}, {18}, {288}, {0, 1, 2, 3, 4}})
    ->ArgsProduct({{16}, {18}, {250}, {0, 3}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(hardCase, fullClass, &seat_instances::fullClass)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(hardCase, loneGirl, &seat_instances::loneGirl)
    ->Arg(9)
    ->Arg(14)
    ->Arg(19)
    ->Arg(287)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hardCase, deskmateTriangle, &seat_instances::deskmateTriangle)
    ->Arg(8)
    ->Arg(10)
    ->Arg(19)
    ->Arg(250)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hardCase, linkedTriangle, &seat_instances::linkedTriangle)
    ->Arg(8)
    ->Arg(10)
    ->Arg(19)
    ->Arg(250)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
