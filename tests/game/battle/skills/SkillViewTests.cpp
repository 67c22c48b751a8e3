/*
 * Fires skills and skill objects at a ring of enemies in a window, saves pictures of them and
 * checks hits, live objects and pool counts. The fixture reads the config tables through the
 * catalog and builds a Stage, whose pools are filled from the skill rows and whose services draw
 * from those pools. A frame steps the firing service first, then the stage, and then, where a
 * picture matters, the loop. Enemies, combat, session and random numbers belong to the fixture and
 * are shared by all that runs in one test, so tests empty the slots or clear the stage between
 * skills.
 */
#include "support/ScreenTest.h"

#include "engine/assets/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/RngService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/effects/EffectTemplates.h"
#include "game/battle/effects/LaserLineFacade.h"
#include "game/battle/effects/LaserVfxService.h"
#include "game/battle/effects/ParticleEffectFacade.h"
#include "game/battle/effects/VfxService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/EnemyTemplates.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/skills/SkillService.h"
#include "game/battle/skills/objects/ExpandingAoEService.h"
#include "game/battle/skills/objects/GroundZoneFacade.h"
#include "game/battle/skills/objects/GroundZoneService.h"
#include "game/battle/skills/objects/IcicleFacade.h"
#include "game/battle/skills/objects/IcicleProjectileService.h"
#include "game/battle/skills/objects/MineFacade.h"
#include "game/battle/skills/objects/MineService.h"
#include "game/battle/skills/objects/PsionicStormFacade.h"
#include "game/battle/skills/objects/PsionicStormService.h"
#include "game/battle/skills/objects/RocketMissileService.h"
#include "game/battle/skills/objects/SpinningShurikenService.h"
#include "game/battle/skills/patterns/AttackPatternRegistry.h"
#include "game/battle/skills/patterns/SkillPatterns.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/battle/skills/projectiles/ProjectileService.h"
#include "game/battle/skills/views/CircleAreaVfxFacade.h"
#include "game/battle/skills/views/SkillElements.h"
#include "game/contracts/ISkillResearchService.h"
#include "game/contracts/SkillEffectComposer.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/configs/SkillResearchConfigs.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/data/support/MessageLog.h"
#include "game/platform/pools/PrefabPoolRegistry.h"

#include "game/battle/skills/ListedEnemies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numbers>
#include <set>

namespace Quellmark {
namespace {

// Lands every hit without hurting, so that the picture keeps its enemies.
class HarmlessCombat final : public ICombatService
{
public:
    // Counts calls of the four direct damage overloads without looking at the target, so repeated
    // hits on one enemy all add up. Enemy attacks are not counted.
    int Hits = 0;
    // The comma expression counts the hit first and then reports 1 damage, so the caller sees a
    // hit that landed although no health changed.
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, std::int32_t) override { return ++Hits, 1; }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, std::int32_t, std::optional<ElementType>) override
    {
        return ++Hits, 1;
    }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, const AttackContext&) override { return ++Hits, 1; }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, const DamagePayload&) override { return ++Hits, 1; }
    void ApplyEnemyAttack(std::int32_t, Engine::Vector2, BunkerAttackerInfo) override {}
    std::int32_t ApplyEnemyVsEnemyAttack(std::shared_ptr<EnemyModel>, std::int32_t, std::int32_t) override { return 0; }
};

// The research nodes of the content, with some of them learned, each giving its bonus as the research
// service composes it.
class LearnedNodes final : public Contracts::ISkillResearchService
{
public:
    // What is learned is fixed here: the research and reset calls below refuse, so a test chooses
    // its nodes once, at construction.
    LearnedNodes(std::vector<SkillResearchNodeConfig> nodes, std::set<std::int32_t> learned)
        : _nodes(std::move(nodes))
        , _learned(std::move(learned))
    {}
    std::int32_t MaxPoints() const override { return 0; }
    std::int32_t UsedPoints() const override { return 0; }
    std::int32_t RemainingPoints() const override { return 0; }
    std::int32_t ResetCost() const override { return 0; }
    const std::vector<SkillResearchNodeConfig>& GetNodes() const override { return _nodes; }
    bool IsAcquired(std::int32_t nodeId) const override { return _learned.contains(nodeId); }
    bool HasAnyAcquired() const override { return !_learned.empty(); }
    bool CanResearch(std::int32_t, SkillResearchBlockReason*) const override { return false; }
    bool TryResearch(std::int32_t) override { return false; }
    Contracts::SkillResearchBulkPlan GetBulkPlan(std::int32_t) override { return {}; }
    bool TryResearchBulk(std::int32_t) override { return false; }
    bool TryResetAll() override { return false; }
    void ConsumeForcedResetNotice() override {}
    // Starts from the identity bonus and applies, in table order, each learned node that targets
    // this skill. A skill with no learned node gets the identity back, so one object can serve
    // several skills at once.
    Contracts::SkillResearchBonus GetBonus(std::int32_t skillConfigId) const override
    {
        auto bonus = Contracts::SkillResearchBonus::Identity();
        for (const auto& row : _nodes)
            if (row.TargetSkillId == skillConfigId && IsAcquired(row.Id))
                Contracts::SkillEffectComposer::Apply(bonus, row.EffectParam, row.EffectOp, row.ValueA, row.ValueB,
                                                      row.ValueC, row.SizeMultiplier, row.DamageMultiplier);
        return bonus;
    }
    float GetElementDamagePercent(ElementType) const override { return 0; }
    std::string BuildDescription(const SkillResearchNodeConfig&) const override { return {}; }

private:
    std::vector<SkillResearchNodeConfig> _nodes;
    // An id without a row in `_nodes` counts as acquired but adds nothing to a bonus.
    std::set<std::int32_t> _learned;
};

