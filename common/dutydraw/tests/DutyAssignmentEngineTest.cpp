/*
 * Checks the count comparison and both ways of drawing duties on small lists built by the helpers
 * below. Runs are repeated over a range of seeds, so that rules such as distinct students are
 * tested on many random streams. Two tests go further and replay the draw with a second generator
 * of the same seed, comparing results and generator states; this fixes the number and order of the
 * draws as well as the outcome.
 */
#include "dutydraw/DutyAssignmentEngine.h"
#include "dutydraw/OneByOneDutyDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace kelvora;

namespace {

// Builds a list with one student per name. Data rows start at 1, so the table gets one row more
// than there are names and row 0 is left unfilled. Students without a given gender become boys,
// which makes them all count as candidates.
StudentList students(const std::vector<std::string>& names, const std::vector<std::string>& genders = {})
{
    StudentList list(static_cast<int>(names.size()) + 1, StudentList::Columns);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        list.setCell(row, StudentList::Position, std::to_string(row));
        list.setCell(row, StudentList::Name, names[i]);
        list.setCell(row, StudentList::Gender, i < genders.size() ? genders[i] : StudentList::Boy);
    }
    return list;
}

// Builds one duty per entry, where an entry is the list position of the previous holder. "0"
// stands for a duty nobody held: no student has that position, so the no-repeat option excludes no
// one from it.
DutyList duties(const std::vector<std::string>& holders)
{
    DutyList list(static_cast<int>(holders.size()) + 1, DutyList::Columns);
    const auto head = DutyList::header();
    for (int column = 0; column < DutyList::Columns; ++column)
        list.setCell(0, column, head[static_cast<std::size_t>(column)]);
    for (std::size_t i = 0; i < holders.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        list.setCell(row, DutyList::Duty, "당번" + std::to_string(row));
        list.setCell(row, DutyList::Student, holders[i] == "0" ? DutyList::Nobody : "학생" + holders[i]);
        list.setCell(row, DutyList::StudentNo, holders[i]);
    }
    return list;
}

std::vector<std::string> numbersOf(const DutyList& list)
{
    // The engine's own reader returns the position column, so the same helper gives the holders
    // before a draw and the result after it.
    return DutyAssignmentEngine::previousHolders(list);
}

// Runs one whole duty of the one-by-one draw; returns the rolls' names.
std::vector<std::string> rollDuty(OneByOneDutyDraw& draw, const StudentList& list, int candidates, DutyList& table,
                                  RunnerRandom& random)
{
    std::vector<std::string> names;
    for (int tick = 1; tick <= OneByOneDutyDraw::RollsPerDuty; ++tick) {
        const auto roll = draw.roll(list, candidates, table, random);
        // Callers must leave at least one unused name among the candidates, or this fails.
        EXPECT_FALSE(roll.impossible);
        EXPECT_EQ(roll.finished, tick == OneByOneDutyDraw::RollsPerDuty);
        names.push_back(roll.name);
    }
    return names;
}

// How many draws took the generator from one state to the other.
int drawsBetween(std::uint32_t from, std::uint32_t to)
{
    // Relies on a generator seeded with a state value continuing from that state, so its steps can
    // be counted by walking forward until the target state turns up.
    RunnerRandom random(from);
    int draws = 0;
    // The limit ends the walk if the target state is never met.
    while (random.state() != to && draws < 10'000'000) {
        random.draw();
        ++draws;
    }
    return draws;
}

} // namespace

