#include "PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using Engine::Vector2;

using ScaleTest = Testing::PhysicsTest;

// A small repeatable generator, so that the layout is the same on every run.
class Lcg
{
public:
    float Next(float low, float high)
    {
        _state = _state * 6364136223846793005ull + 1442695040888963407ull;
        const auto unit = static_cast<float>(_state >> 40) / static_cast<float>(1ull << 24);
        return low + (high - low) * unit;
    }

private:
    std::uint64_t _state = 12345;
};

// Three hundred bodies drifting over a board for a second of frames, each asking for its neighbours
// every frame: the tree must agree with a brute-force count at every step, and do so quickly.
TEST_F(ScaleTest, ThreeHundredMovingBodiesAgreeWithBruteForce)
{
    Lcg random;
    struct Body
    {
        Engine::Handle<Engine::CircleCollider> Collider;
        Vector2 Velocity;
    };
    std::vector<Body> bodies;
    for (int i = 0; i < 300; ++i)
    {
        auto collider = AddCircle("e" + std::to_string(i), {random.Next(-8.0f, 8.0f), random.Next(-12.0f, 12.0f)},
                                  random.Next(0.2f, 0.5f), i % 3 == 0 ? 2u : 1u);
        bodies.push_back({collider, {random.Next(-3.0f, 3.0f), random.Next(-3.0f, 3.0f)}});
    }

    std::chrono::steady_clock::duration querying{};
    std::size_t queries = 0;
    for (int frame = 0; frame < 60; ++frame)
    {
        for (auto& body : bodies)
        {
            auto& transform = body.Collider->Owner().Transform();
            auto position = transform.Position();
            position.X += body.Velocity.X / 60.0f;
            position.Y += body.Velocity.Y / 60.0f;
            if (std::abs(position.X) > 8.0f)
                body.Velocity.X = -body.Velocity.X;
            if (std::abs(position.Y) > 12.0f)
                body.Velocity.Y = -body.Velocity.Y;
            transform.SetPosition(position);
        }
        for (std::size_t i = 0; i < bodies.size(); ++i)
        {
            const auto center = bodies[i].Collider->WorldCenter();
            const auto started = std::chrono::steady_clock::now();
            const auto results = World().OverlapCircle(center, 1.0f, {.Mask = 1u});
            querying += std::chrono::steady_clock::now() - started;
            ++queries;
            // Bodies within a hair of the query's edge may fall either way; the shape tests pin those down.
            std::size_t surely = 0;
            std::size_t maybe = 0;
            for (const auto& other : bodies)
            {
                if (other.Collider->CategoryBits() != 1u)
                    continue;
                const float reach = 1.0f + other.Collider->WorldRadius();
                const float gap = (other.Collider->WorldCenter() - center).Length() - reach;
                surely += gap < -1e-4f ? 1 : 0;
                maybe += std::abs(gap) <= 1e-4f ? 1 : 0;
            }
            ASSERT_GE(results.Count(), surely) << "frame " << frame << ", body " << i;
            ASSERT_LE(results.Count(), surely + maybe) << "frame " << frame << ", body " << i;
            for (std::size_t k = 1; k < results.Count(); ++k)
                ASSERT_LT(results[k - 1].Collider->InstanceId(), results[k].Collider->InstanceId());
        }
    }
    EXPECT_EQ(queries, 18000u);
    // Every query brings all 300 bodies up to date before it searches; with sanitizers the lot takes a
    // fraction of a second, so this bound only catches a query that has gone quadratic or worse.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(querying).count(), 5000);
}

} // namespace
