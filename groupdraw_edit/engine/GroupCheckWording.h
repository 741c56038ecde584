#pragma once

#include "grouping/GroupRule.h"
#include "grouping/GroupingEngine.h"

#include <string>

namespace kelvora {

// What the editor's live check says under the rules, in the teacher's words.
struct GroupCheckWording {
    enum class Verdict { Keepable, Impossible, Undecided, NoClass };

    Verdict verdict = Verdict::Undecided;
    std::string text;

    bool operator==(const GroupCheckWording&) const = default;

    // The engine's answer for `groupCount` groups.
    static GroupCheckWording of(const GroupingOutcome& outcome, int groupCount, int memoryLength);
    // A class too small to split: fewer than two students.
    static GroupCheckWording noClass();
    // A class beyond what the editor checks while the teacher types.
    static GroupCheckWording tooLarge(int limit);
};

} // namespace kelvora
