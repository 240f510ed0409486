#pragma once
// What the screens share: the view's top-left corner (and the pages' origin just above and to
// the left of it), the plain sprite holders a page is made of, and the interface sounds.
#include <memory>

#include "engine/Math.h"
#include "game/framework/Object.h"

namespace vo {

class SpriteBatch;

class ScreenKit {
public:
    // The projector's pages sit this far up and left of the view's corner.
    static constexpr float kPageInset = 0.1f;

    // The current room's view corner; (0, 0) without a room.
    static eng::Vector2f viewOrigin();
    // The view corner less kPageInset on both axes: where the pages measure from.
    static eng::Vector2f pageOrigin();

    // A sprite holder made in the current room at (0, 0) on the batch, at the depth, showing the
    // sprite. Null without a room.
    static std::shared_ptr<Object> makePart(const std::weak_ptr<SpriteBatch>& batch, const char* sprite,
                                            float depth);
    // The same, counted with the screens (object type Screen).
    static std::shared_ptr<Object> makeScreenPart(const std::weak_ptr<SpriteBatch>& batch, const char* sprite,
                                                  float depth);
    // A sprite holder owned by its screen alone, outside the room, at the point on the batch.
    static std::shared_ptr<Object> makeLoosePart(const std::weak_ptr<SpriteBatch>& batch, const eng::Vector2f& at);

    // An interface sound, not placed and not looping.
    static void playSound(int id, const eng::Vector2f& at = eng::Vector2f(0.0f, 0.0f));
};

} // namespace vo
