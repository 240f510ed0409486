/*
 * Reads bitmap font descriptions on demand, caching each by the hash of its full file name, and
 * turns text into glyph quads. build gets the font through font, lays the text out with layout
 * into a local mesh, and only when the group belongs to a scene attaches the model, renderer,
 * shader and sampler that draw that mesh. wrap is a separate pass that only inserts line feeds
 * into a text, and layout then honours them.
 */
#include "game/hud/TextBuilder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/Path.h"
#include "engine/render/MeshFormat.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sampler.h"
#include "engine/render/Shader.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace ext {

namespace {

// The whole file, or false when it can not be opened or is too large to be a font.
bool readFile(const std::string& name, std::string& bytes, bool& tooLarge)
{
    // Reset first, so a false return for any other reason never reads as too large.
    tooLarge = false;
    std::error_code error;
    // The error_code overload reports a missing path or a directory as false instead of throwing.
    if (!std::filesystem::is_regular_file(name, error))
        return false;
    std::ifstream in(name, std::ios::binary);
    if (!in)
        return false;
    // The size is found by seeking to the end and checked against the limit before any byte is
    // read, so an oversized file is never loaded.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0)
        return false;
    if (static_cast<uint64_t>(size) > BitmapFont::kMaxFileBytes) {
        tooLarge = true;
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Clamps a 64-bit pen measure into 0..UINT32_MAX, so a net negative advance gives 0 rather than
// wrapping round.
uint32_t clampSize(int64_t v) { return static_cast<uint32_t>(std::clamp<int64_t>(v, 0, UINT32_MAX)); }

} // namespace

const BitmapFont& TextBuilder::font(const std::shared_ptr<eng::ResourceManager>& resources, const std::string& fontPath)
{
    // Without a resource manager the font path is opened as given.
    const std::string root = resources ? resources->getRootPath().toString() : std::string();
    const std::string fileName = root + fontPath;
    const eng::Hash key(fileName);
    const auto known = fonts.find(key);
    if (known != fonts.end())
        return known->second;

    // The entry is inserted before reading, so a font that fails stays cached as the empty font
    // and its failure is logged only once; std::map keeps the returned reference valid as other
    // fonts are added.
    BitmapFont& fresh = fonts[key];
    std::string bytes;
    bool tooLarge = false;
    if (!readFile(fileName, bytes, tooLarge)) {
        eng::defaultLog << eng::LogLevel::Error << "Font " << fileName
                        << (tooLarge ? " is too large to be a font" : " could not be opened")
                        << "; its texts draw nothing." << eng::LogEnd;
        return fresh;
    }
    const BitmapFont::Report report = fresh.read(bytes);
    // A refused font is logged as an error, any other unclean report as a warning; the font is
    // kept either way.
    if (!report.clean())
        eng::defaultLog << (report.refused ? eng::LogLevel::Error : eng::LogLevel::Warning)
                        << report.describe(fileName) << eng::LogEnd;
    return fresh;
}

std::string TextBuilder::wrap(const BitmapFont& font, const std::string& text, int maxWidth)
{
    // The width of a string is the sum of its glyphs' xadvance; a byte for which glyphFor gives
    // null adds nothing.
    const auto advance = [&font](const std::string& part) {
        int64_t width = 0;
        for (const char byte : part)
            if (const BitmapGlyph* glyph = font.glyphFor(static_cast<uint8_t>(byte)))
                width += glyph->xadvance;
        return width;
    };
    std::string wrapped;
    int64_t lineWidth = 0;
    size_t start = 0;
    // Runs once more with start equal to the size, so the final word, or an empty text, is still
    // handled; each pass takes the span up to the next space or line feed.
    while (start <= text.size()) {
        const size_t end = std::min(text.find_first_of(" \n", start), text.size());
        const std::string word = text.substr(start, end - start);
        const int64_t wordWidth = advance(word);
        const bool lineStart = wrapped.empty() || wrapped.back() == '\n';
        // A word joins the current line only if the space before it and the word still fit within
        // maxWidth, otherwise a line feed takes the space's place; at a line start the word is
        // placed whatever its width. Example: maxWidth 50, space 5, line at 30, word 20 gives 30 +
        // 5 + 20 = 55 > 50, so it wraps.
        if (!lineStart && lineWidth + advance(" ") + wordWidth > maxWidth) {
            wrapped += '\n';
            lineWidth = 0;
        } else if (!lineStart) {
            wrapped += ' ';
            lineWidth += advance(" ");
        }
        wrapped += word;
        lineWidth += wordWidth;
        // A line feed in the source is copied, so the next word starts a fresh line at width zero.
        if (end < text.size() && text[end] == '\n') {
            wrapped += '\n';
            lineWidth = 0;
        }
        start = end + 1;
    }
    return wrapped;
}

TextSize TextBuilder::layout(const BitmapFont& font, const std::string& text, uint8_t alignment, eng::MeshFormat& mesh)
{
    auto& positions = mesh.positions();
    auto& coords = mesh.texCoords();
    auto& indices = mesh.indices();
    // An atlas size of zero divides by one, leaving texture coordinates in pixels rather than
    // dividing by zero.
    const float scaleW = font.scaleW ? static_cast<float>(font.scaleW) : 1.0f;
    const float scaleH = font.scaleH ? static_cast<float>(font.scaleH) : 1.0f;

    // Wide enough that no text of a string's length overflows: every metric is below 2^13.
    int64_t penX = 0;
    int64_t penY = 0;
    int64_t height = 0;
    uint32_t quads = 0;
    for (const char byte : text) {
        const uint8_t code = static_cast<uint8_t>(byte);
        // A line feed returns the pen to x 0 and moves it down by lineHeight; it draws no quad.
        if (code == '\n') {
            penX = 0;
            penY += font.lineHeight;
            continue;
        }
        const BitmapGlyph* glyph = font.glyphFor(code);
        if (!glyph)
            continue;
        const BitmapGlyph& g = *glyph;
        const float left = static_cast<float>(penX + g.xoffset);
        const float top = static_cast<float>(penY + g.yoffset);
        // Bit a adds the glyph width and bit b its height, so the corners come as (0,0), (w,0),
        // (0,h), (w,h) from the glyph's offset position.
        for (int corner = 0; corner < 4; ++corner) {
            const int a = corner & 1;
            const int b = corner >> 1;
            positions.emplace_back(left + static_cast<float>(a * g.width), top + static_cast<float>(b * g.height), 0.0f);
            coords.emplace_back(static_cast<float>(g.x + a * g.width) / scaleW,
                                static_cast<float>(g.y + b * g.height) / scaleH);
        }
        const uint32_t base = quads * 4;
        // Two triangles per quad share the middle corners; the third glyph (base 8) gets 8,9,10
        // and 9,10,11.
        for (uint32_t offset : {0u, 1u, 2u, 1u, 2u, 3u})
            indices.push_back(base + offset);
        ++quads;
        // Height is the lowest glyph bottom over all lines, while the width is only the final pen
        // x, the advance of the last line.
        height = std::max(height, penY + g.yoffset + g.height);
        penX += g.xadvance;
    }
    const TextSize size(clampSize(penX), clampSize(height));

    float dx = 0.0f;
    float dy = 0.0f;
    // CenterX is tested first, so it wins over Right, as CenterY wins over Bottom. Example: a 100
    // by 20 text with CenterX|Bottom is shifted by (-50, -20).
    if (alignment & TextAlignment::CenterX)
        dx = -static_cast<float>(size.x()) / 2.0f;
    else if (alignment & TextAlignment::Right)
        dx = -static_cast<float>(size.x());
    if (alignment & TextAlignment::CenterY)
        dy = -static_cast<float>(size.y()) / 2.0f;
    else if (alignment & TextAlignment::Bottom)
        dy = -static_cast<float>(size.y());
    // Left and Top alignment leave the mesh untransformed.
    if (dx != 0.0f || dy != 0.0f) {
        eng::Matrix4f shift = eng::Matrix4f::Identity();
        shift(0, 3) = dx;
        shift(1, 3) = dy;
        mesh.transform(shift);
    }
    return size;
}

TextSize TextBuilder::build(const std::shared_ptr<eng::Group>& group,
                            const std::shared_ptr<eng::ResourceManager>& resources, const std::string& text,
                            const std::string& shaderPath, const std::string& fontPath, const std::string& pagePath,
                            eng::Hash pass, uint8_t alignment)
{
    const BitmapFont& bitmapFont = font(resources, fontPath);
    eng::MeshFormat mesh;
    const TextSize size = layout(bitmapFont, text, alignment, mesh);
    // Layout and size come first, so a group without a scene still gets its measured size, but
    // nothing is attached.
    const std::shared_ptr<eng::Scene> scene = group ? group->getScene() : nullptr;
    if (!scene)
        return size;

    group->require<eng::Transform>();
    const auto model = scene->addComponent<eng::Model>(group, "UNSPECIFIED");
    // Each component may come back null and every use is guarded; the shader is linked to the
    // sampler only when both exist.
    if (const auto renderer = scene->addComponent<eng::Renderer>(group, "TEXT RENDERER")) {
        renderer->setBlendMode(eng::Renderer::AlphaBlending);
        renderer->addPass(pass);
    }
    const auto shader = scene->addComponent<eng::Shader>(group, "UNSPECIFIED");
    const auto sampler = scene->addComponent<eng::Sampler>(group, "UNSPECIFIED");
    if (shader) {
        shader->loadResource(resources, eng::Path(shaderPath));
        // Texts share their programs: every text sends its own ring colour, none until its
        // owner asks for one, so a ring never carries over from another text.
        shader->setUniform("lightRing", eng::Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    }
    if (sampler)
        sampler->loadResource(resources, eng::Path(pagePath));
    if (shader && sampler)
        shader->linkWith(sampler);
    if (model)
        model->setMesh(mesh);
    return size;
}

} // namespace ext
