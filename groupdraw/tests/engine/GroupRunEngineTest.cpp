/*
 * Follows a group run from file to result without a window: a file is opened into a document, the
 * preparation turns it into groups, leaders, a speaking order or a pick round, and the outcome
 * leaves as a saved document or as CSV text. Two numberings meet here. Rules, history and the
 * groups handed to setGroups() count students from 1, while the groups, leaders, order and picks
 * of a GroupRun are positions from 0. The input is a sample file, a file written to a temporary
 * folder or a small class built in memory.
 */
#include "groupdraw/engine/GroupResultCsv.h"
#include "groupdraw/engine/GroupRunPreparation.h"
#include "groupdraw/engine/GroupStartSource.h"

#include "core/GroupDrawFile.h"
#include "grouping/GroupingEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

using namespace kelvora;

namespace {

std::string sample(const char* name)
{
    return std::string(KELVORA_TEST_DATA) + "/../samples/" + name;
}

// Builds a class with the given names, numbered from 1, with boys at the odd numbers and girls at
// the even ones.
GroupDrawDocument classOf(const std::vector<std::string>& names)
{
    GroupDrawDocument document;
    // A new document's list already has one student row, so three names need two more.
    for (std::size_t s = 1; s < names.size(); ++s)
        document.students.appendRow();
    document.students.renumber();
    for (int s = 1; s <= static_cast<int>(names.size()); ++s) {
        document.students.setCell(s, StudentList::Number, std::to_string(s));
        document.students.setCell(s, StudentList::Name, names[static_cast<std::size_t>(s - 1)]);
        document.students.setCell(s, StudentList::Gender, s % 2 ? StudentList::Boy : StudentList::Girl);
    }
    return document;
}

} // namespace

// The group file starts with its rules; every other activity file with its students alone.
TEST(GroupStartSource, GroupFileWithRulesOthersWithStudentsOnly)
{
    const auto groups = GroupStartSource::open(sample("groups.kvg"));
    ASSERT_TRUE(groups.opened);
    EXPECT_TRUE(groups.messages.empty());
    EXPECT_EQ(groups.kind, GroupStartSource::Kind::GroupFile);
    EXPECT_EQ(groups.document.students.studentCount(), 30);
    EXPECT_EQ(GroupRunPreparation::presentRules(groups.document).size(), 6u);

    for (const char* name : {"class.kvl", "seats.kvc", "duties.kvt", "vote.kve"}) {
        SCOPED_TRACE(name);
        const auto other = GroupStartSource::open(sample(name));
        ASSERT_TRUE(other.opened);
        EXPECT_TRUE(other.messages.empty());
        EXPECT_EQ(other.kind, GroupStartSource::Kind::StudentsOnly);
        EXPECT_EQ(other.document.students.studentCount(), 30);
        EXPECT_EQ(other.document.students.cell(1, StudentList::Name), "김민준");
        EXPECT_TRUE(GroupRunPreparation::presentRules(other.document).empty());
    }
    // The suffix is compared without regard to case, and a dot in a folder name does not count:
    // "/a.kvl/groups" has no suffix of its own and is taken as a group file.
    EXPECT_EQ(GroupStartSource::kindOf("/a.b/반 목록.KVL"), GroupStartSource::Kind::StudentsOnly);
    EXPECT_EQ(GroupStartSource::kindOf("/a.kvl/groups"), GroupStartSource::Kind::GroupFile);

    for (const char* missing : {"/nonexistent/x.kvg", "/nonexistent/x.kvl", "/nonexistent/x.kvt"}) {
        SCOPED_TRACE(missing);
        const auto none = GroupStartSource::open(missing);
        EXPECT_FALSE(none.opened);
        // Whichever kind the extension selects, a file that cannot be opened gives this one
        // message.
        EXPECT_EQ(none.messages, std::vector<std::string> {"파일을 열던 도중 오류가 발생하였습니다."});
    }
}

