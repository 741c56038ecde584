/*
 * Compares two descriptions of the same small class, the bytes of a stored file and a document
 * built in code, and then distorts one line at a time to see what the reader repairs. Single lines
 * go through the section parsers directly, while limits that depend on the number of students need
 * a read of the whole file. The later tests change the student list of a document and check that
 * rules, history and the pick round are renumbered with it. Most expectations are written as
 * section lines, so they pin the written form together with the values.
 */
#include "core/GroupDrawFile.h"
#include "core/SectionLineCheck.h"

#include "core/tests/TestFiles.h"

#include <gtest/gtest.h>

using namespace kelvora;
using kelvora::test::cp;
using kelvora::test::fixture;
using Level = GroupRules::Level;

namespace {

// The same day as lastModified in the document below; it is handed to each write so that the
// result can be compared with stored bytes.
const CivilDate FixtureDate {2026, 12, 18};

// What tests/data/groups_class.kvg holds.
GroupDrawDocument fixtureDocument()
{
    GroupDrawDocument document;
    const char* names[] = {"김민준", "이서연", "박도윤", "최하은"};
    // Starts at 2 because a new document already holds one student row, so three more make four.
    for (int s = 2; s <= 4; ++s)
        document.students.appendRow();
    document.students.renumber();
    for (int s = 1; s <= 4; ++s) {
        document.students.setCell(s, StudentList::Number, std::to_string(s));
        document.students.setCell(s, StudentList::Name, names[s - 1]);
        document.students.setCell(s, StudentList::Gender, s % 2 ? StudentList::Boy : StudentList::Girl);
    }
    document.settings.groupCount = 2;
    document.settings.style = GroupSettings::Style::GroupByGroup;
    document.settings.names = {"사과", "배"};
    document.picture.index = 1;
    document.picture.random = true;
    document.rules.memoryLength = 2;
    // Student 3 gets no level on purpose: the rules line then has to hold a 0 between set levels,
    // as in 1203.
    document.rules.setLevel(1, Level::High);
    document.rules.setLevel(2, Level::Middle);
    document.rules.setLevel(4, Level::Low);
    document.rules.setLeader(2, true);
    document.rules.setLeader(4, true);
    // Given larger number first, although the file holds the pair as 1-3; the comparison with the
    // document read passes only if the order of the two arguments does not matter.
    document.rules.addApart(3, 1);
    document.rules.addTogether(2, 4);
    // Newest round first. Each inner list is one group of student numbers counted from 1.
    document.history.rounds = {{"2026-12-01", {{1, 2}, {3, 4}}}, {"2026-11-17", {{1, 4}, {2, 3}}}};
    document.lastModified = "2026-12-18";
    document.description = "2반 모둠";
    return document;
}

GroupDrawDocument classOf(int count)
{
    GroupDrawDocument document;
    for (int s = 2; s <= count; ++s)
        document.students.appendRow();
    document.students.renumber();
    return document;
}

// Swaps the single line directly under the marker and leaves the other bytes of the fixture alone.
// The marker must stand in the fixture, followed by CR LF, because the search result is used
// unchecked. The new line may itself contain CR LF, which is how the pick round tests add a
// further section.
std::string withSection(const std::string& marker, const std::string& line)
{
    std::string bytes = fixture("groups_class.kvg");
    const std::string head = marker + "\r\n";
    const std::size_t at = bytes.find(head) + head.size();
    const std::size_t end = bytes.find("\r\n", at);
    return bytes.replace(at, end - at, cp(line));
}

} // namespace

TEST(GroupDrawFile, FixtureReadsAndWritesBackByteForByte)
{
    const std::string bytes = fixture("groups_class.kvg");
    GroupDrawDocument document;
    const auto result = GroupDrawFile::read(bytes, document, GroupDrawFile::Reader::Editor);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_TRUE(result.diagnostics.empty());
    EXPECT_EQ(result.version, 207);
    EXPECT_EQ(document, fixtureDocument());
    EXPECT_EQ(GroupDrawFile::write(document, FixtureDate), bytes);
    // Writing the hand-built document as well keeps a value that the reader and writer both
    // mistake in the same way from passing unnoticed.
    EXPECT_EQ(GroupDrawFile::write(fixtureDocument(), FixtureDate), bytes);
}

