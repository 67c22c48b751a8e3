#include "game/battle/enemies/EnemyOverlapGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace Quellmark {
namespace {

// A gather finds, in ascending order and from the first point asked, every point within reach and no
// other, over more than one word of marks, with points off the grid in its border cells and moved or
// removed ones where they now are, moved between gathers too; and what one gather found does not leak
// into the next.
TEST(EnemyOverlapGridTest, AGatherListsEveryPointInReachInAscendingOrderFromTheFirstAsked)
{
    constexpr std::uint32_t Count = 150;
    constexpr float Reach = 0.5f;
    std::minstd_rand random(5);
    std::uniform_real_distribution<float> spread(-3.0f, 3.0f);
    std::vector<Engine::Vector2> places;
    for (std::uint32_t i = 0; i < Count; ++i)
        places.push_back({spread(random), spread(random)});
    EnemyOverlapGrid grid;
    grid.Reset({-2.0f, -2.0f}, {2.0f, 2.0f}, Reach, 6, Count);
    for (std::uint32_t i = 0; i < Count; ++i)
        grid.Insert(i, places[i]);
    for (std::uint32_t i = 0; i < Count; i += 7)
    {
        places[i] = {spread(random), spread(random)};
        grid.Move(i, places[i]);
    }
    grid.Remove(3);

    std::vector<bool> removed(Count, false);
    removed[3] = true;
    const auto expectGathers = [&](const char* when) {
        std::vector<std::uint32_t> found;
        for (std::uint32_t first : {0u, 1u, 63u, 64u, 100u, Count - 1})
            for (const auto centre : {Engine::Vector2{0.0f, 0.0f}, Engine::Vector2{-2.9f, 2.9f}, places[Count - 1]})
            {
                found.clear();
                grid.Gather(centre, Reach, first, found);
                std::vector<std::uint32_t> inReach;
                for (std::uint32_t i = first; i < Count; ++i)
                    if (!removed[i] && (places[i] - centre).SqrLength() <= Reach * Reach)
                        inReach.push_back(i);
                EXPECT_EQ(found, inReach) << when << ", from " << first;
            }
    };
    expectGathers("first gathers");
    // Moves between gathers, within their cells and out of them, a few and then more than the grid
    // keeps aside before it lays its cells out again, with points removed among them.
    for (const int moves : {5, 12, 90})
    {
        for (int k = 0; k < moves; ++k)
        {
            const auto i = static_cast<std::uint32_t>(random() % Count);
            places[i] = k % 2 == 0 ? places[i] + Engine::Vector2{0.05f, -0.04f}
                                   : Engine::Vector2{spread(random), spread(random)};
            if (!removed[i])
                grid.Move(i, places[i]);
        }
        const auto gone = static_cast<std::uint32_t>(random() % Count);
        grid.Remove(gone);
        removed[gone] = true;
        expectGathers("after moves");
    }
}

// The parting's own pattern over a crowd pressed in a ring, as a wave stands at the spawn circle: each
// point in turn is removed and gathered around, the partners that touch it are pushed apart, across the
// cells' edges, and now and then far off, out of the grid's rectangle, and a point that drifts is
// gathered around again from the partner after the one that moved it. Every gather is held to a plain
// search over the points inserted and not removed, so that the parting sees the same pairs in the same
// order whatever the grid keeps where.
TEST(EnemyOverlapGridTest, ThePartingsPatternOverACrowdInARingGathersWhatAPlainSearchFinds)
{
    constexpr float Reach = 1.1f;
    constexpr float Radius = 10.3f;
    constexpr float TouchSq = 0.64f;
    constexpr float Drift = 0.25f;
    struct Crowd
    {
        std::uint32_t Count;
        float Depth;
    };
    for (const auto crowd : {Crowd{100, 0.6f}, Crowd{300, 0.8f}, Crowd{1000, 1.2f}})
    {
        std::minstd_rand random(crowd.Count);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::vector<Engine::Vector2> places;
        for (std::uint32_t i = 0; i < crowd.Count; ++i)
        {
            const float angle = 6.2831853f * unit(random);
            const float distance = Radius - crowd.Depth * unit(random);
            places.push_back({distance * std::cos(angle), distance * std::sin(angle)});
        }
        const auto clamp = [&](Engine::Vector2 place) {
            const float distanceSq = place.SqrLength();
            return distanceSq <= Radius * Radius ? place : place * (Radius / std::sqrt(distanceSq));
        };
        EnemyOverlapGrid grid;
        std::vector<std::uint32_t> found;
        std::vector<std::uint32_t> inReach;
        std::size_t regathers = 0;
        for (int frame = 0; frame < 3; ++frame)
        {
            Engine::Vector2 low = places[0];
            Engine::Vector2 high = places[0];
            for (const auto place : places)
            {
                low = Engine::Vector2::Min(low, place);
                high = Engine::Vector2::Max(high, place);
            }
            grid.Reset(low, high, Reach, 64, crowd.Count);
            // A few points stay off the grid, as the dead do in the parting.
            std::vector<bool> inGrid(crowd.Count, false);
            for (std::uint32_t i = 0; i < crowd.Count; ++i)
                if (random() % 23 != 0)
                {
                    grid.Insert(i, places[i]);
                    inGrid[i] = true;
                }
            const auto expectGather = [&](Engine::Vector2 centre, std::uint32_t first) {
                found.clear();
                grid.Gather(centre, Reach, first, found);
                inReach.clear();
                for (std::uint32_t i = first; i < crowd.Count; ++i)
                    if (inGrid[i] && (places[i] - centre).SqrLength() <= Reach * Reach)
                        inReach.push_back(i);
                return found == inReach;
            };
            for (std::uint32_t i = 0; i < crowd.Count; ++i)
            {
                if (!inGrid[i])
                    continue;
                grid.Remove(i);
                inGrid[i] = false;
                auto anchor = places[i];
                ASSERT_TRUE(expectGather(anchor, 0)) << crowd.Count << " in frame " << frame << " around " << i;
                for (std::size_t k = 0; k < found.size();)
                {
                    const auto j = found[k++];
                    const auto offset = places[i] - places[j];
                    const float distanceSq = offset.SqrLength();
                    if (distanceSq >= TouchSq || distanceSq < 1e-6f)
                        continue;
                    const auto push = offset * (0.08f / std::sqrt(distanceSq));
                    places[i] = clamp(places[i] + push);
                    // Now and then a partner is thrown far off, out of the grid's rectangle too.
                    places[j] = random() % 61 == 0
                                    ? Engine::Vector2{(unit(random) - 0.5f) * 32.0f, (unit(random) - 0.5f) * 32.0f}
                                    : clamp(places[j] - push);
                    grid.Move(j, places[j]);
                    if ((places[i] - anchor).SqrLength() > Drift * Drift)
                    {
                        anchor = places[i];
                        ++regathers;
                        ASSERT_TRUE(expectGather(anchor, j + 1))
                            << crowd.Count << " in frame " << frame << " around " << i << " from " << j + 1;
                        k = 0;
                    }
                }
            }
        }
        EXPECT_GT(regathers, 0u) << crowd.Count;
    }
}

// A gather around a place that is not a finite number, or with a reach that takes in everything,
// finds only points in the grid, each once and in ascending order, never a slot left free by a point
// removed or moved away, however many such slots the cells it tests hold beside the strays.
TEST(EnemyOverlapGridTest, AGatherAroundNoFinitePlaceFindsOnlyPointsInTheGrid)
{
    constexpr std::uint32_t Count = 40;
    constexpr float Reach = 1.0f;
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    EnemyOverlapGrid grid;
    // Every point in the first of four cells, so that the cells off the first have no free slot to take.
    grid.Reset({0.0f, 0.0f}, {3.5f, 0.5f}, Reach, 4, Count);
    for (std::uint32_t i = 0; i < Count; ++i)
        grid.Insert(i, {0.1f + 0.01f * static_cast<float>(i), 0.2f});
    std::vector<std::uint32_t> found;
    grid.Gather({0.0f, 0.0f}, Reach, 0, found);
    ASSERT_EQ(found.size(), Count);
    // Free slots behind a point in the grid: some removed, more moved to a cell whose run is full.
    std::vector<bool> inGrid(Count, true);
    for (std::uint32_t i = 2; i < 8; ++i)
    {
        grid.Remove(i);
        inGrid[i] = false;
    }
    for (std::uint32_t i = 10; i < 30; ++i)
        grid.Move(i, {3.2f, 0.2f});
    for (const auto centre : {Engine::Vector2{std::nanf(""), 0.0f}, Engine::Vector2{0.0f, std::nanf("")},
                              Engine::Vector2{Infinity, 0.2f}, Engine::Vector2{-Infinity, -Infinity}})
        for (std::uint32_t first : {0u, 5u, 9u})
        {
            found.clear();
            grid.Gather(centre, Reach, first, found);
            for (std::size_t k = 0; k < found.size(); ++k)
            {
                ASSERT_LT(found[k], Count) << "around " << centre.X << ", " << centre.Y << " from " << first;
                EXPECT_TRUE(inGrid[found[k]]) << found[k];
                EXPECT_GE(found[k], first);
                if (k > 0)
                    EXPECT_LT(found[k - 1], found[k]);
            }
        }
    // A reach without end takes in every point in the grid and nothing else.
    for (std::uint32_t first : {0u, 1u, 12u})
    {
        found.clear();
        grid.Gather({1.0f, 0.2f}, Infinity, first, found);
        std::vector<std::uint32_t> inReach;
        for (std::uint32_t i = first; i < Count; ++i)
            if (inGrid[i])
                inReach.push_back(i);
        EXPECT_EQ(found, inReach) << "from " << first;
    }
}

// Points that move into a cell take its free slots from the back of its run to the front, so the run
// holds them in descending order; a gather still lists them ascending, whether it finds one, a few,
// or as many as or one more than each count up to which it orders them one way and beyond it another,
// a word of marks and more.
TEST(EnemyOverlapGridTest, AGatherOrdersPointsThatTookFreeSlotsInDescendingOrder)
{
    constexpr std::uint32_t Count = 140;
    constexpr std::uint32_t Half = Count / 2;
    EnemyOverlapGrid grid;
    grid.Reset({0.0f, 0.0f}, {1.9f, 0.5f}, 1.0f, 4, Count);
    for (std::uint32_t i = 0; i < Count; ++i)
        grid.Insert(i, {i < Half ? 0.5f : 1.5f, 0.2f});
    std::vector<std::uint32_t> found;
    grid.Gather({1.0f, 0.2f}, 2.0f, 0, found);
    ASSERT_EQ(found.size(), Count);
    for (std::uint32_t i = 0; i < Half; ++i)
        grid.Remove(i);
    for (std::uint32_t i = Half; i < Count; ++i)
        grid.Move(i, {0.5f, 0.2f});
    for (const std::uint32_t wanted : {1u, 2u, 4u, 5u, 7u, 8u, 9u, 31u, 32u, 33u, 63u, 64u, 65u, Half})
    {
        found.clear();
        grid.Gather({0.5f, 0.2f}, 0.3f, Count - wanted, found);
        std::vector<std::uint32_t> ascending;
        for (std::uint32_t i = Count - wanted; i < Count; ++i)
            ascending.push_back(i);
        EXPECT_EQ(found, ascending) << wanted << " found";
    }
}

// A row's run and the strays' are tested a slot at a time when short and in two passes when longer: a
// gather finds what a plain search does for runs of every length on either side of that, with slots
// freed among them and points set aside among the strays.
TEST(EnemyOverlapGridTest, AGatherFindsWhatAPlainSearchDoesForRunsOfEveryLength)
{
    for (std::uint32_t perCell = 1; perCell <= 20; ++perCell)
    {
        const std::uint32_t count = 3 * perCell;
        std::minstd_rand random(perCell);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::vector<Engine::Vector2> places;
        for (std::uint32_t i = 0; i < count; ++i)
            places.push_back({static_cast<float>(i % 3) + unit(random), unit(random)});
        EnemyOverlapGrid grid;
        grid.Reset({0.0f, 0.0f}, {2.9f, 0.9f}, 1.0f, 3, count);
        std::vector<bool> inGrid(count, true);
        for (std::uint32_t i = 0; i < count; ++i)
            grid.Insert(i, places[i]);
        std::vector<std::uint32_t> found;
        const auto expectGathers = [&](const char* when) {
            for (const float reach : {0.4f, 0.9f, 3.5f})
                for (const std::uint32_t first : {0u, perCell, count - 1})
                {
                    const Engine::Vector2 centre{1.4f, 0.5f};
                    found.clear();
                    grid.Gather(centre, reach, first, found);
                    std::vector<std::uint32_t> inReach;
                    for (std::uint32_t i = first; i < count; ++i)
                        if (inGrid[i] && (places[i] - centre).SqrLength() <= reach * reach)
                            inReach.push_back(i);
                    EXPECT_EQ(found, inReach)
                        << when << ", " << perCell << " a cell, reach " << reach << " from " << first;
                }
        };
        expectGathers("laid out");
        // The last cell's points move into the first, whose run is full: they join the strays, and the
        // slots they leave and those of the points removed are free.
        for (std::uint32_t i = 2; i < count; i += 3)
        {
            places[i] = {unit(random), unit(random)};
            grid.Move(i, places[i]);
        }
        for (std::uint32_t i = 1; i < count; i += 6)
        {
            grid.Remove(i);
            inGrid[i] = false;
        }
        expectGathers("after moves");
    }
}

} // namespace
} // namespace Quellmark
