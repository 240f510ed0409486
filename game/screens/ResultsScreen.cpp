/*
 * Builds the results page and runs it one step at a time. onCreate makes the page's sprite
 * holders, mission panels, text groups and prompts, then opens the first pending notice. step
 * slides the page toward its resting place. It then either lets a shown panel be dismissed or acts
 * on navigation, and draws or places every part at the page origin plus the slide offset. Text
 * groups hang under the page's own group and are built once. The best-score texts are rebuilt
 * whenever the play mode changes. The destructor tears down everything the page made.
 */
#include "game/screens/ResultsScreen.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Hash.h"
#include "engine/render/Shader.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/framework/AudioController.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/PlayerController.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/framework/Statistics.h"
#include "game/hud/BackController.h"
#include "game/hud/Text.h"
#include "game/hud/TextBuilder.h"
#include "game/screens/MissionBlock.h"
#include "game/screens/MissionUnlockMsg.h"
#include "game/screens/SaveNotice.h"
#include "game/screens/ScreenKit.h"

namespace vo {

namespace {

constexpr const char* kFontShader = "gfx/shaders/font.shader";
constexpr const char* kBigFont = "gfx/fonts/fntb";
constexpr const char* kMenuFont = "gfx/fonts/fntm";
constexpr float kHeadingZ = 0.8f;

// Takes a palette colour with its alpha forced to 1. Out-of-range indexes are clamped, so index 9
// in an 8-colour palette gives colour 7 and -2 gives colour 0. An empty palette gives opaque
// black.
eng::Vector4f opaque(int index)
{
    const Palette palette = getCurrentPalette();
    if (palette.empty())
        return eng::Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
    eng::Vector4f colour = palette[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(palette.size()) - 1))];
    colour.w() = 1.0f;
    return colour;
}

// Locks a weak group reference and does nothing if the group is already gone. place below works
// the same way.
void detach(const std::weak_ptr<eng::Group>& ref)
{
    if (std::shared_ptr<eng::Group> group = ref.lock())
        group->detachFromParent();
}

void place(const std::weak_ptr<eng::Group>& ref, float x, float y, float z)
{
    if (std::shared_ptr<eng::Group> group = ref.lock())
        eng::setPosition(group, eng::Vector3f(x, y, z));
}

// The high score of whichever play mode the game data currently selects. It is 0 without
// statistics; without game data the normal mode's score is used.
int32_t bestScore()
{
    if (!statistics)
        return 0;
    const bool sfmt = gameData && gameData->sfmt();
    return sfmt ? statistics->getBlock().highScoreSFMT : statistics->getBlock().highScore;
}

// A byte of the save record, or 0 when there is no game data. The caller's index is not checked
// here.
uint8_t saveByte(size_t index) { return gameData ? gameData->record()[index] : uint8_t{0}; }

} // namespace

const std::array<ResultsScreen::Heading, 3>& ResultsScreen::headings()
{
    // Built on first use and shared by every page. Entry i is the heading for headingGroups[i].
    static const std::array<Heading, 3> all{{
        {"RESULT group", "RESULT", kBigFont, 7, eng::Vector2f(258.0f, 103.0f)},
        {"stats group", "STATS", kMenuFont, 5, eng::Vector2f(194.0f, 116.0f)},
        {"hangar group", "HANGAR", kMenuFont, 5, eng::Vector2f(360.0f, 116.0f)},
    }};
    return all;
}

ResultsScreen::ResultsScreen()
{
    // All text groups of the page hang under this group. Without a scene it stays empty, and
    // buildText then makes nothing.
    if (scene)
        pageGroup = scene->addComponent<eng::Group>(scene->getRootGroup(), "ResultsScreen shitGrouper");
}

ResultsScreen::~ResultsScreen()
{
    for (const std::weak_ptr<MissionBlock>& ref : missionPanels)
        if (std::shared_ptr<MissionBlock> panel = ref.lock())
            panel->destroy();
    for (const std::weak_ptr<eng::Group>& heading : headingGroups)
        detach(heading);
    // A part may be null when onCreate returned early without a room.
    for (const std::shared_ptr<Object>& part : {keyIcons, headerPanel, bodyIcon, engineIcon, weaponIcon})
        if (part)
            part->destroy();
    // The marker goes with the page: left to the projector's screen clean-up it would stay
    // up, blinking, over the hangar and the statistics page.
    if (newMarker)
        newMarker->destroy();
    // Each score text exists twice, copies 0 and 1, and every copy is detached.
    for (size_t i = 0; i < 2; ++i)
        for (const auto* groups : {&lastLabel, &lastValue, &bestLabel, &bestValue})
            detach((*groups)[i]);
    for (std::shared_ptr<Text>* prompt : {&launchPrompt, &modePrompt, &hangarPrompt, &statsPrompt})
        if (*prompt) {
            (*prompt)->destroy();
            // Reset so the prompt is not destroyed a second time through this pointer.
            prompt->reset();
        }
    // Detached last, after its child text groups have been detached one by one.
    detach(pageGroup);
}

