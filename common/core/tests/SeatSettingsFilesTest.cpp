/*
 * Checks how three kinds of settings become short texts and come back, and how a media choice
 * turns into a path. The seat screen settings are a mix of semicolon-ended fields and single flag
 * characters, while the runner and launcher settings are bare flag characters. All of them are
 * read by position, so a cut or an extra separator moves what follows into other fields, and the
 * tests pin down those results. Most tests work on texts in memory; the last three save or load
 * real paths through a fixture that gives each test its own temporary folder.
 */
#include "core/Cp949.h"
#include "core/FileIo.h"
#include "core/LauncherSettings.h"
#include "core/MediaChoice.h"
#include "core/RunnerSettings.h"
#include "core/SeatScreenSettings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace kelvora;

namespace {

// Packs a colour with red in the lowest byte, so rgb(213, 222, 253) is 213 + 56832 + 16580608 =
// 16637653, the first number of the default file text. Parts are not range-checked: one above 255
// would carry into the next colour.
int rgb(int red, int green, int blue)
{
    return red + 256 * green + 65536 * blue;
}

// A folder of its own for one test, removed again when the test ends.
class SettingsFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the folder name, so tests of this fixture do not see each
        // other's files.
        folder_ = std::filesystem::temp_directory_path() /
            ("kelvora_settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run left behind if it ended before TearDown; a folder that does
        // not exist is no error here.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path(const char* name) const { return (folder_ / name).string(); }
    // SetUp does not create this subfolder, so a file path inside it has no parent folder to be
    // written into.
    std::string missingFolderPath(const char* name) const { return (folder_ / "없는 폴더" / name).string(); }

private:
    std::filesystem::path folder_;
};

} // namespace

TEST(SeatScreenSettings, DefaultsAreTheNamedColours)
{
    const SeatScreenSettings settings;
    EXPECT_EQ(settings.backgroundColour, rgb(213, 222, 253));
    EXPECT_EQ(settings.frontLabelColour, rgb(101, 215, 17));
    EXPECT_EQ(settings.boySeatColour, rgb(0, 128, 255));
    EXPECT_EQ(settings.girlSeatColour, rgb(252, 54, 60));
    EXPECT_EQ(settings.fixedSeatColour, rgb(174, 87, 0));
    EXPECT_EQ(settings.seatTextColour, rgb(213, 213, 213));
}

TEST(SeatScreenSettings, DefaultsGiveTheseBytes)
{
    // The flag for hidden fixed seats has no separator after it, hence "0돋움". In "0000" the first
    // three characters are the flags soundsOff, autoFocus and windowMode and the fourth is the
    // resolution index; the colour depth index follows as a field of its own.
    EXPECT_EQ(SeatScreenSettings().write(),
              cp949::fromUtf8Lossy("16637653;1169253;16744448;3946236;22446;14013909;0돋움;칠판;0000;1;"));
}

TEST(SeatScreenSettings, WriteThenReadGivesTheSameSettings)
{
    SeatScreenSettings settings;
    // 0 and 16777215 (255 in all three parts) are the ends of the colour range, so both the
    // shortest and the longest normal number make the round trip.
    settings.backgroundColour = 0;
    settings.frontLabelColour = 16777215;
    settings.seatTextColour = rgb(1, 2, 3);
    settings.hideFixedSeats = true;
    settings.fontName = "나눔고딕";
    settings.frontLabelText = "교탁 (앞)";
    settings.soundsOff = true;
    settings.windowMode = true;
    settings.resolutionIndex = 1;
    settings.colourDepthIndex = 0;
    EXPECT_EQ(SeatScreenSettings::read(settings.write()), settings);
    EXPECT_EQ(SeatScreenSettings::read(SeatScreenSettings().write()), SeatScreenSettings());
}

