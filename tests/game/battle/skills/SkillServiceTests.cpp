// The skill service: cooldowns, freezes, standing skills and firings, over the firing tests' world.
#include "game/battle/skills/SkillFiringTestSupport.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using namespace SkillFiringTesting;

class ReducingCollection final : public ::Testing::NeutralSkillCollection
{
public:
    float Reduction = 0;
    bool IsUnlocked(SkillId) const override { return true; }
    float GetCooldownReduction(SkillId) const override { return Reduction; }
};

// What the firing asks of a standing skill, by stack count.
class RecordingStanding final : public IPersistentAttackPattern
{
public:
    std::vector<std::int32_t> Activated;
    int Deactivated = 0;
    int Updates = 0;
    bool Execute(const AttackContext&) override { return true; }
    bool IsPersistent() const override { return true; }
    void ActivatePersistent(const AttackContext& context) override { Activated.push_back(context.StackCount); }
    // The id of the row that each update's context holds.
    std::vector<std::int32_t> Rows;
    void UpdatePersistent(const AttackContext& context, float) override
    {
        ++Updates;
        Rows.push_back(context.Config.Id);
    }
    void DeactivatePersistent() override { ++Deactivated; }
};

class SkillServiceTest : public SkillFiringTest
{
protected:
    SkillServiceTest()
    {
        auto straight = std::make_shared<StraightProjectilePattern>();
        registry.Register(AttackPattern::SlowProjectile, straight);
        registry.Register(AttackPattern::InstantStrike, std::make_shared<InstantStrikePattern>());
        registry.Register(AttackPattern::BaseCenteredCircleAoE,
                          std::make_shared<BaseCenteredCircleAoEPattern>(circles));
        auto shard = Row(201, AttackPattern::SlowProjectile);
        shard.BaseCooldown = 0.5f;
        shard.BaseRange = 8;
        shard.ProjectileCount = 1;
        shard.AreaRadius = 1;
        auto snap = Row(301, AttackPattern::InstantStrike);
        snap.BaseCooldown = 1;
        snap.BaseRange = 8;
        auto ring = Row(203, AttackPattern::BaseCenteredCircleAoE);
        ring.BaseCooldown = 1;
        ring.BaseRange = 3;
        ring.AimMode = AimMode::NoTarget;
        ring.SkillDamageCoefficient = 3;
        configs.AddConfigs<SkillConfig>([](const SkillConfig& row) { return row.Id; },
                                        std::vector<SkillConfig>{shard, snap, ring});
        session.SkillInventory().InitializeSlots({Shard, Snap, Ring});
        services.Configs = &configs;
        services.Projectiles = &projectiles;
        services.EnemySpawner = &spawner;
        services.MessageBroker = &log;
        services.Combat = &combat;
        services.Rng = &rng;
        services.GameSession = &session;
        services.Board = &board;
        services.Patterns = &registry;
        services.SkillCollection = &collection;
    }

    void Hold(SkillId skill, std::int32_t count) { session.SkillInventory().UpdateSlot(skill, count, 0, 0); }

    const SkillId Shard{ElementType::Ice, 1};
    const SkillId Snap{ElementType::Thunder, 1};
    const SkillId Ring{ElementType::Ice, 3};
    Tavrik::DataExtensions::ConfigsProvider configs;
    ::Testing::MessageLog log;
    GameSessionModel session{PlayerConfig{.MaxHp = 100}};
    PrefabPoolRegistry<CircleAreaVfxFacade> circles;
    AttackPatternRegistry registry{8};
    ReducingCollection collection;
    SkillService::Services services;
};

TEST_F(SkillServiceTest, ASkillFiresWhenItsCooldownEndsAndWaitsAtZeroWithoutATarget)
{
    SkillService skills(services);
    skills.StartAutoFire();
    Hold(Shard, 1);
    skills.Update(0.1f);
    EXPECT_TRUE(projectiles.Spawned.empty());
    EXPECT_FLOAT_EQ(session.SkillInventory().GetCooldownRemaining(Shard), 0);

    AddEnemy({0, 3});
    skills.Update(0.1f);
    EXPECT_EQ(projectiles.Spawned.size(), 1u);
    EXPECT_FLOAT_EQ(session.SkillInventory().GetCooldownRemaining(Shard), 0.5f);

    collection.Reduction = 0.9f;
    skills.Update(0.5f);
    EXPECT_FLOAT_EQ(session.SkillInventory().GetCooldownRemaining(Shard), SkillService::MinCooldown);
}

