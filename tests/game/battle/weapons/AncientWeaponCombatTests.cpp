/*
 * Drives the slot service and the Aegis, Overdrive and unit-matched runtimes through whole runs on
 * test doubles. A test fills `battle` with slot weapons, parameters, health and skill copies,
 * starts a run, moves time forward with Update or Tick, and reads the outcome from the shared
 * combat states, the skill inventory, the recorded hits, effects and messages. The service tests
 * go through StartCombat, Update and StopCombat, while the others build one runtime and call
 * OnRunStart, Tick and OnRunEnd themselves. Values must be in `battle` before the start or tick
 * that uses them.
 */
#include "engine/physics/PhysicsTestSupport.h"
#include "game/battle/weapons/AncientWeaponCombatService.h"
#include "game/battle/weapons/runtimes/AegisRuntime.h"
#include "game/battle/weapons/runtimes/OverdriveRuntime.h"
#include "game/battle/weapons/runtimes/UnitMatchedWeaponRuntime.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/types/SkillId.h"

#include "game/battle/weapons/WeaponTestDoubles.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using WeaponTesting::WeaponBattle;

constexpr std::int32_t Overdrive = 3;
constexpr std::int32_t Aegis = 7;
constexpr std::int32_t Matched = 20;
constexpr std::int32_t MatchedUnit = 4;

class AncientWeaponCombatTest : public ::Testing::PhysicsTest
{
protected:
    // Ties weapon 20 to unit 4, while the Aegis row leaves MatchedUnitId at its default. A horde
    // run tells the two kinds apart by this. The Overdrive has no row here and still starts in an
    // ordinary run.
    AncientWeaponCombatTest()
    {
        AncientWeaponListConfig matched;
        matched.Id = Matched;
        matched.MatchedUnitId = MatchedUnit;
        AncientWeaponListConfig ordinary;
        ordinary.Id = Aegis;
        battle.Configs.AddConfigs<AncientWeaponListConfig>([](const auto& row) { return row.Id; },
                                                           std::vector<AncientWeaponListConfig>{matched, ordinary});
        UnitConfig unit;
        unit.Id = MatchedUnit;
        battle.Configs.AddConfigs<UnitConfig>([](const auto& row) { return row.Id; }, std::vector<UnitConfig>{unit});
    }

    // Puts the whole count into one skill slot, so the argument is the total number of copies
    // held. A second call replaces the count: the fever test goes from 26 down to 25 this way.
    void Hold(std::int32_t copies)
    {
        auto& inventory = battle.Session.SkillInventory();
        inventory.InitializeSlots({SkillId::FromConfigId(101)});
        inventory.UpdateSlot(SkillId::FromConfigId(101), copies, 0, 0);
    }

    // Declared before the context, because members are initialised in this order and the context
    // is built from the battle.
    WeaponBattle battle;
    AncientWeaponRuntimeContext context = battle.Context();
};

// An empty slot (-1) keeps its place: the Aegis stays at index 2 and the count stays 3. Empty and
// out-of-range indexes both give no HUD state.
TEST_F(AncientWeaponCombatTest, EquippedSlotsGetRuntimesAndTheHudReadsOnlyThose)
{
    battle.Weapons.SlotWeapons = {Overdrive, -1, Aegis};
    AncientWeaponCombatService service(context);
    service.StartCombat(false);
    ASSERT_TRUE(service.IsRunning());
    EXPECT_EQ(service.SlotCount(), 3);
    const auto first = service.TryGetSlotHudState(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->WeaponId, Overdrive);
    // The ratio is the share of the wait still left: 1 just after the start, 0 when the weapon is
    // ready.
    EXPECT_EQ(first->CooldownRatio01, 1.0f);
    EXPECT_EQ(first->BadgeKind, Contracts::AncientWeaponBadgeKind::Percent);
    EXPECT_FALSE(service.TryGetSlotHudState(1));
    ASSERT_TRUE(service.TryGetSlotHudState(2));
    EXPECT_EQ(service.TryGetSlotHudState(2)->WeaponId, Aegis);
    EXPECT_FALSE(service.TryGetSlotHudState(3));
    EXPECT_FALSE(service.TryGetSlotHudState(-1));
}

