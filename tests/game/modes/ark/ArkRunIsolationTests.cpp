/*
 * Plays a normal battle stage, then an Ark run, then the same stage again on one shared board, and
 * compares text traces of the two stages to show that the Ark run leaves nothing behind. The
 * battle fixture owns one spawner, session, random source and slowdown state, which the stage's
 * waves and the Ark's runner and module effects share. During an Ark run, damage goes from the
 * module effects through the arena adapter to the combat commands, and the resulting death message
 * ends the run. The Ark's locator services have to be bound before a run starts, and the test
 * class removes them again.
 */
#include "game/battle/enemies/EnemyBattleFixture.h"

#include "framework/services/MainInstaller.h"
#include "game/battle/waves/WaveBoard.h"
#include "game/contracts/flow/IGameStatechart.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/modes/ark/ArkBattleFakes.h"
#include "game/modes/ark/ArkSessionState.h"
#include "game/modes/ark/battle/ArkEnemySlowdownState.h"
#include "game/modes/ark/battle/ArkModuleCombatEffectService.h"
#include "game/modes/ark/battle/ArkWaveRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace Quellmark::Modes {
namespace {

using Tavrik::Services::MainInstaller;

// The Ark's view of the board, read from the battle's own spawner and combat.
class SpawnerArena final : public Contracts::IBattleArena
{
public:
    // Keeps references, so the spawner, combat and board have to outlive the arena; the fixture
    // declares them above it.
    SpawnerArena(EnemySpawnerService& spawner, ICombatService& combat, BoardBounds& board)
        : _spawner(spawner)
        , _combat(combat)
        , _board(board)
    {}

    Engine::Vector2 BunkerPosition() const override { return _board.PlayerPosition(); }
    float EnemySpawnRadius() const override { return _board.EnemySpawnRadius(); }
    Engine::Vector2 DefaultProjectileDirection() const override { return _board.ProjectileDirection(); }
    void ApplyCameraPositionY(float) override {}
    std::optional<Contracts::WorldRect> VisibleWorldRect() const override { return std::nullopt; }
    Contracts::ArenaPointerState ReadPointer() const override { return {}; }
    void CollectLiveEnemies(std::vector<Contracts::ArenaEnemySnapshot>& into) const override
    {
        // The caller's buffer is emptied first, so it can be reused from frame to frame without
        // keeping enemies of the last call. Entries that are null, dead or without a model are
        // left out, so the caller can use Model without a check.
        into.clear();
        for (const auto& enemy : _spawner.ActiveEnemies())
            if (enemy && enemy->IsAlive() && enemy->Model())
                into.push_back(
                    {.InstanceId = enemy->InstanceId(), .Position = enemy->Position(), .Model = enemy->Model()});
    }
    // Finds no target, so whatever asks this arena for an aim gets nothing to shoot at; the Ark
    // run's kills come through ApplyDirectDamage instead.
    std::optional<Contracts::ArenaEnemySnapshot> SelectTarget(AimMode, Engine::Vector2, float) override
    {
        return std::nullopt;
    }
    Engine::Handle<Engine::Transform> EnemyTransform(std::int32_t) const override { return {}; }
    // The cast cuts a fraction off rather than rounding it, so a BaseDamage of 12.9 is dealt as
    // 12.
    std::int32_t ApplyDirectDamage(const std::shared_ptr<EnemyModel>& target, const DamagePayload& payload) override
    {
        // The pulse's raw damage, through the damage command.
        return _combat.ApplyDirectDamage(target, static_cast<std::int32_t>(payload.BaseDamage));
    }
    void SpawnProjectile(const ProjectileSpawnData&) override {}
    bool IsBunkerLanding() const override { return false; }
    std::optional<Engine::Vector2> MuzzlePosition() const override { return std::nullopt; }
    Engine::Handle<Engine::Transform> MuzzleTransform() const override { return {}; }
    void AimMuzzle(Engine::Vector2) override {}
    void PlayMuzzleRecoil() override {}
    Contracts::IVfxService& Effects() override { return _effects; }
    void ShowDamageNumber(std::int32_t, Engine::Vector2, ElementType) override {}
    void GrantBunkerShield(std::int32_t) override {}
    void BoostRandomUnitManaRecovery(float) override {}
    void FillAllUnitsMana() override {}

private:
    EnemySpawnerService& _spawner;
    ICombatService& _combat;
    BoardBounds& _board;
    ::Testing::ArkFakeEffects _effects;
};

// The battle's board with the shipped enemies and stages, the spawner under the Ark's slowdown, the
// normal stage's waves and the Ark's runner and timed modules beside them, as the composition has them.
struct ArkAndStageBattle
{
    // Members are built in the order they are declared, and many take references to ones above
    // them: the scenes need the loop, the session needs the configs, the spawner needs the pool,
    // board, combat and slowdown. Moving a member above something it uses would hand it an object
    // that is not yet constructed.
    Engine::Loop Loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager Scenes{Loop};
    Engine::PhysicsWorld Physics;
    std::shared_ptr<Tavrik::DataExtensions::ConfigsProvider> Configs = Testing::LoadBattleConfigs();
    Tavrik::Services::MessageBrokerService Broker;
    GameSessionModel Session{Configs->GetConfig<PlayerConfig>()};
    Tavrik::Services::CommandService<GameSessionModel> Commands{Session, Broker};
    Tavrik::Services::RngService Rng{Tavrik::Services::RngService::CreateRngData(7)};
    BoardBounds Board{Configs->GetConfig<BoardConfig>()};
    Testing::RecordingCombat Combat{Commands};
    PrefabPoolRegistry<EnemyFacade> Pool;
    // Written by the Ark's module effects and handed by pointer to the spawner that the normal
    // stage also uses. A slowdown still set after an Ark run would therefore still be there for
    // the stage's enemies.
    ArkEnemySlowdownState Slowdown;
    std::shared_ptr<EnemySpawnerService> Spawner =
        std::make_shared<EnemySpawnerService>(Pool, Board, Combat, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, Commands, nullptr, nullptr, &Slowdown);
    // Empty until the constructor body makes it, after the enemy pools have been registered.
    std::shared_ptr<WaveService> Waves;
    WaveBoard ArkBoard{*Configs, *Spawner, Board, nullptr, Rng};
    SpawnerArena Arena{*Spawner, Combat, Board};
    ArkSessionState Ark;
    ::Testing::ArkFakeModules Modules;
    ::Testing::ArkFixtureDeck Deck;
    ArkWaveRunner ArkWaves{{.Configs = *Configs,
                            .MessageBroker = Broker,
                            .Board = ArkBoard,
                            .Arena = Arena,
                            .Session = Ark,
                            .GameSession = Session,
                            .Modules = &Modules}};
    ArkModuleCombatEffectService ArkEffects{{.Session = Ark,
                                             .Modules = &Modules,
                                             .GameSession = Session,
                                             .Commands = Commands,
                                             .MessageBroker = Broker,
                                             .Slowdown = Slowdown,
                                             .Arena = Arena,
                                             .TempCards = Deck.NoChoices}};

