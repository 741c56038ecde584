#pragma once

namespace kelvora::versions {

// The number after "@version@" and at the head of every block each program writes. A
// reader warns about a greater number than its own and reads on.
inline constexpr int SeatChange = 208;
inline constexpr int DutyDrawAndVote = 207;
inline constexpr int Launcher = 209;
// The group file writes the number the duty draw and vote files write, so the student list
// it carries loads into every editor without the newer-version warning.
inline constexpr int Groups = 207;

// The seating settings line grew one rule with each of these: files newer than 203 hold
// the deskmate rule, newer than 206 the same-seat rule, newer than 207 the hidden seating.
inline constexpr int DeskmateRuleAfter = 203;
inline constexpr int SameSeatRuleAfter = 206;
inline constexpr int HiddenSeatingAfter = 207;

} // namespace kelvora::versions