std::shared_ptr<MissionBlock> ResultsScreen::getMissionPanel(int i) const
{
    // Out-of-range indexes, and panels already gone, give null.
    return i >= 0 && i < 3 ? missionPanels[static_cast<size_t>(i)].lock() : nullptr;
}

std::shared_ptr<eng::Group> ResultsScreen::buildText(const std::string& name, const std::string& text,
                                                     const std::string& font, int colour)
{
    // Null when there is no scene or the page group is gone. Callers store the result as a weak
    // reference and treat an empty one as absent.
    std::shared_ptr<eng::Group> owner = pageGroup.lock();
    if (!scene || !owner)
        return nullptr;
    std::shared_ptr<eng::Group> group = scene->addComponent<eng::Group>(owner, name);
    if (!group)
        return nullptr;
    group->require<eng::Transform>();
    if (textBuilder)
        textBuilder->build(group, resourceManager, text, kFontShader, font + ".fnt", font + "_0.png",
                           eng::Hash("menu"), ext::TextAlignment::Left | ext::TextAlignment::Top);
    if (const auto shader = group->getComponent<eng::Shader>())
        shader->setUniform("textColor", opaque(colour));
    // Parked at y 3000, out of view, until placeScores or step gives it its real place.
    eng::setPosition(group, eng::Vector3f(0.0f, 3000.0f, 0.0f));
    return group;
}

void ResultsScreen::onCreate()
{
    depth = 0.5115f;
    // Copied once here, so a better build recorded while the page is up is not shown until the
    // page is made again.
    if (statistics)
        bestBuild = statistics->getBestBuild();
    // Without a room no part is made; step checks each part or group for null before using it.
    if (!currentRoom)
        return;
    Room& room = *currentRoom;

    keyIcons = ScreenKit::makePart(batch, "btns_keyboard_lrudf", 0.5115f);
    headerPanel = ScreenKit::makePart(batch, "title_bg_panel", 0.511f);
    // The "new" marker counts with the screens.
    newMarker = ScreenKit::makeScreenPart(batch, "new_blink", 0.6115f);

    const eng::Vector2f v = ScreenKit::pageOrigin();
    for (size_t i = 0; i < missionPanels.size(); ++i) {
        // Made 1000 px right of and 1900 px below the place step gives them, so they stay out of
        // view until the first step.
        std::shared_ptr<MissionBlock> panel =
            room.create<MissionBlock>(v.x() + 1168.0f, v.y() + 2136.0f + 32.0f * static_cast<float>(i));
        missionPanels[i] = panel;
        if (statistics)
            panel->setMission(statistics->activeMission(static_cast<int>(i)));
    }

    bodyIcon = ScreenKit::makePart(batch, "plane_icon_body", 0.5116f);
    engineIcon = ScreenKit::makePart(batch, "plane_icon_engine", 0.51165f);
    weaponIcon = ScreenKit::makePart(batch, "plane_icon_weapon", 0.5115f);

    for (size_t i = 0; i < headingGroups.size(); ++i) {
        const Heading& heading = headings()[i];
        headingGroups[i] = buildText(heading.group, heading.text, heading.font, heading.colour);
    }

    const int32_t previous = statistics ? statistics->getBlock().previousScore : 0;
    for (size_t i = 0; i < 2; ++i) {
        // Copy 0 is in colour 7 and copy 1 in colour 1; placeScores puts copy 1 two pixels lower
        // and at a lower z.
        const int colour = i == 0 ? 7 : 1;
        const std::string n = std::to_string(i);
        lastLabel[i] = buildText("LAST " + n, "LAST:", kBigFont, colour);
        lastValue[i] = buildText("LAST score " + n, toZeroPaddedString(previous, 8), kBigFont, colour);
        bestLabel[i] = buildText("BEST " + n, "BEST:", kBigFont, colour);
    }
    // Built apart from the other score texts because switchMode rebuilds just these.
    buildBestScores();

    auto prompt = [&room](float x, float y, const std::string& text) {
        std::shared_ptr<Text> made = room.create<Text>(x, y);
        made->addShadow();
        made->setFont(kFontShader, std::string(kMenuFont) + ".fnt", std::string(kMenuFont) + "_0.png",
                      eng::Hash("menu"));
        made->setColor(7);
        made->setText(text);
        return made;
    };
    launchPrompt = prompt(v.x(), v.y(), "PRESS      LAUNCH");
    launchPrompt->setPosition(v.x() + 492.0f, v.y() + 345.0f);
    hangarPrompt = prompt(v.x(), v.y(), "PRESS      HANGAR");
    hangarPrompt->setPosition(v.x() + 492.0f, v.y() + 307.0f);
    statsPrompt = prompt(v.x(), v.y(), "PRESS      STATS");
    statsPrompt->setPosition(v.x() + 492.0f, v.y() + 326.0f);
    // Starts blank; step sets its text and place only while the second play mode is unlocked, so
    // otherwise it stays " ".
    modePrompt = prompt(0.0f, 0.0f, " ");

    // The first pending notice or unlock event opens as soon as the page is made, before any step.
    showNextEvent();
    placeScores(v);
}

