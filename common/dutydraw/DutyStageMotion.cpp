/*
 * The next height or top is worked out from the current one alone: the step peaks midway, and the
 * constant added to it keeps a part moving at its ends, where the quotient is 0.
 */
#include "dutydraw/DutyStageMotion.h"

#include <cstdlib>

namespace kelvora::DutyStageMotion {

Step grow(int height)
{
    const int next = height + (225 - std::abs(height - 225)) / 10 + 2;
    return next >= PanelHeight ? Step {PanelHeight, true} : Step {next, false};
}

Step hideGrid(int height)
{
    const int next = height - ((209 - std::abs(height - 209)) / 5 + 2);
    return next <= 0 ? Step {0, true} : Step {next, false};
}

Step showGrid(int height)
{
    const int next = height + (209 - std::abs(height - 209)) / 5 + 2;
    return next >= GridHeight ? Step {GridHeight, true} : Step {next, false};
}

Step slideUp(int top)
{
    // From 91 the step is 1, at 71 it is 5.
    const int next = top - ((20 - std::abs(top - 71)) / 5 + 1);
    return next <= RaisedPanelTop ? Step {RaisedPanelTop, true} : Step {next, false};
}

} // namespace kelvora::DutyStageMotion
