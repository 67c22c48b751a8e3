/*
 * Ends a stage from inside five different kinds of hit and checks that nothing of the run stays
 * behind. EndingRun joins the battle services over one broker and session: a hit goes through
 * Combat, the death is published, and the handler for that message calls EndRun while the service
 * that dealt the hit is still inside its Update. Each case builds a new EndingRun, calls
 * StartWithVictim, strikes, and lets RunToTheEnd tick the frames. The checks then compare the
 * services' own lists with the pools, so an object that left a list without going back to its pool
 * is caught too.
 */
#include "enemies/EnemyBattleFixture.h"
#include "units/UnitBoardFixture.h"

#include "game/battle/core/CombatSessionCleanupRegistry.h"
#include "game/battle/damage/CombatService.h"
#include "game/battle/debuffs/DebuffService.h"
#include "game/battle/enemies/EnemySpawnerService.h"
#include "game/battle/skills/objects/MineFacade.h"
#include "game/battle/skills/objects/MineService.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/battle/skills/projectiles/ProjectileService.h"
#include "game/battle/units/ActiveUnit.h"
#include "game/battle/units/IUnitSkillBehaviour.h"
#include "game/contracts/IDamageProviders.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/spawn/SkillSpawnRecords.h"
#include "game/data/types/DamagePayload.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quellmark {
namespace {

constexpr std::int32_t Grub = 1;
constexpr std::int32_t Hopper = 7;
constexpr std::int32_t Priest = 6;

// The same default roll answers every skill, so no result in these tests hangs on chance.
class NoCriticals final : public Contracts::ICriticalProvider
{
public:
    Contracts::CriticalRoll RollCritical(SkillId, std::int32_t) override { return {}; }
};

// A hit that kills whatever it lands on.
DamagePayload Lethal(std::int32_t sourceUnitConfigId = 0)
{
    // The damage of 1e7 is meant to dwarf any enemy's hit points; the config id names the unit
    // that dealt it and stays 0 for shots and mines.
    return DamagePayload::ForUnitAttack(1e7f, ElementType::None, 1.0f, sourceUnitConfigId, true, true, false);
}

// A unit skill whose cast strikes through the damage pipeline.
class StrikingBehaviour final : public IUnitSkillBehaviour
{
public:
    // Left empty, a cast does nothing. The unit cast case fills it in after the service is built,
    // which works because the service is handed this same object.
    std::function<void(const std::shared_ptr<ActiveUnit>&)> OnCast;

    // Has to equal the skill type given to the Priest row in EndingRun's constructor, since that
    // row is the unit the case summons.
    UnitSkillType Type() const override { return UnitSkillType::MindControl; }
    void Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>&) override
    {
        if (OnCast)
            OnCast(unit);
    }
};

// The stage's one wave has nothing of its own to spawn; its one counted enemy is the victim, and the
// kill that leaves no counted enemy ends the stage.
const std::string StageRows = R"({"_configs":[{"Id":1,"StageId":1,"WaveIndex":1,"EnemyIds":"","SpawnWeights":"",
    "EnemyCount":0,"SpawnInterval":1,"WaveDuration":600,"HpMultiplier":1,"DamageMultiplier":1,"SpeedMultiplier":1,
    "MineralMultiplier":1}]})";

