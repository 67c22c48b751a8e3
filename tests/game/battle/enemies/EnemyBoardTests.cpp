// Enemies on the board beyond their walk: a hit that ends the run, the camera, voidlings, mind control,
// warnings, movement, debuffs and the tutorial's placeholders.
#include "EnemyBattleFixture.h"

#include "../support/EffectRecorders.h"

#include "engine/physics/CircleCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/bunker/PlayerFacade.h"
#include "game/battle/effects/looks/DissolveService.h"
#include "game/battle/effects/looks/SelfDestructWarningService.h"
#include "game/battle/enemies/IDebuffVfxService.h"
#include "game/battle/units/VoidlingFacade.h"
#include "game/battle/voidlings/IVoidSpawnService.h"
#include "game/contracts/battle/ISelfDestructWarningService.h"
#include "game/contracts/tutorial/ITutorialWorldFollowService.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/VoidlingModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Quellmark;
using Quellmark::Testing::EnemyBattle;

constexpr std::int32_t Grub = 1;
constexpr std::int32_t Hopper = 7;

// A bunker that ends the run on its first hit, as a killing blow would.
class RunEndingCombat final : public ICombatService
{
public:
    EnemySpawnerService* Spawner = nullptr;
    int Hits = 0;
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, std::int32_t) override { return 0; }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, std::int32_t, std::optional<ElementType>) override
    {
        return 0;
    }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, const AttackContext&) override { return 0; }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, const DamagePayload&) override { return 0; }
    void ApplyEnemyAttack(std::int32_t, Engine::Vector2, BunkerAttackerInfo) override
    {
        ++Hits;
        Spawner->DespawnAll();
        EXPECT_FALSE(Spawner->ActiveEnemies().empty()) << "the clear waits for the update";
    }
    std::int32_t ApplyEnemyVsEnemyAttack(std::shared_ptr<EnemyModel>, std::int32_t, std::int32_t) override { return 0; }
};

TEST(EnemySpawnerServiceTest, AHitThatEndsTheRunClearsTheBoardOnceTheUpdateReturns)
{
    EnemyBattle battle;
    RunEndingCombat combat;
    EnemySpawnerService spawner(battle.Pool, battle.Board, combat, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, battle.Commands, nullptr, nullptr, nullptr);
    combat.Spawner = &spawner;
    const auto data = battle.Data(Hopper);
    for (int i = 0; i < 3; ++i)
        spawner.SpawnEnemy(data, {0.0f, data.AttackRange - 0.01f}, false);
    spawner.Update(0.1f);
    EXPECT_EQ(combat.Hits, 1) << "the enemies after the ending hit are not walked";
    EXPECT_TRUE(spawner.ActiveEnemies().empty());
    EXPECT_EQ(battle.Pool.SpawnedCount(), 0u);
}

TEST(EnemySpawnerServiceTest, WithoutACameraEveryPointIsOnScreenAndTheNearestSearchSkipsFlyers)
{
    const float infinity = std::numeric_limits<float>::infinity();
    const Engine::Rect unbounded{-infinity, -infinity, infinity, infinity};
    EXPECT_TRUE(EnemySpawnerService::IsInside(unbounded, {1e30f, -1e30f}));
    EXPECT_FALSE(EnemySpawnerService::IsInside({0, 0, 2, 2}, {2.0f, 1.0f})) << "the far edge is outside";
    EXPECT_FLOAT_EQ(EnemySpawnerService::ResolvePointTargetAttackRange(1.2f), 0.5f);
    EXPECT_FLOAT_EQ(EnemySpawnerService::ResolvePointTargetAttackRange(3.0f), 2.0f);

    EnemyBattle battle;
    auto flyer = battle.Data(Grub);
    flyer.IsAir = true;
    battle.Spawner->SpawnEnemy(flyer, {1.0f, 0.0f}, false);
    auto ground = battle.Spawner->SpawnEnemy(battle.Data(Grub), {3.0f, 0.0f}, false);
    EXPECT_EQ(EnemySpawnerService::FindNearestHostileEnemyInRange({0, 0}, 10.0f, battle.Spawner->ActiveEnemies()),
              ground);
    EXPECT_FALSE(EnemySpawnerService::FindNearestHostileEnemyInRange({0, 0}, 2.0f, battle.Spawner->ActiveEnemies()));

    // Of two at the same distance the one listed first is taken; nearer ones that died, or whose
    // object is gone, are passed over.
    auto tie = battle.Spawner->SpawnEnemy(battle.Data(Grub), {0.0f, 3.0f}, false);
    auto dead = battle.Spawner->SpawnEnemy(battle.Data(Grub), {0.5f, 0.0f}, false);
    dead->Model()->IsAlive.SetValue(false);
    auto gone = battle.Spawner->SpawnEnemy(battle.Data(Grub), {0.0f, 0.5f}, false);
    std::vector<Engine::Handle<EnemyFacade>> listed{gone, dead, tie, ground};
    gone->Owner().Destroy();
    battle.Scenes.DestroyDoomed();
    ASSERT_FALSE(gone);
    EXPECT_EQ(EnemySpawnerService::FindNearestHostileEnemyInRange({0, 0}, 10.0f, listed), tie);
    std::swap(listed[2], listed[3]);
    EXPECT_EQ(EnemySpawnerService::FindNearestHostileEnemyInRange({0, 0}, 10.0f, listed), ground);
}

