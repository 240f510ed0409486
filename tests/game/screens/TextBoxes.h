#pragma once
// Texts as the player sees them, for the layout tests: the rectangle a string covers (the glyphs'
// ink with its one-pixel ring) laid out with a shipped font the way the text builder lays it out,
// the texts a room shows with their rectangles, and the compartments of a panel sprite of the
// built menu atlas (its field between the rules, its title band), read from the sprite's pixels.
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/MeshFormat.h"
#include "engine/render/StbImage.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/hud/BitmapFont.h"
#include "game/hud/Text.h"
#include "game/hud/TextBuilder.h"
#include "support/TestEnv.h"

namespace textboxes {

// A rectangle in view pixels, right and bottom exclusive. Places are sub-pixel (the pages sit
// a tenth of a pixel off the view), so edges closer than a quarter pixel count as touching.
constexpr float kSlack = 0.25f;

struct Box {
    float left = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::lowest();

    bool empty() const { return left >= right || top >= bottom; }
    bool overlaps(const Box& o) const
    {
        return !empty() && !o.empty() && left + kSlack < o.right && o.left + kSlack < right && top + kSlack < o.bottom &&
               o.top + kSlack < bottom;
    }
    bool inside(const Box& o) const
    {
        return left + kSlack >= o.left && right <= o.right + kSlack && top + kSlack >= o.top &&
               bottom <= o.bottom + kSlack;
    }
    void add(float x, float y)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    Box moved(float dx, float dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    std::string describe() const
    {
        std::ostringstream out;
        out << "[" << left << ".." << right << " x " << top << ".." << bottom << "]";
        return out.str();
    }
};

// A font of the built data root by its base name ("fntm"), read once.
inline const ext::BitmapFont& shippedFont(const std::string& name)
{
    static std::map<std::string, ext::BitmapFont> fonts;
    auto found = fonts.find(name);
    if (found == fonts.end()) {
        ext::BitmapFont font;
        const std::string path = testenv::builtDataDir() + "/gfx/fonts/" + name + ".fnt";
        const ext::BitmapFont::Report report = font.read(testenv::readFile(path));
        EXPECT_TRUE(report.clean()) << report.describe(path);
        found = fonts.emplace(name, std::move(font)).first;
    }
    return found->second;
}

// "gfx/fonts/fntm.fnt" -> "fntm".
inline std::string fontName(const std::string& fontPath)
{
    const size_t slash = fontPath.find_last_of('/');
    std::string name = fontPath.substr(slash == std::string::npos ? 0 : slash + 1);
    const size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Where the glyphs of `text` in the font lie with the text's anchor at (x, y).
inline Box textBox(const std::string& font, const std::string& text, float x, float y, uint8_t alignment,
                   int wrapWidth = 0)
{
    const ext::BitmapFont& shipped = shippedFont(font);
    const std::string laid = wrapWidth > 0 ? ext::TextBuilder::wrap(shipped, text, wrapWidth) : text;
    eng::MeshFormat mesh;
    ext::TextBuilder::layout(shipped, laid, alignment, mesh);
    Box box;
    for (const auto& corner : mesh.positions())
        box.add(x + corner.x(), y + corner.y());
    return box;
}

// One text as shown: what it says, in which font, and where.
struct Shown {
    std::string text;
    std::string font;
    Box box;
    std::string describe() const { return "\"" + text + "\" (" + font + ") over " + box.describe(); }
};

inline Shown shownOf(const vo::Text& text)
{
    const eng::Vector2f at = text.getPosition();
    const std::string font = fontName(text.getFontPath());
    return {text.getText(), font,
            textBox(font, text.getText(), at.x(), at.y(), text.getAlignment(), text.getWrapWidth())};
}

// The texts of the room that show something inside `area`, each once: a text's shadow and the
// dark copies stacked around a text as its outline (the same string in the same font within two
// pixels) belong to the text and are left out.
inline std::vector<Shown> shownTexts(const vo::Room& room, const Box& area)
{
    std::vector<std::shared_ptr<vo::Text>> texts;
    std::set<const vo::Text*> shadows;
    for (const std::weak_ptr<vo::Object>& ref : room.getObjectsOfType(vo::ObjectType::Generic))
        if (auto text = std::dynamic_pointer_cast<vo::Text>(ref.lock()); text && !text->destroyed) {
            texts.push_back(text);
            for (auto s = text->getShadow(); s; s = s->getShadow())
                shadows.insert(s.get());
        }
    std::vector<Shown> shown;
    for (const auto& text : texts) {
        if (shadows.count(text.get()) || text->getText().find_first_not_of(' ') == std::string::npos)
            continue;
        const Shown s = shownOf(*text);
        if (s.box.empty() || !s.box.overlaps(area))
            continue;
        const bool layer = std::any_of(shown.begin(), shown.end(), [&](const Shown& o) {
            return o.text == s.text && o.font == s.font && std::abs(o.box.left - s.box.left) <= 2.0f &&
                   std::abs(o.box.top - s.box.top) <= 2.0f;
        });
        if (!layer)
            shown.push_back(s);
    }
    return shown;
}

// Every pair of shown texts whose rectangles meet, one line each.
inline std::string overlaps(const std::vector<Shown>& shown)
{
    std::string found;
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i].box.overlaps(shown[j].box))
                found += "  " + shown[i].describe() + " meets " + shown[j].describe() + "\n";
    return found;
}

// A sprite of the built menu atlas: its size, pivot and one frame's grey levels (the first
// unless asked for another).
struct MenuSprite {
    int w = 0, h = 0;
    float pivotX = 0.0f, pivotY = 0.0f;
    std::vector<uint8_t> grey;
};

inline MenuSprite menuSprite(const std::string& name, Json::ArrayIndex frame = 0)
{
    struct Atlas {
        Json::Value json;
        std::vector<uint8_t> pixels;
        int width = 0, height = 0;
    };
    static const Atlas atlas = [] {
        Atlas a;
        std::istringstream in(testenv::readFile(testenv::builtDataDir() + "/gfx/menusprites.json"));
        in >> a.json;
        const std::string png = testenv::readFile(testenv::builtDataDir() + "/" + a.json["texture"].asString());
        int channels = 0;
        std::string decoded;
        if (eng::stb::load(reinterpret_cast<const unsigned char*>(png.data()), static_cast<int>(png.size()), &a.width,
                           &a.height, &channels, 64u << 20, decoded) &&
            channels == 1)
            a.pixels.assign(decoded.begin(), decoded.end());
        return a;
    }();
    MenuSprite sprite;
    for (const Json::Value& e : atlas.json["sprites"]) {
        if (e["name"].asString() != name)
            continue;
        sprite.w = e["size"][0].asInt();
        sprite.h = e["size"][1].asInt();
        // Where the batch puts a frame: around its middle, moved by the pivot's offset from it.
        sprite.pivotX = static_cast<float>(sprite.w) * 0.5f + static_cast<float>(e["center"][0].asInt() - sprite.w / 2);
        sprite.pivotY = static_cast<float>(sprite.h) * 0.5f + static_cast<float>(e["center"][1].asInt() - sprite.h / 2);
        if (e["subs"].size() < 2 * frame + 2)
            break;
        const int fx = e["subs"][2 * frame].asInt(), fy = e["subs"][2 * frame + 1].asInt();
        if (atlas.pixels.empty() || fx + sprite.w > atlas.width || fy + sprite.h > atlas.height)
            break;
        for (int y = 0; y < sprite.h; ++y)
            for (int x = 0; x < sprite.w; ++x)
                sprite.grey.push_back(atlas.pixels[static_cast<size_t>(fy + y) * atlas.width + fx + x]);
        return sprite;
    }
    ADD_FAILURE() << "no sprite " << name << " with a frame " << frame << " in the built menu atlas";
    return {};
}

// A panel sprite's first frame as palette indices (-1 empty), placed by its pivot, and the
// places text may take on it: runs of rows whose middle half is mostly one fill colour (a
// field) or another colour (a band, like a title band at least eight rows high), between rules
// of one or two rows; horizontally a place ends at a vertical rule or the frame's rim.
class PanelArt {
public:
    explicit PanelArt(const std::string& name) : name(name)
    {
        const MenuSprite s = menuSprite(name);
        w = s.w;
        h = s.h;
        pivotX = s.pivotX;
        pivotY = s.pivotY;
        index.resize(s.grey.size());
        for (size_t i = 0; i < s.grey.size(); ++i)
            index[i] = s.grey[i] == 0 ? -1 : (s.grey[i] - 16) / 32;
        if (!index.empty())
            classifyRows();
    }

