#pragma once

#include "engine/core/Color.h"
#include "engine/render/Renderable.h"

#include <map>
#include <memory>
#include <utility>

namespace Engine {

struct Sprite;

// A grid of sprites on its object: cell (x, y) covers [x, x + 1) x [y, y + 1) cells of CellSize from
// the object's origin, and each tile's sprite is stretched over its cell. Only cells that a camera
// sees are drawn.
class Tilemap final : public Renderable
{
public:
    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) { _cellSize = size; }
    Engine::Color Color() const { return _color; }
    void SetColor(Engine::Color color) { _color = color; }

    // A null sprite empties the cell.
    void SetTile(int x, int y, std::shared_ptr<Sprite> sprite);
    std::shared_ptr<Sprite> Tile(int x, int y) const;
    void ClearAllTiles() { _tiles.clear(); }
    std::size_t TileCount() const { return _tiles.size(); }

    // The world centre of a cell, and the cell that holds a world point.
    Vector2 CellCenter(int x, int y) const;
    std::pair<int, int> CellAt(Vector2 world) const;

    std::optional<Rect> WorldBounds(const Affine2D& world) const override;
    void Draw(const DrawContext& context) override;

private:
    // Row by row from the bottom, each from the left: the order in which tiles are drawn.
    std::map<std::pair<int, int>, std::shared_ptr<Sprite>> _tiles;
    Vector2 _cellSize = Vector2::One();
    Engine::Color _color = Engine::Color::White();
};

} // namespace Engine
