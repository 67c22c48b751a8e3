/*
 * Runs the bunker's gun against a fake board and checks what it fires, how fast, and what it
 * reports. A test sets a weapon row and cards, starts the gun and moves time forward through
 * Update, so nothing happens between calls. Shots, hits, effects and recoil are then read back
 * from the board, and fire and steampack messages from the log. Cards act in two steps: the shared
 * card context is rebuilt, then the gun refreshes its modifiers from it. The last test puts the
 * aim service in front of the same gun, so pointer input reaches the shots through it.
 */
#include "framework/data/ConfigsProvider.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/support/MessageLog.h"
#include "game/modes/ark/ArkBattleFakes.h"
#include "game/modes/ark/ArkSessionState.h"
#include "game/modes/ark/battle/ArkAimIndicatorView.h"
#include "game/modes/ark/battle/ArkAimInputService.h"
#include "game/modes/ark/battle/ArkBunkerAttackService.h"
#include "game/modes/ark/battle/ArkCardEffectContext.h"
#include "game/modes/ark/stats/IArkStatService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Quellmark::Modes {
namespace {

using Type = ArkCardEffectType;

class FixedStats final : public IArkStatService
{
public:
    // Open to change after the gun is built, because the gun is given a pointer to these stats;
    // one test lowers it to 1 to reach the damage floor.
    std::int32_t Power = 40;
    std::int32_t UpgradeLevel() const override { return 1; }
    std::int32_t TechPower() const override { return Power; }
    std::int32_t ModuleTechPowerBonus() const override { return 0; }
    std::int32_t BunkerMaxHp() const override { return 100; }
};

ScaledEnemyData Enemy()
{
    ScaledEnemyData data;
    data.ConfigId = 101;
    data.Hp = 50;
    return data;
}

ArkBunkerAttackConfig Weapon()
{
    // Starts from the built-in row and pins the values the tests calculate with or compare, such
    // as the 0.5 s interval.
    auto row = ArkBunkerAttackService::BuiltInWeapon();
    row.AttackInterval = 0.5f;
    row.Range = 10;
    row.ProjectilePrefabAddressable = "Prefabs/Skills/Projectile_ArkBunker";
    row.SteampackSfxId = "Sfx_Ark_Rocket_Launch";
    return row;
}

class ArkBunkerAttackTest : public ::testing::Test
{
protected:
    ArkBunkerAttackTest()
    {
        SetWeapon(Weapon());
        session.Begin(6001);
        game.Player().SetMaxHp(100);
        game.Player().CurrentHp.SetValue(100);
        // The enemy stands straight up at distance 4, inside the range of 10, so an automatic shot
        // has direction (0, 1).
        board.SpawnEnemy(Enemy(), {0, 4}, false);
    }

    // Swaps the row and builds a new gun. The card context lives outside the gun and keeps its
    // effects over the swap, but the new gun has to be started before it fires.
    void SetWeapon(ArkBunkerAttackConfig row)
    {
        ::Testing::PutArkRows<ArkBunkerAttackConfig>(configs, {row},
                                                     [](const ArkBunkerAttackConfig& r) { return r.Id; });
        weapon = std::make_unique<ArkBunkerAttackService>(ArkBunkerAttackService::Services{
            .Configs = configs,
            .Session = session,
            .Arena = board,
            .MessageBroker = log,
            .GameSession = game,
            .Cards = cards,
            .Stats = &stats,
        });
    }
    void Cards(std::vector<ArkActiveCardEffect> effects)
    {
        cards.RebuildFrom(effects);
        // Must follow the rebuild, since the gun takes its modifiers from the context as it stands
        // at this call.
        weapon->RefreshCardModifiers();
    }
    // Fires as many shots as there are intervals in the time.
    void Fire(std::int32_t shots)
    {
        // The interval is asked for again before each step. When the steampack shortens it midway,
        // one step still equals one shot.
        for (std::int32_t i = 0; i < shots; ++i)
            weapon->Update(weapon->AttackInterval());
    }

