#pragma once

#include <memory>
#include <vector>

namespace Engine {
struct Sprite;
}

namespace Quellmark {

// A ground tile of several looks: each cell of the arena shows one of its sprites, picked by a hash of
// the cell, so that the ground varies without pattern and the same cell always looks the same.
class RandomSpriteTile final
{
public:
    explicit RandomSpriteTile(std::vector<std::shared_ptr<Engine::Sprite>> sprites);

    const std::vector<std::shared_ptr<Engine::Sprite>>& Sprites() const { return _sprites; }
    // None without sprites.
    std::shared_ptr<Engine::Sprite> SpriteAt(int x, int y) const;

private:
    std::vector<std::shared_ptr<Engine::Sprite>> _sprites;
};

} // namespace Quellmark
