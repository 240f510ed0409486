/*
 * Collects sprite records between clear and draw, and on each draw turns them into one mesh with
 * four vertices and six indices per record. buildMesh creates the scene components lazily and
 * first gives the model a zero-filled priming mesh from setCapacity. draw then refills the single
 * mesh record through fillVertices, sends the palette and sheet-size uniforms, and hands the mesh
 * to the model. Renderer and group are held weakly, so if the scene drops the group, a fresh set
 * is built on the next draw with records.
 */
#include "game/framework/SpriteBatch.h"

#include <cmath>
#include <string>

#include "engine/Hash.h"
#include "engine/Log.h"
#include "engine/Path.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sampler.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "game/framework/Globals.h"
#include "game/framework/ScopedClock.h"
#include "game/framework/SpriteSheet.h"

namespace vo {

namespace {

// Shared by every batch. draw raises it to the record count plus 100 whenever a batch exceeds it,
// so it only grows until resetHighWaterMark.
unsigned s_highWater = 0;

// The corner order pairs with the index pattern in fillVertices: offsets 0, 1, 2 give the triangle
// (-1,-1), (1,-1), (-1,1), and offsets 1, 2, 3 give (1,-1), (-1,1), (1,1), which together cover
// the quad.
const float kCorners[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}};

} // namespace

unsigned SpriteBatch::highWaterMark() { return s_highWater; }
void SpriteBatch::resetHighWaterMark() { s_highWater = 0; }

SpriteBatch::SpriteBatch(std::shared_ptr<SpriteSheet> sheet, unsigned reserve)
    : sheet(std::move(sheet))
{
    records.reserve(reserve);
}

// The angle is doubled in double precision, so float rounding of 2a cannot push it over the bound.
// A quarter turn stored as the float 1.5707964 gives |sin(2a)| of about 9e-8 and counts as
// upright, while 0.01 rad gives about 0.02 and does not.
bool SpriteBatch::isUpright(float angle)
{
    // |sin(a) cos(a)| = |sin(2a)| / 2; most records face right, at exactly 0.
    return angle == 0.0f || std::abs(std::sin(2.0 * static_cast<double>(angle))) < 1e-4;
}

bool SpriteBatch::allUpright() const
{
    // Stops at the first turned record; an empty batch counts as all upright.
    for (const SpriteRecord& r : records)
        if (!isUpright(r.angle))
            return false;
    return true;
}

void SpriteBatch::clear()
{
    ScopedClock clock(0.3f);
    records.clear();
}

void SpriteBatch::setCapacity()
{
    // A pending priming mesh is kept, so repeated calls before buildMesh build only one.
    if (primingMesh)
        return;
    auto priming = std::make_shared<eng::MeshFormat>();
    // 10000 sprites give 40000 zero vertices and 60000 zero indices. With every index 0, each
    // triangle collapses to a point, so nothing shows while the model's buffers take that size.
    const size_t vertices = static_cast<size_t>(kPrimedSprites) * 4;
    priming->positions().assign(vertices, eng::Vector3f::Zero());
    priming->normals().assign(vertices, eng::Vector3f::Zero());
    priming->tangents().assign(vertices, eng::Vector4f::Zero());
    priming->weights().assign(vertices, eng::Vector4f::Zero());
    priming->indices().assign(static_cast<size_t>(kPrimedSprites) * 6, 0u);
    primingMesh = std::move(priming);
}