    // The sprite's rectangle when it is drawn at (x, y).
    Box frameAt(float x, float y) const
    {
        return {x - pivotX, y - pivotY, x - pivotX + static_cast<float>(w), y - pivotY + static_cast<float>(h)};
    }

    // The part of that rectangle the sprite draws pixels in.
    Box drawnAt(float x, float y) const
    {
        const Box frame = frameAt(x, y);
        Box drawn;
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                if (at(c, r) >= 0) {
                    drawn.add(frame.left + static_cast<float>(c), frame.top + static_cast<float>(r));
                    drawn.add(frame.left + static_cast<float>(c + 1), frame.top + static_cast<float>(r + 1));
                }
        return drawn;
    }

    // Where on the panel drawn at (x, y) a text of this rectangle may stand: the place holding
    // the box's middle. Empty when the middle lies on a rule or off the panel.
    Box placeFor(const Box& text, float x, float y) const
    {
        const Box frame = frameAt(x, y);
        const int row = static_cast<int>((text.top + text.bottom) * 0.5f - frame.top);
        const int column = static_cast<int>((text.left + text.right) * 0.5f - frame.left);
        if (row < 0 || row >= h || column < 0 || column >= w || kinds[static_cast<size_t>(row)] == Rule)
            return {};
        int top = row, bottom = row;
        const int kind = kinds[static_cast<size_t>(row)];
        while (top > 0 && kinds[static_cast<size_t>(top - 1)] == kind)
            --top;
        while (bottom + 1 < h && kinds[static_cast<size_t>(bottom + 1)] == kind)
            ++bottom;
        // Horizontally: from the middle column out to the first column that is drawn in another
        // colour on every row of the place (a vertical rule, the rim) or left empty.
        const auto blocked = [&](int c) {
            for (int r = top; r <= bottom; ++r) {
                const int fill = fills[static_cast<size_t>(r)];
                if (at(c, r) == fill || (at(c, r) != -1 && isDot(c, r, fill)))
                    return false;
            }
            return true;
        };
        int left = column, right = column;
        while (left > 0 && !blocked(left - 1))
            --left;
        while (right + 1 < w && !blocked(right + 1))
            ++right;
        return {frame.left + static_cast<float>(left), frame.top + static_cast<float>(top),
                frame.left + static_cast<float>(right + 1), frame.top + static_cast<float>(bottom + 1)};
    }

