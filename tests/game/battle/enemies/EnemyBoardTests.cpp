// Enemies on the board beyond their walk: a hit that ends the run, the camera, the tutorial's placeholders
// and a charging boss.
#include "EnemyBattleFixture.h"

#include "../support/EffectRecorders.h"

#include "framework/services/MainInstaller.h"
#include "game/battle/bunker/PlayerFacade.h"
#include "game/contracts/tutorial/ITutorialWorldFollowService.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace Quellmark;
using Quellmark::Testing::EnemyBattle;
using Quellmark::Testing::Grub;
using Quellmark::Testing::Hopper;

// A bunker that ends the run on its first hit, as a killing blow would.
class RunEndingCombat final : public ICombatService
{
public:
    // Set by the test after construction, because the spawner takes this object in its
    // constructor. It is used unchecked below, so it has to be set before the first update that
    // lands a hit.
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
        // Called from inside the spawner's own Update, while it is still going through the
        // enemies. Emptying the list here would pull it out from under that walk, so the enemies
        // must still be listed when this returns.
        Spawner->DespawnAll();
        EXPECT_FALSE(Spawner->ActiveEnemies().empty()) << "the clear waits for the update";
    }
    std::int32_t ApplyEnemyVsEnemyAttack(std::shared_ptr<EnemyModel>, std::int32_t, std::int32_t) override { return 0; }
};

TEST(EnemySpawnerServiceTest, AHitThatEndsTheRunClearsTheBoardOnceTheUpdateReturns)
{
    EnemyBattle battle;
    RunEndingCombat combat;
    // The fixture's own spawner is not used, since this one has to report its hits to the combat
    // above. It still shares the fixture's pool, which is why the pool's count can be checked at
    // the end.
    EnemySpawnerService spawner(battle.Pool, battle.Board, combat, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, battle.Commands, nullptr, nullptr, nullptr);
    combat.Spawner = &spawner;
    const auto data = battle.Data(Hopper);
    // Each enemy stands 0.01 inside its reach, so it strikes in the first update without walking.
    // Three are needed: the first ends the run, and a walk that went on would raise the hits above
    // 1.
    for (int i = 0; i < 3; ++i)
        spawner.SpawnEnemy(data, {0.0f, data.AttackRange - 0.01f}, false);
    spawner.Update(0.1f);
    EXPECT_EQ(combat.Hits, 1) << "the enemies after the ending hit are not walked";
    EXPECT_TRUE(spawner.ActiveEnemies().empty());
    // An empty list alone would not show that the objects went back to the pool.
    EXPECT_EQ(battle.Pool.SpawnedCount(), 0u);
}