TEST_F(SkillServiceTest, AFrozenCooldownHoldsTheFiringButNotTheStandingCircle)
{
    AddEnemy({1, 0});
    SkillService skills(services);
    skills.StartAutoFire();
    Hold(Ring, 1);
    EXPECT_TRUE(skills.IsPersistentActive(Ring));
    Hold(Snap, 1);
    session.Player().IsSkillCooldownFrozen.SetValue(true);
    skills.Update(0.1f);
    // The circle's first pulse lands; the strike waits.
    ASSERT_EQ(combat.Hits.size(), 1u);
    session.Player().IsSkillCooldownFrozen.SetValue(false);
    skills.Update(0.1f);
    EXPECT_EQ(combat.Hits.size(), 2u);

    Hold(Ring, 0);
    EXPECT_FALSE(skills.IsPersistentActive(Ring));
}

// The nuke whale's pulse: a held skill's cooldown stands still for the freeze's seconds, then runs on.
TEST_F(SkillServiceTest, AFreezeHoldsAHeldSkillsCooldownForItsSecondsOnly)
{
    Tavrik::Services::TickService ticks{Loop()};
    SkillCooldownFreezeService freeze{session, ticks};
    AddEnemy({0, 3});
    SkillService skills(services);
    skills.StartAutoFire();
    Hold(Snap, 1);
    skills.Update(0.1f);
    ASSERT_EQ(combat.Hits.size(), 1u);
    ASSERT_FLOAT_EQ(session.SkillInventory().GetCooldownRemaining(Snap), 1);

    freeze.Apply(5);
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame)
        {
            Clock().Advance(0.25f);
            Loop().RunFrame();
            skills.Update(0.25f);
        }
    };
    frames(19);
    EXPECT_FLOAT_EQ(session.SkillInventory().GetCooldownRemaining(Snap), 1) << "4.75 s into the freeze";
    EXPECT_EQ(combat.Hits.size(), 1u);
    frames(2);
    EXPECT_LT(session.SkillInventory().GetCooldownRemaining(Snap), 1) << "counting again once it ended";
    frames(4);
    EXPECT_EQ(combat.Hits.size(), 2u);
    freeze.Dispose();
}

