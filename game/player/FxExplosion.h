#pragma once
// An explosion effect (object type 2) set up from a named entry of the explosion table. Its
// animation, sub-sprites and damage come with the explosions; this keeps the entry's name, adds
// the entry's shake to the run's camera and removes itself after a short while.
#include <string>

#include "engine/Hash.h"
#include "game/framework/Object.h"

namespace vo {

class FxExplosion : public Object {
public:
    static constexpr int kLifetime = 30;

    FxExplosion();

    void setup(const std::string& name);
    void onAlarm(int index) override;

    eng::Hash nameHash = eng::Hash("");
};

} // namespace vo
