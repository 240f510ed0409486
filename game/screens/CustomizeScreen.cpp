/*
 * Runs the hangar page where the player picks a weapon, body and engine on three rotating drums of
 * cards. onCreate makes the sprite parts and text objects and loads the current selection into
 * values (weapon, body, engine, with card 0 meaning random). step then redraws everything each
 * frame relative to a sliding page origin and hands input either to the page level or to the part
 * rows. Changing a card re-chooses the active missions shown in three MissionBlock panels, and
 * confirming writes the cards back to the statistics. The parts and texts are destroyed with this
 * object.
 */
#include "game/screens/CustomizeScreen.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Hash.h"
#include "engine/Random.h"
#include "engine/platform/StaticController.h"
#include "game/framework/AudioController.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/InputBindings.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/hud/Text.h"
#include "game/player/BodyData.h"
#include "game/player/EngineData.h"
#include "game/player/WeaponData.h"
#include "game/screens/MissionBlock.h"
#include "game/screens/MissionUnlockMsg.h"
#include "game/screens/ScreenKit.h"

namespace vo {

namespace {

// The pad button that also turns a drum left.
constexpr int kExtraLeftButton = 35;
// Drum radius before zoom; the open row widens it by half.
constexpr float kRadius = 52.0f;
constexpr float kAngleStep = 0.6977778f; // 6.28 / 9
// Vertical offsets of the weapon, body and engine drums from the middle of the view.
constexpr std::array<float, 3> kDrumOffsets{{-60.0f, -20.0f, 20.0f}};
// Where each category's flags start among the statistics' part-used flags.
constexpr std::array<size_t, 3> kPartUsedGroup{{0, 16, 8}};

// Maps a layer to a depth: layer -23 gives 0.5115 and each unit lower adds 0.0005, so layer -33
// gives 0.5165.
float depthOf(float layer) { return (layer - 1000.0f) * -0.0005f; }

std::shared_ptr<ext::StaticController> input() { return ext::StaticController::current.lock(); }

// Each input helper reads the current controller and is false when there is none.
bool firePressed()
{
    std::shared_ptr<ext::StaticController> in = input();
    return in && (in->wasKeyPressed(inputBindings.fire) || in->wasJoystickButtonPressed(inputBindings.fireButton) ||
                  in->axisRoseAbove(0, inputBindings.fireAxis, -0.4f));
}

bool downPressed()
{
    std::shared_ptr<ext::StaticController> in = input();
    return in && (in->wasKeyPressed(inputBindings.down) || in->wasJoystickButtonPressed(inputBindings.downButton) ||
                  in->axisFellBelow(0, inputBindings.downUpAxis, 0.4f));
}

// The part rows take Left and Right on the opposite axis pair to the page level.
bool rowLeftPressed()
{
    std::shared_ptr<ext::StaticController> in = input();
    return in && (in->wasKeyPressed(inputBindings.left) || in->wasJoystickButtonPressed(kExtraLeftButton) ||
                  in->wasJoystickButtonPressed(inputBindings.leftButton) ||
                  in->axisRoseAbove(0, inputBindings.leftRightAxis, -0.4f));
}

bool rowRightPressed()
{
    std::shared_ptr<ext::StaticController> in = input();
    return in && (in->wasKeyPressed(inputBindings.right) || in->wasJoystickButtonPressed(inputBindings.rightButton) ||
                  in->axisFellBelow(0, inputBindings.leftRightAxis, 0.4f));
}

bool pausePressed()
{
    std::shared_ptr<ext::StaticController> in = input();
    return in && in->wasKeyPressed(inputBindings.pause);
}

// The name of part `index` of a category (0 weapon, 1 body, 2 engine).
std::string partName(int category, int index)
{
    if (!gameData)
        return "";
    switch (category) {
    case 0: return gameData->getWeaponName(index);
    case 1: return gameData->getBodyName(index);
    default: return gameData->getEngineName(index);
    }
}

// The "name" and "descr" of the part's record in the player data.
std::pair<std::string, std::string> partRecord(int category, int index)
{
    // Looks the record up by name on every call; partText caches the result.
    const std::string name = partName(category, index);
    switch (category) {
    case 0: {
        const WeaponData data = loadWeaponData(name);
        return {data.name, data.descr};
    }
    case 1: {
        const BodyData data = loadBodyData(name);
        return {data.name, data.descr};
    }
    default: {
        const EngineData data = loadEngineData(name);
        return {data.name, data.descr};
    }
    }
}

const char* const kCategoryLabels[3] = {"WEAPON: ", "BODY: ", "ENGINE: "};

// Pixels a part's description may take before it goes on to the next line.
constexpr int kDescriptionWidth = 178;

} // namespace

CustomizeScreen::CustomizeScreen() = default;

CustomizeScreen::~CustomizeScreen()
{
    // Panels are held weakly and destroyed only if still alive; texts are hidden before being
    // destroyed.
    for (const std::weak_ptr<MissionBlock>& ref : missionPanels)
        if (std::shared_ptr<MissionBlock> panel = ref.lock())
            panel->destroy();
    for (const std::shared_ptr<Text>& text : texts)
        if (text) {
            text->setVisible(false);
            text->destroy();
        }
    // When the room was clearing, the destroy event did not run: the parts go now.
    destroyParts();
}

bool CustomizeScreen::isCardUnlocked(uint32_t unlockMask, int category, int card)
{
    if (category < 0 || category > 2 || card < 0 || card >= kCardCount)
        return false;
    // Each category owns one byte of the mask starting at bit 8 * category; card 0 reads bit 4 and
    // card n reads bit n - 1, so body card 3 reads bit 10.
    const int bit = card == 0 ? 4 : card - 1;
    return (unlockMask >> (8 * category + bit)) & 1u;
}

int CustomizeScreen::cardFrame(float facing, bool unlocked, int card, int chosen)
{
    // A card facing away shows the back, frame 0; locked cards show 3, or 4 for the sixth card;
    // unlocked ones show 2 when chosen and 1 otherwise.
    if (facing < 0.0f)
        return 0;
    if (!unlocked)
        return card == kSixthCard ? 4 : 3;
    return card == chosen ? 2 : 1;
}

bool CustomizeScreen::canConfirm(int weapon, int body, int engine)
{
    // The sixth card must be taken in all three categories or in none; a mix cannot be confirmed.
    const int sixth = (weapon == kSixthCard) + (body == kSixthCard) + (engine == kSixthCard);
    return sixth == 0 || sixth == 3;
}

std::shared_ptr<MissionBlock> CustomizeScreen::getMissionPanel(int i) const
{
    // Out-of-range indices and panels already gone give null.
    return i >= 0 && i < 3 ? missionPanels[static_cast<size_t>(i)].lock() : nullptr;
}

eng::Vector2f CustomizeScreen::pageOrigin() const
{
    const eng::Vector2f o = ScreenKit::pageOrigin();
    // pageOffset is negative while the page slides in and briefly positive after a bump.
    return eng::Vector2f(o.x() + static_cast<float>(pageOffset), o.y());
}

void CustomizeScreen::onCreate()
{
    if (gameData)
        gameData->record()[GameData::kHangarVisited] = 1;
    layer = -23.0f;
    depth = depthOf(layer);
    setSprite("customize_machinecenter");

    if (statistics) {
        const uint8_t* selected = statistics->selectedParts();
        // The statistics store body, engine, weapon; values keeps weapon, body, engine, the drum
        // order.
        values = {{cardOfPart(selected[2]), cardOfPart(selected[0]), cardOfPart(selected[1])}};
    }
    if (!currentRoom)
        return;

    // Each part sits k layers below the screen, e.g. the button prompts at 10 layers, which gives
    // it a larger depth.
    auto part = [this](const char* sprite, float k) { return ScreenKit::makePart(batch, sprite, depthOf(layer - k)); };
    machineBottom = part("customize_machinebtm", 0.0f);
    machineTop = part("customize_machinetop", 0.0f);
    machineTop->setScale(1.0f, -1.0f);
    rightScreen = part("customize_scr_right", 0.0f);
    cards = part("customize_buttons", 0.0f);
    drumChain = part("customize_buttons_chain", 0.0f);
    icons[0] = part("customize_weapons", 0.0f);
    icons[1] = part("customize_bodies", 0.0f);
    icons[2] = part("customize_engines", 0.0f);
    newMark = part("new_blink", 1.0f);
    buttonPrompts = part("btns_keyboard_lrudf", 10.0f);

    struct TextLayout {
        TextIndex index;
        float x, y;
        const char* font;
        int colour;
        float depth; // 0: the text's own
        const char* text;
    };
    // Rows are created in order; PlaneNameLeft and PlaneNameRight sit one unit to either side of
    // and below the name, in colour 1 at depth 0.51, forming its outline.
    static const TextLayout kTexts[] = {
        {LaunchPrompt, 483, 356, "fntm", 7, 0, "PRESS      LAUNCH"},
        {ResultsPrompt, 483, 337, "fntm", 7, 0, "PRESS      RESULT"},
        {Title, 265, 257, "fntmb", 7, 0, "CUSTOMIZE"},
        {PlaneName, 404, 114, "fntmb", 5, 0, "[txt_planeName]"},
        {PlaneNameLeft, 403, 113, "fntmb", 1, 0.51f, "[txt_planeName]"},
        {PlaneNameRight, 405, 113, "fntmb", 1, 0.51f, "[txt_planeName]"},
        {WeaponLine, 417, 144, "fntmb", 7, 0, ""},
        {BodyLine, 417, 162, "fntmb", 7, 0, ""},
        {EngineLine, 417, 180, "fntmb", 7, 0, ""},
        {RowName, 417, 144, "fntmb", 7, 0, ""},
        {RowDescription, 417, 162, "fntm", 5, 0, ""},
        {ConfirmPrompt, 483, 356, "fntm", 7, 0, "PRESS      CONFIRM"},
    };
    const eng::Vector2f o = ScreenKit::pageOrigin();
    for (const TextLayout& layout : kTexts) {
        std::shared_ptr<Text> text = currentRoom->create<Text>(o.x() + layout.x, o.y() + layout.y);
        text->addShadow();
        const std::string font = std::string("gfx/fonts/") + layout.font;
        text->setFont("gfx/shaders/font.shader", font + ".fnt", font + "_0.png", eng::Hash("menu"));
        text->setColor(layout.colour);
        if (layout.depth > 0.0f)
            text->depth = layout.depth;
        text->setText(layout.text);
        if (layout.index == RowDescription)
            text->setWrapWidth(kDescriptionWidth); // from x = 417 to the view's right edge, in lines
        texts[static_cast<size_t>(layout.index)] = text;
        // anchors keep each text's home position so step can shift it by pageOffset.
        anchors[static_cast<size_t>(layout.index)] = text->getPosition();
    }
    refreshMissionPanels();
}

void CustomizeScreen::refreshMissionPanels()
{
    if (!statistics)
        return;
    // Card 0 (random) maps to part 5 and card n to part n - 1; the triple is ordered body, engine,
    // weapon.
    auto partOf = [](int8_t value) { return value == 0 ? uint8_t{5} : static_cast<uint8_t>(value - 1); };
    const uint8_t triple[3] = {partOf(values[1]), partOf(values[2]), partOf(values[0])};
    statistics->chooseActiveMissions(triple);
    if (!currentRoom)
        return;
    const eng::Vector2f o = ScreenKit::pageOrigin();
    for (size_t i = 0; i < missionPanels.size(); ++i) {
        std::shared_ptr<MissionBlock> panel = missionPanels[i].lock();
        if (!panel) {
            // New panels start at a far-off position; step moves them below the page each frame.
            panel = currentRoom->create<MissionBlock>(o.x() + 1168.0f, o.y() + 2136.0f + 32.0f * static_cast<float>(i));
            missionPanels[i] = panel;
        }
        panel->setMission(statistics->activeMission(static_cast<int>(i)));
    }
}

void CustomizeScreen::printLaunchTable()
{
    std::printf("Printing all PLanes: weapon, body, engine format \n\r");
    for (int b = 0; b < 5; ++b)
        for (int e = 0; e < 5; ++e)
            for (int w = 0; w < 5; ++w) {
                // Builds are indexed with eight slots per engine and 64 per body: weapon 2, body
                // 1, engine 3 gives 64 + 24 + 2 = 90; only parts 0 to 4 are listed.
                const int build = b * 64 + e * 8 + w;
                const uint32_t games =
                    statistics ? statistics->getBlock().builds[static_cast<size_t>(build)].games : 0u;
                std::printf("vromertype %i , aka: %i - %i - %i - times launched: %i \n\r", build, w, b, e,
                            static_cast<int>(games));
            }
    std::fflush(stdout);
}

void CustomizeScreen::step()
{
    // The Pause key dumps the launch count of every build to standard output.
    if (pausePressed())
        printLaunchTable();
    ++frameCounter;

    // Texts are placed with the previous step's offset, before it is eased below.
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i])
            texts[i]->setPosition(anchors[i].x() + static_cast<float>(pageOffset), anchors[i].y());

    // A slide-in closes 30 units a step and stops at 0; a bump of +5 is undone on the next step.
    if (pageOffset < 0)
        pageOffset += 30;
    if (pageOffset > 0)
        pageOffset = 0;
    stepPageNavigation();

    const eng::Vector2f p = pageOrigin();
    const eng::Vector2f view = currentRoom ? currentRoom->getViewSize().cast<float>() : eng::Vector2f(600.0f, 400.0f);
    if (machineBottom && machineTop && rightScreen) {
        // jaw opens the machine: each half moves jaw units outward, about 5 at rest on the page
        // level and near 0 in the rows.
        machineBottom->setPosition(p.x() + 300.0f, p.y() + 248.0f - jaw);
        machineBottom->drawSprite(0);
        machineTop->setPosition(p.x() + 300.0f, p.y() + 1.0f + jaw);
        machineTop->drawSprite(0);
        rightScreen->setPosition(p.x() + view.x(), p.y() + 130.0f);
        rightScreen->drawSprite(0);
    }

    showPlaneName();

    // In the part rows the projector's light is switched off, the jaw closes to 30% of its gap
    // each step and the row controls take the input.
    if (row != PageLevel) {
        if (std::shared_ptr<PageHost> owner = projector.lock())
            owner->setLit(false);
        jaw -= jaw * 0.7f;
        stepRowControls();
        showRowTexts();
        if (buttonPrompts) {
            buttonPrompts->setPosition(p.x() + 527.0f, p.y() + 365.0f);
            buttonPrompts->drawSprite(4);
            buttonPrompts->setPosition(p.x() + 256.0f, p.y() + 270.0f);
            buttonPrompts->drawSprite(0);
            buttonPrompts->setPosition(p.x() + 343.0f, p.y() + 270.0f);
            buttonPrompts->drawSprite(1);
        }
        if (texts[Title])
            texts[Title]->setPosition(p.x() + 265.0f, p.y() + 262.0f);
    } else {
        showPartLines();
        if (texts[Title])
            texts[Title]->setPosition(p.x() + 265.0f, p.y() + 257.0f);
        if (buttonPrompts) {
            buttonPrompts->setPosition(p.x() + 527.0f, p.y() + 364.0f);
            buttonPrompts->drawSprite(2);
            buttonPrompts->setPosition(p.x() + 527.0f, p.y() + 345.0f);
            buttonPrompts->drawSprite(0);
            buttonPrompts->setPosition(p.x() + 256.0f, p.y() + 266.0f);
            buttonPrompts->drawSprite(4);
        }
        if (std::shared_ptr<PageHost> owner = projector.lock())
            owner->setLit(true);
        // At page level the jaw eases 40% of the way toward 5.01 each step.
        jaw += (5.01f - jaw) * 0.4001f;
        stepPageControls();
    }

    for (size_t i = 0; i < missionPanels.size(); ++i)
        if (std::shared_ptr<MissionBlock> panel = missionPanels[i].lock())
            panel->setPosition(p.x() + 168.0f, p.y() + 296.0f + 32.0f * static_cast<float>(i));

    drawDrums(p);

    // The screen's own sprite is drawn last, 110 units below the page origin.
    setPosition(p.x(), p.y() + 110.0f);
    drawSprite(0);
}

