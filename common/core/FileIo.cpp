#include "core/FileIo.h"

#include "core/FileMessages.h"
#include "core/NativePath.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#ifdef _WIN32
#include <random>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kelvora {

std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxBytes)
{
    const std::filesystem::path native = nativePath(path);
    std::error_code error;
    if (std::filesystem::is_directory(native, error))
        return std::nullopt;
#ifdef _WIN32
    std::FILE* file = ::_wfopen(native.c_str(), L"rb");
#else
    std::FILE* file = std::fopen(path.c_str(), "rb");
#endif
    if (!file)
        return std::nullopt;
    std::string bytes;
    // Room for the whole file at once: grown while reading, a big file is copied again at
    // every doubling.
    if (const auto size = std::filesystem::file_size(native, error); !error)
        bytes.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(size, maxBytes)));
    char buffer[65536];
    while (bytes.size() < maxBytes) {
        const std::size_t want = std::min(sizeof buffer, maxBytes - bytes.size());
        const std::size_t got = std::fread(buffer, 1, want, file);
        bytes.append(buffer, got);
        if (got < want)
            break;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    return bytes;
}

namespace {

// More links than this in a row are taken for a loop.
constexpr int MaxLinkHops = 40;

// The file a save must update: a symbolic link is followed to the file it points to, so
// the link stays a link and the teacher's real file gets the new bytes.
std::filesystem::path saveTarget(const std::string& path)
{
    namespace fs = std::filesystem;
    fs::path target = nativePath(path);
    std::error_code error;
    for (int hop = 0; hop < MaxLinkHops && fs::is_symlink(target, error); ++hop) {
        const fs::path link = fs::read_symlink(target, error);
        if (error)
            break;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target;
}

// How a step of a save went; the disk's lack of room is told apart for the message.
enum class Step { Done, Failed, NoRoom };

SaveResult resultOf(Step step)
{
    if (step == Step::Done)
        return SaveResult::ok();
    return SaveResult::failed(step == Step::NoRoom ? messages::SaveErrorNoRoom : messages::SaveError);
}

#ifndef _WIN32

Step failedStep(int error)
{
    return error == ENOSPC || error == EDQUOT ? Step::NoRoom : Step::Failed;
}

Step writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return failedStep(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return Step::Done;
}

Step flushAndClose(int fd, Step step)
{
    if (step == Step::Done && ::fsync(fd) != 0)
        step = failedStep(errno);
    if (::close(fd) != 0 && step == Step::Done)
        step = failedStep(errno);
    return step;
}

// The replacement gets what the teacher's file has: its owner and group where the process
// may hand them on (the group alone otherwise), then its permissions, which a change of
// owner would otherwise trim.
void takeOverIdentity(int fd, const struct stat& existing)
{
    [[maybe_unused]] const bool handedOn = ::fchown(fd, existing.st_uid, existing.st_gid) == 0 ||
        ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid) == 0;
    ::fchmod(fd, existing.st_mode & 07777);
}

void takeNewFileMode(int fd)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

// Where the folder takes no temporary file but the file itself may be written, the bytes
// go straight into it, with the same checks: every byte written, the rest cut off, flushed.
// The whole new length is reserved first, so a disk without that room fails the save
// before a byte of the old file is overwritten.
Step writeInPlace(const std::string& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return Step::Failed;
    Step step = Step::Done;
    if (!bytes.empty()) {
        const int reserved = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
        if (reserved != 0)
            step = failedStep(reserved);
    }
    if (step == Step::Done)
        step = writeAll(fd, bytes);
    if (step == Step::Done && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        step = failedStep(errno);
    return flushAndClose(fd, step);
}

#else

Step failedStep(DWORD error)
{
    return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ? Step::NoRoom : Step::Failed;
}

Step writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr))
            return failedStep(::GetLastError());
        bytes.remove_prefix(written);
    }
    return Step::Done;
}

Step flushAndClose(HANDLE file, Step step)
{
    if (step == Step::Done && !::FlushFileBuffers(file))
        step = failedStep(::GetLastError());
    if (!::CloseHandle(file) && step == Step::Done)
        step = failedStep(::GetLastError());
    return step;
}

// Room for the whole new content before a byte of the old is overwritten, as
// posix_fallocate gives it on Linux.
Step reserve(HANDLE file, std::size_t size)
{
    FILE_ALLOCATION_INFO allocation {};
    allocation.AllocationSize.QuadPart = static_cast<LONGLONG>(size);
    if (!::SetFileInformationByHandle(file, FileAllocationInfo, &allocation, sizeof allocation))
        return failedStep(::GetLastError());
    return Step::Done;
}