class SkillViewTest : public Testing::ScreenTest
{
protected:
    // GoogleTest calls this once for the whole suite, so the tests share one window.
    static void SetUpTestSuite() { OpenWindow("skill views"); }

    // GoogleTest builds a new fixture for every test, so these registrations run before each test
    // loads its first template.
    SkillViewTest()
    {
        EnemyTemplates::Register();
        RegisterSkillElements();
        EffectTemplates::Register();
    }

    // Gives the component of a fresh instance of the template, to be used as the sample a pool is
    // registered with. The handle is empty when the load brings no template, which callers can
    // test for.
    template <typename T>
    Engine::Handle<T> Sample(const std::string& address)
    {
        auto load = catalog->LoadAsync<Engine::Template>(address);
        // The load is asynchronous and its result is read right after, so the loop gets a few
        // frames to finish it.
        loop.RunFrames(3);
        if (!load.Result())
            return {};
        auto object = load.Result()->Instantiate();
        // The instance serves only as a sample and is switched off, so that it takes no part in
        // the scene.
        object->SetActive(false);
        return object->GetComponent<T>();
    }

    // Registers the table in two stores: a local one, from which the returned list is read, and
    // the fixture's `configs`, which the projectile and skill services are given. A test that
    // fires skills from the table therefore calls this before its services run.
    std::vector<SkillConfig> Rows()
    {
        auto table = catalog->LoadAsync<Engine::JsonValue>("Configs/SkillConfigs");
        loop.RunFrames(2);
        Tavrik::DataExtensions::ConfigsProvider store;
        ConfigTables::AssetFromJson("SkillConfigs", table.Result().Get().get())->RegisterTo(store);
        ConfigTables::AssetFromJson("SkillConfigs", table.Result().Get().get())->RegisterTo(configs);
        return store.GetConfigsList<SkillConfig>();
    }

    std::vector<SkillResearchNodeConfig> ResearchNodes()
    {
        auto table = catalog->LoadAsync<Engine::JsonValue>("Configs/SkillResearchNodeConfigs");
        loop.RunFrames(2);
        // The nodes stay out of the fixture's `configs`; they reach the skills through the
        // research service that a test builds from the returned list.
        Tavrik::DataExtensions::ConfigsProvider store;
        ConfigTables::AssetFromJson("SkillResearchNodeConfigs", table.Result().Get().get())->RegisterTo(store);
        return store.GetConfigsList<SkillResearchNodeConfig>();
    }

    // Puts an enemy into the scene and into `spawner`, the list through which the services find
    // their targets. The template must exist, as the load result is used without a fallback.
    Engine::Handle<EnemyFacade> AddEnemy(const std::string& address, Engine::Vector2 at)
    {
        auto load = catalog->LoadAsync<Engine::Template>(address);
        loop.RunFrames(3);
        auto object = load.Result()->Instantiate();
        object->Transform().SetPosition({at.X, at.Y, 0});
        auto enemy = object->GetComponent<EnemyFacade>();
        ScaledEnemyData data;
        data.Hp = 1000000;
        data.VisualScale = 1;
        enemy->OnSpawn(data);
        // The id is taken before the enemy joins the list, so ids start at 1 and run on without
        // gaps: the ninth enemy gets 9.
        enemy->SetInstanceId(static_cast<std::int32_t>(spawner.Enemies.size()) + 1);
        // The transform was set directly, so the physics position has to be brought in line with
        // it.
        enemy->SyncPhysicsPosition();
        spawner.Enemies.push_back(enemy);
        return enemy;
    }

