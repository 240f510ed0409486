/*
 * Thin helpers that pass sound requests to the audio controller only while it still exists, plus a
 * "poof" particle started on the shot ceiling.
 */
#include "game/world/Effects.h"

#include <memory>

#include "engine/Random.h"
#include "game/framework/AudioController.h"
#include "game/framework/Globals.h"
#include "game/world/FxParticle.h"

namespace vo {


void playSoundAt(int id, const eng::Vector2f& at, bool loop)
{
    // With no controller alive, the request is dropped without error.
    if (std::shared_ptr<AudioController> controller = audio.lock())
        controller->play(id, at, loop);
}

void stopSound(int id)
{
    if (std::shared_ptr<AudioController> controller = audio.lock())
        controller->stop(id);
}

bool isSoundPlaying(int id)
{
    std::shared_ptr<AudioController> controller = audio.lock();
    return controller && controller->isPlaying(id);
}

std::shared_ptr<FxParticle> ceilingPoof(float x)
{
    std::shared_ptr<FxParticle> poof = createParticle(eng::Vector2f(x, kShotCeiling), "poof");
    if (poof)
        poof->velocity.y() = rng().nextUnit() * 4.0f + 1.0f;
    return poof;
}

} // namespace vo
