/*
 * Maps each grouping rule to its Korean wording; the memory length matters to NoRepeats alone.
 */
#include "grouping/GroupRuleName.h"

namespace kelvora {

std::string groupRuleName(GroupRule rule, int memoryLength)
{
    switch (rule) {
    case GroupRule::NoRepeats:
        // Without a positive length the wording leaves the number out.
        return memoryLength > 0 ? "지난 " + std::to_string(memoryLength) + "번의 모둠과 겹치지 않게"
                                : "지난 모둠과 겹치지 않게";
    case GroupRule::LevelSpread:
        return "수준(상/중/하) 고르게";
    case GroupRule::Leaders:
        return "모둠마다 모둠장 후보";
    case GroupRule::GenderBalance:
        return "남녀 고르게";
    case GroupRule::Apart:
        return "떨어뜨릴 두 학생";
    case GroupRule::Together:
        return "함께할 두 학생";
    }
    // Reached by a value outside the enum, which gets an empty name.
    return {};
}

} // namespace kelvora
