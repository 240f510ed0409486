#pragma once
// The nuke body's blast (object type 51). The blast, its damage and its hit-stops come with the
// nuke; for now it lives as long as a blast and goes.
#include "game/framework/Object.h"

namespace vo {

class NukeExplosion : public Object {
public:
    static constexpr int kLifetime = 60;

    NukeExplosion() : Object(ObjectType::NukeExplosion) {}
    void onCreate() override { setAlarm(0, kLifetime); }
    void onAlarm(int index) override
    {
        if (index == 0)
            destroy();
    }
};

} // namespace vo
