#pragma once
// The projector's stand-in page until the results, hangar and statistics pages exist: it
// shows the prompt to launch, and Up closes the projector, which sets up the next flight.
#include <memory>

#include "game/screens/ProjectorPage.h"

namespace vo {

class Text;

class LaunchPage : public ProjectorPage {
public:
    LaunchPage() = default;
    ~LaunchPage() override;

    void onCreate() override;
    void step() override;
    void onDestroy() override;

private:
    std::shared_ptr<Text> prompt;
};

} // namespace vo
