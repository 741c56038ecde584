/*
 * Covers which screen the stage appears on and how that choice is stored. StageScreenChoice::pick
 * returns an index into the connected screens: the chosen one if it is connected, otherwise the
 * largest one that is not the teacher's. StageScreenSetting is either automatic or a name with a
 * size, kept as a CP949 record of three fields. Names and records that do not qualify become
 * automatic, which leads pick back to its own rule.
 */
#include "core/StageScreenChoice.h"
#include "core/StageScreenSetting.h"

#include "core/Cp949.h"
#include "core/FileIo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace kelvora;
namespace fs = std::filesystem;

namespace {

using Screens = std::vector<StageScreenChoice::Screen>;

// In pixels these are 1,049,088 for the laptop, 2,073,600 for the projector, 1,310,720 for the
// monitor and 786,432 for the old projector. The projector is the largest by width, height and
// area alike.
const StageScreenChoice::Screen Laptop {"eDP-1", 1366, 768};
const StageScreenChoice::Screen Projector {"HDMI-1", 1920, 1080};
const StageScreenChoice::Screen Monitor {"DP-1", 1280, 1024};
const StageScreenChoice::Screen OldProjector {"VGA-1", 1024, 768};

struct PickCase {
    // Shown when a case fails. It cannot serve as the test's name, because GoogleTest allows no
    // spaces or punctuation there; the cases are named by index instead.
    const char* what;
    Screens screens;
    // Index into screens, or -1 when the teacher's screen is not known.
    int teacher;
    // Empty braces in a case give the automatic setting.
    StageScreenSetting setting;
    // Index into screens, or -1 when there is no screen at all.
    int expected;
};

class StageScreenPickTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(StageScreenPickTest, PicksTheStagesScreen)
{
    const PickCase& c = GetParam();
    EXPECT_EQ(StageScreenChoice::pick(c.screens, c.teacher, c.setting), c.expected) << c.what;
}

// Example: with the teacher on index 0, the candidates 1 to 3 have 786,432, 2,073,600 and
// 1,310,720 pixels, so 2 is expected. A stored name matches even if the size has changed, but
// where two screens share the name, the one with the stored size wins. A lone screen is shared
// with the teacher.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageScreenPickTest,
    ::testing::Values(
        PickCase {"no screen", {}, -1, {}, -1},
        PickCase {"one screen is shared", {Laptop}, 0, {}, 0},
        PickCase {"projector beside the laptop", {Laptop, Projector}, 0, {}, 1},
        PickCase {"teacher on the second screen", {Projector, Laptop}, 1, {}, 0},
        PickCase {"largest of the others", {Laptop, OldProjector, Projector, Monitor}, 0, {}, 2},
        PickCase {"the teacher's screen is never the automatic stage", {Projector, OldProjector}, 0, {}, 1},
        PickCase {"first of equals", {Laptop, Monitor, Monitor}, 0, {}, 1},
        PickCase {"teacher unknown: the largest", {OldProjector, Projector}, -1, {}, 1},
        PickCase {"chosen by name and size", {Laptop, Projector, Monitor}, 0,
                  StageScreenSetting::chosen("DP-1", 1280, 1024), 2},
        PickCase {"chosen may be the teacher's own", {Laptop, Projector}, 0,
                  StageScreenSetting::chosen("eDP-1", 1366, 768), 0},
        PickCase {"same name, new size", {Laptop, {"HDMI-1", 1280, 720}}, 0,
                  StageScreenSetting::chosen("HDMI-1", 1920, 1080), 1},
        PickCase {"exact size wins over the name alone", {{"HDMI-1", 800, 600}, Laptop, Projector}, 1,
                  StageScreenSetting::chosen("HDMI-1", 1920, 1080), 2},
        PickCase {"chosen not connected: automatic", {Laptop, OldProjector}, 0,
                  StageScreenSetting::chosen("HDMI-1", 1920, 1080), 1},
        PickCase {"chosen not connected, one screen", {Laptop}, 0, StageScreenSetting::chosen("HDMI-1", 1920, 1080),
                  0}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return "case" + std::to_string(info.index); });

