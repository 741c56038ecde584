/*
 * Checks that groupRuleName gives each rule in the drop order a distinct, non-empty name, and that
 * the NoRepeats name includes the number of rounds unless it is 0.
 */
#include "grouping/GroupRuleName.h"

#include <gtest/gtest.h>

#include <set>

using namespace kelvora;

TEST(GroupRuleName, EveryRuleHasItsOwnNameAndNoRepeatsSaysHowFarBack)
{
    std::set<std::string> names;
    for (GroupRule rule : GroupRuleDropOrder) {
        const std::string name = groupRuleName(rule, 2);
        EXPECT_FALSE(name.empty());
        names.insert(name);
    }
    EXPECT_EQ(names.size(), GroupRuleDropOrder.size());
    EXPECT_EQ(groupRuleName(GroupRule::NoRepeats, 3), "지난 3번의 모둠과 겹치지 않게");
    EXPECT_EQ(groupRuleName(GroupRule::NoRepeats, 0), "지난 모둠과 겹치지 않게");
}
