/*
 * Checks one voidling at a time through spawn, attack timing, movement, death and respawn. The
 * fixture puts a single component on one scene object, and Spawn runs that same component through
 * OnSpawn, so a second Spawn in a test reuses the object instead of making another. Positions and
 * ranges can be worked out by hand from the fixed spawn point (1, 1).
 */
#include "engine/async/AsyncTestSupport.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/units/VoidlingFacade.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

class VoidlingFacadeTest : public Testing::LoopTest
{
protected:
    VoidlingFacadeTest()
    {
        auto object = Engine::SceneObject::Create("Voidling");
        Voidling = object->AddComponent<VoidlingFacade>();
    }

    void Spawn(float attackSpeed, float range = 1)
    {
        Voidling->OnSpawn({.Stats = {.MaxHp = 30, .MoveSpeed = 2, .AttackSpeed = attackSpeed, .AttackRange = range},
                           .AttackDamage = 4,
                           .SpawnPosition = {1, 1}});
    }

    Engine::SceneManager Scenes{Loop()};
    Engine::PhysicsWorld Physics;
    Engine::Handle<VoidlingFacade> Voidling;
};

TEST_F(VoidlingFacadeTest, TheAttackTimerCarriesItsRemainder)
{
    Spawn(0);
    EXPECT_FALSE(Voidling->TryAttack(5)) << "an attack speed of 0 never attacks";
    // Speed 2 means an attack every 0.5 s, so steps of 0.3 s first reach it on frame 2. The 5 s
    // offered above must not count after this spawn, or frame 1 would be due.
    Spawn(2);
    std::vector<int> due;
    for (int frame = 1; frame <= 4; ++frame)
        if (Voidling->TryAttack(0.3f))
            due.push_back(frame);
    EXPECT_EQ(due, (std::vector<int>{2, 4})) << "at 0.6 s and 1.2 s";
}

TEST_F(VoidlingFacadeTest, ItReachesItsRangeAndFacesRightForATargetAbove)
{
    Spawn(1, 2);
    EXPECT_TRUE(Voidling->IsInAttackRange({3, 1})) << "exactly at the range";
    EXPECT_FALSE(Voidling->IsInAttackRange({3.1f, 1}));
    // The target stands straight above, with no difference in X, and that tie has to resolve to
    // facing right.
    Voidling->FaceTarget({1, 5});
    EXPECT_LT(Voidling->Owner().Transform().LocalScale().X, 0) << "the art faces left at a positive scale";
    Voidling->FaceTarget({0, 1});
    EXPECT_GT(Voidling->Owner().Transform().LocalScale().X, 0);
}

TEST_F(VoidlingFacadeTest, ARespawnGivesAFreshModelAndANewBodyOnTheFirstStep)
{
    Spawn(1);
    // Half a second at speed 2 is one unit, from (1, 1) to (2, 1).
    Voidling->UpdateMovement(0.5f, {1, 0});
    EXPECT_EQ(Voidling->Position(), (Engine::Vector2{2, 1}));
    EXPECT_TRUE(Voidling->IsPlayingMoveAnimation());
    auto firstBody = Voidling->Owner().GetComponent<Engine::CircleCollider>();
    ASSERT_TRUE(firstBody);
    Voidling->ApplyDamage(30);
    EXPECT_FALSE(Voidling->IsAlive());
    Voidling->UpdateMovement(0.5f, {1, 0});
    EXPECT_EQ(Voidling->Position(), (Engine::Vector2{2, 1})) << "a dead voidling does not move";

    Voidling->OnDespawn();
    Frames(1);
    Spawn(1);
    EXPECT_TRUE(Voidling->IsAlive());
    EXPECT_EQ(Voidling->Model()->CurrentHp.Value(), 30);
    EXPECT_FALSE(firstBody);
    // This step ends at (1, 2), where the query below looks for the new body.
    Voidling->UpdateMovement(0.5f, {0, 1});
    auto secondBody = Voidling->Owner().GetComponent<Engine::CircleCollider>();
    ASSERT_TRUE(secondBody);
    const auto hits = Physics.OverlapCircle({1, 2}, 0.1f);
    ASSERT_EQ(hits.Count(), 1u);
    EXPECT_EQ(hits[0].UserData.Raw(), static_cast<Engine::Object*>(Voidling.Raw())) << "a hit leads back to the view";
}

} // namespace
} // namespace Quellmark
