/*
 * Plays the Collector, Prism, Micro, Monochrome and Omega runtimes frame by frame against a battle
 * of test doubles, and checks the curves of Omega's lasers. A test places enemies and skill
 * copies, starts a runtime, and ticks it through its wait into its active phase. Control also
 * comes in through the message broker, where deaths, skill fires and Omega stacks are published by
 * hand. Results are read from the runtime and from the hits, effects, sounds and shared states
 * that `battle` records.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/WorldElements.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "game/battle/weapons/runtimes/CollectorRuntime.h"
#include "game/battle/weapons/runtimes/MicroRuntime.h"
#include "game/battle/weapons/runtimes/MonochromeRuntime.h"
#include "game/battle/weapons/runtimes/OmegaRuntime.h"
#include "game/battle/weapons/runtimes/PrismRuntime.h"
#include "game/battle/weapons/views/CollectorView.h"
#include "game/battle/weapons/views/MicroView.h"
#include "game/battle/weapons/views/OmegaView.h"
#include "game/battle/weapons/views/PrismView.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/types/SkillId.h"

#include "game/battle/weapons/WeaponTestDoubles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Quellmark {
namespace {

using WeaponTesting::WeaponBattle;

// The effect double hands out attached effects here, so the tests can follow a mark from its spawn
// to its despawn.
class WeaponRuntimeTest : public ::Testing::PhysicsTest
{
protected:
    WeaponRuntimeTest() { battle.Vfx.MakeAttached = true; }

    // A started runtime with its view in place, as if the view had loaded.
    template <typename Runtime, typename View>
    std::shared_ptr<Runtime> Started(std::int32_t weaponId)
    {
        // The run must start before the view is handed over, because a runtime outside a run
        // refuses it. EXPECT is used for that check since ASSERT needs a function that returns
        // void.
        auto runtime = std::make_shared<Runtime>(weaponId, context);
        runtime->OnRunStart();
        auto object = Engine::SceneObject::Create("View");
        object->template AddComponent<View>();
        EXPECT_TRUE(runtime->AcceptView(object));
        return runtime;
    }

    // The copies held of each skill, by config id.
    void Hold(std::vector<std::pair<std::int32_t, std::int32_t>> copies)
    {
        // All the slots are set up in one call and filled afterwards, so a later Hold replaces the
        // earlier stock, and Hold({}) leaves nothing held.
        auto& inventory = battle.Session.SkillInventory();
        std::vector<SkillId> ids;
        for (const auto& [id, count] : copies)
            ids.push_back(SkillId::FromConfigId(id));
        inventory.InitializeSlots(ids);
        for (const auto& [id, count] : copies)
            inventory.UpdateSlot(SkillId::FromConfigId(id), count, 0, 0);
    }

    // Publishes the death message and nothing more: the enemy keeps its health and its place in
    // the list. With `actualKill` false it stands for an enemy that went away without being
    // killed.
    void Die(const Engine::Handle<EnemyFacade>& enemy, bool actualKill = true)
    {
        battle.Broker.Publish(EnemyDiedMessage{.InstanceId = enemy->InstanceId(), .IsActualKill = actualKill});
    }

    // The context below is built from the battle, so the battle has to be declared first.
    WeaponBattle battle;
    AncientWeaponRuntimeContext context = battle.Context();
};

TEST_F(WeaponRuntimeTest, TheCollectorsMarkPaysOnAnActualKillWithinItsTime)
{
    auto collector = Started<CollectorRuntime, CollectorView>(CollectorRuntime::Id);
    // The orb starts at angle 0, radius 2: these two stand where it passes first.
    const auto early = battle.Enemies.Add({2, 0});
    const auto late = battle.Enemies.Add({2, 0.05f});
    const auto removed = battle.Enemies.Add({2, -0.05f});
    // A thousandth of a second turns the orb by 0.07 degrees at its resting speed of 70 a second,
    // so it is still beside the three enemies.
    collector->Tick(0.001f);
    ASSERT_TRUE(collector->IsMarked(early->InstanceId()));
    ASSERT_TRUE(collector->IsMarked(late->InstanceId()));
    ASSERT_EQ(battle.Vfx.AttachedSpawns.size(), 3u);
    EXPECT_EQ(battle.Vfx.AttachedSpawns[0].Key, CollectorRuntime::MarkEffectKey);
    // Away from the orb's path, the marks age.
    for (const auto& enemy : {early, late, removed})
        enemy->SetPosition({0, -9});
    // Two seconds on, the marks still hold, so the first death pays its 2 minerals.
    collector->Tick(2);
    Die(early);
    EXPECT_EQ(battle.Session.Player().Mineral.Value(), 2);
    // A death that is no actual kill pays nothing, yet the mark and its effect must go, or they
    // would be left behind on an enemy that is no longer there.
    Die(removed, false);
    EXPECT_EQ(battle.Session.Player().Mineral.Value(), 2);
    EXPECT_FALSE(collector->IsMarked(removed->InstanceId()));
    EXPECT_TRUE(battle.Vfx.AttachedSpawns[2].Effect->Despawned);
    // Now 3.5 seconds have passed since the touch. The mark has run out, and the death that
    // follows pays nothing.
    collector->Tick(1.5f);
    EXPECT_FALSE(collector->IsMarked(late->InstanceId()));
    Die(late);
    EXPECT_EQ(battle.Session.Player().Mineral.Value(), 2);
}

// A mark lasts 2.5 seconds but not 3.5. Here the enemy is touched again after 2.5 seconds and is
// still marked 2.5 seconds later, about 5 in all, so the second touch restarted the time.
TEST_F(WeaponRuntimeTest, TouchingAMarkedEnemyAgainRestartsItsMarkWithoutASecondEffect)
{
    auto collector = Started<CollectorRuntime, CollectorView>(CollectorRuntime::Id);
    const auto enemy = battle.Enemies.Add({2, 0});
    collector->Tick(0.001f);
    enemy->SetPosition({0, -9});
    collector->Tick(2.5f);
    // The orb has moved on meanwhile, so the enemy is put where the orb is now.
    enemy->SetPosition({collector->OrbLocalPosition().X, collector->OrbLocalPosition().Y});
    collector->Tick(0.001f);
    enemy->SetPosition({0, -9});
    collector->Tick(2.5f);
    EXPECT_TRUE(collector->IsMarked(enemy->InstanceId()));
    // The running effect is kept for the renewed mark. A second spawn would leave two effects on
    // one enemy.
    EXPECT_EQ(battle.Vfx.AttachedSpawns.size(), 1u);
}

TEST_F(WeaponRuntimeTest, TheCollectorsOrbEasesIntoItsActiveShapeWhenItsCooldownRunsOut)
{
    auto collector = Started<CollectorRuntime, CollectorView>(CollectorRuntime::Id);
    EXPECT_EQ(collector->OrbRadius(), 2.0f);
    EXPECT_EQ(collector->OrbSpin(), 70.0f);
    // The tick that ends the wait switches the orb to active but does not move it yet; the easing
    // begins with the next tick.
    collector->Tick(30);
    EXPECT_TRUE(collector->IsActive());
    EXPECT_EQ(collector->CooldownRatio01(), 1.0f);
    collector->Tick(0.25f);
    // The easing takes half a second, so a quarter second is halfway from radius 2 to 3.
    EXPECT_FLOAT_EQ(collector->OrbRadius(), 2.5f);
    collector->Tick(0.25f);
    EXPECT_FLOAT_EQ(collector->OrbRadius(), 3.0f);
    EXPECT_FLOAT_EQ(collector->OrbScale(), 1.6f);
    EXPECT_FLOAT_EQ(collector->OrbSpin(), 350.0f);
    // The easing is part of the active time: 0.25 + 0.25 + 2.5 = 3 seconds. The way back to the
    // resting shape takes another half second after that.
    collector->Tick(2.5f);
    EXPECT_FALSE(collector->IsActive());
    collector->Tick(0.5f);
    EXPECT_FLOAT_EQ(collector->OrbRadius(), 2.0f);
}

TEST_F(WeaponRuntimeTest, TheCollectorsBonusRoundsAndAViewThatArrivesAfterTheRunIsNotKept)
{
    // The bonus rounds halves to even, so 2.5 pays 2, and a negative value pays nothing instead of
    // taking minerals away.
    for (const auto [value, minerals] : {std::pair{2.5f, 2}, {-1.0f, 0}})
    {
        // The session is shared by both rounds, so the purse is emptied first.
        battle.Session.Player().Mineral.SetValue(0);
        battle.Weapons.Effects[{CollectorRuntime::Id, "BonusMineralOnKill"}] = value;
        auto collector = Started<CollectorRuntime, CollectorView>(CollectorRuntime::Id);
        const auto enemy = battle.Enemies.Add({2, 0});
        collector->Tick(0.001f);
        Die(enemy);
        EXPECT_EQ(battle.Session.Player().Mineral.Value(), minerals) << value;
        collector->OnRunEnd();
        battle.Enemies.Enemies.clear();
    }
    // A view can finish loading after its run has ended. It has to be turned down, since no
    // OnRunEnd would follow to remove it.
    auto late = std::make_shared<CollectorRuntime>(CollectorRuntime::Id, context);
    late->OnRunStart();
    late->OnRunEnd();
    auto object = Engine::SceneObject::Create("View");
    object->AddComponent<CollectorView>();
    EXPECT_FALSE(late->AcceptView(object));
    EXPECT_FALSE(late->HasView());
}

// The burst's damage is multiplied by the smallest of the three element counts: 3, 5 and 2 copies
// give 210 * 2 = 420. With an element missing the factor is 1, not 0, so the hit stays at 210. The
// last two cases show halves rounding to even.
TEST_F(WeaponRuntimeTest, APrismBurstHitsForTheFewestElementsCountAtItsTick)
{
    struct Case
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> Held;
        float Damage;
        std::int32_t TickDamage;
    };
    for (const auto& c : {Case{{{101, 3}, {201, 5}, {301, 2}}, 210, 420}, Case{{{101, 3}, {201, 5}}, 210, 210},
                          Case{{}, 100.5f, 100}, Case{{}, 101.5f, 102}})
    {
        Hold(c.Held);
        battle.Weapons.Damage[PrismRuntime::Id] = c.Damage;
        auto prism = Started<PrismRuntime, PrismView>(PrismRuntime::Id);
        prism->Tick(60);
        EXPECT_TRUE(prism->IsActive());
        EXPECT_EQ(prism->TickDamage(), c.TickDamage) << c.Damage;
    }
}

// Each weapon sounds as it casts, once a cast, and not while it waits.
TEST_F(WeaponRuntimeTest, AWeaponPlaysItsCastSoundWhenItsCooldownRunsOut)
{
    Hold({{101, 2}, {201, 2}, {301, 2}});
    auto prism = Started<PrismRuntime, PrismView>(PrismRuntime::Id);
    auto micro = Started<MicroRuntime, MicroView>(MicroRuntime::Id);
    auto collector = Started<CollectorRuntime, CollectorView>(CollectorRuntime::Id);
    for (const auto& runtime : std::initializer_list<IAncientWeaponRuntime*>{prism.get(), micro.get(), collector.get()})
        runtime->Tick(0.1f);
    EXPECT_TRUE(battle.Audio.Played.empty());
    for (const auto& runtime : std::initializer_list<IAncientWeaponRuntime*>{prism.get(), micro.get(), collector.get()})
    {
        // ResetCooldown makes the weapon ready and the next tick casts. The second tick falls
        // within the active phase and must not sound again.
        runtime->ResetCooldown();
        runtime->Tick(0.01f);
        runtime->Tick(0.01f);
    }
    // The sounds come in the order in which the loop ticked the weapons, one for each.
    EXPECT_EQ(battle.Audio.Played,
              (std::vector<std::string>{std::string(PrismRuntime::CastSound), std::string(MicroRuntime::CastSound),
                                        std::string(CollectorRuntime::CastSound)}));
}

TEST_F(WeaponRuntimeTest, APrismBurstTicksElevenTimesInFourSecondsAndCatchesUpAtMostEightInAFrame)
{
    // Enough health to live through both bursts, so the count of hits is not cut short by a death.
    const auto enemy = battle.Enemies.Add({0, 5}, 100000000);
    auto prism = Started<PrismRuntime, PrismView>(PrismRuntime::Id);
    prism->Tick(60);
    ASSERT_TRUE(prism->IsActive());
    while (prism->IsActive())
        prism->Tick(1.0f / 60);
    EXPECT_EQ(battle.Combat.Hits.size(), 11u);
    // The wait is full once the burst is over.
    EXPECT_EQ(prism->CooldownRatio01(), 1.0f);

    // Firing starts at the end of an idle frame, and its first step is a frame of 5 seconds.
    battle.Combat.Hits.clear();
    prism->Tick(60);
    // This one frame is longer than the whole burst, so all eleven hits are due at once. Eight
    // land, the others are dropped, and the burst still ends.
    prism->Tick(5);
    EXPECT_EQ(battle.Combat.Hits.size(), 8u);
    EXPECT_FALSE(prism->IsActive());
    (void)enemy;
}

// Angles run counterclockwise from the positive X axis: the enemy at (-4, 0) lies at 180 degrees
// and the one straight below at 270.
TEST_F(WeaponRuntimeTest, ThePrismAimsAtTheToughestEnemyAndTurnsTheShortWayAtItsSpeed)
{
    battle.Enemies.Add({0, 5}, 500);
    const auto tough = battle.Enemies.Add({0, -6}, 900);
    battle.Enemies.Add({-4, 0}, 900);
    battle.Enemies.Add({0, 3}, 5000, true);
    auto prism = Started<PrismRuntime, PrismView>(PrismRuntime::Id);
    prism->Tick(60);
    // Among equal health the nearer; the flying one is never aimed at.
    EXPECT_NEAR(prism->BeamAngle(), 180, 0.01f);
    // At distance 1 it now beats the other enemy of 900 health, which stands 4 away.
    tough->SetPosition({0, -1});
    // Now the one below is nearer: the beam turns the short way round, 3 degrees a frame, to 270.
    for (int frame = 0; frame < 15; ++frame)
        prism->Tick(1.0f / 60);
    // Fifteen frames at 3 degrees make 45, so the beam has gone from 180 to 225.
    EXPECT_NEAR(prism->BeamAngle(), 225, 0.1f);
    // Twenty frames allow 60 degrees and 45 are left. The beam stops on its target instead of
    // swinging past it.
    for (int frame = 0; frame < 20; ++frame)
        prism->Tick(1.0f / 60);
    EXPECT_NEAR(prism->BeamAngle(), 270, 0.1f);
}

TEST_F(WeaponRuntimeTest, AMicroSweepHitsEachEnemyOnceAndMarksOnlyTheSurvivors)
{
    // Six copies of grade 1 and four of grade 2 make the ten that count. The nine of grade 3 add
    // nothing.
    Hold({{101, 6}, {202, 4}, {303, 9}});
    battle.Weapons.Damage[MicroRuntime::Id] = 1000;
    const auto sturdy = battle.Enemies.Add({0, 4}, 100000);
    const auto frail = battle.Enemies.Add({4, 0}, 500);
    const auto flying = battle.Enemies.Add({-4, 0}, 100000, true);
    auto micro = Started<MicroRuntime, MicroView>(MicroRuntime::Id);
    micro->Tick(60);
    ASSERT_TRUE(micro->IsActive());
    // Ten grade 1 and 2 copies at 0.1 each: the hit is doubled.
    EXPECT_EQ(micro->ActivationDamage(), 2000);
    int frames = 0;
    while (micro->IsActive())
    {
        micro->Tick(1.0f / 60);
        ++frames;
    }
    // A full turn in 90 frames of a sixtieth is 1.5 seconds, or 4 degrees a frame.
    EXPECT_EQ(frames, 90);
    EXPECT_EQ(micro->SweptDegrees(), 360.0f);
    // A total of 2000 means a single hit: the beam passes over an enemy for several frames, and a
    // second hit would make it 4000.
    EXPECT_EQ(battle.Combat.DamageTo(sturdy->InstanceId()), 2000);
    EXPECT_EQ(battle.Combat.DamageTo(frail->InstanceId()), 2000);
    EXPECT_FALSE(frail->IsAlive());
    EXPECT_EQ(battle.Combat.DamageTo(flying->InstanceId()), 0);
    EXPECT_TRUE(micro->IsBrittle(sturdy->InstanceId()));
    // The beam's kill is not marked, so no mark rides on its pooled view.
    EXPECT_FALSE(micro->IsBrittle(frail->InstanceId()));
    EXPECT_EQ(battle.Vfx.AttachedSpawns.size(), 1u);
    EXPECT_EQ(battle.Vfx.AttachedSpawns[0].Key, MicroRuntime::BrittleEffectKey);
    EXPECT_EQ(micro->CooldownRatio01(), 1.0f);
    // A marked enemy's death takes the mark and its effect with it.
    Die(sturdy);
    EXPECT_FALSE(micro->IsBrittle(sturdy->InstanceId()));
    EXPECT_TRUE(battle.Vfx.AttachedSpawns[0].Effect->Despawned);
}

TEST_F(WeaponRuntimeTest, LowGradeSkillFiresCutTheMicrosWaitAndItsStateEndsWithTheRun)
{
    auto micro = Started<MicroRuntime, MicroView>(MicroRuntime::Id);
    // The bonuses hold from the start of the run, while the beam itself is still waiting.
    EXPECT_TRUE(battle.Micro.Active());
    EXPECT_FLOAT_EQ(battle.Micro.LowTierDamageBonus(), 0.2f);
    EXPECT_FLOAT_EQ(battle.Micro.BrittleDamageBonus(), 1.0f);
    // Leaves at most 0.4 seconds of the 60. The fire of a grade 3 skill does not shorten that,
    // while a single grade 1 fire uses it up.
    micro->Tick(59.6f);
    battle.Broker.Publish(SkillFiredMessage{.SkillConfigId = 303});
    micro->Tick(0);
    EXPECT_FALSE(micro->IsActive());
    battle.Broker.Publish(SkillFiredMessage{.SkillConfigId = 101});
    EXPECT_EQ(micro->CooldownRatio01(), 0.0f);
    // The skill's fire just empties the wait; the sweep starts with the next tick, even one of no
    // length.
    micro->Tick(0);
    EXPECT_TRUE(micro->IsActive());
    micro->OnRunEnd();
    EXPECT_FALSE(battle.Micro.Active());
    EXPECT_EQ(battle.Micro.LowTierDamageBonus(), 0.0f);
}

// The element with the most copies wins. On a tie Thunder goes before Ice and Ice before Fire, so
// Fire needs strictly more than both others: 6, 5, 5 gives Fire, but 5, 5, 5 gives Thunder.
TEST_F(WeaponRuntimeTest, MonochromeChoosesItsElementAndTiesGoThunderThenIce)
{
    using enum ElementType;
    struct Case
    {
        std::int32_t Fire, Ice, Thunder;
        ElementType Element;
    };
    for (const auto& c :
         {Case{3, 5, 5, Thunder}, Case{6, 5, 5, Fire}, Case{5, 5, 3, Ice}, Case{5, 5, 5, Thunder}, Case{2, 1, 1, Fire}})
        EXPECT_EQ(MonochromeRuntime::ChooseElement(c.Fire, c.Ice, c.Thunder), c.Element)
            << c.Fire << " " << c.Ice << " " << c.Thunder;
}

TEST_F(WeaponRuntimeTest, AMonochromeBurstFiresACopyAShotAtMostSixtyFourATick)
{
    // With a shot every 0.01 seconds, a tick of 10 seconds has far more shots due than the 64
    // allowed.
    battle.Weapons.Effects[{MonochromeRuntime::Id, "ProjectileFireIntervalSec"}] = 0.01f;
    Hold({{101, 30}, {201, 100}, {301, 5}});
    auto mono = std::make_shared<MonochromeRuntime>(MonochromeRuntime::Id, context);
    mono->OnRunStart();
    // This tick ends the wait and fixes the element and the number of shots, one for each of the
    // 100 ice copies. Firing begins with the tick after it.
    mono->Tick(50);
    ASSERT_TRUE(mono->IsFiring());
    EXPECT_EQ(mono->ActiveElement(), ElementType::Ice);
    EXPECT_EQ(mono->RemainingShots(), 100);
    mono->Tick(10);
    EXPECT_EQ(mono->ShotsFired(), 64);
    // The cap puts shots off and does not lose them: 64 in the first tick and the other 36 in this
    // one.
    mono->Tick(10);
    EXPECT_EQ(mono->ShotsFired(), 100);
    EXPECT_FALSE(mono->IsFiring());
    // Without a target in range every shot is lost.
    EXPECT_EQ(mono->LiveProjectiles(), 0u);
    // With no copies there is nothing to fire. The burst is skipped and the wait starts over.
    Hold({});
    mono->Tick(50);
    EXPECT_FALSE(mono->IsFiring());
    EXPECT_EQ(mono->CooldownRatio01(), 1.0f);
}

TEST_F(WeaponRuntimeTest, AMonochromeShotBouncesOnToEnemiesItHasNotHit)
{
    // Two bounces after the first hit let one shot reach three enemies.
    battle.Weapons.ParamValues[{MonochromeRuntime::Id, 3}] = 2;
    battle.Weapons.Damage[MonochromeRuntime::Id] = 100;
    // One thunder copy makes a burst of one shot, so the hits below all come from the same
    // projectile.
    Hold({{303, 1}});
    const auto first = battle.Enemies.Add({0, 5}, 10000);
    const auto second = battle.Enemies.Add({1.5f, 5}, 9000);
    const auto third = battle.Enemies.Add({1.5f, 6.5f}, 8000);
    // Has the most health of the four, yet the shot neither aims at it nor bounces to it.
    const auto beyond = battle.Enemies.Add({0, 9}, 90000);
    auto mono = std::make_shared<MonochromeRuntime>(MonochromeRuntime::Id, context);
    mono->OnRunStart();
    mono->Tick(50);
    mono->Tick(0.01f);
    ASSERT_EQ(mono->LiveProjectiles(), 1u);
    // The frame limit keeps a projectile that never lands from hanging the test.
    for (int frame = 0; frame < 120 && mono->LiveProjectiles() > 0; ++frame)
        mono->Tick(1.0f / 60);
    EXPECT_EQ(mono->LiveProjectiles(), 0u);
    // Exactly 100 on each shows that the shot did not go back to an enemy it had already hit.
    for (const auto& enemy : {first, second, third})
        EXPECT_EQ(battle.Combat.DamageTo(enemy->InstanceId()), 100);
    EXPECT_EQ(battle.Combat.DamageTo(beyond->InstanceId()), 0);
    ASSERT_FALSE(battle.Combat.Hits.empty());
    EXPECT_EQ(battle.Combat.Hits[0].Element, ElementType::Thunder);
    EXPECT_EQ(battle.Vfx.Spawns.size(), 3u);
    EXPECT_EQ(battle.Vfx.Spawns[0].Key, "AncientWeapon/VFX_AW_MonoChrome_Hit_Elec");
}

// The three trails load together: when one of them cannot be read, the run keeps none of them, and
// its shots still fly and hit.
TEST_F(WeaponRuntimeTest, AMonochromeTrailThatFailsToLoadLeavesTheRunWithoutTrails)
{
    Engine::RegisterWorldElements();
    for (const bool broken : {false, true})
    {
        SCOPED_TRACE(broken ? "one trail broken" : "all trails sound");
        const auto folder = std::filesystem::path(QUELLMARK_TEST_OUTPUT_DIR) /
                            (broken ? "monochrome-trails-broken" : "monochrome-trails-sound");
        std::vector<Engine::AssetEntry> entries;
        for (const auto address : MonochromeRuntime::TrailAddresses)
        {
            Engine::AssetEntry entry;
            entry.Address = std::string(address);
            entry.Kind = Engine::AssetKind::Template;
            entry.File = folder / (std::string(address) + ".xml");
            std::filesystem::create_directories(entry.File.parent_path());
            // The ice trail's file is gone: the catalog knows its address but cannot read it.
            std::filesystem::remove(entry.File);
            if (!broken || address != MonochromeRuntime::TrailAddresses[1])
                std::ofstream(entry.File) << "<Node name=\"Trail\"/>";
            entries.push_back(std::move(entry));
        }
        const auto catalog = Engine::AssetCatalog::FromEntries(std::move(entries), folder);
        WeaponBattle fight;
        auto fightContext = fight.Context();
        // The context carries a plain pointer to the catalog. The catalog is declared before the
        // runtime, so it is destroyed after it.
        fightContext.Catalog = catalog.get();
        fight.Weapons.Damage[MonochromeRuntime::Id] = 100;
        fight.Session.SkillInventory().InitializeSlots({SkillId::FromConfigId(101)});
        fight.Session.SkillInventory().UpdateSlot(SkillId::FromConfigId(101), 1, 0, 0);
        const auto enemy = fight.Enemies.Add({0, 3}, 1000);
        auto mono = std::make_shared<MonochromeRuntime>(MonochromeRuntime::Id, fightContext);
        mono->OnRunStart();
        // Loading takes a few frames, so the holds are counted after them.
        Frames(3);
        // The files of trails 0 and 2 can be read in both rounds. A count of 0 in the broken round
        // thus means that trails which did load were let go as well.
        EXPECT_EQ(catalog->HoldCount(MonochromeRuntime::TrailAddresses[0]), broken ? 0 : 1);
        EXPECT_EQ(catalog->HoldCount(MonochromeRuntime::TrailAddresses[2]), broken ? 0 : 1);
        mono->Tick(50);
        for (int frame = 0; frame < 60 && fight.Combat.DamageTo(enemy->InstanceId()) == 0; ++frame)
            mono->Tick(1.0f / 60);
        EXPECT_EQ(fight.Combat.DamageTo(enemy->InstanceId()), 100);
        mono->OnRunEnd();
    }
}

// The target is the enemy with 100000 health. Two have more, but one of them flies and the other
// stands 12 away, out of reach.
TEST_F(WeaponRuntimeTest, OmegaWaitsForItsFirstStackThenStrikesTheToughestGroundEnemy)
{
    battle.Weapons.Damage[OmegaRuntime::Id] = 1000;
    const auto tough = battle.Enemies.Add({0, 4}, 100000);
    battle.Enemies.Add({3, 0}, 50000);
    battle.Enemies.Add({0, 2}, 900000, true);
    battle.Enemies.Add({0, -12}, 900000);
    auto omega = Started<OmegaRuntime, OmegaView>(OmegaRuntime::Id);
    EXPECT_TRUE(battle.Session.SkillInventory().MaxGradeMergeEnabled);
    // Time alone does not start Omega: without a stack the wait stays full however long it ticks.
    omega->Tick(200);
    EXPECT_FALSE(omega->IsActive());
    EXPECT_EQ(omega->CooldownRatio01(), 1.0f);
    EXPECT_EQ(omega->BadgeValue(), 0);
    // The first stack starts the activation within the publish call, with no tick in between. The
    // other two come too late for its damage.
    battle.Broker.Publish(OmegaStackGainedMessage{});
    battle.Broker.Publish(OmegaStackGainedMessage{});
    battle.Broker.Publish(OmegaStackGainedMessage{});
    EXPECT_TRUE(omega->IsActive());
    // One stack adds 15 percent: 1000 * 1.15 = 1150 for this activation, while the badge already
    // shows all three stacks.
    EXPECT_EQ(omega->BadgeValue(), 3);
    // The activation's hit was fixed at its first stack.
    EXPECT_EQ(omega->ActivationDamage(), 1150);
    EXPECT_EQ(omega->LockedTargetId(), tough->InstanceId());
    for (int frame = 0; frame < 300; ++frame)
        omega->Tick(1.0f / 60);
    // The activation is over within these five seconds, after 10 hits of 1150, or 11500 together.
    EXPECT_FALSE(omega->IsActive());
    EXPECT_EQ(battle.Combat.Hits.size(), 10u);
    EXPECT_EQ(battle.Combat.DamageTo(tough->InstanceId()), 11500);
    omega->Tick(60);
    EXPECT_TRUE(omega->IsActive());
    // The next activation reads the stacks afresh: 1000 * (1 + 3 * 0.15) = 1450.
    EXPECT_EQ(omega->ActivationDamage(), 1450);
}

TEST_F(WeaponRuntimeTest, OmegaMovesToTheNextToughestWhenItsTargetDies)
{
    battle.Weapons.Damage[OmegaRuntime::Id] = 1000;
    const auto first = battle.Enemies.Add({0, 4}, 1000);
    const auto next = battle.Enemies.Add({3, 0}, 500);
    auto omega = Started<OmegaRuntime, OmegaView>(OmegaRuntime::Id);
    // Publishes the death from within the hit, so Omega hears that its target is gone while its
    // own tick is still dealing the damage.
    battle.Combat.OnHit = [&](EnemyModel& enemy) {
        if (!enemy.IsAlive.Value())
            battle.Broker.Publish(EnemyDiedMessage{.InstanceId = enemy.InstanceId, .IsActualKill = true});
    };
    battle.Broker.Publish(OmegaStackGainedMessage{});
    omega->Tick(1.0f / 60);
    // Zero means no target. The death clears the lock and its effect at once, and the next target
    // is chosen a tick later.
    EXPECT_EQ(omega->LockedTargetId(), 0);
    ASSERT_EQ(battle.Vfx.AttachedSpawns.size(), 1u);
    EXPECT_TRUE(battle.Vfx.AttachedSpawns[0].Effect->Despawned);
    omega->Tick(1.0f / 60);
    EXPECT_EQ(omega->LockedTargetId(), next->InstanceId());
    EXPECT_EQ(battle.Vfx.AttachedSpawns.size(), 2u);
    // Ending the run has to undo everything it switched on: the merge flag in the inventory, the
    // stacks behind the badge and the effect on the current target.
    omega->OnRunEnd();
    EXPECT_FALSE(battle.Session.SkillInventory().MaxGradeMergeEnabled);
    EXPECT_EQ(omega->BadgeValue(), 0);
    EXPECT_TRUE(battle.Vfx.AttachedSpawns[1].Effect->Despawned);
    (void)first;
}

// A first stack that comes before the view has loaded switches Omega on at once; the view, once in
// place, shows that activation's lasers on its target.
TEST_F(WeaponRuntimeTest, OmegasViewThatLoadsDuringAnActivationShowsItsLasersAtOnce)
{
    const auto target = battle.Enemies.Add({0, 4}, 1000);
    auto omega = std::make_shared<OmegaRuntime>(OmegaRuntime::Id, context);
    omega->OnRunStart();
    battle.Broker.Publish(OmegaStackGainedMessage{});
    ASSERT_TRUE(omega->IsActive());
    auto object = Engine::SceneObject::Create("View");
    auto view = object->AddComponent<OmegaView>();
    ASSERT_TRUE(omega->AcceptView(object));
    EXPECT_TRUE(view->LasersShown());
    EXPECT_EQ(view->Target(), target->Position());

    // Between activations a view that arrives stays dark.
    omega->OnRunEnd();
    // Stacks do not carry over into the new run, so Omega is idle again and the second view must
    // show nothing.
    omega->OnRunStart();
    auto idle = Engine::SceneObject::Create("View");
    auto idleView = idle->AddComponent<OmegaView>();
    ASSERT_TRUE(omega->AcceptView(idle));
    EXPECT_FALSE(idleView->LasersShown());
}

// Lasers 0 to 2 bow upwards and 3 to 5 downwards, with bends of one, two and three thirds of 3.5.
// Laser 1, for example, has a control point 3.5 * 2 / 3 = 2.33 off the line and a peak of 1.17.
TEST(OmegaViewTest, TheLasersBowToBothSidesByThirdsOfTheBend)
{
    const Engine::Vector2 from{0, 0};
    const Engine::Vector2 to{10, 0};
    for (std::size_t i = 0; i < 6; ++i)
    {
        const auto points = OmegaView::CurvePoints(from, to, i);
        EXPECT_EQ(points.front().X, 0.0f);
        EXPECT_FLOAT_EQ(points.back().X, 10.0f);
        const float side = i < 3 ? 1.0f : -1.0f;
        const float bend = 3.5f * static_cast<float>(i % 3 + 1) / 3;
        // The curve's highest point is half its control point's offset.
        float peak = 0;
        // The largest or smallest Y is taken by side, as the lower three curves peak below zero.
        for (const auto& point : points)
            peak = side > 0 ? std::max(peak, point.Y) : std::min(peak, point.Y);
        // The curve is a row of sampled points that may miss the exact middle, hence a tolerance
        // of 2 percent of the bend.
        EXPECT_NEAR(peak, side * bend / 2, bend * 0.02f) << i;
    }
}

} // namespace
} // namespace Quellmark
