#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace kelvora {

namespace bulk {
// Blocks of many megabytes come straight from the system in huge pages, where the
// system allows them: filling them then costs one page fault per 2 MiB instead of one
// per 4 KiB. Smaller blocks come from the ordinary heap.
void* allocate(std::size_t bytes);
void deallocate(void* block, std::size_t bytes) noexcept;
} // namespace bulk

// For containers that a reader fills with millions of small items. An element made
// without a value is left as it is (a char is not zeroed), since the reader writes it.
template <typename T> class BulkAllocator {
public:
    using value_type = T;

    BulkAllocator() = default;
    template <typename U> BulkAllocator(const BulkAllocator<U>&) noexcept { }

    T* allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(bulk::allocate(count * sizeof(T)));
    }
    void deallocate(T* items, std::size_t count) noexcept { bulk::deallocate(items, count * sizeof(T)); }

    template <typename U> void construct(U* item) noexcept { ::new (static_cast<void*>(item)) U; }
    template <typename U, typename... Args> void construct(U* item, Args&&... args)
    {
        ::new (static_cast<void*>(item)) U(std::forward<Args>(args)...);
    }

    template <typename U> bool operator==(const BulkAllocator<U>&) const noexcept { return true; }
};

} // namespace kelvora
