/*
 * Text drawn through a scene group that the text builder fills. The setters store the text, font,
 * wrap width and colour and mark them dirty; step rebuilds the group when dirty, then keeps its
 * position and shader colour current. An optional shadow is a second Text of the room that copies
 * every setter, is stepped by its parent just behind it and is destroyed with it. The group is
 * held weakly and detached on every rebuild and on destroy.
 */
#include "game/hud/Text.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"

namespace vo {

namespace {

// The index is clamped: 12 on an 8-colour palette gives entry 7, a negative one gives entry 0, and
// an empty palette gives zero.
eng::Vector4f paletteColor(int index)
{
    const Palette& palette = getCurrentPalette();
    if (palette.empty())
        return eng::Vector4f::Zero();
    return palette[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(palette.size()) - 1))];
}

// A weighted brightness of red, green and blue; alpha plays no part.
float luminance(const eng::Vector4f& c) { return 0.299f * c.x() + 0.587f * c.y() + 0.114f * c.z(); }

} // namespace

// The brightest palette entry, made opaque; on a tie the earlier entry stays.
eng::Vector4f lightRingColour()
{
    const Palette& palette = getCurrentPalette();
    if (palette.empty())
        return eng::Vector4f::Zero();
    eng::Vector4f lightest = palette.front();
    for (const eng::Vector4f& c : palette)
        if (luminance(c) > luminance(lightest))
            lightest = c;
    return eng::Vector4f(lightest.x(), lightest.y(), lightest.z(), 1.0f);
}

Text::Text() : Object(ObjectType::Generic) { depth = 0.55f; }

Text::~Text()
{
    dropGroup();
    shadow.reset();
}

void Text::dropGroup()
{
    if (std::shared_ptr<eng::Group> own = group.lock())
        own->detachFromParent();
    group.reset();
}

void Text::setText(const std::string& newText)
{
    // Unchanged text neither marks a rebuild nor touches the shadow.
    if (newText == text)
        return;
    text = newText;
    dirty = true;
    if (shadow)
        shadow->setText(newText);
}

void Text::setMenuFont(const std::string& name)
{
    setFont("gfx/shaders/font.shader", "gfx/fonts/" + name + ".fnt", "gfx/fonts/" + name + "_0.png", eng::Hash("menu"));
}

void Text::setFont(const std::string& newShader, const std::string& newFont, const std::string& newPage,
                   eng::Hash newPass)
{
    // Only a change marks the text dirty; the values are stored either way.
    if (newShader != shaderPath || newFont != fontPath || newPage != pagePath || newPass != pass)
        dirty = true;
    shaderPath = newShader;
    fontPath = newFont;
    pagePath = newPage;
    pass = newPass;
    if (shadow)
        shadow->setFont(newShader, newFont, newPage, newPass);
}

void Text::setColor(int index)
{
    // The shadow always takes colour 1, whatever this text's colour is.
    if (index != colorIndex) {
        colorIndex = index;
        dirty = true;
        if (shadow)
            shadow->setColor(1);
    }
    // Written even when unchanged, since rebuild relies on this call to colour its new group.
    writeColor();
}

void Text::writeColor()
{
    const std::shared_ptr<eng::Group> own = group.lock();
    if (!own)
        return;
    const eng::Vector4f colour = paletteColor(colorIndex);
    lastColor = colour.head<3>();
    // Only a ringed text in the "text" pass gets the ring colour, and the palette index is kept so
    // step can notice a palette change.
    const eng::Vector4f ring = lightRing && drawnOverWorld() ? lightRingColour() : eng::Vector4f::Zero();
    lastRingPalette = currentPaletteIndex();
    if (const auto shader = own->getComponent<eng::Shader>()) {
        shader->setUniform("textColor", eng::Vector4f(colour.x(), colour.y(), colour.z(), 1.0f));
        shader->setUniform("lightRing", ring);
    }
}

bool Text::drawnOverWorld() const { return pass == eng::Hash("text"); }

void Text::setLightRing(bool on)
{
    lightRing = on;
    writeColor();
}

void Text::setPosition(float x, float y)
{
    // The depth becomes the group's z.
    if (const std::shared_ptr<eng::Group> own = group.lock())
        eng::setPosition(own, eng::Vector3f(x, y, depth));
    Object::setPosition(x, y);
    if (shadow)
        shadow->setPosition(x + shadowOffset.x(), y + shadowOffset.y());
}

