#include "game/framework/SpriteBatch.h"

namespace vo {

SpriteBatch::SpriteBatch(std::shared_ptr<SpriteSheet> sheet, unsigned reserve) : sheet(std::move(sheet))
{
    records.reserve(reserve);
}

} // namespace vo