    Engine::PhysicsWorld physics;
    Tavrik::DataExtensions::ConfigsProvider configs;
    SkillTesting::ListedEnemies spawner;
    // Shared by all skills of a test, so its count only grows; to judge one skill, compare with
    // the count from before it fired.
    HarmlessCombat combat;
    Testing::MessageLog log;
    GameSessionModel session{PlayerConfig{.MaxHp = 100}};
    // Built from a fixed number, so that random choices repeat from run to run.
    Tavrik::Services::RngService rng{Tavrik::Services::RngService::CreateRngData(9)};
    BoardBounds board{BoardConfig{.EnemySpawnRadius = 12, .ProjectileDirectionY = 1, .DespawnDistance = 20}};

    // Every template the rows name, in the pool of its kind, and the services that draw with them.
    struct Stage
    {
        // Members are destroyed in reverse order, so the pools declared first outlive the services
        // and patterns that were given references to them. Keep the pools on top.
        PrefabPoolRegistry<ProjectileFacade> Projectiles;
        PrefabPoolRegistry<CircleAreaVfxFacade> Circles;
        PrefabPoolRegistry<MineFacade> Mines;
        PrefabPoolRegistry<GroundZoneFacade> Zones;
        PrefabPoolRegistry<LaserLineFacade> Lasers;
        PrefabPoolRegistry<ParticleEffectFacade> Effects;
        std::unique_ptr<VfxService> Vfx;
        std::unique_ptr<ProjectileService> Flying;
        std::unique_ptr<MineService> MineObjects;
        std::unique_ptr<GroundZoneService> ZoneObjects;
        std::unique_ptr<ExpandingAoEService> Rings;
        std::unique_ptr<LaserVfxService> Beams;
        AttackPatternRegistry Patterns{18};
        SkillService::Services Services;

        // The skill objects step before the effects and beams, so an effect started by a hit in
        // this frame gets its first step in the same frame.
        void Update(float deltaTime)
        {
            Flying->Update(deltaTime);
            MineObjects->Update(deltaTime);
            ZoneObjects->Update(deltaTime);
            Rings->Update(deltaTime);
            Vfx->Update(deltaTime);
            Beams->Update(deltaTime);
        }
        // Empties the stage's own services but knows nothing of a SkillService or of services a
        // test made itself; those have to be stopped by the test.
        void Clear()
        {
            Flying->DespawnAll();
            MineObjects->DespawnAll();
            ZoneObjects->DespawnAll();
            Rings->DespawnAll();
            Vfx->DespawnAll();
            Beams->DespawnAll();
        }
    };

    // An empty key, or one that yields no particle effect, is passed over without failing. A test
    // that depends on an effect has to check for it separately.
    void RegisterEffect(Stage& stage, const std::string& key)
    {
        if (!key.empty())
            if (auto effect = Sample<ParticleEffectFacade>(key))
                stage.Effects.RegisterPool(key, effect, 4);
    }