void CustomizeScreen::stepPageNavigation()
{
    // Page navigation waits until the page is fully in place and no row is open.
    if (row != PageLevel || pageOffset != 0)
        return;
    if (leftPressed())
        if (std::shared_ptr<PageHost> owner = projector.lock())
            owner->showScreen(PageHost::Results);
    if (rightPressed()) {
        // Nothing lies right of the hangar: the page bumps.
        ScreenKit::playSound(Sound::Deny);
        pageOffset += 5;
    }
}

void CustomizeScreen::stepPageControls()
{
    if (firePressed()) {
        row = WeaponRow;
        ScreenKit::playSound(Sound::Swap);
    } else if (upPressed()) {
        // Up at page level leaves the hangar: this object is destroyed and the projector closed.
        destroy();
        if (std::shared_ptr<PageHost> owner = projector.lock())
            owner->close();
    }
}

void CustomizeScreen::stepRowControls()
{
    // Fire is ignored while the sixth card is mixed with others; when accepted, the cards are
    // written back in the statistics' body, engine, weapon order.
    if (firePressed() && canConfirm(values[0], values[1], values[2])) {
        if (statistics) {
            statistics->selectParts(partOfCard(values[1]), partOfCard(values[2]), partOfCard(values[0]));
            // The parts fly from the next launch, which starts the flight's figures afresh;
            // the last run's stay for the results and statistics pages until then.
            statistics->applySelectedParts();
        }
        row = PageLevel;
        ScreenKit::playSound(Sound::Swap);
    }
    // Down and Up stop at the weapon and engine rows but play the sound even when the row cannot
    // move.
    if (downPressed()) {
        if (row == WeaponRow)
            row = BodyRow;
        else if (row == BodyRow)
            row = EngineRow;
        ScreenKit::playSound(Sound::Hangar);
    }
    if (upPressed()) {
        if (row == BodyRow)
            row = WeaponRow;
        else if (row == EngineRow)
            row = BodyRow;
        ScreenKit::playSound(Sound::Hangar);
    }
    if (rowRightPressed())
        moveValue(1);
    if (rowLeftPressed())
        moveValue(-1);
}

