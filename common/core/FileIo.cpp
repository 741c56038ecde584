#include "core/FileIo.h"

#include "core/FileMessages.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kelvora {

std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxBytes)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    std::string bytes;
    // Room for the whole file at once: grown while reading, a big file is copied again at
    // every doubling.
    if (const auto size = std::filesystem::file_size(path, error); !error)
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
    fs::path target(path);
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

SaveResult resultOf(Step step)
{
    if (step == Step::Done)
        return SaveResult::ok();
    return SaveResult::failed(step == Step::NoRoom ? messages::SaveErrorNoRoom : messages::SaveError);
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

} // namespace

bool saveFileAtomically(const std::string& path, std::string_view bytes)
{
    return saveFile(path, bytes).saved;
}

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

} // namespace kelvora
