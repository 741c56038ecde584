/*
 * Checks on Windows that a save replaces the whole file, keeps its read-only and hidden marks,
 * handles Korean names, and leaves the old bytes and no temporary file behind when it fails. Paths
 * are held as UTF-8 strings and turned into native ones for each Windows call. The last test
 * covers the settings folder, including the teacher's own copy of a settings file.
 */
#include "core/FileIo.h"
#include "core/NativePath.h"
#include "core/SettingsFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <windows.h>

using namespace kelvora;
namespace fs = std::filesystem;

namespace {

class WindowsSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() /
            ("kelvora-fileio-" + std::to_string(::GetCurrentProcessId()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // Windows refuses to delete a read-only file, so the marks are cleared before the folder
        // is removed.
        for (const auto& entry : fs::directory_iterator(folder_, ignored))
            ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(folder_, ignored);
    }

    // Joined as a native path and turned back into UTF-8, the form the save functions take.
    std::string path(const std::string& utf8Name) const { return utf8Path(folder_ / nativePath(utf8Name)); }
    std::size_t filesInFolder() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }
    static DWORD attributesOf(const std::string& file) { return ::GetFileAttributesW(nativePath(file).c_str()); }

    fs::path folder_;
};

} // namespace

TEST_F(WindowsSave, ReplacesTheFileAndLeavesNothingBeside)
{
    const std::string file = path("class.kvs");
    ASSERT_TRUE(saveFileAtomically(file, "an older and longer file"));
    ASSERT_TRUE(saveFileAtomically(file, "new"));
    EXPECT_EQ(readFileBytes(file), "new");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(WindowsSave, AReadOnlyOrHiddenFileIsReplacedAndKeepsItsMarks)
{
    for (const DWORD marks : {DWORD(FILE_ATTRIBUTE_READONLY), DWORD(FILE_ATTRIBUTE_HIDDEN),
                              DWORD(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN)}) {
        // The same name serves each round, so marks left by the last one are cleared first. In the
        // first round there is no file yet, and that call's failure is ignored.
        const std::string file = path("marked.kvs");
        ::SetFileAttributesW(nativePath(file).c_str(), FILE_ATTRIBUTE_NORMAL);
        ASSERT_TRUE(saveFileAtomically(file, "old"));
        ASSERT_TRUE(::SetFileAttributesW(nativePath(file).c_str(), marks));
        EXPECT_TRUE(saveFileAtomically(file, "new")) << marks;
        EXPECT_EQ(readFileBytes(file), "new") << marks;
        // Only these two marks are compared; Windows may set others, such as the archive mark, by
        // itself.
        EXPECT_EQ(attributesOf(file) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN), marks);
        EXPECT_EQ(filesInFolder(), 1u) << marks;
    }
}

TEST_F(WindowsSave, AKoreanFileNameIsTheSameNameForWindows)
{
    const std::string file = path("3학년 2반 자리.kvs");
    ASSERT_TRUE(saveFileAtomically(file, "bytes"));
    EXPECT_EQ(readFileBytes(file), "bytes");
    // Must hold before the next line, which reads the first directory entry without checking that
    // there is one.
    ASSERT_EQ(filesInFolder(), 1u);
    // The name is read back as wide text from the folder, so UTF-8 bytes mistaken for a code page
    // would show here.
    EXPECT_EQ(fs::directory_iterator(folder_)->path().filename().wstring(), L"3학년 2반 자리.kvs");
}

TEST_F(WindowsSave, AFileAnotherProgramHoldsOpenKeepsItsBytesAndTheSaveFails)
{
    // A spreadsheet program or an editor holding the file open without sharing it.
    const std::string file = path("open.kvs");
    ASSERT_TRUE(saveFileAtomically(file, "kept"));
    // A share mode of 0 denies every other open for reading, writing or deleting until the handle
    // is closed. The result is checked after that, as reading the file back would be refused too.
    const HANDLE held = ::CreateFileW(nativePath(file).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const SaveResult result = saveFile(file, "lost");
    ::CloseHandle(held);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(readFileBytes(file), "kept");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(WindowsSave, AFolderOrAMissingFolderIsNoFileToSave)
{
    // The target is a folder, then a file whose folder does not exist; neither save may report
    // success. Reading a file that is not there gives no value.
    EXPECT_FALSE(saveFileAtomically(utf8Path(folder_), "x"));
    EXPECT_FALSE(saveFileAtomically(path("missing/class.kvs"), "x"));
    EXPECT_FALSE(readFileBytes(path("nothing.kvs")));
}

TEST_F(WindowsSave, TheSettingsFolderIsKelvoraInTheUsersApplicationData)
{
    const char* appData = std::getenv("APPDATA");
    ASSERT_NE(appData, nullptr);
    const auto folder = SettingsFolder::userFolder();
    ASSERT_TRUE(folder);
    EXPECT_EQ(nativePath(*folder), fs::path(appData) / "Kelvora");

    EXPECT_TRUE(SettingsFolder::isWritable(utf8Path(folder_)));
    EXPECT_FALSE(SettingsFolder::isWritable(path("missing")));
    EXPECT_EQ(filesInFolder(), 0u) << "the probe leaves no file";

    // An installed program folder that cannot be written: the teacher's copy, seeded once.
    const std::string base = path("program");
    fs::create_directories(nativePath(base));
    ASSERT_TRUE(saveFileAtomically(base + "/setup.vtd", "1100"));
    const std::string user = path("사용자");
    // With false for a program folder that cannot be written, the path leads into the user's
    // folder, which does not exist yet. The first call has to create it and copy 1100 there.
    const std::string own = SettingsFolder::filePath(base, false, "setup.vtd", user);
    EXPECT_EQ(readFileBytes(own), "1100");
    ASSERT_TRUE(saveFileAtomically(own, "0011"));
    // A second call finds the copy and must not seed it again, or the teacher's 0011 would turn
    // back into 1100.
    EXPECT_EQ(readFileBytes(SettingsFolder::filePath(base, false, "setup.vtd", user)), "0011");
    EXPECT_EQ(readFileBytes(base + "/setup.vtd"), "1100");
}
