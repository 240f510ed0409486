/*
 * Builds a two-face page with statistics on face 0 and leaderboards on face 1. onCreate makes
 * every Text and sprite part once at the page origin. layout then places them each step from
 * slide, pageShift and panelOffset. A fire release toggles the face, and going to face 1 sets
 * request. The next step with the service ready downloads the scores, and PollAlarm polls the
 * service until success fills the lists. checkCheatKeys tracks a key sequence whose position is
 * shared by every instance. destroyParts, called from onDestroy and the destructor, destroys each
 * part and each text shadow.
 */
#include "game/screens/StatsScreen.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/Hash.h"
#include "engine/Log.h"
#include "engine/platform/StaticController.h"
#include "game/framework/Achievements.h"
#include "game/framework/AudioController.h"
#include "game/framework/EnemyKind.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/InputBindings.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/KeyCodes.h"
#include "game/framework/PlayerController.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/framework/SpriteBatch.h"
#include "game/framework/Statistics.h"
#include "game/framework/TextFormat.h"
#include "game/hud/Text.h"
#include "game/hud/TextAlignment.h"
#include "game/screens/Character.h"
#include "game/screens/ScreenKit.h"

namespace vo {

namespace {

// kStatusDepth is the depth of statusText and messageText. kPanelDepth is the status panel's.
// kIconCopyDepth is the depth of the second kill-icon draw in layout.
constexpr float kDepth = 0.5505f;
constexpr float kTabDepth = 0.551f;
constexpr float kPanelDepth = 0.6005f;
constexpr float kStatusDepth = 0.603f;
constexpr float kIconCopyDepth = 0.55f;


constexpr uint8_t kLeftTop = ext::TextAlignment::Left | ext::TextAlignment::Top;
constexpr uint8_t kRightTop = ext::TextAlignment::Right | ext::TextAlignment::Top;
constexpr uint8_t kCentreTop = ext::TextAlignment::CenterX | ext::TextAlignment::Top;
constexpr uint8_t kCentred = ext::TextAlignment::CenterX | ext::TextAlignment::CenterY;

enum Font { Small = 0, Medium = 1, Big = 2 };
// Indexed by Font. Column 0 is the glyph file and column 1 its page image, both passed to setFont.
const char* const kFontFiles[3][2] = {
    {"gfx/fonts/fnts.fnt", "gfx/fonts/fnts_0.png"},
    {"gfx/fonts/fntm.fnt", "gfx/fonts/fntm_0.png"},
    {"gfx/fonts/fntb.fnt", "gfx/fonts/fntb_0.png"},
};

// The three prompts at the lower right stand this much lower than the rows 325, 344 and 363 of
// the page's plan: there the first would cover the tenth row of the ranking face's global list
// (a score right-aligned at 580, 322 down); the lists can not rise instead, their titles meet
// the banner. The prompts keep the one place on both faces.
constexpr float kPromptDrop = 11.0f;

// The gaps leave room for the button icon that layout draws 44 to the right of each prompt. step
// rewrites prompts[2] every step, so kRankingPrompt shows only until the first step.
const char* const kLaunchPrompt = "PRESS      LAUNCH";
const char* const kResultPrompt = "PRESS      RESULT";
const char* const kRankingPrompt = "PRESS      RANKING";

// The examined keys of the unlock-everything sequence, in the order they are looked at.
enum class KeyRole { Reset, Advance, Complete };

// Six digits with leading zeros, six nines from 1,000,000 on.
std::string sixDigits(int64_t value)
{
    // The value is clamped to int range before narrowing, so a huge 64-bit total can not wrap to a
    // negative. For example, 42 gives "000042".
    return toZeroPaddedString(static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)), 6);
}

std::string killText(uint32_t count)
{
    // killIconFrame compares against exactly this format, e.g. "x 0".
    return "x " + std::to_string(count);
}

