#include "core/SeatingRuleList.h"
#include "core/SeatChangeFile.h"
#include "core/SeatingRulesCheck.h"
#include "core/SectionFileReader.h"
#include "core/SectionLineCheck.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kelvora;

namespace {

using Distance = SeatingRuleList::Distance;
const CivilDate FixtureDate {2009, 3, 5};

SeatingRuleList someRules()
{
    SeatingRuleList rules;
    rules.keptApart = {{3, 7, Distance::Beside}, {2, 5, Distance::Around}};
    rules.frontStudents = {1, 4};
    rules.frontRows = 2;
    rules.memoryLength = 3;
    rules.memory = {{{1, 2, 3}, {4, 5}}, {{5, 1}}};
    return rules;
}

SeatChangeDocument documentWithStudents(int count)
{
    SeatChangeDocument document;
    for (int i = 1; i < count; ++i)
        document.students.appendRow();
    document.students.renumber();
    for (int s = 1; s <= count; ++s)
        document.students.setCell(s, StudentList::Name, "학생" + std::to_string(s));
    return document;
}

// The "@setup@" content line of a whole file.
std::string setupLine(const std::string& file)
{
    const auto start = file.find("@setup@\r\n") + 9;
    return file.substr(start, file.find("\r\n", start) - start);
}

} // namespace

TEST(SeatingRuleList, FieldsReadBackTheSameRules)
{
    const SeatingRuleList rules = someRules();
    EXPECT_EQ(rules.fields(), "2;3;3-7-0,2-5-1;1,4;1.2.3,4.5/5.1;");
    EXPECT_EQ(SeatingRuleList::fromFields(rules.fields()), rules);
    EXPECT_EQ(SeatingRuleList().fields(), "");
    EXPECT_TRUE(SeatingRuleList::fromFields("").empty());
}