Step cutAt(HANDLE file, std::size_t size)
{
    LARGE_INTEGER end {};
    end.QuadPart = static_cast<LONGLONG>(size);
    if (!::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) || !::SetEndOfFile(file))
        return failedStep(::GetLastError());
    return Step::Done;
}

Step writeInPlace(const std::wstring& path, std::string_view bytes)
{
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Step::Failed;
    Step step = bytes.empty() ? Step::Done : reserve(file, bytes.size());
    if (step == Step::Done)
        step = writeAll(file, bytes);
    if (step == Step::Done)
        step = cutAt(file, bytes.size());
    return flushAndClose(file, step);
}

// A new file beside the target under a name no other file has; the handle is invalid when
// the folder takes none, and `error` says why.
HANDLE createBeside(const std::wstring& target, std::wstring& name, DWORD& error)
{
    static constexpr wchar_t Letters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device entropy;
    std::mt19937 pick(entropy());
    std::uniform_int_distribution<int> letter(0, 35);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + L".";
        for (int k = 0; k < 6; ++k)
            name += Letters[letter(pick)];
        const HANDLE file =
            ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return file;
        error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return INVALID_HANDLE_VALUE;
    }
    return INVALID_HANDLE_VALUE;
}

// Windows' counterpart of a file's mode: the read-only, hidden, system and archive marks.
// The replacement takes them over. Its access list is the folder's, inherited as for any new
// file there; a file with an access list of its own is rare in a teacher's folders.
constexpr DWORD KeptAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

// Moves the written file over the target. A read-only target refuses to be replaced on
// Windows, though not on Linux, where the folder decides: it is unmarked for the move and
// marked again when the move fails.
Step replace(const std::wstring& written, const std::wstring& target, DWORD oldAttributes)
{
    const bool readOnly = oldAttributes != INVALID_FILE_ATTRIBUTES && (oldAttributes & FILE_ATTRIBUTE_READONLY);
    if (readOnly && !::SetFileAttributesW(target.c_str(), oldAttributes & ~FILE_ATTRIBUTE_READONLY))
        return failedStep(::GetLastError());
    if (::MoveFileExW(written.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return Step::Done;
    const DWORD error = ::GetLastError();
    if (readOnly)
        ::SetFileAttributesW(target.c_str(), oldAttributes);
    return failedStep(error);
}

#endif

} // namespace

bool saveFileAtomically(const std::string& path, std::string_view bytes)
{
    return saveFile(path, bytes).saved;
}

#ifdef _WIN32

SaveResult saveFile(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        return SaveResult::failed();
    const std::wstring target = saveTarget(path).wstring();
    const DWORD existing = ::GetFileAttributesW(target.c_str());
    const bool exists = existing != INVALID_FILE_ATTRIBUTES;
    if (exists && (existing & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
        return SaveResult::failed();

    std::wstring name;
    DWORD error = 0;
    const HANDLE file = createBeside(target, name, error);
    if (file == INVALID_HANDLE_VALUE) {
        if (exists && error == ERROR_ACCESS_DENIED)
            return resultOf(writeInPlace(target, bytes));
        return resultOf(failedStep(error));
    }
    Step step = flushAndClose(file, writeAll(file, bytes));
    if (step == Step::Done && exists && (existing & KeptAttributes) &&
        !::SetFileAttributesW(name.c_str(), existing & KeptAttributes))
        step = failedStep(::GetLastError());
    if (step == Step::Done)
        step = replace(name, target, existing);
    if (step != Step::Done) {
        ::SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(name.c_str());
    }
    return resultOf(step);
}

#else

SaveResult saveFile(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        return SaveResult::failed();
    const std::string target = saveTarget(path).string();
    struct stat existing { };
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return SaveResult::failed();

    std::string pattern = target + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        const int error = errno;
        if (exists && (error == EACCES || error == EPERM))
            return resultOf(writeInPlace(target, bytes));
        return resultOf(failedStep(error));
    }
    if (exists)
        takeOverIdentity(fd, existing);
    else
        takeNewFileMode(fd);
    Step step = flushAndClose(fd, writeAll(fd, bytes));
    if (step == Step::Done && std::rename(name.data(), target.c_str()) != 0)
        step = failedStep(errno);
    if (step != Step::Done)
        std::remove(name.data());
    return resultOf(step);
}

#endif

} // namespace kelvora