void ResultsScreen::buildBestScores()
{
    // The old groups must be detached first, because each group holds its digits as built and
    // cannot be changed afterwards.
    const int32_t best = bestScore();
    for (size_t i = 0; i < 2; ++i) {
        detach(bestValue[i]);
        bestValue[i] = buildText("BEST score " + std::to_string(i), toZeroPaddedString(best, 8), kBigFont,
                                 i == 0 ? 7 : 1);
    }
}

bool ResultsScreen::showNextEvent()
{
    if (!currentRoom)
        return false;
    // A save that failed since the player was last told comes before the announcements.
    if (gameData && gameData->takeSaveFailure()) {
        currentMessage = SaveNotice::show(SaveNotice::notSaved());
        return true;
    }
    if (!statistics)
        return false;
    const UnlockEvent event = statistics->popUnlockEvent();
    if (event.isEmpty())
        return false;
    std::shared_ptr<MissionUnlockMsg> message = currentRoom->create<MissionUnlockMsg>(0.0f, 0.0f);
    currentMessage = message;
    const std::string none;
    // The four texts are empty; the panel shows the event itself and asks for fire.
    message->showEvent(event, none, none, none, none, true);
    return true;
}

void ResultsScreen::placeScores(const eng::Vector2f& o)
{
    for (size_t i = 0; i < 2; ++i) {
        // Copy 1 sits 2 px lower at z 0.6 under copy 0 at z 0.8.
        const float dy = i == 0 ? 0.0f : 2.0f;
        const float z = i == 0 ? 0.8f : 0.6f;
        place(lastLabel[i], o.x() + 201.0f, o.y() + 149.0f + dy, z);
        place(lastValue[i], o.x() + 275.0f, o.y() + 149.0f + dy, z);
        place(bestLabel[i], o.x() + 201.0f, o.y() + 183.0f + dy, z);
        place(bestValue[i], o.x() + 275.0f, o.y() + 183.0f + dy, z);
    }
}

void ResultsScreen::switchMode()
{
    if (!gameData)
        return;
    // Toggles the mode flag between 0 and 1. The new groups from buildBestScores are placed by
    // placeScores later in the same step.
    gameData->sfmt() = gameData->sfmt() ? 0 : 1;
    ScreenKit::playSound(Sound::Swap);
    buildBestScores();
}

