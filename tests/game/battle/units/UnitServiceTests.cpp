/*
 * Exercises the unit service from outside: tests summon and dismiss units, move time with Tick,
 * then read the units, the toasts and the recorded messages. UnitSummonTest covers who may enter
 * the board, UnitManaTest covers mana, casts and the board-wide effects, and LavaHealBanTest joins
 * the service to real projectiles and a real heal ban. Each fixture must call Build before a test
 * touches Units, and the two fixtures that depend on time also start the service in their
 * constructors. GoogleTest makes a new fixture for every test, so toasts, messages and execution
 * counts pile up within one test but not across tests.
 */
#include "UnitBoardFixture.h"
#include "game/battle/support/BunkerBody.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "engine/physics/PhysicsWorld.h"
#include "framework/services/TickService.h"
#include "game/battle/debuffs/HealBanService.h"
#include "game/battle/enemies/EnemyProjectileFacade.h"
#include "game/battle/enemies/EnemyProjectileService.h"
#include "game/battle/units/ActiveUnit.h"
#include "game/battle/units/behaviours/SingleStepBehaviours.h"
#include "game/battle/weapons/AncientWeaponRuntimeContext.h"
#include "game/battle/weapons/runtimes/UnitMatchedWeaponRuntime.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

// The first six are unit config ids; FireTwo and IceOne are skill config ids, which reach the
// inventory through SkillId::FromConfigId. The unit numbers also show up in text, as in the guard
// key "unit.summon:1" for Torch.
constexpr std::int32_t Torch = 1;
constexpr std::int32_t Miner = 3;
constexpr std::int32_t Digger = 4;
constexpr std::int32_t Medic = 5;
constexpr std::int32_t Priest = 6;
constexpr std::int32_t Guardian = 8;
constexpr std::int32_t FireTwo = 102;
constexpr std::int32_t IceOne = 201;

// Fills only the first requirement slot of the row. The row is taken by value and handed back, so
// the call can wrap MakeUnit inside the list given to Build.
UnitConfig Requiring(UnitConfig row, std::int32_t skill, std::int32_t count)
{
    row.RequiredSkillId0 = skill;
    row.RequiredCount0 = count;
    return row;
}

// Medic and Guardian carry no requirement and can be summoned with an empty inventory, which lets
// tests fill the board without holding skills. The 3 passed to Build is the number of different
// unit types the board accepts.
class UnitSummonTest : public Testing::UnitBoardTest
{
protected:
    UnitSummonTest()
    {
        Build({Requiring(Testing::MakeUnit(Torch, UnitSkillType::BurnDamageAndReapply), FireTwo, 2),
               Requiring(Testing::MakeUnit(Miner, UnitSkillType::CoinMining), IceOne, 1),
               Testing::MakeUnit(Medic, UnitSkillType::BunkerHeal),
               Requiring(Testing::MakeUnit(Priest, UnitSkillType::MindControl), IceOne, 3),
               Testing::MakeUnit(Guardian, UnitSkillType::BunkerShield)},
              3);
    }

    // Returns every summon message recorded so far as id and flag pairs, not just those since the
    // last call. Tests call it once before summoning and drop the result, so that the record is in
    // place before the first message is published.
    std::vector<std::pair<std::int32_t, bool>> Summons()
    {
        std::vector<std::pair<std::int32_t, bool>> seen;
        for (const auto& message : Broker.Record<UnitSummonedMessage>())
            seen.emplace_back(message.UnitConfigId, message.IsSummoned);
        return seen;
    }
};