    std::unique_ptr<Stage> MakeStage(const std::vector<SkillConfig>& rows)
    {
        // Made on the heap because the services below are given references and pointers into the
        // stage: handing the unique_ptr back leaves the pools where they are, while moving the
        // stage itself would not.
        auto stage = std::make_unique<Stage>();
        for (const auto& row : rows)
        {
            const auto& projectile = row.ProjectilePrefabAddressable;
            // A mine row uses its projectile address for the mine object, so that address goes to
            // the mine pool with another component type. Other rows may have no projectile and are
            // then skipped.
            if (row.AttackPattern == AttackPattern::Mine)
                stage->Mines.RegisterPool(projectile, Sample<MineFacade>(projectile), 4);
            else if (!projectile.empty())
                stage->Projectiles.RegisterPool(projectile, Sample<ProjectileFacade>(projectile), 4);
            // This pattern's area address names a circle facade rather than a particle effect, so
            // it must not go through `RegisterEffect`, which would find no such component and drop
            // it.
            if (row.AttackPattern == AttackPattern::BaseCenteredCircleAoE)
                stage->Circles.RegisterPool(row.AreaEffectAddressable,
                                            Sample<CircleAreaVfxFacade>(row.AreaEffectAddressable), 1);
            else
                RegisterEffect(*stage, row.AreaEffectAddressable);
            // The area address is also a stem here: an address "ring" adds "ring_01", "ring_02"
            // and "ring_03" beside "ring" itself.
            if (row.AttackPattern == AttackPattern::ExpandingCircleAoE)
                for (const char* suffix : {"_01", "_02", "_03"})
                    RegisterEffect(*stage, row.AreaEffectAddressable + suffix);
            RegisterEffect(*stage, row.ImpactEffectAddressable);
            if (row.AttackPattern == AttackPattern::MeteorShower)
                RegisterEffect(*stage, row.TrailEffectAddressable);
        }
        // These templates are reached by fixed keys instead of a row's addresses, so they are
        // registered even for an empty list of rows.
        RegisterEffect(*stage, std::string(AddressableKeys::PiercingLaserStartVfx));
        const auto zone = AddressableKeys::GroundZone("Ice");
        stage->Zones.RegisterPool(zone, Sample<GroundZoneFacade>(zone), 2);
        const auto laser = std::string(AddressableKeys::LaserLineVfx);
        stage->Lasers.RegisterPool(laser, Sample<LaserLineFacade>(laser), 4);

        // Comes before the other services, since they are given its raw pointer.
        stage->Vfx = std::make_unique<VfxService>(stage->Effects, nullptr);
        stage->Flying = std::make_unique<ProjectileService>(stage->Projectiles, combat, stage->Vfx.get(), nullptr,
                                                            nullptr, spawner, 20, configs, &board, nullptr);
        stage->MineObjects =
            std::make_unique<MineService>(stage->Mines, combat, stage->Vfx.get(), nullptr, nullptr, spawner);
        stage->ZoneObjects =
            std::make_unique<GroundZoneService>(stage->Zones, combat, stage->Vfx.get(), nullptr, nullptr, spawner);
        // The zone service did not exist yet when the projectile service was built, so it is
        // handed over afterwards.
        stage->Flying->SetGroundZoneService(stage->ZoneObjects.get());
        stage->Rings = std::make_unique<ExpandingAoEService>(combat, nullptr, nullptr, &rng, stage->Vfx.get(), nullptr);
        stage->Beams = std::make_unique<LaserVfxService>(stage->Lasers);
        // Needs the ring, beam and effect services to exist already, as their raw pointers are
        // passed here.
        RegisterSkillPatterns(stage->Patterns, {.CircleAreaVfxPool = stage->Circles,
                                                .ProjectilePool = stage->Projectiles,
                                                .LaserPool = stage->Lasers,
                                                .ExpandingAoEs = stage->Rings.get(),
                                                .LaserVfx = stage->Beams.get(),
                                                .Vfx = stage->Vfx.get()});
        // A reference, so the settings land in the stage. `SkillResearch` is not set here; the
        // research tests fill it in before they build their SkillService.
        auto& services = stage->Services;
        services.Configs = &configs;
        services.Projectiles = stage->Flying.get();
        services.Mines = stage->MineObjects.get();
        services.GroundZones = stage->ZoneObjects.get();
        services.Vfx = stage->Vfx.get();
        services.EnemySpawner = &spawner;
        services.MessageBroker = &log;
        services.Combat = &combat;
        services.Rng = &rng;
        services.GameSession = &session;
        services.Board = &board;
        services.Patterns = &stage->Patterns;
        return stage;
    }

    void AddRingOfEnemies()
    {
        const std::vector<std::string> enemies{"battle/enemies/snail", "battle/enemies/bat", "battle/enemies/beetle"};
        for (int i = 0; i < 9; ++i)
        {
            // Angles run from 10 to 330 degrees in steps of 40. Radius and kind both follow `i %
            // 3`, so the snails stand at 2.2, the bats at 2.8 and the beetles at 3.4, three of
            // each.
            const auto angle = 40.0f * static_cast<float>(i) + 10;
            const auto radius = 2.2f + 0.6f * static_cast<float>(i % 3);
            AddEnemy(enemies[static_cast<std::size_t>(i) % enemies.size()], Engine::Vector2::FromAngle(angle) * radius);
        }
    }

    std::shared_ptr<Engine::RenderTarget> OpenCamera()
    {
        // Shared by the camera, which draws into it, and the test, which reads the pixels back for
        // its picture.
        auto target = std::make_shared<Engine::RenderTarget>(540, 960);
        auto camera = scenes.MainCamera()->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(5);
        camera->SetTargetTexture(target);
        camera->SetClearColor(Engine::Color::FromBytes(24, 26, 66));
        return target;
    }

    // Saves what the target holds at this moment, so a frame of the loop has to run after the last
    // change that the picture should show.
    static void SaveShot(Engine::RenderTarget& target, const std::string& name)
    {
        const auto shot = Engine::ReadPixels(&target, 0, 0);
        const std::filesystem::path output = QUELLMARK_TEST_OUTPUT_DIR;
        // Does nothing when the directory is there already, so every shot can call it.
        std::filesystem::create_directories(output);
        EXPECT_TRUE(shot.SavePng(output / name));
    }
};

