#pragma once

#include "grouping/GroupRule.h"

#include <string>

namespace kelvora {

// A rule as the teacher reads it, the same in the editor's rules panel and check and in
// the runner's rule boxes and messages; `memoryLength` is the M of "no repeats".
std::string groupRuleName(GroupRule rule, int memoryLength);

} // namespace kelvora