// The battle services of the field with the real damage pipeline between them, ticked in the battle's
// order. The run ends the way the game ends it, from inside the hit: the stage is over once the last
// counted enemy dies, and lost once the bunker falls.
struct EndingRun
{
    // The order of these members matters: C++ builds them as declared and destroys them in
    // reverse, and the later services are constructed from the earlier ones. Combat needs Battle
    // and Criticals, Spawner needs Combat and Debuffs, and Waves, Projectiles and Mines need
    // Spawner.
    Testing::EnemyBattle Battle{StageRows};
    NoCriticals Criticals;
    CombatService Combat{Battle.Commands, nullptr, Criticals, nullptr, nullptr,
                         nullptr,         nullptr, nullptr,   nullptr, nullptr};
    DebuffService Debuffs{Combat, nullptr, nullptr, nullptr};
    std::shared_ptr<EnemySpawnerService> Spawner =
        std::make_shared<EnemySpawnerService>(Battle.Pool, Battle.Board, Combat, &Debuffs, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, Battle.Commands, nullptr, nullptr, nullptr);
    WaveService Waves{*Battle.Configs, Battle.Broker, *Spawner, Battle.Rng, Battle.Commands, nullptr,
                      Battle.Session,  Battle.Board,  nullptr,  nullptr,    nullptr};
    PrefabPoolRegistry<ProjectileFacade> ProjectilePool;
    std::shared_ptr<ProjectileService> Projectiles = std::make_shared<ProjectileService>(
        ProjectilePool, Combat, nullptr, nullptr, &Debuffs, *Spawner, 20, *Battle.Configs, &Battle.Board, nullptr);
    PrefabPoolRegistry<MineFacade> MinePool;
    std::shared_ptr<MineService> Mines =
        std::make_shared<MineService>(MinePool, Combat, nullptr, nullptr, &Debuffs, *Spawner);
    PrefabPoolRegistry<UnitFacade> UnitPool;
    ::Testing::ToastLog Toasts;
    ::Testing::KeyTexts Texts;
    ::Testing::FixedRng UnitRng;
    std::shared_ptr<StrikingBehaviour> Striker = std::make_shared<StrikingBehaviour>();
    std::shared_ptr<UnitService> Units;
    CombatSessionCleanupRegistry Cleanup;
    // One token keys both subscriptions, and the destructor uses it to take both back.
    Engine::LifetimeToken Listener;
    Engine::Handle<EnemyFacade> Victim;
    // Counts the entries into EndRun and is never reset, so a run that ends twice shows as 2.
    int Ends = 0;

    EndingRun()
    {
        // The keys "P" and "Mine" are the addresses that Shot and Mine ask for, so the pools must
        // hold them before the first strike.
        Sample(ProjectilePool, "P")->SetHitGeometry({.Radius = 0.5f});
        Sample(MinePool, "Mine");
        Sample(UnitPool, "units/Test")->Owner().AddComponent<StationedMovementComponent>();
        UnitConfig priest = ::Testing::MakeUnit(Priest, UnitSkillType::MindControl);
        Battle.Configs->AddConfigs<UnitConfig>([](const UnitConfig& row) { return row.Id; }, std::vector{priest});
        Battle.Configs->AddConfigs<UnitSpawnOffsetConfig>([](const UnitSpawnOffsetConfig& row) { return row.Id; },
                                                          std::vector{UnitSpawnOffsetConfig{.Id = 1, .OffsetY = -1}});
        UnitServiceDependencies deps{.Configs = *Battle.Configs,
                                     .EnemySpawner = *Spawner,
                                     .Combat = Combat,
                                     .SessionCommands = Battle.Commands,
                                     .Rng = UnitRng,
                                     .Toasts = Toasts,
                                     .Localization = Texts,
                                     .Session = Battle.Session,
                                     .Board = Battle.Board,
                                     .UnitPool = UnitPool,
                                     .MessageBroker = &Battle.Broker,
                                     .Debuffs = &Debuffs,
                                     .DamageTexts = nullptr,
                                     .Relics = nullptr,
                                     .StatsResolver = nullptr,
                                     .SubSkills = nullptr,
                                     .Vfx = nullptr,
                                     .TutorialGuard = nullptr,
                                     .ShadowClones = nullptr,
                                     .SubSkillStats = nullptr,
                                     .Camera = nullptr,
                                     .RowOverrides = nullptr,
                                     .Traits = nullptr,
                                     .MatchedWeapons = nullptr,
                                     .Behaviours = {[this](IUnitSkillEngine&) { return Striker; }},
                                     .Projectiles = nullptr};
        Units = std::make_shared<UnitService>(std::move(deps));
        Units->SetSpawnPresentationEnabled(false);
        // Waves is not in this registry; EndRun stops it and the destructor disposes of it by
        // separate calls.
        Cleanup.Register(Projectiles);
        Cleanup.Register(Mines);
        Cleanup.Register(Spawner);
        Cleanup.Register(Units);

        // The victim is the only counted enemy, so its death takes the count from 1 to 0 and ends
        // the run, although the two bystanders still live. The phase check keeps a death outside
        // the fighting phase from ending it, including any that follow once the wave has been
        // stopped.
        Battle.Broker.Subscribe<EnemyDiedMessage>({Listener, [this](const EnemyDiedMessage&) {
                                                       const auto& wave = Battle.Session.Wave();
                                                       if (wave.Phase.Value() == GamePhase::Fighting &&
                                                           wave.EnemiesAlive.Value() <= 0)
                                                           EndRun();
                                                   }});
        Battle.Broker.Subscribe<PlayerDiedMessage>({Listener, [this](const PlayerDiedMessage&) { EndRun(); }});
    }

