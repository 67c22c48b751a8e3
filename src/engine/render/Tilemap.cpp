/*
 * Keeps tiles in a sparse map and converts between cells, the object's local space and the world.
 * Keys are stored row first, as {y, x}, though the public methods take x then y. The map's order
 * therefore gives both the drawing order and, in WorldBounds, the lowest and highest rows.
 */
#include "engine/render/Tilemap.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace Engine {

void Tilemap::SetTile(int x, int y, std::shared_ptr<Sprite> sprite)
{
    if (sprite)
        _tiles[{y, x}] = std::move(sprite);
    else
        _tiles.erase({y, x});
}

std::shared_ptr<Sprite> Tilemap::Tile(int x, int y) const
{
    const auto found = _tiles.find({y, x});
    return found == _tiles.end() ? nullptr : found->second;
}

Vector2 Tilemap::CellCenter(int x, int y) const
{
    const Vector2 local{(static_cast<float>(x) + 0.5f) * _cellSize.X, (static_cast<float>(y) + 0.5f) * _cellSize.Y};
    return Owner().Transform().LocalToWorld().TransformPoint(local);
}

std::pair<int, int> Tilemap::CellAt(Vector2 world) const
{
    const Vector2 local = Owner().Transform().WorldToLocal().TransformPoint(world);
    // A zero cell size would divide by zero, so 1 is used on that axis.
    const float width = _cellSize.X != 0 ? _cellSize.X : 1.0f;
    const float height = _cellSize.Y != 0 ? _cellSize.Y : 1.0f;
    // Rounds down, not towards zero: at width 1, a local x of -0.5 belongs to cell -1, where a
    // plain cast would give 0.
    return {static_cast<int>(std::floor(local.X / width)), static_cast<int>(std::floor(local.Y / height))};
}

std::optional<Rect> Tilemap::WorldBounds(const Affine2D& world) const
{
    if (_tiles.empty())
        return std::nullopt;
    // The first and last keys settle the rows, but columns are sorted only within a row, so their
    // range needs the scan below.
    int minX = _tiles.begin()->first.second;
    int maxX = minX;
    const int minY = _tiles.begin()->first.first;
    const int maxY = _tiles.rbegin()->first.first;
    for (const auto& [cell, sprite] : _tiles)
    {
        minX = std::min(minX, cell.second);
        maxX = std::max(maxX, cell.second);
    }
    // The 1 added counts the last cell itself: columns -1 to 2 span 4 cells.
    const Rect local{static_cast<float>(minX) * _cellSize.X, static_cast<float>(minY) * _cellSize.Y,
                     static_cast<float>(maxX - minX + 1) * _cellSize.X,
                     static_cast<float>(maxY - minY + 1) * _cellSize.Y};
    return TransformedBounds(world, local);
}

void Tilemap::Draw(const DrawContext& context)
{
    const Affine2D& placement = context.World;
    const DrawStyle style{.Tint = _color, .Blend = BlendMode::Normal, .Material = MaterialKind::Sprite, .Values = {}};
    for (const auto& [cell, sprite] : _tiles)
    {
        const Rect local{static_cast<float>(cell.second) * _cellSize.X, static_cast<float>(cell.first) * _cellSize.Y,
                         _cellSize.X, _cellSize.Y};
        if (!TransformedBounds(placement, local).Overlaps(context.VisibleWorld))
            continue;
        context.Renderer.DrawImage(*sprite, local, placement, style, context.Key);
    }
}

} // namespace Engine