// One voidling standing still, found by id or by distance.
class OneVoidling final : public IVoidSpawnService
{
public:
    Engine::Handle<VoidlingFacade> Voidling;
    std::int32_t Hits = 0;

    // Stands the voidling, instance 41, at `position`; it strikes for 5 once a second from 1 away.
    Engine::Handle<Engine::SceneObject> Stand(Engine::Vector2 position, std::int32_t maxHp)
    {
        auto object = Engine::SceneObject::Create("Voidling");
        Voidling = object->AddComponent<VoidlingFacade>();
        Voidling->OnSpawn({.Stats = {.MaxHp = maxHp, .MoveSpeed = 0, .AttackSpeed = 1, .AttackRange = 1},
                           .AttackDamage = 5,
                           .SpawnPosition = position});
        Voidling->SetInstanceId(41);
        return object;
    }

    std::int32_t ActiveCount() const override { return Voidling && Voidling->IsAlive() ? 1 : 0; }
    void ApplyDamageToVoidling(const Engine::Handle<VoidlingFacade>& target, std::int32_t damage) override
    {
        ++Hits;
        target->ApplyDamage(damage);
    }
    void DespawnAll() override {}
    Engine::Handle<VoidlingFacade> TryGetNearestVoidling(Engine::Vector2 from, float maxRange) const override
    {
        return ActiveCount() > 0 && Engine::Vector2::Distance(from, Voidling->Position()) <= maxRange
                   ? Voidling
                   : Engine::Handle<VoidlingFacade>();
    }
    Engine::Handle<VoidlingFacade> TryGetVoidlingById(std::int32_t id) const override
    {
        return ActiveCount() > 0 && Voidling->InstanceId() == id ? Voidling : Engine::Handle<VoidlingFacade>();
    }
    void Update(float) override {}
    void Spawn(Engine::Vector2, std::int32_t, const VoidlingStats&, std::int32_t, std::int32_t) override {}
    void SetChainSpawn(bool, const VoidlingStats&, std::int32_t, std::int32_t) override {}
    void SetSuperiorVoidling(bool, float, const VoidlingStatMultipliers&, std::int32_t) override {}
};

TEST(EnemySpawnerServiceTest, AnEnemyWithAVoidlingInReachTurnsOnItFromItsShorterRange)
{
    EnemyBattle battle;
    OneVoidling voidlings;
    voidlings.Stand({3.0f, 0.0f}, 100);
    battle.Spawner->SetVoidSpawnService(&voidlings);

    auto data = battle.Data(Grub);
    data.AttackRange = 1.2f;
    auto enemy = battle.Spawner->SpawnEnemy(data, {3.4f, 0.0f}, false);
    battle.Run(0.5f, 0.1f);
    EXPECT_EQ(voidlings.Hits, 0) << "within 0.5 of it, its first bite is one interval away";
    EXPECT_GE(enemy->Position().X, 3.39f) << "already within reach, it does not move";
    battle.Run(0.6f, 0.1f);
    EXPECT_EQ(voidlings.Hits, 1);
    EXPECT_EQ(enemy->Model()->AggroVoidlingInstanceId, 0) << "a voidling it found is no lock";
    EXPECT_TRUE(battle.Combat.BunkerHits.empty());
    battle.Spawner->SetVoidSpawnService(nullptr);
}

