#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/render/MeshFormat.h"
#include "game/framework/SpriteRecord.h"

namespace eng {
class Group;
class Renderer;
class Scene;
} // namespace eng

namespace vo {

class SpriteSheet;

// Gathers the sprites objects submit during one room update and hands them to the engine as
// one mesh, drawn by one renderer with the sheet's shader and atlas. Per record four vertices:
//   position (x, y, angle), normal (width, height, originX),
//   tangent (scaleX, scaleY, originY, depth), weight (atlasX, atlasY, corner x, corner y)
// with the corners (-1, -1), (1, -1), (-1, 1), (1, 1) and the indices b, b+1, b+2, b+1, b+2, b+3.
class SpriteBatch {
public:
    SpriteBatch(std::shared_ptr<SpriteSheet> sheet, unsigned reserve);

    void add(const SpriteRecord& record) { records.push_back(record); }
    // Empties the records, keeping their storage.
    void clear();

    // Sprites every batch's model has room for before its first draw.
    static constexpr unsigned kPrimedSprites = 10000;

    // Prepares the priming mesh (all indices 0, so it shows nothing) when none is pending: room
    // for kPrimedSprites, so the model's buffers need not grow in play.
    void setCapacity();
    // Makes the batch's group, renderer, shader, model, sampler and texture in the scene unless
    // its group is alive; the model gets the priming mesh.
    void buildMesh(const std::shared_ptr<eng::Scene>& scene);
    // Turns the records into the batch mesh and sends the palette and the sheet size. Without
    // records only the renderer is switched off; the uniforms keep their last values. The one
    // mesh record is refilled in place each draw, its lists keeping their storage. The renderer
    // has kUprightDefine while every record is upright.
    void draw();

    // The renderer define under which the sheet's shader leaves out what only a turned sprite
    // needs (the look at the texels around each pixel).
    static constexpr const char* kUprightDefine = "UPRIGHT";
    // Whether a sprite at this angle (radians) is upright: turned by whole quarter turns, its
    // texels on the view's pixels. The shader takes a sprite for turned from
    // |sin(angle) cos(angle)| >= 0.0001; this asks for under half that, so no rounding on
    // either side ever draws a sprite the shader turns without its look around.
    static bool isUpright(float angle);
    bool allUpright() const;

    // Lays the records out into the mesh record as draw does.
    void fillVertices();

    const std::shared_ptr<SpriteSheet>& getSheet() const { return sheet; }
    const std::vector<SpriteRecord>& getRecords() const { return records; }
    // The mesh last given to the model (empty before the first draw with records); the same
    // record from draw to draw.
    const std::shared_ptr<eng::MeshFormat>& getMesh() const { return mesh; }
    const std::shared_ptr<eng::MeshFormat>& getPrimingMesh() const { return primingMesh; }
    std::shared_ptr<eng::Renderer> getRenderer() const { return renderer.lock(); }
    std::shared_ptr<eng::Group> getGroup() const { return group.lock(); }

    // The largest record count seen by any batch plus 100 (shared by all batches).
    static unsigned highWaterMark();
    static void resetHighWaterMark();

    // (atlas width, atlas height, 0, overlay), written by the batch's maker; sent as
    // "spritesheetSize". overlay is 1 for batches laid over the world (menus, presenters): the
    // post pass never puts them under the water.
    eng::Vector4f sheetSize{2048.0f, 2048.0f, 0.0f, 0.0f};

private:
    std::shared_ptr<eng::MeshFormat> mesh;
    std::shared_ptr<eng::MeshFormat> primingMesh;
    std::shared_ptr<SpriteSheet> sheet;
    std::vector<SpriteRecord> records;
    std::weak_ptr<eng::Renderer> renderer;
    std::weak_ptr<eng::Group> group;
};

} // namespace vo
