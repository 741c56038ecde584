#include "core/SeatingRules.h"
#include "core/SeatChangeFile.h"
#include "core/SeatingRulesCheck.h"
#include "core/SectionFileReader.h"
#include "core/SectionLineCheck.h"

#include <gtest/gtest.h>

using namespace kelvora;

namespace {

using Distance = SeatingRules::Distance;
const CivilDate FixtureDate {2009, 3, 5};

SeatingRules someRules()
{
    SeatingRules rules;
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

TEST(SeatingRules, FieldsReadBackTheSameRules)
{
    const SeatingRules rules = someRules();
    EXPECT_EQ(rules.fields(), "2;3;3-7-0,2-5-1;1,4;1.2.3,4.5/5.1;");
    EXPECT_EQ(SeatingRules::fromFields(rules.fields()), rules);
    EXPECT_EQ(SeatingRules().fields(), "");
    EXPECT_TRUE(SeatingRules::fromFields("").empty());
}

TEST(SeatingRules, DamagedFieldsEndInRulesWithinTheirRanges)
{
    const struct {
        const char* text;
        SeatingRules expected;
    } cases[] = {
        // K and M held to 1..5 and 0..10; memory beyond M dropped.
        {"9;-4;;;1.2;",
         [] {
             SeatingRules r;
             r.frontRows = 5;
             return r;
         }()},
        // A pair of one student, a position 0, the same pair twice (the later kind wins).
        {"1;0;4-4-0,0-3-1,2-6-0,6-2-1;;;",
         [] {
             SeatingRules r;
             r.keptApart = {{2, 6, Distance::Around}};
             return r;
         }()},
        // Front students sorted, each once; runs of one student say nothing, nor do positions 0.
        {"1;2;;9,3,3,0;7/8.9,x;",
         [] {
             SeatingRules r;
             r.frontStudents = {3, 9};
             r.memoryLength = 2;
             r.memory = {{}, {{8, 9}}};
             return r;
         }()},
        {"abc", SeatingRules()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeatingRules::fromFields(c.text), c.expected) << c.text;
}

TEST(SeatingRules, FileWithoutRulesIsTheSameAsBeforeAndRulesFollowTheEightSettings)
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
TEST(SeatingRules, ReadersThatDoNotKnowTheRulesSkipThemSilently)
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

TEST(SeatingRules, OldFileVersionsHoldNoRules)
{
    SeatChangeDocument document;
    document.rules = someRules();
    const std::string file = "@version@\r\n207\r\n@setup@\r\n1;2;4;1;0;0;0;" + someRules().fields() + "\r\n@end@";
    SeatChangeFile::read(file, document, SeatChangeFile::Reader::Editor);
    EXPECT_TRUE(document.rules.empty());
}

// Ten remembered seatings of a full room fit the line; thousands of pairs do not, and the
// save says so instead of writing a line its readers would cut.
TEST(SeatingRules, FullMemoryFitsTheLineAndTooManyPairsAreRefused)
{
    SeatChangeDocument document = documentWithStudents(288);
    document.rules.memoryLength = SeatingRules::MaxMemory;
    for (int past = 0; past < SeatingRules::MaxMemory; ++past) {
        SeatingRules::PastSeating seating;
        for (int row = 0; row < 16; ++row) {
            SeatingRules::Run run;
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

TEST(SeatingRules, EntriesFollowTheirStudents)
{
    // Students 1..7; deleting 2 drops its pair, its front flag and splits the run 1.2.3.
    SeatingRules deleted = someRules();
    deleted.studentDeleted(2);
    EXPECT_EQ(deleted.keptApart, (std::vector<SeatingRules::KeptApart> {{2, 6, Distance::Beside}}));
    EXPECT_EQ(deleted.frontStudents, (std::vector<int> {1, 3}));
    EXPECT_EQ(deleted.memory, (std::vector<SeatingRules::PastSeating> {{{3, 4}}, {{4, 1}}}));

    // Student 1 dragged to position 5: 2..5 move up by one.
    SeatingRules moved = someRules();
    moved.studentMoved(1, 5);
    EXPECT_EQ(moved.keptApart,
              (std::vector<SeatingRules::KeptApart> {{2, 7, Distance::Beside}, {1, 4, Distance::Around}}));
    EXPECT_EQ(moved.frontStudents, (std::vector<int> {3, 5}));
    EXPECT_EQ(moved.memory, (std::vector<SeatingRules::PastSeating> {{{5, 1, 2}, {3, 4}}, {{4, 5}}}));
    // And back again.
    moved.studentMoved(5, 1);
    EXPECT_EQ(moved, someRules());

    // A list of four keeps the entries of students 1..4 only.
    SeatingRules kept = someRules();
    kept.keepStudents(4);
    EXPECT_TRUE(kept.keptApart.empty());
    EXPECT_EQ(kept.frontStudents, (std::vector<int> {1, 4}));
    EXPECT_EQ(kept.memory, (std::vector<SeatingRules::PastSeating> {{{1, 2, 3}}, {}}));
}

TEST(SeatingRules, RunnerSaveFollowsTheRevealOrderAndRemembersTheNewDeskmates)
{
    SeatingRules opened = someRules();
    // The reveal order put the opened file's students 3, 1, 2, 5, 4, 7, 6 in rows 1..7.
    const std::vector<int> orderMap {0, 3, 1, 2, 5, 4, 7, 6};
    SeatGrid::Cells seating {};
    seating[0] = 1;
    seating[1] = 2;
    seating[3] = 4;
    seating[17] = 5;
    seating[18] = 6; // the next row: not a deskmate of 5
    seating[19] = 7;
    const SeatingRules saved = SeatingRules::afterRun(opened, orderMap, seating);
    EXPECT_EQ(saved.keptApart,
              (std::vector<SeatingRules::KeptApart> {{1, 6, Distance::Beside}, {3, 4, Distance::Around}}));
    EXPECT_EQ(saved.frontStudents, (std::vector<int> {2, 5}));
    ASSERT_EQ(saved.memory.size(), 3u);
    EXPECT_EQ(saved.memory[0], (SeatingRules::PastSeating {{1, 2}, {6, 7}}));
    EXPECT_EQ(saved.memory[1], (SeatingRules::PastSeating {{2, 3, 1}, {5, 4}}));

    // Beyond M the oldest goes; with M = 0 nothing is remembered and no rule is written.
    opened.memoryLength = 2;
    EXPECT_EQ(SeatingRules::afterRun(opened, {}, seating).memory.size(), 2u);
    EXPECT_EQ(SeatingRules::afterRun(SeatingRules(), orderMap, seating), SeatingRules());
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
    SeatingRules rules;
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
