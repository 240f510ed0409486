#pragma once
// The in-game training object (object type 42), made by the launch submarine when the save
// record's playTutorial flag is set. Its steps and texts come with the HUD.
#include "game/framework/Object.h"

namespace vo {

class Tutorial : public Object {
public:
    Tutorial() : Object(ObjectType::Tutorial) {}
    void layoutTexts() {}
};

} // namespace vo
