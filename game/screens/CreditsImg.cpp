/*
 * Drives one credits picture: show stores the sprite name and frame, and step moves it up one unit
 * a step, throws splashes, drips and camera shake, and draws the stored frame until it passes
 * above the view, when it is destroyed without a last draw.
 */
#include "game/screens/CreditsImg.h"

#include "engine/Random.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/world/CameraBehaviour.h"
#include "game/world/Effects.h"
#include "game/world/FxParticle.h"

namespace vo {

void CreditsImg::show(const std::string& sprite, int frameIndex)
{
    spriteName = sprite;
    frame = frameIndex;
    setSprite(sprite);
}

void CreditsImg::step()
{
    eng::Vector2f p = getPosition() - eng::Vector2f(0.0f, 1.0f);
    setPosition(p.x(), p.y());
    const eng::Vector2f size = getWorldBounds().size();
    const float w = size.x();
    const float h = size.y();

    // Splashes start while the position is below half the picture's height, one step in five, with
    // the logo shaking six times harder; of seven picks, 5 gives a medium and 6 a big splash.
    if (p.y() < h * 0.5f && rng().next() % 5 == 0) {
        if (gameCamera)
            gameCamera->shake += spriteName == "volandros_logo" ? 3.0f : 0.5f;
        const float x = p.x() + rng().nextSigned() * w;
        const uint32_t pick = rng().next() % 7;
        createParticle(eng::Vector2f(x, 0.0f), pick == 5 ? "splashM" : (pick == 6 ? "splashB" : "splashS"));
    }
    const float reach = static_cast<float>(rng().next() % 40 + 60);
    // Masking the low two bits gives drips one step in four.
    if (reach > -p.y() && (rng().next() & 3u) == 0 && p.y() < 0.0f) {
        const float x = p.x() + rng().nextSigned() * w;
        createParticle(eng::Vector2f(x, p.y()), "drip");
    }
    if (currentRoom && p.y() < currentRoom->getViewOrigin().y() - h - 2.0f) {
        destroy();
        return;
    }
    drawSprite(frame);
}

} // namespace vo