// A voidling that an enemy found within its reach holds it only while it stays there; a boss or an
// ordinary enemy goes back to the bunker once it steps away. Only a voidling's own hit, which never
// marks a boss, makes an enemy follow it at any distance.
TEST(EnemySpawnerServiceTest, AVoidlingHoldsAnEnemyWithinReachAndOnlyItsOwnHitMakesItFollow)
{
    for (const bool boss : {false, true})
    {
        SCOPED_TRACE(boss ? "boss" : "ordinary enemy");
        EnemyBattle battle;
        OneVoidling voidlings;
        const auto object = voidlings.Stand({6.0f, 0.0f}, 1000);
        battle.Spawner->SetVoidSpawnService(&voidlings);

        auto data = battle.Data(Grub);
        data.AttackRange = 1.2f;
        data.IsBoss = boss;
        auto enemy = battle.Spawner->SpawnEnemy(data, {6.4f, 0.0f}, false);
        battle.Run(1.1f, 0.1f);
        ASSERT_EQ(voidlings.Hits, 1);
        EXPECT_EQ(enemy->Model()->AggroVoidlingInstanceId, 0);

        // The voidling steps out of reach, behind the enemy: the enemy turns back to the bunker.
        object->Transform().SetPosition({9.0f, 0.0f, 0.0f});
        const float before = enemy->Position().X;
        battle.Run(1.0f, 0.1f);
        EXPECT_LT(enemy->Position().X, before - 0.1f);
        EXPECT_EQ(voidlings.Hits, 1);

        if (!boss)
        {
            // Struck by the voidling, the enemy hunts it down wherever it stands.
            enemy->Model()->AggroVoidlingInstanceId = 41;
            const float turned = enemy->Position().X;
            battle.Run(1.0f, 0.1f);
            EXPECT_GT(enemy->Position().X, turned + 0.1f);
        }
        battle.Spawner->SetVoidSpawnService(nullptr);
    }
}

std::shared_ptr<DebuffInstance> Debuff(DebuffType type, float duration = 100.0f)
{
    auto debuff = std::make_shared<DebuffInstance>();
    debuff->Initialize(type, duration, 0.0f);
    return debuff;
}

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

TEST(EnemySpawnerServiceTest, AControlledEnemyHuntsHostileOnesAndItsVictimStrikesBackUnlessItIsABoss)
{
    for (const bool boss : {false, true})
    {
        SCOPED_TRACE(boss ? "boss" : "ordinary");
        EnemyBattle battle;
        auto data = battle.Data(Grub);
        data.Weight = 0;
        // A long reach and a wind-up: its swing must land although the control disables its own attacks.
        auto controlledData = data;
        controlledData.AttackRange = 4.0f;
        controlledData.AttackWindupDelay = 0.3f;
        controlledData.MoveSpeed = 0;
        controlledData.Hp = 1000;
        auto controlled = battle.Spawner->SpawnEnemy(controlledData, {0.0f, 6.0f}, false);
        auto control = Debuff(DebuffType::MindControl);
        control->MindControlAttackDamage = 7;
        control->MindControlCasterUnitConfigId = 6;
        controlled->Model()->Debuffs.Set(DebuffType::MindControl, control);
        auto victimData = data;
        victimData.IsBoss = boss;
        // Its own way in passes the controlled enemy well out of its reach of 0.5.
        auto victim = battle.Spawner->SpawnEnemy(victimData, {2.5f, 6.0f}, false);
        const auto victimHp = victim->Model()->CurrentHp.Value();

        battle.Run(1.5f, 0.1f);
        EXPECT_EQ(victim->Model()->CurrentHp.Value(), victimHp - 7)
            << "the control's damage after interval and wind-up";
        EXPECT_EQ(victim->Model()->AggroAllyInstanceId, boss ? 0 : controlled->InstanceId());
        battle.Run(3.2f, 0.1f);
        const bool struckBack = controlled->Model()->CurrentHp.Value() < controlled->Model()->MaxHp;
        EXPECT_EQ(struckBack, !boss) << "an ordinary victim walks to its attacker from out of its own reach";
        EXPECT_TRUE(battle.Combat.BunkerHits.empty());

        // Alone on the board, the controlled enemy stands idle rather than turn on the bunker.
        battle.Kill(victim);
        controlled->SetPosition({0.0f, 1.0f});
        battle.Run(3.0f, 0.1f);
        EXPECT_TRUE(battle.Combat.BunkerHits.empty());
        EXPECT_NEAR(controlled->Position().Y, 1.0f, 1e-4f);
    }
}