void CustomizeScreen::moveValue(int direction)
{
    // row - 1 is the category, matching the k + 1 test in drawDrums. A move is taken only when the
    // next card exists and is unlocked, so a locked neighbour stops the drum: at card 2 with card
    // 3 locked, Right leaves 2.
    if (row >= WeaponRow && row <= EngineRow && statistics) {
        const size_t category = static_cast<size_t>(row - 1);
        const int n = values[category] + direction;
        if (n >= 0 && n < kCardCount &&
            isCardUnlocked(statistics->getBlock().unlockChecksum, static_cast<int>(category), n))
            values[category] = static_cast<int8_t>(n);
    }
    // The sound and the mission refresh run even when the value did not change.
    ScreenKit::playSound(Sound::Hangar);
    refreshMissionPanels();
}

void CustomizeScreen::showPlaneName()
{
    std::string shown = "???";
    if (values[0] != 0 && values[1] != 0 && values[2] != 0 && gameData) {
        const vo::PlaneName name = gameData->getPlaneName(values[2] - 1, values[1] - 1, values[0] - 1);
        if (name.name != "???")
            shown = "'" + toUpperCase(name.name) + "'";
    }
    for (TextIndex index : {PlaneName, PlaneNameLeft, PlaneNameRight})
        if (texts[index])
            texts[index]->setText(shown);
}