// Sums every kind whose statsRow matches, indexed by its killCategory. For example, two kinds in
// row 2 with 3 and 4 kills give 7.
uint32_t killCount(const std::array<int32_t, StatisticsBlock::kKillCategories>& counts, int row)
{
    // Each kind counts in its statistics row; the icon frame of a row is its index + 1.
    uint32_t sum = 0;
    for (const EnemyKind& kind : enemyKinds())
        if (kind.statsRow == row)
            sum += static_cast<uint32_t>(counts[static_cast<size_t>(kind.killCategory)]);
    return sum;
}

// The code points of a name, at most `limit` of them. A byte that starts no valid UTF-8
// sequence (or a sequence cut short) counts as one character of its own, given as -1; control
// characters are given as -1 too, so they never break a line of text or of the log.
std::vector<int32_t> codePoints(const std::string& name, size_t limit)
{
    std::vector<int32_t> out;
    size_t i = 0;
    // The limit counts code points, not bytes, so a name may use up to four times as many bytes.
    while (i < name.size() && out.size() < limit) {
        const auto byte = static_cast<unsigned char>(name[i]);
        int32_t point = -1;
        size_t length = 1;
        if (byte < 0x80) {
            point = byte;
        } else {
            size_t extra = 0;
            int32_t lowest = 0;
            // The lead byte sets how many continuation bytes follow and keeps its data bits.
            // lowest is the smallest value that needs this length.
            if ((byte & 0xe0) == 0xc0) {
                extra = 1;
                point = byte & 0x1f;
                lowest = 0x80;
            } else if ((byte & 0xf0) == 0xe0) {
                extra = 2;
                point = byte & 0x0f;
                lowest = 0x800;
            } else if ((byte & 0xf8) == 0xf0) {
                extra = 3;
                point = byte & 0x07;
                lowest = 0x10000;
            }
            // Requires all continuation bytes to lie inside the string. A lone 0xC3 at the end
            // gives extra 1 with i + 1 == size, so it becomes -1 and consumes one byte.
            bool valid = extra > 0 && i + extra < name.size();
            // Each continuation byte must have the form 10xxxxxx and adds six bits. For C3 A9,
            // point goes from 0x03 to (0x03 << 6) | 0x29 = 0xE9.
            for (size_t k = 1; valid && k <= extra; ++k) {
                const auto next = static_cast<unsigned char>(name[i + k]);
                if ((next & 0xc0) != 0x80)
                    valid = false;
                else
                    point = (point << 6) | (next & 0x3f);
            }
            // Rejects overlong forms (C0 80 yields 0, below 0x80), values past 0x10FFFF and
            // surrogates.
            if (valid && (point < lowest || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)))
                valid = false;
            // An invalid sequence consumes only its lead byte, so the byte after it is decoded
            // afresh.
            if (valid)
                length = 1 + extra;
            else
                point = -1;
        }
        // C0 controls, DEL and C1 controls all become -1. Invalid input is already -1 and stays
        // so.
        if (point < 0x20 || point == 0x7f || (point >= 0x80 && point < 0xa0))
            point = -1;
        out.push_back(point);
        i += length;
    }
    return out;
}

// Encodes a non-negative code point as one to four bytes; the callers pass only values that
// codePoints gave as valid. For example, 0xE9 becomes C3 A9.
void appendUtf8(std::string& out, int32_t point)
{
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xc0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3f));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xe0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (point & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (point & 0x3f));
    }
}

// The controller of this step's presses.
std::shared_ptr<ext::StaticController> input()
{
    // Null when no controller is current; every caller then treats it as nothing pressed.
    return ext::StaticController::current.lock();
}

bool pageRightPressed()
{
    std::shared_ptr<ext::StaticController> in = input();
    // Any of the bound key, the bound button or the axis crossing the -0.4 threshold counts as a
    // press.
    return in && (in->wasKeyPressed(inputBindings.right) || in->wasJoystickButtonPressed(inputBindings.rightButton) ||
                  in->axisRoseAbove(0, inputBindings.leftRightAxis, -0.4f));
}

