/*
 * Builds the screen's three parts as plain objects in onCreate and draws them itself every step
 * into the menu batch; the destructor releases them. The bar's width is read from the
 * application's global frame count, so the screen keeps no progress state of its own.
 */
#include "game/hud/LoadingScreen.h"

#include <algorithm>

#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"

namespace vo {

namespace {

constexpr float kLoadingFrames = 121.0f;

} // namespace

LoadingScreen::LoadingScreen() : Object(ObjectType::LoadingScreen) { batch = menuSpriteBatch; }

LoadingScreen::~LoadingScreen()
{
    background.reset();
    bar.reset();
    frame.reset();
}

// Example: at frame 60 the scale is 60 / 121, about 0.496; from frame 121 on, min holds it at 1.
float LoadingScreen::barScale()
{
    return std::min(static_cast<float>(frameCount) * (1.0f / kLoadingFrames), 1.0f);
}

void LoadingScreen::onCreate()
{
    setSprite("projector_top");
    // Every part shares this screen's batch and stands at y 0; only the sprite, depth, x and scale
    // differ.
    const auto part = [this](const char* sprite, float depth, float x, float scaleX, float scaleY) {
        auto made = std::make_shared<Object>(ObjectType::Generic);
        made->batch = batch;
        made->setSprite(sprite);
        made->depth = depth;
        made->setPosition(x, 0.0f);
        made->setScale(scaleX, scaleY);
        return made;
    };
    background = part("main_colors", 0.45f, 0.0f, 600.0f, 400.0f);
    frame = part("loading_frame", 0.5f, -132.0f, 1.0f, 1.0f);
    bar = part("loading_frame", 0.5005f, -132.0f, 0.0f, 1.0f);
}

void LoadingScreen::step()
{
    // Without the parts, which onCreate makes, the step draws nothing.
    if (!background)
        return;
    background->drawSprite(5);
    bar->depth = 0.5f;
    bar->drawSprite(1);
    // Drawn with the previous step's value; full after 121 frames and never past the frame.
    bar->setScale(barScale(), 1.0f);
    frame->depth = 0.5f;
    frame->drawSprite(0);
    frame->depth = 0.501f;
    frame->drawSprite(2);
}

} // namespace vo