const std::pair<std::string, std::string>& CustomizeScreen::partText(int category, int index)
{
    // Records are looked up once per category and index and kept for the life of the screen.
    auto found = partTexts.find({category, index});
    if (found == partTexts.end())
        found = partTexts.emplace(std::make_pair(category, index), partRecord(category, index)).first;
    return found->second;
}

void CustomizeScreen::showRowTexts()
{
    if (row >= WeaponRow && row <= EngineRow && texts[RowName] && texts[RowDescription]) {
        const int category = row - 1;
        const int value = values[static_cast<size_t>(category)];
        // Card 0 is random and has no record; the description is set to a single space.
        if (value > 0) {
            const auto& record = partText(category, value - 1);
            texts[RowName]->setText(kCategoryLabels[category] + toUpperCase(record.first));
            texts[RowDescription]->setText(record.second);
        } else {
            texts[RowName]->setText("random");
            texts[RowDescription]->setText(" ");
        }
    }
    // On for 15 of every 20 frames.
    const bool blinkOn = frameCounter % 20 < 15;
    for (TextIndex index : {RowName, RowDescription, Title})
        if (texts[index])
            texts[index]->setVisible(true);
    if (texts[ConfirmPrompt])
        texts[ConfirmPrompt]->setVisible(blinkOn);
    for (TextIndex index : {WeaponLine, BodyLine, EngineLine, LaunchPrompt, ResultsPrompt})
        if (texts[index])
            texts[index]->setVisible(false);
}

