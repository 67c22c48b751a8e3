#pragma once

#include "engine/core/Vector2.h"

#include <cstdint>
#include <vector>

namespace Quellmark {

// A uniform grid of square cells over a set of numbered points, so that a pass over pairs can visit
// only the points near each other. Points move between cells as they move; a point outside the grid
// counts in its nearest border cell. Its storage is kept between frames, so that refilling it does not
// allocate once it has held as many points and cells as a frame needs.
class EnemyOverlapGrid final
{
public:
    // Empties the grid and lays cells of at least `minimumCellSize` over the rectangle from `low` to
    // `high`, for points numbered 0 to `pointCount` - 1; the cell size grows when the rectangle would
    // need more than `maximumCellsPerSide` cells a side. The corners must be finite.
    void Reset(Engine::Vector2 low, Engine::Vector2 high, float minimumCellSize, int maximumCellsPerSide,
               std::size_t pointCount);

    void Insert(std::uint32_t point, Engine::Vector2 position);
    void Remove(std::uint32_t point);
    // Moves a point that is in the grid to the cell of its new position.
    void Move(std::uint32_t point, Engine::Vector2 position);

    // Appends to `points`, in ascending order, every point numbered `firstPoint` or above that lies in
    // the grid within `reach` of `centre`, by the position it was inserted or last moved at.
    void Gather(Engine::Vector2 centre, float reach, std::uint32_t firstPoint, std::vector<std::uint32_t>& points);

private:
    static constexpr std::int32_t None = -1;

    int CellColumn(float x) const;
    int CellRow(float y) const;
    std::int32_t CellOf(Engine::Vector2 position) const;
    void Link(std::uint32_t point, std::int32_t cell);
    void Unlink(std::uint32_t point);

    Engine::Vector2 _low;
    float _inverseCellSize = 1.0f;
    int _columns = 0;
    int _rows = 0;
    // Each cell's first point, and each point's neighbours in its cell's list and its cell.
    std::vector<std::int32_t> _firstInCell;
    std::vector<std::int32_t> _next;
    std::vector<std::int32_t> _previous;
    std::vector<std::int32_t> _cellOfPoint;
    // Each point's position as last inserted or moved, for the gather's test of its distance.
    std::vector<Engine::Vector2> _positions;
    // A bit a point, set while a gather collects them and clear between gathers.
    std::vector<std::uint64_t> _found;
};

} // namespace Quellmark