TEST_F(AncientWeaponCombatTest, AHordeRunStartsOnlyTheUnitMatchedWeapons)
{
    // Neither weapon here is matched to a unit, so the horde start leaves no runtime and the
    // service does not count as running.
    battle.Weapons.SlotWeapons = {Overdrive, Aegis, -1};
    AncientWeaponCombatService service(context);
    service.StartCombat(true);
    EXPECT_FALSE(service.IsRunning());

    // Slot 2 holds an id without a config row, which does not keep the matched weapon in slot 1
    // from starting.
    battle.Weapons.SlotWeapons = {Overdrive, Matched, 99};
    // Parameters are numbered from 1, so parameter 1 becomes entry 0 of the snapshot's keys and
    // values.
    battle.Weapons.ParamKeys[{Matched, 1}] = "UnitDamageBonusRate";
    battle.Weapons.ParamValues[{Matched, 1}] = 0.2f;
    service.StartCombat(true);
    ASSERT_TRUE(service.IsRunning());
    EXPECT_FALSE(service.SlotRuntime(0));
    EXPECT_TRUE(dynamic_cast<const UnitMatchedWeaponRuntime*>(service.SlotRuntime(1)));
    // Registered, but inactive until its unit stands on the board.
    EXPECT_EQ(battle.Matched.GetBonus(MatchedUnit, "UnitDamageBonusRate"), 0.0f);
    battle.Matched.SetActive(MatchedUnit, true);
    EXPECT_EQ(battle.Matched.GetBonus(MatchedUnit, "UnitDamageBonusRate"), 0.2f);
    // Stopping also takes back the activation made directly on the shared state above, so no bonus
    // carries over into a later run.
    service.StopCombat();
    EXPECT_FALSE(battle.Matched.IsActive(MatchedUnit));
    EXPECT_EQ(battle.Matched.GetBonus(MatchedUnit, "UnitDamageBonusRate"), 0.0f);
}

// StartCombat on a running service has to end the old runtimes first. Otherwise the Overdrive's 3
// extra copies of capacity would stay in the inventory with no weapon left to take them back.
TEST_F(AncientWeaponCombatTest, ASecondStartEndsTheFirstRunsRuntimes)
{
    battle.Weapons.SlotWeapons = {Overdrive, -1, -1};
    AncientWeaponCombatService service(context);
    service.StartCombat(false);
    EXPECT_EQ(battle.Session.SkillInventory().OverloadCapacityBonus, 3);
    battle.Weapons.SlotWeapons = {Aegis, -1, -1};
    service.StartCombat(false);
    // The Overdrive's end gave the inventory's allowance back.
    EXPECT_EQ(battle.Session.SkillInventory().OverloadCapacityBonus, 0);
    EXPECT_EQ(service.TryGetSlotHudState(0)->WeaponId, Aegis);
}

TEST_F(AncientWeaponCombatTest, CooldownCutsIgnoreNothingAndStopAtZero)
{
    battle.Weapons.SlotWeapons = {Aegis, -1, -1};
    // Parameter 1 is the Aegis's wait in seconds. After 7 of 10 seconds, 3 are left and the ratio
    // is 3 / 10 = 0.3.
    battle.Weapons.ParamValues[{Aegis, 1}] = 10;
    AncientWeaponCombatService service(context);
    service.StartCombat(false);
    service.Update(7);
    EXPECT_FLOAT_EQ(service.TryGetSlotHudState(0)->CooldownRatio01, 0.3f);
    // A cut of zero changes nothing, and a negative one must not lengthen the wait.
    service.ReduceAllCooldowns(0);
    service.ReduceAllCooldowns(-2);
    EXPECT_FLOAT_EQ(service.TryGetSlotHudState(0)->CooldownRatio01, 0.3f);
    // Five seconds are cut from the three that are left; the ratio ends at 0, not at -0.2.
    service.ReduceAllCooldowns(5);
    EXPECT_EQ(service.TryGetSlotHudState(0)->CooldownRatio01, 0.0f);
    service.Update(0.1f);
    // Resetting makes a weapon ready at once rather than starting its wait again, hence 0 and not
    // 1.
    service.ResetAllCooldowns();
    EXPECT_EQ(service.TryGetSlotHudState(0)->CooldownRatio01, 0.0f);
}