TEST_F(UnitSummonTest, HeldSkillsAreCountedAndNeverSpent)
{
    Summons();
    Hold(FireTwo, 1);
    Units->Summon(Torch);
    EXPECT_FALSE(Units->IsActive(Torch));
    EXPECT_EQ(Toasts.Shown, (std::vector<std::string>{std::string(LocalizationKeys::ToastUnitSummonConditionNotMet)}));

    // Hold sets the count and does not add to it: 1 followed by 2 leaves 2 in the slot. Reading 2
    // again after the summon therefore shows that the requirement of two was checked but not
    // taken.
    Hold(FireTwo, 2);
    Hold(IceOne, 1);
    Units->Summon(Torch);
    Units->Summon(Miner);
    EXPECT_TRUE(Units->IsActive(Torch));
    EXPECT_TRUE(Units->IsActive(Miner));
    EXPECT_EQ(Session->SkillInventory().GetSlot(SkillId::FromConfigId(FireTwo)).Count, 2);
    EXPECT_EQ(Session->SkillInventory().GetSlot(SkillId::FromConfigId(IceOne)).Count, 1);
    EXPECT_EQ(Summons(), (std::vector<std::pair<std::int32_t, bool>>{{Torch, true}, {Miner, true}}));
    // Torch appears twice because its first, refused summon is listed too: the guard is asked even
    // when the skill count then turns the unit down.
    EXPECT_EQ(Guard->Asked, (std::vector<std::string>{"unit.summon:1", "unit.summon:1", "unit.summon:3"}));

    Units->Summon(Torch);
    EXPECT_EQ(Units->ActiveCount(), 2) << "a unit at its maximum is refused without a word";
    EXPECT_EQ(Toasts.Shown.size(), 1u);
}

TEST_F(UnitSummonTest, TheTypeLimitStopsOnlyUnitsNotYetOnTheBoard)
{
    Units->Summon(Medic);
    Units->Summon(Guardian);
    Hold(IceOne, 1);
    Units->Summon(Miner);
    // Three IceOne meet the priest's requirement, so only the type limit is left to refuse it.
    // With fewer, the refusal could come from the unmet condition instead.
    Hold(IceOne, 3);
    Units->Summon(Priest);
    EXPECT_FALSE(Units->IsActive(Priest));
    EXPECT_EQ(Toasts.Shown, (std::vector<std::string>{std::string(LocalizationKeys::ToastUnitSummonTypeLimitReached)}));

    // The trait raises the miner's own maximum from 1 to 2. The next summon adds one copy, giving
    // four units of still three types.
    Traits.UnitTraits[{Miner, TraitEffectType::ScvExtraSummon}] = 1;
    Units->Summon(Miner);
    EXPECT_EQ(Units->ActiveCount(), 4) << "a unit already on the board is not stopped by the type limit";
    EXPECT_EQ(Toasts.Shown.size(), 1u);
}

TEST_F(UnitSummonTest, AnExtraSummonTraitBringsEveryCopyAtOnceOnTheNextPosts)
{
    // The trait value adds to the single copy a unit normally has: 1 + 2 = 3. One Summon call
    // fills the board up to that maximum, with one message and one post per copy, so the second
    // call finds nothing left to add and stays silent.
    Traits.UnitTraits[{Medic, TraitEffectType::ScvExtraSummon}] = 2;
    Summons();
    Units->Summon(Medic);
    EXPECT_EQ(Units->ActiveCount(), 3);
    EXPECT_EQ(Summons(), (std::vector<std::pair<std::int32_t, bool>>{{Medic, true}, {Medic, true}, {Medic, true}}));
    EXPECT_EQ(Posts(), (std::vector<Engine::Vector3>{{1, -1, 0}, {2, -1, 0}, {3, -1, 0}}));
    Units->Summon(Medic);
    EXPECT_EQ(Units->ActiveCount(), 3);
    EXPECT_TRUE(Toasts.Shown.empty());
}

TEST_F(UnitSummonTest, TheTutorialForcesItsUnitAndRefusesWhatItHoldsBack)
{
    Guard->Running = true;
    // The priest needs three IceOne and none are held, so being forced is what lets it in. Torch
    // is not forced and still meets the ordinary skill check while the tutorial runs.
    Guard->Forced = Priest;
    Units->Summon(Priest);
    EXPECT_TRUE(Units->IsActive(Priest));
    Units->Summon(Torch);
    EXPECT_FALSE(Units->IsActive(Torch));
    EXPECT_EQ(Toasts.Shown, (std::vector<std::string>{std::string(LocalizationKeys::ToastUnitSummonConditionNotMet)}));

    // Medic has no requirements, so this refusal can only come from the guard. The toast count
    // stays at the one left by Torch.
    Guard->Allow = false;
    Units->Summon(Medic);
    EXPECT_FALSE(Units->IsActive(Medic));
    EXPECT_EQ(Toasts.Shown.size(), 1u) << "a refusal of the tutorial shows nothing";
}