bool pageLeftPressed()
{
    std::shared_ptr<ext::StaticController> in = input();
    return in && (in->wasKeyPressed(inputBindings.left) || in->wasJoystickButtonPressed(inputBindings.leftButton) ||
                  in->axisFellBelow(0, inputBindings.leftRightAxis, 0.4f));
}

} // namespace

StatsScreen::StatsScreen()
{
    batch = menuSpriteBatch;
}

StatsScreen::~StatsScreen()
{
    // onDestroy also calls destroyParts, so both paths end the page's parts and texts.
    destroyParts();
}

void StatsScreen::destroyParts()
{
    for (const std::shared_ptr<Object>& part : {backgroundPanel, buttonIcons, killIcons, statusPanel})
        if (part)
            part->destroy();
    // addShadow gives a text a second object, which is destroyed here along with it.
    const auto drop = [](const std::shared_ptr<Text>& text) {
        if (!text)
            return;
        text->destroy();
        if (text->getShadow())
            text->getShadow()->destroy();
    };
    for (const std::shared_ptr<Text>& text : {tabTitle, tabHint, lastTitle, totalTitle, friendsTitle, opponentsTitle,
                                              globalTitle, statusText, messageText})
        drop(text);
    for (const auto& text : prompts)
        drop(text);
    for (const auto& text : lastRows)
        drop(text);
    for (const auto& text : totalRows)
        drop(text);
    for (const auto& text : killCounts)
        drop(text);
    for (const auto* list : {&friendNames, &friendScores})
        for (const auto& text : *list)
            drop(text);
    for (const auto* list : {&opponentNames, &opponentScores})
        for (const auto& text : *list)
            drop(text);
    for (const auto* list : {&globalNames, &globalScores})
        for (const auto& text : *list)
            drop(text);
}

void StatsScreen::onDestroy()
{
    destroyParts();
}

int32_t StatsScreen::countUnlocks(int completed0, int completed1, int completed2, int level)
{
    // Each completed count plus the level is divided by 4, then the three quotients are summed.
    // For example, 5, 2, 0 with level 3 gives 8/4 + 5/4 + 3/4 = 2 + 1 + 0 = 3.
    return (completed0 + level) / 4 + (completed1 + level) / 4 + (completed2 + level) / 4;
}

std::string StatsScreen::displayName(const std::string& name)
{
    std::string out;
    for (int32_t point : codePoints(name, LeaderboardScores::kNameLength))
        out += point >= 0 && point <= 0xff ? static_cast<char>(point) : '_';
    return out;
}

std::string StatsScreen::logName(const std::string& name)
{
    std::string out;
    // Re-encodes as UTF-8 so the log keeps wide characters; only invalid input becomes '_'.
    for (int32_t point : codePoints(name, LeaderboardScores::kNameLength)) {
        if (point < 0)
            out += '_';
        else
            appendUtf8(out, point);
    }
    return out;
}

int& StatsScreen::sequencePosition()
{
    // A function-local static, so the sequence position is shared by every StatsScreen and
    // survives the page being closed and reopened.
    static int position = 0;
    return position;
}

const std::array<int32_t, StatsScreen::kSequenceLength>& StatsScreen::sequence()
{
    // Down, Left, Down, Down, Left, Left, Down, Left, Down, then P (the pause key) completes.
    namespace key = eng::Key;
    static const std::array<int32_t, kSequenceLength> keys{{key::Down, key::Left, key::Down, key::Down, key::Left,
                                                            key::Left, key::Down, key::Left, key::Down, letterKey('P')}};
    return keys;
}

std::shared_ptr<Text> StatsScreen::makeText(float x, float y, int font, int colour, uint8_t alignment, bool shadow,
                                            const std::string& text)
{
    // Dereferences currentRoom, so it may only be called once onCreate has checked the room; font
    // must be 0 to 2.
    std::shared_ptr<Text> made = currentRoom->create<Text>(x, y);
    if (shadow)
        made->addShadow();
    made->setFont("gfx/shaders/font.shader", kFontFiles[font][0], kFontFiles[font][1], eng::Hash("menu"));
    made->setAlignment(alignment);
    made->setColor(colour);
    made->setText(text);
    return made;
}