void CustomizeScreen::showPartLines()
{
    if (texts[Title])
        texts[Title]->setVisible(frameCounter % 20 < 15);
    for (TextIndex index : {LaunchPrompt, ResultsPrompt, WeaponLine, BodyLine, EngineLine})
        if (texts[index])
            texts[index]->setVisible(true);
    for (TextIndex index : {RowName, RowDescription, ConfirmPrompt})
        if (texts[index])
            texts[index]->setVisible(false);
    if (!statistics)
        return;
    // The lines name the selected parts: the statistics hold body, engine, weapon.
    const uint8_t* selected = statistics->selectedParts();
    const uint8_t selectedOf[3] = {selected[2], selected[0], selected[1]};
    const TextIndex lines[3] = {WeaponLine, BodyLine, EngineLine};
    for (int category = 0; category < 3; ++category) {
        const std::shared_ptr<Text>& line = texts[lines[category]];
        if (!line)
            continue;
        // A chosen card names the part stored in the statistics, not the card on the drum, so the
        // lines show the last confirmed build.
        if (values[static_cast<size_t>(category)] != 0)
            line->setText(kCategoryLabels[category] + toUpperCase(partText(category, selectedOf[category]).first));
        else
            line->setText("random");
    }
}

void CustomizeScreen::drawDrums(const eng::Vector2f& origin)
{
    for (size_t k = 0; k < 3; ++k) {
        // The open row's drum zooms to 1.5 times its radius, easing 40% of the way each step.
        const float target = row == static_cast<int>(k) + 1 ? 0.5f : 0.0f;
        zoom[k] += (target - zoom[k]) * 0.4f;
    }
    for (size_t k = 0; k < 3; ++k) {
        // At page level a random drum is pushed on about two steps in three by 3.75 plus 1.2 times
        // a signed random number, while the easing below pulls it 40% back toward 0, so it stays
        // unsettled instead of coming to rest.
        if (values[k] == 0 && row == PageLevel && random && random->next() % 3 != 0)
            spin[k] += 3.75f + 1.2f * random->nextSigned();
        spin[k] += (static_cast<float>(values[k]) - spin[k]) * 0.4f;
    }
    const eng::Vector2f centre = origin + eng::Vector2f(300.0f, 0.0f);
    const eng::Vector2f view = currentRoom ? currentRoom->getViewSize().cast<float>() : eng::Vector2f(600.0f, 400.0f);
    for (size_t k = 0; k < 3; ++k) {
        if (drumChain) {
            drumChain->setPosition(centre.x(), centre.y() + view.y() * 0.5f + kDrumOffsets[k]);
            // The chain's width scale is 104 at rest and 156 when its drum is fully zoomed.
            drumChain->setScale((zoom[k] + 1.0f) * 104.0f, 1.0f);
            drumChain->drawSprite(0);
        }
        drawDrum(icons[k], spin[k], zoom[k], kRadius, kAngleStep, values[k], centre, view, kDrumOffsets[k],
                 static_cast<int>(k));
    }
}

