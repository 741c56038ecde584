#include "kvfile/DrawCommands.h"
#include "kvfile/JsonValue.h"
#include "seating/OpenedSeatFile.h"
#include "seating/SeatDraw.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace kelvora;
using kelvora::kvfile::Json;

namespace {

// A class of 30 in 32 seats with a fixed front pair, both rule boxes on, pairs kept apart
// side by side and all around, four front students and two remembered seatings.
const std::string RulesFile = std::string(KELVORA_TEST_DATA) + "/tests/data/rules.kvc";

struct DrawCase {
    int method;
    int order;
    // The run's boxes, as the start window's check boxes or kvfile's options set them.
    bool noDeskmate;
    bool noSameSeat;
    bool noGender;
};

Json drawSeats(const DrawCase& draw, int seed)
{
    const kvfile::Arguments arguments {RulesFile,
                                       "--seed",
                                       std::to_string(seed),
                                       "--method",
                                       std::to_string(draw.method),
                                       "--order",
                                       std::to_string(draw.order),
                                       "--no-deskmate",
                                       draw.noDeskmate ? "1" : "0",
                                       "--no-same-seat",
                                       draw.noSameSeat ? "1" : "0",
                                       "--no-gender",
                                       draw.noGender ? "1" : "0"};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(kvfile::runDrawSeats(arguments, out, err), kvfile::ExitOk) << err.str();
    return Json::parse(out.str());
}

std::vector<std::vector<std::string>> rowsOf(const StudentList& students)
{
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < students.rowCount(); ++row) {
        rows.emplace_back();
        for (int column = 0; column < students.columnCount(); ++column)
            rows.back().emplace_back(students.cell(row, column));
    }
    return rows;
}

} // namespace

// The start window opens the file, takes its settings into the run with every rule on and
// starts the draw from the generator as the prepared presentation leaves it; kvfile's
// draw-seats from the seed it is given. One seed, one seating, one reveal order, whatever
// the method, the order and the boxes.
TEST(SeatDrawAgreement, KvfileSeatsAsTheRunnerStarts)
{
    OpenedSeatFile opened;
    ASSERT_TRUE(opened.load(RulesFile).opened);
    const SeatChangeDocument& document = opened.document();
    ASSERT_FALSE(document.rules.keptApart.empty());
    ASSERT_FALSE(document.rules.frontStudents.empty());
    ASSERT_FALSE(document.rules.rememberedDeskmates().empty());
    ASSERT_TRUE(document.settings.notNextToPreviousDeskmate && document.settings.notOnSameSeatAgain);

    const DrawCase cases[] {
        {SeatingSettings::AutoRandom, 10, true, true}, {SeatingSettings::LotDrawing, 4, true, true},
        {SeatingSettings::AutoRandom, 0, true, false}, {SeatingSettings::AutoRandom, 3, false, true},
        {SeatingSettings::AutoShuffle, 0, true, true},
    };
    int boundByRules = 0;
    for (const DrawCase& draw : cases) {
        for (int seed = 1; seed <= 6; ++seed) {
            SeatDraw::Choices choices {document.settings, {}, RunnerRandom(static_cast<std::uint32_t>(seed))};
            choices.settings.placementMethod = draw.method;
            choices.settings.placementOrder = draw.order;
            choices.settings.notNextToPreviousDeskmate = draw.noDeskmate;
            choices.settings.notOnSameSeatAgain = draw.noSameSeat;
            choices.settings.noGenderSeparation = draw.noGender;
            const SeatDraw::Outcome runner = SeatDraw::run(document, choices);
            const Json drawn = drawSeats(draw, seed);
            SCOPED_TRACE("method " + std::to_string(draw.method) + ", order " + std::to_string(draw.order) + ", seed " +
                         std::to_string(seed));

            ASSERT_TRUE(runner.seated()) << runner.message();
            EXPECT_EQ(drawn.at("result").get<std::string>(), "ok");
            EXPECT_EQ(drawn.at("seating").get<std::vector<int>>(),
                      std::vector<int>(runner.seating.begin(), runner.seating.end()));
            EXPECT_EQ(drawn.at("order").get<std::vector<int>>(), runner.orderMap);
            EXPECT_EQ(drawn.at("students").get<std::vector<std::vector<std::string>>>(), rowsOf(runner.students));

            // The same draw with the file's rules switched off: where it seats otherwise,
            // the agreement above held with the rules binding.
            SeatDraw::Choices unruled = choices;
            unruled.switches = {false, false, false};
            boundByRules += SeatDraw::run(document, unruled).seating != runner.seating ? 1 : 0;
        }
    }
    EXPECT_GT(boundByRules, 0);
}