// A group file's missing sections take their defaults: the round of another class's file
// opened before never carries over.
TEST(GroupStartSource, GroupFileReadIntoANewDocument)
{
    const auto folder = std::filesystem::temp_directory_path() / "groupdraw-start-source";
    std::filesystem::create_directories(folder);
    GroupDrawDocument picked = classOf({"가", "나", "다"});
    // The first file alone stores a round, so a pick found in the second could come only from what
    // the first open left behind.
    picked.picked = {1};
    ASSERT_TRUE(GroupDrawFile::save((folder / "a.kvg").string(), picked, CivilDate {2026, 12, 18}));
    ASSERT_TRUE(GroupDrawFile::save((folder / "b.kvg").string(), classOf({"라", "마"}), CivilDate {2026, 12, 18}));
    EXPECT_EQ(GroupStartSource::open((folder / "a.kvg").string()).document.picked, std::vector<int> {1});
    EXPECT_TRUE(GroupStartSource::open((folder / "b.kvg").string()).document.picked.empty());
    std::filesystem::remove_all(folder);
}

// Leaders come from each group's candidates; a group without one has none.
TEST(GroupRunPreparation, LeadersAmongCandidatesNamesFromSettings)
{
    GroupRun run;
    run.document = classOf({"가", "나", "다", "라", "마", "바"});
    run.document.settings.names = {"사과"};
    run.document.rules.setLeader(2, true);
    run.document.rules.setLeader(3, true);
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        RunnerRandom random(seed);
        // The groups go in with numbers from 1 and are stored as positions from 0, so {4, 5}
        // becomes {3, 4}.
        GroupRunPreparation::setGroups(run, {{1, 2, 3}, {4, 5}, {6}}, random);
        EXPECT_EQ(run.groups, (std::vector<std::vector<int>> {{0, 1, 2}, {3, 4}, {5}}));
        // One name is set for three groups: the first group takes it, and the others are named by
        // their own number.
        EXPECT_EQ(run.groupNames, (std::vector<std::string> {"사과", "2모둠", "3모둠"}));
        ASSERT_EQ(run.leaders.size(), 3u);
        // Candidates 2 and 3 are positions 1 and 2, both in the first group, so either may lead
        // it.
        EXPECT_TRUE(run.leaders[0] == 1 || run.leaders[0] == 2) << run.leaders[0];
        EXPECT_EQ(run.leaders[1], -1);
        EXPECT_EQ(run.leaders[2], -1);
    }
    // Both candidates have to turn up over the fifty seeds, which shows that the leader is drawn
    // and not simply the first candidate.
    std::set<int> chosen;
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        RunnerRandom random(seed);
        GroupRunPreparation::setGroups(run, {{1, 2, 3}}, random);
        chosen.insert(run.leaders[0]);
    }
    EXPECT_EQ(chosen, (std::set<int> {1, 2}));
}

// The speaking order holds every student once; the pick round goes on, or starts anew
// once everyone had a turn.
TEST(GroupRunPreparation, SpeakingOrderAndPickRound)
{
    GroupRun run;
    run.document = classOf({"가", "나", "다", "라", "마"});
    RunnerRandom random(7);
    GroupRunPreparation::setSpeakingOrder(run, random);
    std::vector<int> sorted = run.order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int> {0, 1, 2, 3, 4}));

    run.document.picked = {3, 1};
    GroupRunPreparation::setPickRound(run);
    EXPECT_EQ(run.picked, (std::vector<int> {3, 1}));
    // All five students are in this stored round, so the run begins with an empty one; the
    // unfinished {3, 1} above was taken over in its order.
    run.document.picked = {3, 1, 0, 2, 4};
    GroupRunPreparation::setPickRound(run);
    EXPECT_TRUE(run.picked.empty());

    // The way back: the returned document carries run.picked as its round, whatever round had been
    // stored before.
    run.picked = {4};
    EXPECT_EQ(GroupRunPreparation::withPickRound(run).picked, std::vector<int> {4});
}