TEST_F(UnitSummonTest, AFreeSummonTraitNeedsNoSkills)
{
    // Traits are keyed by unit and effect together, so the priest's free summon does nothing for
    // Torch, which still lacks its two FireTwo.
    Traits.UnitTraits[{Priest, TraitEffectType::TwilightPriestFreeSummon}] = 1;
    EXPECT_TRUE(Units->CanSummon(Priest));
    EXPECT_FALSE(Units->CanSummon(Torch));
    EXPECT_TRUE(Units->CanSummon(Medic)) << "a unit without requirements can always be summoned";
}

TEST_F(UnitSummonTest, DismissingMovesTheOthersUpAndClearingAnnouncesTheLastFirst)
{
    Units->Summon(Medic);
    Units->Summon(Guardian);
    Hold(IceOne, 1);
    Units->Summon(Miner);
    // Medic held the first post. Guardian and Miner each move up one, so the posts in use stay 1
    // and 2 with no gap, and the pool counts only the two units left.
    Units->Dismiss(Medic);
    EXPECT_EQ(Posts(), (std::vector<Engine::Vector3>{{1, -1, 0}, {2, -1, 0}}));
    EXPECT_EQ(Pool.SpawnedCount(), 2u);

    Summons();
    Broker.Record<UnitSummonedMessage>();
    // The record also holds the earlier messages, so its size marks where those of DismissAll
    // begin. The board order is now Guardian, Miner; clearing runs from the back, which puts Miner
    // at that offset and Guardian after it.
    const auto before = Broker.Record<UnitSummonedMessage>().size();
    Units->DismissAll();
    const auto& all = Broker.Record<UnitSummonedMessage>();
    ASSERT_EQ(all.size(), before + 2);
    EXPECT_EQ(all[before].UnitConfigId, Miner);
    EXPECT_EQ(all[before + 1].UnitConfigId, Guardian);
    EXPECT_FALSE(all[before].IsSummoned);
    EXPECT_FALSE(Units->HasAnySummoned());
    EXPECT_EQ(Pool.SpawnedCount(), 0u);
}

TEST_F(UnitSummonTest, TheSpawnPresentationHidesTheUnitForTwoAndAHalfSeconds)
{
    Units->SetSpawnPresentationEnabled(true);
    Units->StartService();
    Units->Summon(Medic);
    // The reference stays usable through the ticks below because the unit is not dismissed in this
    // test.
    const auto& unit = *Units->ActiveUnits()[0];
    EXPECT_TRUE(unit.IsSpawnPresenting);
    Tick(1.2f);
    EXPECT_TRUE(unit.SpawnVfxFired);
    EXPECT_NEAR(unit.SpawnPresentRemaining, 1.3f, 1e-5f);
    // Of the 2.5 s, 1.3 s were left; this frame leaves 0.1 s, and the next one of 0.2 s runs past
    // the end and reveals the unit.
    Tick(1.2f);
    EXPECT_TRUE(unit.IsSpawnPresenting);
    Tick(0.2f);
    EXPECT_FALSE(unit.IsSpawnPresenting);
    EXPECT_EQ(unit.CurrentMana, 0) << "the frame that reveals the unit gathers no mana";
}

// Swaps the skill effects for behaviours that only count their executions, so tests can tell a
// cast from the later moment its effect arrives. The last two MakeUnit numbers are the mana amount
// and the mana gained per second: Medic fills 10 at 5 per second in two seconds, while Miner has
// neither. Miner shares its skill type with Digger, but without mana it adds nothing to the
// Diggers count.
class UnitManaTest : public Testing::UnitBoardTest
{
protected:
    UnitManaTest()
    {
        Behaviours.push_back(Priests);
        Behaviours.push_back(Medics);
        Behaviours.push_back(Diggers);
        auto priest = Testing::MakeUnit(Priest, UnitSkillType::MindControl, 10, 10);
        priest.ManaLockDuration = 2;
        Build({priest, Testing::MakeUnit(Medic, UnitSkillType::BunkerHeal, 10, 5),
               Testing::MakeUnit(Torch, UnitSkillType::BurnDamageAndReapply, 10, 20),
               Testing::MakeUnit(Miner, UnitSkillType::CoinMining, 0, 0),
               Testing::MakeUnit(Digger, UnitSkillType::CoinMining, 10, 10)});
        Units->StartService();
    }

