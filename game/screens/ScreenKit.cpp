/*
 * Shared helpers for the screens. They read the view corner of the current room and make the
 * page's sprite holders, typed Generic or Screen so the room counts them apart. They also play
 * interface sounds.
 */
#include "game/screens/ScreenKit.h"

#include "game/framework/AudioController.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"

namespace vo {

namespace {

// A bare sprite holder of a page.
class PagePart : public Object {
public:
    PagePart() : Object(ObjectType::Generic) {}
};

// A bare sprite holder counted with the screens.
class ScreenPart : public Object {
public:
    ScreenPart() : Object(ObjectType::Screen) {}
};

// Batch and depth are set before the sprite.
std::shared_ptr<Object> setUp(std::shared_ptr<Object> part, const std::weak_ptr<SpriteBatch>& batch,
                              const char* sprite, float depth)
{
    part->batch = batch;
    part->depth = depth;
    part->setSprite(sprite);
    return part;
}

} // namespace

eng::Vector2f ScreenKit::viewOrigin()
{
    return currentRoom ? currentRoom->getViewOrigin() : eng::Vector2f(0.0f, 0.0f);
}

eng::Vector2f ScreenKit::pageOrigin() { return viewOrigin() - eng::Vector2f(kPageInset, kPageInset); }

std::shared_ptr<Object> ScreenKit::makePart(const std::weak_ptr<SpriteBatch>& batch, const char* sprite, float depth)
{
    return currentRoom ? setUp(currentRoom->create<PagePart>(0.0f, 0.0f), batch, sprite, depth) : nullptr;
}

std::shared_ptr<Object> ScreenKit::makeScreenPart(const std::weak_ptr<SpriteBatch>& batch, const char* sprite,
                                                  float depth)
{
    return currentRoom ? setUp(currentRoom->create<ScreenPart>(0.0f, 0.0f), batch, sprite, depth) : nullptr;
}

std::shared_ptr<Object> ScreenKit::makeLoosePart(const std::weak_ptr<SpriteBatch>& batch, const eng::Vector2f& at)
{
    // Not made through the room, and given no sprite or depth; its holder alone keeps it alive.
    auto part = std::make_shared<Object>(ObjectType::Generic);
    part->batch = batch;
    part->setPosition(at.x(), at.y());
    return part;
}

void ScreenKit::playSound(int id, const eng::Vector2f& at)
{
    // Nothing plays when the audio controller is gone.
    if (std::shared_ptr<AudioController> sounds = audio.lock())
        sounds->play(id, at, false);
}

} // namespace vo
