// Whom an enemy goes for: a voidling in its reach, and the hostile and controlled enemies of a mind
// control.
#include "EnemyBattleFixture.h"

#include "game/battle/units/VoidlingFacade.h"
#include "game/battle/voidlings/IVoidSpawnService.h"
#include "game/data/models/VoidlingModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace Quellmark;
using Quellmark::Testing::Debuff;
using Quellmark::Testing::EnemyBattle;
using Quellmark::Testing::Grub;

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

} // namespace