    // Finds the first active unit with this id and throws if there is none, so a missing unit
    // fails the test instead of leaving a dangling reference. The result must not be used after
    // that unit is dismissed.
    const ActiveUnit& UnitOf(std::int32_t id) const
    {
        for (const auto& unit : Units->ActiveUnits())
            if (unit->ConfigId == id)
                return *unit;
        throw std::runtime_error("no such unit");
    }

    // These default initialisers run before the constructor body, so the pointers pushed into
    // Behaviours there are already set.
    std::shared_ptr<Testing::CountingBehaviour> Priests =
        std::make_shared<Testing::CountingBehaviour>(UnitSkillType::MindControl);
    std::shared_ptr<Testing::CountingBehaviour> Diggers =
        std::make_shared<Testing::CountingBehaviour>(UnitSkillType::CoinMining);
    std::shared_ptr<Testing::CountingBehaviour> Medics =
        std::make_shared<Testing::CountingBehaviour>(UnitSkillType::BunkerHeal);
};

TEST_F(UnitManaTest, ManaFillsThenTheCastEmptiesItAndTheLockHoldsItBack)
{
    Units->Summon(Priest);
    Tick(0.5f);
    EXPECT_FLOAT_EQ(UnitOf(Priest).CurrentMana, 5);
    EXPECT_FLOAT_EQ(Units->GetManaRatio(Priest), 0.5f);
    Tick(0.5f);
    EXPECT_FLOAT_EQ(UnitOf(Priest).CurrentMana, 0) << "a mind control needs no enemy";
    EXPECT_FLOAT_EQ(UnitOf(Priest).ManaLockRemaining, 2);
    EXPECT_EQ(Priests->Executions, 0) << "its effects arrive 0.6 s after the cast";
    Tick(0.7f);
    EXPECT_EQ(Priests->Executions, 1);
    // The lock was 2 s at the cast; 0.7 + 1.29 leaves 0.01 s. The following frame of 0.02 s
    // outlasts it but still gathers nothing, and only the 0.1 s after that brings 0.1 × 10 = 1
    // mana.
    Tick(1.29f);
    EXPECT_FLOAT_EQ(UnitOf(Priest).CurrentMana, 0) << "no mana gathers under the lock";
    Tick(0.02f);
    EXPECT_FLOAT_EQ(UnitOf(Priest).CurrentMana, 0) << "a frame that starts under the lock gathers none";
    Tick(0.1f);
    EXPECT_NEAR(UnitOf(Priest).CurrentMana, 1, 1e-4f);
}

TEST_F(UnitManaTest, AUnitThatNeedsAnEnemyKeepsItsFullManaUntilOneComes)
{
    Units->Summon(Torch);
    Tick(1);
    // One second at 20 per second gives 20 against an amount of 10: the overshoot of a frame is
    // kept, while the ratio is held at 1. The lock still at 0 shows that no cast took place.
    EXPECT_FLOAT_EQ(UnitOf(Torch).CurrentMana, 20);
    EXPECT_FLOAT_EQ(UnitOf(Torch).ManaLockRemaining, 0);
    EXPECT_FLOAT_EQ(Units->GetManaRatio(Torch), 1);
}

TEST_F(UnitManaTest, AUnitWithoutManaNeverCasts)
{
    Units->Summon(Miner);
    Tick(5);
    EXPECT_FLOAT_EQ(UnitOf(Miner).CurrentMana, 0);
    EXPECT_FLOAT_EQ(Units->GetManaRatio(Miner), 0);
}