TEST(DutyCheck, ComparesBoysAndGirlsWithTheDuties)
{
    const struct {
        std::vector<std::string> genders;
        int duties;
        DutyAssignmentEngine::Check check;
    } cases[] = {
        {{StudentList::Boy, StudentList::Girl}, 3, DutyAssignmentEngine::Check::TooManyDuties},
        // A gender that is neither does not count.
        {{StudentList::Boy, StudentList::Girl, "?"}, 3, DutyAssignmentEngine::Check::TooManyDuties},
        {{StudentList::Boy, StudentList::Girl, StudentList::Girl}, 3, DutyAssignmentEngine::Check::EqualCounts},
        {{StudentList::Boy, StudentList::Girl}, 1, DutyAssignmentEngine::Check::MoreStudents},
        {{StudentList::Boy}, 0, DutyAssignmentEngine::Check::MoreStudents},
    };
    for (const auto& c : cases) {
        // Names play no part in counting, so they can all be equal; only the number of genders
        // sets the number of rows.
        const auto list = students(std::vector<std::string>(c.genders.size(), "x"), c.genders);
        const auto counts = DutyAssignmentEngine::count(
            list, duties(std::vector<std::string>(static_cast<std::size_t>(c.duties), "0")));
        EXPECT_EQ(counts.duties, c.duties);
        EXPECT_EQ(counts.students, static_cast<int>(c.genders.size()));
        EXPECT_EQ(DutyAssignmentEngine::check(counts), c.check);
    }
}

TEST(OneByOneDraw, DecidesEachDutyOnItsSeventhRoll)
{
    // The last row is neither boy nor girl: with two candidates it is never drawn.
    const auto list = students({"가", "나", "다"}, {StudentList::Boy, StudentList::Girl, "?"});
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        // The table is rebuilt for each seed because a finished duty is written into it.
        auto table = duties({"0"});
        RunnerRandom random(seed);
        OneByOneDutyDraw draw;
        ASSERT_TRUE(draw.nextDuty(table));
        const auto names = rollDuty(draw, list, 2, table, random);
        for (const auto& name : names)
            EXPECT_NE(name, "다");
        // The seventh name must be the one stored; the six before it are only shown and leave no
        // trace in the table.
        EXPECT_EQ(table.cell(1, DutyList::Student), names.back());
        EXPECT_EQ(table.cell(1, DutyList::StudentNo), names.back() == "가" ? "1" : "2");
        EXPECT_FALSE(draw.nextDuty(table));
    }
}

TEST(OneByOneDraw, LastDutyGetsTheStudentLeftAndEqualNamesExcludeEachOther)
{
    const struct {
        std::vector<std::string> names;
        std::string last;
    } cases[] = {
        {{"가", "나", "다"}, ""},
        // Once one 가 holds a duty, the other 가 is never drawn.
        {{"가", "가", "나"}, "나"},
    };
    for (const auto& c : cases) {
        for (std::uint32_t seed = 0; seed < 30; ++seed) {
            const auto list = students(c.names);
            auto table = duties({"0", "0", "0"});
            RunnerRandom random(seed);
            OneByOneDutyDraw draw;
            std::set<std::string> given;
            // With a repeated name, three students offer only two different names, so two duties
            // can be filled and the third is tested separately below.
            const int dutiesToDraw = c.last.empty() ? 3 : 2;
            for (int duty = 1; duty <= dutiesToDraw; ++duty) {
                ASSERT_TRUE(draw.nextDuty(table));
                rollDuty(draw, list, 3, table, random);
                // A set drops duplicates, so its final size equals the number of duties only if no
                // name was given twice.
                given.insert(table.cell(duty, DutyList::Student));
            }
            EXPECT_EQ(static_cast<int>(given.size()), dutiesToDraw);
            if (c.last.empty())
                continue;
            EXPECT_TRUE(given.contains("나"));
            // No third name exists: the third duty ends at once with the message case.
            ASSERT_TRUE(draw.nextDuty(table));
            // An impossible roll has to return before it touches anything: the generator state and
            // the "0" in the third row must both be unchanged.
            const auto before = random.state();
            const auto roll = draw.roll(list, 3, table, random);
            EXPECT_TRUE(roll.impossible);
            EXPECT_EQ(random.state(), before);
            EXPECT_EQ(table.cell(3, DutyList::StudentNo), "0");
        }
    }
}

