/*
 * Runs the menu frame as three phases, picked each step by the flags descending, ready and rising.
 * While descending it lowers the frame until drop reaches the view height, then raises light to
 * 10, clearing the world on the first light step. While ready it waits for cutscenes to end, then
 * starts the sound and music, saves and opens the first page. After close it rises and destroys
 * itself once drop goes negative. draw runs after every phase and places all parts from the view
 * origin, drop and topOffset. Pages are made one at a time and held only weakly in currentPage.
 */
#include "game/screens/Projector.h"

#include <cmath>

#include "engine/audio/Speaker.h"
#include "engine/render/PipelineDescription.h"
#include "engine/render/RenderPipeline.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/framework/AudioController.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/PlayerController.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/framework/SpriteBatch.h"
#include "game/framework/Statistics.h"
#include "game/screens/Character.h"
#include "game/screens/CustomizeScreen.h"
#include "game/screens/ResultsScreen.h"
#include "game/screens/StatsScreen.h"
#include "game/screens/ScreenKit.h"

namespace vo {

namespace {

// Depths handed to makePart: the plain backdrop and both light edges share kEdgeDepth, the bottom
// and rope use kPartDepth, and the sfmt backdrop sits at 0.5.
constexpr float kPartDepth = 0.51f;
constexpr float kEdgeDepth = 0.50275f;

// The presenter the projector keeps: counted with the screens so that the light-up keeps it.
class PresenterCharacter : public Character {
public:
    PresenterCharacter() : Character(ObjectType::Screen) {}
};

// clearUnderFrame destroys the complement of this set of types.
bool keptUnderFrame(int type)
{
    return type == ObjectType::Screen || type == ObjectType::ArtilleryGun ||
           ObjectType::isEnemy(type) || type == ObjectType::Cutscenes;
}

// The frame's own kinds: clearObjects(false) destroys every other type, and clearObjects(true)
// destroys these.
bool projectorKind(int type)
{
    return type == ObjectType::Screen || type == ObjectType::Character || type == ObjectType::Cutscenes;
}

// Walks every type id from 0 to Count - 1 and destroys each live object whose type the predicate
// accepts, skipping expired entries. Each list is copied first, so the loop never runs over a
// container that destroy might edit. Without a room it does nothing.
template <class Pred>
void destroyWhere(Pred pred)
{
    if (!currentRoom)
        return;
    for (int type = 0; type < ObjectType::Count; ++type) {
        if (!pred(type))
            continue;
        const std::vector<std::weak_ptr<Object>> list = currentRoom->getObjectsOfType(type);
        for (const std::weak_ptr<Object>& entry : list)
            if (std::shared_ptr<Object> object = entry.lock())
                object->destroy();
    }
}

// An index past the end of the palette returns the current backgroundColour, so the colour stays
// as it is.
eng::Vector4f paletteColour(size_t index)
{
    const Palette palette = getCurrentPalette();
    return index < palette.size() ? palette[index] : backgroundColour;
}

std::shared_ptr<AudioController> sounds() { return audio.lock(); }

// Null when the audio controller is gone or its hangar music has expired.
std::shared_ptr<eng::Speaker> hangarMusic()
{
    std::shared_ptr<AudioController> controller = sounds();
    return controller ? controller->hangarMusic.lock() : nullptr;
}

} // namespace

// The group holds the projector's speaker. The destructor detaches it from the scene root.
Projector::Projector() : Object(ObjectType::Screen)
{
    batch = menuSpriteBatch;
    if (scene)
        group = scene->addComponent<eng::Group>(scene->getRootGroup(), "Projector destructWithMe");
}

Projector::~Projector()
{
    if (std::shared_ptr<eng::Group> own = group.lock())
        own->detachFromParent();
}

// The frame's parts count with the screens so that the light-up keeps them.
std::shared_ptr<Object> Projector::makePart(const char* sprite, float partDepth)
{
    return ScreenKit::makeScreenPart(menuSpriteBatch, sprite, partDepth);
}

void Projector::onCreate()
{
    depth = 0.575f;
    setSprite("projector_top");

    if (std::shared_ptr<eng::Group> camGroup = cameraGroup.lock()) {
        // Snaps the camera to whole units, so (12.7, -3.2) becomes (12, -4); z is kept.
        const eng::Vector3f p = eng::getPosition(camGroup);
        eng::setPosition(camGroup, eng::Vector3f(std::floor(p.x()), std::floor(p.y()), p.z()));
    }

    // Parts exist only when there is a room; draw checks each one for null.
    if (currentRoom) {
        backdrop = makePart("projector_bg", kEdgeDepth);
        bottom = makePart("projector_btm", kPartDepth);
        rope = makePart("projector_btm_rope", kPartDepth);
        sfmtBackdrop = makePart("sfmt_projector_bg", 0.5f);
        leftEdge = makePart("projector_lightedge", kEdgeDepth);
        rightEdge = makePart("projector_lightedge", kEdgeDepth);
        // Mirrored horizontally; draw places it 600 to the right of the left edge.
        rightEdge->setScale(-1.0f, 1.0f);
    }

    if (scene) {
        if (std::shared_ptr<eng::Group> own = group.lock()) {
            // The projector's own loop. It is not positional and stays silent until stepReady
            // starts it looping.
            std::shared_ptr<eng::Speaker> loop = scene->addComponent<eng::Speaker>(own, "UNSPECIFIED");
            speaker = loop;
            if (loop) {
                loop->loadResource(resourceManager,
                                   eng::Path("sfx/" + AudioController::soundName(Sound::Projector) + ".wav"));
                loop->setPositional(false);
            }
        }
    }

    if (currentRoom)
        character = currentRoom->create<PresenterCharacter>(0.0f, 0.0f);
    // Cleared so that the first descending step shows the presenter.
    characterShown = 0;
}

std::shared_ptr<eng::Speaker> Projector::getSpeaker() const { return speaker.lock(); }

void Projector::step()
{
    if (ready)
        stepReady();
    else if (descending)
        stepDescending();
    else if (rising)
        stepRising();
    draw();
}

void Projector::stepReady()
{
    // Returns on every step while any cutscene object exists. After that the rest runs once,
    // because ready is cleared and lit is set for draw.
    if (currentRoom && currentRoom->findFirst(ObjectType::Cutscenes))
        return;
    ready = 0;
    lit = 1;
    descending = 0;
    if (std::shared_ptr<AudioController> controller = sounds())
        controller->play(Sound::ProjectorStart, getPosition(), false);
    if (gameData && gameData->isSaveAllowed())
        gameData->save(0);
    if (std::shared_ptr<eng::Speaker> loop = speaker.lock()) {
        loop->setLoop(true);
        // Percent to a 0..1 gain, so 75 becomes 0.75.
        loop->setVolume(static_cast<float>(sfxVolumePercent()) / 100.0f);
        loop->play();
    }
    // Started only when it is not already playing, so reopening never restarts it.
    if (std::shared_ptr<eng::Speaker> music = hangarMusic(); music && !music->isPlaying()) {
        music->setVolume(static_cast<float>(bgmVolumePercent()) / 100.0f);
        music->play();
    }
    // A save that failed is told on the results page, which the hangar then waits behind.
    if (openedFromTitle && gameData && gameData->isHangarUnlocked() && !gameData->isSaveFailureUntold()) {
        if (character)
            character->changeTo(1);
        page = Hangar;
        if (std::shared_ptr<Object> old = currentPage.lock())
            old->destroy();
        currentPage = makePage(Hangar);
    } else {
        showScreen(Results);
    }
}

void Projector::stepDescending()
{
    // Falls back to a height of 400 when there is no room.
    const float height = currentRoom ? static_cast<float>(currentRoom->getViewSize().y()) : 400.0f;
    if (character) {
        // On the first step the presenter is shown in front with changeTo(0). Later steps set it
        // exiting once it is idle or no cutscene remains.
        if (!characterShown) {
            characterShown = 1;
            character->depth = 0.9995f;
            character->changeTo(0);
        } else if (character->state == Character::Idle ||
                   !(currentRoom && currentRoom->findFirst(ObjectType::Cutscenes))) {
            character->state = Character::Exiting;
        }
    }
    // From the starting 40, drop gains 2 per step up to 50, then grows by 25% per step (62.5,
    // 78.1, …). A height of 400 is passed after 10 such steps (465.7). light then climbs 0.5 per
    // step, so 20 steps reach 10.
    if (drop < height) {
        if (drop < 50.0f)
            drop += 2.0f;
        else
            drop *= 1.25f;
    } else if (light < 10.0f) {
        if (light == 0.0f)
            lightUp();
        light += 0.5f;
    }
    // Starts at -40 and shrinks by a fifth each step (-32, -25.6, …). Once it is within 1 of zero
    // it snaps to 0.
    if (-topOffset > 1.0f)
        topOffset *= 0.8f;
    else
        topOffset = 0.0f;
    if (light >= 10.0f) {
        ready = 1;
        descending = 0;
    }
}

void Projector::lightUp()
{
    clearUnderFrame();
    projectorDown = 1;
    // Palette entry 3 while lit; stepRising switches to entry 5.
    backgroundColour = paletteColour(3);
    skipReflectPass(true);
}

void Projector::stepRising()
{
    // From step 3 the background takes entry 5. From step 6 riseSpeed grows by 5 each step and is
    // taken off drop (5, 10, 15, …), so the climb speeds up.
    riseCounter += 1.0f;
    if (riseCounter > 2.0f)
        backgroundColour = paletteColour(5);
    if (riseCounter > 5.0f) {
        riseSpeed += 5.0f;
        drop -= riseSpeed;
        topOffset -= 1.0f;
    }
    if (drop < 0.0f)
        destroy();
    // Clamped so that draw never scales the backdrop negatively on the last step.
    drop = std::max(drop, 0.0f);
}

void Projector::draw()
{
    // Without a room it draws as though the view were 600 x 400 at the origin.
    eng::Vector2f o(0.0f, 0.0f);
    float width = 600.0f;
    float height = 400.0f;
    if (currentRoom) {
        o = currentRoom->getViewOrigin();
        width = static_cast<float>(currentRoom->getViewSize().x());
        height = static_cast<float>(currentRoom->getViewSize().y());
    }
    if (leftEdge && rightEdge) {
        leftEdge->setPosition(o.x(), o.y());
        rightEdge->setPosition(o.x() + 600.0f, o.y());
    }
    if (lit) {
        // Bit 1 of the counter, so the edges alternate frames every two steps: 0, 0, 1, 1, 0, …
        const int f = static_cast<int>((flickerCounter >> 1) & 1u);
        flickerCounter += 1;
        if (leftEdge && rightEdge) {
            leftEdge->drawSprite(f);
            rightEdge->drawSprite(f);
        }
        if (sfmtBackdrop) {
            sfmtBackdrop->setPosition(o.x() + width * 0.5f, o.y() + height);
            if (gameData && gameData->sfmt())
                sfmtBackdrop->drawSprite(0);
        }
    }
    if (backdrop) {
        backdrop->setPosition(o.x(), o.y());
        // Stretched to 1200 wide and twice drop tall. It is drawn only while the frame is unlit.
        backdrop->setScale(1200.0f, 2.0f * drop);
        if (!lit)
            backdrop->drawSprite(0);
    }
    for (const std::shared_ptr<Object>& part : {bottom, rope})
        if (part) {
            part->setPosition(o.x(), o.y() + drop);
            part->drawSprite(0);
        }
    setPosition(o.x(), o.y() + topOffset);
    drawSprite(0);
    if (playerController)
        movement = *playerController->getAxes();
}

// Returns null without a room or for n outside Results..Stats. Pages get the projector as host
// through shared_from_this, so it must be owned by a shared_ptr.
std::shared_ptr<ProjectorPage> Projector::makePage(int n)
{
    if (!currentRoom || n < Results || n > Stats)
        return nullptr;
    std::shared_ptr<ProjectorPage> made;
    if (n == Results)
        made = currentRoom->create<ResultsScreen>(0.0f, 0.0f);
    else if (n == Hangar)
        made = currentRoom->create<CustomizeScreen>(0.0f, 0.0f);
    else
        made = currentRoom->create<StatsScreen>(0.0f, 0.0f);
    made->setScreenProjector(std::static_pointer_cast<Projector>(shared_from_this()));
    return made;
}

void Projector::showScreen(int n)
{
    if (character && n >= Results && n <= Stats)
        character->changeTo(n);
    // page is recorded even for an invalid n, and currentPage is then left empty.
    const int previous = page;
    page = n;
    if (std::shared_ptr<Object> old = currentPage.lock())
        old->destroy();
    currentPage.reset();
    // Going back from the hangar to the results picks the active missions again from the current
    // parts.
    if (n == Results && previous == Hangar && statistics)
        statistics->chooseActiveMissions(statistics->currentParts());
    std::shared_ptr<ProjectorPage> made = makePage(n);
    if (!made)
        return;
    currentPage = made;
    // The entry offset sign depends on the page left: -100 from stats, +100 from the hangar.
    if (n == Results && previous == Stats)
        made->setEntryOffset(-100);
    else if (n == Results && previous == Hangar)
        made->setEntryOffset(100);
}

void Projector::close()
{
    // The flags hand step over to stepRising. The camera is reset and the world cleared before the
    // room starts the next game.
    lit = 0;
    descending = 0;
    rising = 1;
    if (std::shared_ptr<eng::Group> camGroup = cameraGroup.lock())
        eng::setPosition(camGroup, eng::Vector3f(0.0f, 0.0f, 0.0f));
    clearObjects(false);
    skipReflectPass(false);
    if (currentRoom)
        currentRoom->startGame();
    if (std::shared_ptr<eng::Speaker> loop = speaker.lock())
        loop->stop();
    if (std::shared_ptr<eng::Speaker> music = hangarMusic())
        music->stop();
    if (character)
        character->state = Character::Exiting;
}

void Projector::onDestroy()
{
    for (const std::shared_ptr<Object>& part : {backdrop, bottom, rope, sfmtBackdrop, leftEdge, rightEdge})
        if (part)
            part->destroy();
    // Runs after the parts are gone and removes the remaining screens, characters and cutscenes,
    // which include the pages and the presenter.
    clearObjects(true);
}

void Projector::clearUnderFrame()
{
    destroyWhere([](int type) { return !keptUnderFrame(type); });
}

void Projector::clearObjects(bool keep)
{
    destroyWhere([keep](int type) { return projectorKind(type) == keep; });
    if (currentRoom)
        currentRoom->beginClear();
}

void Projector::skipReflectPass(bool skip)
{
    if (!scene)
        return;
    // Only the first render pipeline in the scene is changed; the loop returns after it.
    for (const std::shared_ptr<eng::Component>& entry : scene->getComponents(eng::RenderPipeline::staticType()))
        if (std::shared_ptr<eng::RenderPipeline> pipeline =
                std::dynamic_pointer_cast<eng::RenderPipeline>(entry)) {
            pipeline->getDescription().findCommand("reflectpass").skip = skip;
            return;
        }
}

} // namespace vo