// A grub of a thousand hit points that neither walks nor is pushed.
ScaledEnemyData StandingGrub(const EnemyBattle& battle)
{
    auto data = battle.Data(Grub);
    data.Weight = 0;
    data.MoveSpeed = 0;
    data.Hp = 1000;
    return data;
}

TEST(EnemySpawnerServiceTest, AHostileSwingAtAControlledEnemyIsLostWhenTheControlEndsFirst)
{
    for (const bool controlEnds : {false, true})
    {
        SCOPED_TRACE(controlEnds ? "control ends" : "control holds");
        EnemyBattle battle;
        const auto data = StandingGrub(battle);
        // The controlled enemy cannot reach anyone; the hostile one swings at it with a wind-up.
        auto controlledData = data;
        controlledData.AttackRange = 0.1f;
        auto controlled = battle.Spawner->SpawnEnemy(controlledData, {0.0f, 6.0f}, false);
        controlled->Model()->Debuffs.Set(DebuffType::MindControl, Debuff(DebuffType::MindControl));
        auto hostileData = data;
        hostileData.AttackWindupDelay = 0.5f;
        battle.Spawner->SpawnEnemy(hostileData, {0.0f, 6.4f}, false);

        battle.Run(1.2f, 0.1f);
        if (controlEnds)
            controlled->Model()->Debuffs.Clear(DebuffType::MindControl);
        battle.Run(0.8f, 0.1f);
        EXPECT_EQ(controlled->Model()->CurrentHp.Value() < 1000, !controlEnds);
    }
}

// A hostile enemy turns on a controlled one from the frame after its control is set, and on none once
// the control is cleared, lost with its enemy's death or gone with the field: the list of the controlled,
// which a frame without a control held anywhere leaves empty, follows every way a control comes and goes.
TEST(EnemySpawnerServiceTest, AHostileEnemyTurnsOnAControlledOneOnlyWhileTheControlHolds)
{
    const auto base = DebuffContainer::MindControlsHeld();
    {
        EnemyBattle battle;
        const auto data = StandingGrub(battle);
        auto hostileData = data;
        hostileData.AttackDamage = 10;
        hostileData.AttackInterval = 0.2f;
        battle.Spawner->SpawnEnemy(hostileData, {0.0f, 6.4f}, false);
        auto target = battle.Spawner->SpawnEnemy(data, {0.0f, 6.0f}, false);
        const auto hp = [&] { return target->Model()->CurrentHp.Value(); };

        battle.Run(0.5f, 0.1f);
        EXPECT_EQ(hp(), 1000) << "uncontrolled";
        target->Model()->Debuffs.Set(DebuffType::MindControl, Debuff(DebuffType::MindControl));
        EXPECT_EQ(DebuffContainer::MindControlsHeld(), base + 1);
        battle.Run(0.5f, 0.1f);
        const auto struck = hp();
        EXPECT_LT(struck, 1000) << "controlled";
        target->Model()->Debuffs.Clear(DebuffType::MindControl);
        EXPECT_EQ(DebuffContainer::MindControlsHeld(), base);
        battle.Run(0.5f, 0.1f);
        EXPECT_EQ(hp(), struck) << "the control cleared";

        target->Model()->Debuffs.Set(DebuffType::MindControl, Debuff(DebuffType::MindControl));
        battle.Kill(target);
        battle.Run(0.3f, 0.1f);
        EXPECT_EQ(battle.Spawner->ActiveEnemies().size(), 1u);
        EXPECT_EQ(DebuffContainer::MindControlsHeld(), base) << "the controlled enemy left for its pool";
        // Its facade comes out of the pool again as a new enemy, uncontrolled.
        auto again = battle.Spawner->SpawnEnemy(data, {0.0f, 6.0f}, false);
        battle.Run(0.5f, 0.1f);
        EXPECT_EQ(again->Model()->CurrentHp.Value(), 1000);
        again->Model()->Debuffs.Set(DebuffType::MindControl, Debuff(DebuffType::MindControl));
        battle.Run(0.5f, 0.1f);
        EXPECT_LT(again->Model()->CurrentHp.Value(), 1000) << "controlled again";
        EXPECT_TRUE(battle.Combat.BunkerHits.empty());
        battle.Spawner->DespawnAll();
    }
    EXPECT_EQ(DebuffContainer::MindControlsHeld(), base);
}

