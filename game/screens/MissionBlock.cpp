/*
 * A mission panel: its own frame sprite plus a description text, progress bar, part icon and skull
 * meter placed at fixed offsets from it. `showActiveMissions` creates three panels stacked 32 px
 * apart. `setMission` builds or updates the parts from the record's state, locked, open or done.
 * `step` draws them and rebuilds when the description changes. Alarms animate the frame once the
 * mission is done.
 */
#include "game/screens/MissionBlock.h"

#include <algorithm>

#include "game/framework/AudioController.h"
#include "game/framework/Globals.h"
#include "game/framework/Mission.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/framework/Statistics.h"
#include "game/hud/Text.h"
#include "game/screens/ScreenKit.h"

namespace vo {

namespace {

// The panel, bar and icon depths rise in that order, and the skulls sit far above them.
constexpr float kPanelDepth = 0.515f;
constexpr float kBarDepth = 0.51575f;
constexpr float kIconDepth = 0.516f;
constexpr float kSkullDepth = 0.9f;
constexpr int kLockedIconFrame = 5;
constexpr int kClosedFrame = 4;
// Icon frames past this are parts the icon sheet has no picture for.
constexpr int kIconFrameLimit = 7;

// Other categories get no sprite, so the icon keeps whatever sheet it last had.
const char* iconSprite(int category)
{
    switch (category) {
    case 0: return "customize_weapons_mis";
    case 1: return "customize_bodies_mis";
    case 2: return "customize_engines_mis";
    default: return nullptr;
    }
}

} // namespace

MissionBlock::MissionBlock() : Object(ObjectType::MissionBlock) { batch = menuSpriteBatch; }

MissionBlock::~MissionBlock()
{
    // The loose parts belong to the panel. The text is a room object, so it is destroyed
    // explicitly.
    icon.reset();
    progressBar.reset();
    skulls.reset();
    if (std::shared_ptr<Text> text = descriptionText.lock())
        text->destroy();
}

void MissionBlock::onCreate()
{
    setSprite("mission_frame");
    depth = kPanelDepth;
}

std::array<std::shared_ptr<MissionBlock>, 3> MissionBlock::showActiveMissions()
{
    std::array<std::shared_ptr<MissionBlock>, 3> panels;
    if (!currentRoom)
        return panels;
    // The first panel sits at page origin + (168, 236), and panel i lies 32 * i lower, so the
    // third is 64 px below the first. Without statistics the panels are created with no mission.
    const eng::Vector2f at = ScreenKit::pageOrigin() + eng::Vector2f(168.0f, 236.0f);
    for (size_t i = 0; i < panels.size(); ++i) {
        panels[i] = currentRoom->create<MissionBlock>(at + eng::Vector2f(0.0f, 32.0f * static_cast<float>(i)));
        if (statistics)
            panels[i]->setMission(statistics->activeMission(static_cast<int>(i)));
    }
    return panels;
}

std::shared_ptr<Object> MissionBlock::makePart(float x, float y)
{
    return ScreenKit::makeLoosePart(batch, eng::Vector2f(x, y));
}

// Counts the consecutive set bits from bit 0, at most 5: a mask of 0b00010111 gives 3.
int MissionBlock::unlockedRun(uint8_t mask)
{
    int run = 0;
    while (run < 5 && (mask >> run) & 1u)
        ++run;
    return run;
}

int MissionBlock::skullFrameFor(int completed, int unlockedRun, int level, bool done, int frames)
{
    // Completed 6, run 1, level 2, not done gives 6 - 4 + 2 + 5 = 9, then clamped to the last
    // frame. A sprite with no frames yields 0.
    int result = completed - 4 * unlockedRun + level + 5;
    if (done && result == 0)
        result = 5;
    // A save record may carry any counts and level: stay on the sprite's frames.
    return std::clamp(result, 0, std::max(frames - 1, 0));
}

void MissionBlock::setMission(Mission* record)
{
    mission = record;
    // A null record leaves the existing parts as they are.
    if (!mission)
        return;
    const eng::Vector2f p = getPosition();
    std::shared_ptr<Text> text = descriptionText.lock();
    // The text is created once and reused on later calls.
    if (!text && currentRoom) {
        text = currentRoom->create<Text>(p.x() + 30.0f, p.y() + 2.0f);
        descriptionText = text;
    }
    if (text) {
        text->setFont("gfx/shaders/font.shader", "gfx/fonts/fnts.fnt", "gfx/fonts/fnts_0.png", eng::Hash("menu"));
        text->setColor(7);
        text->setText(mission->describe());
    }
    iconFrame = kLockedIconFrame;

    // A locked mission shows the closed frame and the weapon sheet's frame 5 as its icon, with no
    // skulls.
    if (mission->isLocked()) {
        skulls.reset();
        frame = kClosedFrame;
        if (!icon)
            icon = makePart(p.x() + 12.0f, p.y() + 11.0f);
        else
            icon->setPosition(p.x() + 12.0f, p.y() + 11.0f);
        icon->depth = kIconDepth;
        icon->batch = batch;
        icon->setSprite("customize_weapons_mis");
        return;
    }

    frame = 0;
    if (!progressBar)
        progressBar = makePart(p.x() + 26.0f, p.y() + 2.0f);
    progressBar->depth = kBarDepth;
    progressBar->batch = batch;
    // A record from a damaged save may count past its target or below 0: the bar stays inside.
    progressBar->setScale(1.0f + 117.0f * std::clamp(mission->getProgressRatio(), 0.0f, 1.0f), 10.0f);
    progressBar->setSprite("mission_frame_progress");

    if (!icon)
        icon = makePart(p.x() + 12.0f, p.y() + 12.0f);
    else
        icon->setPosition(p.x() + 12.0f, p.y() + 12.0f);
    icon->depth = kIconDepth;
    icon->batch = batch;
    if (const char* sprite = iconSprite(mission->category))
        icon->setSprite(sprite);
    // Parts of 7 or more get no icon drawn in `step`.
    iconFrame = mission->part;

    if (mission->done) {
        progressBar.reset();
        frame = kClosedFrame;
        // Marking it seen keeps `step` from starting the frame animation a second time. The
        // completion alarm starts it after 15 steps instead.
        completionSeen = true;
        setAlarm(CompleteAlarm, 15);
    }

    if (mission->tier == Mission::kVictoryTier || !statistics)
        return;
    const int completed = statistics->countCompletedMissions(mission->category);
    // The unlock mask has one byte per category; a record of another category reads the last.
    const int maskCategory = std::min<int>(mission->category, 2);
    // Takes the category's byte of the unlock mask; all five runs unlocked means no skull meter.
    const uint8_t mask = static_cast<uint8_t>(statistics->getBlock().unlockChecksum >> (8 * maskCategory));
    const int run = unlockedRun(mask);
    if (run == 5)
        return;
    skulls = makePart(p.x() + 264.0f, p.y() + 23.0f);
    skulls->depth = kSkullDepth;
    skulls->batch = menuSpriteBatch;
    skulls->setSprite("skulls_stuff");
    skullFrame = skullFrameFor(completed, run, statistics->getBlock().currentLevel, mission->done != 0,
                               skulls->getSpriteFrameCount());
}

// Children keep the offsets they are created with; the text is placed 1 px lower than at creation.
void MissionBlock::setPosition(float x, float y)
{
    Object::setPosition(x, y);
    if (progressBar)
        progressBar->setPosition(x + 26.0f, y + 2.0f);
    if (icon)
        icon->setPosition(x + 12.0f, y + 12.0f);
    if (std::shared_ptr<Text> text = descriptionText.lock())
        text->setPosition(x + 30.0f, y + 3.0f);
    if (skulls)
        skulls->setPosition(x + 264.0f, y + 23.0f);
}

void MissionBlock::step()
{
    if (mission && mission->done) {
        // On the first step a record is done without having been seen, the frame cycle is armed
        // and run at once, and then the closed frame is forced. A record that is no longer done
        // clears the mark, so a later completion animates again.
        if (!completionSeen) {
            completionSeen = true;
            setAlarm(FrameAlarm, 1);
            onAlarm(FrameAlarm);
            frame = kClosedFrame;
        }
    } else {
        completionSeen = false;
    }

    // Drawn back to front: skulls, bar, icon, then the panel frame.
    if (skulls)
        skulls->drawSprite(skullFrame);
    if (progressBar)
        progressBar->drawSprite(0);
    if (icon && iconFrame < kIconFrameLimit)
        icon->drawSprite(iconFrame);
    drawSprite(frame);

    if (std::shared_ptr<Text> text = descriptionText.lock()) {
        // A changed description means the record changed, so all parts are rebuilt from it.
        if (mission && mission->describe() != text->getText())
            setMission(mission);
        text->step();
    }
}

void MissionBlock::onAlarm(int index)
{
    if (index == FrameAlarm) {
        // The bar is the panel's own sprite holder, outside the room: dropping it removes it.
        progressBar.reset();
        const int frames = getSpriteFrameCount();
        // The frame cycles through 1..frames-1 and skips 0: with 5 frames, 4 wraps to 0 and then
        // becomes 1. The closed frame holds for 30 steps, every other frame for 2.
        frame = frames > 0 ? (frame + 1) % frames : 0;
        if (frame == 0)
            frame = 1;
        setAlarm(FrameAlarm, frame == kClosedFrame ? 30 : 2);
    } else if (index == CompleteAlarm) {
        // Starts the frame cycle on the next step and plays the max-combo sound at the panel.
        setAlarm(FrameAlarm, 1);
        if (std::shared_ptr<AudioController> sounds = audio.lock())
            sounds->play(Sound::MaxCombo, getPosition());
    }
}

} // namespace vo