// Every held skill fires at a ring of enemies with its own projectiles and standing effects, drawn.
TEST_F(SkillViewTest, TheHeldSkillsFireTheirProjectilesAtTheEnemies)
{
    auto target = OpenCamera();
    // Not called by name below, but it has to stay in scope while the loop runs its frames, or the
    // scene would not be drawn.
    Engine::SceneRenderer world(loop, scenes, *window, *renderer);
    const auto rows = Rows();
    auto stage = MakeStage(rows);
    AddRingOfEnemies();

    session.SkillInventory().Initialize(rows);
    SkillService skills(stage->Services);
    skills.StartAutoFire();
    // The slots are filled after auto fire has started, so the skills arrive at a running service.
    // The third value differs by id and stays between 0 and 0.3: for 304, 304 % 7 is 3, which
    // gives 0.15.
    for (const auto& row : rows)
        session.SkillInventory().UpdateSlot(row.ToSkillId(), 1, static_cast<float>(row.Id % 7) * 0.05f, 1);
    // 24 frames are 0.4 s of play.
    for (int frame = 0; frame < 24; ++frame)
    {
        // Skills go first, so what they fire in this frame is stepped by the stage and drawn by
        // the loop in the same frame.
        skills.Update(1.0f / 60);
        stage->Update(1.0f / 60);
        loop.RunFrames(1);
    }
    // Checked before the cleanup, while projectiles are still in the air.
    EXPECT_GT(stage->Flying->ActiveCount(), 0u);
    EXPECT_GT(combat.Hits, 0);
    SaveShot(*target, "skills.png");
    // Firing stops before the stage is cleared, so that nothing new is fired into services that
    // were just emptied.
    skills.StopAutoFire();
    skills.Cleanup();
    stage->Clear();
}

// Each skill alone, caught at the moment its effect shows best: one picture a skill.
TEST_F(SkillViewTest, EachSkillShowsItsOwnEffect)
{
    auto target = OpenCamera();
    Engine::SceneRenderer world(loop, scenes, *window, *renderer);
    const auto rows = Rows();
    auto stage = MakeStage(rows);
    AddRingOfEnemies();
    session.SkillInventory().Initialize(rows);
    // Frames after the first firing at which each picture is taken.
    const std::map<std::int32_t, int> moments{{102, 40}, {106, 40}, {204, 45}, {206, 30},
                                              {302, 3},  {304, 50}, {305, 26}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.Name);
        const auto moment = moments.find(row.Id);
        // A skill without an entry is caught after 12 frames, which is 0.2 s; 304 waits 50 frames,
        // about 0.83 s.
        const int frames = moment == moments.end() ? 12 : moment->second;
        // The count includes the hits of the skills before this one, so only its growth says
        // something about this skill.
        const int hitsBefore = combat.Hits;
        // A new service for each row, so no firing state carries over from the previous skill.
        SkillService skills(stage->Services);
        skills.StartAutoFire();
        session.SkillInventory().UpdateSlot(row.ToSkillId(), 1, 0, 1);
        for (int frame = 0; frame < frames; ++frame)
        {
            skills.Update(1.0f / 60);
            stage->Update(1.0f / 60);
            loop.RunFrames(1);
        }
        SaveShot(*target, Engine::Format("skill_{0}.png", row.Id));
        // The picture may be taken before the first hit lands. The skill then gets up to 120 more
        // frames, 2 s, and stops at its first hit; the loop is not run, as these frames need no
        // drawing.
        for (int frame = 0; frame < 120 && combat.Hits == hitsBefore; ++frame)
        {
            skills.Update(1.0f / 60);
            stage->Update(1.0f / 60);
        }
        EXPECT_GT(combat.Hits, hitsBefore);
        skills.StopAutoFire();
        skills.Cleanup();
        // The session outlives the turn, so the slot is emptied; otherwise the next row's service
        // would find this skill still held and its picture would show both.
        session.SkillInventory().UpdateSlot(row.ToSkillId(), 0, 0, 0);
        stage->Clear();
        // Lets the loop go on with the emptied stage before the next skill starts.
        loop.RunFrames(2);
    }
}

