// Arbitrary bytes as a bitmap-font description, then laid out: the reader never crashes, every
// glyph it keeps lies on its page within the limits, a refused description leaves the empty
// font, and every layout's indices name its own vertices and its size is what the pen gives.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzDataRoot.h"
#include "engine/render/MeshFormat.h"
#include "game/hud/BitmapFont.h"
#include "game/hud/TextBuilder.h"

namespace {

// Names the failed condition's line before aborting, so a kept input says what it broke.
void checkAt(bool condition, int line)
{
    if (!condition) {
        std::fprintf(stderr, "fnt_fuzz: check on line %d failed\n", line);
        std::abort();
    }
}
#define check(condition) checkAt((condition), __LINE__)

void layOut(const ext::BitmapFont& font, const std::string& text, uint8_t alignment)
{
    eng::MeshFormat mesh;
    const ext::TextSize size = ext::TextBuilder::layout(font, text, alignment, mesh);
    check(mesh.vertexCount() % 4 == 0);
    check(mesh.indexCount() == mesh.vertexCount() / 4 * 6);
    check(mesh.texCoords().size() == mesh.vertexCount());
    for (uint32_t index : mesh.indices())
        check(index < mesh.vertexCount());
    if (font.empty())
        check(mesh.vertexCount() == 0 && size.x() == 0 && size.y() == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzenv::quietConsole();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ext::BitmapFont font;
    const ext::BitmapFont::Report report = font.read(bytes);
    if (report.refused)
        check(font.empty() && font.scaleW == 0 && font.scaleH == 0 && font.lineHeight == 0);
    for (const auto& entry : font.glyphs) {
        const ext::BitmapGlyph& g = entry.second;
        check(entry.first >= 0 && entry.first <= 255);
        check(g.width >= 0 && g.height >= 0 && g.x >= 0 && g.y >= 0);
        check(static_cast<uint32_t>(g.x + g.width) <= font.scaleW);
        check(static_cast<uint32_t>(g.y + g.height) <= font.scaleH);
        check(g.xadvance >= 0 && g.xadvance <= ext::BitmapFont::kMaxMetric);
    }
    (void)report.describe("fuzz.fnt");

    std::string every;
    for (int c = 0; c < 256; ++c)
        every += static_cast<char>(c);
    layOut(font, every, ext::TextAlignment::Default);
    layOut(font, "AB\nA,B\n\xe9\xff_", static_cast<uint8_t>(size ? data[0] : 0));
    layOut(font, bytes.substr(0, 2048), static_cast<uint8_t>(size > 1 ? data[1] : 0));
    return 0;
}
