#include "Fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Generators.h"
#include "ShelfPacker.h"

// The rasteriser is compiled here, private to this file; most of its calls go unused.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#pragma GCC diagnostic pop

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

const std::vector<FontSpec>& fontSpecs()
{
    // Cap heights chosen for the 600 x 400 view; small sizes take a lower threshold so thin
    // strokes, dots and accents keep their pixels.
    static const std::vector<FontSpec> specs = {
        // name, face file, face name, bold, cap height, threshold, line top at the capitals
        {"fnts", "DejaVuSans.ttf", "DejaVuSans", false, 8, 96, false, textCodes()},
        {"fntm", "DejaVuSans.ttf", "DejaVuSans", false, 10, 120, false, textCodes()},
        {"fntmb", "DejaVuSans-Bold.ttf", "DejaVuSans-Bold", true, 10, 120, false, textCodes()},
        {"fntb", "DejaVuSans-Bold.ttf", "DejaVuSans-Bold", true, 16, 128, false, textCodes()},
        // The combo count and any large text: its capitals and digits fill rows 0..33 of the
        // line, where the combo bar runs; the whole printable range.
        {"fntxl", "DejaVuSans-Bold.ttf", "DejaVuSans-Bold", true, 34, 128, true, codeRange(32, 126)},
    };
    return specs;
}

namespace {

struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> ink;  // 0 or 1
};

bool readFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !bytes.empty();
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

bool buildFont(const FontSpec& entry, FontPage& page)
{
    const std::string path = std::string(dejavuFolder) + entry.ttf;
    std::vector<unsigned char> ttf;
    stbtt_fontinfo font;
    if (!readFile(path, ttf) || !stbtt_InitFont(&font, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        std::fprintf(stderr, "datagen: %s: cannot read the font %s\n", entry.name, path.c_str());
        return false;
    }

    // Scale so the capital H is exactly capHeight pixels: its top and bottom then fall on
    // pixel edges and the capitals and digits keep flat, even tops.
    int hx0, hy0, hx1, hy1;
    if (!stbtt_GetCodepointBox(&font, 'H', &hx0, &hy0, &hx1, &hy1) || hy1 <= 0) {
        std::fprintf(stderr, "datagen: %s: no capital H in %s\n", entry.name, path.c_str());
        return false;
    }
    const float scale = static_cast<float>(entry.capHeight) / static_cast<float>(hy1);
    page.size = static_cast<int>(std::lround(scale / stbtt_ScaleForMappingEmToPixels(&font, 1.0f)));
    int ascent, descent, lineGap;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    page.base = entry.topAtCaps ? entry.capHeight : static_cast<int>(std::lround(ascent * scale));
    page.lineHeight = static_cast<int>(std::lround((ascent - descent + lineGap) * scale));
    if (entry.topAtCaps)
        page.lineHeight = static_cast<int>(std::lround((hy1 - descent) * scale));

    page.glyphs.clear();
    std::vector<Bitmap> bitmaps;
    for (int code : entry.codes) {
        const int index = stbtt_FindGlyphIndex(&font, code);
        if (index == 0 && code != ' ') {
            std::fprintf(stderr, "datagen: %s: %s has no glyph for code %d\n", entry.name,
                         entry.ttf, code);
            return false;
        }
        FontGlyph g;
        g.id = code;
        int advance, bearing;
        stbtt_GetGlyphHMetrics(&font, index, &advance, &bearing);
        g.xadvance = static_cast<int>(std::lround(advance * scale));

        int x0, y0, x1, y1;
        stbtt_GetGlyphBitmapBox(&font, index, scale, scale, &x0, &y0, &x1, &y1);
        Bitmap bm;
        const int w = x1 - x0, h = y1 - y0;
        if (w > 0 && h > 0) {
            std::vector<unsigned char> coverage(static_cast<size_t>(w) * h);
            stbtt_MakeGlyphBitmap(&font, coverage.data(), w, h, w, scale, scale, index);
            // Crop to the rows and columns that keep ink after the threshold.
            int left = w, right = -1, top = h, bottom = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (coverage[y * w + x] >= entry.threshold) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            if (right >= 0) {
                bm.width = right - left + 1;
                bm.height = bottom - top + 1;
                bm.ink.resize(static_cast<size_t>(bm.width) * bm.height);
                for (int y = 0; y < bm.height; ++y)
                    for (int x = 0; x < bm.width; ++x)
                        bm.ink[y * bm.width + x] =
                            coverage[(top + y) * w + left + x] >= entry.threshold ? 1 : 0;
                g.width = bm.width;
                g.height = bm.height;
                g.xoffset = x0 + left;
                g.yoffset = page.base + y0 + top;
            }
        }
        page.glyphs.push_back(g);
        bitmaps.push_back(std::move(bm));
    }

    if (!pack(bitmaps, page.glyphs, page.width, page.height)) {
        std::fprintf(stderr, "datagen: %s: the glyphs fit no page up to 1024 x 1024\n", entry.name);
        return false;
    }
    page.rgba.assign(static_cast<size_t>(page.width) * page.height * 4, 0);
    for (size_t i = 0; i < page.glyphs.size(); ++i) {
        const FontGlyph& g = page.glyphs[i];
        const Bitmap& bm = bitmaps[i];
        for (int y = 0; y < bm.height; ++y)
            for (int x = 0; x < bm.width; ++x)
                if (bm.ink[y * bm.width + x]) {
                    uint8_t* p = &page.rgba[(static_cast<size_t>(g.y + y) * page.width + g.x + x) * 4];
                    p[0] = p[1] = p[2] = p[3] = 255;
                }
    }
    return true;
}

std::string fontDescription(const FontSpec& entry, const FontPage& page)
{
    std::ostringstream s;
    s << "info face=\"" << entry.face << "\" size=" << page.size << " bold=" << (entry.bold ? 1 : 0)
      << " italic=0 charset=\"ISO-8859-1\" unicode=0 stretchH=100 smooth=0 aa=1 padding=0,0,0,0 spacing=2,2\n";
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
    for (const FontSpec& entry : fontSpecs()) {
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