// The skill objects of the unit casts in flight: rockets and their splits, a giant rocket, icicles, a
// storm and a shuriken, each with its own look.
TEST_F(SkillViewTest, TheUnitCastObjectsShowTheirLooks)
{
    auto target = OpenCamera();
    Engine::SceneRenderer world(loop, scenes, *window, *renderer);
    // No rows are needed, because no SkillService runs here: the test calls the object services
    // directly and uses the stage for its pools and effects.
    auto stage = MakeStage({});
    // The rocket looks come from the stage's effect pool under these keys, so they have to be
    // registered before the first launch.
    for (const char* key : {RocketMissileService::RocketVfxKey, RocketMissileService::GiantVfxKey,
                            RocketMissileService::ExplosionVfxKey, RocketMissileService::HitVfxKey})
        RegisterEffect(*stage, key);
    AddRingOfEnemies();
    RocketMissileService rockets(combat, nullptr, rng, nullptr, stage->Vfx.get(), nullptr, &spawner, nullptr);
    // Declared before the service that uses it, so the pool is destroyed after the service. The
    // storm pool below follows the same order.
    PrefabPoolRegistry<IcicleFacade> iciclePool;
    const auto icicleKey = std::string(IcicleProjectileService::PrefabKey);
    iciclePool.RegisterPool(icicleKey, Sample<IcicleFacade>(icicleKey), 8);
    IcicleProjectileService icicles(iciclePool, combat, nullptr);
    PrefabPoolRegistry<PsionicStormFacade> stormPool;
    const auto stormKey = std::string(PsionicStormService::PrefabKey);
    stormPool.RegisterPool(stormKey, Sample<PsionicStormFacade>(stormKey), 1);
    PsionicStormService storms(stormPool, combat, nullptr, nullptr, log, rng);
    const auto shurikenKey = std::string(SpinningShurikenService::PrefabKey);
    // The shurikens draw from the stage's projectile pool, which no row has filled here, so their
    // template is added by hand.
    stage->Projectiles.RegisterPool(shurikenKey, Sample<ProjectileFacade>(shurikenKey), 2);
    SpinningShurikenService shurikens(stage->Projectiles, combat, nullptr, &board, nullptr, nullptr, nullptr);

    // The way to the impact point is about 4.24 long, which at speed 3 takes about 1.4 s if
    // nothing stops the rocket sooner; the test runs for 0.5 s.
    RocketMissileSpawnData rocket{.SpawnPosition = {0, 0},
                                  .ImpactPosition = {-3, 3},
                                  .Speed = 3,
                                  .Damage = 10,
                                  .ExplosionRadius = 1,
                                  .Element = ElementType::Fire,
                                  .RelicMultiplier = 1,
                                  .SourceUnitConfigId = 0,
                                  .CanSeeStealth = false,
                                  .CanAttackAir = true,
                                  .DamageTextColor = std::nullopt,
                                  .ScorchDuration = 0,
                                  .ScorchFireMultiplier = 0,
                                  .ScorchProbability = 0,
                                  .Split = {.Count = 4,
                                            .Speed = 2,
                                            .LaunchDuration = 0.2f,
                                            .TurnRateDeg = 360,
                                            .Lifetime = 1,
                                            .Damage = 5,
                                            .ExplosionRadius = 0.5f,
                                            .ExplosionDamage = 5}};
    rockets.Launch(rocket);
    // The second rocket reuses the data and differs only in its aim and in having no splits.
    rocket.ImpactPosition = {3, -2};
    rocket.Split.Count = 0;
    rockets.Launch(rocket);
    rockets.LaunchGiant({.SpawnPosition = {-2, -4},
                         .Direction = {0.3f, 1},
                         .Speed = 2,
                         .Lifetime = 5,
                         .ContactRadius = 0.8f,
                         .TickInterval = 0.5f,
                         .TickDamage = 5,
                         .Element = ElementType::Fire,
                         .RelicMultiplier = 1,
                         .SourceUnitConfigId = 0,
                         .CanSeeStealth = false,
                         .CanAttackAir = true});
    // No snowball flies here: the data is filled only with what the burst needs and handed
    // straight to the spawner, which makes the icicles through the service passed last.
    SnowballSpawnData burst;
    burst.SpawnIcicles = true;
    burst.IcicleCount = 6;
    burst.IcicleSpeed = 3;
    burst.IcicleLifetime = 2;
    burst.IcicleDamageMultiplier = 1;
    IcicleBurstSpawner::TrySpawn({2, 2}, 0.35f, 10, burst, &icicles);
    storms.Spawn({.Origin = {-1.5f, -1.5f},
                  .Damage = 1,
                  .Duration = 5,
                  .Period = 0.5f,
                  .Radius = 1.2f,
                  .Scale = 1.2f,
                  .AttackerElement = std::nullopt,
                  .DamageTextColor = std::nullopt});
    shurikens.Spawn({0, -1}, {1, 0.2f}, 3, 5, 5, 0, false, true);
    // 30 frames are 0.5 s, well within the giant's lifetime of 5 and the storm's duration of 5, so
    // exactly one of each is expected afterwards.
    for (int frame = 0; frame < 30; ++frame)
    {
        // These services are not part of the stage, so they are stepped by hand, and before it, so
        // that the effects they start are stepped in the same frame.
        rockets.Update(1.0f / 60);
        icicles.Update(1.0f / 60);
        storms.Update(1.0f / 60);
        shurikens.Update(1.0f / 60);
        stage->Update(1.0f / 60);
        loop.RunFrames(1);
    }
    // A rocket that has burst may live on only as its splits, so either kind satisfies the check.
    EXPECT_GT(rockets.ActiveCount() + rockets.ActiveSplitCount(), 0);
    EXPECT_EQ(rockets.ActiveGiantCount(), 1);
    EXPECT_GT(icicles.ActiveCount(), 0);
    EXPECT_EQ(storms.ActiveCount(), 1);
    EXPECT_EQ(shurikens.ActiveCount(), 1);
    SaveShot(*target, "skill_objects.png");
    // `Stage::Clear` does not reach these services. They go first, while the effects and
    // projectiles they hold are still on the stage.
    rockets.DespawnAll();
    icicles.DespawnAll();
    storms.DespawnAll();
    shurikens.DespawnAll();
    stage->Clear();
}