    ~EndingRun()
    {
        // Unsubscribing comes first, so that no message published during the teardown can call
        // EndRun on a half-dismantled run. After a run that ended, this is at least the second
        // CleanupAll, so the services must bear being cleaned when already empty. The pools go
        // last, after the services that drew from them.
        Battle.Broker.Unsubscribe<EnemyDiedMessage>(Listener);
        Battle.Broker.Unsubscribe<PlayerDiedMessage>(Listener);
        Waves.Dispose();
        Cleanup.CleanupAll();
        ProjectilePool.Dispose();
        MinePool.Dispose();
        UnitPool.Dispose();
    }

    template <typename T>
    Engine::Handle<T> Sample(PrefabPoolRegistry<T>& pool, const std::string& key)
    {
        // The sample is switched off, so it takes no part in the battle itself and serves only as
        // the pool's pattern. The returned view lets the caller finish setting it up, as the
        // projectile's hit radius is set, before anything is spawned.
        auto sample = Engine::SceneObject::Create("Sample " + key);
        sample->SetActive(false);
        auto view = sample->AddComponent<T>();
        pool.RegisterPool(key, view, 2);
        return view;
    }

    // The gameplay exit, called from inside the hit that ended the run.
    void EndRun()
    {
        // Runs on the call stack of the hit, so the service that dealt it goes on with its walk
        // after this returns. Wave and units are stopped before the registry empties the services.
        ++Ends;
        Waves.StopWave();
        Units->StopService();
        Cleanup.CleanupAll();
    }

    // Into the stage's wave, with one counted enemy of the given kind at the given place and two
    // bystanders that the wave does not count.
    void StartWithVictim(std::int32_t enemyId, Engine::Vector2 at)
    {
        // Stage 1 and wave 1 select the single row of StageRows; StartWave reads the session, so
        // both are set before it.
        auto& wave = Battle.Session.Wave();
        wave.CurrentStageId.SetValue(1);
        wave.CurrentWaveIndex.SetValue(1);
        wave.Phase.SetValue(GamePhase::None);
        Waves.StartWave();
        Units->StartService();
        // Only the wave's clock moves here, by 52 * 0.1 = 5.2 seconds, far short of the wave's
        // 600; the other services stand still until Frame is called.
        for (int frame = 0; frame < 52; ++frame)
            Waves.Update(0.1f);
        ASSERT_EQ(wave.Phase.Value(), GamePhase::Spawning);
        Waves.SpawnTrackedEnemy(enemyId, 1);
        // Taken before the bystanders are spawned, because they are added behind the victim and
        // would then be at the back.
        Victim = Spawner->ActiveEnemies().back();
        Victim->SetPosition(at);
        // Both start at y -5, while the cases strike at y 0 or above, so the strikes are not aimed
        // at them.
        for (const Engine::Vector2 place : {Engine::Vector2{-5, -5}, Engine::Vector2{5, -5}})
            Spawner->SpawnEnemy(Battle.Data(Grub), place, false);
    }

    void Frame(float deltaTime)
    {
        Waves.Update(deltaTime);
        Units->Update(deltaTime);
        Projectiles->Update(deltaTime);
        Mines->Update(deltaTime);
        Spawner->Update(deltaTime);
        Battle.Loop.RunFrames(1);
    }

    // Frames until the run has ended, and some after.
    void RunToTheEnd()
    {
        // The limit of 600 frames, 10 seconds at a rate of 60, stops a run that never ends; Ends
        // is then 0 and the test fails. The ten frames after the end give a second ending, or an
        // object spawned too late, the time to show up.
        const float step = 1.0f / static_cast<float>(Battle.Loop.TargetFrameRate());
        for (int frame = 0; frame < 600 && Ends == 0; ++frame)
            Frame(step);
        for (int frame = 0; frame < 10; ++frame)
            Frame(step);
    }
};

ProjectileSpawnData Shot(Engine::Vector2 direction)
{
    ProjectileSpawnData shot;
    shot.SkillConfigId = 201;
    shot.ElementId = "Ice";
    shot.Damage = Lethal();
    shot.Speed = 10;
    shot.Direction = direction;
    shot.ProjectilePrefabAddressable = "P";
    return shot;
}

// Triggers within 0.5 and harms within 1. Mines at {0, 3} and {0, 3.2} both have a victim at {0,
// 3} in reach, at distances 0 and 0.2, while one at {3, 0} does not.
MineSpawnData Mine(Engine::Vector2 at)
{
    MineSpawnData mine;
    mine.Position = at;
    mine.Damage = Lethal();
    mine.AreaRadius = 1;
    mine.TriggerRadius = 0.5f;
    mine.Lifetime = 10;
    mine.MinePrefabAddressable = "Mine";
    return mine;
}

