#include "core/BulkAllocator.h"

#include <cstdint>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace kelvora::bulk {
namespace {

constexpr std::size_t HugePage = std::size_t(2) << 20;
// Below this a block stays on the heap: rounding it up to huge pages would waste too much.
constexpr std::size_t SmallestBulk = 4 * HugePage;

std::size_t roundedUp(std::size_t bytes)
{
    return (bytes + HugePage - 1) / HugePage * HugePage;
}

} // namespace

void* allocate(std::size_t bytes)
{
    if (bytes < SmallestBulk)
        return ::operator new(bytes);
    if (bytes > static_cast<std::size_t>(PTRDIFF_MAX) - 2 * HugePage)
        throw std::bad_alloc();
    const std::size_t length = roundedUp(bytes);
#ifdef _WIN32
    // Windows hands out large pages only to a process holding the lock-pages privilege,
    // which a teacher's account lacks: ordinary committed pages, 64 KiB aligned.
    void* block = ::VirtualAlloc(nullptr, length, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!block)
        throw std::bad_alloc();
    return block;
#else
    // Mapped one huge page longer, then cut to start on a huge page boundary.
    void* mapped = ::mmap(nullptr, length + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto begin = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (begin + HugePage - 1) / HugePage * HugePage;
    if (aligned > begin)
        ::munmap(mapped, aligned - begin);
    if (aligned - begin < HugePage)
        ::munmap(reinterpret_cast<void*>(aligned + length), HugePage - (aligned - begin));
    auto* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    ::madvise(block, length, MADV_HUGEPAGE);
#endif
    return block;
#endif
}

void deallocate(void* block, std::size_t bytes) noexcept
{
    if (bytes < SmallestBulk) {
        ::operator delete(block);
        return;
    }
#ifdef _WIN32
    ::VirtualFree(block, 0, MEM_RELEASE);
#else
    ::munmap(block, roundedUp(bytes));
#endif
}

} // namespace kelvora::bulk