// Orb Volley learned for Tesla Wheel: an orb stands on each of the wheel's three tips, and every 3 s one of
// them charges for 2 s under its charging look, then leaps from tip to tip with its trail, striking what
// it passes, until a leap ends it and it leaves the tips as they were.
TEST_F(SkillViewTest, TheLearnedOrbVolleyChargesOnATipThenLeapsWithItsTrail)
{
    auto target = OpenCamera();
    Engine::SceneRenderer world(loop, scenes, *window, *renderer);
    const auto rows = Rows();
    auto stage = MakeStage(rows);
    const auto head = std::string(AddressableKeys::ResearchOrbVolleyHeadPrefab);
    const auto orb = Sample<ProjectileFacade>(head);
    // An ASSERT, since without the orb's template the pool counts below would mean nothing.
    ASSERT_TRUE(orb) << head << " is a projectile of the content";
    stage->Projectiles.RegisterPool(head, orb, 4);
    for (const auto key : {AddressableKeys::ResearchOrbVolleyChargingVfx, AddressableKeys::ResearchOrbVolleyTrailVfx})
    {
        // Checked here because `RegisterEffect` would pass over a missing effect in silence, and
        // the failure would only show later as a wrong count.
        ASSERT_TRUE(Sample<ParticleEffectFacade>(std::string(key))) << key << " is an effect of the content";
        RegisterEffect(*stage, std::string(key));
    }
    LearnedNodes research(ResearchNodes(), {3005});
    // Makes sure that the learned node really acts on skill 304 before the timing is tested; a
    // node that targets another skill would leave the interval at its identity value.
    ASSERT_GT(research.GetBonus(304).OrbVolleyInterval, 0) << "Orb Volley is Tesla Wheel's";
    const auto wheel = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.Id == 304; });
    ASSERT_NE(wheel, rows.end());
    // The volley flies at the tip it leaps to while the wheel turns that tip away: slower than the tip, it
    // would trail it round the wheel and never land.
    const float tipSpeed = 2 * std::numbers::pi_v<float> * wheel->BaseRange / wheel->RotationSpeed;
    // A tip covers the circle's circumference once per `RotationSpeed`, which is thus used as
    // seconds per turn. With a range of 2 and a turn of 4 s the tip moves at about 3.14, and the
    // volley would need more than 4.71.
    EXPECT_GT(research.GetBonus(304).OrbVolleySpeed, tipSpeed * 1.5f);
    // Set before the SkillService is built from these services.
    stage->Services.SkillResearch = &research;
    AddRingOfEnemies();

    session.SkillInventory().Initialize(rows);
    SkillService skills(stage->Services);
    skills.StartAutoFire();
    // Only the wheel gets a slot, so every projectile counted below belongs to it.
    session.SkillInventory().UpdateSlot(wheel->ToSkillId(), 1, 0, 1);
    int frame = 0;
    auto step = [&] {
        skills.Update(1.0f / 60);
        stage->Update(1.0f / 60);
        loop.RunFrames(1);
        ++frame;
    };
    // Until the given tenths of a second have passed since the skill came.
    auto runUntil = [&](int tenths) {
        // A tenth of a second is 6 frames at 60 a second. The goal counts from the start, not from
        // the last call: after `runUntil(5)`, `runUntil(40)` runs 210 more frames and stops at
        // frame 240.
        while (frame < tenths * 6)
            step();
    };
    // At 0.5 s the first volley is not yet due, so only the standing orbs are out and no effect
    // plays.
    runUntil(5);
    EXPECT_EQ(stage->Projectiles.SpawnedCount(), 6u) << "three root orbs and three tip orbs";
    EXPECT_EQ(stage->Effects.SpawnedCount(), 0u);
    // The charge lasts from about 3 s to 5 s, so 4 s falls in its middle.
    runUntil(40);
    EXPECT_EQ(stage->Projectiles.SpawnedCount(), 7u) << "the volley's orb charges on a tip";
    EXPECT_EQ(stage->Effects.SpawnedCount(), 1u) << "under its charging look";
    SaveShot(*target, "orb_volley_charging.png");
    // At 5.2 s the charge has just ended. The count of one effect also proves that the charging
    // look was taken back when the trail came, since both together would make two.
    runUntil(52);
    EXPECT_EQ(stage->Projectiles.SpawnedCount(), 7u) << "the volley leaps";
    EXPECT_EQ(stage->Effects.SpawnedCount(), 1u) << "with its trail alone";
    SaveShot(*target, "orb_volley_leaping.png");
    // The next volley starts 3 s after this one ends, and each leap ends it three times in four.
    while (frame < 9 * 60 && stage->Projectiles.SpawnedCount() == 7u)
        step();
    // The wait ends at the first frame where the count leaves 7, or at 9 s. The check follows at
    // once, within the pause before the next volley; a volley still leaping at 9 s fails here with
    // 7.
    EXPECT_EQ(stage->Projectiles.SpawnedCount(), 6u) << "the volley ended on a tip";
    EXPECT_EQ(stage->Effects.SpawnedCount(), 0u);

    skills.StopAutoFire();
    session.SkillInventory().UpdateSlot(wheel->ToSkillId(), 0, 0, 0);
    // One more update after emptying the slot lets the service see that the skill is gone before
    // it is cleaned up.
    skills.Update(1.0f / 60);
    skills.Cleanup();
    stage->Clear();
    // Nothing may be left out of the pool, neither the standing orbs nor the volley's own.
    EXPECT_EQ(stage->Projectiles.SpawnedCount(), 0u);
}