    ArkAndStageBattle()
    {
        // Every enemy row gets an inactive template registered under its prefab address, so an
        // enemy of any configured kind has a pool by the time a wave spawns it.
        for (const auto& row : Configs->GetConfigsList<EnemyConfig>())
        {
            auto prefab = Engine::SceneObject::Create("Prefab_" + row.PrefabAddressable);
            prefab->SetActive(false);
            Pool.RegisterPool(row.PrefabAddressable, prefab->AddComponent<EnemyFacade>(), 0);
        }
        Waves = std::make_shared<WaveService>(*Configs, Broker, *Spawner, Rng, Commands, nullptr, Session, Board,
                                              nullptr, nullptr, nullptr);
    }
    ~ArkAndStageBattle()
    {
        // The Ark's effects and both wave services are shut down before the board is emptied, so
        // none of them is still running a wave while its enemies go. The pool is disposed last,
        // once the spawner has despawned what came from it.
        ArkEffects.Stop();
        ArkWaves.Dispose();
        Waves->Dispose();
        Spawner->DespawnAll();
        Pool.Dispose();
    }

    // Called before each stage play and each Ark run. Health lost in an earlier play would
    // otherwise carry over and change the hp value that closes the trace.
    void ResetBunker()
    {
        auto& player = Session.Player();
        player.SetMaxHp(1000);
        player.CurrentHp.SetValue(1000);
        player.IsAlive.SetValue(true);
    }

