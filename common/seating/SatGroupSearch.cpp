#include "seating/SatGroupSearch.h"

#ifndef KELVORA_NO_SAT_SOLVER
#include <cadical.hpp>
#endif

#include <algorithm>
#include <array>

namespace kelvora {

SatGroupSearch::SatGroupSearch(const SeatSearchProblem& problem, const std::vector<int>& students,
                               const std::vector<std::vector<int>>& candidates, SeatGrid::Cells& seating,
                               long long workBound)
    : problem_(problem)
    , students_(students)
    , candidates_(candidates)
    , seating_(seating)
    , workBound_(workBound)
{
}

#ifndef KELVORA_NO_SAT_SOLVER

namespace {

// Counts the solver's conflicts, one learned clause each: a measure of work that, unlike the
// clock, is the same on every machine and every run.
class ConflictCounter : public CaDiCaL::Learner {
public:
    bool learning(int) override
    {
        ++count_;
        return false;
    }
    void learn(int) override { }
    long long count() const { return count_; }

private:
    long long count_ = 0;
};

// The group as clauses: variable (member, cell) says the member sits there. Every member
// sits somewhere, no cell takes two, and a member placed later than another must not sit
// near it where its own rules forbid: the search tests a student only against those seated
// before it, so a rule one-sided in a damaged file binds the same way here.
class GroupEncoding {
public:
    static constexpr int NoMember = -1;

    GroupEncoding(const SeatSearchProblem& problem, const std::vector<int>& students,
                  const std::vector<std::vector<int>>& candidates, const SeatGrid::Cells& seating,
                  CaDiCaL::Solver& solver)
        : problem_(problem)
        , students_(students)
        , solver_(solver)
    {
        const std::size_t count = students.size();
        variable_.resize(count);
        seats_.resize(count);
        witness_.assign(count, -1);
        whoAt_.fill(NoMember);
        for (std::size_t m = 0; m < count; ++m) {
            variable_[m].fill(0);
            for (const int cell : candidates[m]) {
                // Fixed students and other groups are seated already and never move.
                if (seating[static_cast<std::size_t>(cell)] != 0 || problem.blocked(students[m], cell, seating))
                    continue;
                variable_[m][static_cast<std::size_t>(cell)] = ++variables_;
                seats_[m].push_back(cell);
            }
        }
        addSeatClauses();
        addRuleClauses();
        addClusterClauses(true);
        addClusterClauses(false);
    }

    const std::vector<int>& seatsOf(std::size_t member) const { return seats_[member]; }
    int variable(std::size_t member, int cell) const { return variable_[member][static_cast<std::size_t>(cell)]; }
    int witnessOf(std::size_t member) const { return witness_[member]; }

    void readWitness()
    {
        whoAt_.fill(NoMember);
        for (std::size_t m = 0; m < seats_.size(); ++m) {
            for (const int cell : seats_[m]) {
                if (solver_.val(variable(m, cell)) > 0) {
                    witness_[m] = cell;
                    whoAt_[static_cast<std::size_t>(cell)] = static_cast<int>(m);
                    break;
                }
            }
        }
    }

    // Whether the witness still holds with the member on the cell after one move: onto a
    // free cell, or a swap with the member sitting there. Keeps the changed witness if so.
    bool moveWitness(std::size_t member, int cell)
    {
        const int from = witness_[member];
        const int other = whoAt_[static_cast<std::size_t>(cell)];
        if (other != NoMember && variable(static_cast<std::size_t>(other), from) == 0)
            return false;
        const auto place = [&](int m, int at) {
            whoAt_[static_cast<std::size_t>(at)] = m;
            if (m != NoMember)
                witness_[static_cast<std::size_t>(m)] = at;
        };
        place(static_cast<int>(member), cell);
        place(other, from);
        if (fitsWitness(member, cell) && (other == NoMember || fitsWitness(static_cast<std::size_t>(other), from)))
            return true;
        place(static_cast<int>(member), from);
        place(other, cell);
        return false;
    }

private:
    void clause(std::initializer_list<int> literals)
    {
        for (const int literal : literals)
            solver_.add(literal);
        solver_.add(0);
    }