// Two researches that give a skill an effect of its own: Pulse Ring's blast around Blizzard Ring every 3 s,
// and Magnetic Strike's pulling bolt in place of Thunderstorm's own. Each skill's other looks lie outside
// the effect pool, so an effect out of it is the research's, caught as it plays.
TEST_F(SkillViewTest, TheLearnedBlastAndPullingBoltPlayTheirEffects)
{
    auto target = OpenCamera();
    Engine::SceneRenderer world(loop, scenes, *window, *renderer);
    const auto rows = Rows();
    // Both nodes are learned in both turns; each skill still gets just its own bonus, because
    // `GetBonus` picks nodes by their target.
    LearnedNodes research(ResearchNodes(), {2004, 3007});
    AddRingOfEnemies();
    session.SkillInventory().Initialize(rows);
    struct Case
    {
        std::int32_t Skill;
        std::string_view Effect;
        const char* Shot;
    };
    for (const Case& c : {Case{203, AddressableKeys::ResearchPeriodicBlastVfx, "research_blast.png"},
                          Case{305, AddressableKeys::ResearchStrikePullVfx, "research_pull.png"}})
    {
        SCOPED_TRACE(c.Effect);
        const auto row = std::find_if(rows.begin(), rows.end(), [&c](const auto& each) { return each.Id == c.Skill; });
        ASSERT_NE(row, rows.end());
        // Only the research's effect goes into the pool: the skill's own circle and bolt stay out of it.
        std::vector<SkillConfig> alone{*row};
        // The ring's circle address is kept, because `MakeStage` puts it into the circle pool,
        // apart from the effects counted below. For any other pattern it would land in the effect
        // pool, so it is blanked.
        alone.front().AreaEffectAddressable =
            row->AttackPattern == AttackPattern::BaseCenteredCircleAoE ? row->AreaEffectAddressable : std::string();
        alone.front().ImpactEffectAddressable.clear();
        // A new stage for each turn, so the effect pool starts without anything registered for the
        // skill before.
        auto stage = MakeStage(alone);
        RegisterEffect(*stage, std::string(c.Effect));
        stage->Services.SkillResearch = &research;
        SkillService skills(stage->Services);
        skills.StartAutoFire();
        session.SkillInventory().UpdateSlot(row->ToSkillId(), 1, 0, 1);
        bool shown = false;
        // Runs at most 300 frames, 5 s, which leaves room for a blast that comes every 3 s, and
        // stops in the frame where the first effect leaves the pool.
        for (int frame = 0; frame < 5 * 60 && !shown; ++frame)
        {
            skills.Update(1.0f / 60);
            stage->Update(1.0f / 60);
            loop.RunFrames(1);
            shown = stage->Effects.SpawnedCount() > 0;
        }
        // An EXPECT, so that a missing effect still lets the cleanup run and the other skill have
        // its turn.
        EXPECT_TRUE(shown) << "the research's effect plays";
        // Two more frames let the effect get past its very first step before the picture is taken.
        for (int frame = 0; frame < 2; ++frame)
        {
            skills.Update(1.0f / 60);
            stage->Update(1.0f / 60);
            loop.RunFrames(1);
        }
        SaveShot(*target, c.Shot);
        skills.StopAutoFire();
        // The session is shared by both turns, so the slot is emptied and the service updated once
        // more before the stage is cleared.
        session.SkillInventory().UpdateSlot(row->ToSkillId(), 0, 0, 0);
        skills.Update(1.0f / 60);
        skills.Cleanup();
        stage->Clear();
        loop.RunFrames(2);
    }
}

} // namespace
} // namespace Quellmark
