#pragma once
#include "game/framework/Object.h"

namespace vo {

// The loading screen (object type 44): made by the loading room at (0, 0), destroyed by
// content loading when it is done. Its bar fills as the frame counter runs to 121.
class LoadingScreen : public Object {
public:
    LoadingScreen();

    // The bar's x scale: frame count / 121.
    static float barScale();
};

} // namespace vo
