/*
 * Answers a grouping problem by translating it into clauses for CaDiCaL and reading the groups
 * back from its model. find rejects impossible group counts, has Encoding write the clauses, sets
 * the preferred groups and a conflict limit, then solves. Encoding takes its bounds and together
 * chains from GroupingProblem, so a model meets the same conditions that keeps checks. Student
 * variables come first and counter variables are numbered after them. Without the solver, a stub
 * leaves every question undecided.
 */
#include "grouping/SatGrouping.h"

#ifndef KELVORA_NO_SAT_SOLVER
#include <cadical.hpp>
#endif

#include <algorithm>

namespace kelvora {

#ifndef KELVORA_NO_SAT_SOLVER

namespace {

class Encoding {
public:
    Encoding(const GroupingProblem& problem, CaDiCaL::Solver& solver) : problem_(problem), solver_(solver)
    {
        n_ = problem.studentCount();
        k_ = problem.groupCount;
        // Counter variables are numbered from here on, after the n * k student variables, so the
        // two never collide.
        variables_ = n_ * k_;
    }

    // The + 1 keeps 0 free, since the solver reads 0 as the end of a clause and a minus sign as
    // negation. With 3 groups, student 2 in group 1 is 2 * 3 + 1 + 1 = 8.
    int x(int student, int group) const { return student * k_ + group + 1; }

    void encode()
    {
        using Gender = GroupingProblem::Gender;
        const auto& rules = problem_.rules;
        // One clause puts the student in at least one group, and the pairwise clauses forbid two
        // at once. Without them the counters could be met by a student in several groups or in
        // none.
        for (int s = 0; s < n_; ++s) {
            for (int g = 0; g < k_; ++g)
                solver_.add(x(s, g));
            solver_.add(0);
            for (int g = 0; g < k_; ++g) {
                for (int h = g + 1; h < k_; ++h)
                    clause({-x(s, g), -x(s, h)});
            }
        }
        int boys = 0, girls = 0, levels[3] = {0, 0, 0};
        for (int s = 0; s < n_; ++s) {
            boys += problem_.genders[static_cast<std::size_t>(s)] == Gender::Boy ? 1 : 0;
            girls += problem_.genders[static_cast<std::size_t>(s)] == Gender::Girl ? 1 : 0;
            if (const int level = problem_.levels[static_cast<std::size_t>(s)]; level >= 1 && level <= 3)
                ++levels[level - 1];
        }
        for (int g = 0; g < k_; ++g) {
            const int size = problem_.groupSize(g);
            const auto members = [&](auto which) {
                std::vector<int> literals;
                for (int s = 0; s < n_; ++s) {
                    if (which(static_cast<std::size_t>(s)))
                        literals.push_back(x(s, g));
                }
                return literals;
            };
            // Equal bounds fix the size exactly; the gender and level ranges below are worked out
            // for that size.
            between(members([](std::size_t) { return true; }), size, size);
            if (rules.has(GroupRule::GenderBalance)) {
                const auto [bl, bh] = problem_.genderRange(boys, size);
                const auto [gl, gh] = problem_.genderRange(girls, size);
                between(members([&](std::size_t s) { return problem_.genders[s] == Gender::Boy; }), bl, bh);
                between(members([&](std::size_t s) { return problem_.genders[s] == Gender::Girl; }), gl, gh);
            }
            if (rules.has(GroupRule::LevelSpread)) {
                for (int level = 1; level <= 3; ++level) {
                    const auto [low, high] = problem_.levelRange(levels[level - 1]);
                    between(members([&](std::size_t s) { return problem_.levels[s] == level; }), low, high);
                }
            }
            if (rules.has(GroupRule::Leaders)) {
                // One clause over all the marked students. With none marked it would be empty,
                // which no assignment satisfies.
                for (const int literal : members([&](std::size_t s) { return problem_.leaders[s] != 0; }))
                    solver_.add(literal);
                solver_.add(0);
            }
        }
        // Used for NoRepeats below: a remembered pair that is also joined by together would
        // otherwise contradict the together clauses and rule out every grouping.
        const auto root = problem_.togetherRoots();
        for (int g = 0; g < k_; ++g) {
            if (rules.has(GroupRule::Apart)) {
                for (const auto& [a, b] : problem_.apart)
                    clause({-x(a, g), -x(b, g)});
            }
            if (rules.has(GroupRule::Together)) {
                for (const auto& [a, b] : problem_.together) {
                    // The two clauses make a and b equal for this group: if either is in it, so is
                    // the other.
                    clause({-x(a, g), x(b, g)});
                    clause({x(a, g), -x(b, g)});
                }
            }
            if (rules.has(GroupRule::NoRepeats)) {
                for (const auto& [a, b] : problem_.repeated) {
                    if (root[static_cast<std::size_t>(a)] != root[static_cast<std::size_t>(b)])
                        clause({-x(a, g), -x(b, g)});
                }
            }
        }
        // Groups of one size are interchangeable: the first student takes the first group of
        // its size, when every group has the same size.
        if (n_ % k_ == 0)
            clause({x(0, 0)});
    }

private:
    void clause(std::initializer_list<int> literals)
    {
        for (const int literal : literals)
            solver_.add(literal);
        solver_.add(0);
    }

