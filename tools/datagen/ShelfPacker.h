#pragma once
// Packs rectangles into a fixed-size page, shelf by shelf: rectangles are placed in the order
// given, left to right along the current shelf, and a new shelf opens below the tallest one
// when a rectangle does not fit. Deterministic for a given order.
#include <cstdint>

namespace datagen {

class ShelfPacker {
public:
    ShelfPacker(int width, int height, int padding = 1)
        : m_width(width), m_height(height), m_padding(padding) {}

    // Finds room for a w x h rectangle; false when the page is full.
    bool place(int w, int h, int& x, int& y);
    // Lowest row used so far.
    int usedHeight() const { return m_shelfY + m_shelfHeight; }

private:
    int m_width, m_height, m_padding;
    int m_cursorX = 0, m_shelfY = 0, m_shelfHeight = 0;
};

} // namespace datagen
