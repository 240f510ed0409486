/*
 * Runs the options menu: a column of rows, each drawn as a text over three outline copies, a
 * highlight bar under the selected row, and a scientist character as presenter. step draws the
 * menu, rebuilds the texts and, unless controls are being customized, reads the stick and fire
 * button. readInput moves the cursor or passes a direction to runRow, where each row changes a
 * palette, the fullscreen mode, a volume kept in the save record, a cutscene, the credits, the
 * tutorial or quits. Customizing walks through ten prompts fed by onKey, onJoystickButton and
 * onJoystickAxis. The remembered volumes and the presenter are static, so they outlive any one
 * menu.
 */
#include "game/screens/Options.h"

#include <algorithm>

#include "engine/Window.h"
#include "game/enemies/SpawnCoordinator.h"
#include "game/framework/AudioController.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/InputBindings.h"
#include "game/framework/Music.h"
#include "game/framework/PlayerController.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/hud/Text.h"
#include "game/hud/TextAlignment.h"
#include "game/screens/Character.h"
#include "game/screens/Credits.h"
#include "game/screens/Cutscenes.h"
#include "game/world/CameraBehaviour.h"
#include "game/world/UVromer.h"

namespace vo {

// -1 means the volumes have not yet been read from the save; onCreate reads them the first time a
// menu opens.
int Options::rememberedSfxVolume = -1;
int Options::rememberedMusicVolume = -1;
// A weak handle: the destructor sends the character off, and a new menu destroys any one still
// alive.
std::weak_ptr<Character> Options::presenter;

namespace {

// A plain sprite holder drawn into the menu batch (the background lines and the highlight).
class MenuSprite : public Object {
public:
    // Made as an object of the room, unlike the panel parts, and drawn into the menu batch.
    MenuSprite() : Object(ObjectType::Generic) { batch = menuSpriteBatch; }
};

// Same order as kPromptBindings: prompt n asks for the input that entry n binds.
const char* const kPrompts[Options::kPromptCount] = {
    "[Press Pause/Start/Options] (ESCAPE:skip)",
    "[Press Back/Select/Cancel] (ESCAPE:skip)",
    "[Press Left] (ESCAPE:skip)",
    "[Press Right] (ESCAPE:skip)",
    "[Press (ANALOG) left/right] (ESCAPE:skip)",
    "[Press Up] (ESCAPE:skip)",
    "[Press Down] (ESCAPE:skip)",
    "[Press (ANALOG) up/down] (ESCAPE:skip)",
    "[Press Fire] (ESCAPE:skip)",
    "[Press (ANALOG) fire] (ESCAPE:skip)",
};

const char* const kCutsceneNames[Cutscenes::kSceneCount] = {
    "arrival", "first part", "boat destuction", "ace takedown", "submarine sink", "blimp obliteration", "all parts",
};

// The line of rows 0..11; row 0 is the title and row 7 is not made.
constexpr int kRowLines[Options::kRowCount] = {-1, 0, 1, 3, 4, 5, 6, -1, 10, 11, 12, 14};

constexpr float kTitleY = 48.0f;
constexpr float kFirstRowY = 96.0f;
constexpr float kRowSpacing = 18.0f;
constexpr float kCentreX = 300.0f;

// What each prompt binds: a key and a pad button at the key prompts, an axis at the axis
// prompts; the others are empty.
struct PromptBinding {
    // A null member means this kind of input binds nothing at that prompt.
    int32_t InputBindings::*key;
    int32_t InputBindings::*button;
    int32_t InputBindings::*axis;
};

constexpr PromptBinding kPromptBindings[Options::kPromptCount] = {
    {&InputBindings::pause, &InputBindings::pauseButton, nullptr},
    {&InputBindings::cancel, &InputBindings::cancelButton, nullptr},
    {&InputBindings::left, &InputBindings::leftButton, nullptr},
    {&InputBindings::right, &InputBindings::rightButton, nullptr},
    {nullptr, nullptr, &InputBindings::leftRightAxis},
    {&InputBindings::up, &InputBindings::upButton, nullptr},
    {&InputBindings::down, &InputBindings::downButton, nullptr},
    {nullptr, nullptr, &InputBindings::downUpAxis},
    {&InputBindings::fire, &InputBindings::fireButton, nullptr},
    {nullptr, nullptr, &InputBindings::fireAxis},
};

// The binding a prompt sets through `which`, or none.
int32_t* promptBinding(int prompt, int32_t InputBindings::*PromptBinding::*which)
{
    if (prompt < 0 || prompt >= Options::kPromptCount)
        return nullptr;
    // For the left/right axis prompt (4) the key member is null, so a key gives no binding and the
    // prompt waits.
    int32_t InputBindings::*member = kPromptBindings[prompt].*which;
    return member ? &(inputBindings.*member) : nullptr;
}

std::array<uint32_t, 3> unlockLevels()
{
    // Without statistics every level is 0, so only palette 0 can be chosen.
    if (!statistics)
        return {0, 0, 0};
    return statistics->getBlock().palettesUnlocked;
}

// Save bytes are read as signed numbers, as the record stores them.
int recordValue(size_t offset)
{
    // Without gameData every value reads as 100. A byte of 200 reads as -56, which nextVolume
    // clamps to 0.
    return gameData ? static_cast<int>(static_cast<int8_t>(gameData->record()[offset])) : 100;
}

void setRecordValue(size_t offset, int value)
{
    // The value is stored as one byte; volumes 0..100 fit.
    if (gameData)
        gameData->record()[offset] = static_cast<uint8_t>(value);
}

std::string volumeText(const std::string& name, int value)
{
    // Zero is shown as "muted" rather than "0%".
    return value == 0 ? name + " volume: muted" : name + " volume: " + std::to_string(value) + "%";
}

} // namespace

Options::Options() : Object(ObjectType::Options) { batch = menuSpriteBatch; }

void Options::destroyMenuParts()
{
    // Each part is marked only while something else still keeps it alive.
    for (const std::weak_ptr<Object>& part : {backgroundLines, highlightBar})
        if (std::shared_ptr<Object> object = part.lock())
            object->destroy();
    for (const std::shared_ptr<Text>& text : rowTexts)
        if (text)
            text->destroy();
    for (const std::shared_ptr<Text>& text : outlineTexts)
        if (text)
            text->destroy();
}

Options::~Options()
{
    destroyMenuParts();
    // The presenter is told to leave when the menu goes.
    if (std::shared_ptr<Character> character = presenter.lock())
        character->state = Character::Exiting;
}

const char* Options::promptText(int index)
{
    return index >= 0 && index < kPromptCount ? kPrompts[index] : "";
}

const char* Options::cutsceneName(int index)
{
    return index >= 0 && index < Cutscenes::kSceneCount ? kCutsceneNames[index] : "";
}

int Options::rowLine(int row)
{
    return row >= 0 && row < kRowCount ? kRowLines[row] : -1;
}

bool Options::isPaletteUnlocked(int palette, const std::array<uint32_t, 3>& levels)
{
    if (palette == 0)
        return true;
    if (palette < 0 || palette >= kPaletteCount)
        return false;
    // Palettes 1-5 belong to category 0, 6-10 to category 1 and so on; palette 7 needs category 1
    // at level 2 or more.
    const int category = (palette - 1) / 5;
    return levels[static_cast<size_t>(category)] >= static_cast<uint32_t>((palette - 1) % 5 + 1);
}

int Options::nextPalette(int palette, int d, const std::array<uint32_t, 3>& levels)
{
    // A damaged save may hold any byte here; it must not pick a palette or a name outside the
    // table.
    int p = std::clamp(palette, 0, kPaletteCount - 1);
    // Fire (d = 0) steps forward just like one direction does.
    if (d >= 0) {
        ++p;
        while (p < kPaletteCount && !isPaletteUnlocked(p, levels))
            ++p;
    } else {
        // Going back from palette 0 wraps to the last palette, then steps down to the nearest
        // unlocked one, reaching 0 at worst.
        p = p > 0 ? p - 1 : kPaletteCount - 1;
        while (p > 0 && !isPaletteUnlocked(p, levels))
            --p;
    }
    // Running forward past every locked palette reaches kPaletteCount, which the modulo turns into
    // 0.
    return p % kPaletteCount;
}

int Options::nextVolume(int current, int d, int& remembered)
{
    int q;
    // A direction steps 10 per press; fire toggles mute. From 30: -1 gives 20 (remembered), fire
    // gives 0, fire again gives 20. The remembered value is stored before clamping, and only the
    // result is clamped to 0..100.
    if (d != 0) {
        q = current + 10 * d;
        if (q != 0)
            remembered = q;
    } else {
        q = current != 0 ? 0 : remembered;
    }
    return std::min(std::max(q, 0), 100);
}

int Options::moveCursor(int cursor, int dy)
{
    // Rows 2 and 7 are skipped either way, and the cursor wraps within 1..11: moving up from 1
    // gives 11, moving down from 11 gives 1, and moving up from 3 lands on 1.
    if (dy < 0) {
        --cursor;
        if (cursor == 7)
            cursor = 6;
        if (cursor == 2)
            cursor = 1;
    } else {
        ++cursor;
        if (cursor == 2)
            cursor = 3;
        if (cursor == 7)
            cursor = 8;
    }
    if (cursor < 1)
        cursor += 11;
    if (cursor > 11)
        cursor -= 11;
    return cursor;
}

std::string Options::fullscreenText() const
{
    // Reads "off" when there is no window.
    return std::string("fullscreen: ") + (window && window->isFullscreen() ? "on" : "off");
}

void Options::onCreate()
{
    // The cursor starts on the first row below the title.
    cursor = 1;
    if (!currentRoom)
        return;
    Room& room = *currentRoom;
    // The menu is laid out at view origin 0,-800; onDestroy and replayTutorial put the view back
    // at -300,-200.
    room.setViewOrigin(eng::Vector2f(0.0f, -800.0f));
    const eng::Vector2f o = room.getViewOrigin();

    std::shared_ptr<MenuSprite> lines = room.create<MenuSprite>(o);
    lines->depth = 0.5005f;
    lines->setSprite("stiplle_lines");
    lines->setScale(1200.0f, 1.0f);
    backgroundLines = lines;
    std::shared_ptr<MenuSprite> bar = room.create<MenuSprite>(o);
    bar->depth = 0.501f;
    bar->setSprite("main_colors");
    highlightBar = bar;

    auto initialText = [](int row) -> std::string {
        switch (row) {
        case 0: return "OPTIONS";
        case kCustomizeRow: return "customize controls";
        case kCreditsRow: return "watch credits";
        case kTutorialRow: return "replay tutorial";
        case kQuitRow: return "quit game";
        default: return "";
        }
    };
    auto setFont = [](Text& text, int row) {
        const std::string font = row == 0 ? "fntmb" : "fntm";
        text.setFont("gfx/shaders/font.shader", "gfx/fonts/" + font + ".fnt", "gfx/fonts/" + font + "_0.png",
                     eng::Hash("menu"));
    };
    const uint8_t centredTop = ext::TextAlignment::CenterX | ext::TextAlignment::Top;

    // Each row gets three outline copies at 3 * row + k, the first two with shadows. Row 7 is
    // never made, so its slots stay null, and setRowText and step check for that.
    for (int row = 0; row < kRowCount; ++row) {
        if (row == 7)
            continue;
        for (int k = 0; k < 3; ++k) {
            std::shared_ptr<Text> outline = room.create<Text>(o);
            if (k < 2)
                outline->addShadow();
            setFont(*outline, row);
            outline->depth = 0.5015f;
            outline->setColor(1);
            outline->setAlignment(centredTop);
            outline->setText(initialText(row));
            outlineTexts[static_cast<size_t>(3 * row + k)] = outline;
        }
    }
    for (int row = 0; row < kRowCount; ++row) {
        if (row == 7)
            continue;
        std::shared_ptr<Text> text = room.create<Text>(o);
        text->addShadow();
        setFont(*text, row);
        text->depth = 0.502f;
        // The title is in colour 6 and the other rows in colour 7; all outlines are colour 1.
        text->setColor(row == 0 ? 6 : 7);
        text->setAlignment(centredTop);
        text->setText(initialText(row));
        rowTexts[static_cast<size_t>(row)] = text;
    }
    for (int row = 0; row < kRowCount; ++row) {
        if (row == 7)
            continue;
        const float y = row == 0 ? kTitleY : kFirstRowY + kRowSpacing * static_cast<float>(rowLine(row));
        rowTexts[static_cast<size_t>(row)]->setPosition(o.x() + kCentreX, o.y() + y);
        const size_t first = static_cast<size_t>(3 * row);
        // The outlines sit one pixel left, one pixel right and one pixel above the row text.
        outlineTexts[first]->setPosition(o.x() + kCentreX - 1.0f, o.y() + y);
        outlineTexts[first + 1]->setPosition(o.x() + kCentreX + 1.0f, o.y() + y);
        outlineTexts[first + 2]->setPosition(o.x() + kCentreX, o.y() + y - 1.0f);
    }

    // Only one presenter exists at a time.
    if (std::shared_ptr<Character> old = presenter.lock())
        old->destroy();
    std::shared_ptr<Character> character = room.create<Character>(0.0f, 0.0f);
    character->shadow = 0;
    character->changeTo(Character::Scientist);
    presenter = character;

    // These rows show state, which is filled in now; the others keep their fixed text.
    setRowText(kFullscreenRow, fullscreenText());
    writeCutsceneRow(false);
    refreshVolumeTexts();
    refreshPaletteText();

    // Only the first menu of a run reads them; later menus keep what the player set.
    if (rememberedSfxVolume == -1) {
        rememberedSfxVolume = recordValue(GameData::kSfxVolume);
        rememberedMusicVolume = recordValue(GameData::kBgmVolume);
    }

    // The back hint is right-aligned 50 in from the view's right edge and 45 up from its bottom.
    backHint = room.create<Text>(0.0f, 0.0f);
    backHint->setFont("gfx/shaders/font.shader", "gfx/fonts/fntm.fnt", "gfx/fonts/fntm_0.png", eng::Hash("text"));
    backHint->setText("PRESS [O] BACK");
    backHint->setAlignment(ext::TextAlignment::Right | ext::TextAlignment::CenterY);
    backHint->setColor(1);
    const eng::Vector2i& view = room.getViewSize();
    const eng::Vector2f at = room.getViewOrigin();
    backHint->setPosition(at.x() + static_cast<float>(view.x()) - 50.0f, at.y() + static_cast<float>(view.y()) - 45.0f);
    backHint->setVisible(true);
}

void Options::onDestroy()
{
    if (currentRoom)
        currentRoom->setViewOrigin(eng::Vector2f(-300.0f, -200.0f));
    destroyMenuParts();
    if (backHint)
        backHint->destroy();
}

void Options::setRowText(int row, const std::string& text)
{
    if (row < 0 || row >= kRowCount)
        return;
    // The row text and all three of its outlines always carry the same string.
    if (const std::shared_ptr<Text>& own = rowTexts[static_cast<size_t>(row)])
        own->setText(text);
    for (int k = 0; k < 3; ++k)
        if (const std::shared_ptr<Text>& outline = outlineTexts[static_cast<size_t>(3 * row + k)])
            outline->setText(text);
}

const std::string& Options::getRowText(int row) const
{
    // A static empty string keeps the returned reference valid for rows with no text.
    static const std::string none;
    const std::shared_ptr<Text> text = getRowTextObject(row);
    return text ? text->getText() : none;
}

void Options::refreshVolumeTexts()
{
    setRowText(kSfxRow, volumeText("sfx", recordValue(GameData::kSfxVolume)));
    setRowText(kMusicRow, volumeText("music", recordValue(GameData::kBgmVolume)));
}

void Options::refreshPaletteText()
{
    // The clamp keeps a damaged save byte from indexing past the names.
    const int p = std::clamp(static_cast<int>(currentPaletteIndex()), 0, kPaletteCount - 1);
    setRowText(kPaletteRow,
               "color palette (" + std::to_string(p) + "/x): " + paletteNames[static_cast<size_t>(p)]);
}

void Options::refreshCustomizeText()
{
    setRowText(kCustomizeRow, customizing ? promptText(prompt) : "customize controls");
}

void Options::writeCutsceneRow(bool markLocked)
{
    std::string text = "watch cutscene (" + std::to_string(cutsceneIndex) + "/x): " + cutsceneName(cutsceneIndex);
    // "(locked)" is added only while browsing; onCreate writes the row without it.
    if (markLocked && !(gameData && gameData->isCutscenePlayed(cutsceneIndex)))
        text += " (locked)";
    setRowText(kCutsceneRow, text);
}

void Options::step()
{
    // Rewritten every step, so the row always matches window->isFullscreen().
    setRowText(kFullscreenRow, fullscreenText());
    if (!currentRoom)
        return;
    Room& room = *currentRoom;
    // While a cutscene or the credits run, the menu neither draws nor reads input.
    if (room.count(ObjectType::Cutscenes) > 0 || room.count(ObjectType::Credits) > 0)
        return;

    if (std::shared_ptr<Object> lines = backgroundLines.lock())
        lines->drawSprite(0);
    const std::shared_ptr<Text>& selected = rowTexts[static_cast<size_t>(std::clamp(cursor, 0, kRowCount - 1))];
    if (std::shared_ptr<Object> bar = highlightBar.lock(); bar && selected) {
        const eng::Vector2f at = selected->getPosition();
        // The bar is placed 9 below the row's point, 300 wide and as tall as the row, using frame
        // 1.
        bar->setPosition(at.x(), at.y() + 9.0f);
        bar->setScale(300.0f, static_cast<float>(selected->getSize().y()));
        bar->drawSprite(1);
    }

    // Texts changed this step are rebuilt before they are drawn.
    for (int row = 0; row < kRowCount; ++row) {
        if (const std::shared_ptr<Text>& text = rowTexts[static_cast<size_t>(row)])
            text->step();
        // The title's outline copies are not stepped.
        if (row == 0)
            continue;
        for (int k = 0; k < 3; ++k)
            if (const std::shared_ptr<Text>& outline = outlineTexts[static_cast<size_t>(3 * row + k)])
                outline->step();
    }

    // While customizing, input arrives only through onKey and the joystick handlers.
    if (customizing)
        return;
    readInput();
}

void Options::readInput()
{
    eng::Vector2f m(0.0f, 0.0f);
    bool fireReleased = false;
    if (playerController) {
        m = *playerController->getAxes();
        fireReleased = playerController->isFireReleased();
    }
    // A centred stick restarts the repeat, so the next push acts at once.
    if (m.x() == 0.0f && m.y() == 0.0f)
        repeatCounter = 0;

    // A held stick moves the cursor on its first step and then once every kCursorRepeat steps, as
    // the counter cycles back to 0.
    if (m.y() != 0.0f) {
        const int c = repeatCounter;
        repeatCounter = c + 1;
        if (c != 0)
            repeatCounter = (c + 1) % kCursorRepeat;
        else
            cursor = moveCursor(cursor, m.y() < 0.0f ? -1 : 1);
    }

    // With no fire and no horizontal push, nothing else happens.
    if (!fireReleased && m.x() == 0.0f)
        return;
    // Left gives +1 and right gives -1; fire alone gives 0.
    const int d = m.x() < 0.0f ? 1 : (m.x() > 0.0f ? -1 : 0);
    // A held horizontal push acts once every kChangeRepeat steps. It shares the counter used by
    // the vertical repeat.
    if (d != 0) {
        const int c = repeatCounter;
        repeatCounter = c + 1;
        if (c != 0) {
            repeatCounter = (c + 1) % kChangeRepeat;
            return;
        }
    }
    repeatCounter += 1;
    runRow(cursor, d);
}

// d = 0 comes from fire; rows that only act on fire ignore a direction, and row 0 does nothing.
void Options::runRow(int row, int d)
{
    switch (row) {
    case kPaletteRow: changePalette(d); break;
    case kFullscreenRow: toggleFullscreen(d); break;
    case kSfxRow: changeSfxVolume(d); break;
    case kMusicRow: changeMusicVolume(d); break;
    case kCustomizeRow: customizeControls(d); break;
    case kCutsceneRow: watchCutscene(d); break;
    case kCreditsRow: watchCredits(d); break;
    case kTutorialRow: replayTutorial(d); break;
    case kQuitRow: quitGame(d); break;
    default: break;
    }
}

void Options::changePalette(int d)
{
    const int p = nextPalette(currentPaletteIndex(), d, unlockLevels());
    // The new index is written back through the reference as a signed byte, and palette entry 5,
    // when present, becomes the background colour.
    currentPaletteIndex() = static_cast<int8_t>(p);
    const Palette palette = getCurrentPalette();
    if (palette.size() > 5)
        backgroundColour = palette[5];
    refreshPaletteText();
}

void Options::toggleFullscreen(int)
{
    // Any direction or fire flips the mode.
    if (window)
        window->setFullscreen(!window->isFullscreen());
}

void Options::changeSfxVolume(int d)
{
    const int q = nextVolume(recordValue(GameData::kSfxVolume), d, rememberedSfxVolume);
    // The volume goes into the save record, then to the live sound player.
    setRecordValue(GameData::kSfxVolume, q);
    if (std::shared_ptr<AudioController> sounds = audio.lock())
        sounds->setVolume(q);
    refreshVolumeTexts();
}

void Options::changeMusicVolume(int d)
{
    const int q = nextVolume(recordValue(GameData::kBgmVolume), d, rememberedMusicVolume);
    setRecordValue(GameData::kBgmVolume, q);
    if (std::shared_ptr<Music> tune = music.lock())
        tune->setVolume(q);
    refreshVolumeTexts();
}

void Options::customizeControls(int)
{
    if (customizing)
        return;
    customizing = true;
    // Customizing always starts at the first prompt.
    prompt = 0;
    refreshCustomizeText();
}

void Options::watchCutscene(int d)
{
    if (d != 0) {
        // The index wraps at both ends of the scene list.
        cutsceneIndex += d;
        if (cutsceneIndex > Cutscenes::kSceneCount - 1)
            cutsceneIndex = 0;
        if (cutsceneIndex < 0)
            cutsceneIndex = Cutscenes::kSceneCount - 1;
        writeCutsceneRow(true);
        return;
    }
    // Only scenes already played can be watched; an existing cutscene player is reused.
    if (!gameData || !gameData->isCutscenePlayed(cutsceneIndex) || !currentRoom)
        return;
    std::shared_ptr<Cutscenes> player = std::dynamic_pointer_cast<Cutscenes>(currentRoom->findFirst(ObjectType::Cutscenes));
    if (!player)
        player = currentRoom->create<Cutscenes>(0.0f, 0.0f);
    player->play(cutsceneIndex);
}

void Options::watchCredits(int d)
{
    // Credits start only on fire, only once and only while the launch submarine is in the room.
    if (d != 0 || !currentRoom)
        return;
    Room& room = *currentRoom;
    if (room.count(ObjectType::Credits) > 0)
        return;
    std::shared_ptr<Object> submarine = room.findFirst(ObjectType::UVromer);
    if (!submarine)
        return;
    room.create<Credits>(0.0f, 0.0f);
    // The credits send the launch submarine off: it leaves the room as it does after a launch.
    submarine->setAlarm(UVromer::AlarmRemove, Credits::kDelay);
    submarine->velocity.y() = 0.5f;
    room.create<SpawnCoordinator>(0.0f, 0.0f);
    // A new camera takes over the view, bound to the shared camera group.
    gameCamera = room.create<CameraBehaviour>(0.0f, 0.0f);
    gameCamera->setCameraGroup(cameraGroup);
    // The menu closes itself once the credits start.
    destroy();
}

void Options::replayTutorial(int d)
{
    if (d != 0)
        return;
    // The flag makes the new game begin with the tutorial.
    if (gameData)
        gameData->playTutorial() = 1;
    // The training flies the first plane: the choice is cleared before the new flight takes it.
    if (statistics)
        statistics->clearPartChoice();
    destroy();
    if (!currentRoom)
        return;
    // A local shared pointer keeps the room alive through the calls below, whatever they do to
    // currentRoom.
    std::shared_ptr<Room> room = currentRoom;
    room->destroyAll();
    room->beginClear();
    room->startGame();
    room->setViewOrigin(eng::Vector2f(-300.0f, -200.0f));
}

void Options::quitGame(int d)
{
    // Only fire quits.
    if (d == 0 && window)
        window->close();
}

void Options::nextPrompt()
{
    ++prompt;
    // After the last of the ten prompts, customizing ends and the row shows its normal text again.
    if (prompt > kPromptCount - 1) {
        customizing = false;
        prompt = 0;
        // Written now as well as when the controller goes, so a finished customizing survives
        // a program that does not end cleanly.
        if (playerController)
            playerController->saveConfig();
    }
    refreshCustomizeText();
}

void Options::onKey(int key)
{
    if (!customizing)
        return;
    // Escape skips the current prompt and leaves its binding as it was.
    if (key == kEscapeKey) {
        nextPrompt();
        return;
    }
    // A key the game can not read back (one without an engine code) would unbind the action:
    // the prompt waits for another.
    if (!InputBindings::isKey(key))
        return;
    if (int32_t* binding = promptBinding(prompt, &PromptBinding::key)) {
        *binding = key;
        nextPrompt();
    }
}

void Options::onJoystickButton(int button)
{
    // Button 0 is ignored and never bound.
    if (!customizing || button == 0)
        return;
    if (int32_t* binding = promptBinding(prompt, &PromptBinding::button)) {
        *binding = button;
        nextPrompt();
    }
}

void Options::onJoystickAxis(int axis)
{
    if (!customizing)
        return;
    // An axis is bound only at the three axis prompts; at the others it is ignored.
    if (int32_t* binding = promptBinding(prompt, &PromptBinding::axis)) {
        *binding = axis;
        nextPrompt();
    }
}

} // namespace vo
