#include "game/battle/board/RandomSpriteTile.h"

#include <cstdint>

namespace Quellmark {

RandomSpriteTile::RandomSpriteTile(std::vector<std::shared_ptr<Engine::Sprite>> sprites)
    : _sprites(std::move(sprites))
{}

std::shared_ptr<Engine::Sprite> RandomSpriteTile::SpriteAt(int x, int y) const
{
    if (_sprites.empty())
        return nullptr;
    // Both products wrap in 32 bits; the sign bit is cleared before the modulo.
    const std::uint32_t hash =
        (static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(y) * 19349663u);
    return _sprites[(hash & 0x7FFFFFFFu) % _sprites.size()];
}

} // namespace Quellmark