void Text::setVisible(bool visible)
{
    const std::shared_ptr<eng::Group> own = group.lock();
    if (!own)
        return;
    if (const auto renderer = own->getComponent<eng::Renderer>())
        renderer->setActive(visible);
    if (shadow)
        shadow->setVisible(visible);
}

void Text::setAlignment(uint8_t flags)
{
    alignment = flags;
    if (shadow)
        shadow->setAlignment(flags);
}

void Text::setWrapWidth(int pixels)
{
    if (pixels != wrapWidth)
        dirty = true;
    wrapWidth = pixels;
    if (shadow)
        shadow->setWrapWidth(pixels);
}

void Text::setCutoff(int mode)
{
    cutoffMode = mode;
    if (shadow)
        shadow->setCutoff(mode);
    writeCutoff();
}

void Text::writeCutoff()
{
    const std::shared_ptr<eng::Group> own = group.lock();
    if (!own)
        return;
    // Mode 1 writes all zeros; any other mode writes the second vector.
    if (const auto shader = own->getComponent<eng::Shader>())
        shader->setUniform("cutoff", cutoffMode == 1 ? eng::Vector4f(0.0f, 0.0f, 0.0f, 0.0f)
                                                     : eng::Vector4f(0.0f, 9001.0f, 0.0f, 0.0f));
}

void Text::addShadow()
{
    std::shared_ptr<Room> room = currentRoom;
    if (!room)
        return;
    // The shadow starts here with colour 1 and no light ring; settings made before this call are
    // not copied to it.
    const eng::Vector2f at = getPosition();
    shadow = room->create<Text>(at.x(), at.y());
    if (shadow) {
        shadow->lightRing = false;
        shadow->setColor(1);
    }
}

void Text::rebuild()
{
    // An empty text becomes a single space, which builds no group and so draws nothing.
    if (text.empty())
        text = " ";
    dropGroup();
    // The group needs a scene and is named after the text; size changes only when the builder
    // runs.
    if (text != " " && scene) {
        std::shared_ptr<eng::Group> fresh =
            scene->addComponent<eng::Group>(scene->getRootGroup(), "Text Object group: \"" + text + "\"");
        if (fresh) {
            group = fresh;
            fresh->require<eng::Transform>();
            // A shadow that has its text before its font has nothing to draw yet.
            if (textBuilder && !fontPath.empty()) {
                const std::string shown =
                    wrapWidth > 0
                        ? ext::TextBuilder::wrap(textBuilder->font(resourceManager, fontPath), text, wrapWidth)
                        : text;
                size = textBuilder->build(fresh, resourceManager, shown, shaderPath, fontPath, pagePath, pass,
                                          alignment);
            }
        }
    }
    // Colour, and then cutoff, are written after the new group exists, and the shadow is rebuilt
    // after its parent.
    setColor(colorIndex);
    dirty = false;
    if (shadow)
        shadow->rebuild();
    setCutoff(cutoffMode);
}

void Text::step()
{
    if (dirty)
        rebuild();
    if (const std::shared_ptr<eng::Group> own = group.lock()) {
        const eng::Vector2f at = getPosition();
        eng::setPosition(own, eng::Vector3f(at.x(), at.y(), depth));
        const eng::Vector4f colour = paletteColor(colorIndex);
        // The colour is written again only when the palette colour changed, or when the palette
        // changed under a ringed text.
        if (colour.head<3>() != lastColor ||
            (lightRing && drawnOverWorld() && currentPaletteIndex() != lastRingPalette))
            writeColor();
    }
    if (shadow) {
        // The shadow's depth is 0.001 less than this text's, and it is stepped by its parent.
        shadow->depth = depth - 0.001f;
        const eng::Vector2f at = getPosition();
        shadow->setPosition(at.x() + shadowOffset.x(), at.y() + shadowOffset.y());
        shadow->step();
    }
}

void Text::onDestroy()
{
    dropGroup();
    // The shadow runs its own cleanup first, which drops its group.
    if (shadow) {
        shadow->onDestroy();
        // The shadow is an object of the room too: it leaves with its parent.
        shadow->destroy();
    }
    shadow.reset();
}

} // namespace vo