// StopCombat may be called from inside Update, here by way of a hit. The service then only notes
// the request and ends the runtimes after the tick in progress has returned.
TEST_F(AncientWeaponCombatTest, AStopAskedForByAWeaponsOwnHitWaitsUntilTheUpdateReturns)
{
    battle.Weapons.SlotWeapons = {Aegis, Overdrive, -1};
    battle.Weapons.ParamValues[{Aegis, 1}] = 1;
    battle.Weapons.Damage[Aegis] = 100;
    battle.Session.Player().CurrentHp.SetValue(100);
    // Thirty copies are above the capacity, so a tick of the Overdrive would publish its fever.
    // That gives the empty message record checked below its meaning.
    Hold(30);
    const auto enemy = battle.Enemies.Add({1, 0}, 100);
    AncientWeaponCombatService service(context);
    service.StartCombat(false);
    // The counter hit kills the last enemy, and the run ends inside the Aegis's tick.
    bool stopped = false;
    // The Aegis's Tick is still on the call stack here, so the runtimes and their HUD states must
    // outlive this StopCombat call. The `stopped` flag proves that the handler ran, since its
    // expectations would otherwise be skipped in silence.
    battle.Combat.OnHit = [&](EnemyModel&) {
        service.StopCombat();
        stopped = true;
        EXPECT_TRUE(service.IsRunning());
        EXPECT_TRUE(service.TryGetSlotHudState(1));
    };
    service.Update(1);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(service.IsRunning());
    EXPECT_FALSE(service.TryGetSlotHudState(0));
    // The Overdrive after it was not ticked into its fever once the stop was asked for.
    EXPECT_TRUE(battle.Broker.Record<OverdriveFeverChangedMessage>().empty());
    EXPECT_FALSE(battle.Aegis.IsActive());
    EXPECT_EQ(battle.Session.SkillInventory().OverloadCapacityBonus, 0);
}

// Runs the Aegis without the service. MakeAttached lets the effect double hand out effect objects,
// so the tests can see the shield's effect being despawned.
class AegisRuntimeTest : public AncientWeaponCombatTest
{
protected:
    AegisRuntimeTest() { battle.Vfx.MakeAttached = true; }

    // Gives a new runtime with its full wait ahead. Runtimes made in one test share the battle's
    // Aegis state and recorded hits.
    AegisRuntime StartedAegis()
    {
        AegisRuntime aegis(Aegis, context);
        aegis.OnRunStart();
        return aegis;
    }
};

TEST_F(AegisRuntimeTest, TheShieldWaitsOnStandbyUntilTheBunkerFallsToTheTriggerShare)
{
    auto aegis = StartedAegis();
    aegis.Tick(30);
    EXPECT_TRUE(aegis.IsOnStandby());
    // Standby has no time limit: another 100 seconds at high health neither fire the shield nor
    // use it up.
    aegis.Tick(100);
    EXPECT_FALSE(aegis.IsActive());
    // The trigger is inclusive: 201 health keeps the shield on standby and 200 sets it off at the
    // next tick.
    battle.Session.Player().CurrentHp.SetValue(201);
    aegis.Tick(0.1f);
    EXPECT_FALSE(aegis.IsActive());
    battle.Session.Player().CurrentHp.SetValue(200);
    aegis.Tick(0.1f);
    EXPECT_TRUE(aegis.IsActive());
    EXPECT_FALSE(aegis.IsOnStandby());
    // The wait is full again from the moment the shield goes up, not from its end.
    EXPECT_EQ(aegis.CooldownRatio01(), 1.0f);
    EXPECT_TRUE(battle.Aegis.IsActive());
    EXPECT_FLOAT_EQ(battle.Aegis.DamageReductionRate(), 0.9f);
    ASSERT_EQ(battle.Vfx.AttachedSpawns.size(), 1u);
    EXPECT_EQ(battle.Vfx.AttachedSpawns[0].Key, AegisRuntime::ShieldEffectKey);
    aegis.Tick(5);
    EXPECT_FALSE(aegis.IsActive());
    EXPECT_FALSE(battle.Aegis.IsActive());
    EXPECT_TRUE(battle.Vfx.AttachedSpawns[0].Effect->Despawned);
}

