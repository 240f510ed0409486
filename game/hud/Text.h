#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Hash.h"
#include "engine/Math.h"
#include "game/framework/Object.h"
#include "game/hud/TextBuilder.h"

namespace eng {
class Group;
}

namespace vo {

// One piece of text on screen (object type 1): its mesh is built through the shared text
// builder in a scene group of its own, rebuilt at the next step whenever the text, the font or
// the colour index changed, placed at the object's position every step and recoloured when the
// palette changes. A text may carry a shadow, a second text in colour 1 a little below and
// behind it that follows the setters of its parent.
//
// A text drawn over the world (the "text" pass) edges dark ink with a one-pixel ring in the
// palette's lightest colour, so it reads over dark sky, the space band and the darker
// palettes; light ink keeps its black ring everywhere. Texts on the menu pages (they sit on
// their own panels), shadows and the layers an owner stacks as the outline of another text
// keep their dark ink unringed.
class Text : public Object {
public:
    Text();
    ~Text() override;

    void step() override;
    void onDestroy() override;

    // A new text marks the text (and its shadow) for a rebuild; the same text changes nothing.
    void setText(const std::string& text);
    void setFont(const std::string& shaderPath, const std::string& fontPath, const std::string& pagePath,
                 eng::Hash pass);
    // The plain font shader with "gfx/fonts/<name>.fnt" and its first page, on the menu pass.
    void setMenuFont(const std::string& name);
    // Index into the current palette's eight colours (out of range reads as the nearest).
    void setColor(int index);
    // Moves the object, its group at once, and the shadow to the point plus its offset.
    void setPosition(float x, float y);
    // Shows or hides the built text (and its shadow); a text not built yet is not affected.
    void setVisible(bool visible);
    // Applied at the next rebuild.
    void setAlignment(uint8_t flags);
    // 1: nothing below the sea line shows (the credits rise out of it); any other mode: no cut.
    void setCutoff(int mode);
    // A new, empty shadow text at this position; set text and font after this call. The shadow
    // draws no light ring.
    void addShadow();
    // Off for a text that is the outline or shadow layer of another: its dark ink stays plain.
    void setLightRing(bool on);
    // Above 0: the text is drawn broken into lines at most this many pixels wide (at spaces),
    // from the next rebuild; getText keeps the text as set. The shadow follows.
    void setWrapWidth(int pixels);
    ext::TextSize getSize() const { return size; }
    void rebuild();

    const std::string& getText() const { return text; }
    const std::string& getFontPath() const { return fontPath; }
    int getColor() const { return colorIndex; }
    uint8_t getAlignment() const { return alignment; }
    int getCutoff() const { return cutoffMode; }
    int getWrapWidth() const { return wrapWidth; }
    bool hasLightRing() const { return lightRing; }
    // True when the text is drawn over the world (the heads-up pass), not on a menu page.
    bool drawnOverWorld() const;
    bool isDirty() const { return dirty; }
    std::shared_ptr<eng::Group> getGroup() const { return group.lock(); }
    const std::shared_ptr<Text>& getShadow() const { return shadow; }

    eng::Vector2f shadowOffset{0.0f, 2.0f};

private:
    void writeColor();
    void writeCutoff();
    void dropGroup();

    int cutoffMode = 2;
    std::string text;
    bool dirty = true;
    std::weak_ptr<eng::Group> group;
    int colorIndex = 7;
    std::string shaderPath;
    std::string fontPath;
    std::string pagePath;
    eng::Hash pass;
    ext::TextSize size{0, 0};
    std::shared_ptr<Text> shadow;
    eng::Vector3f lastColor{0.0f, 0.0f, 0.0f};
    // The palette the ring colour was written for: the ring changes only with the palette.
    int lastRingPalette = -1;
    bool lightRing = true;
    uint8_t alignment = ext::TextAlignment::Default;
    int wrapWidth = 0;
};

// The colour a dark text over the world is ringed with: the current palette's lightest colour
// (by luminance), alpha one; all zero without a palette.
eng::Vector4f lightRingColour();

} // namespace vo
