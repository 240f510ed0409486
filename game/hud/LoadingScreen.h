#pragma once
#include <memory>

#include "game/framework/Object.h"

namespace vo {

// The loading screen (object type 44): made by the loading room at (0, 0), destroyed by
// content loading when it is done. It draws a full-view background and a bar in a frame that
// fills as the application's frames run to 121; it draws into the menu batch.
class LoadingScreen : public Object {
public:
    LoadingScreen();
    ~LoadingScreen() override;

    void onCreate() override;
    void step() override;

    // The bar's x scale: frame count / 121, never wider than the frame (at most 1).
    static float barScale();

    // The parts, plain objects drawn by this screen alone (not in the room).
    const std::shared_ptr<Object>& getBackground() const { return background; }
    const std::shared_ptr<Object>& getBar() const { return bar; }
    const std::shared_ptr<Object>& getFrame() const { return frame; }

private:
    std::shared_ptr<Object> background;
    std::shared_ptr<Object> bar;
    std::shared_ptr<Object> frame;
};

} // namespace vo