void StatsScreen::onCreate()
{
    pageShift = 0;
    depth = kDepth;
    // Without a room no part is made. Every later use tests its pointer, so the page then shows
    // nothing.
    if (!currentRoom)
        return;

    buttonIcons = ScreenKit::makeScreenPart(batch, "btns_keyboard_lrudf", kDepth);
    backgroundPanel = ScreenKit::makeScreenPart(batch, "title_bg_panel", 0.5504f);
    killIcons = ScreenKit::makeScreenPart(batch, "enemy_icons", kDepth);

    // Most texts start at the origin; the layout call at the end of onCreate gives them their real
    // places.
    const eng::Vector2f o = ScreenKit::pageOrigin();
    tabTitle = makeText(o.x() + 274.0f, o.y() + 257.0f, Big, 7, kCentred, false, "STATS");
    tabTitle->depth = kTabDepth;
    tabHint = makeText(o.x() + 274.0f, o.y() + 257.0f, Medium, 5, kLeftTop, false, "RESULTS");
    tabHint->depth = kTabDepth;

    // layout places prompts[1] highest, then prompts[0], then prompts[2].
    prompts[0] = makeText(o.x(), o.y(), Medium, 7, kLeftTop, true, kLaunchPrompt);
    prompts[1] = makeText(o.x(), o.y(), Medium, 7, kLeftTop, true, kResultPrompt);
    prompts[2] = makeText(o.x(), o.y(), Medium, 7, kLeftTop, true, kRankingPrompt);

    lastTitle = makeText(o.x(), o.y(), Medium, 1, kRightTop, false, "LAST");
    totalTitle = makeText(o.x(), o.y(), Medium, 1, kRightTop, false, "TOTAL");

    const StatisticsBlock empty;
    // Without statistics an empty block is used, so every figure shows as zero.
    const StatisticsBlock& s = statistics ? statistics->getBlock() : empty;
    const std::string lastTexts[kLastRows] = {
        "SCORE:" + sixDigits(s.previousScore),
        "BEST COMBO:" + sixDigits(s.prevComboHighScore),
        "COMBOS:" + sixDigits(s.prevNumCombos),
        "KILLS:" + sixDigits(s.prevNumKills),
        "TIME:" + (statistics ? statistics->getLastTimeText() : formatTime(0)),
    };
    for (int r = 0; r < kLastRows; ++r)
        lastRows[static_cast<size_t>(r)] = makeText(o.x(), o.y(), Medium, 7, kRightTop, true, lastTexts[r]);

    int32_t unlocks = 0;
    int64_t bestBuild = 0;
    int64_t kills = 0;
    if (statistics) {
        unlocks = countUnlocks(statistics->countCompletedMissions(0), statistics->countCompletedMissions(1),
                               statistics->countCompletedMissions(2), s.currentLevel);
        bestBuild = statistics->getBestBuild()[3];
        // Summed into 64 bits, then clamped to six digits by sixDigits.
        for (int32_t n : s.lifetimeNumEnemyKills)
            kills += n;
    }
    // The order sets each row's place in layout, 18 apart. Entry 4 is the TOTAL TIME row that step
    // refreshes every step.
    const std::string totalTexts[kTotalRows] = {
        "BEST SCORE:" + sixDigits(s.highScore),
        "BEST COMBO:" + sixDigits(s.lifetimeComboHighScore),
        "GAMES:" + sixDigits(s.numLaunches),
        "KILLS:" + sixDigits(kills),
        "TOTAL TIME:" + (statistics ? statistics->getTotalTimeText() : formatTime(0)),
        "BEST BUILD:" + sixDigits(bestBuild),
        "UNLOCKS:" + sixDigits(unlocks),
    };
    for (int r = 0; r < kTotalRows; ++r)
        totalRows[static_cast<size_t>(r)] = makeText(o.x(), o.y(), Medium, 7, kRightTop, true, totalTexts[r]);

    // The first kKillRows texts hold the last game's kill counts and the next kKillRows the
    // lifetime counts.
    for (auto& count : killCounts)
        count = makeText(o.x(), o.y(), Medium, 7, kLeftTop, true, "");
    fillKillCounts();

    friendsTitle = makeText(o.x(), o.y(), Medium, 1, kCentreTop, false, "BEST FRIENDS");
    opponentsTitle = makeText(o.x(), o.y(), Medium, 1, kCentreTop, false, "DIRECT OPPONENTS");
    globalTitle = makeText(o.x(), o.y(), Medium, 1, kCentreTop, false, "BEST GLOBAL");
    // Indexes scores by names.size(), so each pair of lists must be the same length.
    const auto makeList = [&](auto& names, auto& scores) {
        for (size_t i = 0; i < names.size(); ++i) {
            names[i] = makeText(o.x(), o.y(), Medium, 7, kLeftTop, true, "");
            scores[i] = makeText(o.x(), o.y(), Medium, 7, kRightTop, true, "");
        }
    };
    makeList(friendNames, friendScores);
    makeList(opponentNames, opponentScores);
    makeList(globalNames, globalScores);

    statusPanel = ScreenKit::makeScreenPart(batch, "customize_scr_right", kPanelDepth);
    statusText = makeText(o.x(), o.y(), Big, 7, kLeftTop, true, "LOADING...");
    statusText->depth = kStatusDepth;
    messageText = makeText(o.x(), o.y(), Small, 5, kLeftTop, false, "Retrieving highscore");
    messageText->depth = kStatusDepth;

    // Places everything once so the parts stand right before the first step.
    layout();
}

