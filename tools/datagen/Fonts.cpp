#include "Fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "Generators.h"
#include "ShelfPacker.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace datagen {

const char* const dejavuFolder = "/usr/share/fonts/truetype/dejavu/";

namespace {

std::vector<int> codeRange(int first, int last)
{
    std::vector<int> codes;
    for (int c = first; c <= last; ++c)
        codes.push_back(c);
    return codes;
}

// Printable ASCII, then the whole Latin-1 supplement (no-break space to ÿ): every accented
// letter, ñ ç ß ø å æ and the symbols © ® ° ¡ ¿ « » a credits line may hold.
std::vector<int> textCodes()
{
    std::vector<int> codes = codeRange(32, 126);
    const std::vector<int> latin1 = codeRange(0xA0, 0xFF);
    codes.insert(codes.end(), latin1.begin(), latin1.end());
    return codes;
}

} // namespace

const std::vector<FontRecipe>& fontRecipes()
{
    // Cap heights chosen for the 600 x 400 view. The medium fonts are hinted at a pixel size
    // narrower than tall (FreeType hints both axes of a non-square size), so a capital advances
    // about 7 px: the screens' prompts and rows fit the places they are given beside their key
    // icons, their neighbours and the view's right edge, at the same capital height; the big
    // font a little narrower too, so the announcement panel's titles stay inside its frame. The
    // condensed faces were tried and dropped: hinted this small their S turns into a 5.
    static const std::vector<FontRecipe> recipes = {
        // name, face file, face name, bold, cap height, width %, line top at the capitals
        {"fnts", "DejaVuSans.ttf", "DejaVuSans", false, 8, 100, false, textCodes()},
        {"fntm", "DejaVuSans.ttf", "DejaVuSans", false, 10, 72, false, textCodes()},
        {"fntmb", "DejaVuSans-Bold.ttf", "DejaVuSans-Bold", true, 10, 70, false, textCodes()},
        {"fntb", "DejaVuSans-Bold.ttf", "DejaVuSans-Bold", true, 16, 86, false, textCodes()},
        // The combo count and any large text: its capitals and digits fill rows 0..33 of the
        // line, where the combo bar runs; the whole printable range.
        {"fntxl", "DejaVuSans-Bold.ttf", "DejaVuSans-Bold", true, 34, 100, true, codeRange(32, 126)},
    };
    return recipes;
}

namespace {

struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> ink;  // 1 ink, 0 empty; a glyph's box also holds 2 ink, 1 ring
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[y * width + x]; }
};

