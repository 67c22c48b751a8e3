// How an enemy moves and strikes: its wind-up, its attack rhythm, its path and the circle it is hit by.
#include "EnemyBattleFixture.h"

#include "engine/physics/CircleCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/skills/patterns/VectorMathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace Quellmark;
using Quellmark::Testing::Debuff;
using Quellmark::Testing::EnemyBattle;
using Quellmark::Testing::Grub;

TEST(EnemySpawnerServiceTest, AWindUpLastsAtMostThirtySecondsAndIsLostToKnockbackAndBlindness)
{
    EnemyBattle battle;
    auto data = battle.Data(Grub);
    data.AttackWindupDelay = 45;
    data.MoveSpeed = 0;
    // Three grubs in reach on three sides: each swings after its 1 s interval.
    auto plain = battle.Spawner->SpawnEnemy(data, {1.2f, 0.0f}, false);
    auto knocked = battle.Spawner->SpawnEnemy(data, {-1.2f, 0.0f}, false);
    auto blinded = battle.Spawner->SpawnEnemy(data, {0.0f, 1.2f}, false);
    battle.Run(5.0f, 0.1f);
    knocked->Model()->Debuffs.Set(DebuffType::Knockback, Debuff(DebuffType::Knockback));
    battle.Spawner->Update(0.1f);
    knocked->Model()->Debuffs.Clear(DebuffType::Knockback);
    blinded->Model()->Debuffs.Set(DebuffType::Blind, Debuff(DebuffType::Blind));
    battle.Run(25.6f, 0.1f);
    EXPECT_TRUE(battle.Combat.BunkerHits.empty()) << "45 s is cut to 30, not shorter";
    battle.Run(0.6f, 0.1f);
    ASSERT_EQ(battle.Combat.BunkerHits.size(), 1u) << "the blind swing misses, the knocked one was dropped";
    EXPECT_EQ(battle.Combat.BunkerHits[0].Attacker.InstanceId, plain->InstanceId());
    battle.Run(6.0f, 0.1f);
    ASSERT_EQ(battle.Combat.BunkerHits.size(), 2u) << "the knocked grub swung again once free";
    EXPECT_EQ(battle.Combat.BunkerHits[1].Attacker.InstanceId, knocked->InstanceId());
}

TEST(EnemyMovementTest, AttacksKeepTheirRhythmAndTinyOrDeadMovesDoNothing)
{
    EnemyBattle battle;
    auto data = battle.Data(Grub);
    data.AttackInterval = 2;
    // The interval is divided by a control's attack speed above 1, never stretched by one below.
    for (const auto& [speed, expected] : {std::pair{4.0f, 8}, std::pair{0.5f, 2}, std::pair{1.0f, 2}})
    {
        auto enemy = battle.Spawner->SpawnEnemy(data, {5.0f, 0.0f}, false);
        auto control = Debuff(DebuffType::MindControl);
        control->Value = speed;
        enemy->Model()->Debuffs.Set(DebuffType::MindControl, control);
        int attacks = 0;
        for (int frame = 0; frame < 40; ++frame)
            attacks += enemy->TryAttack(0.1f) ? 1 : 0;
        EXPECT_EQ(attacks, expected) << "speed " << speed;
        // A frame longer than the interval fires once and keeps the rest.
        enemy->ResetAttackTimer();
        EXPECT_TRUE(enemy->TryAttack(5.0f));
        EXPECT_TRUE(enemy->TryAttack(0.0f)) << "the time left over is carried, not lost";
        battle.Spawner->DespawnEnemy(enemy);
    }

    auto enemy = battle.Spawner->SpawnEnemy(battle.Data(Grub), {5.0f, 0.0f}, false);
    enemy->UpdateMovementVelocity(1.0f, {0.0001f, 0.0f});
    EXPECT_EQ(enemy->Position(), (Engine::Vector2{5.0f, 0.0f}));
    EXPECT_FALSE(enemy->IsPlayingMoveAnimation()) << "too slow to count as a step";
    enemy->UpdateMovementVelocity(1.0f, {-1.0f, 0.0f});
    EXPECT_EQ(enemy->Position(), (Engine::Vector2{4.0f, 0.0f}));
    EXPECT_TRUE(enemy->IsPlayingMoveAnimation());

    battle.Kill(enemy);
    enemy->SetPosition({0.0f, 0.0f});
    enemy->UpdateMovement(1.0f, {-1.0f, 0.0f}, 1.0f);
    enemy->UpdateMovementToward(1.0f, {0.0f, 0.0f}, 1.0f);
    EXPECT_EQ(enemy->Position(), (Engine::Vector2{4.0f, 0.0f})) << "the dead stay where they fell";
    EXPECT_FALSE(enemy->TryAttack(10.0f));
}

