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

    // Adds a point that is not in the grid yet.
    void Insert(std::uint32_t point, Engine::Vector2 position);
    void Remove(std::uint32_t point);
    // Moves a point that is in the grid to its new position.
    void Move(std::uint32_t point, Engine::Vector2 position);

    // Appends to `points`, in ascending order, every point numbered `firstPoint` or above that lies in
    // the grid within `reach` (not below zero) of `centre`, by the position it was inserted or last
    // moved at. A point whose distance or the reach is not a number, as a centre, reach or position
    // that is not a finite number can give, counts as within reach when its cell is tested, so the
    // caller tests such a distance itself; even then only points in the grid are appended, each once.
    void Gather(Engine::Vector2 centre, float reach, std::uint32_t firstPoint, std::vector<std::uint32_t>& points);

private:
    // A slot holds a point's position and number, each field in an array of its own, so that a gather
    // tests several slots of a run an instruction. Each cell has a run of slots, the runs cell after
    // cell and row by row, and the strays a run of their own after the last cell's. A free slot holds a
    // position that no finite reach of a finite centre takes in, and names no point, by which a gather
    // passes over it around any other.
    int CellColumn(float x) const;
    int CellRow(float y) const;
    std::uint32_t CellOf(Engine::Vector2 position) const;
    // Lays every point in the grid out in its cell's run of slots, with no free slot among them, and
    // empties the strays.
    void Lay();
    void SetSlot(std::uint32_t slot, float x, float y, std::uint32_t point);
    // Frees a slot of a cell's run, and passes over it from then on if it is the first one tested.
    void FreeSlot(std::uint32_t cell, std::uint32_t slot);
    // A free slot of a cell's run, for a point that moves into the cell; none when the run is full.
    std::uint32_t TakeSlot(std::uint32_t cell);
    // Takes a point off the strays.
    void DropStray(std::uint32_t stray);
    // Tests the slots from `begin` to `end` and writes each one's point after the `count` found so
    // far, which moves on by one for each within reach; gives the new count.
    std::size_t TestRun(std::uint32_t begin, std::uint32_t end, Engine::Vector2 centre, float reachSq,
                        std::uint32_t firstPoint, std::size_t count);
    // Orders the `count` points found after the end of `points`.
    void Order(std::size_t count, std::vector<std::uint32_t>& points);

    Engine::Vector2 _low;
    float _inverseCellSize = 1.0f;
    int _columns = 0;
    int _rows = 0;
    // Whether the slots are laid out for the points inserted so far.
    bool _laid = false;
    // Each cell's first slot, and one more at the end.
    std::vector<std::uint32_t> _cellStart;
    // Each cell's first slot that a gather tests: the slots before it are free, those of the points
    // removed before the rest of the run, as a pass in ascending order removes them.
    std::vector<std::uint32_t> _cellLive;
    std::vector<float> _slotX;
    std::vector<float> _slotY;
    std::vector<std::uint32_t> _slotPoint;
    // The first slot of the strays' run: the points that moved since the slots were laid out into a
    // cell whose run had no free slot. A gather tests them all. A stray takes a free slot of its cell
    // when it moves and finds one.
    std::uint32_t _strayStart = 0;
    std::uint32_t _strayCount = 0;
    // Each point's position as last inserted or moved, its cell, none for a point not in the grid, and
    // its slot, or its place among the strays.
    struct PointEntry
    {
        float X;
        float Y;
        std::uint32_t Cell;
        std::uint32_t Slot;
    };
    std::vector<PointEntry> _points;
    // Whether each slot of the run that a gather tests is within reach, one a slot.
    std::vector<std::uint32_t> _tests;
    // The points that a gather finds, in the order it tests them, and room after them for the ordering.
    std::vector<std::uint32_t> _found;
    // A bit a point, set while a gather orders the points it found and clear between gathers, and the
    // count of bits set in the words before each.
    std::vector<std::uint64_t> _marks;
    std::vector<std::uint32_t> _marksBelow;
};

} // namespace Quellmark
