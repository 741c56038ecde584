// The grouping engine on the classes teachers group, and its two exact deciders side by side.
// Run: build/bench/grouping_bench
// For each class three rows, in processor time of the process:
// - search: the depth-first search alone (GroupSearch::find), nodes = blocks it placed;
// - solver: the CaDiCaL encoding alone (SatGrouping::find) on the same drawn order;
// - engine: what the runner calls (GroupingEngine::compute): the search under its budget,
//   the solver where it does not settle, and where no grouping keeps every rule the rule to
//   drop and the fewest-repeats fallback (repeats, lower_bound, proven = 1 when minimal).
// found = 1 when a grouping keeps every rule.
#include "bench/GroupingInstances.h"
#include "grouping/GroupingEngine.h"
#include "grouping/SatGrouping.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using namespace kelvora;
using Status = GroupSearch::Status;

constexpr std::uint32_t Seed = 20261218;

struct Case {
    const char* name;
    std::function<GroupingProblem()> make;
};

GroupingProblem problemOf(const GroupDrawDocument& document, int groups)
{
    return GroupingProblem::fromDocument(document.students, document.rules, document.history, groups);
}

const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        // 30 into 6 groups of 5, gender and level balance, 6 apart pairs, 2 together
        // pairs, leaders, two remembered rounds: zero repeats are possible.
        {"Class30Memory2", [] { return problemOf(grouping_instances::classWithHistory(30, 6, 6, 2, 2, 1), 6); }},
        // The same with three remembered rounds: in every such class generated (random
        // rounds or the engine's own, 36 of them) no grouping keeps every rule with zero
        // repeats, and both deciders prove it; the fallback finds the fewest.
        {"Class30Memory3", [] { return problemOf(grouping_instances::classWithHistory(30, 6, 6, 2, 3, 1), 6); }},
        // Seven remembered rounds: far from zero repeats.
        {"Class30Memory7", [] { return problemOf(grouping_instances::classWithHistory(30, 6, 6, 2, 7, 1), 6); }},
        // 60 into 12 groups with every rule and three remembered rounds.
        {"Class60Groups12", [] { return problemOf(grouping_instances::classWithHistory(60, 12, 12, 4, 3, 1), 12); }},
        // The same class with seven remembered rounds: the fallback on a large class.
        {"Class60Memory7", [] { return problemOf(grouping_instances::classWithHistory(60, 12, 12, 4, 7, 1), 12); }},
        // One remembered round, no pairs: a draw on which the depth-first search alone
        // wanders for millions of blocks.
        {"Class30Memory1LongBranch",
         [] { return problemOf(grouping_instances::classWithHistory(30, 6, 0, 0, 1, 3), 6); }},
        // Three students kept apart from one another, two groups: none exists.
        {"ThreeApartTwoGroups",
         [] {
             auto document = grouping_instances::classWithHistory(30, 2, 0, 0, 0, 1);
             document.rules.addApart(1, 2);
             document.rules.addApart(2, 3);
             document.rules.addApart(1, 3);
             return problemOf(document, 2);
         }},
    };
    return all;
}

std::vector<int> drawnOrder(const GroupingProblem& problem)
{
    RunnerRandom random(Seed);
    return GroupingEngine::drawOrder(problem.studentCount(), random);
}

void searchOnly(benchmark::State& state, const GroupingProblem& problem)
{
    const auto order = drawnOrder(problem);
    GroupSearch::Result result;
    for (auto _ : state)
        benchmark::DoNotOptimize(result = GroupSearch(problem, order).find());
    state.counters["found"] = result.status == Status::Found ? 1 : 0;
    state.counters["nodes"] = static_cast<double>(result.nodes);
}

void solverOnly(benchmark::State& state, const GroupingProblem& problem)
{
    const auto order = drawnOrder(problem);
    SatGrouping::Result result;
    for (auto _ : state)
        benchmark::DoNotOptimize(result = SatGrouping::find(problem, order));
    state.counters["found"] = result.status == Status::Found ? 1 : 0;
}

void engine(benchmark::State& state, const GroupingProblem& problem)
{
    GroupingOutcome outcome;
    for (auto _ : state) {
        RunnerRandom random(Seed);
        benchmark::DoNotOptimize(outcome = GroupingEngine::compute(problem, random));
    }
    state.counters["found"] = outcome.status == Status::Found ? 1 : 0;
    if (outcome.fewestRepeats) {
        state.counters["repeats"] = outcome.fewestRepeats->repeats;
        state.counters["lower_bound"] = outcome.fewestRepeats->lowerBound;
        state.counters["proven"] = outcome.fewestRepeats->proven ? 1 : 0;
    }
}

} // namespace

int main(int argc, char** argv)
{
    for (const auto& c : cases()) {
        const auto problem = std::make_shared<GroupingProblem>(c.make());
        const std::string name = c.name;
        benchmark::RegisterBenchmark((name + "/search").c_str(),
                                     [problem](benchmark::State& s) { searchOnly(s, *problem); })
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime();
        benchmark::RegisterBenchmark((name + "/solver").c_str(),
                                     [problem](benchmark::State& s) { solverOnly(s, *problem); })
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime();
        benchmark::RegisterBenchmark((name + "/engine").c_str(),
                                     [problem](benchmark::State& s) { engine(s, *problem); })
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
