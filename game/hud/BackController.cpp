#include "game/hud/BackController.h"

namespace vo {

std::weak_ptr<BackController> BackController::instance;

BackController::~BackController() = default;

void BackController::init()
{
    instance = weak_from_this();
    initialized = true;
}

void BackController::update()
{
    ++updates;
}

void BackController::followView() {}

} // namespace vo