    Tavrik::DataExtensions::ConfigsProvider configs;
    ::Testing::MessageLog log;
    ::Testing::ArkFakeBoard board;
    GameSessionModel game{PlayerConfig{}};
    ArkSessionState session;
    FixedStats stats;
    // Takes configs in its initializer, so it has to be declared after that member.
    ArkCardEffectContext cards{std::make_shared<ArkCardEffectRegistry>(configs)};
    // Declared last so that it is destroyed first, before the board, log, stats and cards it was
    // built with.
    std::unique_ptr<ArkBunkerAttackService> weapon;
};

TEST_F(ArkBunkerAttackTest, WithoutCardsOneShellFliesEveryIntervalWithTheTechPowerAfterTheLanding)
{
    const auto& fired = log.Record<ArkBunkerFiredMessage>();
    board.Landing = true;
    weapon->Start();
    weapon->Update(1);
    EXPECT_TRUE(board.Projectiles.empty());
    board.Landing = false;
    // The full second spent landing must not count: if it did, the timer would be past 0.5 s and
    // this quarter second would already fire.
    weapon->Update(0.25f);
    EXPECT_TRUE(board.Projectiles.empty());
    weapon->Update(0.25f);
    ASSERT_EQ(board.Projectiles.size(), 1u);
    const auto& shot = board.Projectiles.front();
    EXPECT_FLOAT_EQ(shot.Damage.BaseDamage, 40);
    EXPECT_TRUE(shot.Damage.BypassPlayerBonuses);
    EXPECT_NEAR(shot.Direction.Y, 1, 1e-5f);
    EXPECT_EQ(shot.TargetInstanceId, -1);
    EXPECT_TRUE(shot.UsesScreenBounds);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired.front().SfxId, "Sfx_Projectile_Fire");
    EXPECT_FALSE(weapon->TryGetSteampackState());

    // Out of range nothing fires, and the timer waits for a target.
    board.Alive.clear();
    weapon->Update(3);
    EXPECT_EQ(board.Projectiles.size(), 1u);
    board.SpawnEnemy(Enemy(), {4, 0}, false);
    // A step of 0.01 s is far below the interval, so the shot comes from a timer that was already
    // full. Only one shell flies although 3 s, or six intervals, went by without a target: missed
    // shots are not made up.
    weapon->Update(0.01f);
    EXPECT_EQ(board.Projectiles.size(), 2u);
}

TEST_F(ArkBunkerAttackTest, CardsShapeTheVolleyAndTheRate)
{
    weapon->Start();
    Cards({{0, Type::CommonIncreaseAttackSpeed, 100},
           {0, Type::BunkerIncreaseProjectileCount, 2},
           {0, Type::BunkerAddAuxiliaryProjectile, 2}});
    // A bonus of 100% divides the interval by 1 + 100 / 100: 0.5 / 2 = 0.25.
    EXPECT_FLOAT_EQ(weapon->AttackInterval(), 0.25f);
    auto row = Weapon();
    row.FanAngle = 30;
    SetWeapon(row);
    weapon->Start();
    // Half of a power of 1 is 0.5, which makes the floor of 1 visible on the side shells.
    stats.Power = 1;
    Fire(1);
    ASSERT_EQ(board.Projectiles.size(), 5u);
    // The three main shells spread over the 30 degree fan in steps of 15: -15, 0 and 15. The two
    // side shells come after them, on the edges of the fan.
    const float angles[] = {-15, 0, 15, 15, -15};
    // The enemy is straight up, which is 90 degrees, so subtracting 90 leaves the offset from the
    // aim.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(board.Projectiles[i].Direction.Angle() - 90, angles[i], 1e-3f) << i;
    // The outer shells start on the side they fly to, so their paths do not cross: -15 degrees
    // leans right and starts at X = 0.15.
    EXPECT_NEAR(board.Projectiles[0].SpawnPosition.X, 0.15f, 1e-5f);
    EXPECT_NEAR(board.Projectiles[2].SpawnPosition.X, -0.15f, 1e-5f);
    // Side shells deal half, at least 1, and never area damage.
    EXPECT_FLOAT_EQ(board.Projectiles[3].Damage.BaseDamage, 1);
    EXPECT_FALSE(board.Projectiles[3].IsAreaDamage);

    // Both values overshoot on purpose. The same division gives 0.5 / 101, about 0.005 s, and is
    // held at the minimum interval; taking 5 shells away still leaves one.
    Cards({{0, Type::CommonIncreaseAttackSpeed, 10000}, {0, Type::BunkerDecreaseProjectileCount, 5}});
    EXPECT_FLOAT_EQ(weapon->AttackInterval(), ArkBunkerAttackService::MinAttackInterval);
    EXPECT_EQ(weapon->EffectiveRow().ProjectileCount, 1);
}

