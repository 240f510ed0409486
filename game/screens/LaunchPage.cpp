/*
 * Places a centred "PRESS UP TO LAUNCH" prompt relative to the view. Up destroys the page and then
 * asks the owning projector to close.
 */
#include "game/screens/LaunchPage.h"

#include "engine/Hash.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/hud/Text.h"
#include "game/hud/TextAlignment.h"
#include "game/screens/Projector.h"

namespace vo {

namespace {

constexpr float kPromptX = 300.0f;
constexpr float kPromptY = 300.0f;

// Without a room, positions are taken from (0, 0).
eng::Vector2f viewOrigin()
{
    return currentRoom ? currentRoom->getViewOrigin() : eng::Vector2f(0.0f, 0.0f);
}

} // namespace

LaunchPage::~LaunchPage()
{
    if (prompt)
        prompt->destroy();
}

void LaunchPage::onCreate()
{
    if (!currentRoom)
        return;
    const eng::Vector2f o = viewOrigin();
    prompt = currentRoom->create<Text>(o.x() + kPromptX, o.y() + kPromptY);
    prompt->addShadow();
    prompt->setFont("gfx/shaders/font.shader", "gfx/fonts/fntmb.fnt", "gfx/fonts/fntmb_0.png", eng::Hash("menu"));
    prompt->setAlignment(ext::TextAlignment::CenterX | ext::TextAlignment::CenterY);
    prompt->setColor(7);
    prompt->setText("PRESS UP TO LAUNCH");
}

void LaunchPage::step()
{
    // The prompt is moved every step so it stays at (300, 300) from the view's corner while the
    // view moves.
    if (prompt) {
        const eng::Vector2f o = viewOrigin();
        prompt->setPosition(o.x() + kPromptX, o.y() + kPromptY);
    }
    if (!upPressed())
        return;
    // The page is destroyed even when the projector is already gone and cannot be closed.
    destroy();
    if (std::shared_ptr<Projector> owner = projector.lock())
        owner->close();
}

void LaunchPage::onDestroy()
{
    if (prompt)
        prompt->destroy();
}

} // namespace vo
