#include "core/BulkAllocator.h"

#include <cstdint>
#include <sys/mman.h>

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
    // Mapped one huge page longer, then cut to start on a huge page boundary.
    const std::size_t length = roundedUp(bytes);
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
}

void deallocate(void* block, std::size_t bytes) noexcept
{
    if (bytes < SmallestBulk) {
        ::operator delete(block);
        return;
    }
    ::munmap(block, roundedUp(bytes));
}

} // namespace kelvora::bulk