TEST(SeatScreenSettings, FileCutShortKeepsWhatTheReadGave)
{
    // A number cut in the middle keeps the digits that are left: "11692" is the start of 1169253
    // and reads as 11692. In the last row "0001;" is three cleared flags followed by resolution 1,
    // and the depth after it is missing and so 0.
    const struct {
        const char* bytes;
        int background;
        int frontLabel;
        bool hideFixed;
        const char* font;
        const char* label;
        bool soundsOff;
        int resolution;
        int depth;
    } cases[] = {
        // Missing numbers read as 0 (black), missing texts as empty, missing flags as set.
        {"", 0, 0, true, "", "", true, 0, 0},
        {"16637653;11692", 16637653, 11692, true, "", "", true, 0, 0},
        {"1;2;3;4;5;6;0돋움;", 1, 2, false, "돋움", "", true, 0, 0},
        {"1;2;3;4;5;6;1굴림;칠판;0", 1, 2, true, "굴림", "칠판", false, 0, 0},
        {"1;2;3;4;5;6;0a;b;0001;", 1, 2, false, "a", "b", false, 1, 0},
    };
    for (const auto& c : cases) {
        // The reader takes CP949 bytes, so the UTF-8 literals are converted first; the texts it
        // gives back are compared as UTF-8 again.
        const auto settings = SeatScreenSettings::read(cp949::fromUtf8Lossy(c.bytes));
        EXPECT_EQ(settings.backgroundColour, c.background) << c.bytes;
        EXPECT_EQ(settings.frontLabelColour, c.frontLabel) << c.bytes;
        EXPECT_EQ(settings.hideFixedSeats, c.hideFixed) << c.bytes;
        EXPECT_EQ(settings.fontName, c.font) << c.bytes;
        EXPECT_EQ(settings.frontLabelText, c.label) << c.bytes;
        EXPECT_EQ(settings.soundsOff, c.soundsOff) << c.bytes;
        EXPECT_EQ(settings.resolutionIndex, c.resolution) << c.bytes;
        EXPECT_EQ(settings.colourDepthIndex, c.depth) << c.bytes;
    }
}

TEST(SeatScreenSettings, FrontLabelWithSemicolonShiftsTheLaterFields)
{
    SeatScreenSettings settings;
    settings.frontLabelText = "칠;판";
    // The semicolon is written unescaped, so the label ends at "칠" and the reader goes on with
    // "판;0000;1;".
    const auto read = SeatScreenSettings::read(settings.write());
    EXPECT_EQ(read.frontLabelText, "칠");
    // "판" is two bytes, neither of them "0", and ";" is no "0" either.
    EXPECT_TRUE(read.soundsOff);
    // The two bytes of "판" fill soundsOff and autoFocus, and the semicolon after it fills
    // windowMode. That leaves the whole "0000" for the resolution, and the depth is back in its
    // place.
    EXPECT_TRUE(read.autoFocus);
    EXPECT_TRUE(read.windowMode);
    EXPECT_EQ(read.resolutionIndex, 0); // "0000"
    EXPECT_EQ(read.colourDepthIndex, 1);
}

TEST(SeatScreenSettings, LongColourIsSplitAndTheRestShifts)
{
    // A number field takes at most twelve characters. The first colour gets 123456789012, and the
    // remaining "3456" becomes the next field, which moves each later value one place on.
    const auto read = SeatScreenSettings::read("1234567890123456;2;3;4;5;6;0f;l;0000;1;");
    EXPECT_EQ(read.backgroundColour, 2147483647); // twelve digits, clamped
    EXPECT_EQ(read.frontLabelColour, 3456);
    EXPECT_EQ(read.seatTextColour, 5);
    EXPECT_TRUE(read.hideFixedSeats); // "6"
    // The hide flag took only the "6", so the font name ends at once at the semicolon and "0f"
    // lands in the label.
    EXPECT_EQ(read.fontName, "");
    EXPECT_EQ(read.frontLabelText, "0f");
    // The "l" went to soundsOff, the semicolon to autoFocus and the first "0" to windowMode; the
    // other three zeros are the resolution.
    EXPECT_TRUE(read.autoFocus); // ";"
    EXPECT_FALSE(read.windowMode);
    EXPECT_EQ(read.resolutionIndex, 0);
    EXPECT_EQ(read.colourDepthIndex, 1);
}

