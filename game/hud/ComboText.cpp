/*
 * Shows a rising combo-points text in a scene group of its own. onCreate's four alarms fix its
 * colour index at step 2, rebuild it in the smaller font at step 10, start blinking every 3 steps
 * from step 110 and destroy it at 140. build lays out the text and records its offset and bounds.
 * place positions the group at the view-clamped anchor, adjusted by the placement, and sets its
 * colour; step moves the anchor up a pixel first.
 */
#include "game/hud/ComboText.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/hud/Text.h"
#include "game/hud/TextBounds.h"
#include "game/hud/TextBuilder.h"
#include "game/hud/ViewClamp.h"

namespace vo {

ComboText::ComboText() : Object(ObjectType::ComboText) {}

// Detaching the group takes the text out of the scene when the object goes.
ComboText::~ComboText()
{
    if (std::shared_ptr<eng::Group> own = group.lock())
        own->detachFromParent();
}

void ComboText::onCreate()
{
    setAlarm(EndAlarm, 140);
    setAlarm(ShrinkAlarm, 10);
    setAlarm(BlinkAlarm, 110);
    setAlarm(ColourAlarm, 2);
}

// An existing group is emptied and reused; otherwise a new one is hung under the root. With
// neither a group nor a scene nothing is built.
void ComboText::build(const std::string& points, const std::string& base)
{
    text = points;
    fontBase = base;
    std::shared_ptr<eng::Group> own = group.lock();
    if (own) {
        own->removeAllComponents();
    } else if (scene) {
        own = scene->addComponent<eng::Group>(scene->getRootGroup(), "combo group");
        group = own;
    }
    if (!own)
        return;
    own->require<eng::Transform>();
    if (textBuilder) {
        const ext::TextSize size = textBuilder->build(own, resourceManager, text, "gfx/shaders/font.shader",
                                                      base + ".fnt", base + "_0.png", eng::Hash("text"),
                                                      ext::TextAlignment::Default);
        // The text is moved by minus its measured size on both axes. The bounds are moved the same
        // way, so the placement sees where the text is drawn.
        offset = eng::Vector2f(-static_cast<float>(size.x()), -static_cast<float>(size.y()));
        bounds = textBounds(base + ".fnt", text, ext::TextAlignment::Default).translated(offset);
    }
    // Placed at once, so a rebuilt text does not show a frame at the origin.
    place();
}

void ComboText::place()
{
    const std::shared_ptr<eng::Group> own = group.lock();
    if (!own || !currentRoom)
        return;
    const eng::Vector2f at = placement.place(
        clampToView(anchor, currentRoom->getViewOrigin(), currentRoom->getViewSize()), bounds, currentRoom.get());
    eng::setPosition(own, eng::Vector3f(at.x() + offset.x(), at.y() + offset.y(), 1.0f));
    const Palette& palette = getCurrentPalette();
    // Without a palette no colour is set. The index is clamped, so index 7 on a five-entry palette
    // uses entry 4.
    if (const auto shader = own->getComponent<eng::Shader>(); shader && !palette.empty()) {
        shader->setUniform("textColor",
                           palette[static_cast<size_t>(std::clamp(colorIndex, 0, static_cast<int>(palette.size()) - 1))]);
        // Over the world like every heads-up text: dark points are ringed light.
        shader->setUniform("lightRing", lightRingColour());
    }
}

void ComboText::step()
{
    if (group.expired())
        return;
    // y falls by one each step, about 140 pixels over the text's life.
    anchor.y() -= 1.0f;
    place();
}

void ComboText::onAlarm(int index)
{
    switch (index) {
    case EndAlarm: destroy(); break;
    case ShrinkAlarm: build(text, "gfx/fonts/fntm"); break;
    case BlinkAlarm: {
        // Re-arming itself every 3 steps keeps the blink going until the end alarm.
        setAlarm(BlinkAlarm, 3);
        visible = !visible;
        if (const std::shared_ptr<eng::Group> own = group.lock())
            if (const auto renderer = own->getComponent<eng::Renderer>())
                renderer->setActive(visible);
        break;
    }
    case ColourAlarm: colorIndex = 1; break;
    default: break;
    }
}

} // namespace vo