TEST_F(UnitManaTest, TheDoubleCastAppliesTheSkillOnceMore)
{
    Traits.UnitTraits[{Medic, TraitEffectType::DarkPriestDoubleCast}] = 1;
    Units->Summon(Medic);
    // Fills the medic exactly, 2 s at 5 per second for an amount of 10, so the cast starts in this
    // frame and the next tick only has to bring its effect.
    Tick(2);
    Tick(0.25f);
    EXPECT_EQ(Medics->Executions, 1);
    Tick(0.6f);
    EXPECT_EQ(Medics->Executions, 2);
    Tick(2);
    EXPECT_EQ(Medics->Executions, 2) << "the second application starts no third";
}

TEST_F(UnitManaTest, ADelayedEffectOfARemovedUnitDoesNothing)
{
    Units->Summon(Priest);
    // Update is called directly to fill the priest and cast in one step while the effect, due 0.6
    // s later, is still pending. The unit is then gone before the loop's one-second tick passes
    // that moment.
    Units->Update(1);
    EXPECT_FLOAT_EQ(Units->ActiveUnits()[0]->ManaLockRemaining, 2) << "it has cast";
    Units->Dismiss(Priest);
    Tick(1);
    EXPECT_EQ(Priests->Executions, 0);
}

TEST_F(UnitManaTest, StoppingDuringTheUpdateClearsTheUnitsOnceItReturns)
{
    Units->Summon(Digger);
    Units->Summon(Priest);
    // The digger's effect runs within its own turn of the update, so the stop arrives while the
    // service is walking through its units. Emptying the list there would pull it away under that
    // walk, hence the clear is put off until the update returns.
    Diggers->OnExecute = [this] {
        Units->StopService();
        EXPECT_TRUE(Units->HasAnySummoned()) << "the clear waits for the update";
    };
    Tick(1);
    EXPECT_EQ(Diggers->Executions, 1);
    EXPECT_EQ(Priests->Executions, 0) << "the update stops at the next unit once a clear is pending";
    EXPECT_FALSE(Units->HasAnySummoned());
    EXPECT_FALSE(Units->IsRunning());
}

TEST_F(UnitManaTest, TheManaRelicGivesEveryUnitWithManaTwoEveryTenSecondsWhileUnitsAreOnTheBoard)
{
    Relics.Chance = 100;
    Units->StopService();
    Units->StartService();
    // A reference to the live record: relic messages published later show up in it without asking
    // the broker again.
    const auto& procs = Broker.Record<RelicProcMessage>();
    // Fifteen seconds exceed a whole period, so a timer running on an empty board would have fired
    // within this tick or soon after the summons.
    Tick(15);
    Units->Summon(Priest);
    Units->Summon(Miner);
    auto& priest = const_cast<ActiveUnit&>(UnitOf(Priest));
    // It gathers nothing of its own and never fills.
    priest.Stats.ManaRecoveryRate = 0;
    priest.Stats.ManaAmount = 100;
    Tick(9.9f);
    EXPECT_FLOAT_EQ(priest.CurrentMana, 0) << "the timer stood still while the board was empty";
    EXPECT_TRUE(procs.empty());
    Tick(0.2f);
    EXPECT_FLOAT_EQ(priest.CurrentMana, 2);
    EXPECT_FLOAT_EQ(UnitOf(Miner).CurrentMana, 0) << "a unit without mana gains none";
    ASSERT_EQ(procs.size(), 1u);
    EXPECT_EQ(procs[0].RelicId, 12);
    // The first firing came at 9.9 + 0.2 = 10.1 s, which carries 0.1 s over. This tick brings the
    // timer to 9.95, and the next to 10.05, enough to fire. Without the carry it would stand at
    // 9.95 and the mana would stay at 2.
    Tick(9.85f);
    EXPECT_FLOAT_EQ(priest.CurrentMana, 2);
    Tick(0.1f);
    EXPECT_FLOAT_EQ(priest.CurrentMana, 4) << "the overshoot counts toward the next ten seconds";

    Relics.Chance = 0;
    // Stopping also clears the board, so the priest has to be summoned again before the 20 s
    // without the relic.
    Units->StopService();
    Units->StartService();
    Units->Summon(Priest);
    Tick(20);
    EXPECT_EQ(procs.size(), 2u) << "no relic, no proc";
}

