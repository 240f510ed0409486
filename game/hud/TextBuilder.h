#pragma once
// Turns a byte string into one mesh of glyph quads of a bitmap font, and adds the model,
// renderer, shader and sampler that draw it to a group the caller owns. One builder serves the
// whole run and reads each font description once.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <Eigen/Core>

#include "engine/Hash.h"
#include "game/hud/BitmapFont.h"
#include "game/hud/TextAlignment.h"

namespace eng {
class Group;
class MeshFormat;
class ResourceManager;
} // namespace eng

namespace ext {

// Width and height of a built text in font pixels.
using TextSize = Eigen::Matrix<uint32_t, 2, 1>;

class TextBuilder {
public:
    // Adds a Model, a Renderer (alpha blended, in the pass), a Shader and a Sampler for the
    // text under `group` (which gets a Transform when it has none) and answers the text's size:
    // the pen's advance on the last line and the lowest glyph bottom. The shader starts without
    // a light ring ("lightRing" all zero): dark ink is drawn unringed until the owner sends one.
    TextSize build(const std::shared_ptr<eng::Group>& group, const std::shared_ptr<eng::ResourceManager>& resources,
                   const std::string& text, const std::string& shaderPath, const std::string& fontPath,
                   const std::string& pagePath, eng::Hash pass, uint8_t alignment);

    // The font read from the data root + `fontPath`, read now on first use. A file that can not
    // be opened or is refused gives the empty font, kept like any other; either is logged once.
    const BitmapFont& font(const std::shared_ptr<eng::ResourceManager>& resources, const std::string& fontPath);

    // Lays the text out into the mesh's positions, first texture coordinates and indices (four
    // vertices and six indices per drawn glyph) and moves the block by its alignment. Each byte
    // is one character code 0..255; a line feed starts a new line; a byte the font lacks is
    // drawn as '_', and as nothing when that is missing too.
    static TextSize layout(const BitmapFont& font, const std::string& text, uint8_t alignment, eng::MeshFormat& mesh);

    // The text with line feeds put in place of the spaces where a line would grow wider than
    // `maxWidth` pixels of pen advance; a word wider than that stands on a line of its own.
    // Line feeds already in the text are kept.
    static std::string wrap(const BitmapFont& font, const std::string& text, int maxWidth);

    // The fonts read so far, by the hash of their full file name.
    std::map<eng::Hash, BitmapFont> fonts;
};

} // namespace ext