void CustomizeScreen::drawDrum(const std::shared_ptr<Object>& iconsObject, float drumSpin, float drumZoom,
                               float radius, float angleStep, int chosen, const eng::Vector2f& centre,
                               const eng::Vector2f& viewSize, float offset, int category)
{
    if (!cards)
        return;
    const uint32_t mask = statistics ? statistics->getBlock().unlockChecksum : 0u;
    for (int i = 0; i < kCardCount; ++i) {
        // Card i faces front when i equals the spin: at a = 0 the cosine is 1 and x is the centre.
        // Each card is a further angleStep round, its width scaled by the cosine, so it narrows
        // toward the sides and flips past a quarter turn.
        const float a = (static_cast<float>(i) - drumSpin) * angleStep;
        const float c = std::cos(a);
        const float x = centre.x() + std::sin(a) * radius * (drumZoom + 1.0f);
        const float y = centre.y() + viewSize.y() * 0.5f + offset;
        cards->setPosition(x, y);
        cards->setScale(c, 1.0f);
        // Cards turned more to the front take a larger depth, at most 0.0005 above the screen
        // layer's.
        cards->depth = depthOf(layer - c);
        const bool unlocked = isCardUnlocked(mask, category, i);
        cards->drawSprite(cardFrame(c, unlocked, i, chosen));
        // Only front-facing unlocked cards get the new mark and the part icon.
        if (!(c > 0.0f) || !unlocked)
            continue;
        // Card 0 uses flag 6 of its group and card n flag n - 1: engine card 3 reads flag 8 + 2 =
        // 10.
        const size_t flag = kPartUsedGroup[static_cast<size_t>(category)] + (i == 0 ? 6u : static_cast<size_t>(i - 1));
        if (newMark && statistics && statistics->getBlock().partUsed[flag] == 0) {
            newMark->setPosition(x, y);
            newMark->depth = depthOf(layer - c - 2.0f);
            const int frames = newMark->getSpriteFrameCount();
            // The blink phase is staggered by two frames per card and category, so the marks do
            // not blink together.
            if (frames > 0)
                newMark->drawSprite((frameCounter + (i + category) * 2) % frames);
        }
        if (iconsObject) {
            iconsObject->setPosition(x, y);
            iconsObject->setScale(c, 1.0f);
            // The icon's depth is 0.00005 above its card's.
            iconsObject->depth = depthOf(layer - c - 0.1f);
            iconsObject->drawSprite(i);
        }
    }
}

void CustomizeScreen::destroyParts()
{
    for (const std::shared_ptr<Object>& part :
         {machineBottom, machineTop, drumChain, rightScreen, cards, icons[0], icons[1], icons[2], buttonPrompts, newMark})
        if (part)
            part->destroy();
}

void CustomizeScreen::onDestroy() { destroyParts(); }

} // namespace vo