void StatsScreen::fillKillCounts()
{
    const StatisticsBlock empty;
    const StatisticsBlock& s = statistics ? statistics->getBlock() : empty;
    for (int i = 0; i < kKillRows; ++i) {
        if (killCounts[static_cast<size_t>(i)])
            killCounts[static_cast<size_t>(i)]->setText(killText(killCount(s.numEnemyKills, i)));
        if (killCounts[static_cast<size_t>(kKillRows + i)])
            killCounts[static_cast<size_t>(kKillRows + i)]->setText(killText(killCount(s.lifetimeNumEnemyKills, i)));
    }
}

int StatsScreen::killIconFrame(int i) const
{
    const std::shared_ptr<Text>& lifetime = killCounts[static_cast<size_t>(kKillRows + i)];
    // Frame 0 when the lifetime count text is "x 0", otherwise i + 1. For example, i = 2 with 5
    // lifetime kills gives frame 3. A missing text also gives i + 1.
    return lifetime && lifetime->getText() == "x 0" ? 0 : i + 1;
}

void StatsScreen::step()
{
    std::shared_ptr<Achievements> service = Achievements::instance();
    // request stays set until the service can take it, then the download starts once and polling
    // begins.
    if (request && service->canRequestScores()) {
        service->downloadScores(gameData && gameData->sfmt() ? 1 : 0);
        request = 0;
        if (statusText)
            statusText->setText("WAITING");
        if (messageText)
            messageText->setText("Waiting for reply");
        setAlarm(PollAlarm, kPollSteps);
    }

    checkCheatKeys();

    // slide falls 30 per step and is floored at 0. From 100 it goes 70, 40, 10, then 0 (10 - 30
    // would be -20).
    if (slide > 0)
        slide -= 30;
    if (slide < 0)
        slide = 0;

    if (statistics && totalRows[4])
        totalRows[4]->setText("TOTAL TIME:" + statistics->getTotalTimeText());

    if (page == 0) {
        if (prompts[2])
            prompts[2]->setText("PRESS      RANK");
        pageShift = 0;
        // panelOffset grows only while below 250, so from 0 it stops at 270.
        if (panelOffset < 250)
            panelOffset += 30;
    } else {
        if (prompts[2])
            prompts[2]->setText("PRESS      STATS");
        // With pageShift 400 the statistics move 400 down and r becomes y + 160, bringing the
        // lists into view. On face 0, r is y - 240.
        pageShift = 400;
        if (waiting) {
            // The panel slides in 45 per step. From 250 it reaches -20, and the else branch sets
            // it to 0 on the following step.
            if (panelOffset > 0)
                panelOffset -= 45;
            else if (panelOffset < 0)
                panelOffset = 0;
        } else if (panelOffset < 250) {
            panelOffset += 30;
        }
    }

    // Input waits until the slide ends. readInput may destroy the page, so the return skips layout
    // for a destroyed object.
    if (slide == 0) {
        readInput();
        if (destroyed)
            return;
    }

    layout();

    if (page == 1)
        if (std::shared_ptr<PageHost> owner = projector.lock())
            if (const std::shared_ptr<Character>& presenter = owner->getCharacter())
                presenter->state = Character::Exiting;

    // layout only positions the status panel; it is drawn here, after layout.
    if (statusPanel)
        statusPanel->drawSprite(0);
}

