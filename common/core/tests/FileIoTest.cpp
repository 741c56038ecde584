/*
 * Checks what a save does to a file on a POSIX system: its mode, owner and links must survive, and
 * a save that fails must leave the old bytes alone. SaveTarget gives each test a folder of its
 * own, and FullDisk mounts a tiny disk inside it. Root ignores permission bits, so the tests with
 * locked folders fork a child that gives up root where needed, saves, and reports through its exit
 * code. The parent then inspects the file and counts the folder's entries to find temporary files
 * left behind.
 */
#include "core/FileIo.h"
#include "core/FileMessages.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvora;
namespace fs = std::filesystem;

namespace {

// The account an unprivileged save runs as when the tests run as root.
constexpr uid_t Nobody = 65534;

// Owns one temporary folder per test. The process id and the test name in its path keep test runs
// going on at once out of each other's way.
class SaveTarget : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() /
            ("kelvora-fileio-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed run may have left a folder under a process id that is now in use again.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Other accounts must reach the folder for the unprivileged cases.
        fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    }
    void TearDown() override
    {
        // Some tests take the write permission from a folder, and an ordinary account could not
        // delete what is inside. The owner's rights are given back first; errors are ignored, as
        // this is only cleanup.
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder_, ignored);
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    // The mode is set by chmod() because one given at creation would be cut by the umask. It comes
    // after the bytes, so even a read-only 0444 file gets its content. A failed assertion here
    // ends only this helper, not the calling test.
    static void write(const std::string& file, const std::string& bytes, mode_t mode)
    {
        std::ofstream(file, std::ios::binary) << bytes;
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    }

    // lstat() describes a link itself rather than its target, so callers pass the path of the real
    // file.
    static struct stat statOf(const std::string& file)
    {
        struct stat info { };
        EXPECT_EQ(::lstat(file.c_str(), &info), 0) << file;
        return info;
    }

    fs::path folder_;
};

} // namespace

TEST_F(SaveTarget, KeepsTheFilesPermissions)
{
    // 0664 is the telling case: a new file under the common umask 022 would lose the group's write
    // bit. The mask 07777 below drops the file type bits that st_mode also carries.
    for (const mode_t mode : {0600, 0640, 0604, 0664}) {
        const std::string file = path("class.kve");
        write(file, "old", mode);
        ASSERT_TRUE(saveFileAtomically(file, "new"));
        EXPECT_EQ(readFileBytes(file), "new");
        EXPECT_EQ(statOf(file).st_mode & 07777, mode) << std::oct << mode;
        fs::remove(file);
    }
}

TEST_F(SaveTarget, NewFileTakesTheUsualPermissions)
{
    // With a known umask the result is exact: 0666 without 022 is 0644. The old mask is put back
    // before the first assertion, because a failed one leaves the test and would pass the changed
    // mask on to later tests.
    const mode_t mask = ::umask(022);
    const std::string file = path("new.kve");
    const bool saved = saveFileAtomically(file, "bytes");
    ::umask(mask);
    ASSERT_TRUE(saved);
    EXPECT_EQ(statOf(file).st_mode & 07777, 0644u);
}

