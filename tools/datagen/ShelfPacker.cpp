/*
 * Places rectangles left to right on shelves, starting a new shelf below the tallest one so far
 * when width runs out; fails once height runs out.
 */
#include "ShelfPacker.h"

namespace datagen {

bool ShelfPacker::place(int w, int h, int& x, int& y)
{
    if (w <= 0 || h <= 0 || w > m_width)
        return false;
    if (m_cursorX + w > m_width) {
        m_shelfY += m_shelfHeight + m_padding;
        m_cursorX = 0;
        m_shelfHeight = 0;
    }
    if (m_shelfY + h > m_height)
        return false;
    x = m_cursorX;
    y = m_shelfY;
    m_cursorX += w + m_padding;
    if (h > m_shelfHeight)
        m_shelfHeight = h;
    return true;
}

} // namespace datagen
