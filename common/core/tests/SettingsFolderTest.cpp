/*
 * Checks where a settings file lives: beside the program if that folder is writable, otherwise in
 * a user folder that filePath creates and seeds with the base copy. userFolder derives that folder
 * from two environment values. The simpler tests hand filePath the writable flag and the user
 * folder, so they depend on neither real permissions nor the environment. The last test leaves
 * both to filePath itself, in a child process without root rights.
 */
#include "core/SettingsFolder.h"

#include "core/FileIo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace kelvora;
namespace fs = std::filesystem;

namespace {

#ifndef _WIN32
// The account an unprivileged program runs as when the tests run as root.
constexpr uid_t Nobody = 65534;
#endif

class SettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep test processes running side by side out of each
        // other's folders.
        root_ = fs::temp_directory_path() /
            ("kelvora-settings-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(base());
        // The user folder inside it is left uncreated, because tests check whether filePath makes
        // it.
        fs::create_directories(config());
    }
    void TearDown() override
    {
        std::error_code ignored;
        // A test may have taken away write permission, and without it the folder's content could
        // not be deleted. The error code keeps a failed cleanup from throwing.
        fs::permissions(base(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root_, ignored);
    }

    std::string base() const { return (root_ / "program").string(); }
    std::string config() const { return (root_ / "config").string(); }
    // Must match what userFolder derives when XDG_CONFIG_HOME is config(); the last test compares
    // the two.
    std::string user() const { return config() + "/kelvora"; }

    fs::path root_;
};

TEST(SettingsUserFolder, FollowsTheXdgRules)
{
    struct Case {
        // An empty optional stands for a variable that is not set, which differs from one set to
        // an empty text.
        std::optional<std::string_view> configHome;
        std::optional<std::string_view> home;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"/home/t/cfg", "/home/t", "/home/t/cfg/kelvora"},
        {"/home/t/cfg/", "/home/t", "/home/t/cfg/kelvora"},
        {std::nullopt, "/home/t", "/home/t/.config/kelvora"},
        // An empty or relative XDG_CONFIG_HOME is to be ignored.
        {"", "/home/t", "/home/t/.config/kelvora"},
        {"cfg", "/home/t", "/home/t/.config/kelvora"},
        {std::nullopt, std::nullopt, std::nullopt},
        {std::nullopt, "relative", std::nullopt},
        {"/etc/xdg", std::nullopt, "/etc/xdg/kelvora"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingsFolder::userFolder(c.configHome, c.home), c.expected)
            << c.configHome.value_or("<unset>") << " " << c.home.value_or("<unset>");
}

TEST_F(SettingsFolderTest, AWritableBaseFolderKeepsItsFileAndMakesNoUserFolder)
{
    ASSERT_TRUE(saveFileAtomically(base() + "/setup.vtd", "0011"));
    EXPECT_EQ(SettingsFolder::filePath(base(), true, "setup.vtd", user()), base() + "/setup.vtd");
    EXPECT_FALSE(fs::exists(user()));
}

TEST_F(SettingsFolderTest, AnUnwritableBaseFolderIsReplacedByTheUserFolderSeededOnce)
{
    ASSERT_TRUE(saveFileAtomically(base() + "/setup_seat.vtd", "seed"));
    // The folder is in fact writable; the false argument alone makes filePath treat it as
    // read-only. The call does more than build a path: it also creates the user folder and copies
    // the base file.
    const std::string path = SettingsFolder::filePath(base(), false, "setup_seat.vtd", user());
    EXPECT_EQ(path, user() + "/setup_seat.vtd");
    EXPECT_EQ(readFileBytes(path), "seed");

    // The teacher's own settings win over the base folder's from then on.
    ASSERT_TRUE(saveFileAtomically(path, "mine"));
    ASSERT_TRUE(saveFileAtomically(base() + "/setup_seat.vtd", "newer seed"));
    EXPECT_EQ(SettingsFolder::filePath(base(), false, "setup_seat.vtd", user()), path);
    EXPECT_EQ(readFileBytes(path), "mine");
}

TEST_F(SettingsFolderTest, WithoutABaseCopyTheUserFileStaysAbsentSoDefaultsApply)
{
    // With nothing to copy, the folder is still created, so that a later save has a place to go:
    // saveFileAtomically fails when the parent folder is missing.
    const std::string path = SettingsFolder::filePath(base(), false, "setup_dang.vtd", user());
    EXPECT_EQ(path, user() + "/setup_dang.vtd");
    EXPECT_TRUE(fs::is_directory(user()));
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(SettingsFolderTest, NoUserFolderToBeHadKeepsTheBasePath)
{
    // A regular file where the configuration folder should be: nothing can be created.
    ASSERT_TRUE(saveFileAtomically(root_.string() + "/blocked", "x"));
    // A path leading through a regular file cannot be created even by root, so this works
    // whichever account runs the tests.
    const std::string blocked = root_.string() + "/blocked/kelvora";
    EXPECT_EQ(SettingsFolder::filePath(base(), false, "setup.vtd", blocked), base() + "/setup.vtd");
    // This is the value userFolder returns when neither variable gives an absolute path.
    EXPECT_EQ(SettingsFolder::filePath(base(), false, "setup.vtd", std::nullopt), base() + "/setup.vtd");
}

TEST_F(SettingsFolderTest, AnAbsentBaseFolderCountsAsUnwritable)
{
    EXPECT_FALSE(SettingsFolder::isWritable(base() + "/missing"));
    EXPECT_TRUE(SettingsFolder::isWritable(base()));
}

#ifndef _WIN32
// The installed case end to end: a program folder that only root may write, a teacher's
// own account, the real probe and the real environment.
TEST_F(SettingsFolderTest, ATeacherWritesAndReadsBackSettingsBesideAReadOnlyProgramFolder)
{
    // Written before the permissions change, since afterwards an ordinary account could not create
    // it.
    ASSERT_TRUE(saveFileAtomically(base() + "/setup.vtd", "1100"));
    const bool root = ::geteuid() == 0;
    if (root) {
        // The child gives up root and must still be able to create its user folder here, while the
        // program folder keeps its owner.
        ASSERT_EQ(::chown(config().c_str(), Nobody, Nobody), 0);
        // The other account needs execute permission on the parent folder to reach anything below
        // it.
        fs::permissions(root_, fs::perms::others_exec, fs::perm_options::add);
    }
    fs::permissions(base(),
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec);

    // The change of account cannot be undone, so it happens in a child. The child leaves through
    // _exit, which skips the test framework and TearDown, and its exit code names the step that
    // failed; 0 means all passed.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once the user id is changed, the process no longer has the right
        // to change its group.
        if (root && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(10);
        if (::setenv("XDG_CONFIG_HOME", config().c_str(), 1) != 0)
            ::_exit(11);
        if (SettingsFolder::isWritable(base()))
            ::_exit(12);
        const std::string path = SettingsFolder::filePath(base(), "setup.vtd");
        if (path != user() + "/setup.vtd" || readFileBytes(path) != "1100")
            ::_exit(13);
        if (!saveFileAtomically(path, "0011"))
            ::_exit(14);
        ::_exit(readFileBytes(SettingsFolder::filePath(base(), "setup.vtd")) == "0011" ? 0 : 15);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code has a meaning only after a normal exit, so a child ended by a signal fails
    // here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The save reached the user's copy alone; the program's file keeps its seed.
    EXPECT_EQ(readFileBytes(base() + "/setup.vtd"), "1100");
    EXPECT_EQ(readFileBytes(user() + "/setup.vtd"), "0011");
}

#endif

} // namespace
