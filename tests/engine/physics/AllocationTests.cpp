#include "PhysicsTestSupport.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

using AllocationTest = Testing::PhysicsTest;

// One frame of battle-like work: everything moves, then every body asks about its neighbours, with
// a box sweep nested inside each answer.
int QueryRound(Engine::PhysicsWorld& world, std::vector<Engine::Handle<Engine::CircleCollider>>& colliders, int round)
{
    int found = 0;
    for (std::size_t i = 0; i < colliders.size(); ++i)
    {
        const float x = static_cast<float>((i * 7 + round * 3) % 40) * 0.5f;
        const float y = static_cast<float>((i * 11 + round) % 30) * 0.5f;
        colliders[i]->Owner().Transform().SetPosition({x, y, 0.0f});
    }
    for (std::size_t i = 0; i < colliders.size(); i += 10)
    {
        const auto near = world.OverlapCircle(colliders[i]->WorldCenter(), 1.5f);
        for (const auto& hit : near)
        {
            const auto swept = world.OverlapBox(hit.Collider->WorldCenter(), {2.0f, 0.5f}, 30.0f);
            found += static_cast<int>(swept.Count());
        }
        found += static_cast<int>(world.OverlapCollider(*colliders[i]).Count());
    }
    return found;
}

TEST_F(AllocationTest, WarmWorldQueriesWithoutAllocating)
{
    std::vector<Engine::Handle<Engine::CircleCollider>> colliders;
    for (int i = 0; i < 100; ++i)
    {
        colliders.push_back(AddCircle("c" + std::to_string(i), {0.0f, 0.0f}, 0.4f));
        colliders.back()->SetUserData(Engine::Handle<Engine::Object>(&colliders.back()->Owner()));
    }
    // Rounds repeat every 40, so after one full cycle every buffer has seen its largest answer.
    const auto cold = Bench::AllocationCount();
    for (int round = 0; round < 40; ++round)
        QueryRound(World(), colliders, round);
    ASSERT_GT(Bench::AllocationCount(), cold) << "the counting hook is not in place";

    const auto before = Bench::AllocationCount();
    int found = 0;
    for (int round = 0; round < 40; ++round)
        found += QueryRound(World(), colliders, round);
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
    EXPECT_GT(found, 0);
}

} // namespace