// Every roll takes draws from the stream until a name not yet given a duty turns up, and
// nothing else draws: a twin generator replays the same picks.
TEST(OneByOneDraw, TakesItsDrawsFromTheStreamInOrder)
{
    // Rows 1 and 3 share a name, leaving exactly three different names for three duties. The last
    // duty therefore has one name left and rejects picks of the others.
    const auto list = students({"가", "나", "가", "라"});
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        auto table = duties({"0", "0", "0"});
        RunnerRandom random(seed);
        RunnerRandom twin(seed);
        OneByOneDutyDraw draw;
        std::vector<std::string> given;
        while (draw.nextDuty(table)) {
            for (int tick = 1; tick <= OneByOneDutyDraw::RollsPerDuty; ++tick) {
                int row = twin.pick(4) + 1;
                // Rejection goes by name: once row 1 holds a duty, a pick of row 3 is thrown away
                // too.
                while (std::ranges::find(given, list.cell(row, StudentList::Name)) != given.end())
                    row = twin.pick(4) + 1;
                const auto roll = draw.roll(list, 4, table, random);
                EXPECT_EQ(roll.name, list.cell(row, StudentList::Name));
                // Comparing states after each roll shows a surplus or missing draw at the roll
                // where it happens, not just at the end.
                EXPECT_EQ(random.state(), twin.state());
                if (tick == OneByOneDutyDraw::RollsPerDuty) {
                    EXPECT_EQ(table.cell(draw.duty(), DutyList::StudentNo), std::to_string(row));
                    given.push_back(roll.name);
                }
            }
        }
        EXPECT_EQ(given.size(), 3u);
    }
}

// The sweep replayed by hand: a draw per try, rows before the duty (and with the option
// the duty's own row) compared, a restart from the previous holders at the 5000th
// rejection in a row.
TEST(AllAtOnceDraw, TakesItsDrawsFromTheStreamInOrder)
{
    const auto list = students({"a", "b", "c"});
    for (const bool noRepeat : {false, true}) {
        for (std::uint32_t seed = 0; seed < 20; ++seed) {
            auto table = duties({"1", "2", "3"});
            const auto copy = numbersOf(table);
            RunnerRandom random(seed);
            ASSERT_TRUE(DutyAssignmentEngine::drawAllAtOnce(list, table, copy, noRepeat, random).complete);

            RunnerRandom twin(seed);
            auto expected = copy;
            int fails = 0;
            for (std::size_t duty = 0; duty < expected.size();) {
                const auto number = std::to_string(twin.pick(3) + 1);
                // The searched range ends before the current duty, or just after it with the
                // option, when that row still holds its previous student. For holders 1, 2, 3 the
                // first duty then rejects 1. If the first two duties get 2 and 1, the third
                // rejects all three numbers, and only the restart gets it out.
                const auto end = expected.begin() + static_cast<std::ptrdiff_t>(duty + (noRepeat ? 1 : 0));
                if (std::find(expected.begin(), end, number) == end) {
                    expected[duty++] = number;
                    fails = 0;
                } else if (++fails == DutyAssignmentEngine::RejectionsBeforeRestart) {
                    expected = copy;
                    fails = 0;
                    duty = 0;
                }
            }
            EXPECT_EQ(numbersOf(table), expected);
            EXPECT_EQ(random.state(), twin.state());
        }
    }
}

TEST(AllAtOnceDraw, GivesDistinctStudentsAndMayRepeatWithoutTheOption)
{
    // One student more than there are duties, so a sweep without the option cannot run into a dead
    // end.
    const auto list = students({"a", "b", "c", "d"});
    bool repeated = false;
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        auto table = duties({"1", "2", "3"});
        RunnerRandom random(seed);
        const auto outcome = DutyAssignmentEngine::drawAllAtOnce(list, table, numbersOf(table), false, random);
        ASSERT_TRUE(outcome.complete);
        const auto numbers = numbersOf(table);
        EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), 3u);
        for (int row = 1; row <= 3; ++row) {
            const int student = std::stoi(table.cell(row, DutyList::StudentNo));
            EXPECT_EQ(table.cell(row, DutyList::Student), list.cell(student, StudentList::Name));
            // The holders were set up as 1, 2, 3, so a student equal to the row number means that
            // the duty stayed with its previous student. This has to happen for at least one seed,
            // or the option would make no difference.
            repeated |= student == row;
        }
    }
    EXPECT_TRUE(repeated);
}