void StatsScreen::readInput()
{
    // Up closes the page through its owner. The return keeps any other press from acting on the
    // destroyed page.
    if (upPressed()) {
        destroy();
        if (std::shared_ptr<PageHost> owner = projector.lock())
            owner->close();
        return;
    }
    if (pageRightPressed()) {
        destroy();
        if (std::shared_ptr<PageHost> owner = projector.lock())
            owner->showScreen(PageHost::Results);
        return;
    }
    if (pageLeftPressed()) {
        ScreenKit::playSound(Sound::Deny);
        return;
    }
    if (playerController && playerController->isFireReleased()) {
        ScreenKit::playSound(Sound::Swap);
        // Going to face 1 sets request for step, sets waiting so the panel slides in, and arms the
        // poll. Going back to face 0 only changes the face.
        if (page == 0) {
            page = 1;
            request = 1;
            std::shared_ptr<Achievements> service = Achievements::instance();
            service->openLeaderboardView();
            service->acknowledge();
            waiting = 1;
            setAlarm(PollAlarm, kPollSteps);
        } else {
            page = 0;
        }
    }
}

void StatsScreen::layout()
{
    const eng::Vector2f o = ScreenKit::pageOrigin();
    // x carries the slide, s moves the statistics with pageShift, p moves the status column and r
    // is the top of the lists.
    const float x = o.x() + static_cast<float>(slide);
    const float y = o.y();
    const float s = y + static_cast<float>(pageShift);
    const float p = static_cast<float>(panelOffset);
    const float r = s - 240.0f;

    const auto place = [](const std::shared_ptr<Text>& text, float px, float py) {
        if (text)
            text->setPosition(px, py);
    };
    const auto draw = [](const std::shared_ptr<Object>& part, float px, float py, int frame) {
        if (!part)
            return;
        part->setPosition(px, py);
        part->drawSprite(frame);
    };

    place(tabTitle, x + 300.0f, y + 117.0f);
    place(tabHint, x + 360.0f, y + 116.0f);
    // buttonIcons is one object; draw moves it and draws immediately, so it appears at each place
    // it is drawn in the same step.
    draw(buttonIcons, x + 415.7f, y + 122.7f, 1);
    draw(backgroundPanel, x + 300.0f, y + 118.9f, 0);

    // The prompts use y, not s, so they stay in one place on both faces.
    const float prompt = y + kPromptDrop;
    place(prompts[0], x + 480.0f, prompt + 344.0f);
    draw(buttonIcons, x + 524.0f, prompt + 352.0f, 2);
    place(prompts[2], x + 480.0f, prompt + 363.0f);
    draw(buttonIcons, x + 524.0f, prompt + 371.0f, 4);
    place(prompts[1], x + 480.0f, prompt + 325.0f);
    draw(buttonIcons, x + 524.0f, prompt + 333.0f, 1);

    if (statusPanel)
        statusPanel->setPosition(x + p + 600.0f, y + 185.0f);
    place(statusText, x + p + 418.0f, y + 195.0f);
    place(messageText, x + p + 418.0f, y + 230.0f);

    place(lastTitle, x + 255.0f, s + 142.0f);
    for (int row = 0; row < kLastRows; ++row)
        place(lastRows[static_cast<size_t>(row)], x + 240.0f, s + 160.0f + 18.0f * static_cast<float>(row));
    place(totalTitle, x + 475.0f, s + 142.0f);
    for (int row = 0; row < kTotalRows; ++row)
        place(totalRows[static_cast<size_t>(row)], x + 460.0f, s + 160.0f + 18.0f * static_cast<float>(row));

    for (int i = 0; i < kKillRows; ++i) {
        const float rowY = s + 18.0f * static_cast<float>(i);
        place(killCounts[static_cast<size_t>(i)], x + 300.0f, rowY + 160.0f);
        place(killCounts[static_cast<size_t>(kKillRows + i)], x + 520.0f, rowY + 160.0f);
        if (!killIcons)
            continue;
        const int frame = killIconFrame(i);
        for (float iconX : {x + 278.0f, x + 498.0f}) {
            // killIcons is shared, so its depth is set before each of the two draws. The copy goes
            // 2 lower with frame + 9.
            killIcons->depth = kDepth;
            draw(killIcons, iconX, rowY + 168.0f, frame);
            killIcons->depth = kIconCopyDepth;
            draw(killIcons, iconX, rowY + 170.0f, frame + 9);
        }
    }

    // Friends and opponents share the left column, with opponents 144 below r. The global list
    // takes the right column, with scores right-aligned at 580.
    place(friendsTitle, x + 155.0f, r - 18.0f);
    for (int k = 0; k < LeaderboardScores::kFriendRows; ++k) {
        place(friendNames[static_cast<size_t>(k)], x + 20.0f, r + 18.0f * static_cast<float>(k));
        place(friendScores[static_cast<size_t>(k)], x + 290.0f, r + 18.0f * static_cast<float>(k));
    }
    place(opponentsTitle, x + 155.0f, r + 126.0f);
    for (int j = 0; j < LeaderboardScores::kAroundRows; ++j) {
        place(opponentNames[static_cast<size_t>(j)], x + 20.0f, r + 144.0f + 18.0f * static_cast<float>(j));
        place(opponentScores[static_cast<size_t>(j)], x + 290.0f, r + 144.0f + 18.0f * static_cast<float>(j));
    }
    place(globalTitle, x + 445.0f, r - 18.0f);
    for (int i = 0; i < LeaderboardScores::kGlobalRows; ++i) {
        place(globalNames[static_cast<size_t>(i)], x + 310.0f, r + 18.0f * static_cast<float>(i));
        place(globalScores[static_cast<size_t>(i)], x + 580.0f, r + 18.0f * static_cast<float>(i));
    }
}