TEST_F(ArkBunkerAttackTest, TheSteampackBurstsOnTheTriggerShotForItsDuration)
{
    const auto& switches = log.Record<ArkSteampackChangedMessage>();
    weapon->Start();
    Cards({{0, Type::BunkerEnableSteampack, 50}});
    // No trigger card is in play, so the default of 450 stands. The card's 50 is the strength of
    // the burst: damage goes from 40 to 60 and the interval from 0.5 to 0.5 / 1.5.
    EXPECT_EQ(weapon->Steampack().TriggerShots(), 450);
    EXPECT_EQ(weapon->Steampack().DurationShots(), 70);
    Fire(449);
    EXPECT_FALSE(weapon->Steampack().IsActive());
    EXPECT_NEAR(weapon->TryGetSteampackState()->ChargeRatio, 449.0f / 450.0f, 1e-5f);
    // The 450th shot both starts the burst and already carries its damage and projectile.
    Fire(1);
    ASSERT_TRUE(weapon->Steampack().IsActive());
    EXPECT_FLOAT_EQ(board.Projectiles.back().Damage.BaseDamage, 60);
    EXPECT_EQ(board.Projectiles.back().ProjectilePrefabAddressable, "Projectile_ArkBunker_Stimpack");
    EXPECT_FLOAT_EQ(weapon->AttackInterval(), 0.5f / 1.5f);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches.back().SfxId, "Sfx_Ark_Rocket_Launch");
    // The loop effect is spawned once for the whole burst and is inactive after it, while the
    // muzzle effect belongs to the shot and comes last.
    EXPECT_EQ(std::ranges::count(board.Vfx.Spawned, std::string("VFX_Ark_Bunker_Steampack_Loop")), 1);
    EXPECT_EQ(board.Vfx.Spawned.back(), "VFX_Ark_Bunker_MuzzleSteampack");

    // The trigger shot was the first of the 70, so 69 more finish the burst. It still reads as
    // active after the last of them, and the next shot ends it and deals the plain 40.
    Fire(69);
    EXPECT_TRUE(weapon->Steampack().IsActive());
    EXPECT_FLOAT_EQ(board.Projectiles.back().Damage.BaseDamage, 60);
    Fire(1);
    EXPECT_FALSE(weapon->Steampack().IsActive());
    EXPECT_FLOAT_EQ(board.Projectiles.back().Damage.BaseDamage, 40);
    // One message for each switch, on and off, and none for the shots between them.
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_FALSE(switches.back().Active);
    EXPECT_EQ(switches.back().SfxId, "");
    EXPECT_FALSE(board.Vfx.AttachedEffects.front()->IsActive());

    // A pick keeps the charge; the trigger cards scale the default 450.
    Fire(10);
    Cards({{0, Type::BunkerEnableSteampack, 50}, {0, Type::BunkerDecreaseSteampackTrigger, 50}});
    EXPECT_EQ(weapon->Steampack().TriggerShots(), 225);
    // Exactly 10 are charged, so neither the burst nor the shot that ended it counts toward the
    // next one. The charge is kept in shots, and the ratio moves with the new trigger: 10 of 225.
    EXPECT_NEAR(weapon->TryGetSteampackState()->ChargeRatio, 10.0f / 225.0f, 1e-5f);
    // A plain 99.5% cut would leave 2.25 shots. The 4 fits a multiplier held at 0.01: 450 * 0.01 =
    // 4.5, with the fraction dropped.
    Cards({{0, Type::BunkerDecreaseSteampackTrigger, 99.5f}});
    EXPECT_EQ(weapon->Steampack().TriggerShots(), 4);
}

TEST_F(ArkBunkerAttackTest, AnEmptyProjectileAddressHitsAtOnceAndIgnoresTheManualAim)
{
    auto row = Weapon();
    row.ProjectilePrefabAddressable.clear();
    SetWeapon(row);
    weapon->Start();
    weapon->SetManualAimDirection({1, 0});
    Fire(1);
    EXPECT_TRUE(board.Projectiles.empty());
    ASSERT_EQ(board.DirectHits.size(), 1u);
    EXPECT_EQ(board.DirectHits.front().second, 40);
    // A Y of 4 is the enemy's position; the manual aim of (1, 0) would have left 0 here.
    EXPECT_NEAR(board.MuzzleAims.back().Y, 4, 1e-5f);
}