    // Stage 1 from the same seed for 40 s, every enemy on the board felled each 4 s: what spawned where,
    // what struck the bunker, and how the run stood at its end.
    std::string PlayStage()
    {
        ResetBunker();
        // Without this the second play would continue from wherever the first play and the Ark run
        // had left the shared random source, and its spawns would differ for a reason that has
        // nothing to do with leaked state.
        Rng.Restore(0);
        // The combat keeps recording hits across plays, so the list is emptied to let the trace
        // hold this play's hits alone.
        Combat.BunkerHits.clear();
        Session.Wave().CurrentStageId.SetValue(1);
        Session.Wave().CurrentWaveIndex.SetValue(1);
        Session.Wave().Phase.SetValue(GamePhase::None);
        Session.Wave().ResetForNewStage();
        // Starting comes after the stage, wave index and phase are written, because the Ark run
        // uses the same session and may have left its own values there.
        Waves->StartWave();
        std::ostringstream trace;
        // A fixed step of 1/30 s gives both plays the same sequence of updates. 1200 steps make
        // the 40 s, and felling on every 120th step gives ten rounds, so the trace holds ten lines
        // of positions.
        const float step = 1.0f / 30.0f;
        for (std::int32_t frame = 1; frame <= 1200; ++frame)
        {
            Waves->Update(step);
            Spawner->Update(step);
            if (frame % 120 == 0)
            {
                // Written before the felling below, while the enemies still stand. Positions are
                // rounded to whole hundredths, so 1.234 appears as 123 and a smaller drift may not
                // show.
                for (const auto& enemy : Spawner->ActiveEnemies())
                    if (enemy && enemy->IsAlive())
                        trace << enemy->Model()->ConfigId << "@" << std::lround(enemy->Position().X * 100) << ","
                              << std::lround(enemy->Position().Y * 100) << " ";
                trace << "\n";
                // A plain auto drops any reference, so the loop walks its own object while the
                // commands below kill enemies. Each command deals exactly the health that the
                // enemy has left.
                const auto enemies = Spawner->ActiveEnemies();
                for (const auto& enemy : enemies)
                    if (enemy && enemy->IsAlive())
                        Commands.ExecuteCommand(
                            DamageEnemyCommand{.Target = enemy->Model(), .Damage = enemy->Model()->CurrentHp.Value()});
            }
        }
        for (const auto& hit : Combat.BunkerHits)
            trace << hit.Damage << " ";
        trace << "\nwave " << Session.Wave().CurrentWaveIndex.Value() << " phase "
              << static_cast<int>(Session.Wave().Phase.Value()) << " hp " << Session.Player().CurrentHp.Value()
              << " spawned " << Session.Wave().EnemiesSpawned;
        // Leaves the board empty for whatever is played next; enemies still alive after the last
        // round would otherwise walk into the Ark run or the next play.
        Waves->StopWave();
        Spawner->DespawnAll();
        Spawner->Update(step);
        return trace.str();
    }
};

class ArkRunIsolationTest : public ::testing::Test
{
protected:
    ArkRunIsolationTest()
    {
        // The battle member is already built when this body runs, so its Ark services exist before
        // the three interfaces are bound. They are bound here so that they are in place before any
        // run starts.
        MainInstaller::Bind<Contracts::IGameStatechart>(
            std::static_pointer_cast<Contracts::IGameStatechart>(statechart));
        MainInstaller::Bind<Contracts::IArkProgressService>(
            std::static_pointer_cast<Contracts::IArkProgressService>(progress));
        MainInstaller::Bind<IArkUnitSlotService>(std::static_pointer_cast<IArkUnitSlotService>(deck));
        // These two unit ids are the ones the run's diagnostics are later expected to report as
        // "5,7".
        deck->Equipped = {{.SlotIndex = 0, .UnitId = 5}, {.SlotIndex = 1, .UnitId = 7}};
        ArkStageConfig stage;
        stage.Id = 6001;
        stage.HpCoefficient = 1;
        stage.AttackCoefficient = 1;
        // The three lists go together by position: enemy 1 has count 6 and interval 0.5, enemy 2
        // has count 2 and interval 1.
        stage.EnemyIds = "1|2";
        stage.EnemyCounts = "6|2";
        stage.SpawnIntervals = "0.5|1";
        stage.TimeLimit = 90;
        stage.SpawnRadiusOverride = 6;
        ::Testing::PutArkRows<ArkStageConfig>(*battle.Configs, {stage}, [](const ArkStageConfig& r) { return r.Id; });
    }
    ~ArkRunIsolationTest() override
    {
        // Runs before any member is destroyed, so the locator no longer gives out these three
        // services when they go. The battle is declared first and so destroyed last, after its Ark
        // services have lost their bindings.
        MainInstaller::Clean<Contracts::IGameStatechart>();
        MainInstaller::Clean<Contracts::IArkProgressService>();
        MainInstaller::Clean<IArkUnitSlotService>();
    }