TEST(SeatingRuleList, DamagedFieldsEndInRulesWithinTheirRanges)
{
    const struct {
        const char* text;
        SeatingRuleList expected;
    } cases[] = {
        // K and M held to 1..5 and 0..10; memory beyond M dropped.
        {"9;-4;;;1.2;",
         [] {
             SeatingRuleList r;
             r.frontRows = 5;
             return r;
         }()},
        // A pair of one student, a position 0, the same pair twice (the later kind wins).
        {"1;0;4-4-0,0-3-1,2-6-0,6-2-1;;;",
         [] {
             SeatingRuleList r;
             r.keptApart = {{2, 6, Distance::Around}};
             return r;
         }()},
        // Front students sorted, each once; runs of one student say nothing, nor do positions 0.
        {"1;2;;9,3,3,0;7/8.9,x;",
         [] {
             SeatingRuleList r;
             r.frontStudents = {3, 9};
             r.memoryLength = 2;
             r.memory = {{}, {{8, 9}}};
             return r;
         }()},
        {"abc", SeatingRuleList()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeatingRuleList::fromFields(c.text), c.expected) << c.text;
}

TEST(SeatingRuleList, FileWithoutRulesIsTheSameAsBeforeAndRulesFollowTheEightSettings)
{
    SeatChangeDocument document = documentWithStudents(7);
    const std::string plain = SeatChangeFile::write(document, FixtureDate);
    EXPECT_EQ(setupLine(plain), "0;0;3;0;0;0;0;0;");

    document.rules = someRules();
    const std::string ruled = SeatChangeFile::write(document, FixtureDate);
    EXPECT_EQ(setupLine(ruled), "0;0;3;0;0;0;0;0;" + someRules().fields());
    // Only the "@setup@" line differs.
    std::string stripped = ruled;
    stripped.erase(ruled.find(someRules().fields()), someRules().fields().size());
    EXPECT_EQ(stripped, plain);

    for (const auto reader : {SeatChangeFile::Reader::Editor, SeatChangeFile::Reader::Runner}) {
        SeatChangeDocument read;
        const auto result = SeatChangeFile::read(ruled, read, reader);
        EXPECT_TRUE(result.messages.empty());
        EXPECT_EQ(read.rules, someRules());
        EXPECT_EQ(read.settings, document.settings);
    }
}

// The reader of the programs before the rules: eight settings, then the rest of the line
// skipped. It must read every other section as before and say nothing.
TEST(SeatingRuleList, ReadersThatDoNotKnowTheRulesSkipThemSilently)
{
    SeatChangeDocument document = documentWithStudents(7);
    document.description = "규칙 있는 파일";
    document.settings.speed = 4;
    document.rules = someRules();
    const std::string file = SeatChangeFile::write(document, FixtureDate);

    SectionFileReader reader(SeatChangeFile::Version);
    std::vector<int> settings;
    std::string lastModified;
    std::string description;
    reader.on("@setup@", [&](ByteReader& in, SectionFileReader::Context&) {
        for (int i = 0; i < 8; ++i)
            settings.push_back(std::stoi("0" + in.readField(256)));
        in.skipRestOfLine();
    });
    for (const char* marker : {"@studentlist@", "@sound@", "@image@"})
        reader.on(marker, [](ByteReader& in, SectionFileReader::Context&) { in.skipRestOfLine(); });
    reader.on("@seatlist@", [](ByteReader& in, SectionFileReader::Context&) {
        in.skipRestOfLine();
        in.skipRestOfLine();
    });
    reader.onFileInformation(lastModified, description);
    const auto result = reader.read(file);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(settings, (std::vector<int> {0, 0, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(description, "규칙 있는 파일");
    EXPECT_EQ(lastModified, "2009-03-05");
}

TEST(SeatingRuleList, OldFileVersionsHoldNoRules)
{
    SeatChangeDocument document;
    document.rules = someRules();
    const std::string file = "@version@\r\n207\r\n@setup@\r\n1;2;4;1;0;0;0;" + someRules().fields() + "\r\n@end@";
    SeatChangeFile::read(file, document, SeatChangeFile::Reader::Editor);
    EXPECT_TRUE(document.rules.empty());
}

// Ten remembered seatings of a full room fit the line; thousands of pairs do not, and the
// save says so instead of writing a line its readers would cut.
TEST(SeatingRuleList, FullMemoryFitsTheLineAndTooManyPairsAreRefused)
{
    SeatChangeDocument document = documentWithStudents(288);
    document.rules.memoryLength = SeatingRuleList::MaxMemory;
    for (int past = 0; past < SeatingRuleList::MaxMemory; ++past) {
        SeatingRuleList::PastSeating seating;
        for (int row = 0; row < 16; ++row) {
            SeatingRuleList::Run run;
            for (int column = 0; column < 18; ++column)
                run.push_back(1 + (row * 18 + column + past * 37) % 288);
            seating.push_back(run);
        }
        document.rules.memory.push_back(seating);
    }
    EXPECT_FALSE(SectionLineCheck::firstOverlongLine(SeatChangeFile::write(document, FixtureDate)).has_value());
    for (int a = 100; a < 288 && document.rules.keptApart.size() < 500; ++a) {
        for (int b = a + 1; b < 288 && document.rules.keptApart.size() < 500; ++b)
            document.rules.addKeptApart(a, b, Distance::Around);
    }
    const auto overlong = SectionLineCheck::firstOverlongLine(SeatChangeFile::write(document, FixtureDate));
    ASSERT_TRUE(overlong.has_value());
    EXPECT_EQ(overlong->marker, "@setup@");
}

TEST(SeatingRuleList, EntriesFollowTheirStudents)
{
    // Students 1..7; deleting 2 drops its pair, its front flag and splits the run 1.2.3.
    SeatingRuleList deleted = someRules();
    deleted.studentDeleted(2);
    EXPECT_EQ(deleted.keptApart, (std::vector<SeatingRuleList::KeptApart> {{2, 6, Distance::Beside}}));
    EXPECT_EQ(deleted.frontStudents, (std::vector<int> {1, 3}));
    EXPECT_EQ(deleted.memory, (std::vector<SeatingRuleList::PastSeating> {{{3, 4}}, {{4, 1}}}));

    // Student 1 dragged to position 5: 2..5 move up by one.
    SeatingRuleList moved = someRules();
    moved.studentMoved(1, 5);
    EXPECT_EQ(moved.keptApart,
              (std::vector<SeatingRuleList::KeptApart> {{2, 7, Distance::Beside}, {1, 4, Distance::Around}}));
    EXPECT_EQ(moved.frontStudents, (std::vector<int> {3, 5}));
    EXPECT_EQ(moved.memory, (std::vector<SeatingRuleList::PastSeating> {{{5, 1, 2}, {3, 4}}, {{4, 5}}}));
    // And back again.
    moved.studentMoved(5, 1);
    EXPECT_EQ(moved, someRules());

    // A list of four keeps the entries of students 1..4 only.
    SeatingRuleList kept = someRules();
    kept.keepStudents(4);
    EXPECT_TRUE(kept.keptApart.empty());
    EXPECT_EQ(kept.frontStudents, (std::vector<int> {1, 4}));
    EXPECT_EQ(kept.memory, (std::vector<SeatingRuleList::PastSeating> {{{1, 2, 3}}, {}}));
}

TEST(SeatingRuleList, RunnerSaveFollowsTheRevealOrderAndRemembersTheReplacedSeating)
{
    SeatingRuleList opened = someRules();
    // The opened file's own seating, in its positions: 1 2 . 4 in the front row, 5 at its
    // end and 6 7 in the next row (5 and 6 are not deskmates).
    SeatGrid::Cells replaced {};
    replaced[0] = 1;
    replaced[1] = 2;
    replaced[3] = 4;
    replaced[17] = 5;
    replaced[18] = 6;
    replaced[19] = 7;
    // The reveal order put the opened file's students 3, 1, 2, 5, 4, 7, 6 in rows 1..7.
    const std::vector<int> orderMap {0, 3, 1, 2, 5, 4, 7, 6};
    const SeatingRuleList saved = SeatingRuleList::afterRun(opened, orderMap, replaced);
    EXPECT_EQ(saved.keptApart,
              (std::vector<SeatingRuleList::KeptApart> {{1, 6, Distance::Beside}, {3, 4, Distance::Around}}));
    EXPECT_EQ(saved.frontStudents, (std::vector<int> {2, 5}));
    // The replaced seating is the newest memory, in the rows of the saved list; the saved
    // file's own seating is the new one and is not in the memory.
    ASSERT_EQ(saved.memory.size(), 3u);
    EXPECT_EQ(saved.memory[0], (SeatingRuleList::PastSeating {{2, 3}, {7, 6}}));
    EXPECT_EQ(saved.memory[1], (SeatingRuleList::PastSeating {{2, 3, 1}, {5, 4}}));
    EXPECT_EQ(saved.memory[2], (SeatingRuleList::PastSeating {{4, 2}}));

    // Beyond M the oldest goes; with M = 0 nothing is remembered and no rule is written; a
    // seating without deskmates adds nothing.
    opened.memoryLength = 2;
    const SeatingRuleList two = SeatingRuleList::afterRun(opened, {}, replaced);
    EXPECT_EQ(two.memory, (std::vector<SeatingRuleList::PastSeating> {{{1, 2}, {6, 7}}, someRules().memory[0]}));
    EXPECT_EQ(SeatingRuleList::afterRun(SeatingRuleList(), orderMap, replaced), SeatingRuleList());
    EXPECT_EQ(SeatingRuleList::afterRun(someRules(), {}, SeatGrid::Cells {}), someRules());
}

// Files saved while the newest memory was the file's own seating: that seating is what the
// next run replaces, and it is remembered once, so M still counts the seatings before the
// file's own.
TEST(SeatingRuleList, NewestMemoryThatIsTheFilesOwnSeatingIsNotRememberedTwice)
{
    SeatGrid::Cells own {};
    own[0] = 3;
    own[1] = 4;
    SeatingRuleList older;
    older.memoryLength = 2;
    older.memory = {SeatingRuleList::deskmateRuns(own), {{1, 2}}};
    const SeatingRuleList saved = SeatingRuleList::afterRun(older, {}, own);
    EXPECT_EQ(saved, older);

    // M = 1 remembers one seating besides the file's own: the one the run replaced.
    SeatingRuleList one;
    one.memoryLength = 1;
    one.memory = {{{1, 2}}};
    EXPECT_EQ(SeatingRuleList::afterRun(one, {}, own).memory,
              (std::vector<SeatingRuleList::PastSeating> {SeatingRuleList::deskmateRuns(own)}));
}

// A damaged entry ends the run it stands in; the students on either side were not seen
// side by side. Sound memories read as they always did.
TEST(SeatingRuleList, DamagedMemoryEntriesEndTheirRun)
{
    const struct {
        const char* memory;
        std::vector<SeatingRuleList::PastSeating> expected;
    } cases[] = {
        {"1.2.3,4.5/5.1", {{{1, 2, 3}, {4, 5}}, {{5, 1}}}},
        {"1.0.2", {{}}},
        {"1.x.2", {{}}},
        {"1..2", {{}}},
        {"1.-2.3", {{}}},
        {"1.2a.3", {{}}},
        {"1. 2.3", {{}}},
        {"7.1.0.2.3,4.x.5.6", {{{7, 1}, {2, 3}, {5, 6}}}},
        {"1.2.0.3.4/9.x.8", {{{1, 2}, {3, 4}}, {}}},
        // Numbers too large for a position stay one entry; the list they are read with
        // then drops them like any student past its end.
        {"1.99999999999.2", {{{1, 2147483647, 2}}}},
    };
    for (const auto& c : cases) {
        const SeatingRuleList rules = SeatingRuleList::fromFields(std::string("1;2;;;") + c.memory + ";");
        EXPECT_EQ(rules.memory, c.expected) << c.memory;
    }

    // A student past the list ends the run in the same way.
    SeatingRuleList past = SeatingRuleList::fromFields("1;2;;;1.9.2.3,9.4/2.1;");
    past.keepStudents(8);
    EXPECT_EQ(past.memory, (std::vector<SeatingRuleList::PastSeating> {{{2, 3}}, {{2, 1}}}));
    EXPECT_EQ(past.rememberedDeskmates(), (std::vector<std::pair<int, int>> {{1, 2}, {2, 3}}));
}

namespace {

// 288 students on a full room, seated as rotation `turn` of the list.
SeatGrid::Cells rotatedSeating(int turn)
{
    SeatGrid::Cells seating {};
    for (int cell = 0; cell < SeatGrid::CellCount; ++cell)
        seating[static_cast<std::size_t>(cell)] = 1 + (cell + turn * 37) % 288;
    return seating;
}

} // namespace

// A class of 288 with 390 kept-apart pairs and nine remembered seatings of M = 10: the line
// is near its limit, and the replaced seating would take it past. The runner's save drops
// the oldest seatings until it fits, and the file reads back in both programs.
TEST(SeatingRuleList, FullMemoryLineDropsItsOldestSeatingsToFit)
{
    SeatChangeDocument document = documentWithStudents(288);
    document.grid = SeatGrid::newDocument(18, 16);
    document.grid.active.fill(1);
    document.grid.student = rotatedSeating(9);
    document.settings.notNextToPreviousDeskmate = true;
    document.rules.memoryLength = SeatingRuleList::MaxMemory;
    for (int turn = 8; turn >= 0; --turn)
        document.rules.memory.push_back(SeatingRuleList::deskmateRuns(rotatedSeating(turn)));
    for (int i = 0; document.rules.keptApart.size() < 390; ++i) {
        const int first = 1 + (i * 11) % 288;
        const int second = 1 + (i * 11 + 5 + i % 40) % 288;
        if (first != second &&
            std::none_of(document.rules.keptApart.begin(), document.rules.keptApart.end(),
                         [&](const auto& p) { return std::minmax(p.first, p.second) == std::minmax(first, second); }))
            document.rules.addKeptApart(first, second, i % 2 ? Distance::Around : Distance::Beside);
    }
    const std::size_t before = SeatChangeFile::setupLineBytes(document.settings, document.rules);
    EXPECT_GT(before, 13000u);
    EXPECT_LE(before, SeatChangeFile::SetupLineLimit);
    EXPECT_EQ(SeatChangeFile::fitMemoryToLine(document), 0);
    const auto oldest = document.rules.memory;

    SeatChangeDocument saved = document;
    saved.rules = SeatingRuleList::afterRun(document.rules, {}, document.grid.student);
    saved.grid.student = rotatedSeating(10);
    ASSERT_EQ(saved.rules.memory.size(), 10u);
    EXPECT_GT(SeatChangeFile::setupLineBytes(saved.settings, saved.rules), SeatChangeFile::SetupLineLimit);
    EXPECT_TRUE(SectionLineCheck::firstOverlongLine(SeatChangeFile::write(saved, FixtureDate)).has_value());

    EXPECT_EQ(SeatChangeFile::fitMemoryToLine(saved), 1);
    EXPECT_LE(SeatChangeFile::setupLineBytes(saved.settings, saved.rules), SeatChangeFile::SetupLineLimit);
    ASSERT_EQ(saved.rules.memory.size(), 9u);
    EXPECT_EQ(saved.rules.memory.front(), SeatingRuleList::deskmateRuns(document.grid.student));
    // The newest eight of the nine before; the oldest is gone.
    EXPECT_EQ(std::vector<SeatingRuleList::PastSeating>(saved.rules.memory.begin() + 1, saved.rules.memory.end()),
              std::vector<SeatingRuleList::PastSeating>(oldest.begin(), oldest.end() - 1));
    EXPECT_EQ(saved.rules.keptApart, document.rules.keptApart);
    EXPECT_EQ(saved.rules.memoryLength, SeatingRuleList::MaxMemory);

    const std::string file = SeatChangeFile::write(saved, FixtureDate);
    EXPECT_FALSE(SectionLineCheck::firstOverlongLine(file).has_value());
    for (const auto reader : {SeatChangeFile::Reader::Editor, SeatChangeFile::Reader::Runner}) {
        SeatChangeDocument read;
        const auto result = SeatChangeFile::read(file, read, reader);
        EXPECT_TRUE(result.messages.empty());
        EXPECT_EQ(read.rules, saved.rules);
        EXPECT_EQ(read.grid.student, saved.grid.student);
    }

    // Rules that fit without any memory lose all of it before a save is refused; rules that
    // do not fit even so keep their memory and are refused as before.
    SeatChangeDocument crowded = saved;
    for (int a = 1; crowded.rules.keptApart.size() < 2000; ++a) {
        for (int b = a + 1; b <= 288 && crowded.rules.keptApart.size() < 2000; ++b)
            crowded.rules.addKeptApart(a, b, Distance::Around);
    }
    EXPECT_EQ(SeatChangeFile::fitMemoryToLine(crowded), 9);
    EXPECT_TRUE(crowded.rules.memory.empty());
    EXPECT_GT(SeatChangeFile::setupLineBytes(crowded.settings, crowded.rules), SeatChangeFile::SetupLineLimit);
}

TEST(SeatingRulesCheck, NamesWhatTheLayoutMakesImpossible)
{
    SeatGrid grid;
    // Two rows of three seats, the first row empty of seats: rows 1 and 2 are the front.
    for (int cell : {19, 20, 21, 37, 38, 39, 55})
        grid.active[static_cast<std::size_t>(cell)] = 1;
    grid.gender[20] = SeatGrid::GirlSeat;
    StudentList students = documentWithStudents(8).students;
    for (int s = 1; s <= 8; ++s)
        students.setCell(s, StudentList::Gender, s <= 6 ? StudentList::Boy : StudentList::Girl);
    SeatingRuleList rules;
    rules.frontRows = 2;
    rules.frontStudents = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(SeatingRulesCheck::frontCells(grid, 2), (std::vector<int> {19, 20, 21, 37, 38, 39}));
    EXPECT_EQ(SeatingRulesCheck::impossibilities(grid, students, 8, rules, false),
              (std::vector<std::string> {"앞자리 학생 7명이 앞 2줄의 자리 6개보다 많습니다.",
                                         "앞자리 남학생 6명이 앞 2줄의 남자 자리 5개보다 많습니다."}));
    EXPECT_EQ(SeatingRulesCheck::impossibilities(grid, students, 8, rules, true),
              (std::vector<std::string> {"앞자리 학생 7명이 앞 2줄의 자리 6개보다 많습니다."}));

    // Student 8 fixed at the back although a front student; 1 and 2 fixed side by side.
    rules.frontStudents = {8};
    rules.keptApart = {{1, 2, Distance::Beside}, {1, 3, Distance::Beside}, {2, 3, Distance::Around}};
    const auto fix = [&](int cell, int student) {
        grid.student[static_cast<std::size_t>(cell)] = student;
        grid.fixed[static_cast<std::size_t>(cell)] = 1;
    };
    fix(55, 8);
    fix(37, 1);
    fix(38, 2);
    fix(20, 3);
    EXPECT_EQ(SeatingRulesCheck::impossibilities(grid, students, 8, rules, true),
              (std::vector<std::string> {"앞자리 학생 학생8이(가) 앞 2줄 밖의 고정 자리에 있습니다.",
                                         "짝 금지 학생1, 학생2: 두 학생이 붙은 고정 자리에 있습니다.",
                                         "주변 금지 학생2, 학생3: 두 학생이 붙은 고정 자리에 있습니다."}));
    EXPECT_EQ(SeatingRulesCheck::inForce(rules),
              (std::vector<std::string> {"짝 금지 2쌍, 주변 금지 1쌍", "앞자리 학생 1명(앞 2줄)"}));
}