TEST(StageScreenSettingTest, ReadsAndWritesItsRecord)
{
    const auto chosen = StageScreenSetting::chosen("HDMI-1", 1920, 1080);
    EXPECT_EQ(chosen.write(), "HDMI-1;1920;1080;");
    EXPECT_EQ(StageScreenSetting::read(chosen.write()), chosen);
    // Automatic has a record of its own. An empty name and zero sizes are not a valid choice, so
    // it cannot be mistaken for one.
    EXPECT_EQ(StageScreenSetting().write(), ";0;0;");
    EXPECT_TRUE(StageScreenSetting::read(StageScreenSetting().write()).isAutomatic());
    // A Korean name goes to disk in CP949 and comes back whole.
    const auto korean = StageScreenSetting::chosen("교실 프로젝터", 1024, 768);
    // Hangul can be converted to CP949, so the name is kept; the emoji in a later test cannot, and
    // that setting turns automatic.
    ASSERT_FALSE(korean.isAutomatic());
    EXPECT_EQ(korean.write(), *cp949::fromUtf8("교실 프로젝터") + ";1024;768;");
    EXPECT_EQ(StageScreenSetting::read(korean.write()), korean);
}

TEST(StageScreenSettingTest, AnythingButAWholeRecordIsAutomatic)
{
    // The records fail for different reasons: missing fields, a size of zero or below, a name of
    // 300 bytes, or sizes that are not numbers.
    for (const std::string& bytes : std::vector<std::string> {"", "HDMI-1", "HDMI-1;1920;", "HDMI-1;0;1080;", "HDMI-1;1920;-5;",
                                    std::string(300, 'x') + ";1920;1080;", "HDMI-1;x;y;"})
        EXPECT_TRUE(StageScreenSetting::read(bytes).isAutomatic()) << bytes;
    // The third semicolon completes the record, and whatever follows it is ignored.
    EXPECT_EQ(StageScreenSetting::read("HDMI-1;1920;1080;and more"), StageScreenSetting::chosen("HDMI-1", 1920, 1080));
}

TEST(StageScreenSettingTest, NamesTheFileCannotHoldAreAutomatic)
{
    // A semicolon or a line end would break up the record, and an empty name already marks the
    // automatic setting.
    for (const char* name : {"a;b", "line\nend", "ret\rurn", "", "emoji 😀"})
        EXPECT_TRUE(StageScreenSetting::chosen(name, 1920, 1080).isAutomatic()) << name;
    EXPECT_TRUE(StageScreenSetting::chosen(std::string(StageScreenSetting::MaxNameBytes + 1, 'x'), 800, 600)
                    .isAutomatic());
    // The limit itself is still allowed; one byte more, as above, is not.
    EXPECT_FALSE(
        StageScreenSetting::chosen(std::string(StageScreenSetting::MaxNameBytes, 'x'), 800, 600).isAutomatic());
}

TEST(StageScreenSettingTest, SavesAndLoadsItsFile)
{
    const fs::path folder = fs::temp_directory_path() / ("kelvora-stage-screen-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / StageScreenSetting::FileName).string();
    // The file does not exist yet, and loading it gives the automatic setting instead of an error.
    EXPECT_TRUE(StageScreenSetting::load(path).isAutomatic());
    const auto chosen = StageScreenSetting::chosen("HDMI-1", 1920, 1080);
    ASSERT_TRUE(chosen.save(path));
    EXPECT_EQ(StageScreenSetting::load(path), chosen);
    // The file holds the bare record without a line end. If it could not be read, value_or turns
    // that into a failed comparison.
    EXPECT_EQ(readFileBytes(path).value_or(""), "HDMI-1;1920;1080;");
    // Saving the automatic setting has to replace the earlier choice, or the next load would bring
    // HDMI-1 back.
    ASSERT_TRUE(StageScreenSetting().save(path));
    EXPECT_TRUE(StageScreenSetting::load(path).isAutomatic());
    fs::remove_all(folder);
}

} // namespace