// The warning look's intensity for each frame of each enemy, and the stops.
class RecordingWarning final : public Contracts::ISelfDestructWarningService
{
public:
    std::vector<float> Intensities;
    int Stops = 0;

    void Apply(std::int32_t, const Engine::Handle<Engine::SceneObject>&,
               const std::vector<Engine::Handle<Engine::SpriteRenderer>>&, float intensity, float) override
    {
        Intensities.push_back(intensity);
    }
    void Stop(std::int32_t) override { ++Stops; }
    void ClearAll() override {}
};

TEST(EnemySpawnerServiceTest, ASelfDestructEnemysWarningGrowsFromThreeTimesItsReachToItsReach)
{
    EnemyBattle battle;
    RecordingWarning warning;
    EnemySpawnerService spawner(battle.Pool, battle.Board, battle.Combat, nullptr, nullptr, nullptr, nullptr, &warning,
                                nullptr, nullptr, battle.Commands, nullptr, nullptr, nullptr);
    const auto data = battle.Data(Hopper);
    const float reach = data.AttackRange;
    // Still outside 3 R: only stops.
    spawner.SpawnEnemy(data, {0.0f, 3.0f * reach + 0.5f}, false);
    spawner.Update(0.01f);
    EXPECT_TRUE(warning.Intensities.empty());
    EXPECT_EQ(warning.Stops, 1);
    for (int frame = 0; frame < 300 && battle.Combat.BunkerHits.empty(); ++frame)
        spawner.Update(1.0f / 30.0f);
    ASSERT_EQ(battle.Combat.BunkerHits.size(), 1u);
    ASSERT_GE(warning.Intensities.size(), 3u);
    EXPECT_LT(warning.Intensities.front(), 0.1f) << "faint as it crosses 3 R";
    EXPECT_TRUE(std::ranges::is_sorted(warning.Intensities));
    EXPECT_GT(warning.Intensities.back(), 0.9f) << "full on reaching its reach";
    spawner.DespawnAll();
}

