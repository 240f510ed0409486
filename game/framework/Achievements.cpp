#include "game/framework/Achievements.h"

namespace vo {

const std::shared_ptr<Achievements>& Achievements::instance()
{
    static const std::shared_ptr<Achievements> one = std::make_shared<Achievements>();
    return one;
}

} // namespace vo