TEST(EnemyMovementTest, ASpiralEnemyWeavesAroundTheStraightLineAndAnInterceptorOnItsTargetHeadsLeft)
{
    EnemyBattle battle;
    auto data = battle.Data(Grub);
    data.MovementPattern = EnemyMovementPattern::Spiral;
    data.MoveSpeed = 1;
    auto spiral = battle.Spawner->SpawnEnemy(data, {0.0f, 20.0f}, false);
    // The heading sways 0.6 rad either side of the way in; after one period of 2 pi / 6 s the enemy is
    // back on the straight line.
    float leftmost = 0.0f;
    float rightmost = 0.0f;
    for (int frame = 0; frame < 105; ++frame)
    {
        const auto before = spiral->Position();
        spiral->UpdateMovement(0.01f, {0.0f, -1.0f}, 1.0f);
        const auto step = spiral->Position() - before;
        const float sway = std::atan2(step.X, -step.Y);
        leftmost = std::min(leftmost, sway);
        rightmost = std::max(rightmost, sway);
    }
    EXPECT_NEAR(rightmost, 0.6f, 0.01f);
    EXPECT_NEAR(leftmost, -0.6f, 0.01f);
    EXPECT_NEAR(spiral->Position().X, 0.0f, 0.01f);
    EXPECT_NEAR(spiral->Position().Y, 20.0f - 1.05f * 0.9f, 0.1f) << "it still closes in at about its speed";

    data.MovementPattern = EnemyMovementPattern::Interceptor;
    auto interceptor = battle.Spawner->SpawnEnemy(data, {3.0f, 3.0f}, false);
    interceptor->UpdateMovementToward(1.0f, {3.0f, 3.0f}, 1.0f);
    EXPECT_EQ(interceptor->Model()->InterceptorDirection, (Engine::Vector2{-1.0f, 0.0f}));
    EXPECT_NEAR(interceptor->Position().X, 2.0f, 1e-5f);
}

// Whether a projectile's query finds the enemy where it stands, and the circle it would find.
bool Hittable(EnemyBattle& battle, const Engine::Handle<EnemyFacade>& enemy)
{
    return !battle.Physics.OverlapCircle(enemy->Position(), 0.05f, CollisionConfig::ProjectileQueryFilter).IsEmpty();
}

// Each step of a weaving enemy turns its way in by the sway's angle in radians, as worked out: the
// steps land where that turn puts them, frame after frame.
TEST(EnemyMovementTest, ASpiralEnemyTurnsEachStepByItsSwayInRadians)
{
    EnemyBattle battle;
    auto data = battle.Data(Grub);
    data.MovementPattern = EnemyMovementPattern::Spiral;
    data.MoveSpeed = 1;
    auto spiral = battle.Spawner->SpawnEnemy(data, {0.0f, 20.0f}, false);
    constexpr float step = 1.0f / 60.0f;
    const Engine::Vector2 in{0.0f, -1.0f};
    auto expected = spiral->Position();
    float sway = 0.0f;
    for (int frame = 0; frame < 120; ++frame)
    {
        sway += step;
        const auto turned = VectorMathUtil::RotateDirectionRad(in, std::sin(EnemyFacade::SpiralFrequency * sway) *
                                                                       EnemyFacade::SpiralAmplitudeRad);
        expected = expected + turned * (data.MoveSpeed * 1.0f * step);
        spiral->UpdateMovement(step, in, 1.0f);
        ASSERT_EQ(spiral->Position(), expected) << "frame " << frame;
    }
}

TEST(EnemyMovementTest, AStepGivesBackAHitCircleLostByAnyWayAndKeepsTheOneItHas)
{
    EnemyBattle battle;
    auto enemy = battle.Spawner->SpawnEnemy(battle.Data(Grub), {5.0f, 0.0f}, false);
    auto bystander = Engine::SceneObject::Create("Bystander");
    auto renderer = bystander->AddComponent<Engine::SpriteRenderer>();
    const auto circle = [&] { return enemy->Owner().GetComponent<Engine::CircleCollider>(); };
    const auto step = [&] { battle.Spawner->Update(0.1f); };
    ASSERT_TRUE(Hittable(battle, enemy));
    const auto first = circle();

    // Another component switched off or doomed, and another body made and freed: its own stays.
    renderer->SetEnabled(false);
    step();
    Engine::SceneObject::Create("Gone")->Destroy();
    step();
    battle.Scenes.DestroyDoomed();
    step();
    EXPECT_EQ(circle(), first);
    EXPECT_TRUE(Hittable(battle, enemy));

    // Switched off from outside, twice over: each time the next step switches it on again.
    for (int round = 0; round < 2; ++round)
    {
        first->SetEnabled(false);
        EXPECT_FALSE(Hittable(battle, enemy));
        step();
        EXPECT_EQ(circle(), first) << "round " << round;
        EXPECT_TRUE(Hittable(battle, enemy)) << "round " << round;
    }

    // Destroyed: it is passed over until its frame ends and is freed; the step after that makes another.
    first->Destroy();
    step();
    EXPECT_FALSE(Hittable(battle, enemy));
    step();
    battle.Scenes.DestroyDoomed();
    EXPECT_FALSE(first);
    step();
    const auto second = circle();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->IsEnabled());
    EXPECT_TRUE(Hittable(battle, enemy));
    step();
    EXPECT_EQ(circle(), second);

    // Back to the pool and out again: the same facade, its circle on at the new spawn.
    battle.Spawner->DespawnEnemy(enemy);
    auto again = battle.Spawner->SpawnEnemy(battle.Data(Grub), {-5.0f, 0.0f}, false);
    ASSERT_EQ(&again->Owner(), &enemy->Owner());
    EXPECT_TRUE(Hittable(battle, again));
    step();
    EXPECT_TRUE(Hittable(battle, again));

    // Under control it takes no hits, and no step gives it a circle back.
    again->Model()->Debuffs.Set(DebuffType::MindControl, Debuff(DebuffType::MindControl));
    again->OnMindControlApplied();
    step();
    step();
    EXPECT_FALSE(Hittable(battle, again));
    EXPECT_FALSE(circle()->IsEnabled());

    // Killed: its circle goes with its life.
    auto victim = battle.Spawner->SpawnEnemy(battle.Data(Grub), {0.0f, 5.0f}, false);
    step();
    ASSERT_TRUE(Hittable(battle, victim));
    battle.Kill(victim);
    EXPECT_FALSE(Hittable(battle, victim));
}

} // namespace
