#include "game/battle/enemies/EnemyOverlapGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace Quellmark {
namespace {

// A gather finds, in ascending order and from the first point asked, every point within reach, over
// more than one word of marks, with points off the grid in its border cells and moved or removed ones
// where they now are; and what one gather found does not leak into the next.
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

    std::vector<std::uint32_t> found;
    for (std::uint32_t first : {0u, 1u, 63u, 64u, 100u, Count - 1})
        for (const auto centre : {Engine::Vector2{0.0f, 0.0f}, Engine::Vector2{-2.9f, 2.9f}, places[Count - 1]})
        {
            found.clear();
            grid.Gather(centre, Reach, first, found);
            EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
            EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "each point once";
            EXPECT_TRUE(found.empty() || found.front() >= first);
            EXPECT_EQ(std::count(found.begin(), found.end(), 3u), 0) << "a removed point is gone";
            for (std::uint32_t i = first; i < Count; ++i)
            {
                const bool inReach =
                    std::abs(places[i].X - centre.X) <= Reach && std::abs(places[i].Y - centre.Y) <= Reach;
                if (i != 3 && inReach)
                    EXPECT_TRUE(std::binary_search(found.begin(), found.end(), i))
                        << "point " << i << " from " << first;
            }
        }
}

} // namespace
} // namespace Quellmark
