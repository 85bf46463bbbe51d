// An allocator for the few large tables a reader fills once per file (the
// items found, a line table): a block of 2 MB or more is mapped on its own and
// asked for in huge pages. A million-line return needs some 16 MB of such
// tables; taken in 4 KB pages each page costs a fault of its own, and on a
// virtual machine those faults take longer than reading the file. Where the
// system gives no huge pages the block is an ordinary mapping.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

#include <sys/mman.h>

namespace torka::returns {

template <class T>
class LargeBlockAllocator {
public:
    using value_type = T;

    LargeBlockAllocator() = default;
    template <class U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kLargeBlock)
            return std::allocator<T>().allocate(n);
        void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
        madvise(block, bytes, MADV_HUGEPAGE);
#endif
        return static_cast<T*>(block);
    }

    void deallocate(T* block, std::size_t n) noexcept
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kLargeBlock)
            std::allocator<T>().deallocate(block, n);
        else
            munmap(block, bytes);
    }

    friend bool operator==(const LargeBlockAllocator&, const LargeBlockAllocator&) { return true; }

private:
    static constexpr std::size_t kLargeBlock = 2 * 1024 * 1024;
};

} // namespace torka::returns
