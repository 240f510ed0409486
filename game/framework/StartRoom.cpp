/*
 * Sets up the loading room: a 600 by 400 view and, on entry, the shared scene with a camera group
 * and a loading screen object. buildScene creates the scene at most once and reuses a
 * "cameraGroup" group that is already present, so repeated calls do not duplicate it.
 */
#include "game/framework/StartRoom.h"

#include "engine/render/Camera.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/framework/Globals.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/hud/LoadingScreen.h"

namespace vo {

StartRoom::StartRoom()
{
    setViewSize(600, 400);
}

std::shared_ptr<eng::Transform> StartRoom::buildScene()
{
    if (!scene) {
        scene = std::make_shared<eng::Scene>(256);
        scene->initialize(core);
        scene->registerCreator(std::make_shared<JsonPropertyTreeCreator>(), kJsonPropertyTreeType);
    }
    std::shared_ptr<eng::Group> group;
    // Looked up by name first so that a second call reuses the group instead of adding another.
    if (scene->hasGroupByName("cameraGroup"))
        group = scene->getGroupByName("cameraGroup");
    if (!group) {
        group = scene->addComponent<eng::Group>(scene->getRootGroup(), "cameraGroup");
        // Recorded in the name map so that the lookup above finds the group next time.
        if (group)
            scene->groupNameMap()["cameraGroup"] = group;
    }
    if (!group)
        return nullptr;
    std::shared_ptr<eng::Transform> transform = group->require<eng::Transform>();
    std::shared_ptr<eng::Camera> cam = group->getComponent<eng::Camera>();
    // A camera already on the group is kept; one is added only when it is missing.
    if (!cam)
        cam = scene->addComponent<eng::Camera>(group, "camera");
    cameraGroup = group;
    camera = cam;
    return transform;
}

void StartRoom::enter()
{
    cameraTransform = buildScene();
    loadingScreenRef = create<LoadingScreen>(0.0f, 0.0f);
}

} // namespace vo