// A bomber taken over by a mind control is no longer coming for the bunker: its pulse and its wobble go,
// and it looks as it did before they began until the control ends.
TEST(EnemySpawnerServiceTest, AMindControlEndsASelfDestructEnemysWarning)
{
    // A dissolve service gives the enemies a body to draw.
    DissolveService dissolves(nullptr);
    EnemyBattle battle({}, &dissolves);
    SelfDestructWarningService warning(nullptr);
    EnemySpawnerService spawner(battle.Pool, battle.Board, battle.Combat, nullptr, nullptr, nullptr, nullptr, &warning,
                                nullptr, nullptr, battle.Commands, nullptr, nullptr, nullptr);
    const auto data = battle.Data(Hopper);
    auto enemy = spawner.SpawnEnemy(data, {0.0f, 2.0f * data.AttackRange}, false);
    const auto scale = enemy->Owner().Transform().LocalScale();
    const auto pulsing = [&] {
        for (const auto& renderer : enemy->VisualRenderers())
            if (renderer && renderer->Values().FlashAmount > 0.0f)
                return true;
        return false;
    };
    for (int frame = 0; frame < 3; ++frame)
        spawner.Update(0.05f);
    ASSERT_TRUE(pulsing());
    ASSERT_NE(enemy->Owner().Transform().LocalScale(), scale);

    enemy->Model()->Debuffs.Set(DebuffType::MindControl, Debuff(DebuffType::MindControl));
    spawner.Update(0.05f);
    EXPECT_FALSE(pulsing()) << "no red pulse left on a controlled bomber";
    EXPECT_EQ(enemy->Owner().Transform().LocalScale(), scale);
    spawner.Update(0.05f);
    EXPECT_EQ(enemy->Owner().Transform().LocalScale(), scale);

    enemy->Model()->Debuffs.Clear(DebuffType::MindControl);
    spawner.Update(0.05f);
    EXPECT_TRUE(pulsing()) << "the warning comes back once the control ends";
    spawner.DespawnAll();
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

// What the spawner asks of the debuff effects: the effects shown for each enemy id.
class ShownDebuffEffects final : public IDebuffVfxService
{
public:
    std::map<std::int32_t, std::size_t> Shown;
    int Clears = 0;

    void Initialize(Templates) override {}
    void SyncEffects(const Engine::Handle<EnemyFacade>& enemy) override
    {
        Shown[enemy->InstanceId()] = static_cast<std::size_t>(enemy->Model()->Debuffs.ActiveCount());
    }
    void ClearEffects(std::int32_t instanceId) override
    {
        ++Clears;
        Shown.erase(instanceId);
    }
    void DespawnAll() override { Shown.clear(); }
};

TEST(EnemySpawnerServiceTest, AnEnemysDebuffEffectsFollowItsDebuffsAndGoWhenTheLastEndsOrItLeaves)
{
    EnemyBattle battle;
    ShownDebuffEffects effects;
    EnemySpawnerService spawner(battle.Pool, battle.Board, battle.Combat, nullptr, &effects, nullptr, nullptr, nullptr,
                                nullptr, nullptr, battle.Commands, nullptr, nullptr, nullptr);
    auto plain = spawner.SpawnEnemy(battle.Data(Grub), {5.0f, 0.0f}, false);
    auto slowed = spawner.SpawnEnemy(battle.Data(Grub), {-5.0f, 0.0f}, false);
    slowed->Model()->Debuffs.Set(DebuffType::Slow, Debuff(DebuffType::Slow));
    spawner.Update(0.1f);
    EXPECT_EQ(effects.Shown, (std::map<std::int32_t, std::size_t>{{slowed->InstanceId(), 1}}));

    slowed->Model()->Debuffs.Set(DebuffType::Stun, Debuff(DebuffType::Stun));
    spawner.Update(0.1f);
    EXPECT_EQ(effects.Shown[slowed->InstanceId()], 2u);
    slowed->Model()->Debuffs.ClearAll();
    spawner.Update(0.1f);
    EXPECT_TRUE(effects.Shown.empty()) << "the last debuff's end takes its effects off";
    spawner.Update(0.1f);
    spawner.Update(0.1f);
    EXPECT_EQ(effects.Clears, 1) << "an enemy with nothing shown has nothing to clear";

    // A debuff that comes and goes between two steps never shows; one still on when the enemy leaves
    // goes with it, and its facade spawned again starts with none.
    plain->Model()->Debuffs.Set(DebuffType::Burn, Debuff(DebuffType::Burn));
    plain->Model()->Debuffs.ClearAll();
    spawner.Update(0.1f);
    EXPECT_TRUE(effects.Shown.empty());
    plain->Model()->Debuffs.Set(DebuffType::Burn, Debuff(DebuffType::Burn));
    spawner.Update(0.1f);
    EXPECT_EQ(effects.Shown.count(plain->InstanceId()), 1u);
    const auto left = plain->InstanceId();
    spawner.DespawnEnemy(plain);
    EXPECT_EQ(effects.Shown.count(left), 0u);
    auto back = spawner.SpawnEnemy(battle.Data(Grub), {5.0f, 0.0f}, false);
    back->Model()->Debuffs.Set(DebuffType::Slow, Debuff(DebuffType::Slow));
    spawner.Update(0.1f);
    back->Model()->Debuffs.ClearAll();
    spawner.Update(0.1f);
    EXPECT_TRUE(effects.Shown.empty());
    spawner.DespawnAll();
    spawner.Update(0.1f);
}

} // namespace

