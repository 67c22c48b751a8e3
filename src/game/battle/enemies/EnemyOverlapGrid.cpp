#include "game/battle/enemies/EnemyOverlapGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Quellmark {

void EnemyOverlapGrid::Reset(Engine::Vector2 low, Engine::Vector2 high, float minimumCellSize, int maximumCellsPerSide,
                             std::size_t pointCount)
{
    const float width = std::max(high.X - low.X, 0.0f);
    const float height = std::max(high.Y - low.Y, 0.0f);
    const float cellSize = std::max({minimumCellSize, width / static_cast<float>(maximumCellsPerSide),
                                     height / static_cast<float>(maximumCellsPerSide)});
    _low = low;
    _inverseCellSize = 1.0f / cellSize;
    _columns = std::clamp(static_cast<int>(width * _inverseCellSize) + 1, 1, maximumCellsPerSide);
    _rows = std::clamp(static_cast<int>(height * _inverseCellSize) + 1, 1, maximumCellsPerSide);
    _firstInCell.assign(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows), None);
    _next.assign(pointCount, None);
    _previous.assign(pointCount, None);
    _cellOfPoint.assign(pointCount, None);
    _positions.resize(pointCount);
    _found.assign((pointCount + 63) / 64, 0);
}

int EnemyOverlapGrid::CellColumn(float x) const
{
    // Clamped before the conversion, which also sends a point that is not a number to the first cell.
    const float cell = std::floor((x - _low.X) * _inverseCellSize);
    if (!(cell >= 0.0f))
        return 0;
    return cell >= static_cast<float>(_columns) ? _columns - 1 : static_cast<int>(cell);
}

int EnemyOverlapGrid::CellRow(float y) const
{
    const float cell = std::floor((y - _low.Y) * _inverseCellSize);
    if (!(cell >= 0.0f))
        return 0;
    return cell >= static_cast<float>(_rows) ? _rows - 1 : static_cast<int>(cell);
}

std::int32_t EnemyOverlapGrid::CellOf(Engine::Vector2 position) const
{
    return CellRow(position.Y) * _columns + CellColumn(position.X);
}

void EnemyOverlapGrid::Link(std::uint32_t point, std::int32_t cell)
{
    const auto first = _firstInCell[static_cast<std::size_t>(cell)];
    _next[point] = first;
    _previous[point] = None;
    if (first != None)
        _previous[static_cast<std::size_t>(first)] = static_cast<std::int32_t>(point);
    _firstInCell[static_cast<std::size_t>(cell)] = static_cast<std::int32_t>(point);
    _cellOfPoint[point] = cell;
}

void EnemyOverlapGrid::Unlink(std::uint32_t point)
{
    const auto cell = _cellOfPoint[point];
    if (cell == None)
        return;
    const auto next = _next[point];
    const auto previous = _previous[point];
    if (previous != None)
        _next[static_cast<std::size_t>(previous)] = next;
    else
        _firstInCell[static_cast<std::size_t>(cell)] = next;
    if (next != None)
        _previous[static_cast<std::size_t>(next)] = previous;
    _cellOfPoint[point] = None;
}

void EnemyOverlapGrid::Insert(std::uint32_t point, Engine::Vector2 position)
{
    _positions[point] = position;
    Unlink(point);
    Link(point, CellOf(position));
}

void EnemyOverlapGrid::Remove(std::uint32_t point)
{
    Unlink(point);
}

void EnemyOverlapGrid::Move(std::uint32_t point, Engine::Vector2 position)
{
    _positions[point] = position;
    const auto cell = CellOf(position);
    if (cell == _cellOfPoint[point])
        return;
    Unlink(point);
    Link(point, cell);
}

void EnemyOverlapGrid::Gather(Engine::Vector2 centre, float reach, std::uint32_t firstPoint,
                              std::vector<std::uint32_t>& points)
{
    // The cells hold their points in no order: each point found within reach sets its bit, and the
    // bits are read back from the lowest, which gives the order of a sort without one. The cells that
    // touch the square around the centre hold about three times the points within reach; the test
    // here leaves the others out before anyone pairs with them.
    const float reachSq = reach * reach;
    const int firstColumn = CellColumn(centre.X - reach);
    const int lastColumn = CellColumn(centre.X + reach);
    const int firstRow = CellRow(centre.Y - reach);
    const int lastRow = CellRow(centre.Y + reach);
    std::size_t lowWord = _found.size();
    std::size_t highWord = 0;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            for (auto point = _firstInCell[static_cast<std::size_t>(row * _columns + column)]; point != None;
                 point = _next[static_cast<std::size_t>(point)])
            {
                const auto index = static_cast<std::uint32_t>(point);
                if (index < firstPoint || (_positions[index] - centre).SqrLength() > reachSq)
                    continue;
                const std::size_t word = index / 64;
                _found[word] |= std::uint64_t{1} << (index % 64);
                lowWord = std::min(lowWord, word);
                highWord = std::max(highWord, word);
            }
    for (std::size_t word = lowWord; word <= highWord && word < _found.size(); ++word)
    {
        for (auto bits = _found[word]; bits != 0; bits &= bits - 1)
            points.push_back(static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
        _found[word] = 0;
    }
}

} // namespace Quellmark