void ResultsScreen::step()
{
    // The origin uses the offset before this step's reduction. Entering from -100 draws the page
    // at -100, -70, -40 and -10, then 0, because an offset under 30 snaps to 0.
    const eng::Vector2f o = ScreenKit::pageOrigin() + eng::Vector2f(static_cast<float>(slideOffset), 0.0f);
    if (std::abs(slideOffset) < 30)
        slideOffset = 0;
    else
        slideOffset += slideOffset < 0 ? 30 : -30;

    // Read once and used both to dismiss a panel and to switch the mode.
    const bool fireReleased = playerController && playerController->isFireReleased();
    bool panelShowing = false;
    if (std::shared_ptr<MissionUnlockMsg> message = currentMessage.lock()) {
        panelShowing = true;
        if (fireReleased) {
            message->destroy();
            currentMessage.reset();
            // After a dismissal, panelShowing says whether another panel opened. One panel goes
            // per release, and further events wait for further releases.
            panelShowing = showNextEvent();
        }
    } else if (upPressed()) {
        destroy();
        if (std::shared_ptr<PageHost> owner = projector.lock())
            owner->close();
    } else if (slideOffset == 0) {
        if (rightPressed()) {
            if (gameData && gameData->isHangarUnlocked()) {
                destroy();
                if (std::shared_ptr<PageHost> owner = projector.lock())
                    owner->showScreen(PageHost::Hangar);
            } else {
                ScreenKit::playSound(Sound::Deny);
                // A bump: the next step draws the page 5 px right, then the offset snaps back to 0
                // because 5 is under 30.
                slideOffset += 5;
            }
        }
        if (leftPressed()) {
            destroy();
            if (std::shared_ptr<PageHost> owner = projector.lock())
                owner->showScreen(PageHost::Stats);
        }
    }

    for (size_t i = 0; i < headingGroups.size(); ++i) {
        const eng::Vector2f at = o + headings()[i].at;
        place(headingGroups[i], at.x(), at.y(), kHeadingZ);
    }
    if (headerPanel) {
        const eng::Vector2f at = o + bannerOffset();
        headerPanel->setPosition(at.x(), at.y());
        headerPanel->drawSprite(0);
    }
    auto key = [this](float x, float y, int frame) {
        if (!keyIcons)
            return;
        keyIcons->setPosition(x, y);
        keyIcons->drawSprite(frame);
    };
    key(o.x() + 184.0f, o.y() + 123.0f, 0);
    key(o.x() + 416.0f, o.y() + 123.0f, 1);

    if (bodyIcon && engineIcon && weaponIcon) {
        // Frame 5 of each icon is drawn for the flown parts when no BackController exists.
        std::array<uint8_t, 3> flown{{5, 5, 5}};
        if (std::shared_ptr<BackController> back = BackController::instance.lock())
            flown = back->flightParts;
        const std::array<int, 3> best{{static_cast<int>(bestBuild[0]), static_cast<int>(bestBuild[1]),
                                       static_cast<int>(bestBuild[2])}};
        const std::array<Object*, 3> planeIcons{{bodyIcon.get(), engineIcon.get(), weaponIcon.get()}};
        for (size_t k = 0; k < 3; ++k) {
            // Each icon is drawn twice per step: the flown part beside LAST (y 167) and the best
            // build's part beside BEST (y 201).
            planeIcons[k]->setPosition(o.x() + 179.0f, o.y() + 167.0f);
            planeIcons[k]->drawSprite(flown[k]);
            planeIcons[k]->setPosition(o.x() + 179.0f, o.y() + 201.0f);
            planeIcons[k]->drawSprite(best[k]);
        }
    }
    for (size_t i = 0; i < missionPanels.size(); ++i)
        if (std::shared_ptr<MissionBlock> panel = missionPanels[i].lock())
            panel->setPosition(o.x() + 168.0f, o.y() + 236.0f + 32.0f * static_cast<float>(i));

    if (gameData && gameData->isSfmtUnlocked()) {
        // The room count also blocks the switch while any unlock-message panel is in the room,
        // including ones this page did not open.
        if (fireReleased && !panelShowing && currentRoom && currentRoom->count(ObjectType::MissionUnlockMsg) == 0)
            switchMode();
        if (modePrompt) {
            modePrompt->setText(gameData->sfmt() ? "PRESS      NORMAL" : "PRESS      SFMT");
            modePrompt->setPosition(o.x() + 480.0f, o.y() + 363.0f);
        }
        // keyIcons is one holder, moved and drawn once per key image, with a different frame for
        // each prompt.
        key(o.x() + 524.0f, o.y() + 371.0f, 4);
    }

    placeScores(o);

    if (launchPrompt)
        launchPrompt->setPosition(o.x() + 480.0f, o.y() + 344.0f);
    key(o.x() + 524.0f, o.y() + 352.0f, 2);
    if (hangarPrompt)
        hangarPrompt->setPosition(o.x() + 480.0f, o.y() + 325.0f);
    key(o.x() + 524.0f, o.y() + 333.0f, 1);
    if (statsPrompt)
        statsPrompt->setPosition(o.x() + 480.0f, o.y() + 306.0f);
    key(o.x() + 524.0f, o.y() + 314.0f, 0);

    blinkCounter += 1;
    if (newMarker) {
        newMarker->setPosition(o.x() + 393.0f, o.y() + 126.0f);
        const int frames = newMarker->getSpriteFrameCount();
        // Shown while the hangar is open and its visited byte is still 0. The frame cycles with
        // the counter, e.g. 10 % 4 gives frame 2. Checking frames > 0 first keeps the modulo off
        // zero.
        if (gameData && gameData->isHangarUnlocked() && saveByte(GameData::kHangarVisited) == 0 && frames > 0)
            newMarker->drawSprite(static_cast<int>(blinkCounter % static_cast<uint32_t>(frames)));
    }
}

} // namespace vo
