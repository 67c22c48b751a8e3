#include "game/battle/enemies/EnemyOverlapGrid.h"

#include <gtest/gtest.h>

#include <cstdint>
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

} // namespace
} // namespace Quellmark
