#include "game/app/StartRoom.h"

#include <cmath>

#include "engine/Path.h"
#include "engine/render/Camera.h"
#include "engine/render/Model.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Designation.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/framework/Globals.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/SpriteBatch.h"
#include "game/framework/SpriteSheet.h"
#include "game/hud/LoadingScreen.h"

namespace vo {

StartRoom::StartRoom() { setViewSize(600, 400); }

StartRoom::~StartRoom()
{
    if (roomScene) {
        for (const auto& entry : roomScene->getComponents(23)) {
            if (entry && std::dynamic_pointer_cast<eng::RenderPipeline>(entry) &&
                entry->getParent() == roomScene->getRootGroup()) {
                entry->detachFromParent();
                break;
            }
        }
        // The camera is looked up first and let go of before its group is taken out, so that
        // nothing of ours still holds it when the group releases its components.
        std::shared_ptr<eng::Group> cameraParent;
        {
            const auto cameras = roomScene->getComponents(static_cast<int>(eng::ComponentType::Camera));
            for (const auto& entry : cameras)
                if (entry) {
                    cameraParent = entry->getParent();
                    break;
                }
        }
        if (cameraParent)
            cameraParent->detachFromParent();
        cameraParent.reset();
        for (const auto& entry : roomScene->getComponents(kJsonPropertyTreeType))
            if (entry)
                entry->detachFromParent();
    }
    roomScene.reset();
}

std::shared_ptr<eng::Transform> StartRoom::addCameraGroup()
{
    if (!scene)
        return nullptr;
    std::shared_ptr<eng::Group> group = scene->addComponent<eng::Group>(scene->getRootGroup(), "cameraGroup");
    if (!group)
        return nullptr;
    scene->groupNameMap()["cameraGroup"] = group;
    cameraGroup = group;
    return group->require<eng::Transform>();
}

void StartRoom::addPipeline(const char* path)
{
    if (!scene)
        return;
    if (auto pipeline = scene->addComponent<eng::RenderPipeline>(scene->getRootGroup(), "UNSPECIFIED"))
        pipeline->loadResource(resourceManager, eng::Path(path));
}

namespace {

const eng::Hash kSeaPass("sea");

// The post shader and the screen quad on the group, drawn in that pass (under that define when
// one is given). The quad covers every pixel with its depth test always passing, and nothing
// after it reads the window's depth: writing it would only cost the rasteriser a second buffer.
void addPostQuad(eng::Scene& scene, const std::shared_ptr<eng::Group>& group, const char* rendererName,
                 eng::Hash pass, const std::string& define)
{
    if (auto shader = scene.addComponent<eng::Shader>(group, "UNSPECIFIED"))
        shader->loadResource(resourceManager, eng::Path("gfx/shaders/post.shader"));
    if (auto model = scene.addComponent<eng::Model>(group, "UNSPECIFIED"))
        model->loadResource(resourceManager, eng::Path("gfx/geo/screenplane.geo"));
    if (auto renderer = scene.addComponent<eng::Renderer>(group, rendererName)) {
        renderer->addPass(pass);
        if (!define.empty())
            renderer->addDefine(define);
        renderer->setWriteMask(eng::Renderer::WriteAll & ~eng::Renderer::WriteDepth);
    }
}

// The shader of the post pass on the camera group, and its groups of the sea's bands.
struct PostParts {
    std::shared_ptr<eng::Shader> shader;
    std::vector<std::shared_ptr<eng::Group>> bands;
};

PostParts postParts(const eng::Group& group)
{
    PostParts parts;
    parts.shader = group.getComponent<eng::Shader>();
    for (const std::shared_ptr<eng::Component>& child : group.getChildren()) {
        const auto band = std::dynamic_pointer_cast<eng::Group>(child);
        const auto renderer = band ? band->getComponent<eng::Renderer>() : nullptr;
        if (renderer && renderer->getPasses().count(kSeaPass))
            parts.bands.push_back(band);
    }
    return parts;
}

} // namespace

const std::vector<StartRoom::SeaBand>& StartRoom::seaBands()
{
    // The rows within two units of the surface (world y 3) or of an edge between the body's
    // colours (42 to 45 and 102 to 105, dithered) take the whole water shader, the others the
    // shader of their one colour.
    static const std::vector<SeaBand> bands = {
        {"SEA_ZONE_0", 2.0f, 5.0f},    {"SEA_ZONE_1", 5.0f, 40.0f},    {"SEA_ZONE_2", 40.0f, 47.0f},
        {"SEA_ZONE_3", 47.0f, 100.0f}, {"SEA_ZONE_4", 100.0f, 107.0f}, {"SEA_ZONE_5", 107.0f, HUGE_VALF},
    };
    return bands;
}

void StartRoom::addCameraAndPost(const std::shared_ptr<eng::Group>& group)
{
    if (!scene || !group)
        return;
    std::shared_ptr<eng::Camera> cam = scene->addComponent<eng::Camera>(group, "UNSPECIFIED");
    camera = cam;
    // Centred on the group: the view spans 300 units to each side and 200 up and down.
    if (cam)
        cam->setOrthographic(eng::Vector2f(0.0f, 0.0f), eng::Vector2f(600.0f, 400.0f), -1.0f, 1.0f);
    if (auto designation = scene->addComponent<eng::DesignationString>(group, "UNSPECIFIED"))
        designation->setDesignation("defaultcamera");
    addPostQuad(*scene, group, "Post renderer", eng::Hash("post"), std::string());
    // The sea in bands of rows, each a group that follows the camera's.
    for (const SeaBand& seaBand : seaBands())
        if (auto band = scene->addComponent<eng::Group>(group, "sea band"))
            addPostQuad(*scene, band, "Sea renderer", kSeaPass, seaBand.define);
}

void StartRoom::setPostUniforms(float time)
{
    std::shared_ptr<eng::Group> group = cameraGroup.lock();
    if (!group)
        return;
    const PostParts parts = postParts(*group);
    if (!parts.shader)
        return;
    const eng::Vector3f p = eng::getPosition(group);
    const Palette palette = getCurrentPalette();
    const std::vector<eng::Vector4f> colours(palette.begin(), palette.end());
    const auto send = [&](eng::Shader& shader) {
        shader.setUniform("cameraPosition", eng::Vector4f(p.y() * 0.0025f, time, 0.0f, 0.0f));
        shader.setUniform("cameraWorldPosition", eng::Vector4f(p.x(), p.y(), 0.0f, 0.0f));
        shader.setUniform("uniform_backcol", backgroundColour);
        shader.setUniformArray("uniform_colors", colours);
    };
    send(*parts.shader);
    // A band wholly above or below the view (400 units high around its centre) would draw a flat
    // quad: left out, it costs the rasteriser nothing. A unit of margin keeps every band with a
    // row in view.
    for (const std::shared_ptr<eng::Group>& band : parts.bands) {
        const auto renderer = band->getComponent<eng::Renderer>();
        for (const SeaBand& row : seaBands())
            if (renderer->getDefines().count(row.define))
                renderer->setActive(row.top < p.y() + 201.0f && row.bottom > p.y() - 201.0f);
        if (const auto shader = band->getComponent<eng::Shader>())
            send(*shader);
    }
    placeSeaLine(p.y(), backgroundColour);
}

void StartRoom::placeSeaLine(float viewCentreY, const eng::Vector4f& background)
{
    if (!scene)
        return;
    for (const std::shared_ptr<eng::Component>& entry : scene->getComponents(eng::RenderPipeline::staticType()))
        if (const auto pipeline = std::dynamic_pointer_cast<eng::RenderPipeline>(entry)) {
            eng::PipelineDescription& description = pipeline->getDescription();
            // A description without commands would hand out (and warn of) a scratch command.
            if (description.commands.empty())
                return;
            // Only a pipeline whose sky draws the rows above the water may keep the world's
            // buffer to the rows below it: the loading screens' pipeline shows the whole buffer.
            eng::RenderCommand& sky = description.findCommand("skyPass");
            if (sky.name != "skyPass")
                return;
            // Rows counted from the view's bottom as fractions of its 400 units (y grows downward).
            const auto across = [viewCentreY](float worldY) { return 0.5f - (worldY - viewCentreY) / 400.0f; };
            // The reflection shows from world y 2 down, and the water reads the world's buffer
            // from there down: both draw only the view's rows from a unit above that, so nothing
            // above the sea line is shaded into the buffer.
            for (const char* name : {"reflectpass", "scenePass"}) {
                eng::RenderCommand& below = description.findCommand(name);
                if (below.name == name)
                    below.scissor.set(0.0f, 0.0f, 1.0f, across(1.0f));
            }
            // The sky, the world straight over the background colour, draws down to a unit under
            // the line where the water starts (world y 2); the water covers what lies below it.
            sky.scissor.set(0.0f, across(3.0f), 1.0f, 1.0f);
            sky.clearColorValue[0] = background.x();
            sky.clearColorValue[1] = background.y();
            sky.clearColorValue[2] = background.z();
            sky.clearColorValue[3] = 1.0f;
            return;
        }
}

void StartRoom::enter()
{
    roomScene = std::make_shared<eng::Scene>(256);
    scene = roomScene;
    roomScene->initialize(core);
    roomScene->registerCreator(std::make_shared<JsonPropertyTreeCreator>(), kJsonPropertyTreeType);

    std::shared_ptr<eng::Transform> transform = addCameraGroup();
    addPipeline("gfx/pipelines/splashpipeline.json");
    std::shared_ptr<eng::Group> group = cameraGroup.lock();
    if (group)
        eng::setPosition(group, eng::Vector3f(0.0f, 0.0f, 0.0f));
    cameraTransform = transform;
    setViewSize(600, 400);
    addCameraAndPost(group);

    menuSpriteSheet = std::make_shared<SpriteSheet>();
    menuSpriteSheet->setAtlasSize(2048, 1024);
    if (auto tree = roomScene->addComponent<JsonPropertyTree>(roomScene->getRootGroup(), "UNSPECIFIED")) {
        tree->loadResource(resourceManager, eng::Path("gfx/menusprites.json"));
        menuSpriteSheet->load(tree);
    }
    menuSpriteBatch = std::make_shared<SpriteBatch>(menuSpriteSheet, 512);
    menuSpriteBatch->sheetSize = eng::Vector4f(2048.0f, 1024.0f, 0.0f, 1.0f);

    loadingScreenRef = create<LoadingScreen>(0.0f, 0.0f);
}

void StartRoom::beforeUpdate()
{
    if (menuSpriteBatch)
        menuSpriteBatch->clear();
}

void StartRoom::afterUpdate()
{
    if (menuSpriteBatch)
        menuSpriteBatch->draw();
    setPostUniforms(0.0f);
}

} // namespace vo