TEST_F(UnitManaTest, AMatchedWeaponsCooldownCutSpeedsTheManaAndTheCastUpToTenfold)
{
    struct Case
    {
        float Rate;
        float Multiplier;
    };
    // The expected values follow 1 / (1 - rate), held between 1 and 10: 0.5 gives 2, 0.95 would
    // give 20 and is cut to 10, and -0.5 would give about 0.67 and is raised to 1, so a negative
    // rate never slows the unit.
    for (const Case c : {Case{0.5f, 2}, Case{0.95f, 10}, Case{-0.5f, 1}})
    {
        SCOPED_TRACE(c.Rate);
        Weapons.Register(Priest, {.WeaponId = 1, .EffectKeys = {"CooldownReductionRate", "", ""}, .Values = {c.Rate}});
        Weapons.SetActive(Priest, true);
        Units->Summon(Priest);
        auto& priest = const_cast<ActiveUnit&>(UnitOf(Priest));
        Tick(0.05f);
        EXPECT_NEAR(priest.CurrentMana, 0.5f * c.Multiplier, 1e-4f);
        const auto diagnostics = Units->TryGetManaDiagnostics(Priest);
        ASSERT_TRUE(diagnostics);
        EXPECT_FLOAT_EQ(diagnostics->RecoveryMultiplier, c.Multiplier);
        // A full bar lets Tick(0) start the cast without game time passing, so the wait that
        // follows is measured from the cast itself.
        priest.CurrentMana = priest.Stats.ManaAmount;
        const int before = Priests->Executions;
        Tick(0);
        EXPECT_FLOAT_EQ(priest.Facade->ReplayAttackSpeed(), c.Multiplier) << "the cast plays as much faster";
        // Each frame of the loop also lets a sixtieth of a second pass.
        Tick(0.6f / c.Multiplier - 0.05f);
        EXPECT_EQ(Priests->Executions, before);
        Tick(0.1f);
        EXPECT_EQ(Priests->Executions, before + 1) << "its effects arrive 0.6 s over the multiplier later";
        // Both the unit and the weapon are removed so that the next rate starts from a new priest
        // with empty mana and no earlier registration.
        Units->DismissAll();
        Weapons.Unregister(Priest);
    }
}

TEST_F(UnitManaTest, AMatchedWeaponSaysPlainlyWhenItsUnitComesAndGoes)
{
    AncientWeaponRuntimeContext context{.MessageBroker = &Broker, .MatchedWeaponState = &Weapons};
    context.Units = Units.get();
    Weapons.Register(Priest, {.WeaponId = 1, .EffectKeys = {}, .Values = {}});
    UnitMatchedWeaponRuntime runtime(1, Priest, context);
    Units->Summon(Priest);
    // The runtime notices the priest's arrival or departure only when ticked, so each change on
    // the board is followed by its own tick, and each yields one message.
    runtime.Tick(0);
    Units->DismissAll();
    runtime.Tick(0);
    // A plain publish, as the unit service's stat refresh expects: no handler changes subscriptions in it.
    std::vector<std::string> changes;
    // The prefix match would also collect names that carry something after the message type.
    // Comparing with the bare name twice thus checks the number of publishes and their plain form
    // together.
    for (const auto& name : Broker.Names)
        if (name.starts_with("UnitMatchedWeaponActiveChangedMessage"))
            changes.push_back(name);
    EXPECT_EQ(changes, (std::vector<std::string>(2, "UnitMatchedWeaponActiveChangedMessage")));
}