TEST(EnemySpawnerServiceTest, WithoutACameraEveryPointIsOnScreenAndTheNearestSearchSkipsFlyers)
{
    const float infinity = std::numeric_limits<float>::infinity();
    // Minus infinity plus infinity is NaN, which fails every comparison, so a far edge summed from
    // origin and size would leave no point inside.
    const Engine::Rect unbounded{-infinity, -infinity, infinity, infinity};
    EXPECT_TRUE(EnemySpawnerService::IsInside(unbounded, {1e30f, -1e30f}));
    EXPECT_FALSE(EnemySpawnerService::IsInside({0, 0, 2, 2}, {2.0f, 1.0f})) << "the far edge is outside";
    // Both results fit a range shortened by 1 with a floor of 0.5: 1.2 would leave 0.2 and is
    // raised to 0.5, while 3.0 leaves 2.0.
    EXPECT_FLOAT_EQ(EnemySpawnerService::ResolvePointTargetAttackRange(1.2f), 0.5f);
    EXPECT_FLOAT_EQ(EnemySpawnerService::ResolvePointTargetAttackRange(3.0f), 2.0f);

    EnemyBattle battle;
    auto flyer = battle.Data(Grub);
    flyer.IsAir = true;
    // At distance 1 the flyer is nearer than the ground enemy at 3, so a search that counted it
    // would return it in both checks below.
    battle.Spawner->SpawnEnemy(flyer, {1.0f, 0.0f}, false);
    auto ground = battle.Spawner->SpawnEnemy(battle.Data(Grub), {3.0f, 0.0f}, false);
    EXPECT_EQ(EnemySpawnerService::FindNearestHostileEnemyInRange({0, 0}, 10.0f, battle.Spawner->ActiveEnemies()),
              ground);
    EXPECT_FALSE(EnemySpawnerService::FindNearestHostileEnemyInRange({0, 0}, 2.0f, battle.Spawner->ActiveEnemies()));

    // Of two at the same distance the one listed first is taken; nearer ones that died, or whose
    // object is gone, are passed over.
    auto tie = battle.Spawner->SpawnEnemy(battle.Data(Grub), {0.0f, 3.0f}, false);
    auto dead = battle.Spawner->SpawnEnemy(battle.Data(Grub), {0.5f, 0.0f}, false);
    // Only the flag changes; the enemy stays on the board with its object intact, so the search
    // has to look at the flag itself.
    dead->Model()->IsAlive.SetValue(false);
    auto gone = battle.Spawner->SpawnEnemy(battle.Data(Grub), {0.0f, 0.5f}, false);
    // The two that must be passed over are both 0.5 away and come first, so neither distance nor
    // order would rule them out.
    std::vector<Engine::Handle<EnemyFacade>> listed{gone, dead, tie, ground};
    gone->Owner().Destroy();
    // Destroy only marks the object. It is freed here, and from then on the handles to it,
    // including the copy in the list, test false.
    battle.Scenes.DestroyDoomed();
    ASSERT_FALSE(gone);
    EXPECT_EQ(EnemySpawnerService::FindNearestHostileEnemyInRange({0, 0}, 10.0f, listed), tie);
    // Only the two at distance 3 trade places, so a changed answer can come from nothing but the
    // order of the list.
    std::swap(listed[2], listed[3]);
    EXPECT_EQ(EnemySpawnerService::FindNearestHostileEnemyInRange({0, 0}, 10.0f, listed), ground);
}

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
        // Noted even when nothing is followed under this id, so a needless detach shows up in the
        // calls too.
        Calls.push_back("detach " + std::string(targetId));
        _followed.erase(std::string(targetId));
    }
    // Leaves no note, so a spawner that used this in place of the single detaches would fail the
    // comparison of calls.
    void DetachAll() override { _followed.clear(); }
    bool IsTargetVisibleInCamera(std::string_view, float) const override { return false; }
    bool WasEverAttached(std::string_view) const override { return false; }

    // A placeholder still on a view that went back to the pool.
    bool FollowsAPooledView() const
    {
        // A target whose object is gone is skipped; one that is merely inactive counts as pooled.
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
        // Has to come before the spawns, because the carrier's placeholder is attached while it
        // spawns.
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
            // The kills are followed by one step, so whatever they leave to the next update is
            // done before the calls are read.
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
        // The two attaches keep their places, and the assertion above guarantees they are there.
        // The detaches may come in either order, so they are sorted. The exact comparison also
        // rules out a third detach, for the grub or for a repeat.
        std::sort(calls.begin() + 2, calls.end());
        EXPECT_EQ(calls, (std::vector<std::string>{"attach Carrier_Boss", "attach Bounty_FirstMonster",
                                                   "detach Bounty_FirstMonster", "detach Carrier_Boss"}));
        EXPECT_FALSE(follow.FollowsAPooledView());
        // The locator is shared by the whole process, so the binding must not outlast this round's
        // battle.
        Tavrik::Services::MainInstaller::Clean();
    }
}