TEST_F(SkillServiceTest, EveryChangeOfAStandingSkillsCopiesSwitchesItOffAndOnWithTheNewCount)
{
    auto standing = std::make_shared<RecordingStanding>();
    registry.Register(AttackPattern::BaseCenteredCircleAoE, standing);
    SkillService skills(services);
    skills.StartAutoFire();
    Hold(Ring, 1);
    Hold(Ring, 3);
    EXPECT_EQ(standing->Activated, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(standing->Deactivated, 1);
    skills.Update(0.1f);
    EXPECT_EQ(standing->Updates, 1);
    Hold(Ring, 0);
    EXPECT_EQ(standing->Deactivated, 2);
    skills.Update(0.1f);
    EXPECT_EQ(standing->Updates, 1);

    // One that arrives while the firing is off is only noted; the start leaves what is noted as it is.
    skills.StopAutoFire();
    Hold(Ring, 2);
    skills.StartAutoFire();
    EXPECT_EQ(standing->Activated.size(), 2u);
    EXPECT_TRUE(skills.IsPersistentActive(Ring));
}

// The bunker's muzzle: a fixed tip, and where it was told to aim.
class AimingMuzzle final : public IPlayerMuzzleService
{
public:
    std::vector<Vector2> Aims;
    void Register(PlayerFacade&) override {}
    void Unregister(PlayerFacade&) override {}
    std::optional<Vector2> TryGetMuzzlePosition() const override { return Vector2{0, 0.5f}; }
    Engine::Handle<Engine::SceneObject> TryGetMuzzleTransform() const override { return {}; }
    Engine::Handle<PlayerFacade> TryGetActivePlayerFacade() const override { return {}; }
    void AimAt(Vector2 worldPosition) override { Aims.push_back(worldPosition); }
    void PlayRecoil() override {}
};

// The muzzle's aim and the question whether anyone stands in a firing's range, answered for an update's
// firings from one pass over the places that the spawner keeps, aim and fire as they do reading each
// enemy: over a frame after frame as the nearest is in the air, hidden, taken over or fallen, two stand
// at the same distance, the nearest that may be targeted stands within one skill's range and past the
// other's, and none may be targeted at all.
TEST_F(SkillServiceTest, TheMuzzlesAimAndTheFiringsOverKeptPlacesAreThoseOverEachEnemysPlace)
{
    auto shortShot = Row(201, AttackPattern::SlowProjectile);
    shortShot.BaseCooldown = 0.5f;
    shortShot.BaseRange = 2.5f;
    shortShot.ProjectileCount = 1;
    shortShot.FiresFromMuzzle = true;
    auto longStrike = Row(301, AttackPattern::InstantStrike);
    longStrike.BaseCooldown = 0.5f;
    longStrike.BaseRange = 8;
    longStrike.FiresFromMuzzle = true;
    Tavrik::DataExtensions::ConfigsProvider rows;
    rows.AddConfigs<SkillConfig>([](const SkillConfig& row) { return row.Id; },
                                 std::vector<SkillConfig>{shortShot, longStrike});
    services.Configs = &rows;
    AimingMuzzle muzzle;
    services.Muzzle = &muzzle;

    const auto air = AddEnemy({0.5f, 0}, 100000, true);
    const auto hidden = AddEnemy({0, 1.2f});
    const auto first = AddEnemy({0, 2});
    const auto tied = AddEnemy({2, 0});
    const auto beyond = AddEnemy({0, -5});
    hidden->Model()->IsStealthed.SetValue(true);
    const std::vector<std::function<void()>> changes{
        [] {},
        [&] { hidden->Model()->IsStealthed.SetValue(false); },
        [&] { hidden->Model()->Debuffs.Set(DebuffType::MindControl, std::make_shared<DebuffInstance>()); },
        [&] { first->Model()->IsAlive.SetValue(false); },
        [&] { tied->Model()->IsStealthed.SetValue(true); },
        [&] { beyond->Model()->IsAlive.SetValue(false); },
        [&] { air->Model()->IsAlive.SetValue(false); },
    };
    struct Run
    {
        std::vector<Vector2> Aims;
        std::vector<Vector2> Shots;
        std::vector<std::int32_t> Hits;
    };
    const auto play = [&](IEnemySpawnerService& enemies, SkillTesting::KeepingEnemies* keeping) {
        // The enemies start as they were for each run.
        air->Model()->IsAlive.SetValue(true);
        hidden->Model()->IsStealthed.SetValue(true);
        hidden->Model()->Debuffs.Clear(DebuffType::MindControl);
        first->Model()->IsAlive.SetValue(true);
        tied->Model()->IsStealthed.SetValue(false);
        beyond->Model()->IsAlive.SetValue(true);
        GameSessionModel run{PlayerConfig{.MaxHp = 100}};
        run.SkillInventory().InitializeSlots({Shard, Snap});
        services.GameSession = &run;
        services.EnemySpawner = &enemies;
        muzzle.Aims.clear();
        projectiles.Spawned.clear();
        combat.Hits.clear();
        {
            SkillService skills(services);
            skills.StartAutoFire();
            run.SkillInventory().UpdateSlot(Shard, 1, 0, 0);
            run.SkillInventory().UpdateSlot(Snap, 1, 0, 0);
            for (const auto& change : changes)
                for (int frame = 0; frame < 2; ++frame)
                {
                    change();
                    if (keeping)
                        keeping->Keep();
                    skills.Update(0.5f);
                }
        }
        Run result{muzzle.Aims, {}, {}};
        for (const auto& shot : projectiles.Spawned)
            result.Shots.push_back(shot.Direction);
        for (const auto& hit : combat.Hits)
            result.Hits.push_back(hit.InstanceId);
        return result;
    };
    SkillTesting::KeepingEnemies keeping(spawner);
    const auto walked = play(spawner, nullptr);
    const auto kept = play(keeping, &keeping);
    EXPECT_EQ(kept.Aims, walked.Aims);
    EXPECT_EQ(kept.Shots, walked.Shots);
    EXPECT_EQ(kept.Hits, walked.Hits);
    EXPECT_GE(walked.Aims.size(), 20u);
    EXPECT_FALSE(walked.Shots.empty());
    EXPECT_FALSE(walked.Hits.empty());
    // The first aims go to the first of the two at the same distance, past the nearer ones that the
    // muzzle may not aim at.
    ASSERT_FALSE(walked.Aims.empty());
    EXPECT_EQ(walked.Aims.front(), (Vector2{0, 2}));
}

// A firing's context keeps its copy of a row of the skill table for the next firing of that row at its
// level: an ordinary firing, the standing skill and a unit's single fire with its widened copy of the
// row take the same context in turn, and each reads its own row every time.
TEST_F(SkillServiceTest, EachFiringAndStandingSkillReadsItsOwnRowWhateverItsContextHeldBefore)
{
    auto standing = std::make_shared<RecordingStanding>();
    registry.Register(AttackPattern::BaseCenteredCircleAoE, standing);
    AddEnemy({0, 3});
    SkillService skills(services);
    skills.StartAutoFire();
    Hold(Ring, 1);
    Hold(Shard, 1);
    for (int round = 0; round < 3; ++round)
    {
        skills.Update(0.5f);
        ASSERT_TRUE(skills.TryFireSkillOnce(Shard, 50, 2, 4));
    }
    skills.Update(0.5f);
    EXPECT_EQ(standing->Rows, (std::vector<std::int32_t>{203, 203, 203, 203}));
    ASSERT_EQ(projectiles.Spawned.size(), 7u);
    for (std::size_t i = 0; i < projectiles.Spawned.size(); ++i)
    {
        const bool single = i % 2 == 1;
        EXPECT_FLOAT_EQ(projectiles.Spawned[i].AreaRadius, single ? 2 : 1) << "shot " << i;
        EXPECT_EQ(projectiles.Spawned[i].Damage.SourceUnitConfigId, single ? 4 : 0) << "shot " << i;
    }
}

TEST_F(SkillServiceTest, AHitThatEndsTheRunStopsTheFiringAtOnce)
{
    AddEnemy({0, 2});
    AddEnemy({0, 3});
    SkillService skills(services);
    skills.StartAutoFire();
    Hold(Snap, 1);
    Hold(Shard, 1);
    combat.OnHit = [&skills] { skills.StopAutoFire(); };
    skills.Update(0.1f);
    EXPECT_EQ(combat.Hits.size(), 1u);
    EXPECT_TRUE(projectiles.Spawned.empty());
}

// A pattern reads the spawner's own list: an enemy that a wave adds during the firing is there to hit.
TEST_F(SkillServiceTest, AFiringsContextReadsTheLiveEnemyList)
{
    SkillService skills(services);
    const auto context = skills.BuildAttackContext(Shard, configs.GetConfigsList<SkillConfig>()[0], 1, {}, {});
    EXPECT_EQ(&context.EnemyViews(), &spawner.ActiveEnemies());
    const auto arrived = AddEnemy({0, 3});
    ASSERT_EQ(context.EnemyViews().size(), 1u);
    EXPECT_EQ(context.EnemyViews()[0], arrived);
}

TEST_F(SkillServiceTest, ASingleFireForAUnitWidensTheAreaAndKeepsTheCooldown)
{
    AddEnemy({0, 3});
    SkillService skills(services);
    EXPECT_TRUE(skills.TryFireSkillOnce(Shard, 50, 2, 4));
    ASSERT_EQ(projectiles.Spawned.size(), 1u);
    EXPECT_FLOAT_EQ(projectiles.Spawned[0].Scale, 2);
    EXPECT_FLOAT_EQ(projectiles.Spawned[0].AreaRadius, 2);
    EXPECT_FLOAT_EQ(projectiles.Spawned[0].Damage.BaseDamage, 50);
    EXPECT_EQ(projectiles.Spawned[0].Damage.SourceUnitConfigId, 4);
    EXPECT_EQ(session.SkillInventory().GetSlot(Shard).Count, 0);
    // A smaller scale shrinks what is spawned but never the area.
    EXPECT_TRUE(skills.TryFireSkillOnce(Shard, 50, 0.5f, 4));
    ASSERT_EQ(projectiles.Spawned.size(), 2u);
    EXPECT_FLOAT_EQ(projectiles.Spawned[1].Scale, 0.5f);
    EXPECT_FLOAT_EQ(projectiles.Spawned[1].AreaRadius, 1);
}

TEST_F(SkillServiceTest, AFiringWithinAFiringKeepsItsOwnFactorsAndTheNextFiringHasOnlyItsOwn)
{
    AddEnemy({1, 0});
    AddEnemy({-1, 0});
    SkillService skills(services);
    skills.StartAutoFire();
    bool unitFired = false;
    combat.OnHit = [&] {
        if (!std::exchange(unitFired, true))
            EXPECT_TRUE(skills.TryFireSkillOnce(Shard, 50, 2, 4));
    };
    Hold(Ring, 1);
    skills.Update(0.1f);
    // The unit's shot goes out between the circle's two hits, which both carry the circle's factors.
    ASSERT_EQ(combat.Hits.size(), 2u);
    ASSERT_NE(combat.Hits[0].Coefficient, 1);
    EXPECT_FLOAT_EQ(combat.Hits[1].Coefficient, combat.Hits[0].Coefficient);
    ASSERT_EQ(projectiles.Spawned.size(), 1u);
    EXPECT_FLOAT_EQ(projectiles.Spawned[0].Scale, 2);
    EXPECT_EQ(projectiles.Spawned[0].Damage.SourceUnitConfigId, 4);

    // An ordinary firing after the unit's carries nothing of it.
    combat.OnHit = nullptr;
    Hold(Shard, 1);
    skills.Update(0.1f);
    ASSERT_EQ(projectiles.Spawned.size(), 2u);
    EXPECT_NE(projectiles.Spawned[1].Scale, 2);
    EXPECT_EQ(projectiles.Spawned[1].Damage.SourceUnitConfigId, 0);
    // No base damage is bound here: the unit's 50 must not linger.
    EXPECT_FLOAT_EQ(projectiles.Spawned[1].Damage.BaseDamage, 0);
}

// The kill that clears the stage ends the run inside a standing pattern's own update, as the game flow
// does: the firing stops and every skill switches off. The update stops there and hands every view back.
TEST_F(SkillServiceTest, ClearingTheStageWithAStandingSkillsHitLeavesNothingOnTheField)
{
    struct Case
    {
        const char* Name;
        AttackPattern Pattern;
        std::int32_t Count;
        std::vector<Vector2> Enemies;
    };
    // The ring's orbs start on the axes at radius 2; the wheel's first arm lies along +x.
    const std::vector<Case> cases{
        {"orbit", AttackPattern::OrbitProjectile, 4, {{2, 0}, {0, 2}}},
        {"rotating laser", AttackPattern::RotatingLaser, 2, {{1.5f, 0}, {2.5f, 0}}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Name);
        PrefabPoolRegistry<ProjectileFacade> orbs;
        PrefabPoolRegistry<LaserLineFacade> lasers;
        auto sample = Engine::SceneObject::Create("Sample");
        orbs.RegisterPool("P", sample->AddComponent<ProjectileFacade>(), 1);
        lasers.RegisterPool(std::string(AddressableKeys::LaserLineVfx), sample->AddComponent<LaserLineFacade>(), 1);
        sample->AddComponent<Engine::LineRenderer>();
        sample->SetActive(false);
        AttackPatternRegistry table(2);
        table.Register(AttackPattern::OrbitProjectile, std::make_shared<OrbitProjectilePattern>(orbs));
        table.Register(AttackPattern::RotatingLaser, std::make_shared<RotatingLaserPattern>(orbs, lasers));
        auto row = Row(105, test.Pattern);
        row.ProjectileCount = test.Count;
        row.BaseRange = 3;
        row.OrbitSpeed = 2;
        row.RotationSpeed = 3;
        row.SkillDamageCoefficient = 1;
        Tavrik::DataExtensions::ConfigsProvider stage;
        stage.AddConfigs<SkillConfig>([](const SkillConfig& config) { return config.Id; }, std::vector{row});
        auto battle = services;
        battle.Configs = &stage;
        battle.Patterns = &table;
        spawner.Enemies.clear();
        combat.Hits.clear();
        session.SkillInventory().InitializeSlots({row.ToSkillId()});
        std::vector<Engine::Handle<EnemyFacade>> enemies;
        for (const auto position : test.Enemies)
            enemies.push_back(AddEnemy(position, 5));

        SkillService skills(battle);
        skills.StartAutoFire();
        Hold(row.ToSkillId(), 1);
        ASSERT_TRUE(skills.IsPersistentActive(row.ToSkillId()));
        ASSERT_GT(orbs.SpawnedCount(), 0u);
        auto stageClears = 0;
        combat.OnHit = [&] {
            ++stageClears;
            skills.StopAutoFire();
            skills.Cleanup();
        };
        for (int frame = 0; frame < 10; ++frame)
            skills.Update(1.0f / 60);
        combat.OnHit = nullptr;

        EXPECT_EQ(stageClears, 1);
        EXPECT_EQ(combat.Hits.size(), 1u) << "nothing is hit after the hit that cleared the stage";
        EXPECT_FALSE(skills.IsPersistentActive(row.ToSkillId()));
        EXPECT_EQ(orbs.SpawnedCount(), 0u);
        EXPECT_EQ(lasers.SpawnedCount(), 0u);
        Hold(row.ToSkillId(), 0);
        for (const auto& enemy : enemies)
            enemy->Owner().Destroy();
    }
}

// Every shipped skill, fired through the battle's own pattern table and projectiles, hurts an enemy
// standing in its range.
TEST_F(SkillServiceTest, EveryShippedSkillHurtsAnEnemyInItsRange)
{
    namespace fs = std::filesystem;
    const char* source = std::getenv("QUELLMARK_SOURCE_DIR");
    std::ifstream file(fs::path(source ? source : ".") / "content/configs/SkillConfigs.json", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    const auto json = Engine::JsonValue::Parse(text.str());
    Tavrik::DataExtensions::ConfigsProvider shipped;
    ConfigTables::AssetFromJson("SkillConfigs", &json)->RegisterTo(shipped);
    const auto rows = shipped.GetConfigsList<SkillConfig>();
    ASSERT_FALSE(rows.empty());

    // One sample view of each kind stands for every template: the table is about the hits.
    PrefabPoolRegistry<ProjectileFacade> pool;
    PrefabPoolRegistry<MineFacade> mines;
    PrefabPoolRegistry<GroundZoneFacade> zones;
    PrefabPoolRegistry<LaserLineFacade> lasers;
    auto sample = Engine::SceneObject::Create("Sample");
    auto facade = sample->AddComponent<ProjectileFacade>();
    auto mine = sample->AddComponent<MineFacade>();
    auto zone = sample->AddComponent<GroundZoneFacade>();
    auto line = sample->AddComponent<LaserLineFacade>();
    sample->AddComponent<Engine::LineRenderer>();
    sample->SetActive(false);
    for (const auto& row : rows)
    {
        if (row.ProjectilePrefabAddressable.empty())
            continue;
        if (row.AttackPattern == AttackPattern::Mine)
            mines.RegisterPool(row.ProjectilePrefabAddressable, mine, 1);
        else
            pool.RegisterPool(row.ProjectilePrefabAddressable, facade, 1);
    }
    zones.RegisterPool(AddressableKeys::GroundZone("Ice"), zone, 1);
    lasers.RegisterPool(std::string(AddressableKeys::LaserLineVfx), line, 1);
    ProjectileService flying(pool, combat, nullptr, nullptr, nullptr, spawner, 20, shipped, &board, nullptr);
    MineService mineService(mines, combat, nullptr, nullptr, nullptr, spawner);
    GroundZoneService zoneService(zones, combat, nullptr, nullptr, nullptr, spawner);
    flying.SetGroundZoneService(&zoneService);
    ExpandingAoEService rings(combat, nullptr, nullptr, &rng, nullptr, nullptr);
    LaserVfxService beams(lasers);
    AttackPatternRegistry table(18);
    RegisterSkillPatterns(table, {.CircleAreaVfxPool = circles,
                                  .ProjectilePool = pool,
                                  .LaserPool = lasers,
                                  .ExpandingAoEs = &rings,
                                  .LaserVfx = &beams,
                                  .Vfx = nullptr});
    auto battle = services;
    battle.Configs = &shipped;
    battle.Projectiles = &flying;
    battle.Mines = &mineService;
    battle.GroundZones = &zoneService;
    battle.Patterns = &table;
    session.SkillInventory().InitializeSlots({});
    session.SkillInventory().Initialize(rows);

    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.Name);
        spawner.Enemies.clear();
        combat.Hits.clear();
        const auto target = AddEnemy({0, std::min(2.0f, row.BaseRange * 0.8f)}, 100000);
        SkillService skills(battle);
        skills.StartAutoFire();
        Hold(row.ToSkillId(), 1);
        // Meteors fall on random spots: on this seed one lands on the enemy within a few firings.
        for (int frame = 0; frame < 900 && combat.Hits.empty(); ++frame)
        {
            skills.Update(1.0f / 30);
            flying.Update(1.0f / 30);
            mineService.Update(1.0f / 30);
            zoneService.Update(1.0f / 30);
            rings.Update(1.0f / 30);
            beams.Update(1.0f / 30);
        }
        ASSERT_FALSE(combat.Hits.empty());
        EXPECT_EQ(combat.Hits[0].InstanceId, target->InstanceId());
        skills.StopAutoFire();
        skills.Cleanup();
        Hold(row.ToSkillId(), 0);
        flying.DespawnAll();
        mineService.DespawnAll();
        zoneService.DespawnAll();
        rings.DespawnAll();
        beams.DespawnAll();
        target->Owner().Destroy();
    }
}

} // namespace
} // namespace Quellmark