TEST(SeatScreenSettings, DisplayModeFollowsTheIndexes)
{
    const struct {
        int resolution;
        int depth;
        int width;
        int height;
        int bits;
    } cases[] = {{0, 1, 800, 600, 32}, {1, 0, 1024, 768, 16}, {1, 1, 1024, 768, 32}, {5, -1, 800, 600, 32}};
    // The last row shows the fallback: indexes outside the known ones, 5 and -1, give 800 x 600 at
    // 32 bits, the same as the default indexes 0 and 1.
    for (const auto& c : cases) {
        SeatScreenSettings settings;
        settings.resolutionIndex = c.resolution;
        settings.colourDepthIndex = c.depth;
        EXPECT_EQ(settings.displayWidth(), c.width);
        EXPECT_EQ(settings.displayHeight(), c.height);
        EXPECT_EQ(settings.bitsPerPixel(), c.bits);
    }
}

TEST(MediaChoice, ResolveGivesTheFileToPlayOrShow)
{
    using Kind = MediaChoice::Kind;
    // The choice's values are the index, the random flag, the custom flag and the custom path.
    // With both flags set the custom path wins, and the index stays as it was even when it is out
    // of range, like 7.
    const struct {
        Kind kind;
        MediaChoice choice;
        std::uint32_t seed;
        std::optional<std::string> expected;
        int indexAfter;
        bool draws;
    } cases[] = {
        {Kind::Music, {0, false, false, MediaChoice::NoPath}, 1, "/base/snd/bgm1.wma", 0, false},
        {Kind::Music, {1, false, false, MediaChoice::NoPath}, 1, "/base/snd/bgm2.wma", 1, false},
        {Kind::Picture, {0, false, false, MediaChoice::NoPath}, 1, "/base/image/default1.jpg", 0, false},
        {Kind::Picture, {1, false, false, MediaChoice::NoPath}, 1, "/base/image/default2.jpg", 1, false},
        // The custom file wins as it stands, and no random draw is made for it.
        {Kind::Music, {1, true, true, "C:\\음악\\행진곡.mp3"}, 1, "C:\\음악\\행진곡.mp3", 1, false},
        {Kind::Picture, {7, true, true, MediaChoice::NoPath}, 1, MediaChoice::NoPath, 7, false},
        // A random choice stores its pick: seed 1 draws 346 (item 0), seed 4 draws 1385 (item 1).
        {Kind::Music, {1, true, false, MediaChoice::NoPath}, 1, "/base/snd/bgm1.wma", 0, true},
        {Kind::Picture, {0, true, false, MediaChoice::NoPath}, 4, "/base/image/default2.jpg", 1, true},
        {Kind::Picture, {9, true, false, MediaChoice::NoPath}, 4, "/base/image/default2.jpg", 1, true},
        // An index without an item gives nothing.
        {Kind::Picture, {2, false, false, MediaChoice::NoPath}, 1, std::nullopt, 2, false},
        {Kind::Music, {-1, false, false, MediaChoice::NoPath}, 1, std::nullopt, -1, false},
    };
    for (const auto& c : cases) {
        // A base folder with or without a closing slash must give the same path, with exactly one
        // slash at the join.
        for (const std::string base : {"/base", "/base/"}) {
            // Resolving can overwrite the index, so each base starts from a fresh copy; otherwise
            // the second pass of the row with index 9 would start from the stored 1.
            MediaChoice choice = c.choice;
            RunnerRandom random(c.seed);
            EXPECT_EQ(choice.resolve(c.kind, base, random), c.expected) << choice.index << " " << base;
            EXPECT_EQ(choice.index, c.indexAfter);
            // A draw moves the generator's state away from its seed, so an unchanged state shows
            // that no random number was used up.
            EXPECT_EQ(random.state() != c.seed, c.draws);
        }
    }
}