TEST_F(UnitManaTest, TheRestoreOperationsCountOnlyTheUnitsTheyRaise)
{
    Units->Summon(Priest);
    Units->Summon(Medic);
    Units->Summon(Miner);
    auto& priest = const_cast<ActiveUnit&>(UnitOf(Priest));
    auto& medic = const_cast<ActiveUnit&>(UnitOf(Medic));
    priest.CurrentMana = 9;
    medic.CurrentMana = 10;
    // The priest gains half of its 10 and is capped, 9 + 5 becoming 10. Medic is already full and
    // Miner has no mana, so neither is counted.
    EXPECT_EQ(Units->RestoreAllUnitsManaByRatio(0.5f, ""), 1);
    EXPECT_FLOAT_EQ(priest.CurrentMana, 10);
    EXPECT_EQ(Units->RestoreAllUnitsManaByRatio(0, ""), 0);
    priest.CurrentMana = 2;
    // The id passed here is the unit left out of the restore. The priest at 2 therefore gains
    // nothing from its own call.
    EXPECT_EQ(Units->RestoreAllUnitsManaFlat(Priest, 3, ""), 0) << "the only other unit with mana is full";
    EXPECT_FALSE(Units->RestoreRandomAllyManaByRatio(Priest, 0.5f, ""));
    // With the medic left out, the priest is the only unit that can still gain, so the random
    // choice has one outcome: 2 + 0.5 × 10 = 7.
    EXPECT_TRUE(Units->RestoreRandomAllyManaByRatio(Medic, 0.5f, ""));
    EXPECT_FLOAT_EQ(priest.CurrentMana, 7);
}

TEST_F(UnitManaTest, TheBunkerHealsAShareOfItsMaximumAndNeverNothing)
{
    Session->Player().CurrentHp.SetValue(50);
    // The bunker's maximum is 100, so the ratio works out to 0.4 points. The minimum of 1 applies
    // only to a positive ratio; the 0 further down heals nothing.
    Units->HealBunkerByMaxHpRatio(0.004f);
    EXPECT_EQ(Session->Player().CurrentHp.Value(), 51) << "0.4 is raised to 1";
    Units->HealBunkerByMaxHpRatio(0.1f);
    EXPECT_EQ(Session->Player().CurrentHp.Value(), 61);
    Units->HealBunkerByMaxHpRatio(0);
    EXPECT_EQ(Session->Player().CurrentHp.Value(), 61);
    Units->HealBunkerByMaxHpRatio(0.025f);
    EXPECT_EQ(Session->Player().CurrentHp.Value(), 63) << "2.5 rounds to the even 2";
}

} // namespace
} // namespace Quellmark

namespace Quellmark {
namespace {

TEST_F(UnitManaTest, ExhaustionKeepsTheStrongerSlowAndTheLongerTime)
{
    struct Case
    {
        float Percent;
        float Multiplier;
    };
    // The multiplier is 1 - percent / 100 with a floor of 0.05: 30 gives 0.7, 99 would give 0.01
    // and 150 a negative number, so both end at the floor. Dismissing after each case matters
    // because a stronger slow would otherwise carry over.
    for (const Case c : {Case{30, 0.7f}, Case{99, 0.05f}, Case{150, 0.05f}})
    {
        Units->Summon(Priest);
        EXPECT_EQ(Units->ApplyExhaustion({0, -1}, 1, 2, c.Percent, ""), 1) << "a unit right on the radius is hit";
        EXPECT_FLOAT_EQ(Units->ActiveUnits()[0]->ExhaustMul, c.Multiplier) << c.Percent;
        Units->DismissAll();
    }
    Units->Summon(Priest);
    auto& unit = *Units->ActiveUnits()[0];
    Units->ApplyExhaustion({1, -1}, 1, 2, 50, "");
    // The slow and the time are kept separately: 50 percent gives 0.5, which beats the 0.8 of this
    // weaker hit, while its 5 s replace the earlier 2 s.
    Units->ApplyExhaustion({1, -1}, 1, 5, 20, "");
    EXPECT_FLOAT_EQ(unit.ExhaustMul, 0.5f);
    EXPECT_FLOAT_EQ(unit.ExhaustRemaining, 5);
    EXPECT_EQ(Units->ApplyExhaustion({1, -1}, 0, 5, 20, ""), 0);

    Units->SetSpawnPresentationEnabled(true);
    Units->Summon(Medic);
    // The medic stands on the second post at (2, -1), and a radius of 0.5 does not reach the
    // priest one unit away, so the 0 speaks for the medic alone.
    EXPECT_EQ(Units->ApplyExhaustion({2, -1}, 0.5f, 5, 20, ""), 0) << "a unit still arriving is never exhausted";
}

// The Zaradavevo's lava against a medic: the bunker body at the origin, the real heal ban and the medic's
// own heal behaviour.
class LavaHealBanTest : public Testing::UnitBoardTest
{
protected:
    // An EffectValue of 10 heals 10 percent of the maximum. Health starts at 50 so that the heals
    // measured in the test have room below 100 and are not cut short. The pool is registered under
    // the address that ThrowLava later puts in its spawn data.
    LavaHealBanTest()
    {
        auto medic = Testing::MakeUnit(Medic, UnitSkillType::BunkerHeal);
        medic.EffectValue = 10;
        Build({medic});
        Units->StartService();
        auto prefab = Engine::SceneObject::Create("Lava");
        prefab->SetActive(false);
        Projectiles.RegisterPool(LavaAddress, prefab->AddComponent<EnemyProjectileFacade>(), 0);
        Bunker = Testing::MakeBunkerBody(1);
        Session->Player().CurrentHp.SetValue(50);
        HealBan = std::make_unique<HealBanService>(*Session, Ticks);
        Lava = std::make_unique<EnemyProjectileService>(Projectiles, Combat, HealBan.get(), nullptr);
    }
    // Live projectiles are despawned first, because the pools they belong to are disposed right
    // after. All this runs before the base fixture, whose session and combat these services use,
    // is torn down.
    ~LavaHealBanTest() override
    {
        Lava->DespawnAll();
        Projectiles.Dispose();
        HealBan->Dispose();
    }