// Whatever kind of hit ends the stage, it ends inside that hit, while the services are walking their
// lists with more objects still to come; every list is emptied once, after its walk, and nothing of the
// run is left on the field.
TEST(RunEndingHitTest, AStageEndedByAnyKindOfHitLeavesTheFieldEmpty)
{
    struct Case
    {
        const char* Name;
        std::int32_t Victim;
        Engine::Vector2 At;
        // A plain function pointer, so the lambdas below can capture nothing and get all they need
        // from the run passed in.
        void (*Strike)(EndingRun&);
    };
    const Case cases[] = {
        {"projectile",
         Grub,
         {0, 3},
         [](EndingRun& run) {
             // The upward shot kills the victim; the sideways one is still in flight at that
             // moment and must be cleared by the ending.
             run.Projectiles->SpawnProjectile(Shot({0, 1}));
             run.Projectiles->SpawnProjectile(Shot({1, 0}));
         }},
        {"area",
         Grub,
         {0, 3},
         [](EndingRun& run) {
             run.Mines->PlaceMine(Mine({0, 3}));
             run.Mines->PlaceMine(Mine({0, 3.2f}));
             run.Mines->PlaceMine(Mine({3, 0}));
         }},
        {"burn tick",
         Grub,
         {0, 6},
         [](EndingRun& run) {
             // With one hit point left, a small burn tick is enough, and the death comes out of
             // the debuff's tick, with no shot or mine involved.
             run.Victim->Model()->CurrentHp.SetValue(1);
             run.Debuffs.ApplyDebuff(*run.Victim->Model(), DebuffType::Burn, 5, 10, run.Victim->Position());
         }},
        {"unit cast",
         Grub,
         {0, 6},
         [](EndingRun& run) {
             // The cast ignores the target handed to Execute and strikes the victim, with the
             // casting unit as the source. OnCast is set before the summon, so no cast can find it
             // empty.
             run.Striker->OnCast = [&run](const std::shared_ptr<ActiveUnit>& unit) {
                 run.Combat.ApplyDirectDamage(run.Victim->Model(), Lethal(unit->ConfigId));
             };
             run.Units->Summon(Priest);
             run.Projectiles->SpawnProjectile(Shot({1, 0}));
         }},
        {"bunker death",
         Hopper,
         {0, 1.1f},
         [](EndingRun& run) {
             // One hit point makes the first blow on the bunker fatal. The second Hopper stands
             // equally near, at 1.1, so another attacker is at hand when the run is lost.
             run.Battle.Session.Player().CurrentHp.SetValue(1);
             run.Spawner->SpawnEnemy(run.Battle.Data(Hopper), {1.1f, 0}, false);
             run.Projectiles->SpawnProjectile(Shot({-1, 0}));
         }},
    };
    for (const Case& c : cases)
    {
        EndingRun run;
        run.StartWithVictim(c.Victim, c.At);
        c.Strike(run);
        run.RunToTheEnd();
        EXPECT_EQ(run.Ends, 1) << c.Name;
        // Hopper is the victim only in the bunker case, so it doubles as the mark of a lost run; a
        // new case that kills a Hopper to clear the stage would need another mark.
        EXPECT_EQ(run.Battle.Session.Player().IsAlive.Value(), c.Victim != Hopper) << c.Name << ": cleared or lost";
        EXPECT_TRUE(run.Spawner->ActiveEnemies().empty()) << c.Name;
        EXPECT_EQ(run.Battle.Pool.SpawnedCount(), 0u) << c.Name;
        // Fading projectiles are counted apart from the active ones, so both numbers must be zero.
        EXPECT_EQ(run.Projectiles->ActiveCount() + run.Projectiles->FadingCount(), 0u) << c.Name;
        EXPECT_EQ(run.ProjectilePool.SpawnedCount(), 0u) << c.Name;
        EXPECT_TRUE(run.Mines->ActiveMines().empty()) << c.Name;
        EXPECT_EQ(run.MinePool.SpawnedCount(), 0u) << c.Name;
        EXPECT_TRUE(run.Units->ActiveUnits().empty()) << c.Name;
        EXPECT_EQ(run.UnitPool.SpawnedCount(), 0u) << c.Name;
    }
}

} // namespace
} // namespace Quellmark