    // low <= (number of true literals) <= high, as a sequential counter: r[i][j] says at
    // least j of the first i literals are true.
    void between(const std::vector<int>& literals, int low, int high)
    {
        const int m = static_cast<int>(literals.size());
        if (low > m) {
            // Fewer literals than the lower bound asks for: the empty clause makes the whole
            // problem unsatisfiable.
            clause({});
            return;
        }
        // Counting stops at high + 1, the first count that is too many. For 4 literals and high =
        // 2, top is 3 and the rows hold 1, 2, 3 and 3 variables.
        const int top = std::min(high + 1, m);
        if (top < 1)
            return;
        // 0 marks an entry without a variable, as real ones start at 1. The first i literals
        // cannot hold more than i true ones, so j stops at i.
        std::vector<std::vector<int>> r(static_cast<std::size_t>(m) + 1,
                                        std::vector<int>(static_cast<std::size_t>(top) + 1, 0));
        for (int i = 1; i <= m; ++i) {
            for (int j = 1; j <= std::min(i, top); ++j)
                r[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = ++variables_;
        }
        const auto at = [&](int i, int j) { return r[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]; };
        for (int i = 1; i <= m; ++i) {
            const int literal = literals[static_cast<std::size_t>(i - 1)];
            for (int j = 1; j <= std::min(i, top); ++j) {
                // `here` equals `before` or (`fewer` and the literal): j were already reached, or
                // j - 1 were and this one adds the last. For j = 1, `fewer` is trivially true and
                // drops out.
                const int here = at(i, j);
                const int before = j <= i - 1 ? at(i - 1, j) : 0;
                const int fewer = j == 1 ? 0 : at(i - 1, j - 1);
                // This direction makes the counter rise with the true literals, which the upper
                // bound relies on. The clauses from `here` back stop it from claiming too much,
                // which the lower bound relies on.
                if (before != 0)
                    clause({-before, here});
                if (j == 1)
                    clause({-literal, here});
                else
                    clause({-fewer, -literal, here});
                // here -> before or literal; here -> before or fewer.
                if (before != 0)
                    clause({-here, before, literal});
                else
                    clause({-here, literal});
                if (j > 1) {
                    if (before != 0)
                        clause({-here, before, fewer});
                    else
                        clause({-here, fewer});
                }
            }
        }
        // For 3 literals and bounds 1..1, r[3][2] is forbidden here and r[3][1] required below. No
        // clause is needed when high reaches m. Callers pass low <= high, so at(m, low) exists.
        if (high < m)
            clause({-at(m, high + 1)});
        if (low >= 1)
            clause({at(m, low)});
    }

    const GroupingProblem& problem_;
    CaDiCaL::Solver& solver_;
    int n_ = 0;
    int k_ = 0;
    int variables_ = 0;
};

} // namespace

SatGrouping::Result SatGrouping::find(const GroupingProblem& problem, const std::vector<int>& order,
                                      long long conflictBound)
{
    Result result;
    const int n = problem.studentCount();
    const int k = problem.groupCount;
    // More groups than students would leave one empty. The check also keeps k at 1 or more for the
    // remainder taken in encode and the deal below.
    if (k < 1 || k > n) {
        result.status = GroupSearch::Status::None;
        return result;
    }
    CaDiCaL::Solver solver;
    Encoding encoding(problem, solver);
    encoding.encode();
    // A phase is a preference, not a clause, so the rules can still overrule it. Order {2, 0, 1}
    // with 2 groups prefers student 2 in group 0, student 0 in group 1 and student 1 in group 0.
    for (int i = 0; i < n; ++i)
        solver.phase(encoding.x(order[static_cast<std::size_t>(i)], i % k));
    // The limit is an int, so larger bounds are capped just below its maximum instead of wrapping.
    solver.limit("conflicts", static_cast<int>(std::min<long long>(conflictBound, 2'000'000'000)));
    const int answer = solver.solve();
    // The solver returns 10 for satisfiable and 20 for unsatisfiable; anything else, such as
    // reaching the limit, keeps the default Undecided.
    if (answer == 20) {
        result.status = GroupSearch::Status::None;
        return result;
    }
    if (answer != 10)
        return result;
    result.status = GroupSearch::Status::Found;
    result.groupOf.assign(static_cast<std::size_t>(n), -1);
    for (int s = 0; s < n; ++s) {
        for (int g = 0; g < k; ++g) {
            // Values may be read only after an answer of 10. Exactly one group per student is
            // true, so each -1 is replaced once.
            if (solver.val(encoding.x(s, g)) > 0)
                result.groupOf[static_cast<std::size_t>(s)] = g;
        }
    }
    return result;
}

#else

SatGrouping::Result SatGrouping::find(const GroupingProblem&, const std::vector<int>&, long long)
{
    // The default Result is Undecided with no groups, so a class the depth-first search cannot
    // settle stays undecided.
    return {};
}

#endif

} // namespace kelvora
