// Plain against pruned seat search on seat changes that make the plain search slow.
// Run: build/bench/seat_search_bench  (counters: placements made, seating found or not).
#include "bench/PlainSeatSearch.h"
#include "bench/SeatInstances.h"
#include "core/RunnerRandom.h"
#include "seatswap/engine/SeatSearch.h"
#include "seatswap/engine/SeatSearchProblem.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kelvora;
using MakeInstance = SeatInstance (*)(int);

// The generator state just before the engine's first draw.
constexpr std::uint32_t Seed = 20090305;
// Where the plain search is stopped: an hour of it would prove nothing more.
constexpr long long PlainStepLimit = 20'000'000;

SeatSearchProblem drawProblem(const SeatInstance& instance)
{
    RunnerRandom random(Seed);
    return SeatSearchProblem::draw(instance.grid, instance.students, instance.studentCount, instance.rules, random);
}

void report(benchmark::State& state, const SeatInstance& instance, const SeatSearchResult& result)
{
    state.SetLabel(instance.name);
    state.counters["students"] = instance.studentCount;
    state.counters["steps"] = static_cast<double>(result.steps);
    state.counters["found"] = result.found ? 1 : 0;
    state.counters["bound"] = result.boundReached ? 1 : 0;
}

void plainSearch(benchmark::State& state, MakeInstance make)
{
    const auto instance = make(static_cast<int>(state.range(0)));
    const auto problem = drawProblem(instance);
    SeatSearchResult result;
    for (auto _ : state) {
        result = plainSeatSearch(problem, PlainStepLimit);
        benchmark::DoNotOptimize(result);
    }
    report(state, instance, result);
}

void prunedSearch(benchmark::State& state, MakeInstance make)
{
    const auto instance = make(static_cast<int>(state.range(0)));
    const auto problem = drawProblem(instance);
    SeatSearchResult result;
    for (auto _ : state) {
        result = SeatSearch(problem).run();
        benchmark::DoNotOptimize(result);
    }
    report(state, instance, result);
}

} // namespace

BENCHMARK_CAPTURE(plainSearch, loneGirl, &seat_instances::loneGirl)
    ->Arg(9)
    ->Arg(14)
    ->Arg(19)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(prunedSearch, loneGirl, &seat_instances::loneGirl)
    ->Arg(9)
    ->Arg(14)
    ->Arg(19)
    ->Arg(287)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plainSearch, deskmateTriangle, &seat_instances::deskmateTriangle)
    ->Arg(8)
    ->Arg(10)
    ->Arg(19)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(prunedSearch, deskmateTriangle, &seat_instances::deskmateTriangle)
    ->Arg(8)
    ->Arg(10)
    ->Arg(19)
    ->Arg(250)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plainSearch, linkedTriangle, &seat_instances::linkedTriangle)
    ->Arg(8)
    ->Arg(10)
    ->Arg(19)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(prunedSearch, linkedTriangle, &seat_instances::linkedTriangle)
    ->Arg(8)
    ->Arg(10)
    ->Arg(19)
    ->Arg(250)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plainSearch, fullClass, &seat_instances::fullClass)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(prunedSearch, fullClass, &seat_instances::fullClass)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
