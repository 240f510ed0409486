#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace eng {

// Logs Error "Failed to allocate memory of size " + size.
void reportAllocationFailure(size_t size);

// A raw memory block held through a shared pointer. A failed allocation leaves it empty.
class Heap {
public:
    static std::shared_ptr<Heap> create(size_t size);
    static std::shared_ptr<Heap> createAligned(size_t size, size_t alignment);
    ~Heap();
    Heap(const Heap&) = delete;
    Heap& operator=(const Heap&) = delete;

    void resize(size_t size);
    void release();

    uint8_t* data() const { return m_begin; }
    size_t size() const { return static_cast<size_t>(m_end - m_begin); }

private:
    Heap() = default;
    uint8_t* m_end = nullptr;
    uint8_t* m_begin = nullptr;
    size_t m_alignment = 0;
};

// A block with a used size and a capacity that grows to the next power of two.
class GrowingHeap {
public:
    static std::shared_ptr<GrowingHeap> create(size_t size);
    static std::shared_ptr<GrowingHeap> createAligned(size_t size, size_t alignment);
    ~GrowingHeap();
    GrowingHeap(const GrowingHeap&) = delete;
    GrowingHeap& operator=(const GrowingHeap&) = delete;

    // Sets the used size, growing first when the capacity is below it. When growing fails the
    // old block, its bytes and its used size stay as they were; the answer is false.
    bool resize(size_t size);

    uint8_t* data() const { return m_begin; }
    size_t size() const { return static_cast<size_t>(m_usedEnd - m_begin); }
    size_t capacity() const { return static_cast<size_t>(m_capacityEnd - m_begin); }

private:
    GrowingHeap() = default;
    uint8_t* m_usedEnd = nullptr;
    uint8_t* m_begin = nullptr;
    uint8_t* m_capacityEnd = nullptr;
    size_t m_alignment = 0;
};

} // namespace eng
