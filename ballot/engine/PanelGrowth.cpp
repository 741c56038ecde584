/*
 * Steps the height by a tenth of its distance from the nearer end plus 2; with half 253, opening
 * goes from 0 to 2 and from 253 to 280. The constant 2 keeps the panel moving at the ends, where
 * the tenth is 0.
 */
#include "ballot/engine/PanelGrowth.h"

#include <cstdlib>

namespace kelvora {

int PanelGrowth::opening(int height, int half, int open)
{
    const int next = height + (half - std::abs(height - half)) / 10 + 2;
    return next > open - 1 ? open : next;
}

int PanelGrowth::closing(int height, int half)
{
    const int next = height - (half - std::abs(height - half)) / 10 - 2;
    return next <= 0 ? 0 : next;
}

} // namespace kelvora
