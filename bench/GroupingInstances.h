#pragma once

#include "core/GroupDrawDocument.h"
#include "grouping/GroupRule.h"

#include <cstdint>

namespace kelvora::grouping_instances {

// A class of `students`, boys and girls alternating, a third each "상", "중" and "하",
// every third student a leader candidate, `apart` and `together` pairs drawn from `seed`,
// and `rounds` past groupings into `groups` groups, each the engine's own under
// `pastRules` and the history before it (the fewest-repeats one where no grouping keeps
// them all), kept with M = `rounds`.
GroupDrawDocument classWithHistory(int students, int groups, int apart, int together, int rounds, std::uint32_t seed,
                                   GroupRuleSet pastRules = GroupRuleSet::all());

} // namespace kelvora::grouping_instances
