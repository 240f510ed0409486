#include "game/app/StartRoom.h"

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
    if (auto shader = scene->addComponent<eng::Shader>(group, "UNSPECIFIED"))
        shader->loadResource(resourceManager, eng::Path("gfx/shaders/post.shader"));
    if (auto model = scene->addComponent<eng::Model>(group, "UNSPECIFIED"))
        model->loadResource(resourceManager, eng::Path("gfx/geo/screenplane.geo"));
    // The quad covers every pixel with its depth test always passing, and nothing after it
    // reads the window's depth: writing it would only cost the rasteriser a second buffer.
    if (auto renderer = scene->addComponent<eng::Renderer>(group, "Post renderer")) {
        renderer->addPass(eng::Hash("post"));
        renderer->setWriteMask(eng::Renderer::WriteAll & ~eng::Renderer::WriteDepth);
    }
}

void StartRoom::setPostUniforms(float time)
{
    std::shared_ptr<eng::Group> group = cameraGroup.lock();
    if (!group)
        return;
    std::shared_ptr<eng::Shader> shader = group->getComponent<eng::Shader>();
    if (!shader)
        return;
    const eng::Vector3f p = eng::getPosition(group);
    shader->setUniform("cameraPosition", eng::Vector4f(p.y() * 0.0025f, time, 0.0f, 0.0f));
    shader->setUniform("cameraWorldPosition", eng::Vector4f(p.x(), p.y(), 0.0f, 0.0f));
    shader->setUniform("uniform_backcol", backgroundColour);
    const Palette palette = getCurrentPalette();
    shader->setUniformArray("uniform_colors", std::vector<eng::Vector4f>(palette.begin(), palette.end()));
    setReflectionScissor(p.y());
}

void StartRoom::setReflectionScissor(float viewCentreY)
{
    if (!scene)
        return;
    for (const std::shared_ptr<eng::Component>& entry : scene->getComponents(eng::RenderPipeline::staticType()))
        if (const auto pipeline = std::dynamic_pointer_cast<eng::RenderPipeline>(entry)) {
            // A description without commands would hand out (and warn of) a scratch command.
            if (pipeline->getDescription().commands.empty())
                return;
            eng::RenderCommand& reflect = pipeline->getDescription().findCommand("reflectpass");
            // The reflection shows from world y 2 down (y grows downward); its pass draws only the
            // view's rows from a unit above that, counted from the view's bottom as a fraction of
            // its 400 units, so nothing above the sea line is shaded.
            if (reflect.name == "reflectpass")
                reflect.scissor.set(0.0f, 0.0f, 1.0f, 0.5f - (1.0f - viewCentreY) / 400.0f);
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