// The hit that ends the run stops the gun inside its own shot; the shot still flashes, drops its casing,
// sounds and kicks, and the flash plays once by itself rather than staying on the stopped gun.
TEST_F(ArkBunkerAttackTest, TheShotWhoseHitEndsTheRunStillFlashesSoundsAndRecoils)
{
    auto row = Weapon();
    row.ProjectilePrefabAddressable.clear();
    row.MuzzleEffectAddressable = "VFX_Ark_Bunker_Muzzle";
    row.CasingEffectAddressable = "VFX_Ark_Bunker_Casing";
    SetWeapon(row);
    const auto& fired = log.Record<ArkBunkerFiredMessage>();
    weapon->Start();
    // With no projectile address the hit lands inside Update, so Stop runs while the gun is still
    // in the middle of this shot.
    board.OnHit = [this] { weapon->Stop(); };
    Fire(1);
    ASSERT_EQ(board.DirectHits.size(), 1u);
    EXPECT_EQ(board.Vfx.Spawned, (std::vector<std::string>{"VFX_Ark_Bunker_Muzzle", "VFX_Ark_Bunker_Casing"}));
    EXPECT_TRUE(board.Vfx.AttachedEffects.empty()) << "nothing stays on the stopped gun";
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired.front().SfxId, "Sfx_Projectile_Fire");
    EXPECT_EQ(board.Recoils, 1);
    // The stopped gun fires no more.
    Fire(2);
    EXPECT_EQ(board.DirectHits.size(), 1u);
}

TEST_F(ArkBunkerAttackTest, TheAimSteersTheGunAwayFromTheBunkerAndAPressOnTheInterfaceNeverAims)
{
    auto aim = std::make_shared<ArkAimInputService>(session, *weapon, game, board);
    weapon->Start();
    aim->Start();
    // At 0.3 from the bunker the press is too close to give a direction; held at 0.4 it aims.
    // Distance decides, not the frame: the fresh press at (3, 0) near the end aims at once.
    board.Pointer = {.IsPressed = true, .PressedThisFrame = true, .IsOverUi = false, .WorldPosition = {{0.3f, 0}}};
    aim->Update(0.016f);
    EXPECT_FALSE(aim->IsAiming());
    board.Pointer = {.IsPressed = true, .WorldPosition = {{0.4f, 0}}};
    aim->Update(0.016f);
    ASSERT_TRUE(aim->IsAiming());
    board.Pointer.WorldPosition = {{0, 5}};
    aim->Update(0.016f);
    // The pointer jumps from the right to straight up, and this one update turns the aim halfway:
    // between (1, 0) and (0, 1) lies (0.5, 0.5), about 0.707 each once normalized.
    const auto expected = Engine::Vector2{0.5f, 0.5f}.Normalized();
    EXPECT_NEAR(aim->AimDirection().X, expected.X, 1e-5f);
    EXPECT_NEAR(aim->AimDirection().Y, expected.Y, 1e-5f);
    Fire(1);
    EXPECT_NEAR(board.Projectiles.back().Direction.X, expected.X, 1e-5f);

    // Letting go hands the gun back to automatic aim, so the next shot flies straight up at the
    // enemy.
    board.Pointer = {};
    aim->Update(0.016f);
    EXPECT_FALSE(aim->IsAiming());
    Fire(1);
    EXPECT_NEAR(board.Projectiles.back().Direction.Y, 1, 1e-5f);

    board.Pointer = {.IsPressed = true, .PressedThisFrame = true, .IsOverUi = true, .WorldPosition = {{3, 0}}};
    aim->Update(0.016f);
    // The pointer is off the interface now, but the press began on it, so the whole press stays
    // barred from aiming until it is released.
    board.Pointer = {.IsPressed = true, .WorldPosition = {{3, 0}}};
    aim->Update(0.016f);
    EXPECT_FALSE(aim->IsAiming());

    // A bunker that falls lets the aim go.
    board.Pointer = {};
    // This released frame ends the barred press; the next press can then aim.
    aim->Update(0.016f);
    board.Pointer = {.IsPressed = true, .PressedThisFrame = true, .WorldPosition = {{3, 0}}};
    aim->Update(0.016f);
    EXPECT_TRUE(aim->IsAiming());
    // The pointer is still held here, so only the bunker's fall can end the aim.
    game.Player().IsAlive.SetValue(false);
    aim->Update(0.016f);
    EXPECT_FALSE(aim->IsAiming());
    aim->Stop();
}

} // namespace
} // namespace Quellmark::Modes