    void addSeatClauses()
    {
        std::array<std::vector<int>, SeatGrid::CellCount> users;
        for (std::size_t m = 0; m < seats_.size(); ++m) {
            for (const int cell : seats_[m]) {
                solver_.add(variable(m, cell));
                users[static_cast<std::size_t>(cell)].push_back(variable(m, cell));
            }
            solver_.add(0);
        }
        for (const auto& sitters : users)
            atMostOne(sitters);
    }

    // Pairs for a few literals, a sequential counter beyond: linear in the literals.
    void atMostOne(const std::vector<int>& literals)
    {
        constexpr std::size_t PairwiseUpTo = 5;
        if (literals.size() <= PairwiseUpTo) {
            for (std::size_t a = 0; a < literals.size(); ++a) {
                for (std::size_t b = a + 1; b < literals.size(); ++b)
                    clause({-literals[a], -literals[b]});
            }
            return;
        }
        int before = 0;
        for (std::size_t i = 0; i < literals.size(); ++i) {
            const int literal = literals[i];
            if (before != 0)
                clause({-literal, -before});
            if (i + 1 == literals.size())
                break;
            const int upTo = ++variables_;
            clause({-literal, upTo});
            if (before != 0)
                clause({-before, upTo});
            before = upTo;
        }
    }

    void addRuleClauses()
    {
        std::vector<int> memberOf;
        for (std::size_t m = 0; m < students_.size(); ++m) {
            const auto student = static_cast<std::size_t>(students_[m]);
            if (memberOf.size() <= student)
                memberOf.resize(student + 1, NoMember);
            memberOf[student] = static_cast<int>(m);
        }
        for (std::size_t m = 0; m < students_.size(); ++m) {
            for (const auto& conflict : problem_.conflictsOf(students_[m])) {
                const auto other = static_cast<std::size_t>(conflict.student);
                if (other >= memberOf.size() || memberOf[other] == NoMember || memberOf[other] >= static_cast<int>(m))
                    continue;
                const auto earlier = static_cast<std::size_t>(memberOf[other]);
                for (const int cell : seats_[m]) {
                    for (const auto& near : SeatSearchProblem::nearCells(cell, conflict.around)) {
                        const int there = variable(earlier, near.cell);
                        if (there != 0)
                            clause({-variable(m, cell), -there});
                    }
                }
            }
        }
    }

    // Students kept from one another in pairs, all of them mutually, are interchangeable to
    // the solver: told only pair by pair, it would prove "they do not fit" once for every
    // order of them. So the cells they take are made variables of their own, with the count
    // they need and no two of them near: the proof then counts cells, not orders.
    void addClusterClauses(bool around)
    {
        for (const auto& cluster : problem_.mutualClusters(students_, around)) {
            std::vector<int> taken;
            for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
                std::vector<int> sitters;
                for (const std::size_t m : cluster) {
                    if (const int v = variable(m, cell); v != 0)
                        sitters.push_back(v);
                }
                if (sitters.empty()) {
                    taken.push_back(0);
                    continue;
                }
                const int any = ++variables_;
                for (const int v : sitters)
                    clause({-v, any});
                solver_.add(-any);
                for (const int v : sitters)
                    solver_.add(v);
                solver_.add(0);
                taken.push_back(any);
            }
            std::vector<int> used;
            for (int cell = 0; cell < SeatGrid::CellCount; ++cell) {
                const int here = taken[static_cast<std::size_t>(cell)];
                if (here == 0)
                    continue;
                used.push_back(here);
                for (const auto& near : SeatSearchProblem::nearCells(cell, around)) {
                    const int there = taken[static_cast<std::size_t>(near.cell)];
                    if (near.cell > cell && there != 0)
                        clause({-here, -there});
                }
            }
            atLeast(used, cluster.size());
        }
    }

