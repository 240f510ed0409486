#pragma once
// The loading room: current while content loads. On entry it builds the scene the whole run
// renders: the camera group with its orthographic camera and post-processing quad, the splash
// pipeline, the menu sheet and its batch, and the loading screen.
#include <memory>
#include <vector>

#include "game/framework/Room.h"

namespace eng {
class Group;
class Scene;
}

namespace vo {

class StartRoom : public Room {
public:
    StartRoom();
    // Takes its pipeline, its camera group and the JSON trees out of the scene; the scene
    // stays current for the game room.
    ~StartRoom() override;

    void enter() override;
    void afterStep() override {}
    void beforeUpdate() override;
    void afterUpdate() override;

    // Adds a "cameraGroup" group with a Transform to the program-wide scene and publishes it.
    // Answers the group's Transform.
    static std::shared_ptr<eng::Transform> addCameraGroup();
    // Gives the camera group its orthographic 600 x 400 camera named "defaultcamera" and the
    // post pass (shader, screen quad, renderer "Post renderer" in the pass "post"), and a child
    // group per band of the sea with the same quad, its renderer in the pass "sea" under the
    // band's define.
    static void addCameraAndPost(const std::shared_ptr<eng::Group>& group);
    // The sea's bands, top down: the water shader draws the rows between two lines of the sea
    // (world y, growing downward) under each band's define, as the shader places them; together
    // the sea below its top line.
    struct SeaBand {
        const char* define;
        float top;
        float bottom;
    };
    static const std::vector<SeaBand>& seaBands();
    // Adds a render pipeline under the root group bound to the file.
    static void addPipeline(const char* path);
    // Sends the post shader its camera, background and palette values. `time` is the shader
    // clock (0 in the loading room). Also places the sea line's passes, and leaves out the sea's
    // bands that lie wholly outside the view.
    static void setPostUniforms(float time);
    // The passes of the scene's pipeline (when it has them) that meet at the sea line, for the
    // view centred at that world y: the world's buffer and the reflection in it draw only the rows
    // the water reads, the sky only the rows above the water, cleared to the background colour.
    static void placeSeaLine(float viewCentreY, const eng::Vector4f& background);

private:
    std::shared_ptr<eng::Scene> roomScene;
};

} // namespace vo