    // An Ark run of stage 1 whose modules pulse every enemy to death and slow them; it ends as the game
    // flow ends it, inside the frame in which the pulse killed the last enemy.
    void PlayArkRun()
    {
        battle.ResetBunker();
        battle.Modules.Set(ArkModuleEffectType::PeriodicEnemyDamage, {5, 100});
        battle.Modules.Set(ArkModuleEffectType::PeriodicEnemySlowdown, {2, 30});
        // The session begins with the id of the row placed by the constructor, and the runner and
        // the effects start only after that, against a session that is already on.
        battle.Ark.Begin(6001);
        battle.Session.Wave().Phase.SetValue(GamePhase::None);
        battle.ArkWaves.StartWave();
        battle.ArkEffects.Start();
        bool ended = false;
        // The flag is set before anything is stopped, so a further death message arriving during
        // the shutdown returns at once and the run ends a single time.
        auto endRun = [this, &ended] {
            if (ended)
                return;
            ended = true;
            battle.Ark.End();
            battle.ArkEffects.Stop();
            battle.ArkWaves.StopWave();
        };
        const Engine::LifetimeToken owner;
        // The death of the last enemy so far is not enough: between spawns the board can be empty
        // while more enemies are due, so the runner must also report the stage as cleared.
        battle.Broker.Subscribe<EnemyDiedMessage>({owner, [this, &endRun](const EnemyDiedMessage&) {
                                                       if (battle.Session.Wave().Phase.Value() == GamePhase::Fighting &&
                                                           battle.Session.Wave().EnemiesAlive.Value() < 1 &&
                                                           battle.ArkWaves.IsStageCleared())
                                                           endRun();
                                                   }});
        const float step = 1.0f / 30.0f;
        // Gives up after 900 steps, which is 30 s of play, so a run that never ends fails the
        // assertion below instead of looping forever.
        for (std::int32_t frame = 0; frame < 900 && !ended; ++frame)
        {
            battle.ArkWaves.Update(step);
            // The pulse fells enemies in this call, so the handler above can stop the effects
            // service from inside the service's own Update.
            battle.ArkEffects.Update(step);
            battle.Spawner->Update(step);
        }
        // The handler refers to locals of this method, so it is removed before the assertion,
        // which may return early and leave it pointing at variables that are gone.
        battle.Broker.Unsubscribe<EnemyDiedMessage>(owner);
        // A failed ASSERT leaves this helper but not the test that called it, so the caller's
        // checks still run.
        ASSERT_TRUE(ended);
        // Comparing the whole list also catches a second commit of the same stage.
        EXPECT_EQ(progress->Commits, std::vector<std::int32_t>{6001});
        EXPECT_EQ(battle.Ark.RunDiagnostics().EndReason, "clear");
        EXPECT_EQ(battle.Ark.RunDiagnostics().EquippedUnits, "5,7");
        EXPECT_FALSE(battle.Ark.IsActive());
        battle.Spawner->DespawnAll();
        battle.Spawner->Update(step);
    }

    ArkAndStageBattle battle;
    std::shared_ptr<::Testing::ArkFakeStatechart> statechart = std::make_shared<::Testing::ArkFakeStatechart>();
    std::shared_ptr<::Testing::ArkFakeProgress> progress = std::make_shared<::Testing::ArkFakeProgress>();
    std::shared_ptr<::Testing::ArkFixtureDeck> deck = std::make_shared<::Testing::ArkFixtureDeck>();
};

// The traces are compared as whole strings, so a change in any logged position, bunker hit, wave,
// phase, hp or spawn count is enough to fail.
TEST_F(ArkRunIsolationTest, ANormalBattleAfterAnArkBattlePlaysExactlyAsBeforeIt)
{
    const auto before = battle.PlayStage();
    ASSERT_NE(before.find("spawned"), std::string::npos);
    PlayArkRun();
    // Checked before the second play, so a slowdown that was left on is reported by itself and not
    // merely as a differing trace.
    EXPECT_FLOAT_EQ(battle.Slowdown.SpeedMultiplier(), 1);
    const auto after = battle.PlayStage();
    EXPECT_EQ(after, before);
}

// Covers the shutdown in the middle of an update: once the session has ended, the rest of that
// update must not put the slowdown back or turn the clear into a defeat.
TEST_F(ArkRunIsolationTest, APulseThatKillsTheLastEnemyEndsTheRunWithTheRunStillGoingUpToIt)
{
    PlayArkRun();
    // The run ended inside the pulse's frame; the slowdown that the same frame would have set is gone.
    EXPECT_FLOAT_EQ(battle.Slowdown.SpeedMultiplier(), 1);
    EXPECT_EQ(statechart->Defeats, 0);
    EXPECT_EQ(battle.Session.Wave().EnemiesAlive.Value(), 0);
}

} // namespace
} // namespace Quellmark::Modes