void StatsScreen::onAlarm(int index)
{
    if (index != PollAlarm)
        return;
    const int status = Achievements::instance()->getStatus();
    const auto show = [this](const std::string& status, const std::string& message) {
        if (statusText)
            statusText->setText(status);
        if (messageText)
            messageText->setText(message);
    };
    // Status 1 fills the lists and ends waiting. 4, 6 and 7 re-arm the poll. 11 and any other
    // value stop polling.
    switch (status) {
    case 1:
        fillRankings();
        waiting = 0;
        show("SUCCESS", "");
        break;
    case 4: {
        const std::string now = statusText ? statusText->getText() : std::string();
        // Adds a dot until the text reaches 12 characters, then restarts. "WAITING" grows to
        // "WAITING....." and then becomes "LOADING ".
        show(now.size() < 12 ? now + "." : "LOADING ", "Retrieving highscore from\nSteam Network...");
        setAlarm(PollAlarm, kPollSteps);
        break;
    }
    case 6:
        show("FAILED", "No internet connection.\nTry again later");
        setAlarm(PollAlarm, kPollSteps);
        break;
    case 7:
        show("FAILED", "Not signed into Steam");
        setAlarm(PollAlarm, kPollSteps);
        break;
    case 11:
        show("FAILED", "An unknown error occured.\nPlease try again later");
        break;
    default:
        break;
    }
}

