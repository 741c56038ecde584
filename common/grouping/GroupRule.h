#pragma once

#include <array>
#include <cstdint>

namespace kelvora {

// The rules a grouping keeps besides its sizes, in the order in which the engine tries
// dropping them when no grouping keeps them all.
enum class GroupRule { NoRepeats = 0, LevelSpread, Leaders, GenderBalance, Apart, Together };

inline constexpr std::array<GroupRule, 6> GroupRuleDropOrder = {GroupRule::NoRepeats, GroupRule::LevelSpread,
                                                                GroupRule::Leaders,   GroupRule::GenderBalance,
                                                                GroupRule::Apart,     GroupRule::Together};

// Which rules are switched on, one bit each.
class GroupRuleSet {
public:
    static GroupRuleSet all() { return GroupRuleSet(0x3F); }
    static GroupRuleSet none() { return GroupRuleSet(0); }

    bool has(GroupRule rule) const { return (bits_ & bit(rule)) != 0; }
    GroupRuleSet with(GroupRule rule) const { return GroupRuleSet(bits_ | bit(rule)); }
    GroupRuleSet without(GroupRule rule) const { return GroupRuleSet(bits_ & ~bit(rule)); }
    bool operator==(const GroupRuleSet&) const = default;

private:
    explicit GroupRuleSet(std::uint8_t bits) : bits_(bits) { }
    static std::uint8_t bit(GroupRule rule) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(rule)); }
    std::uint8_t bits_;
};

} // namespace kelvora
