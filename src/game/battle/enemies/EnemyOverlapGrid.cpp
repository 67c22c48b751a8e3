#include "game/battle/enemies/EnemyOverlapGrid.h"

#include <algorithm>
#include <limits>

namespace Quellmark {

namespace {

constexpr std::uint32_t NoCell = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t NoSlot = std::numeric_limits<std::uint32_t>::max();
// The point that a free slot names.
constexpr std::uint32_t NoPoint = std::numeric_limits<std::uint32_t>::max();
// Marks a point's slot number as its place among the strays.
constexpr std::uint32_t StrayMark = std::uint32_t{1} << 31;
// A gather tests every stray; once there would be more than this, the slots are laid out again.
constexpr std::size_t MaximumStrays = 32;
constexpr float Far = std::numeric_limits<float>::infinity();
// Up to this many points found are each ordered by the others below it, one at a time; up to the
// second all of them at once, and more through their bits.
constexpr std::size_t FewCount = 4;
constexpr std::size_t SmallCount = 32;
// A run of fewer slots than this is tested and written in one pass.
constexpr std::size_t ShortRun = 8;

// The set bits of a word, counted in a few steps on any processor, where the standard count may call
// a library routine.
std::uint32_t CountBits(std::uint64_t bits)
{
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<std::uint32_t>((bits * 0x0101010101010101u) >> 56);
}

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
    _points.assign(pointCount, {0.0f, 0.0f, NoCell, 0});
    // A gather writes the point of every slot it tests after the ones it found, and it finds each point
    // once; the few it orders among themselves are followed by points above all, up to the most it
    // orders so.
    _found.resize(pointCount + SmallCount);
    _marks.assign((pointCount + 63) / 64, 0);
    _marksBelow.resize(_marks.size());
    _strayCount = 0;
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
    for (const auto& entry : _points)
        if (entry.Cell != NoCell)
            ++_cellStart[entry.Cell + 1];
    for (std::size_t cell = 0; cell < cells; ++cell)
        _cellStart[cell + 1] += _cellStart[cell];
    _strayStart = _cellStart[cells];
    _strayCount = 0;
    // The strays' room after the last cell's run.
    const std::size_t slots = _strayStart + MaximumStrays;
    _slotX.assign(slots, Far);
    _slotY.assign(slots, Far);
    _slotPoint.assign(slots, NoPoint);
    _tests.resize(slots);
    for (std::size_t point = 0; point < _points.size(); ++point)
    {
        auto& entry = _points[point];
        const auto cell = entry.Cell;
        if (cell == NoCell)
            continue;
        // The start moves on by one a point, and ends where the next cell's run begins.
        const auto slot = _cellStart[cell]++;
        SetSlot(slot, entry.X, entry.Y, static_cast<std::uint32_t>(point));
        entry.Slot = slot;
    }
    for (std::size_t cell = cells; cell > 0; --cell)
        _cellStart[cell] = _cellStart[cell - 1];
    _cellStart[0] = 0;
    _cellLive.assign(_cellStart.begin(), _cellStart.end() - 1);
    _laid = true;
}

void EnemyOverlapGrid::SetSlot(std::uint32_t slot, float x, float y, std::uint32_t point)
{
    _slotX[slot] = x;
    _slotY[slot] = y;
    _slotPoint[slot] = point;
}

void EnemyOverlapGrid::Insert(std::uint32_t point, Engine::Vector2 position)
{
    _points[point] = {position.X, position.Y, CellOf(position), 0};
    _laid = false;
}

void EnemyOverlapGrid::FreeSlot(std::uint32_t cell, std::uint32_t slot)
{
    SetSlot(slot, Far, Far, NoPoint);
    // The free slots at the front of a run are passed over; those behind a point in the grid are tested.
    auto& live = _cellLive[cell];
    if (slot != live)
        return;
    const auto end = _cellStart[cell + 1];
    do
        ++live;
    while (live < end && _slotPoint[live] == NoPoint);
}

void EnemyOverlapGrid::Remove(std::uint32_t point)
{
    auto& entry = _points[point];
    const auto cell = entry.Cell;
    if (cell == NoCell)
        return;
    entry.Cell = NoCell;
    if (!_laid)
        return;
    const auto slot = entry.Slot;
    if ((slot & StrayMark) == 0)
    {
        FreeSlot(cell, slot);
        return;
    }
    DropStray(slot & ~StrayMark);
}

void EnemyOverlapGrid::DropStray(std::uint32_t stray)
{
    // The last stray takes its place.
    const auto last = _strayStart + --_strayCount;
    const auto slot = _strayStart + stray;
    if (slot != last)
    {
        SetSlot(slot, _slotX[last], _slotY[last], _slotPoint[last]);
        _points[_slotPoint[slot]].Slot = stray | StrayMark;
    }
    SetSlot(last, Far, Far, NoPoint);
}

std::uint32_t EnemyOverlapGrid::TakeSlot(std::uint32_t cell)
{
    // The free slot before the first tested one, or else the first free one among the tested.
    if (_cellLive[cell] > _cellStart[cell])
        return --_cellLive[cell];
    const auto end = _cellStart[cell + 1];
    auto slot = _cellLive[cell];
    while (slot < end && _slotPoint[slot] != NoPoint)
        ++slot;
    return slot < end ? slot : NoSlot;
}

void EnemyOverlapGrid::Move(std::uint32_t point, Engine::Vector2 position)
{
    auto& entry = _points[point];
    const auto cell = CellOf(position);
    const auto old = entry.Cell;
    entry.X = position.X;
    entry.Y = position.Y;
    entry.Cell = cell;
    if (!_laid)
        return;
    const auto slot = entry.Slot;
    const bool stray = (slot & StrayMark) != 0;
    if (!stray && cell == old)
    {
        _slotX[slot] = position.X;
        _slotY[slot] = position.Y;
        return;
    }
    // A point that changes cells, or a stray, takes a free slot of its cell where there is one.
    if (!stray)
        FreeSlot(old, slot);
    const auto taken = TakeSlot(cell);
    if (taken != NoSlot)
    {
        if (stray)
            DropStray(slot & ~StrayMark);
        SetSlot(taken, position.X, position.Y, point);
        entry.Slot = taken;
        return;
    }
    if (stray)
    {
        const auto straySlot = _strayStart + (slot & ~StrayMark);
        _slotX[straySlot] = position.X;
        _slotY[straySlot] = position.Y;
        return;
    }
    // Its new cell's run has no room for it: it joins the strays.
    if (_strayCount == MaximumStrays)
    {
        _laid = false;
        return;
    }
    SetSlot(_strayStart + _strayCount, position.X, position.Y, point);
    entry.Slot = _strayCount++ | StrayMark;
}

std::size_t EnemyOverlapGrid::TestRun(std::uint32_t begin, std::uint32_t end, Engine::Vector2 centre, float reachSq,
                                      std::uint32_t firstPoint, std::size_t count)
{
    // From the first point asked up to, not taking in, the number a free slot names: a free slot's place
    // is out of a finite reach of a finite centre only, so around any other it is passed over by number.
    const std::uint32_t span = NoPoint - firstPoint;
    const float* const x = _slotX.data() + begin;
    const float* const y = _slotY.data() + begin;
    const std::uint32_t* const p = _slotPoint.data() + begin;
    std::uint32_t* const found = _found.data();
    const std::size_t n = end > begin ? end - begin : 0;
    const auto within = [&](std::size_t k) {
        const float dx = x[k] - centre.X;
        const float dy = y[k] - centre.Y;
        return static_cast<std::uint32_t>(p[k] - firstPoint < span) &
               static_cast<std::uint32_t>(!(dx * dx + dy * dy > reachSq));
    };
    // Each slot's point is written after the ones found, and the count moves on by one only when the
    // slot is within reach, with no branch on it. A short run does both in one pass; a longer one tests
    // all its slots first, a pass with no order among its steps that the compiler takes several slots
    // an instruction, and then writes.
    if (n < ShortRun)
    {
        for (std::size_t k = 0; k < n; ++k)
        {
            found[count] = p[k];
            count += within(k);
        }
        return count;
    }
    std::uint32_t* const tests = _tests.data();
    for (std::size_t k = 0; k < n; ++k)
        tests[k] = within(k);
    for (std::size_t k = 0; k < n; ++k)
    {
        found[count] = p[k];
        count += tests[k];
    }
    return count;
}

void EnemyOverlapGrid::Gather(Engine::Vector2 centre, float reach, std::uint32_t firstPoint,
                              std::vector<std::uint32_t>& points)
{
    // The cells of a row that touch the square around the centre lie in one run of slots, and the
    // strays in another.
    if (!_laid)
        Lay();
    const float reachSq = reach * reach;
    const int firstColumn = CellColumn(centre.X - reach);
    const int lastColumn = CellColumn(centre.X + reach);
    const int firstRow = CellRow(centre.Y - reach);
    const int lastRow = CellRow(centre.Y + reach);
    std::size_t count = 0;
    for (int row = firstRow; row <= lastRow; ++row)
        count = TestRun(_cellLive[static_cast<std::size_t>(row * _columns + firstColumn)],
                        _cellStart[static_cast<std::size_t>(row * _columns + lastColumn + 1)], centre, reachSq,
                        firstPoint, count);
    count = TestRun(_strayStart, _strayStart + _strayCount, centre, reachSq, firstPoint, count);
    if (count == 1)
    {
        points.push_back(_found[0]);
        return;
    }
    if (count != 0)
        Order(count, points);
}

void EnemyOverlapGrid::Order(std::size_t count, std::vector<std::uint32_t>& points)
{
    std::uint32_t* const found = _found.data();
    const std::size_t first = points.size();
    points.resize(first + count);
    std::uint32_t* const ordered = points.data() + first;
    if (count <= FewCount)
    {
        // A few points are each placed by the count of the others below them.
        for (std::size_t k = 0; k < count; ++k)
        {
            std::size_t place = 0;
            for (std::size_t m = 0; m < count; ++m)
                place += static_cast<std::size_t>(found[m] < found[k]);
            ordered[place] = found[k];
        }
        return;
    }
    if (count <= SmallCount)
    {
        // Each point found adds itself to the counts of those above it, the counts of all of them at
        // once, and the places past the points found hold points above all.
        std::fill(found + count, found + SmallCount, NoPoint);
        std::uint32_t below[SmallCount] = {};
        for (std::size_t m = 0; m < count; ++m)
        {
            const std::uint32_t point = found[m];
            for (std::size_t k = 0; k < SmallCount; ++k)
                below[k] += static_cast<std::uint32_t>(point < found[k]);
        }
        for (std::size_t k = 0; k < count; ++k)
            ordered[below[k]] = found[k];
        return;
    }
    // More are each placed by the count of the bits below their own, in their word and in the words
    // before it.
    std::uint64_t* const marks = _marks.data();
    std::uint32_t lowWord = found[0] / 64;
    std::uint32_t highWord = lowWord;
    for (std::size_t k = 0; k < count; ++k)
    {
        const std::uint32_t word = found[k] / 64;
        marks[word] |= std::uint64_t{1} << (found[k] % 64);
        lowWord = std::min(lowWord, word);
        highWord = std::max(highWord, word);
    }
    std::uint32_t* const below = _marksBelow.data();
    std::uint32_t total = 0;
    for (std::uint32_t word = lowWord; word <= highWord; ++word)
    {
        below[word] = total;
        total += CountBits(marks[word]);
    }
    for (std::size_t k = 0; k < count; ++k)
    {
        const std::uint32_t point = found[k];
        const std::uint32_t word = point / 64;
        const std::uint64_t lower = (std::uint64_t{1} << (point % 64)) - 1;
        ordered[below[word] + CountBits(marks[word] & lower)] = point;
    }
    for (std::size_t k = 0; k < count; ++k)
        marks[found[k] / 64] = 0;
}

} // namespace Quellmark