// The FreeType library with one face open; both are let go together.
class Face {
public:
    ~Face()
    {
        if (m_face)
            FT_Done_Face(m_face);
        if (m_library)
            FT_Done_FreeType(m_library);
    }
    bool open(const std::string& path)
    {
        return FT_Init_FreeType(&m_library) == 0 && FT_New_Face(m_library, path.c_str(), 0, &m_face) == 0;
    }
    FT_Face operator->() const { return m_face; }
    FT_Face get() const { return m_face; }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

struct Rendered {
    Bitmap bitmap;       // the ink, cropped to its box
    int left = 0;        // the box's left edge from the pen
    int top = 0;         // rows of the box above the baseline
    int advance = 0;     // whole pixels
};

// Loads a glyph with the face's own hinting for black-and-white screens at the current size and
// renders it one bit a pixel: stems and heights snap to the pixel grid as the face's makers
// tuned them for small sizes.
bool renderMono(FT_Face face, unsigned index, Rendered& out)
{
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& b = slot->bitmap;
    out.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    auto bit = [&](int x, int y) { return (b.buffer[y * b.pitch + (x >> 3)] & (0x80 >> (x & 7))) != 0; };
    const int w = static_cast<int>(b.width), h = static_cast<int>(b.rows);
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (bit(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    out.bitmap = Bitmap{};
    if (right < 0)
        return true;
    out.bitmap.width = right - left + 1;
    out.bitmap.height = bottom - top + 1;
    out.bitmap.ink.resize(static_cast<size_t>(out.bitmap.width) * out.bitmap.height);
    for (int y = 0; y < out.bitmap.height; ++y)
        for (int x = 0; x < out.bitmap.width; ++x)
            out.bitmap.ink[y * out.bitmap.width + x] = bit(left + x, top + y) ? 1 : 0;
    out.left = slot->bitmap_left + left;
    out.top = slot->bitmap_top - top;
    return true;
}

// Sets the face's pixel size: `size` rows to the em, widthPercent of that across.
bool setSize(FT_Face face, int size, int widthPercent)
{
    const long width = std::max(1L, std::lround(size * widthPercent / 100.0));
    return FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(width), static_cast<FT_UInt>(size)) == 0;
}

// The pixel size whose hinted capital H is exactly capHeight rows tall, nearest the size the
// outline alone asks for; 0 when no size up to twice that gives it.
int sizeForCapHeight(FT_Face face, int capHeight, int widthPercent)
{
    const unsigned h = FT_Get_Char_Index(face, 'H');
    if (h == 0 || face->bbox.yMax <= 0)
        return 0;
    // DejaVu's H is as tall as its capitals' box; start from the size that box alone gives.
    setSize(face, 100, widthPercent);
    Rendered probe;
    if (!renderMono(face, h, probe) || probe.bitmap.height <= 0)
        return 0;
    const int ideal = static_cast<int>(std::lround(100.0 * capHeight / probe.bitmap.height));
    for (int d = 0; d <= ideal; ++d)
        for (int size : {ideal - d, ideal + d}) {
            if (size < 4 || !setSize(face, size, widthPercent))
                continue;
            Rendered r;
            if (renderMono(face, h, r) && r.bitmap.height == capHeight)
                return size;
        }
    return 0;
}

// The smallest power-of-two page that holds every box: square, then twice as wide, then the
// next height up.
bool pack(const std::vector<Bitmap>& bitmaps, std::vector<FontGlyph>& glyphs, int& pageW,
          int& pageH)
{
    std::vector<size_t> order;
    for (size_t i = 0; i < glyphs.size(); ++i)
        if (bitmaps[i].width > 0)
            order.push_back(i);
    // Tallest first keeps the shelves tight; the code breaks ties so the layout never moves.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return bitmaps[a].height > bitmaps[b].height;
    });
    for (int h = 32; h <= 1024; h *= 2) {
        for (int w : {h, h * 2}) {
            if (w > 1024)
                continue;
            ShelfPacker packer(w, h, 2);
            bool fits = true;
            for (size_t i : order) {
                if (!packer.place(bitmaps[i].width, bitmaps[i].height, glyphs[i].x, glyphs[i].y)) {
                    fits = false;
                    break;
                }
            }
            if (fits) {
                pageW = w;
                pageH = h;
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool buildFont(const FontRecipe& entry, FontPage& page)
{
    const std::string path = std::string(dejavuFolder) + entry.ttf;
    Face face;
    if (!face.open(path)) {
        std::fprintf(stderr, "datagen: %s: cannot read the font %s\n", entry.name, path.c_str());
        return false;
    }
    page.size = sizeForCapHeight(face.get(), entry.capHeight, entry.widthPercent);
    if (page.size == 0 || !setSize(face.get(), page.size, entry.widthPercent)) {
        std::fprintf(stderr, "datagen: %s: no size of %s has capitals %d pixels tall\n", entry.name,
                     path.c_str(), entry.capHeight);
        return false;
    }
    // Hinted metrics are whole pixels already.
    const FT_Size_Metrics& m = face->size->metrics;
    const int ascent = static_cast<int>(m.ascender >> 6), descent = static_cast<int>(-m.descender >> 6);
    page.base = entry.topAtCaps ? entry.capHeight : ascent;
    page.lineHeight = entry.topAtCaps ? entry.capHeight + descent : static_cast<int>(m.height >> 6);

    page.glyphs.clear();
    std::vector<Bitmap> boxes;  // ink and ring, one pixel wider on every side than the ink
    for (int code : entry.codes) {
        const unsigned index = FT_Get_Char_Index(face.get(), static_cast<FT_ULong>(code));
        Rendered r;
        if ((index == 0 && code != ' ') || !renderMono(face.get(), index, r)) {
            std::fprintf(stderr, "datagen: %s: %s has no glyph for code %d\n", entry.name,
                         entry.ttf, code);
            return false;
        }
        FontGlyph g;
        g.id = code;
        g.xadvance = r.advance;
        Bitmap box;
        if (r.bitmap.width > 0) {
            // Every pixel touching the ink, diagonals too, becomes the ring.
            box.width = r.bitmap.width + 2 * ringWidth;
            box.height = r.bitmap.height + 2 * ringWidth;
            box.ink.assign(static_cast<size_t>(box.width) * box.height, 0);
            for (int y = 0; y < box.height; ++y)
                for (int x = 0; x < box.width; ++x) {
                    const int ix = x - ringWidth, iy = y - ringWidth;
                    bool ring = false;
                    for (int dy = -ringWidth; dy <= ringWidth && !ring; ++dy)
                        for (int dx = -ringWidth; dx <= ringWidth && !ring; ++dx)
                            ring = r.bitmap.at(ix + dx, iy + dy);
                    box.ink[y * box.width + x] = r.bitmap.at(ix, iy) ? 2 : ring ? 1 : 0;
                }
            g.width = box.width;
            g.height = box.height;
            g.xoffset = r.left - ringWidth;
            g.yoffset = page.base - r.top - ringWidth;
        }
        // Lines stack without touching: the line reaches at least the lowest ink.
        page.lineHeight = std::max(page.lineHeight, page.base - r.top + r.bitmap.height);
        page.glyphs.push_back(g);
        boxes.push_back(std::move(box));
    }

    // Counters: every digit advances alike and leaves a blank column after its ink, so numbers
    // never run together when the face is drawn narrow.
    int digitAdvance = 0;
    for (const FontGlyph& g : page.glyphs)
        if (g.id >= '0' && g.id <= '9')
            digitAdvance = std::max({digitAdvance, g.xadvance, g.width > 0 ? g.xoffset + g.width - ringWidth + 1 : 0});
    for (FontGlyph& g : page.glyphs)
        if (g.id >= '0' && g.id <= '9')
            g.xadvance = digitAdvance;

    // Word gaps stay visible between the rings of the words' outer letters.
    for (FontGlyph& g : page.glyphs)
        if (g.id == ' ')
            g.xadvance = std::max(g.xadvance, 2 * ringWidth + 2);

    if (!pack(boxes, page.glyphs, page.width, page.height)) {
        std::fprintf(stderr, "datagen: %s: the glyphs fit no page up to 1024 x 1024\n", entry.name);
        return false;
    }
    page.rgba.assign(static_cast<size_t>(page.width) * page.height * 4, 0);
    for (size_t i = 0; i < page.glyphs.size(); ++i) {
        const FontGlyph& g = page.glyphs[i];
        const Bitmap& box = boxes[i];
        for (int y = 0; y < box.height; ++y)
            for (int x = 0; x < box.width; ++x) {
                const uint8_t kind = box.ink[y * box.width + x];
                if (kind == 0)
                    continue;
                uint8_t* p = &page.rgba[(static_cast<size_t>(g.y + y) * page.width + g.x + x) * 4];
                const uint8_t level = kind == 2 ? inkLevel : 0;
                p[0] = p[1] = p[2] = level;
                p[3] = kind == 2 ? inkLevel : ringAlpha;
            }
    }
    return true;
}

std::string fontDescription(const FontRecipe& entry, const FontPage& page)
{
    std::ostringstream s;
    s << "info face=\"" << entry.face << "\" size=" << page.size << " bold=" << (entry.bold ? 1 : 0)
      << " italic=0 charset=\"ISO-8859-1\" unicode=0 stretchH="
      << std::lround(100.0 * 100.0 / entry.widthPercent) << " smooth=0 aa=1 padding=0,0,0,0 spacing=2,2\n";
    s << "common lineHeight=" << page.lineHeight << " base=" << page.base << " scaleW=" << page.width
      << " scaleH=" << page.height << " pages=1 packed=0\n";
    s << "page id=0 file=\"" << entry.name << "_0.png\"\n";
    s << "chars count=" << page.glyphs.size() << "\n";
    for (const FontGlyph& g : page.glyphs)
        s << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.width
          << " height=" << g.height << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
          << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
    return s.str();
}

bool makeFonts(const Output& out)
{
    bool ok = true;
    for (const FontRecipe& entry : fontRecipes()) {
        FontPage page;
        if (!buildFont(entry, page)) {
            ok = false;
            continue;
        }
        const std::string base = std::string("gfx/fonts/") + entry.name;
        ok = writePng(out, base + "_0.png", page.width, page.height, 4, page.rgba) && ok;
        ok = out.write(base + ".fnt", fontDescription(entry, page)) && ok;
    }
    return ok;
}

} // namespace datagen