void SpriteBatch::buildMesh(const std::shared_ptr<eng::Scene>& scene)
{
    // An alive group means the components already exist. Once the scene releases the group, the
    // weak reference expires and the next call builds a new set.
    if (!group.expired() || !scene)
        return;
    std::shared_ptr<eng::Group> batchGroup = scene->addComponent<eng::Group>(scene->getRootGroup(), "batch group");
    if (!batchGroup)
        return;
    group = batchGroup;
    std::shared_ptr<eng::Renderer> batchRenderer = scene->addComponent<eng::Renderer>(batchGroup, "Sprite batch");
    renderer = batchRenderer;
    auto shaderComponent = scene->addComponent<eng::Shader>(batchGroup, "UNSPECIFIED");
    auto model = scene->addComponent<eng::Model>(batchGroup, "UNSPECIFIED");
    auto sampler = scene->addComponent<eng::Sampler>(batchGroup, "UNSPECIFIED");
    auto texture = scene->addComponent<eng::Texture>(batchGroup, "UNSPECIFIED");
    if (texture) {
        eng::SamplerSettings settings = texture->getSettings();
        settings.setWrapS(0);
        settings.setWrapT(0);
        settings.setWrapR(0);
        texture->setSettings(settings);
        if (sampler)
            sampler->linkWith(texture);
    }
    // Without a sheet, the renderer gets no pass and the shader and sampler load nothing.
    if (batchRenderer && sheet)
        batchRenderer->addPass(eng::Hash(sheet->filter));
    if (sheet) {
        if (shaderComponent)
            shaderComponent->loadResource(resourceManager, eng::Path(sheet->shader));
        if (sampler)
            sampler->loadResource(resourceManager, eng::Path(sheet->texture));
    }
    if (shaderComponent && sampler)
        shaderComponent->linkWith(sampler);
    setCapacity();
    if (model && primingMesh)
        model->setMesh(*primingMesh);
    // Dropped whether or not a model took it, so the batch holds no priming mesh after a build.
    primingMesh.reset();
}

void SpriteBatch::fillVertices()
{
    // The model copies the mesh into its GPU buffers when given it and keeps no hold on it, so
    // the one mesh record is refilled in place, its lists keeping their storage.
    if (!mesh)
        mesh = std::make_shared<eng::MeshFormat>();
    auto& positions = mesh->positions();
    auto& normals = mesh->normals();
    auto& tangents = mesh->tangents();
    auto& weights = mesh->weights();
    auto& indices = mesh->indices();
    positions.clear();
    normals.clear();
    tangents.clear();
    weights.clear();
    indices.clear();
    positions.reserve(records.size() * 4);
    normals.reserve(records.size() * 4);
    tangents.reserve(records.size() * 4);
    weights.reserve(records.size() * 4);
    indices.reserve(records.size() * 6);
    // For example, the second record starts at base 4 and adds indices 4, 5, 6, 5, 6, 7.
    uint32_t base = 0;
    for (const SpriteRecord& r : records) {
        for (const auto& corner : kCorners) {
            positions.emplace_back(r.x, r.y, r.angle);
            normals.emplace_back(r.width, r.height, r.originX);
            tangents.emplace_back(r.scaleX, r.scaleY, r.originY, r.depth);
            weights.emplace_back(r.atlasX, r.atlasY, corner[0], corner[1]);
        }
        for (uint32_t offset : {0u, 1u, 2u, 1u, 2u, 3u})
            indices.push_back(base + offset);
        base += 4;
    }
}

void SpriteBatch::draw()
{
    ScopedClock clock(0.1f);
    const size_t count = records.size();
    if (count > s_highWater) {
        // For example, a first draw of 250 records sets the mark to 350, and it is not raised
        // again until some batch draws more than 350.
        s_highWater = static_cast<unsigned>(count) + 100;
        eng::defaultLog << eng::LogLevel::Verbose << " spritebatch size resized to " << s_highWater << eng::LogEnd;
    }
    std::shared_ptr<eng::Renderer> batchRenderer = renderer.lock();
    if (count == 0) {
        if (batchRenderer)
            batchRenderer->setActive(false);
        return;
    }
    if (batchRenderer && !batchRenderer->isActive(scene))
        batchRenderer->setActive(true);

    // Filled before buildMesh, so on a first draw the model gets the priming mesh and then, below,
    // this mesh within the same call.
    fillVertices();
    buildMesh(scene);
    // Locked again because buildMesh may have just created the renderer that was missing above.
    if ((batchRenderer = renderer.lock())) {
        if (allUpright())
            batchRenderer->addDefine(kUprightDefine);
        else
            batchRenderer->removeDefine(kUprightDefine);
    }

    std::shared_ptr<eng::Group> batchGroup = group.lock();
    std::shared_ptr<eng::Shader> shaderComponent = batchGroup ? batchGroup->getComponent<eng::Shader>() : nullptr;
    if (shaderComponent) {
        shaderComponent->setUniformArray("uniform_colors", getCurrentPalette());
        shaderComponent->setUniform("spritesheetSize", sheetSize);
    }

    std::shared_ptr<eng::Model> model = batchGroup ? batchGroup->getComponent<eng::Model>() : nullptr;
    if (model)
        model->setMesh(*mesh);
}

} // namespace vo
