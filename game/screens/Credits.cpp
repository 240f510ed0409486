/*
 * Runs the credits as an object in the live room. onCreate switches statistics recording off and
 * arms two alarms; the line alarm re-arms itself and spawns a CreditText, and for some lines
 * CreditsImg pictures, for each line of text. step wears enemies down and watches for Pause or
 * Cancel. finish, the destructor and onRelease all switch recording back on, so it is restored
 * however the object goes, and the music is held weakly and made here when none is alive.
 */
#include "game/screens/Credits.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/platform/StaticController.h"
#include "engine/render/PipelineDescription.h"
#include "game/enemies/Enemy.h"
#include "game/framework/EnemyKind.h"
#include "game/framework/GameContent.h"
#include "game/framework/Globals.h"
#include "game/framework/InputBindings.h"
#include "game/framework/Music.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/screens/CreditText.h"
#include "game/screens/CreditsImg.h"
#include "game/world/CameraBehaviour.h"
#include "game/world/Effects.h"
#include "game/world/FxExplosion.h"

namespace vo {

namespace {

void setRecording(bool on)
{
    // recordingDisabled is the inverse flag: 0 while recording.
    if (statistics)
        statistics->recordingDisabled = on ? 0 : 1;
}

std::shared_ptr<CreditsImg> makePicture(Room& room, float x, float y, const std::string& sprite, int frame)
{
    std::shared_ptr<CreditsImg> picture = room.create<CreditsImg>(x, y);
    picture->show(sprite, frame);
    return picture;
}

} // namespace

Credits::~Credits()
{
    setRecording(true);
}

void Credits::onRelease(Room& from)
{
    Object::onRelease(from);
    setRecording(true);
}

void Credits::onCreate()
{
    setRecording(false);
    // The first line rolls in after 240 steps; the music starts at kDelay + 30, which is 122
    // steps.
    setAlarm(LineAlarm, kFirstLine);
    setAlarm(MusicAlarm, kDelay + 30);
}

void Credits::onAlarm(int index)
{
    if (index == MusicAlarm) {
        std::shared_ptr<Music> tune = music.lock();
        // The title normally has its music object; without one the credits make their own.
        if (!tune && currentRoom) {
            tune = currentRoom->create<Music>(0.0f, 0.0f);
            music = tune;
        }
        if (tune)
            tune->play(kMusicTrack, 5, 5);
        return;
    }
    if (index != LineAlarm)
        return;

    // Re-armed before anything else so the lines keep coming; an empty line then replaces this
    // with the longer pause.
    setAlarm(LineAlarm, kLineSteps);
    // Split once, on the first line alarm, and kept for every later call.
    static const std::vector<std::string> lines = eng::splitString(text(), '\n');
    // Past the last line the index yields an empty string, so the alarm goes on firing every 100
    // steps.
    const std::string line = lineIndex >= 0 && static_cast<size_t>(lineIndex) < lines.size()
                                 ? lines[static_cast<size_t>(lineIndex)]
                                 : std::string();
    ++lineIndex;
    if (line.empty()) {
        setAlarm(LineAlarm, kPauseSteps);
        return;
    }
    if (!currentRoom)
        return;
    Room& room = *currentRoom;
    const float x = getPosition().x();
    // Made at y = 20; CreditText's own onCreate lowers it to 30 before it starts rising.
    std::shared_ptr<CreditText> shown = room.create<CreditText>(x, 20.0f);
    shown->setText(line);
    if (line == "VOLANDROS") {
        shown->setText("");
        makePicture(room, x, 20.0f, "volandros_logo", 0);
    } else if (line == "END") {
        finish();
    } else if (line == "KELVARN" || line == "ART") {
        const int first = line == "KELVARN" ? 0 : 2;
        makePicture(room, x - 150.0f, 0.0f, "credit_heads", first);
        makePicture(room, x + 150.0f, 0.0f, "credit_heads", first + 1)->setScale(-1.0f, 1.0f);
    } else if (line == "MUSIC") {
        makePicture(room, x - 150.0f, 0.0f, "credit_heads", 4);
    }
}

void Credits::step()
{
    if (gameCamera)
        gameCamera->shake *= 0.8f;
    if (!currentRoom)
        return;
    Room& room = *currentRoom;

    const eng::Vector2f origin = room.getViewOrigin();
    const eng::Vector2f size(static_cast<float>(room.getViewSize().x()), static_cast<float>(room.getViewSize().y()));
    // In room order, so that a seeded run draws the same numbers for the same enemies.
    std::vector<std::shared_ptr<Enemy>> enemies;
    for (const EnemyKind& kind : enemyKinds())
        for (const std::weak_ptr<Object>& entry : room.getObjectsOfType(kind.type))
            if (std::shared_ptr<Enemy> enemy = std::dynamic_pointer_cast<Enemy>(entry.lock()))
                enemies.push_back(enemy);
    for (const std::shared_ptr<Enemy>& enemy : enemies) {
        const eng::Vector2f p = enemy->getPosition();
        if (p.x() > origin.x() && p.x() < origin.x() + size.x() && p.y() > origin.y() && p.y() < origin.y() + size.y()) {
            // One chance in 90 per step for each on-screen enemy, widened by 10 for each big
            // explosion: with bigExplosionCount 3 the odds are 1 in 120, and a negative count
            // counts as 0.
            const uint32_t odds = static_cast<uint32_t>(10 * std::max(bigExplosionCount, 0) + 90);
            if (rng().next() % odds == 0) {
                enemy->health -= 7.0f;
                const float sx = rng().nextSigned() * 10.0f;
                const float sy = rng().nextSigned() * 10.0f;
                createExplosion(p + eng::Vector2f(sx, sy), "explode_big");
            }
        }
        const EnemyData record = gameContent ? gameContent->getEnemyData(enemy->type) : EnemyData();
        // Every enemy, on screen or not, loses a thousandth of its kind's record health per step;
        // with no content the default record is used.
        enemy->health -= 0.001f * record.health;
    }

    if (std::shared_ptr<ext::StaticController> input = ext::StaticController::current.lock())
        if (input->wasKeyPressed(inputBindings.pause) || input->wasKeyPressed(inputBindings.cancel))
            finish();
}

void Credits::finish()
{
    setRecording(true);
    if (std::shared_ptr<Music> tune = music.lock()) {
        tune->stop();
        tune->destroy();
    }
    if (!currentRoom)
        return;
    // A local reference keeps the same room alive through the three calls even if currentRoom
    // changes during them.
    std::shared_ptr<Room> room = currentRoom;
    room->destroyAll();
    room->beginClear();
    room->startGame();
}

} // namespace vo
