#pragma once
// A picture of the credits (object type 9): the logo or a maker's head, rising with the lines
// out of the sea with splashes, drips and a little camera shake.
#include <string>

#include "game/framework/Object.h"

namespace vo {

class CreditsImg : public Object {
public:
    CreditsImg() : Object(ObjectType::CreditsImg) {}

    void step() override;

    // Sets the sprite (under the default key) and the frame drawn.
    void show(const std::string& sprite, int frameIndex);

    int32_t frame = 0;
    std::string spriteName;
};

} // namespace vo
