/*
 * Owns raw byte blocks through shared pointers: Heap holds exactly the requested size, and
 * GrowingHeap holds a used size inside a capacity that grows by powers of two. Both take memory
 * from allocate, so every block is freed with free, whether aligned or not. A failed allocation is
 * logged through reportAllocationFailure and shows up as a null block or a false result.
 */
#include "engine/Heap.h"

#include <cstdlib>
#include <algorithm>
#include <cstring>

#include "engine/Log.h"

namespace eng {

namespace {

// Allocation through malloc, or posix_memalign when an alignment is given; both release with free.
uint8_t* allocate(size_t size, size_t alignment)
{
    if (size == 0)
        return nullptr;
    if (alignment == 0)
        return static_cast<uint8_t*>(std::malloc(size));
    // n & (n-1) is 0 only for powers of two: 8 & 7 is 0 but 12 & 11 is 8, so an alignment of 12 is
    // refused.
    if ((alignment & (alignment - 1)) != 0)
        return nullptr;
    // posix_memalign needs a multiple of the pointer size, so an alignment of 4 becomes 8 on a
    // 64-bit build.
    if (alignment < sizeof(void*))
        alignment = sizeof(void*);
    void* p = nullptr;
    return posix_memalign(&p, alignment, size) == 0 ? static_cast<uint8_t*>(p) : nullptr;
}

// The smallest power of two not below n; 0 when there is none.
size_t nextPowerOfTwo(size_t n)
{
    if (n <= 1)
        return n;
    // Copying the top set bit of n-1 into every lower bit gives 2^k-1: for n = 5, v goes 4, 6, 7,
    // and 7 + 1 = 8. When n exceeds the largest power of two, v + 1 wraps to 0.
    size_t v = n - 1;
    for (size_t shift = 1; shift < sizeof(size_t) * 8; shift <<= 1)
        v |= v >> shift;
    return v + 1;
}

} // namespace

void reportAllocationFailure(size_t size);

namespace {

// As allocate, with the failure of a non-empty request logged.
uint8_t* allocateOrReport(size_t size, size_t alignment)
{
    uint8_t* block = allocate(size, alignment);
    if (!block && size != 0)
        reportAllocationFailure(size);
    return block;
}

} // namespace

void reportAllocationFailure(size_t size)
{
    logMessage(LogLevel::Error, "Failed to allocate memory of size " + std::to_string(size));
}

std::shared_ptr<Heap> Heap::create(size_t size)
{
    return createAligned(size, 0);
}

std::shared_ptr<Heap> Heap::createAligned(size_t size, size_t alignment)
{
    std::shared_ptr<Heap> heap(new Heap());
    heap->m_alignment = alignment;
    heap->m_begin = allocateOrReport(size, alignment);
    if (heap->m_begin)
        heap->m_end = heap->m_begin + size;
    return heap;
}

Heap::~Heap()
{
    release();
}

void Heap::resize(size_t size)
{
    if (size == this->size())
        return;
    uint8_t* block = allocateOrReport(size, m_alignment);
    // A failed request or a zero-byte request frees the old block and leaves the heap empty.
    if (!block) {
        release();
        return;
    }
    // The copy must come before release frees the source; shrinking from 100 to 40 keeps the first
    // 40 bytes.
    if (m_begin)
        std::memcpy(block, m_begin, std::min(size, this->size()));
    release();
    m_begin = block;
    m_end = block + size;
}

void Heap::release()
{
    std::free(m_begin);
    m_begin = nullptr;
    m_end = nullptr;
}

std::shared_ptr<GrowingHeap> GrowingHeap::create(size_t size)
{
    return createAligned(size, 0);
}

std::shared_ptr<GrowingHeap> GrowingHeap::createAligned(size_t size, size_t alignment)
{
    std::shared_ptr<GrowingHeap> heap(new GrowingHeap());
    heap->m_alignment = alignment;
    heap->m_begin = allocateOrReport(size, alignment);
    if (heap->m_begin)
        heap->m_usedEnd = heap->m_capacityEnd = heap->m_begin + size;
    return heap;
}

GrowingHeap::~GrowingHeap()
{
    std::free(m_begin);
}

bool GrowingHeap::resize(size_t n)
{
    if (n <= capacity()) {
        if (m_begin)
            m_usedEnd = m_begin + n;
        // With no block the capacity is 0, so this branch sees only n == 0, and that case
        // succeeds.
        return m_begin != nullptr || n == 0;
    }
    const size_t newCapacity = nextPowerOfTwo(n);
    uint8_t* block = newCapacity ? allocate(newCapacity, m_alignment) : nullptr;
    if (!block) {
        reportAllocationFailure(newCapacity ? newCapacity : n);
        return false;
    }
    // Only the old used bytes are moved; the rest of the new capacity is left unset.
    if (m_begin)
        std::memcpy(block, m_begin, size());
    std::free(m_begin);
    m_begin = block;
    m_capacityEnd = block + newCapacity;
    m_usedEnd = block + n;
    return true;
}

} // namespace eng