    // At least `needed` of the literals: a sequential counter, linear in literals x needed.
    void atLeast(const std::vector<int>& literals, std::size_t needed)
    {
        if (needed == 0)
            return;
        if (literals.size() < needed) {
            solver_.add(0);
            return;
        }
        // reach[j]: at least j + 1 of the literals so far are true (only the implication
        // from the counter down to the literals is needed for "at least").
        std::vector<int> reach(needed, 0);
        for (const int literal : literals) {
            std::vector<int> next(needed, 0);
            for (std::size_t j = 0; j < needed; ++j) {
                next[j] = ++variables_;
                // next[j] -> reach[j] or (literal and reach[j - 1])
                const int before = reach[j];
                const int below = j == 0 ? 0 : reach[j - 1];
                if (j > 0 && below == 0) {
                    // Fewer literals seen than j: next[j] needs reach[j], which is also 0.
                    clause({-next[j]});
                    continue;
                }
                if (before == 0) {
                    clause({-next[j], literal});
                    if (below != 0)
                        clause({-next[j], below});
                } else {
                    clause({-next[j], before, literal});
                    if (below != 0)
                        clause({-next[j], before, below});
                }
            }
            reach = std::move(next);
        }
        clause({reach[needed - 1]});
    }

    bool fitsWitness(std::size_t member, int cell) const
    {
        const int student = students_[member];
        for (const auto& near : SeatSearchProblem::nearCells(cell, problem_.anyAroundRule())) {
            const int other = whoAt_[static_cast<std::size_t>(near.cell)];
            if (other == NoMember || other == static_cast<int>(member))
                continue;
            const int neighbour = students_[static_cast<std::size_t>(other)];
            const bool broken = other < static_cast<int>(member) ? problem_.blocks(student, cell, neighbour, near.cell)
                                                                 : problem_.blocks(neighbour, near.cell, student, cell);
            if (broken)
                return false;
        }
        return true;
    }

    const SeatSearchProblem& problem_;
    const std::vector<int>& students_;
    CaDiCaL::Solver& solver_;
    int variables_ = 0;
    std::vector<std::array<int, SeatGrid::CellCount>> variable_;
    std::vector<std::vector<int>> seats_;
    std::vector<int> witness_;
    std::array<int, SeatGrid::CellCount> whoAt_ {};
};

constexpr int Satisfiable = 10;
constexpr int Unsatisfiable = 20;

} // namespace

SatGroupSearch::Outcome SatGroupSearch::run()
{
    CaDiCaL::Solver solver;
    solver.set("quiet", 1);
    // Eliminating variables pays off on one hard call, not on many small ones that each
    // assume a different seat: it would be redone, unchecked by the work counter, at each.
    solver.set("elim", 0);
    ConflictCounter conflicts;
    solver.connect_learner(&conflicts);
    GroupEncoding encoding(problem_, students_, candidates_, seating_, solver);
    const auto solve = [&] {
        // The conflicts left to this search bound each call: the solver counts them itself
        // and stops at the bound.
        solver.limit("conflicts", static_cast<int>(std::clamp<long long>(workBound_ - work_, 0, 1'000'000'000)));
        const int answer = solver.solve();
        work_ = conflicts.count();
        return answer;
    };

    const int first = solve();
    if (first != Satisfiable)
        return first == Unsatisfiable ? Outcome::Failed : Outcome::Undecided;
    encoding.readWitness();
    for (std::size_t k = 0; k < students_.size(); ++k) {
        const int student = students_[k];
        int chosen = -1;
        for (const int cell : encoding.seatsOf(k)) {
            if (seating_[static_cast<std::size_t>(cell)] != 0 || problem_.blocked(student, cell, seating_))
                continue;
            if (encoding.witnessOf(k) == cell || encoding.moveWitness(k, cell)) {
                chosen = cell;
                break;
            }
            ++proofs_;
            solver.assume(encoding.variable(k, cell));
            const int answer = solve();
            if (answer == Satisfiable) {
                encoding.readWitness();
                chosen = cell;
                break;
            }
            if (answer != Unsatisfiable)
                return Outcome::Undecided;
        }
        // The witness's own seat always passes; missing it would be a fault of ours, and a
        // fault must never read as "no seating".
        if (chosen < 0)
            return Outcome::Undecided;
        seating_[static_cast<std::size_t>(chosen)] = student;
        solver.add(encoding.variable(k, chosen));
        solver.add(0);
    }
    return Outcome::Found;
}

#else

// Built without the solver: a group the depth-first search could not settle stays undecided.
SatGroupSearch::Outcome SatGroupSearch::run()
{
    return Outcome::Undecided;
}

#endif

} // namespace kelvora
