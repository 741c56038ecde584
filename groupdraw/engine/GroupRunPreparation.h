#pragma once

#include "groupdraw/GroupRun.h"

#include "core/CivilDate.h"
#include "core/RunnerRandom.h"
#include "grouping/GroupRule.h"

#include <vector>

namespace kelvora {

// The parts of a run the start window builds besides the engine's grouping: the rules a
// file has something to say with, the leaders, the speaking order, the pick round, and the
// document a save of the run writes.
namespace GroupRunPreparation {

// The rules of the document that would bind a grouping, in the engine's drop order: those
// the start window lists with a box each.
std::vector<GroupRule> presentRules(const GroupDrawDocument& document);

// Groups: the engine's groups (list positions, 1 = first) as the run's 0-based members,
// each group's name from the document's settings, and each group's leader drawn among its
// leader candidates (-1 for a group without one).
void setGroups(GroupRun& run, const std::vector<std::vector<int>>& listGroups, RunnerRandom& random);
// SpeakingOrder: the whole class in a drawn order.
void setSpeakingOrder(GroupRun& run, RunnerRandom& random);
// PickOne: the round the file holds, or a new one when everyone had a turn.
void setPickRound(GroupRun& run);

// The document a save of a grouping run writes: the run's groups as the newest round of
// the history, dated `today`, the history kept to its newest M rounds and to what its line
// can hold. Files made from a student list remember this one grouping (M = 1), so a save
// from one always keeps what it was made for.
GroupDrawDocument savedDocument(const GroupRun& run, const CivilDate& today);
// The document with the run's pick round, as the file keeps it between lessons.
GroupDrawDocument withPickRound(const GroupRun& run);

} // namespace GroupRunPreparation

} // namespace kelvora
