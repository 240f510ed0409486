/*
 * Animates and draws the menu presenter. step advances a four-state machine (Hidden, Entering,
 * Idle, Exiting) and draws unless the state is Hidden. Sprite names are a base name plus the whole
 * frame number, with frame counts from a fixed table. changeTo only records a request; the new
 * type's names are loaded when the Hidden state takes it up.
 */
#include "game/screens/Character.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/SpriteBatch.h"
#include "game/world/Effects.h"

namespace vo {

namespace {

struct Names {
    const char* idle;
    const char* entry;
    const char* exit;
};

// Indexed by Type: General 0, Scientist 1, Lady 2. None has no row, so setCharType rejects it.
constexpr Names kNames[] = {
    {"sprGeneralIdle", "sprGeneralEntry", "sprGeneralExit"},
    {"sprScientistIdle", "sprScientistEntry", "sprScientistExit"},
    {"sprLadyIdle", "sprLadyEntry", "sprLadyExit"},
};

struct Count {
    const char* name;
    int frames;
};

// Keyed by base name; frameCount treats a name not listed here as one frame.
constexpr Count kCounts[] = {
    {"sprGeneralEntry", 6},  {"sprGeneralIdle", 24},  {"sprGeneralExit", 7},
    {"sprScientistIdle", 6}, {"sprScientistEntry", 5}, {"sprScientistExit", 7},
    {"sprLadyIdle", 6},      {"sprLadyEntry", 6},      {"sprLadyExit", 6},
};

constexpr float kFrameSpeed = 0.4f;
constexpr float kRestSpeed = 0.005f;
constexpr float kLadyShift = 14.0f;

} // namespace

Character::Character() : Character(ObjectType::Character) {}

Character::Character(int objectType) : Object(objectType)
{
    batch = characterSpriteBatch;
}

void Character::onCreate()
{
    frame = 0.0f;
    // slide is subtracted from the view's x, so the figure starts 1000 units left and entry
    // shrinks the offset.
    slide = 1000.0f;
    depth = 0.95f;
    state = Hidden;
    currentSprite = entrySprite;
    setSprite("sprGeneralEntry0");
    currentType = None;
    requestedType = None;
    active = 0;
    shadow = 1;
}

int Character::frameCount(const std::string& name)
{
    for (const Count& c : kCounts)
        if (name == c.name)
            return c.frames;
    return 1;
}

std::string Character::shadowName(const std::string& name)
{
    if (name.size() < 3)
        return "shd";
    // For example, sprLadyIdle3 becomes shdLadyIdle3; a name under three characters gives just
    // "shd".
    return "shd" + name.substr(3);
}

void Character::changeTo(int newType)
{
    active = 1;
    requestedType = newType;
    // Asking for the shown type leaves the state alone but still sets active, so a Hidden
    // character re-enters as that type.
    if (newType != currentType)
        state = Exiting;
    // Applies only while no names are set; after that, names change when Hidden takes the request.
    if (idleSprite.empty())
        setCharType(newType);
}

void Character::setCharType(int newType)
{
    if (newType < General || newType > Lady) {
        eng::logMessage(eng::LogLevel::Critical, "Invalid chartype " + std::to_string(newType));
        return;
    }
    const Names& n = kNames[newType];
    idleSprite = n.idle;
    entrySprite = n.entry;
    exitSprite = n.exit;
}

void Character::advance()
{
    switch (state) {
    case Entering:
        currentSprite = entrySprite;
        // slide shrinks by 40% each step (1000, 600, 360, ...). At 0.4 frames per step, a
        // six-frame entry lasts 15 steps.
        slide *= 0.6f;
        frame += kFrameSpeed;
        if (frame >= static_cast<float>(frameCount(currentSprite))) {
            frame = 0.0f;
            state = Idle;
            currentSprite = idleSprite;
        }
        break;
    case Idle: {
        const float count = static_cast<float>(frameCount(currentSprite));
        // On the rest frame of a loop the animation creeps: 100 to 200 steps of rest.
        if (std::floor(frame / count) == std::floor(frame) / count)
            frame += (rng().nextUnit() + 1.0f) * kRestSpeed;
        else
            frame += kFrameSpeed;
        break;
    }
    case Exiting:
        if (currentSprite != exitSprite) {
            currentSprite = exitSprite;
            frame = 0.0f;
        } else if (frame < static_cast<float>(frameCount(currentSprite) - 1)) {
            frame += kFrameSpeed;
        } else {
            slide += 100.0f;
            if (slide > 500.0f) {
                state = Hidden;
                frame = 0.0f;
            }
        }
        break;
    // Hidden waits for a request and takes requestedType. If that is None, setCharType logs it and
    // keeps the old names.
    default:
        if (active) {
            active = 0;
            currentType = requestedType;
            setCharType(currentType);
            currentSprite = entrySprite;
            state = Entering;
        }
        break;
    }
}

void Character::draw()
{
    eng::Vector2f origin(0.0f, 0.0f);
    float height = 400.0f;
    if (currentRoom) {
        origin = currentRoom->getViewOrigin();
        height = static_cast<float>(currentRoom->getViewSize().y());
    }
    // Without a room the view origin is (0,0) and the height 400; y sits 300 short of the view's
    // far y edge.
    float x = origin.x() - slide;
    if (idleSprite == "sprLadyIdle")
        x -= kLadyShift;
    const float y = origin.y() + height - 300.0f;
    setPosition(x, y);

    // Wraps frame into the animation's count, so Idle's loop restarts at image 0.
    frame = std::fmod(frame, static_cast<float>(frameCount(currentSprite)));
    const std::string name = currentSprite + std::to_string(static_cast<int>(frame));
    setSprite(name);
    drawSprite(0);
    if (shadow) {
        // Each draw jitters the shadow by one unit per axis: x shifts left by 3 or 4, and y shifts
        // by +4 or +5.
        const float r1 = static_cast<float>(rng().next() & 1u);
        const float r2 = static_cast<float>(rng().next() & 1u);
        setSprite(shadowName(name));
        setPosition(x - (4.0f - r1), y + (4.0f + r2));
        drawSprite(0);
    }
}

void Character::step()
{
    advance();
    if (state != Hidden)
        draw();
}

} // namespace vo
