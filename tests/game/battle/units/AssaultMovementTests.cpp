/*
 * Drives one assault unit by hand, frame by frame, against a list of enemies that each test edits
 * directly. The constructor places the unit at the origin, AddEnemy fills the list, and Run hands
 * that list to every Tick, so a change to it takes effect on the next frame. The tests then read
 * back the unit's position, state and target. They cover where it stops, when it goes home and how
 * each target strategy chooses.
 */
#include "engine/async/AsyncTestSupport.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/units/AssaultMovementComponent.h"
#include "game/battle/units/UnitFacade.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

class AssaultMovementTest : public Testing::LoopTest
{
protected:
    // The unit's facade goes on before its movement component, and ResetTo then gives the position
    // that the unit later walks home to.
    AssaultMovementTest()
    {
        auto object = Engine::SceneObject::Create("Unit");
        object->AddComponent<UnitFacade>();
        Movement = object->AddComponent<AssaultMovementComponent>();
        Movement->ResetTo({0, 0, 0});
    }

    Engine::Handle<EnemyFacade> AddEnemy(Engine::Vector2 position, std::int64_t maxHp = 100)
    {
        auto object = Engine::SceneObject::Create("Enemy");
        object->Transform().SetPosition({position.X, position.Y, 0});
        auto enemy = object->AddComponent<EnemyFacade>();
        ScaledEnemyData data;
        data.Hp = maxHp;
        data.VisualScale = 1;
        enemy->OnSpawn(data);
        Enemies.push_back(enemy);
        return enemy;
    }

    Engine::Vector3 Position() const { return Movement->Owner().Transform().Position(); }

    // Each frame is 0.1 s, so the default speed of 2 covers 0.2 a frame: 40 frames allow 8 units
    // of walking, more than these tests need to settle.
    void Run(int frames, float skillRange, float speed = 2)
    {
        for (int i = 0; i < frames; ++i)
            Movement->Tick(0.1f, Enemies, 10, skillRange, speed, false);
    }

    Engine::SceneManager Scenes{Loop()};
    Engine::Handle<AssaultMovementComponent> Movement;
    std::vector<Engine::Handle<EnemyFacade>> Enemies;
};

TEST_F(AssaultMovementTest, ItStopsAtItsApproachDistanceAndHoldsWhileTheTargetStaysInRange)
{
    Movement->SetApproachRatio(0.7f);
    auto enemy = AddEnemy({5, 0});
    Run(40, 2);
    EXPECT_NEAR(Position().X, 3.6f, 1e-4f) << "1.4 short of the enemy";
    EXPECT_EQ(Movement->CurrentState(), AssaultMovementComponent::State::Chase);
    enemy->Owner().Transform().SetPosition({5.5f, 0, 0});
    Run(1, 2);
    EXPECT_NEAR(Position().X, 3.6f, 1e-4f) << "still within the 2 of skill range";
    enemy->Owner().Transform().SetPosition({6, 0, 0});
    Run(1, 2);
    EXPECT_GT(Position().X, 3.6f);
}

// With no ratio set, the unit stops at the full skill range: 3 - 1 = 2. The 30 frames home allow 6
// units for a walk of 2, and it must land exactly on the origin.
TEST_F(AssaultMovementTest, ItWalksHomeWhenNothingIsLeftAndStandsStillWithoutSpeed)
{
    auto enemy = AddEnemy({3, 0});
    Run(20, 1);
    EXPECT_NEAR(Position().X, 2, 1e-4f);
    Enemies.clear();
    Run(30, 1);
    EXPECT_EQ(Position(), (Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(Movement->CurrentState(), AssaultMovementComponent::State::Idle);

    Enemies.push_back(enemy);
    Run(5, 4, 0);
    EXPECT_EQ(Position(), (Engine::Vector3{0, 0, 0})) << "without speed it neither chases nor returns";
}

// The first enemy is 1 from the unit but about 4.1 from the bunker; the second is 3 from the unit
// and 1 from the bunker, so the two measures disagree and the bunker's must win.
TEST_F(AssaultMovementTest, ABunkerNearestUnitChasesTheEnemyClosestToTheBunker)
{
    Movement->TargetStrategy = AssaultTargetStrategy::BunkerNearest;
    Movement->BunkerPosition = {0, -4};
    AddEnemy({1, 0});
    auto nearBunker = AddEnemy({0, -3});
    Run(1, 1);
    EXPECT_EQ(Movement->CurrentTarget(), nearBunker);
}

TEST_F(AssaultMovementTest, TheApproachRatioStaysBetweenATenthAndOne)
{
    Movement->SetApproachRatio(0.05f);
    EXPECT_FLOAT_EQ(Movement->ApproachRatio(), 0.1f);
    Movement->SetApproachRatio(1.5f);
    EXPECT_FLOAT_EQ(Movement->ApproachRatio(), 1);
}

TEST_F(AssaultMovementTest, AStrongestFirstUnitLooksAgainOnlyWhenTheNumberOfEnemiesChanges)
{
    Movement->TargetStrategy = AssaultTargetStrategy::HighestMaxHp;
    AddEnemy({3, 0}, 100);
    auto strong = AddEnemy({-3, 0}, 200);
    Run(2, 1);
    EXPECT_EQ(Movement->CurrentTarget(), strong);
    // A stronger one in place of the weak one leaves the count, and so the target, as it was.
    Enemies.erase(Enemies.begin());
    // One erased and one added leaves two enemies, so the old target stays; the weak fourth
    // arrival makes three, and that alone brings the 500 into view.
    auto strongest = AddEnemy({0, 3}, 500);
    Run(1, 1);
    EXPECT_EQ(Movement->CurrentTarget(), strong);
    AddEnemy({0, -3}, 50);
    Run(1, 1);
    EXPECT_EQ(Movement->CurrentTarget(), strongest);
}

// The target stands 3 above and just 0.5 to the side, a steep angle. Both sides are run because
// the unit has to swing outwards on the side it started from, then hold that exact spot.
TEST_F(AssaultMovementTest, ASidesteppingUnitComesAtATargetAboveItFromItsOwnSide)
{
    Movement->SidestepFromVerticalAngle = true;
    Movement->SetApproachRatio(0.7f);
    for (const float side : {1.0f, -1.0f})
    {
        SCOPED_TRACE(side);
        Enemies.clear();
        Movement->ResetTo({0.5f * side, 0, 0});
        AddEnemy({0, 3});
        Run(40, 2);
        const auto offset = Engine::Vector3{0, 3, 0} - Position();
        EXPECT_NEAR(offset.Length(), 1.4f, 1e-3f) << "it stands at its stopping distance";
        EXPECT_GT(Position().X * side, 0.5f) << "beside the target, not below it";
        const auto held = Position();
        Run(5, 2);
        EXPECT_EQ(Position(), held);
    }
}

} // namespace
} // namespace Quellmark