// A charging boss of its own row: charges at half health for 2 s, then fires 50 at the bunker.
std::shared_ptr<Tavrik::DataExtensions::ConfigsProvider> ChargingBossSkill()
{
    // Id 77 is what the test below puts in SkillId. The second threshold, 20 percent, allows a
    // second charge later in the same life.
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
    // Gives each attached spawn an effect object, which the Despawned checks below read.
    vfx.MakeAttached = true;
    EnemySpawnerService spawner(battle.Pool, battle.Board, battle.Combat, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, &vfx, battle.Commands, nullptr, nullptr, nullptr);
    auto data = battle.Data(Grub);
    data.SkillId = 77;
    // Standing still 6 units out, the boss never comes within its ordinary reach, so a hit on the
    // bunker can only be the charge.
    data.MoveSpeed = 0;

    // A killing hit from full health passes the threshold, but the boss is dying: no charge.
    auto doomed = spawner.SpawnEnemy(data, {6.0f, 0.0f}, false);
    // Without this, a skill row that was not found would also pass the check for no charge.
    ASSERT_TRUE(doomed->HasBossSkill());
    battle.Kill(doomed);
    EXPECT_FALSE(doomed->Model()->IsCharging);

    auto boss = spawner.SpawnEnemy(data, {-6.0f, 0.0f}, false);
    // The damage alone starts the charge, before any update; the effects follow in the next one.
    battle.Commands.ExecuteCommand(DamageEnemyCommand{.Target = boss->Model(), .Damage = boss->Model()->MaxHp / 2});
    ASSERT_TRUE(boss->Model()->IsCharging);
    spawner.Update(0.5f);
    ASSERT_EQ(vfx.AttachedSpawns.size(), 2u);
    EXPECT_EQ(vfx.AttachedSpawns[0].Key, "VFX_Glow");
    // Half a second more than the 2 s charge, so the glow would outlast it if nothing ended it
    // sooner.
    EXPECT_FLOAT_EQ(vfx.AttachedSpawns[0].AutoDespawnSeconds, 2.5f);
    EXPECT_EQ(vfx.AttachedSpawns[1].Key, "VFX_Blast");
    EXPECT_FLOAT_EQ(vfx.AttachedSpawns[1].AutoDespawnSeconds, 4.0f) << "no registered lifetime: the charge and 2 s";
    // This brings the charge to 1.5 s of its 2, so nothing is fired yet.
    spawner.Update(1.0f);
    EXPECT_EQ(vfx.AttachedSpawns.size(), 2u) << "attached once a charge";
    EXPECT_TRUE(battle.Combat.BunkerHits.empty());

    // Now 2.1 s have passed and the shot goes off. The glow's own 2.5 s are not over, so its end
    // below comes from the charge.
    spawner.Update(0.6f);
    ASSERT_EQ(battle.Combat.BunkerHits.size(), 1u);
    EXPECT_EQ(battle.Combat.BunkerHits[0].Damage, 50);
    EXPECT_EQ(battle.Combat.BunkerHits[0].Attacker.HitKind, BunkerHitKind::BossCharge);
    EXPECT_FALSE(boss->Model()->IsCharging);
    EXPECT_TRUE(vfx.AttachedSpawns[0].Effect->Despawned) << "the glow ends with the charge";
    EXPECT_FALSE(vfx.AttachedSpawns[1].Effect->Despawned) << "the blast lives on";

    // The second charge glows again once the first blast has gone.
    vfx.AttachedSpawns[1].Effect->Despawn();
    // Half and then a third of full health leave about a sixth, or 17 percent, which is under the
    // second threshold of 20.
    battle.Commands.ExecuteCommand(DamageEnemyCommand{.Target = boss->Model(), .Damage = boss->Model()->MaxHp / 3});
    ASSERT_TRUE(boss->Model()->IsCharging);
    spawner.Update(0.1f);
    // Two effects for each of the two charges; the boss killed at the start added none.
    EXPECT_EQ(vfx.AttachedSpawns.size(), 4u);
    // The boss is only 0.1 s into its second charge, so the board is cleared in the middle of one.
    spawner.DespawnAll();
    Tavrik::Services::MainInstaller::Clean();
}

} // namespace