TEST(GroupDrawFile, SectionLines)
{
    const auto document = fixtureDocument();
    // In order: size mode, group count, group size, style, speed, number of names, then the names
    // themselves.
    EXPECT_EQ(document.settings.fieldLine(), cp("0;2;4;1;3;2;사과;배;"));
    // The levels hold one digit per student, High 1, Middle 2, Low 3 and 0 for none, and the
    // leaders one 0 or 1 per student. Pairs to keep apart come before pairs to keep together.
    EXPECT_EQ(document.rules.line(), "1;2;1203;0101;1-3;2-4;");
    EXPECT_EQ(document.history.line(), "2026-12-01,1.2/3.4;2026-11-17,1.4/2.3;");
    // With nothing set, the level and leader fields are empty rather than rows of zeros, yet their
    // separators stay.
    EXPECT_EQ(GroupRules().line(), "1;0;;;;;");
    EXPECT_EQ(GroupHistory().line(), "");
    EXPECT_EQ(document.settings.groupName(1), "배");
    // The index counts from 0 and only two names are stored, so index 2 falls back to a name made
    // from its number, 3.
    EXPECT_EQ(document.settings.groupName(2), "3모둠");
}

TEST(GroupDrawFile, GroupCountFromSettings)
{
    struct Case {
        GroupSettings::SizeMode mode;
        int count, size, students, groups;
    };
    // By count, the groups are limited to the number of students: 6 wanted with 4 students gives
    // 4. By size, the division rounds down, so 30 students by 4 give 7 groups, not 8. Fewer
    // students than one group still make 1, but an empty class makes 0.
    for (const auto& c : std::vector<Case> {{GroupSettings::SizeMode::Count, 6, 4, 30, 6},
                                            {GroupSettings::SizeMode::Count, 6, 4, 4, 4},
                                            {GroupSettings::SizeMode::Size, 6, 4, 30, 7},
                                            {GroupSettings::SizeMode::Size, 6, 5, 30, 6},
                                            {GroupSettings::SizeMode::Size, 6, 4, 3, 1},
                                            {GroupSettings::SizeMode::Size, 6, 4, 0, 0}}) {
        GroupSettings settings;
        settings.mode = c.mode;
        settings.groupCount = c.count;
        settings.groupSize = c.size;
        EXPECT_EQ(settings.groupsFor(c.students), c.groups) << c.students << " by " << c.size;
    }
}