TEST_F(AegisRuntimeTest, TheCounterHitsGroundEnemiesInItsRadiusAndPushesTheNearOnes)
{
    battle.Session.Player().CurrentHp.SetValue(100);
    // Halves round to the even neighbour: 500.5 gives 500 here and 501.5 gives 502 below. Rounding
    // halves up would give 501 for the first, and cutting the fraction off would give 501 for the
    // second.
    battle.Weapons.Damage[Aegis] = 500.5f;
    const auto near = battle.Enemies.Add({1, 1});
    const auto far = battle.Enemies.Add({3.5f, 0});
    // At distance 6 this enemy is out of reach, while the one at 3.5 is hit. The flying one is
    // close by and still spared.
    const auto outside = battle.Enemies.Add({0, 6});
    const auto flying = battle.Enemies.Add({1, 0}, 100000, true);
    auto aegis = StartedAegis();
    aegis.Tick(30);
    EXPECT_EQ(battle.Combat.DamageTo(near->InstanceId()), 500);
    EXPECT_EQ(battle.Combat.DamageTo(far->InstanceId()), 500);
    EXPECT_EQ(battle.Combat.DamageTo(outside->InstanceId()), 0);
    EXPECT_EQ(battle.Combat.DamageTo(flying->InstanceId()), 0);

    battle.Weapons.Damage[Aegis] = 501.5f;
    auto second = StartedAegis();
    second.Tick(30);
    // The recorded damage adds up over both counters, and the near enemy is still within reach for
    // the second.
    EXPECT_EQ(battle.Combat.DamageTo(near->InstanceId()), 500 + 502);
}

TEST_F(AegisRuntimeTest, EndingTheRunTakesTheShieldAndItsCutAtOnce)
{
    battle.Session.Player().CurrentHp.SetValue(10);
    auto aegis = StartedAegis();
    aegis.Tick(30);
    ASSERT_TRUE(battle.Aegis.IsActive());
    // The shield was raised by the tick just before, so its time is not up. No tick follows the
    // end of a run, so OnRunEnd itself must clear the shared state and the effect.
    aegis.OnRunEnd();
    EXPECT_FALSE(battle.Aegis.IsActive());
    EXPECT_TRUE(battle.Vfx.AttachedSpawns.back().Effect->Despawned);
}

TEST_F(AncientWeaponCombatTest, OverdriveFeverGrowsTheCritChanceToItsCapAndDropsItBelowCapacity)
{
    OverdriveRuntime overdrive(Overdrive, context);
    overdrive.OnRunStart();
    // The allowance of 3 on top of a base of 25. Fever is measured against the base: 26 copies
    // start it although 28 may be held.
    EXPECT_EQ(battle.Session.SkillInventory().GetMaxCapacity(), 28);
    // Kept as a reference, so the messages published later show up in it.
    const auto& fevers = battle.Broker.Record<OverdriveFeverChangedMessage>();
    Hold(26);
    // Ten seconds in steps of a half. The badge shows the crit chance bonus in percent, so 30
    // stands beside 0.3.
    for (int i = 0; i < 20; ++i)
        overdrive.Tick(0.5f);
    EXPECT_EQ(overdrive.BadgeValue(), 30);
    EXPECT_FLOAT_EQ(battle.Overdrive.CritChanceBonus(), 0.3f);
    // Exactly 25 copies are no longer an overload, and the bonus drops to zero in one tick instead
    // of fading.
    Hold(25);
    overdrive.Tick(0.1f);
    EXPECT_EQ(overdrive.BadgeValue(), 0);
    EXPECT_EQ(battle.Overdrive.CritChanceBonus(), 0.0f);
    // Twenty-one ticks give two messages, because the fever is published when it changes and not
    // on every tick.
    ASSERT_EQ(fevers.size(), 2u);
    EXPECT_TRUE(fevers[0].Active);
    EXPECT_FALSE(fevers[1].Active);
}