// A save puts the grouping first in the history with today's date and keeps M rounds; a
// file made from a student list remembers the one grouping.
TEST(GroupRunPreparation, SavedDocumentAddsTheRoundKeepsM)
{
    GroupRun run;
    run.path = "/class.kvg";
    run.document = classOf({"가", "나", "다", "라"});
    run.document.rules.memoryLength = 2;
    run.document.history.rounds = {{"2026-12-01", {{1, 2}, {3, 4}}}, {"2026-11-17", {{1, 4}, {2, 3}}}};
    run.groups = {{2, 0}, {3, 1}};
    const auto saved = GroupRunPreparation::savedDocument(run, CivilDate {2026, 12, 18});
    // Positions {2, 0} and {3, 1} become numbers 3.1 and 4.2, with a dot between members, a slash
    // between groups and a semicolon after each round. With two rounds remembered, the new one
    // pushes out that of 2026-11-17.
    EXPECT_EQ(saved.history.line(), "2026-12-18,3.1/4.2;2026-12-01,1.2/3.4;");
    EXPECT_EQ(saved.rules, run.document.rules);

    // The empty path stands for a run that has no group file yet. A memory of 0 would keep no
    // round at all, so the saved rules get a memory of 1.
    run.path.clear();
    run.document.rules.memoryLength = 0;
    run.document.history.rounds.clear();
    const auto fromList = GroupRunPreparation::savedDocument(run, CivilDate {2026, 12, 18});
    EXPECT_EQ(fromList.history.line(), "2026-12-18,3.1/4.2;");
    EXPECT_EQ(fromList.rules.memoryLength, 1);
}

// The CSV of each mode: BOM, header, CR LF, quoting and the formula guard.
TEST(GroupResultCsv, EachModeAsATable)
{
    GroupRun run;
    // The names cover the special cases: a comma or a quote puts the field in quotes with inner
    // quotes doubled, and a leading equals sign gets an apostrophe so that a spreadsheet shows it
    // as text.
    run.document = classOf({"김,민준", "=SUM(A1)", "박\"도윤\"", "최하은"});
    run.groupNames = {"사과", "배"};
    run.groups = {{0, 3}, {1, 2}};
    // Leaders are positions in the class, not places within the group: 3 is the second member of
    // {0, 3}. With -1 the leader column stays empty for the whole group.
    run.leaders = {3, -1};
    EXPECT_EQ(GroupResultCsv::write(run),
              "\xEF\xBB\xBF"
              "모둠,번호,이름,성별,모둠장\r\n"
              "사과,1,\"김,민준\",남자,\r\n"
              "사과,4,최하은,여자,모둠장\r\n"
              "배,2,'=SUM(A1),여자,\r\n"
              "배,3,\"박\"\"도윤\"\"\",남자,\r\n");
    // The groups stay set from here on; the mode alone decides which list is written.
    run.mode = GroupRun::Mode::SpeakingOrder;
    run.order = {3, 0, 2, 1};
    EXPECT_EQ(GroupResultCsv::write(run),
              "\xEF\xBB\xBF"
              "순서,번호,이름\r\n"
              "1,4,최하은\r\n"
              "2,1,\"김,민준\"\r\n"
              "3,3,\"박\"\"도윤\"\"\"\r\n"
              "4,2,'=SUM(A1)\r\n");
    run.mode = GroupRun::Mode::PickOne;
    // Position 9 lies outside this class of four: its row keeps the order number 2 and leaves
    // number and name empty.
    run.picked = {1, 9};
    EXPECT_EQ(GroupResultCsv::write(run),
              "\xEF\xBB\xBF"
              "순서,번호,이름\r\n"
              "1,2,'=SUM(A1)\r\n"
              "2,,\r\n");
}
