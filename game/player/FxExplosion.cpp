/*
 * Sets up a named explosion effect. setup hashes the name, adds that table entry's shake to the
 * game camera, and starts the 30-step alarm that destroys the object.
 */
#include "game/player/FxExplosion.h"

#include "game/framework/FxDefinitions.h"
#include "game/framework/Globals.h"
#include "game/framework/Volandros.h"
#include "game/player/CameraBehaviour.h"

namespace vo {

FxExplosion::FxExplosion() : Object(ObjectType::FxExplosion) {}

void FxExplosion::setup(const std::string& name)
{
    nameHash = eng::Hash(name);
    // Without the application or the camera, or with a name the table lacks, no shake is added,
    // but the lifetime alarm still starts.
    if (applicationRef && gameCamera) {
        FxExplosionTable& table = applicationRef->getExplosionDefinitions();
        const auto entry = table.find(nameHash);
        if (entry != table.end())
            gameCamera->shake += entry->second.shake;
    }
    setAlarm(0, kLifetime);
}

void FxExplosion::onAlarm(int index)
{
    if (index == 0)
        destroy();
}

} // namespace vo
