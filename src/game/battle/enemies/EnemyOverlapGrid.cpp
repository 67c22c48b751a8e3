#include "game/battle/enemies/EnemyOverlapGrid.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace Quellmark {

namespace {

constexpr std::uint32_t NoCell = std::numeric_limits<std::uint32_t>::max();
// Marks a point's slot number as its place among the strays.
constexpr std::uint32_t StrayMark = std::uint32_t{1} << 31;
// A gather tests every stray; once there are more than this, the slots are laid out again.
constexpr std::size_t MaximumStrays = 32;
constexpr float Far = std::numeric_limits<float>::infinity();

} // namespace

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
    _cellStart.resize(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows) + 1);
    _cellOfPoint.assign(pointCount, NoCell);
    _slotOfPoint.resize(pointCount);
    _positions.resize(pointCount);
    // A free slot names point 0, whose word a gather may mark with nothing.
    _found.assign(std::max<std::size_t>((pointCount + 63) / 64, 1), 0);
    _strays.clear();
    _laid = false;
}

int EnemyOverlapGrid::CellColumn(float x) const
{
    // Clamped before the conversion, which also sends a point that is not a number to the first cell;
    // the conversion of what is left, not negative, rounds down.
    const float cell = (x - _low.X) * _inverseCellSize;
    if (!(cell >= 0.0f))
        return 0;
    return cell >= static_cast<float>(_columns) ? _columns - 1 : static_cast<int>(cell);
}

int EnemyOverlapGrid::CellRow(float y) const
{
    const float cell = (y - _low.Y) * _inverseCellSize;
    if (!(cell >= 0.0f))
        return 0;
    return cell >= static_cast<float>(_rows) ? _rows - 1 : static_cast<int>(cell);
}

std::uint32_t EnemyOverlapGrid::CellOf(Engine::Vector2 position) const
{
    return static_cast<std::uint32_t>(CellRow(position.Y) * _columns + CellColumn(position.X));
}

void EnemyOverlapGrid::Lay()
{
    // Each cell's count first, then its run's start; the points go in ascending, each at its cell's next slot.
    const std::size_t cells = _cellStart.size() - 1;
    std::fill(_cellStart.begin(), _cellStart.end(), 0);
    for (const auto cell : _cellOfPoint)
        if (cell != NoCell)
            ++_cellStart[cell + 1];
    for (std::size_t cell = 0; cell < cells; ++cell)
        _cellStart[cell + 1] += _cellStart[cell];
    _slots.resize(_cellStart[cells]);
    for (std::size_t point = 0; point < _cellOfPoint.size(); ++point)
    {
        const auto cell = _cellOfPoint[point];
        if (cell == NoCell)
            continue;
        // The start moves on by one a point, and ends where the next cell's run begins.
        const auto slot = _cellStart[cell]++;
        _slots[slot] = {_positions[point].X, _positions[point].Y, static_cast<std::uint32_t>(point)};
        _slotOfPoint[point] = slot;
    }
    for (std::size_t cell = cells; cell > 0; --cell)
        _cellStart[cell] = _cellStart[cell - 1];
    _cellStart[0] = 0;
    _strays.clear();
    _laid = true;
}

void EnemyOverlapGrid::Insert(std::uint32_t point, Engine::Vector2 position)
{
    _positions[point] = position;
    _cellOfPoint[point] = CellOf(position);
    _laid = false;
}

void EnemyOverlapGrid::Remove(std::uint32_t point)
{
    if (_cellOfPoint[point] == NoCell)
        return;
    _cellOfPoint[point] = NoCell;
    if (!_laid)
        return;
    const auto slot = _slotOfPoint[point];
    if ((slot & StrayMark) == 0)
    {
        _slots[slot] = {Far, Far, 0};
        return;
    }
    // The last stray takes its place.
    const auto stray = slot & ~StrayMark;
    _strays[stray] = _strays.back();
    _slotOfPoint[_strays[stray].Point] = stray | StrayMark;
    _strays.pop_back();
}

void EnemyOverlapGrid::Move(std::uint32_t point, Engine::Vector2 position)
{
    _positions[point] = position;
    const auto cell = CellOf(position);
    const auto old = _cellOfPoint[point];
    _cellOfPoint[point] = cell;
    if (!_laid)
        return;
    const auto slot = _slotOfPoint[point];
    if ((slot & StrayMark) != 0)
    {
        _strays[slot & ~StrayMark] = {position.X, position.Y, point};
        return;
    }
    if (cell == old)
    {
        _slots[slot] = {position.X, position.Y, point};
        return;
    }
    // Its cell's run has no room for it: it leaves its slot free and joins the strays.
    _slots[slot] = {Far, Far, 0};
    if (_strays.size() == MaximumStrays)
    {
        _laid = false;
        return;
    }
    _slotOfPoint[point] = static_cast<std::uint32_t>(_strays.size()) | StrayMark;
    _strays.push_back({position.X, position.Y, point});
}

void EnemyOverlapGrid::Gather(Engine::Vector2 centre, float reach, std::uint32_t firstPoint,
                              std::vector<std::uint32_t>& points)
{
    // The cells hold their points in no order: each point found within reach sets its bit, and the
    // bits are read back from the lowest, which gives the order of a sort without one. The cells of a
    // row that touch the square around the centre lie in one run of slots, and the strays in another;
    // each slot is tested without a branch on what it holds.
    if (!_laid)
        Lay();
    const float reachSq = reach * reach;
    const int firstColumn = CellColumn(centre.X - reach);
    const int lastColumn = CellColumn(centre.X + reach);
    const int firstRow = CellRow(centre.Y - reach);
    const int lastRow = CellRow(centre.Y + reach);
    std::size_t lowWord = _found.size();
    std::size_t highWord = 0;
    const auto test = [&](const Slot& entry) {
        const float dx = entry.X - centre.X;
        const float dy = entry.Y - centre.Y;
        const bool found = (entry.Point >= firstPoint) & !(dx * dx + dy * dy > reachSq);
        const std::size_t word = entry.Point / 64;
        _found[word] |= std::uint64_t{found} << (entry.Point % 64);
        lowWord = found ? std::min(lowWord, word) : lowWord;
        highWord = found ? std::max(highWord, word) : highWord;
    };
    for (int row = firstRow; row <= lastRow; ++row)
    {
        const auto* slot = _slots.data() + _cellStart[static_cast<std::size_t>(row * _columns + firstColumn)];
        const auto* end = _slots.data() + _cellStart[static_cast<std::size_t>(row * _columns + lastColumn + 1)];
        for (; slot < end; ++slot)
            test(*slot);
    }
    for (const auto& stray : _strays)
        test(stray);
    for (std::size_t word = lowWord; word <= highWord && word < _found.size(); ++word)
    {
        for (auto bits = _found[word]; bits != 0; bits &= bits - 1)
            points.push_back(static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
        _found[word] = 0;
    }
}

} // namespace Quellmark