TEST_F(SaveTarget, KeepsTheFilesOwnerWhereItMay)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may hand a file to another owner";
    const std::string file = path("owned.kvt");
    write(file, "old", 0640);
    // The file now belongs to another account while root does the saving, so a replacement that
    // kept its creator's ids would show up as root's.
    ASSERT_EQ(::chown(file.c_str(), Nobody, Nobody), 0);
    ASSERT_TRUE(saveFileAtomically(file, "new"));
    const struct stat info = statOf(file);
    EXPECT_EQ(info.st_uid, Nobody);
    EXPECT_EQ(info.st_gid, Nobody);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(SaveTarget, SaveThroughALinkUpdatesTheFileItPointsTo)
{
    fs::create_directories(folder_ / "real");
    const std::string real = path("real/class.kvc");
    write(real, "old", 0600);
    // A relative link, and a link to that link.
    fs::create_symlink("real/class.kvc", folder_ / "link.kvc");
    // The second link names the first by its path from folder_, and the first names the file
    // relative to its own folder. A save must follow both steps and must not resolve the relative
    // one against the working directory.
    fs::create_symlink(folder_ / "link.kvc", folder_ / "link2.kvc");

    ASSERT_TRUE(saveFileAtomically(path("link.kvc"), "first"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.kvc"));
    EXPECT_EQ(readFileBytes(real), "first");

    ASSERT_TRUE(saveFileAtomically(path("link2.kvc"), "second"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "link2.kvc"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.kvc"));
    EXPECT_EQ(readFileBytes(real), "second");
    EXPECT_EQ(statOf(real).st_mode & 07777, 0600u);
    // Nothing was left beside the link or the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "real"), fs::directory_iterator()), 1);
}

TEST_F(SaveTarget, FolderWithoutRoomForATemporaryFileStillTakesTheSave)
{
    const fs::path locked = folder_ / "locked";
    fs::create_directories(locked);
    const std::string file = (locked / "class.kve").string();
    // Anyone may write the file, but its folder takes no new entry, so the bytes have to go into
    // the file itself. The old text is longer than the new, so a save that failed to cut the file
    // would leave a tail.
    write(file, "an older and longer file", 0666);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), Nobody, Nobody), 0);
    }
    fs::permissions(locked,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec);

    // Root may write anywhere, so the save runs as an ordinary account.
    const pid_t child = ::fork();
    // The group is changed first, since after setuid() the child may no longer do it. Exit code 4
    // means the account change failed, 1 that the save did. _exit() keeps the child from running
    // the test program's own exit handlers and flushing its copied output buffers.
    if (child == 0) {
        if (root && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(4);
        ::_exit(saveFileAtomically(file, "new") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFileBytes(file), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
}

TEST_F(SaveTarget, FolderAndFileBothLockedReportTheFailure)
{
    const fs::path locked = folder_ / "locked";
    fs::create_directories(locked);
    const std::string file = (locked / "class.kve").string();
    // Read-only for everyone, in a folder that takes no new file: neither replacing the file nor
    // writing into it is possible.
    write(file, "kept", 0444);
    fs::permissions(locked,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(4);
        ::_exit(saveFileAtomically(file, "new") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Exactly 1, not just any failure: 4 would mean that no save was tried.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readFileBytes(file), "kept");
}

namespace {

// A small tmpfs that fills up quickly; only root may mount one, elsewhere the tests skip.
class FullDisk : public SaveTarget {
protected:
    void SetUp() override
    {
        // The base comes first, because the disk is mounted inside the folder it creates.
        SaveTarget::SetUp();
        disk_ = folder_ / "disk";
        fs::create_directories(disk_);
        if (::geteuid() != 0 || ::mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here (needs root and the right to mount); "
                            "the save on a full disk is not tried";
        // Reached only after a successful mount, as the skip returns from SetUp(). TearDown()
        // unmounts by this flag.
        mounted_ = true;
    }
    void TearDown() override
    {
        // The disk must go before the base class deletes the folder, since a mount point cannot be
        // removed. MNT_DETACH unmounts even if something still holds a file open there.
        if (mounted_)
            ::umount2(disk_.c_str(), MNT_DETACH);
        SaveTarget::TearDown();
    }

    // Writes filler until the disk takes no more.
    void fill() const
    {
        const int fd = ::open((disk_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        // A short write still counts as progress; the loop ends at the first write that fails.
        while (::write(fd, block.data(), block.size()) > 0) { }
        ::close(fd);
    }

    // The save's outcome as seen from an ordinary account, so that a locked folder is
    // locked for it: 0 saved, 1 the usual error, 2 the error that says the disk is full.
    static int saveAsNobody(const std::string& file, const std::string& bytes)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
                ::_exit(4);
            // saveFile() is used here because its result carries the message that tells a full
            // disk from other errors.
            const SaveResult saved = saveFile(file, bytes);
            ::_exit(saved ? 0 : (saved.message == messages::SaveErrorNoRoom ? 2 : 1));
        }
        int status = 0;
        // A child that crashed or could not be waited for gives -1, which matches no expected
        // outcome.
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    fs::path disk_;
    bool mounted_ = false;
};

} // namespace

TEST_F(FullDisk, SaveThatDoesNotFitLeavesTheOldFileWhole)
{
    // In a folder that takes a temporary file, and in a locked one where the file itself
    // is written in place.
    for (const bool lockedFolder : {false, true}) {
        SCOPED_TRACE(lockedFolder ? "written in place" : "written beside");
        const fs::path folder = disk_ / (lockedFolder ? "locked" : "open");
        fs::create_directories(folder);
        ASSERT_EQ(::chown(folder.c_str(), Nobody, Nobody), 0);
        const std::string file = (folder / "class.kvc").string();
        std::string old;
        // Sizes are chosen for a 64 KB disk: the old file is a little over 10000 bytes and the new
        // one 40000, so once the filler is gone both fit side by side, about 50000 of 65536 bytes.
        for (int line = 0; old.size() < 10000; ++line)
            old += "old line " + std::to_string(line) + "\r\n";
        write(file, old, 0666);
        ASSERT_EQ(::chown(file.c_str(), Nobody, Nobody), 0);
        if (lockedFolder)
            fs::permissions(folder,
                            fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
        fill();

        // The child must name the full disk as the cause; a plain failure would give 1.
        EXPECT_EQ(saveAsNobody(file, std::string(40000, 'n')), 2);
        EXPECT_TRUE(readFileBytes(file) == old) << "the old file was overwritten";
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

        // With room again the same save goes through.
        fs::remove(disk_ / "filler");
        EXPECT_EQ(saveAsNobody(file, std::string(40000, 'n')), 0);
        EXPECT_TRUE(readFileBytes(file) == std::string(40000, 'n'));
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        // Frees the disk, so the second pass starts with as much room as the first.
        fs::remove_all(folder);
    }
}
