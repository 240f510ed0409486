/*
 * Lays the text out into a throwaway mesh with the builder's cached font and returns the box
 * around every glyph corner; the mesh is already shifted by the alignment, so the box is relative
 * to the placement point.
 */
#include "game/hud/TextBounds.h"

#include <limits>

#include "engine/render/MeshFormat.h"
#include "game/framework/Globals.h"
#include "game/hud/TextBuilder.h"

namespace vo {

Rect textBounds(const std::string& fontPath, const std::string& text, uint8_t alignment)
{
    if (!textBuilder || text.empty())
        return Rect();
    eng::MeshFormat mesh;
    ext::TextBuilder::layout(textBuilder->font(resourceManager, fontPath), text, alignment, mesh);
    if (mesh.positions().empty())
        return Rect();
    // Starting inverted lets the first corner set both bounds; z is ignored.
    eng::Vector2f lo(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    eng::Vector2f hi(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest());
    for (const auto& corner : mesh.positions()) {
        lo = lo.cwiseMin(eng::Vector2f(corner.x(), corner.y()));
        hi = hi.cwiseMax(eng::Vector2f(corner.x(), corner.y()));
    }
    return Rect(lo, hi);
}

} // namespace vo