// Three duties held by students 1, 2, 3 and three students: every result is a
// rearrangement; sweeps that run into a dead end start over and still end.
TEST(AllAtOnceDraw, NoRepeatRearrangesEvenAfterRestarts)
{
    const auto list = students({"a", "b", "c"});
    bool restarted = false;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        auto table = duties({"1", "2", "3"});
        const auto copy = numbersOf(table);
        RunnerRandom random(seed);
        const auto outcome = DutyAssignmentEngine::drawAllAtOnce(list, table, copy, true, random);
        ASSERT_TRUE(outcome.complete);
        for (int row = 1; row <= 3; ++row)
            EXPECT_NE(table.cell(row, DutyList::StudentNo), std::to_string(row));
        // A dead end costs 5000 rejected draws before the sweep starts over, so a total above that
        // is taken as the sign of a restart. At least one of the 40 seeds has to show it,
        // otherwise the restart path would go untested.
        restarted |= drawsBetween(seed, random.state()) > DutyAssignmentEngine::RejectionsBeforeRestart;
    }
    EXPECT_TRUE(restarted);
}

TEST(AllAtOnceDraw, NobodyExcludesNoOneAndASecondPressAvoidsTheFirstResult)
{
    // One student for one duty is the tightest case, yet "0" matches no student, so student 1 can
    // take it.
    auto single = duties({"0"});
    RunnerRandom random(3);
    ASSERT_TRUE(DutyAssignmentEngine::drawAllAtOnce(students({"a"}), single, numbersOf(single), true, random).complete);
    EXPECT_EQ(single.cell(1, DutyList::StudentNo), "1");

    const auto list = students({"a", "b", "c", "d", "e", "f"});
    for (std::uint32_t seed = 0; seed < 30; ++seed) {
        auto table = duties({"1", "2", "3"});
        const auto copy = numbersOf(table);
        RunnerRandom press(seed);
        ASSERT_TRUE(DutyAssignmentEngine::drawAllAtOnce(list, table, copy, true, press).complete);
        const auto first = numbersOf(table);
        // The second draw still receives the original holders, but a pick is compared with the
        // table's own row, which now holds the first result. The argument matters only on a
        // restart. With six students at most three numbers are rejected for a duty, so 5000
        // rejections in a row are not to be expected.
        ASSERT_TRUE(DutyAssignmentEngine::drawAllAtOnce(list, table, copy, true, press).complete);
        const auto second = numbersOf(table);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NE(second[i], first[i]);
    }
}

TEST(AllAtOnceDraw, EndsWithAMessageWhereNoAssignmentExists)
{
    // In the first two cases every duty excludes the same student and there are no students to
    // spare. With holders 2 and 2, student 1 takes the first duty and the second then rejects
    // both. The third case has fewer students than duties and is refused before any draw.
    const struct {
        std::vector<std::string> names;
        std::vector<std::string> holders;
        bool noRepeat;
        const char* message;
    } cases[] = {
        {{"a"}, {"1"}, true, DutyAssignmentEngine::NoRepeatImpossibleMessage},
        {{"a", "b"}, {"2", "2"}, true, DutyAssignmentEngine::NoRepeatImpossibleMessage},
        {{"a"}, {"0", "0"}, false, DutyAssignmentEngine::TooFewStudentsMessage},
    };
    for (const auto& c : cases) {
        auto table = duties(c.holders);
        const auto before = table;
        RunnerRandom random(9);
        const auto outcome = DutyAssignmentEngine::drawAllAtOnce(students(c.names), table, numbersOf(table), c.noRepeat,
                                                                 random);
        EXPECT_FALSE(outcome.complete);
        EXPECT_EQ(outcome.message, c.message);
        // The whole table must be back, names included: in the two-student case the first duty had
        // already been overwritten when the sweep got stuck.
        EXPECT_EQ(table, before);
        // Shows that the draw gives up after the first dead end: one run of 5000 rejections plus
        // the few draws before it stays under this bound.
        EXPECT_LE(drawsBetween(9, random.state()), 2 * DutyAssignmentEngine::RejectionsBeforeRestart);
    }
}