// Hostile rules lines: clamped or dropped, each with a diagnostic, never a crash.
TEST(GroupDrawFile, HostileRulesLines)
{
    struct Case {
        const char* line;
        const char* readsAs;
        bool repaired;
    };
    // An unusable digit becomes 0 in its place so that later students keep their position: 19x3
    // reads as 1003, and the leader digit 2 in 0121 gives 0101. Numbers out of range are clamped,
    // 99 to 10 and -5 to 0. A pair repeated in reverse, 4-3 after 3-4, counts as a duplicate.
    const Case cases[] = {
        {"1;2;1203;0101;1-3;2-4;", "1;2;1203;0101;1-3;2-4;", false},
        {"0;10;;;;;", "0;10;;;;;", false},
        {"7;99;1203;0101;;;", "1;10;1203;0101;;;", true},
        {"1;-5;;;;;", "1;0;;;;;", true},
        {"1;3;19x3;0121;;;", "1;3;1003;0101;;;", true},
        {"1;0;;;1-1,a-b,3-4-5,2-9,9-2,-1-3,1234567890-2;2-9;", "1;0;;;;;", true},
        {"1;0;;;3-4,,4-3;;", "1;0;;;3-4;;", true},
        {"", "1;0;;;;;", true},
        {"garbage", "1;0;;;;;", true},
        {"1;0;0000;0000;;;", "1;0;;;;;", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> diagnostics;
        const auto rules = GroupRules::fromLine(c.line, diagnostics);
        EXPECT_EQ(rules.line(), c.readsAs);
        // A changed text is not the same as a repair: the all-zero case comes back with empty
        // fields but must give no diagnostic.
        EXPECT_EQ(!diagnostics.empty(), c.repaired);
    }
}

// Hostile history lines: broken members, repeated students, bad dates and rounds beyond
// the most ever kept are dropped with a diagnostic; the order stays.
TEST(GroupDrawFile, HostileHistoryLines)
{
    struct Case {
        std::string line;
        std::string readsAs;
        bool repaired;
    };
    // The dates rise although a history is kept newest first. Keeping the first ten of eleven
    // therefore shows that position decides what stays, not the date.
    std::string eleven;
    for (int r = 0; r < 11; ++r)
        eleven += "2026-01-" + std::string(r < 9 ? "0" : "") + std::to_string(r + 1) + ",1.2;";
    std::string ten;
    for (int r = 0; r < 10; ++r)
        ten += "2026-01-" + std::string(r < 9 ? "0" : "") + std::to_string(r + 1) + ",1.2;";
    // A bad date is blanked and its round kept, while a round left without groups goes altogether.
    // In 1.a.0.2/2.3/ the a and the 0 are dropped, the second 2 is a repeat within the round and
    // the empty last group disappears, which leaves 1.2/3. A number too large to hold is dropped
    // like any other broken member.
    const Case cases[] = {
        {"2026-12-01,1.2/3.4;", "2026-12-01,1.2/3.4;", false},      {"2026-13-01,1.2;", ",1.2;", true},
        {"2026-12-01,1.a.0.2/2.3/;x;;", "2026-12-01,1.2/3;", true}, {"2026-12-01", "", true},
        {"2026-12-01,99999999999.1", "2026-12-01,1;", true},        {eleven, ten, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> diagnostics;
        EXPECT_EQ(GroupHistory::fromLine(c.line, diagnostics).line(), c.readsAs);
        EXPECT_EQ(!diagnostics.empty(), c.repaired);
    }
}

TEST(GroupDrawFile, HostileSettingsLines)
{
    std::vector<std::string> diagnostics;
    // Each of the six leading fields is out of range, so each falls back to its default with its
    // own diagnostic. An unusable name count also means that the two names after it are not taken.
    const auto wild = GroupSettings::fromLine(cp("9;99;1;7;0;99;가;나;"), diagnostics);
    EXPECT_EQ(wild.mode, GroupSettings::SizeMode::Count);
    EXPECT_EQ(wild.groupCount, 6);
    EXPECT_EQ(wild.groupSize, 4);
    EXPECT_EQ(wild.style, GroupSettings::Style::OneByOne);
    EXPECT_EQ(wild.speed, 3);
    EXPECT_TRUE(wild.names.empty());
    EXPECT_EQ(diagnostics.size(), 6u);

    diagnostics.clear();
    // Here the values are large but accepted. Only the name count exceeds what follows, 15
    // announced and 2 present, so the two are kept with one diagnostic for the shortage.
    const auto cut = GroupSettings::fromLine(cp("1;15;10;2;5;15;가;나;"), diagnostics);
    EXPECT_EQ(cut.mode, GroupSettings::SizeMode::Size);
    EXPECT_EQ(cut.groupCount, 15);
    EXPECT_EQ(cut.groupSize, 10);
    EXPECT_EQ(cut.style, GroupSettings::Style::AllAtOnce);
    EXPECT_EQ(cut.speed, 5);
    EXPECT_EQ(cut.names, (std::vector<std::string> {"가", "나"}));
    EXPECT_EQ(diagnostics, std::vector<std::string> {"group names cut short"});
}

// In a whole file: entries of students beyond the list go, the history keeps its newest M
// rounds in order, and a settings line that announces more names than it holds does not
// eat the sections after it.
TEST(GroupDrawFile, WholeFileRepairs)
{
    {
        GroupDrawDocument document;
        // The fixture has four students, so the fifth level and leader digits go, as do the pairs
        // 1-9 and 5-6. The memory length of 1 reaches beyond the rules section and cuts the
        // history from two rounds to one.
        const auto result = GroupDrawFile::read(withSection("@rules@", "1;1;12031;01011;1-9,1-3;2-4,5-6;"), document,
                                                GroupDrawFile::Reader::Editor);
        EXPECT_EQ(document.rules.line(), "1;1;1203;0101;1-3;2-4;");
        EXPECT_EQ(document.history.line(), "2026-12-01,1.2/3.4;");
        EXPECT_EQ(result.diagnostics.size(), 2u);
        EXPECT_TRUE(result.messages.empty());
    }
    {
        GroupDrawDocument document;
        const auto result = GroupDrawFile::read(withSection("@history@", "2026-12-01,1.7/3.4;2026-11-17,9.1/2.3;"),
                                                document, GroupDrawFile::Reader::Editor);
        EXPECT_EQ(document.history.line(), "2026-12-01,1/3.4;2026-11-17,1/2.3;");
        // Students 7 and 9 are removed from different rounds, but the whole history gets a single
        // diagnostic.
        EXPECT_EQ(result.diagnostics.size(), 1u);
    }
    {
        GroupDrawDocument document;
        const auto result = GroupDrawFile::read(withSection("@setup@", "0;2;4;1;3;15;사과;"), document,
                                                GroupDrawFile::Reader::Editor);
        EXPECT_EQ(document.settings.names, std::vector<std::string> {"사과"});
        // A reader that went on to collect the 15 announced names would take the following lines
        // for names; the untouched music and rules show that it stopped at the end of its own
        // line.
        EXPECT_EQ(document.music, MediaChoice());
        EXPECT_EQ(document.rules, fixtureDocument().rules);
        EXPECT_TRUE(result.messages.empty());
    }
}

// Rules and history follow their students when a student is deleted, moved, or the list
// is replaced by a shorter one.
TEST(GroupDrawFile, RulesFollowTheirStudents)
{
    GroupDrawDocument document = classOf(5);
    document.rules.setLevel(2, Level::High);
    document.rules.setLevel(5, Level::Low);
    document.rules.setLeader(3, true);
    document.rules.addApart(1, 3);
    document.rules.addApart(2, 5);
    document.rules.addTogether(4, 5);
    document.rules.memoryLength = 3;
    document.history.add({"2026-12-01", {{1, 2, 3}, {4, 5}}}, 3);

    // Numbers above 3 move down by one. The apart pair 2-5 becomes 2-4 and the together pair 4-5
    // becomes 3-4, while 1-3 goes with its student. Student 3 was the only leader, so that field
    // is empty.
    GroupDrawDocument deleted = document;
    deleted.studentDeleted(3);
    EXPECT_EQ(deleted.rules.line(), "1;3;0103;;2-4;3-4;");
    EXPECT_EQ(deleted.history.line(), "2026-12-01,1.2/3.4;");

    // Student 5 becomes 1 and students 1 to 4 each move up by one. The pairs are put back in
    // order, 2-5 turning into 1-3, but a history group keeps its sequence, so 4.5 reads 5.1.
    GroupDrawDocument moved = document;
    moved.studentMoved(5, 1);
    EXPECT_EQ(moved.rules.line(), "1;3;301;0001;1-3,2-4;1-5;");
    EXPECT_EQ(moved.history.line(), "2026-12-01,2.3.4/5.1;");

    GroupDrawDocument replaced = document;
    // Removed from the end so that the rows still to go keep their numbers. This changes only the
    // list; rules and history are cut to three students by the studentsReplaced call that must
    // follow.
    for (int s = 5; s >= 4; --s)
        replaced.students.removeRow(s);
    replaced.studentsReplaced();
    EXPECT_EQ(replaced.rules.line(), "1;3;01;001;1-3;;");
    EXPECT_EQ(replaced.history.line(), "2026-12-01,1.2.3;");
}

// The history keeps the newest rounds first and at most M of them.
TEST(GroupDrawFile, HistoryKeptInOrderAndCutAtM)
{
    GroupHistory history;
    for (int r = 1; r <= 5; ++r)
        history.add({"2026-12-0" + std::to_string(r), {{r, r + 1}}}, 3);
    EXPECT_EQ(history.line(), "2026-12-05,5.6;2026-12-04,4.5;2026-12-03,3.4;");
    // The two newest rounds are 5.6 and 4.5, yet the pairs come back in ascending order, not in
    // the order of the rounds.
    EXPECT_EQ(history.pairsWithin(2), (std::vector<std::pair<int, int>> {{4, 5}, {5, 6}}));
    history.keep(1);
    EXPECT_EQ(history.line(), "2026-12-05,5.6;");
    // A limit of 0 drops the round just added together with the older one.
    history.add({"2026-12-06", {{1, 2}}}, 0);
    EXPECT_TRUE(history.rounds.empty());
}

// A runner's save drops the oldest rounds that do not fit their line rather than refusing.
TEST(GroupDrawFile, HistoryFitsItsLine)
{
    GroupDrawDocument document = classOf(1);
    std::vector<int> everyone;
    for (int s = 1; s <= 400; ++s)
        everyone.push_back(s + 1000);
    // A round takes 10 bytes for the date, 1 for the comma, 1999 for 400 four-digit numbers with
    // their dots and 1 for the semicolon, 2011 in all, so ten take 20110. They are pushed straight
    // into the vector because adding through the history would apply its own limit on rounds.
    for (int r = 0; r < 10; ++r)
        document.history.rounds.push_back({"2026-12-01", {everyone}});
    ASSERT_GT(document.history.line().size(), SectionLineCheck::MaxContentBytes);
    const int dropped = GroupDrawFile::fitHistoryToLine(document);
    EXPECT_GT(dropped, 0);
    EXPECT_EQ(document.history.rounds.size(), 10u - static_cast<std::size_t>(dropped));
    EXPECT_LE(document.history.line().size(), SectionLineCheck::MaxContentBytes);
    EXPECT_FALSE(SectionLineCheck::firstOverlongLine(GroupDrawFile::write(document, FixtureDate)));
}

// The pick-one round: a file without picks has no section and keeps its bytes; a round is
// written after the history, read back in order and written again byte for byte.
TEST(GroupDrawFile, PickRoundSectionOnlyWhenPicked)
{
    GroupDrawDocument document;
    ASSERT_TRUE(
        GroupDrawFile::read(fixture("groups_class.kvg"), document, GroupDrawFile::Reader::Runner).messages.empty());
    EXPECT_TRUE(document.picked.empty());
    EXPECT_EQ(GroupDrawFile::write(document, FixtureDate).find(GroupDrawFile::PickRoundMarker), std::string::npos);

    const std::string bytes = fixture("groups_pickround.kvg");
    GroupDrawDocument picked;
    const auto result = GroupDrawFile::read(bytes, picked, GroupDrawFile::Reader::Runner);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_TRUE(result.diagnostics.empty());
    // The file counts students from 1 and the document from 0, so 3;1; in the file is held as 2
    // and 0, in the order of picking.
    EXPECT_EQ(picked.picked, (std::vector<int> {2, 0}));
    EXPECT_EQ(GroupDrawFile::write(picked, FixtureDate), bytes);

    GroupDrawDocument expected = fixtureDocument();
    expected.picked = {2, 0};
    EXPECT_EQ(picked, expected);
    // Cleared again, the file is the one without the round.
    picked.picked.clear();
    EXPECT_EQ(GroupDrawFile::write(picked, FixtureDate), fixture("groups_class.kvg"));
}

// Hostile pick lines: broken, non-positive and repeated entries go, each kind with a
// diagnostic, and the order of the rest stays.
TEST(GroupDrawFile, HostilePickRoundLines)
{
    struct Case {
        std::string line;
        std::vector<int> picked;
        std::size_t diagnostics;
    };
    // Diagnostics count kinds of fault, not entries. In the fourth case x, the empty entry, 0 and
    // -4 share one, and the repeated 2 gives the second. The separator after the last entry may be
    // absent.
    const Case cases[] = {
        {"3;1;", {2, 0}, 0},
        {"", {}, 0},
        {"3;1", {2, 0}, 0},
        {"2;x;;0;-4;2;5;", {1, 4}, 2},
        {"99999999999;1;1;1;", {0}, 2},
        {"4;3;2;1;", {3, 2, 1, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> diagnostics;
        EXPECT_EQ(GroupDrawFile::pickRoundFromLine(c.line, diagnostics), c.picked);
        EXPECT_EQ(diagnostics.size(), c.diagnostics);
    }
    EXPECT_EQ(GroupDrawFile::pickRoundLine({4, 0, 11}), "5;1;12;");
}

// In a whole file, picks beyond the list go with a diagnostic; a round of every student
// twice over, or a line as long as a reader takes, stays bounded by the class.
TEST(GroupDrawFile, PickRoundBoundedByTheList)
{
    {
        GroupDrawDocument document;
        // The replacement carries its own line ends and so adds a pick round section behind the
        // history. With four students, 9 and 5 are beyond the list.
        const auto result = GroupDrawFile::read(
            withSection("@history@", "2026-12-01,1.2/3.4;\r\n@pickround@\r\n4;9;1;5;"), document,
            GroupDrawFile::Reader::Runner);
        EXPECT_EQ(document.picked, (std::vector<int> {3, 0}));
        EXPECT_FALSE(result.diagnostics.empty());
        EXPECT_TRUE(result.messages.empty());
    }
    {
        std::string line;
        // Each step adds 8 bytes and starts only below the limit less 8, so the finished line
        // stays under what a reader accepts as one line.
        while (line.size() < SectionLineCheck::MaxContentBytes - 8)
            line += "1;2;3;4;";
        GroupDrawDocument document;
        GroupDrawFile::read(withSection("@history@", "\r\n@pickround@\r\n" + line), document,
                            GroupDrawFile::Reader::Runner);
        EXPECT_EQ(document.picked, (std::vector<int> {0, 1, 2, 3}));
    }
    {
        // A section that stands before the student list is checked against the list all the same.
        std::string bytes = fixture("groups_class.kvg");
        // The size of the class is unknown when this section is met, so the check against the list
        // has to wait until the list has been read.
        bytes.insert(bytes.find("@studentlist@"), "@pickround@\r\n2;7;\r\n");
        GroupDrawDocument document;
        GroupDrawFile::read(bytes, document, GroupDrawFile::Reader::Runner);
        EXPECT_EQ(document.picked, std::vector<int> {1});
    }
}

// The round follows its students when the list changes, as the rules and history do.
TEST(GroupDrawFile, PickRoundFollowsItsStudents)
{
    GroupDrawDocument document = classOf(5);
    // These are students 5, 2, 3 and 1. The calls below take numbers counted from 1, while the
    // round holds indexes counted from 0.
    document.picked = {4, 1, 2, 0};

    GroupDrawDocument deleted = document;
    deleted.studentDeleted(3);
    EXPECT_EQ(deleted.picked, (std::vector<int> {3, 1, 0}));

    GroupDrawDocument moved = document;
    moved.studentMoved(5, 1);
    EXPECT_EQ(moved.picked, (std::vector<int> {0, 2, 3, 1}));
    GroupDrawDocument movedDown = document;
    // Moving down shifts the students in between the other way: 3 becomes 2 and 4 becomes 3, so
    // index 1 turns into 3 and index 2 into 1.
    movedDown.studentMoved(2, 4);
    EXPECT_EQ(movedDown.picked, (std::vector<int> {4, 3, 1, 0}));

    GroupDrawDocument replaced = document;
    for (int s = 5; s >= 3; --s)
        replaced.students.removeRow(s);
    replaced.studentsReplaced();
    EXPECT_EQ(replaced.picked, (std::vector<int> {1, 0}));
}
