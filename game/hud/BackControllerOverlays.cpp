// The back controller's overlays beside the score: the level line with its badge, and the
// plane's name at the start of a flight.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/render/Shader.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/SpriteBatch.h"
#include "game/framework/Statistics.h"
#include "game/hud/BackController.h"
#include "game/hud/Text.h"
#include "game/hud/TextAlignment.h"
#include "game/hud/TextBuilder.h"

namespace vo {

namespace {

// The level badge: a plain sprite holder of the room.
class LevelBadge : public Object {
public:
    LevelBadge() : Object(ObjectType::Generic) { batch = menuSpriteBatch; }
};

// The level line: main text, progress overlay, five outline copies.
constexpr std::array<std::array<float, 2>, 7> kLevelOffsets{{{{300.0f, 350.0f}},
                                                             {{300.0f, 350.0f}},
                                                             {{300.0f, 349.0f}},
                                                             {{299.0f, 350.0f}},
                                                             {{301.0f, 350.0f}},
                                                             {{299.0f, 352.0f}},
                                                             {{301.0f, 352.0f}}}};

// The plane name: six outline copies, then the name in front.
constexpr std::array<std::array<float, 2>, 7> kPlaneNameOffsets{
    {{{0.0f, -1.0f}}, {{-1.0f, 0.0f}}, {{1.0f, 0.0f}}, {{-1.0f, 2.0f}}, {{1.0f, 2.0f}}, {{0.0f, 2.0f}}, {{0.0f, 0.0f}}}};

} // namespace

std::string BackController::levelLineText(int level, uint32_t scoreToNextLevel)
{
    const int64_t target = static_cast<int64_t>(level) * 13000 - 9000;
    std::string line = "LEVEL " + std::to_string(level);
    if (static_cast<int64_t>(scoreToNextLevel) < target)
        line += " - " + std::to_string(scoreToNextLevel) + "/" + std::to_string(target);
    else
        line += " - MAX!";
    return line;
}

size_t BackController::levelLineLit(size_t length, int level, uint32_t scoreToNextLevel)
{
    const int64_t target = static_cast<int64_t>(level) * 13000 - 9000;
    if (target <= 0)
        return length;
    const double lit = static_cast<double>(static_cast<float>(length) * static_cast<float>(scoreToNextLevel) /
                                           static_cast<float>(target));
    return static_cast<size_t>(std::clamp(lit, 0.0, static_cast<double>(length)));
}

int BackController::levelBadgeFrame(int level, int frames) { return std::clamp(level - 1, 0, std::max(frames - 1, 0)); }

void BackController::showLevelBadges()
{
    if (!statistics)
        return;
    const StatisticsBlock& block = statistics->getBlock();
    const int level = block.currentLevel;
    const std::string line = levelLineText(level, block.scoreToNextLevel);

    if (levelTexts[0].expired()) {
        std::shared_ptr<Room> room = currentRoom;
        if (!room)
            return;
        const eng::Vector2f origin = room->getViewOrigin();
        std::shared_ptr<LevelBadge> badge = room->create<LevelBadge>(origin + eng::Vector2f(215.0f, 357.0f));
        badge->depth = 0.75f;
        badge->setSprite("level_badges");
        levelBadge = badge;
        for (size_t i = 0; i < levelTexts.size(); ++i) {
            std::shared_ptr<Text> text = room->create<Text>(origin.x() + kLevelOffsets[i][0] - 68.0f,
                                                            origin.y() + kLevelOffsets[i][1] - 5.0f);
            if (i == 1 || i == 3 || i == 4)
                text->addShadow();
            text->setMenuFont("fntm");
            text->setText(line);
            text->setAlignment(ext::TextAlignment::Left | ext::TextAlignment::Top);
            text->depth = 0.515f;
            text->setColor(1);
            levelTexts[i] = text;
        }
        if (std::shared_ptr<Text> main = levelTexts[0].lock()) {
            main->setColor(3);
            main->depth = 0.5155f;
        }
        if (std::shared_ptr<Text> lit = levelTexts[1].lock()) {
            lit->setText(line.substr(0, levelLineLit(line.size(), level, block.scoreToNextLevel)));
            lit->setColor(7);
            lit->depth = 0.516f;
        }
        return;
    }
    if (std::shared_ptr<Object> badge = levelBadge.lock())
        badge->drawSprite(levelBadgeFrame(level, badge->getSpriteFrameCount()));
}

void BackController::stepLevelLine()
{
    showLevelBadges();
    for (const std::weak_ptr<Text>& entry : levelTexts)
        if (std::shared_ptr<Text> text = entry.lock())
            text->step();
    if (std::shared_ptr<Object> badge = levelBadge.lock())
        badge->step();
}

void BackController::detachGroup()
{
    if (std::shared_ptr<eng::Group> own = ownGroup.lock())
        own->detachFromParent();
}

void BackController::updatePlaneText()
{
    std::shared_ptr<Room> room = currentRoom;
    if (!room || room->count(ObjectType::Player) == 0)
        return;
    std::shared_ptr<eng::Group> own = ownGroup.lock();
    std::shared_ptr<eng::Group> group = planeTextGroup.lock();
    if (!group && !planeTextLeaving && own) {
        if (!scene)
            return;
        const std::string name =
            gameData ? gameData->getPlaneName(flightParts[1], flightParts[0], flightParts[2]).name : "???";
        const std::string quoted = "\"" + name + "\"";
        group = scene->addComponent<eng::Group>(own, "plane text");
        planeTextGroup = group;
        if (!group)
            return;
        group->require<eng::Transform>();
        const Palette palette = getCurrentPalette();
        for (size_t i = 0; i < kPlaneNameOffsets.size(); ++i) {
            std::shared_ptr<eng::Group> child = scene->addComponent<eng::Group>(group, "plane text");
            if (!child)
                continue;
            child->require<eng::Transform>();
            ext::TextSize size{0, 0};
            if (textBuilder)
                size = textBuilder->build(child, resourceManager, quoted, "gfx/shaders/font.shader",
                                          "gfx/fonts/fntm.fnt", "gfx/fonts/fntm_0.png", eng::Hash("text"),
                                          ext::TextAlignment::Left | ext::TextAlignment::Top);
            const bool front = i + 1 == kPlaneNameOffsets.size();
            const size_t colourIndex = front ? 7 : 1;
            eng::Vector4f colour = colourIndex < palette.size() ? palette[colourIndex] : eng::Vector4f(1, 1, 1, 1);
            colour.w() = 1.0f;
            if (std::shared_ptr<eng::Shader> shader = child->getComponent<eng::Shader>()) {
                shader->setUniform("textColor", colour);
                // The copies behind are the name's outline; the name in front rings dark ink light.
                if (front)
                    shader->setUniform("lightRing", lightRingColour());
            }
            const float x = kPlaneNameOffsets[i][0] - static_cast<float>(size.x() / 2);
            const float y = kPlaneNameOffsets[i][1] - static_cast<float>(size.y());
            eng::setPosition(child, eng::Vector3f(x, y, front ? 1.0f : 0.99f));
        }
    } else if (group) {
        const eng::Vector2f origin = room->getViewOrigin();
        eng::setPosition(group, eng::Vector3f(origin.x() + 300.0f,
                                              origin.y() + static_cast<float>(planeTextOffset) + 400.0f - 10.0f, 0.0f));
        if (planeTextLeaving)
            planeTextOffset += 10;
        else if (planeTextOffset > 0)
            planeTextOffset -= 10;
    }
}

} // namespace vo