    // The rows of rules, for messages.
    std::string rules() const
    {
        std::string out;
        for (int y = 0; y < h; ++y)
            if (kinds[static_cast<size_t>(y)] == Rule)
                out += std::to_string(y) + " ";
        return out;
    }

    std::string name;

private:
    enum Kind { Rule = 0, Field = 1, Band = 2 };

    int at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? -1 : index[static_cast<size_t>(y) * w + x]; }
    // A lone pixel of another colour in the fill (a weave dot), not part of a line.
    bool isDot(int x, int y, int fill) const
    {
        return at(x - 1, y) == fill && at(x + 1, y) == fill && at(x, y - 1) == fill && at(x, y + 1) == fill;
    }

    // A row is filled when three quarters of its middle half share one colour; filled rows of
    // one colour next to each other form a place, the most common colour's places are fields,
    // the others bands when at least eight rows high; everything else is a rule. Scan lines (rows
    // of another colour every other row of a field, three or more) are part of the field.
    void classifyRows()
    {
        kinds.assign(static_cast<size_t>(h), Rule);
        fills.assign(static_cast<size_t>(h), -1);
        std::map<int, int> rowsOf;
        for (int y = 0; y < h; ++y) {
            std::map<int, int> counts;
            for (int x = w / 4; x < 3 * w / 4; ++x)
                ++counts[at(x, y)];
            const auto top = std::max_element(counts.begin(), counts.end(),
                                              [](const auto& a, const auto& b) { return a.second < b.second; });
            if (top->first >= 0 && top->second * 4 >= (w / 2) * 3) {
                fills[static_cast<size_t>(y)] = top->first;
                ++rowsOf[top->first];
            }
        }
        if (rowsOf.empty())
            return;
        const int field = std::max_element(rowsOf.begin(), rowsOf.end(), [](const auto& a, const auto& b) {
                              return a.second < b.second;
                          })->first;
        const auto fillOf = [&](int y) { return y < 0 || y >= h ? -2 : fills[static_cast<size_t>(y)]; };
        std::vector<bool> inField(static_cast<size_t>(h));
        for (int y = 0; y < h; ++y) {
            const int fill = fillOf(y);
            const bool scanLine = fill >= 0 && fillOf(y - 1) == field && fillOf(y + 1) == field &&
                                  (fillOf(y - 2) == fill || fillOf(y + 2) == fill);
            inField[static_cast<size_t>(y)] = fill == field || scanLine;
        }
        for (int y = 0; y < h;) {
            int end = y;
            const bool field0 = inField[static_cast<size_t>(y)];
            while (end < h && (field0 ? inField[static_cast<size_t>(end)]
                                      : !inField[static_cast<size_t>(end)] && fillOf(end) == fillOf(y)))
                ++end;
            const int fill = fills[static_cast<size_t>(y)];
            const Kind kind = field0 ? Field : fill < 0 ? Rule : end - y >= 8 ? Band : Rule;
            for (int r = y; r < end; ++r)
                kinds[static_cast<size_t>(r)] = kind;
            y = end;
        }
    }

    int w = 0, h = 0;
    float pivotX = 0, pivotY = 0;
    std::vector<int> index;
    std::vector<int> kinds;
    std::vector<int> fills;
};

} // namespace textboxes