TEST_F(AncientWeaponCombatTest, OverdriveSwitchesItsCritDamageOnAfterThirtyOverloadedSeconds)
{
    OverdriveRuntime overdrive(Overdrive, context);
    overdrive.OnRunStart();
    Hold(10);
    // Forty seconds without an overload count for nothing towards the thirty.
    overdrive.Tick(40);
    EXPECT_EQ(battle.Overdrive.CritDamageBonus(), 0.0f);
    Hold(26);
    overdrive.Tick(29.5f);
    EXPECT_FALSE(overdrive.IsActive());
    overdrive.Tick(0.5f);
    EXPECT_TRUE(overdrive.IsActive());
    EXPECT_FLOAT_EQ(battle.Overdrive.CritDamageBonus(), 0.3f);
    // It runs out its time, counted from its first frame, even once the overload is over.
    Hold(10);
    // The half second that switched it on counts too: 0.5 + 9.4 = 9.9 seconds is still within its
    // time, and 0.2 more makes 10.1, which is past it.
    overdrive.Tick(9.4f);
    EXPECT_TRUE(overdrive.IsActive());
    overdrive.Tick(0.2f);
    EXPECT_FALSE(overdrive.IsActive());
    EXPECT_EQ(battle.Overdrive.CritDamageBonus(), 0.0f);
}

TEST_F(AncientWeaponCombatTest, OverdriveRoundsItsAllowanceAndEndsTheFeverWithTheRun)
{
    // Parameter 3 is the allowance, with halves rounded to even: 2.5 gives 2 and 3.5 gives 4.
    for (const auto [value, allowance] : {std::pair{2.5f, 2}, {3.5f, 4}})
    {
        battle.Weapons.ParamValues[{Overdrive, 3}] = value;
        OverdriveRuntime overdrive(Overdrive, context);
        overdrive.OnRunStart();
        EXPECT_EQ(battle.Session.SkillInventory().OverloadCapacityBonus, allowance) << value;
    }
    OverdriveRuntime overdrive(Overdrive, context);
    overdrive.OnRunStart();
    Hold(27);
    overdrive.Tick(1);
    overdrive.OnRunEnd();
    EXPECT_EQ(battle.Session.SkillInventory().OverloadCapacityBonus, 0);
    EXPECT_EQ(battle.Overdrive.CritChanceBonus(), 0.0f);
    EXPECT_EQ(battle.Broker.Names.back(), "OverdriveFeverChangedMessage");
}

TEST_F(AncientWeaponCombatTest, AMatchedWeaponAsksForTheDensestCentreFromItsSpreadLevel)
{
    battle.Weapons.ParamKeys[{Matched, 1}] = "UnitDamageBonusRate";
    battle.Weapons.ParamValues[{Matched, 1}] = 0.2f;
    battle.Weapons.ParamKeys[{Matched, 3}] = "ShurikenSpreadBonusDeg";
    battle.Weapons.ParamValues[{Matched, 3}] = 15;
    struct Case
    {
        // The snapshot asks for the densest centre once parameter 3's level reaches this minimum:
        // level 2 against 3 does not, level 3 does. A minimum of 0.9 leaves it off even at level
        // 5.
        float MinLevel;
        std::int32_t SpreadLevel;
        bool Densest;
    };
    for (const auto& c : {Case{3, 2, false}, Case{3, 3, true}, Case{0.9f, 5, false}})
    {
        battle.Weapons.Effects[{Matched, "DensestCenterMinLevel"}] = c.MinLevel;
        battle.Weapons.ParamLevels[{Matched, 3}] = c.SpreadLevel;
        UnitMatchedWeaponRuntime runtime(Matched, MatchedUnit, context);
        const auto snapshot = runtime.BuildSnapshot();
        EXPECT_EQ(snapshot.UsesDensestCenter, c.Densest) << c.MinLevel << " " << c.SpreadLevel;
        EXPECT_EQ(snapshot.EffectKeys[0], "UnitDamageBonusRate");
        // An unset parameter leaves an empty key in its place, so the third parameter stays at
        // index 2.
        EXPECT_EQ(snapshot.EffectKeys[1], "");
        EXPECT_EQ(snapshot.Values[2], 15.0f);
    }
    UnitMatchedWeaponRuntime runtime(Matched, MatchedUnit, context);
    runtime.OnRunStart();
    // A matched weapon has no countdown: its ratio stays at 1 and cuts do not move it.
    EXPECT_EQ(runtime.CooldownRatio01(), 1.0f);
    runtime.ReduceCooldown(5);
    EXPECT_EQ(runtime.CooldownRatio01(), 1.0f);
}

} // namespace
} // namespace Quellmark