    // The lava starts at y = 3 and flies straight down; 20 per second for 0.1 s covers 2 units,
    // enough to meet the bunker in one update. ASSERT_EQ needs a void function and on failure
    // leaves only this helper, not the calling test.
    void ThrowLava()
    {
        EnemyProjectileSpawnData lava;
        lava.Damage = 1;
        lava.Speed = 20;
        lava.SpawnPosition = {0, 3};
        lava.Direction = {0, -1};
        lava.PrefabAddressable = LavaAddress;
        lava.HealBanDuration = 4;
        Lava->SpawnProjectile(lava);
        Lava->Update(0.1f);
        ASSERT_EQ(Lava->ActiveCount(), 0) << "the lava landed";
    }

    // The medic's cast; returns what it healed.
    std::int32_t MedicHeals()
    {
        // Measuring the difference around the heal keeps the damage done by the lava out of the
        // result.
        const auto before = Session->Player().CurrentHp.Value();
        MedicHealBehaviour(*Units).Execute(Units->ActiveUnits().front(), {});
        return Session->Player().CurrentHp.Value() - before;
    }

    static constexpr const char* LavaAddress = "battle/enemies/lava";
    // Members are destroyed in reverse order, so Lava goes before the heal ban it points to, and
    // the heal ban before the tick service it was built with. Keep that order when adding members.
    Engine::PhysicsWorld Physics;
    Tavrik::Services::TickService Ticks{Loop()};
    PrefabPoolRegistry<EnemyProjectileFacade> Projectiles;
    std::unique_ptr<HealBanService> HealBan;
    std::unique_ptr<EnemyProjectileService> Lava;
    Engine::Handle<Engine::SceneObject> Bunker;
};

TEST_F(LavaHealBanTest, ALavaHitStopsTheMedicsHealsForItsDuration)
{
    Units->Summon(Medic);
    ASSERT_EQ(MedicHeals(), 10) << "10 % of 100 before the lava";

    ThrowLava();
    EXPECT_EQ(MedicHeals(), 0);
    Tick(3.9f);
    EXPECT_EQ(MedicHeals(), 0) << "still banned just before the 4 s are over";
    Tick(0.2f);
    EXPECT_EQ(MedicHeals(), 10);

    ThrowLava();
    Tick(3);
    ThrowLava();
    // Six seconds after the first of these two hits its own 4 s are long over, but the second hit
    // is only 3 s old. The further 1.1 s bring that to 4.1 s and end the ban.
    Tick(3);
    EXPECT_EQ(MedicHeals(), 0) << "a second lava hit restarts the 4 s";
    Tick(1.1f);
    EXPECT_EQ(MedicHeals(), 10);
}

} // namespace
} // namespace Quellmark