void StatsScreen::fillRow(const LeaderboardEntry& entry, const std::string& ownName, const std::shared_ptr<Text>& name,
                          const std::shared_ptr<Text>& score)
{
    // Rows whose name equals the user's name get colour 5, the rest colour 7.
    const int colour = entry.name == ownName ? 5 : 7;
    if (name) {
        name->setText(std::to_string(static_cast<uint32_t>(entry.rank)) + ". " + displayName(entry.name));
        name->setColor(colour);
    }
    if (score) {
        score->setText(std::to_string(static_cast<uint32_t>(entry.score)));
        score->setColor(colour);
    }
}

void StatsScreen::fillRankings()
{
    const LeaderboardScores scores = Achievements::instance()->getScores();
    // Counts are clamped to each list's size, so a negative count fills nothing and 15 against a
    // capacity of 10 fills 10. Rows past the count keep their earlier text.
    const auto rows = [](int count, int capacity) { return std::clamp(count, 0, capacity); };

    eng::logMessage(eng::LogLevel::Debug, "Friends " + std::to_string(scores.friendCount));
    for (int k = 0; k < rows(scores.friendCount, LeaderboardScores::kFriendRows); ++k) {
        const LeaderboardEntry& entry = scores.friends[static_cast<size_t>(k)];
        eng::logMessage(eng::LogLevel::Debug, "Friend " + logName(entry.name));
        fillRow(entry, scores.userName, friendNames[static_cast<size_t>(k)], friendScores[static_cast<size_t>(k)]);
    }
    eng::logMessage(eng::LogLevel::Debug, "Close " + std::to_string(scores.aroundCount));
    for (int j = 0; j < rows(scores.aroundCount, LeaderboardScores::kAroundRows); ++j) {
        const LeaderboardEntry& entry = scores.around[static_cast<size_t>(j)];
        eng::logMessage(eng::LogLevel::Debug, "Close " + logName(entry.name));
        fillRow(entry, scores.userName, opponentNames[static_cast<size_t>(j)], opponentScores[static_cast<size_t>(j)]);
    }
    for (int i = 0; i < rows(scores.globalCount, LeaderboardScores::kGlobalRows); ++i)
        fillRow(scores.global[static_cast<size_t>(i)], scores.userName, globalNames[static_cast<size_t>(i)],
                globalScores[static_cast<size_t>(i)]);
}

void StatsScreen::checkCheatKeys()
{
    std::shared_ptr<ext::StaticController> in = input();
    if (!in)
        return;
    // Only these six bound keys are examined, in this order when several are pressed in one step.
    // Each is compared with the fixed codes of sequence(), so progress depends on what the
    // bindings hold.
    const std::pair<int32_t, KeyRole> examined[] = {
        {inputBindings.up, KeyRole::Reset},       {inputBindings.down, KeyRole::Advance},
        {inputBindings.left, KeyRole::Advance},   {inputBindings.right, KeyRole::Reset},
        {inputBindings.fire, KeyRole::Reset},     {inputBindings.pause, KeyRole::Complete},
    };
    int& position = sequencePosition();
    for (const auto& [key, role] : examined) {
        if (!in->wasKeyPressed(key))
            continue;
        // Resets a position that is out of range before it indexes sequence().
        if (position < 0 || position >= kSequenceLength)
            position = 0;
        // Worked out before the role acts: Advance keys move on only when they match, and Reset
        // keys always restart.
        const bool expected = key == sequence()[static_cast<size_t>(position)];
        switch (role) {
        case KeyRole::Reset:
            position = 0;
            break;
        case KeyRole::Advance:
            position = expected ? position + 1 : 0;
            break;
        case KeyRole::Complete:
            // The pause key completes only when it matches the entry at the current position. That
            // entry comes last in sequence(), reached after nine matched Advance presses.
            if (expected) {
                eng::logMessage(eng::LogLevel::Info, "Cheat activated");
                ScreenKit::playSound(Sound::CannonExplosion);
                if (statistics)
                    statistics->unlockAll();
            }
            position = 0;
            break;
        }
    }
}

} // namespace vo
