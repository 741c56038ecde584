/*
 * Tests the parts of the group editor that work without a window, using GoogleTest: matching and
 * parsing group names, wording the result of a rules check, and taking a student list from an
 * activity file. Most tests walk a table of cases and tag a failure with the case's own text or
 * file name. Sample files are only read; the one file made here goes to the test's temporary
 * folder.
 */
#include "groupdraw_edit/engine/GroupCheckWording.h"
#include "groupdraw_edit/engine/GroupNameSets.h"
#include "groupdraw_edit/engine/GroupRosterSource.h"

#include "core/FileMessages.h"
#include "core/GroupSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

using namespace kelvora;

namespace {

const std::string Samples = KELVORA_TEST_DATA "/../samples/";

TEST(GroupNameSets, FindsTheSetOfStoredNames)
{
    const auto& sets = GroupNameSets::all();
    ASSERT_GE(sets.size(), 4u);
    EXPECT_TRUE(sets.front().names.empty());
    for (std::size_t i = 1; i < sets.size(); ++i)
        EXPECT_EQ(sets[i].names.size(), static_cast<std::size_t>(GroupSettings::MaxNames)) << sets[i].caption;

    struct Case {
        std::vector<std::string> names;
        int set;
    };
    // The second case shows that the leading names of a set are enough: three names match set 1,
    // although it holds MaxNames of them. Order counts, so the same fruits swapped give -1, as
    // does an empty name.
    const Case cases[] = {
        {{}, 0},
        {{"사과", "포도", "딸기"}, 1},
        {sets[2].names, 2},
        {{"포도", "사과"}, -1},
        {{"사과", ""}, -1},
        {{"용", "봉황"}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupNameSets::setOf(c.names), c.set) << GroupNameSets::joinTyped(c.names);
}

TEST(GroupNameSets, ReadsTypedNames)
{
    struct Case {
        std::string text;
        std::size_t max;
        std::vector<std::string> names;
    };
    // Spaces around a name go, but those inside stay. An empty name between two others keeps its
    // place so later names do not shift, while empty ones at the end are dropped.
    const Case cases[] = {
        {"", 15, {}},
        {"가람, 나래 ,다솜", 15, {"가람", "나래", "다솜"}},
        {"가람,,다솜", 15, {"가람", "", "다솜"}},
        {"가람, , ,", 15, {"가람"}},
        {"a,b,c,d", 2, {"a", "b"}},
        {"  하늘 반  ", 15, {"하늘 반"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupNameSets::parseTyped(c.text, c.max), c.names) << c.text;
    const std::vector<std::string> names = {"가람", "", "다솜"};
    EXPECT_EQ(GroupNameSets::parseTyped(GroupNameSets::joinTyped(names), 15), names);
}

TEST(GroupCheckWording, NamesTheRulesToDrop)
{
    GroupingOutcome found;
    found.status = GroupSearch::Status::Found;
    const auto keep = GroupCheckWording::of(found, 6, 3);
    EXPECT_EQ(keep.verdict, GroupCheckWording::Verdict::Keepable);
    EXPECT_EQ(keep.text, "6개 모둠으로 모든 규칙을 지킬 수 있습니다.");

    GroupingOutcome none;
    none.status = GroupSearch::Status::None;
    none.toDrop = {GroupRule::Apart};
    const auto apart = GroupCheckWording::of(none, 6, 3);
    EXPECT_EQ(apart.verdict, GroupCheckWording::Verdict::Impossible);
    EXPECT_EQ(apart.text, "규칙을 모두 지킬 수 없습니다. “떨어뜨릴 두 학생” 규칙 때문입니다.");

    none.toDrop = {GroupRule::LevelSpread, GroupRule::GenderBalance};
    EXPECT_EQ(GroupCheckWording::of(none, 6, 3).text,
              "규칙을 모두 지킬 수 없습니다. “수준(상/중/하) 고르게”, “남녀 고르게” 규칙을 함께 지킬 수 없습니다.");

    // The 3 in the expected text is the third argument of the call, and the 4 pairs come from the
    // fallback.
    none.toDrop = {GroupRule::NoRepeats};
    none.fewestRepeats = GroupingOutcome::Fallback {{}, 4, 4, true};
    EXPECT_EQ(GroupCheckWording::of(none, 6, 3).text,
              "규칙을 모두 지킬 수 없습니다. “지난 3번의 모둠과 겹치지 않게” 규칙 때문입니다. 다른 규칙은 지키고 "
              "겹치는 짝을 4쌍으로 줄일 수 있습니다.");

    // Even with no rule to blame, a search that found nothing must not read as keepable.
    none.toDrop.clear();
    EXPECT_EQ(GroupCheckWording::of(none, 6, 3).verdict, GroupCheckWording::Verdict::Impossible);
    // A freshly made outcome, with no status set, has to count as undecided.
    GroupingOutcome undecided;
    EXPECT_EQ(GroupCheckWording::of(undecided, 6, 3).verdict, GroupCheckWording::Verdict::Undecided);

    EXPECT_EQ(GroupCheckWording::tooLarge(100).verdict, GroupCheckWording::Verdict::Undecided);
    EXPECT_EQ(GroupCheckWording::noClass().verdict, GroupCheckWording::Verdict::NoClass);
}

TEST(GroupRosterSource, TakesTheListOfEveryActivityFile)
{
    struct Case {
        const char* file;
        const char* extension;
    };
    // The last extension is in capitals, so the choice of reader must not depend on case.
    const Case cases[] = {
        {"class.kvl", "kvl"}, {"seats.kvc", "kvc"}, {"duties.kvt", "kvt"}, {"vote.kve", "kve"}, {"groups.kvg", "KVG"}};
    for (const Case& c : cases) {
        const auto result = GroupRosterSource::load(Samples + c.file, c.extension);
        EXPECT_TRUE(result.found) << c.file;
        EXPECT_GT(result.students.studentCount(), 10) << c.file;
        EXPECT_FALSE(result.students.cell(1, StudentList::Name).empty()) << c.file;
    }
}

TEST(GroupRosterSource, KeepsTheShownListWhenAFileHasNone)
{
    const auto missing = GroupRosterSource::load(Samples + "no-such-file.kvc", "kvc");
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.messages, std::vector<std::string> {messages::OpenError});

    // The file has valid-looking sections but no student list. The temporary stream closes at the
    // end of the statement, so the content is on disk before load reads it.
    const std::string path = ::testing::TempDir() + "/no-list.kvt";
    std::ofstream(path, std::ios::binary) << "@version@\r\n207\r\n@information@\r\nx\r\n@end@\r\n";
    const auto noList = GroupRosterSource::load(path, "kvt");
    EXPECT_FALSE(noList.found);
    ASSERT_FALSE(noList.messages.empty());
    EXPECT_EQ(noList.messages.back(), "이 파일에는 학생 목록이 없습니다.");
}

} // namespace
