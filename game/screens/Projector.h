#pragma once
// The menu frame (object type 4) that drops over the game view between flights. It slides
// down, lights up and clears the world under it (keeping screens, artillery guns, enemies and
// cutscenes), waits while a cutscene plays, then starts its sound and the hangar music, saves,
// and hosts one page at a time beside a presenter. Closing it sets up the next flight under the
// frame, which then rises and removes itself.
#include <cstdint>
#include <memory>

#include "game/framework/Object.h"
#include "game/screens/ProjectorPage.h"

namespace eng {
class Group;
class Speaker;
} // namespace eng

namespace vo {

class Character;

class Projector : public Object, public PageHost {
public:

    Projector();
    ~Projector() override;

    void onCreate() override;
    void step() override;
    void onDestroy() override;

    void showScreen(int n) override;
    void close() override;
    void setLit(bool on) override { lit = on ? 1 : 0; }

    // Destroys every object whose type is not 4, 16, 18-27 or 49 (the light-up).
    static void clearUnderFrame();
    // keep = false: destroys every object whose type is not 4, 5 or 49; keep = true: destroys
    // exactly those. Either way the room's removal pass then skips their destroy events.
    static void clearObjects(bool keep);
    // The skip flag of the game pipeline's "reflectpass" command (first render pipeline of the
    // scene); nothing when there is none.
    static void skipReflectPass(bool skip);

    // Makes the object that hosts page n: the results (0), the hangar (1) or the statistics (2).
    std::shared_ptr<ProjectorPage> makePage(int n);
    const std::shared_ptr<Character>& getCharacter() const override { return character; }
    std::shared_ptr<Object> getCurrentPage() const { return currentPage.lock(); }
    std::shared_ptr<eng::Speaker> getSpeaker() const;

    std::shared_ptr<Character> character;
    float drop = 40.0f;
    float light = 0.0f;
    float topOffset = -40.0f;
    uint8_t characterShown = 0;
    int page = Results;
    std::weak_ptr<Object> currentPage;
    float riseCounter = 0.0f;
    float riseSpeed = 0.0f;
    // The hangar-first request: set by the launch submarine right after creation.
    uint8_t openedFromTitle = 0;
    uint32_t flickerCounter = 0;
    eng::Vector2f movement{0.0f, 0.0f};
    uint8_t ready = 0;
    uint8_t lit = 0;
    uint8_t descending = 1;
    uint8_t rising = 0;

private:
    void stepReady();
    void stepDescending();
    void stepRising();
    void lightUp();
    void draw();
    std::shared_ptr<Object> makePart(const char* sprite, float partDepth);

    std::shared_ptr<Object> backdrop, sfmtBackdrop, bottom, rope, leftEdge, rightEdge;
    std::weak_ptr<eng::Speaker> speaker;
    std::weak_ptr<eng::Group> group;
};

} // namespace vo
