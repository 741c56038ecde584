#include "bench/PlainSeatSearch.h"

namespace kelvora {

SeatSearchResult plainSeatSearch(const SeatSearchProblem& problem, long long stepLimit)
{
    SeatSearchResult result;
    auto& seating = result.seating;
    seating = problem.startSeating();
    const auto& slots = problem.studentOrder();
    const auto& order = problem.seatOrder();
    const int count = static_cast<int>(slots.size());
    const int seats = static_cast<int>(order.size());

    int k = 0;
    int resume = -1;
    while (k < count) {
        if (k < 0)
            return result;
        const int student = slots[static_cast<std::size_t>(k)];
        int found = -1;
        for (int j = resume + 1; j < seats; ++j) {
            ++result.work;
            if (problem.fits(student, order[static_cast<std::size_t>(j)], seating)) {
                found = j;
                break;
            }
        }
        if (found >= 0) {
            seating[static_cast<std::size_t>(order[static_cast<std::size_t>(found)])] = student;
            if (++result.steps > stepLimit) {
                result.boundReached = true;
                return result;
            }
            resume = -1;
            ++k;
            continue;
        }
        --k;
        if (k < 0)
            return result;
        // The previous student goes on with the seats after the one it had.
        const int previous = slots[static_cast<std::size_t>(k)];
        for (int j = 0; j < seats; ++j) {
            const auto cell = static_cast<std::size_t>(order[static_cast<std::size_t>(j)]);
            if (seating[cell] == previous) {
                seating[cell] = 0;
                resume = j;
                break;
            }
        }
    }
    result.found = true;
    return result;
}

} // namespace kelvora
