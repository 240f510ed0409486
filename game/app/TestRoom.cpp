/*
 * Runs the game room, building its camera group, pipeline and post pass into the shared scene
 * through StartRoom's static helpers. enter ends by either playing the opening cutscene or
 * starting a flight, depending on a flag in the saved record. After each room update, afterUpdate
 * advances the shader clock and lays out tutorial texts. It starts the flight once the cutscene
 * has gone, then draws the five batches and feeds the post shader. TestObject is a sprite that
 * jumps to a random point each step.
 */
#include "game/app/TestRoom.h"

#include "engine/Random.h"
#include "engine/scene/Group.h"
#include "engine/scene/Transform.h"
#include "game/app/StartRoom.h"
#include "game/app/Volandros.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/ScopedClock.h"
#include "game/framework/SpriteBatch.h"
#include "game/hud/BackController.h"
#include "game/hud/Tutorial.h"
#include "game/screens/Cutscenes.h"
#include "game/world/Cloud.h"
#include "game/world/ParallaxManager.h"
#include "game/world/Sea.h"
#include "game/world/SpaceEdge.h"
#include "game/world/UVromer.h"

namespace vo {

namespace {

void drawBatch(const std::shared_ptr<SpriteBatch>& batch)
{
    if (batch)
        batch->draw();
}

void clearBatch(const std::shared_ptr<SpriteBatch>& batch)
{
    if (batch)
        batch->clear();
}

} // namespace

TestRoom::TestRoom() { setViewSize(600, 400); }

void TestRoom::enter()
{
    loadSettings();
    cameraTransform = StartRoom::addCameraGroup();
    StartRoom::addPipeline("gfx/pipelines/cubepipeline.json");
    // addCameraGroup published cameraGroup just above; with no scene it stays empty, and
    // addCameraAndPost then does nothing.
    std::shared_ptr<eng::Group> group = cameraGroup.lock();
    if (group)
        eng::setPosition(group, eng::Vector3f(0.0f, 0.0f, 0.0f));
    setViewSize(600, 400);
    StartRoom::addCameraAndPost(group);
    playIntroOnce();
}

void TestRoom::playIntroOnce()
{
    // Slot 10 of the record marks the intro as seen: 0 on a first run plays the cutscene and sets
    // it to 1, so the next enter starts the flight at once.
    if (gameData && gameData->record()[10] != 0) {
        startGame();
        return;
    }
    // Makes afterUpdate start the flight on the first update after no Cutscenes object is left.
    introPending = true;
    if (std::shared_ptr<Cutscenes> cutscenes = create<Cutscenes>(0.0f, 0.0f))
        cutscenes->play(0);
    if (gameData)
        gameData->record()[10] = 1;
}

void TestRoom::startGame()
{
    if (application)
        application->createBackController();
    create<UVromer>(0.0f, 0.0f);
    for (int i = 0; i < 14; ++i)
        create<Cloud>(0.0f, 0.0f);
    create<Sea>(0.0f, 0.0f);
    // One edge at the view and one a whole view width (600 units) to each side.
    for (float offset : {0.0f, -600.0f, 600.0f})
        if (std::shared_ptr<SpaceEdge> edge = create<SpaceEdge>(0.0f, 0.0f))
            edge->offsetX = offset;
    create<ParallaxManager>(0.0f, 0.0f);
}

void TestRoom::afterStep()
{
    // Only these two batches are emptied here; afterUpdate empties the other three right after
    // drawing them.
    clearBatch(menuSpriteBatch);
    clearBatch(characterSpriteBatch);
}

void TestRoom::afterUpdate()
{
    // 1/30 per update: after 30 updates the clock reads 1.0.
    shaderTime += 1.0f / 30.0f;
    // A copy: the room's list is shared by every caller.
    const std::vector<std::weak_ptr<Object>> tutorials = getObjectsOfType(ObjectType::Tutorial);
    for (const std::weak_ptr<Object>& entry : tutorials)
        if (auto tutorial = std::dynamic_pointer_cast<Tutorial>(entry.lock()))
            tutorial->layoutTexts();
    if (!BackController::instance.expired())
        BackController::followView();
    // No Cutscenes object left means the intro has ended, so the flight starts exactly once.
    if (introPending && !findFirst(ObjectType::Cutscenes)) {
        introPending = false;
        startGame();
    }

    ScopedClock clock(0.3f);
    drawBatch(spriteBatch);
    drawBatch(menuSpriteBatch);
    drawBatch(nukeSpriteBatch);
    drawBatch(cutsceneSpriteBatch);
    drawBatch(characterSpriteBatch);
    // Sent after the batches are drawn; the sea bands outside the view are switched off from the
    // same camera position.
    StartRoom::setPostUniforms(shaderTime);
    clearBatch(spriteBatch);
    clearBatch(nukeSpriteBatch);
    clearBatch(cutsceneSpriteBatch);
}

TestObject::TestObject() : Object(ObjectType::Sea)
{
    batch = menuSpriteBatch;
}

void TestObject::onCreate()
{
    depth = 0.505f;
    setSprite("projector_top");
}

void TestObject::step()
{
    ++steps;
    drawSprite(0);
    // Without a generator the object still draws but never moves.
    if (!random)
        return;
    const float s = random->nextSigned();
    const eng::Vector2f d = random->nextDirection2();
    // The unit direction scaled by s and 500: s = -0.5 with d = (0.6, 0.8) puts it at (-150,
    // -200).
    setPosition(d.x() * s * 500.0f, d.y() * s * 500.0f);
}

} // namespace vo