TEST(RunnerSettings, ReadsTwoFlagCharacters)
{
    // Only the character "0" clears a flag: "x0" sets the first, and "0" alone leaves the second
    // one set because it is absent. Characters after the second are ignored.
    const struct {
        const char* bytes;
        bool soundsOff;
        bool windowMode;
    } cases[] = {{"00", false, false}, {"10", true, false}, {"01", false, true}, {"11", true, true},
                 {"x0", true, false},  {"0", false, true},  {"", true, true},    {"000000", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(RunnerSettings::read(c.bytes), (RunnerSettings {c.soundsOff, c.windowMode})) << c.bytes;
        const std::string_view bytes = c.bytes;
        // Only texts of exactly two characters, each 0 or 1, can come back unchanged. "x0" reads
        // as the same settings as "10", so its own bytes are lost.
        if (bytes.size() == 2 && bytes.find_first_not_of("01") == std::string_view::npos) {
            EXPECT_EQ(RunnerSettings::read(bytes).write(), bytes);
        }
    }
}

TEST(LauncherSettings, ReadsFourFlagCharacters)
{
    // The same rule as for the runner with four places: "0" clears the first flag and the three
    // absent ones count as set.
    const struct {
        const char* bytes;
        LauncherSettings expected;
    } cases[] = {{"1111", {true, true, true, true}},    {"0000", {false, false, false, false}},
                 {"0100", {false, true, false, false}}, {"0", {false, true, true, true}},
                 {"", {true, true, true, true}},        {"a0b0", {true, false, true, false}}};
    for (const auto& c : cases)
        EXPECT_EQ(LauncherSettings::read(c.bytes), c.expected) << c.bytes;
    EXPECT_EQ((LauncherSettings {true, false, true, false}).write(), "1010");
}

TEST(LauncherSettings, HidesOnlyWithTheTrayIcon)
{
    // The third and fourth flags must both be set; either one alone is not enough.
    EXPECT_TRUE((LauncherSettings {false, false, true, true}).hidesOnModuleStart());
    EXPECT_FALSE((LauncherSettings {false, false, false, true}).hidesOnModuleStart());
    EXPECT_FALSE((LauncherSettings {false, false, true, false}).hidesOnModuleStart());
}

TEST_F(SettingsFolder, MissingFilesGiveTheDefaults)
{
    EXPECT_EQ(SeatScreenSettings::load(path(SeatScreenSettings::FileName)), SeatScreenSettings());
    // A file that does not exist differs from an empty one: the empty text reads as both flags
    // set, the absent file as both cleared.
    EXPECT_EQ(RunnerSettings::load(path(RunnerSettings::DutyDrawFileName)), (RunnerSettings {false, false}));
    EXPECT_EQ(LauncherSettings::load(path(LauncherSettings::FileName)), (LauncherSettings {true, true, false, false}));
}

TEST_F(SettingsFolder, SavedFilesLoadBack)
{
    SeatScreenSettings seat;
    seat.frontLabelText = "교탁";
    // The in-memory round trip leaves autoFocus at its default, so it is set here to have that
    // flag written and read as well.
    seat.autoFocus = true;
    ASSERT_TRUE(seat.save(path(SeatScreenSettings::FileName)));
    EXPECT_EQ(SeatScreenSettings::load(path(SeatScreenSettings::FileName)), seat);

    const RunnerSettings runner {true, false};
    ASSERT_TRUE(runner.save(path(RunnerSettings::VoteFileName)));
    // The raw bytes are compared too, since a load alone would still succeed if writing and
    // reading swapped the flags in the same way.
    EXPECT_EQ(readFileBytes(path(RunnerSettings::VoteFileName)), std::optional<std::string>("10"));
    EXPECT_EQ(RunnerSettings::load(path(RunnerSettings::VoteFileName)), runner);

    const LauncherSettings launcher {false, true, true, false};
    ASSERT_TRUE(launcher.save(path(LauncherSettings::FileName)));
    EXPECT_EQ(readFileBytes(path(LauncherSettings::FileName)), std::optional<std::string>("0110"));
    EXPECT_EQ(LauncherSettings::load(path(LauncherSettings::FileName)), launcher);
}

TEST_F(SettingsFolder, FailedSavesAreReportedAndLeaveNothing)
{
    EXPECT_FALSE(SeatScreenSettings().save(missingFolderPath(SeatScreenSettings::FileName)));
    EXPECT_FALSE(RunnerSettings().save(missingFolderPath(RunnerSettings::DutyDrawFileName)));
    EXPECT_FALSE(LauncherSettings().save(missingFolderPath(LauncherSettings::FileName)));
    // The empty name gives the subfolder itself, so this shows that a failed save does not create
    // the folder it lacked.
    EXPECT_FALSE(std::filesystem::exists(missingFolderPath("")));
}
