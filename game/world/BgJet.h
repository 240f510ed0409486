#pragma once
#include <memory>

#include "game/framework/Object.h"

namespace vo {

// A far jet with its trail: it flies along its facing at about 5 units a step and takes a new
// altitude whenever it is well out of sight.
class BgJet : public Object {
public:
    BgJet();
    void onCreate() override;
    void step() override;

    std::shared_ptr<Object> trail;
    float baseX = 0.0f;
};

} // namespace vo