namespace {

// Notes what the spawner asks of the tutorial's placeholders, and whether each attached view was still
// the same enemy when its placeholder came off.
class RecordingFollow final : public Quellmark::Contracts::ITutorialWorldFollowService
{
public:
    void Attach(std::string targetId, Engine::Handle<Engine::SceneObject> worldTarget) override
    {
        Calls.push_back("attach " + targetId);
        _followed[targetId] = std::move(worldTarget);
    }
    void Detach(std::string_view targetId) override
    {
        Calls.push_back("detach " + std::string(targetId));
        _followed.erase(std::string(targetId));
    }
    void DetachAll() override { _followed.clear(); }
    bool IsTargetVisibleInCamera(std::string_view, float) const override { return false; }
    bool WasEverAttached(std::string_view) const override { return false; }

    // A placeholder still on a view that went back to the pool.
    bool FollowsAPooledView() const
    {
        for (const auto& [id, target] : _followed)
            if (target && !target->IsActiveSelf())
                return true;
        return false;
    }

    std::vector<std::string> Calls;

private:
    std::map<std::string, Engine::Handle<Engine::SceneObject>> _followed;
};

constexpr std::int32_t Carrier = 901;
constexpr std::int32_t BountyBeetle = 501;

TEST(EnemySpawnerServiceTest, TheTutorialsPlaceholdersComeOffTheCarrierAndTheBountyOnEveryWayOut)
{
    enum class Exit
    {
        Kill,
        Despawn,
        ClearAll
    };
    for (const auto exit : {Exit::Kill, Exit::Despawn, Exit::ClearAll})
    {
        SCOPED_TRACE(static_cast<int>(exit));
        EnemyBattle battle;
        // The carrier reads its boss skill row through the locator.
        Tavrik::Services::MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(
            std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider>(battle.Configs));
        RecordingFollow follow;
        battle.Spawner->SetTutorialServices(&follow);
        auto carrier = battle.Spawner->SpawnEnemy(battle.Data(Carrier), {5.0f, 0.0f}, false);
        auto bountyData = battle.Data(BountyBeetle);
        bountyData.IsBounty = true;
        auto bounty = battle.Spawner->SpawnEnemy(bountyData, {-5.0f, 0.0f}, false);
        // A grub is neither: its way out takes nothing off.
        auto grub = battle.Spawner->SpawnEnemy(battle.Data(Grub), {0.0f, 5.0f}, false);
        // The bounty service attaches its own monster; the spawner only takes the placeholder off.
        follow.Attach("Bounty_FirstMonster", bounty->OwnerHandle());
        ASSERT_EQ(follow.Calls, (std::vector<std::string>{"attach Carrier_Boss", "attach Bounty_FirstMonster"}));

        switch (exit)
        {
        case Exit::Kill:
            battle.Kill(grub);
            battle.Kill(carrier);
            battle.Kill(bounty);
            battle.Spawner->Update(0.1f);
            break;
        case Exit::Despawn:
            battle.Spawner->DespawnEnemy(grub);
            battle.Spawner->DespawnEnemy(carrier);
            battle.Spawner->DespawnEnemy(bounty);
            break;
        case Exit::ClearAll: battle.Spawner->DespawnAll(); break;
        }
        auto calls = follow.Calls;
        std::sort(calls.begin() + 2, calls.end());
        EXPECT_EQ(calls, (std::vector<std::string>{"attach Carrier_Boss", "attach Bounty_FirstMonster",
                                                   "detach Bounty_FirstMonster", "detach Carrier_Boss"}));
        EXPECT_FALSE(follow.FollowsAPooledView());
        Tavrik::Services::MainInstaller::Clean();
    }
}

// A charging boss of its own row: charges at half health for 2 s, then fires 50 at the bunker.
std::shared_ptr<Tavrik::DataExtensions::ConfigsProvider> ChargingBossSkill()
{
    auto configs = std::make_shared<Tavrik::DataExtensions::ConfigsProvider>();
    const auto json = Engine::JsonValue::Parse(
        R"({"_configs":[{"Id":77,"Type":1,"ChargeDuration":2,"ChargeDamage":50,"HpThresholdPercent1":50,)"
        R"("HpThresholdPercent2":20,"ChargeVfxAddressable":"VFX_Glow","ChargeFireVfxAddressable":"VFX_Blast"}]})");
    ConfigTables::AssetFromJson("BossSkillConfigs", &json)->RegisterTo(*configs);
    return configs;
}

TEST(EnemySpawnerServiceTest, AChargingBossGlowsForItsChargeThenFiresAtTheBunkerAndAKillingHitStartsNone)
{
    EnemyBattle battle;
    Tavrik::Services::MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(
        std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider>(ChargingBossSkill()));
    Testing::RecordingVfx vfx;
    vfx.MakeAttached = true;
    EnemySpawnerService spawner(battle.Pool, battle.Board, battle.Combat, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, &vfx, battle.Commands, nullptr, nullptr, nullptr);
    auto data = battle.Data(Grub);
    data.SkillId = 77;
    data.MoveSpeed = 0;

    // A killing hit from full health passes the threshold, but the boss is dying: no charge.
    auto doomed = spawner.SpawnEnemy(data, {6.0f, 0.0f}, false);
    ASSERT_TRUE(doomed->HasBossSkill());
    battle.Kill(doomed);
    EXPECT_FALSE(doomed->Model()->IsCharging);

    auto boss = spawner.SpawnEnemy(data, {-6.0f, 0.0f}, false);
    battle.Commands.ExecuteCommand(DamageEnemyCommand{.Target = boss->Model(), .Damage = boss->Model()->MaxHp / 2});
    ASSERT_TRUE(boss->Model()->IsCharging);
    spawner.Update(0.5f);
    ASSERT_EQ(vfx.AttachedSpawns.size(), 2u);
    EXPECT_EQ(vfx.AttachedSpawns[0].Key, "VFX_Glow");
    EXPECT_FLOAT_EQ(vfx.AttachedSpawns[0].AutoDespawnSeconds, 2.5f);
    EXPECT_EQ(vfx.AttachedSpawns[1].Key, "VFX_Blast");
    EXPECT_FLOAT_EQ(vfx.AttachedSpawns[1].AutoDespawnSeconds, 4.0f) << "no registered lifetime: the charge and 2 s";
    spawner.Update(1.0f);
    EXPECT_EQ(vfx.AttachedSpawns.size(), 2u) << "attached once a charge";
    EXPECT_TRUE(battle.Combat.BunkerHits.empty());

    spawner.Update(0.6f);
    ASSERT_EQ(battle.Combat.BunkerHits.size(), 1u);
    EXPECT_EQ(battle.Combat.BunkerHits[0].Damage, 50);
    EXPECT_EQ(battle.Combat.BunkerHits[0].Attacker.HitKind, BunkerHitKind::BossCharge);
    EXPECT_FALSE(boss->Model()->IsCharging);
    EXPECT_TRUE(vfx.AttachedSpawns[0].Effect->Despawned) << "the glow ends with the charge";
    EXPECT_FALSE(vfx.AttachedSpawns[1].Effect->Despawned) << "the blast lives on";

    // The second charge glows again once the first blast has gone.
    vfx.AttachedSpawns[1].Effect->Despawn();
    battle.Commands.ExecuteCommand(DamageEnemyCommand{.Target = boss->Model(), .Damage = boss->Model()->MaxHp / 3});
    ASSERT_TRUE(boss->Model()->IsCharging);
    spawner.Update(0.1f);
    EXPECT_EQ(vfx.AttachedSpawns.size(), 4u);
    spawner.DespawnAll();
    Tavrik::Services::MainInstaller::Clean();
}

} // namespace
