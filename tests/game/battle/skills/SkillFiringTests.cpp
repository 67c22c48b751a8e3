#include "engine/core/JsonValue.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneManager.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/RngService.h"
#include "framework/services/TickService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/ConeArea.h"
#include "game/battle/bunker/IPlayerMuzzleService.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/debuffs/SkillCooldownFreezeService.h"
#include "game/battle/effects/LaserLineFacade.h"
#include "game/battle/effects/LaserVfxService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/EnemySpawnerService.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/skills/SkillService.h"
#include "game/battle/skills/objects/ExpandingAoEService.h"
#include "game/battle/skills/objects/GroundZoneFacade.h"
#include "game/battle/skills/objects/GroundZoneService.h"
#include "game/battle/skills/objects/MineFacade.h"
#include "game/battle/skills/objects/MineService.h"
#include "game/battle/skills/patterns/AoEDamageHelper.h"
#include "game/battle/skills/patterns/AreaPatterns.h"
#include "game/battle/skills/patterns/AttackContext.h"
#include "game/battle/skills/patterns/AttackPatternRegistry.h"
#include "game/battle/skills/patterns/DistinctTargetPatterns.h"
#include "game/battle/skills/patterns/InstantStrikePattern.h"
#include "game/battle/skills/patterns/MultiTargetProjectilePattern.h"
#include "game/battle/skills/patterns/OrbitProjectilePattern.h"
#include "game/battle/skills/patterns/RotatingLaserPattern.h"
#include "game/battle/skills/patterns/SkillPatterns.h"
#include "game/battle/skills/patterns/StraightProjectilePattern.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/battle/skills/projectiles/ProjectileService.h"
#include "game/battle/skills/views/CircleAreaVfxFacade.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/data/spawn/SkillSpawnRecords.h"
#include "game/data/support/MessageLog.h"
#include "game/platform/pools/PrefabPoolRegistry.h"
#include "support/CollectionFakes.h"

#include "game/battle/skills/ListedEnemies.h"
#include "game/battle/skills/SkillTestDoubles.h"
#include "game/battle/support/EffectRecorders.h"
#include "game/battle/support/FixedRng.h"

#include "engine/render/TrailRenderer.h"
#include "game/battle/effects/TrailEffectFacade.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <utility>

namespace Quellmark {
namespace {

using Engine::Vector2;

using SkillTesting::CountingCombat;

// What the patterns launch.
class RecordingProjectiles final : public IProjectileService
{
public:
    std::vector<ProjectileSpawnData> Spawned;
    void SpawnProjectile(const ProjectileSpawnData& data) override { Spawned.push_back(data); }
    void Update(float) override {}
    void DespawnAll() override {}
    int PurgeInCone(const ConeArea&) override { return 0; }
};

// An enemy of a layout that the target rules are asked over, and what it may not be targeted for.
struct PlacedEnemy
{
    Vector2 At;
    std::int64_t Hp = 1000;
    bool Air = false;
    bool Hidden = false;
    bool Controlled = false;
    bool Fallen = false;
};

class SkillFiringTest : public ::Testing::PhysicsTest
{
protected:
    Engine::Handle<EnemyFacade> AddEnemy(Vector2 position, std::int64_t hp = 1000, bool air = false)
    {
        return spawner.Add(position, hp, air);
    }

    Engine::Handle<EnemyFacade> Place(const PlacedEnemy& placed)
    {
        const auto enemy = AddEnemy(placed.At, placed.Hp, placed.Air);
        enemy->Model()->IsStealthed.SetValue(placed.Hidden);
        if (placed.Controlled)
            enemy->Model()->Debuffs.Set(DebuffType::MindControl, std::make_shared<DebuffInstance>());
        enemy->Model()->IsAlive.SetValue(!placed.Fallen);
        return enemy;
    }

    AttackContext Context(SkillConfig row, std::int32_t count, float range)
    {
        const auto canAttackAir = row.CanAttackAir;
        auto context = SkillTesting::CastContext(std::move(row), count, range, spawner.Enemies, combat, rng, board);
        context.ProjectileService = &projectiles;
        context.CanAttackAir = canAttackAir;
        return context;
    }

    static SkillConfig Row(std::int32_t id, AttackPattern pattern)
    {
        auto row = SkillTesting::PatternRow(id, pattern);
        row.ProjectileSpeed = 5;
        row.ProjectilePrefabAddressable = "P";
        return row;
    }

    SkillTesting::ListedEnemies spawner;
    CountingCombat combat;
    RecordingProjectiles projectiles;
    Tavrik::Services::RngService rng{Tavrik::Services::RngService::CreateRngData(3)};
    BoardBounds board{BoardConfig{.EnemySpawnRadius = 12, .ProjectileDirectionY = 1, .DespawnDistance = 20}};
};

TEST_F(SkillFiringTest, TargetRulesSkipTheMindControlledTheAirAndBreakTiesAsTold)
{
    const auto first = AddEnemy({5, 0});
    const auto second = AddEnemy({0, 5});
    const auto air = AddEnemy({1, 0}, 1000, true);
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, spawner.Enemies, 5, false), second);
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, spawner.Enemies, 5, true), air);
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, spawner.Enemies, false, std::unordered_set<std::int32_t>{}),
              first);
    first->Model()->Debuffs.Set(DebuffType::MindControl, std::make_shared<DebuffInstance>());
    EXPECT_FALSE(TargetSelector::IsTargetable(first, true, true));

    std::vector<Engine::Handle<EnemyFacade>> picked;
    TargetSelector::SelectRandomEnemies({}, spawner.Enemies, 10, 0, rng, picked, true);
    EXPECT_TRUE(picked.empty());
}

// A destroyed enemy left in the list is passed over by every rule, and equal distances and hit points
// fall to the list's order as each rule tells.
TEST_F(SkillFiringTest, TargetRulesPassOverTheDeadAndKeepTheirTieOrders)
{
    const auto dead = AddEnemy({0, 1}, 9000);
    const auto left = AddEnemy({-2, 0}, 500);
    const auto right = AddEnemy({2, 0}, 500);
    const auto top = AddEnemy({0, 2}, 500);
    const auto far = AddEnemy({0, -4}, 700);
    dead->Owner().Destroy();
    Engine::SceneManager::Current().DestroyDoomed();
    ASSERT_FALSE(dead);
    ASSERT_EQ(spawner.Enemies.size(), 5U);

    EXPECT_FALSE(TargetSelector::IsTargetable(dead, true, true));
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, spawner.Enemies, 10, {}, false, false), top);
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, spawner.Enemies, 10, top, false, false), right);
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, {}, spawner.Enemies, 10, {}, false, false), left);
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, spawner.Enemies, false,
                                                 std::unordered_set<std::int32_t>{left->InstanceId()}),
              right);
    EXPECT_EQ(TargetSelector::SelectHighestHpEnemy(spawner.Enemies, false, false), far);
    EXPECT_EQ(TargetSelector::SelectHighestHpEnemy({}, spawner.Enemies, 3, false, false), left);
    EXPECT_FALSE(TargetSelector::SelectNearestEnemy({0, 9}, spawner.Enemies, 1, false));

    std::vector<Engine::Handle<EnemyFacade>> picked;
    TargetSelector::SelectNearestDistinctEnemies({}, spawner.Enemies, 10, 3, picked, false);
    EXPECT_EQ(picked, (std::vector{left, right, top}));
    TargetSelector::SelectNearestDistinctEnemies({}, spawner.Enemies, 10, 9, picked, false);
    EXPECT_EQ(picked, (std::vector{left, right, top, far}));
    TargetSelector::SelectHighestHpDistinctEnemies({}, spawner.Enemies, 10, 2, picked, false);
    EXPECT_EQ(picked, (std::vector{far, left}));
    TargetSelector::SelectRandomEnemies({}, spawner.Enemies, 10, 9, rng, picked, false);
    EXPECT_EQ(picked, (std::vector{left, right, top, far}));

    // Every one has no neighbour within 1: the spot and the enemy go to the first, and to the nearest.
    const auto spot = TargetSelector::TrySelectDensestPosition({}, spawner.Enemies, 10, 1, false);
    ASSERT_TRUE(spot);
    EXPECT_FLOAT_EQ(spot->X, -2);
    EXPECT_EQ(TargetSelector::SelectDensestEnemy({}, spawner.Enemies, 10, 1, false, false), left);
}

// An enemy nearer than the one a rule picks is passed over when the rule may not target it: one
// mind-controlled, one hidden from a rule that does not see stealth, one that has fallen but is still
// listed; a rule that sees stealth takes the hidden one first.
TEST_F(SkillFiringTest, TargetRulesPassOverNearerEnemiesTheyMayNotTarget)
{
    const auto fallen = AddEnemy({-0.5f, 0});
    const auto controlled = AddEnemy({1, 0});
    const auto hidden = AddEnemy({0, 1.5f});
    const auto target = AddEnemy({3, 0});
    const auto farther = AddEnemy({0, -4});
    fallen->Model()->IsAlive.SetValue(false);
    controlled->Model()->Debuffs.Set(DebuffType::MindControl, std::make_shared<DebuffInstance>());
    hidden->Model()->IsStealthed.SetValue(true);
    const auto& enemies = spawner.Enemies;

    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, enemies, 10, {}, false, false), target);
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, {}, enemies, 10, {}, false, false), target);
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, enemies, false, std::unordered_set<std::int32_t>{}), target);
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, enemies, 10, {}, true, false), hidden);
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, {}, enemies, 10, {}, true, false), hidden);
    std::vector<Engine::Handle<EnemyFacade>> picked;
    TargetSelector::SelectNearestDistinctEnemies({}, enemies, 10, 1, picked, false);
    EXPECT_EQ(picked, (std::vector{target}));
    TargetSelector::SelectNearestDistinctEnemies({}, enemies, 10, 5, picked, false);
    EXPECT_EQ(picked, (std::vector{target, farther}));
}

// The nearest, ranked, random and densest-spot rules over the places that the spawner keeps (the muzzle's
// aim, the patterns' nearest, nearest distinct, highest distinct and random targets, the snowball's spot)
// pick what their walks reading each enemy's place pick, ties included: on ties in every direction with the earliest
// ones untargetable, with one just past the nearest and at the range's edge, with an enemy whose object is gone, with
// none targetable or none at all, and in a ring crowd about the bunker, from the board's middle, its edge and beyond,
// with and without air, stealth and a range; and whether any targetable enemy stands in range is whether they pick
// anyone.
TEST_F(SkillFiringTest, TheRulesOverKeptPlacesPickWhatTheirWalksOverTheListPick)
{
    struct Case
    {
        const char* Name;
        std::vector<PlacedEnemy> Enemies;
    };
    std::vector<Case> cases{
        {"ties in every direction, the earliest hidden, controlled, fallen or in the air",
         {{{1, 0}, 1000, false, true},
          {{0, 1}, 1000, false, false, true},
          {{-1, 0}, 1000, false, false, false, true},
          {{0, -1}, 1000, true},
          {{0.6f, 0.8f}},
          {{-0.8f, 0.6f}},
          {{0.8f, -0.6f}},
          {{2, 0}}}},
        {"one just past the nearest", {{{3.2f, 0}}, {{3.2000005f, 0}}, {{-3.2f, 0.0001f}}, {{0, -3.2f}}}},
        // From the middle the second's square is a step less than the first's and its root the same.
        {"one nearer by its square but not by its root, listed after", {{{3, 0x1.000006p+0f}}, {{3, 0x1.000004p+0f}}}},
        {"none targetable", {{{1, 1}, 1000, true}, {{2, 2}, 1000, false, true}, {{-1, 0}, 1000, false, false, true}}},
        {"one, far off", {{{-30, 41}}}},
        {"a dozen nearer that may not be targeted, then two on a tie",
         {{{0.5f, 0}, 1000, true},
          {{0, 0.6f}, 1000, false, true},
          {{-0.7f, 0}, 1000, false, false, true},
          {{0, -0.8f}, 1000, false, false, false, true},
          {{0.9f, 0}, 1000, true},
          {{0, 1.0f}, 1000, false, true},
          {{-1.1f, 0}, 1000, false, false, true},
          {{0, -1.2f}, 1000, false, false, false, true},
          {{1.3f, 0}, 1000, true},
          {{0, 1.4f}, 1000, false, true},
          {{-1.5f, 0}, 1000, false, false, true},
          {{0, -1.6f}, 1000, false, false, false, true},
          {{0, 2.5f}},
          {{2.5f, 0}}}},
        // Nine, so that the least distance falls in more than one of the four running minima and in
        // the tail after them.
        {"ties across every fourth place and the tail, the earliest hidden",
         {{{5, 0}},
          {{0, 5}},
          {{4, 4}},
          {{2, 0}, 1000, false, true},
          {{6, 0}},
          {{0, -2}},
          {{-2, 0}},
          {{0, 2}, 1000, true},
          {{2, 0}}}},
        {"none at all", {}},
    };
    std::minstd_rand random(11);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
    std::uniform_real_distribution<float> depth(2.5f, 4.0f);
    std::uniform_int_distribution<int> kind(0, 9);
    Case ring{"a ring crowd about the bunker", {}};
    for (int i = 0; i < 300; ++i)
    {
        const float angle = turn(random);
        const float away = i % 3 == 0 ? 2.5f : depth(random);
        ring.Enemies.push_back({{away * std::cos(angle), away * std::sin(angle)},
                                kind(random) == 0,
                                kind(random) == 1,
                                kind(random) == 2,
                                kind(random) == 3});
    }
    cases.push_back(ring);

    const std::unordered_set<std::int32_t> noExclusions;
    std::vector<Vector2> places;
    TargetSelector::EnemyList kept;
    TargetSelector::EnemyList walked;
    const auto expectSamePicks = [&](Vector2 origin) {
        const auto& enemies = spawner.Enemies;
        SCOPED_TRACE(testing::Message() << "from " << origin.X << ", " << origin.Y);
        // The voidlings' and the controlled enemies' search for a hostile enemy, on screen or anywhere.
        const float infinity = std::numeric_limits<float>::infinity();
        for (const auto onScreen :
             {Engine::Rect{-infinity, -infinity, infinity, infinity}, Engine::Rect{-1, -3.2f, 4.2f, 4.2f}})
            for (const float range : {1.0f, 3.2f, 1e6f, infinity})
                EXPECT_EQ(
                    EnemySpawnerService::FindNearestHostileEnemyInRange(origin, range, enemies, onScreen, &places),
                    EnemySpawnerService::FindNearestHostileEnemyInRange(origin, range, enemies, onScreen))
                    << "hostile, range " << range << ", screen from " << onScreen.X;
        for (const bool air : {false, true})
        {
            EXPECT_EQ(TargetSelector::SelectNearestEnemy(origin, enemies, air, noExclusions, &places),
                      TargetSelector::SelectNearestEnemy(origin, enemies, air, noExclusions));
            for (const float range : {1.0f, 3.2f, 1e6f})
            {
                const auto densest =
                    TargetSelector::TrySelectDensestPosition(origin, enemies, range, 1.5f, air, &places);
                const auto walkedDensest = TargetSelector::TrySelectDensestPosition(origin, enemies, range, 1.5f, air);
                ASSERT_EQ(densest.has_value(), walkedDensest.has_value()) << "range " << range;
                if (densest)
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(*densest), std::bit_cast<std::uint64_t>(*walkedDensest));
                // A firing that strikes only in range asks first whether the rules would pick anyone.
                const bool any = TargetSelector::AnyTargetableInRange(origin, enemies, range, air, &places);
                EXPECT_EQ(any, TargetSelector::AnyTargetableInRange(origin, enemies, range, air));
                EXPECT_EQ(any, static_cast<bool>(TargetSelector::SelectNearestEnemy(origin, enemies, range, air)))
                    << "range " << range;
                for (const bool stealth : {false, true})
                {
                    const auto exclude = enemies.empty() ? TargetSelector::Enemy{} : enemies.back();
                    EXPECT_EQ(
                        TargetSelector::SelectNearestEnemy(origin, enemies, range, exclude, stealth, air, &places),
                        TargetSelector::SelectNearestEnemy(origin, enemies, range, exclude, stealth, air));
                }
                for (const std::int32_t count : {1, 3, 40})
                {
                    TargetSelector::SelectNearestDistinctEnemies(origin, enemies, range, count, kept, air, &places);
                    TargetSelector::SelectNearestDistinctEnemies(origin, enemies, range, count, walked, air);
                    EXPECT_EQ(kept, walked) << "range " << range << ", count " << count;
                    EXPECT_EQ(any, !walked.empty()) << "range " << range << ", count " << count;
                    TargetSelector::SelectHighestHpDistinctEnemies(origin, enemies, range, count, kept, air, &places);
                    TargetSelector::SelectHighestHpDistinctEnemies(origin, enemies, range, count, walked, air);
                    EXPECT_EQ(kept, walked) << "highest, range " << range << ", count " << count;
                    EXPECT_EQ(any, !walked.empty()) << "highest, range " << range << ", count " << count;
                    Tavrik::Services::RngService keptRng{Tavrik::Services::RngService::CreateRngData(5)};
                    Tavrik::Services::RngService walkedRng{Tavrik::Services::RngService::CreateRngData(5)};
                    TargetSelector::SelectRandomEnemies(origin, enemies, range, count, keptRng, kept, air, &places);
                    TargetSelector::SelectRandomEnemies(origin, enemies, range, count, walkedRng, walked, air);
                    EXPECT_EQ(kept, walked) << "random, range " << range << ", count " << count;
                    EXPECT_EQ(keptRng.Range(0, 1000), walkedRng.Range(0, 1000)) << "the draws after";
                }
            }
        }
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Name);
        spawner.Enemies.clear();
        auto low = Vector2(1e9f, 1e9f);
        auto high = Vector2(-1e9f, -1e9f);
        for (const auto& placed : test.Enemies)
        {
            const auto enemy = Place(placed);
            low = Vector2::Min(low, enemy->Position());
            high = Vector2::Max(high, enemy->Position());
        }
        places.clear();
        for (const auto& enemy : spawner.Enemies)
            places.push_back(enemy->Position());
        for (const auto origin : {Vector2{}, Vector2{0.4f, -0.4f}, low, high, Vector2{low.X, high.Y} * 1.5f,
                                  Vector2{-50, 0}, Vector2{7, 60}})
            expectSamePicks(origin);
    }
    // The ring crowd is still listed. Nearest of all is one whose object is gone, kept as not a number
    // and passed over as the walk passes over it.
    const auto gone = AddEnemy({0.1f, 0.0f});
    places.push_back({std::numeric_limits<float>::quiet_NaN(), 0.0f});
    gone->Owner().Destroy();
    Engine::SceneManager::Current().DestroyDoomed();
    EXPECT_TRUE(TargetSelector::SelectNearestEnemy({}, spawner.Enemies, false, noExclusions));
    expectSamePicks({});
    // The same places asked again after the nearest falls, hides or is taken over: what may be targeted is
    // read anew each time.
    const std::vector<std::function<void(EnemyModel&)>> changes{
        [](EnemyModel& model) { model.IsAlive.SetValue(false); },
        [](EnemyModel& model) { model.IsStealthed.SetValue(true); },
        [](EnemyModel& model) { model.Debuffs.Set(DebuffType::MindControl, std::make_shared<DebuffInstance>()); }};
    for (const auto& change : changes)
    {
        const auto nearest = TargetSelector::SelectNearestEnemy({}, spawner.Enemies, false, noExclusions, &places);
        ASSERT_TRUE(nearest);
        change(*nearest->Model());
        expectSamePicks({});
    }
}

// The pass that tells a rule whether any kept place is within its reach finds the least squared
// distance, worked out as the rules work it out, and the first place at it: on ties within the running
// minima, between them and with the tail, past places that are not a number or infinitely far, and over
// only the first places asked for.
TEST(TargetSelectorNearestPlace, FindsTheLeastDistanceAndItsFirstPlace)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* Name;
        std::vector<Vector2> Places;
        std::size_t Count;
        bool Found;
        std::size_t Index;
    };
    const std::vector<Case> cases{
        {"none", {}, 0, false, 0},
        {"one", {{3, 4}}, 1, true, 0},
        {"a tie within one running minimum", {{9, 0}, {1, 0}, {9, 0}, {9, 0}, {9, 0}, {1, 0}}, 6, true, 1},
        {"a tie between two, the later lane first", {{9, 0}, {9, 0}, {9, 0}, {0, 1}, {9, 0}, {0, -1}}, 6, true, 3},
        {"the least in the tail", {{9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {8, 0}, {0.5f, 0}}, 7, true, 6},
        {"a tie with the tail", {{9, 0}, {9, 0}, {0, 2}, {9, 0}, {9, 0}, {-2, 0}}, 6, true, 2},
        {"not a number and infinitely far first", {{nan, 0}, {infinity, 0}, {0, nan}, {7, 7}, {nan, nan}}, 5, true, 3},
        {"only places not a number or infinitely far", {{nan, 0}, {infinity, 0}, {0, -infinity}}, 3, false, 0},
        {"a nearer one past the count", {{4, 0}, {3, 0}, {2, 0}, {9, 0}, {9, 0}, {1, 0}}, 5, true, 2},
    };
    for (const auto origin : {Vector2{}, Vector2{0.3f, -0.7f}})
        for (const auto& test : cases)
        {
            SCOPED_TRACE(testing::Message() << test.Name << ", from " << origin.X << ", " << origin.Y);
            const auto nearest = TargetSelector::FindNearestPlace(origin, test.Places, test.Count);
            auto least = infinity;
            for (std::size_t i = 0; i < test.Count; ++i)
                if (const auto distance = (origin - test.Places[i]).SqrLength(); distance < least)
                    least = distance;
            EXPECT_EQ(nearest.Found, test.Found);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(nearest.SqrDistance), std::bit_cast<std::uint32_t>(least));
            if (test.Found && origin == Vector2{})
                EXPECT_EQ(nearest.Index, test.Index);
            if (test.Found)
                EXPECT_EQ(std::bit_cast<std::uint32_t>((origin - test.Places[nearest.Index]).SqrLength()),
                          std::bit_cast<std::uint32_t>(least));
        }
}

// The rules keep each enemy's distance from a point asked twice with nothing moved between. Whatever
// they keep, each rule picks what it picks with nothing kept (asked first, after a move): at the range's
// edge, on ties between enemies hit in any order, with enemies it may not target, and after an enemy
// falls, hides, shows again, is freed from control or destroyed, when the list is reordered or shortened
// with nothing moved, and when an enemy moves.
TEST_F(SkillFiringTest, TargetRulesWithKeptDistancesPickWhatAWalkOverEveryEnemyPicks)
{
    struct Case
    {
        const char* Name;
        std::vector<PlacedEnemy> Enemies;
        Vector2 Origin;
        float Range;
    };
    const std::vector<Case> cases{
        {"on the edge and just past it", {{{4, 0}}, {{0, -4}}, {{4.0001f, 0}}, {{-3, 0}, 2000}, {{0, 4}}}, {}, 4},
        {"ties in every direction, the nearest hidden, controlled, fallen or in the air",
         {{{1, 0}, 500, false, true},
          {{0, 1}, 500, false, false, true},
          {{-1, 0}, 500, false, false, false, true},
          {{0, -1}, 500, true},
          {{2, 0}},
          {{0, 2}},
          {{-2, 0}},
          {{0, -2}, 1000, true}},
         {},
         3},
        {"a crowd around a point off the origin",
         {{{5, 5}}, {{5.5f, 5}}, {{6, 5}, 3000}, {{5, 6}}, {{9, 9}}, {{5, 5}}, {{4.5f, 5}, 3000}, {{-5, -5}}},
         {5, 5},
         1},
        {"nothing in range", {{{8, 0}}, {{0, 8}}}, {}, 2},
        {"none at all", {}, {}, 5},
    };

    auto bumper = Engine::SceneObject::Create("Bumper");
    auto moves = 0.0f;
    // Places something else anew: the next ask of any point is a first one.
    const auto moveSomethingElse = [&] { bumper->Transform().SetPosition({++moves, 0, 0}); };
    const auto name = [](const Engine::Handle<EnemyFacade>& enemy) {
        return enemy ? std::to_string(enemy->InstanceId()) : std::string("-");
    };
    const auto names = [&](const std::vector<Engine::Handle<EnemyFacade>>& enemies) {
        std::string text;
        for (const auto& enemy : enemies)
            text += name(enemy) + " ";
        return text;
    };

    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Name);
        spawner.Enemies.clear();
        for (const auto& placed : test.Enemies)
            Place(placed);
        const auto& enemies = spawner.Enemies;
        const auto origin = test.Origin;
        const auto range = test.Range;
        const auto first = enemies.empty() ? Engine::Handle<EnemyFacade>{} : enemies.front();
        // Every rule from the case's point, each asked twice; with `walk`, each ask comes after a move, so
        // that nothing kept can serve it.
        const auto picks = [&](bool walk) {
            std::vector<std::string> all;
            const auto twice = [&](const std::function<std::string()>& rule) {
                for (int ask = 0; ask < 2; ++ask)
                {
                    if (walk)
                        moveSomethingElse();
                    all.push_back(rule());
                }
            };
            std::vector<Engine::Handle<EnemyFacade>> picked;
            twice([&] { return name(TargetSelector::SelectNearestEnemy(origin, enemies, range, {}, false, false)); });
            twice([&] { return name(TargetSelector::SelectNearestEnemy(origin, enemies, range, first, true, true)); });
            twice([&] {
                return name(TargetSelector::SelectNearestEnemy(Vector2{9, 9}, origin, enemies, range, {}, true, false));
            });
            twice([&] {
                return name(
                    TargetSelector::SelectNearestEnemy(origin, enemies, true, std::unordered_set<std::int32_t>{2}));
            });
            twice([&] { return name(TargetSelector::SelectHighestHpEnemy(origin, enemies, range, false, true)); });
            twice([&] { return name(TargetSelector::SelectDensestEnemy(origin, enemies, range, 1.5f, true, false)); });
            twice([&] {
                const auto spot = TargetSelector::TrySelectDensestPosition(origin, enemies, range, 1.5f, true);
                return spot ? std::to_string(spot->X) + "," + std::to_string(spot->Y) : std::string("none");
            });
            twice([&] {
                TargetSelector::SelectNearestDistinctEnemies(origin, enemies, range, 3, picked, true);
                return names(picked);
            });
            twice([&] {
                TargetSelector::SelectHighestHpDistinctEnemies(origin, enemies, range, 2, picked, false);
                return names(picked);
            });
            twice([&] {
                Tavrik::Services::RngService draws{Tavrik::Services::RngService::CreateRngData(11)};
                TargetSelector::SelectRandomEnemies(origin, enemies, range, 2, draws, picked, true);
                return names(picked);
            });
            return all;
        };
        const auto expectSame = [](const std::vector<std::string>& kept, const std::vector<std::string>& walked) {
            ASSERT_EQ(kept.size(), walked.size());
            for (std::size_t i = 0; i < kept.size(); ++i)
                EXPECT_EQ(kept[i], walked[i]) << "ask " << i;
        };
        // The distances are kept with nothing moved, the change comes, and the rules are asked again.
        const auto expectSameAsAWalkAfter = [&](const char* change, const std::function<void()>& apply) {
            SCOPED_TRACE(change);
            const auto walkedBefore = picks(true);
            expectSame(picks(false), walkedBefore);
            apply();
            const auto kept = picks(false);
            expectSame(kept, picks(true));
        };

        expectSameAsAWalkAfter("nothing", [] {});
        if (enemies.empty())
            continue;
        expectSameAsAWalkAfter("one falls", [&] { enemies[enemies.size() / 2]->Model()->IsAlive.SetValue(false); });
        expectSameAsAWalkAfter("the first hides or shows", [&] {
            enemies.front()->Model()->IsStealthed.SetValue(!enemies.front()->Model()->IsStealthed.Value());
        });
        expectSameAsAWalkAfter("one is no longer controlled", [&] { enemies.back()->Model()->Debuffs.ClearAll(); });
        expectSameAsAWalkAfter("the first and last change places in the list",
                               [&] { std::swap(spawner.Enemies.front(), spawner.Enemies.back()); });
        expectSameAsAWalkAfter("one is destroyed", [&] {
            spawner.Enemies.back()->Owner().Destroy();
            Engine::SceneManager::Current().DestroyDoomed();
        });
        expectSameAsAWalkAfter("the list is shorter", [&] { spawner.Enemies.pop_back(); });
        // Moved onto the point, a targetable enemy is the nearest (the later one on a tie), whatever was
        // kept of its old place.
        const auto moved = spawner.Enemies.back();
        moved->Model()->IsAlive.SetValue(true);
        moved->Model()->IsStealthed.SetValue(false);
        moved->Model()->Debuffs.ClearAll();
        ASSERT_TRUE(TargetSelector::IsTargetable(moved, false, true));
        expectSameAsAWalkAfter("the last moves onto the point",
                               [&] { moved->Owner().Transform().SetPosition({origin.X, origin.Y, 0}); });
        EXPECT_EQ(TargetSelector::SelectNearestEnemy(origin, enemies, range, {}, false, true), moved);
    }
}

// The hit that every area of a skill deals to each enemy it covers.
TEST_F(SkillFiringTest, TheStandardHitDecidesItsBonusFirstAndRollsTheDebuffEvenWithoutDamage)
{
    struct Case
    {
        const char* Name;
        DebuffType Debuff;
        float Chance;
        float Draw;
        float Coefficient;
        Vector2 Enemy;
        // What the debuffs heard and the numbers shown.
        std::size_t Applied;
        std::int32_t Draws;
        std::vector<std::string> Shown;
    };
    const std::vector<Case> cases{
        {"a sure debuff draws nothing", DebuffType::Slow, 1, 0.9f, 1, {1, 0}, 1, 0, {"10/IceDamage"}},
        {"a draw equal to the chance applies", DebuffType::Slow, 0.5f, 0.5f, 1, {1, 0}, 1, 1, {"10/IceDamage"}},
        {"a draw above it does not", DebuffType::Slow, 0.5f, 0.6f, 1, {1, 0}, 0, 1, {"10/IceDamage"}},
        {"no damage, no number, yet the roll", DebuffType::Slow, 1, 0, 0, {1, 0}, 1, 0, {}},
        {"no debuff, no draw", DebuffType::None, 0.5f, 0, 1, {1, 0}, 0, 0, {"10/IceDamage"}},
        {"a push from the player's own spot has no direction",
         DebuffType::Knockback,
         1,
         0,
         1,
         {0, 0},
         1,
         0,
         {"10/IceDamage"}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Name);
        spawner.Enemies.clear();
        const auto enemy = AddEnemy(test.Enemy);
        auto row = Row(201, AttackPattern::SlowProjectile);
        row.DebuffType = test.Debuff;
        row.DebuffChance = test.Chance;
        row.DebuffValue = 2;
        row.DebuffDuration = 3;
        ::Testing::FixedRng draws;
        draws.Fraction = test.Draw;
        SkillTesting::RecordingDebuffs debuffs;
        Testing::RecordingTexts texts;
        auto context = Context(row, 1, 2);
        context.SkillDamageCoefficient = test.Coefficient;
        context.RngService = &draws;
        context.DebuffService = &debuffs;
        context.DamageTextService = &texts;
        AoEDamageHelper::ApplyCircleAoE({0, 0}, 2, context);
        ASSERT_EQ(debuffs.Calls.size(), test.Applied);
        EXPECT_EQ(draws.Draws, test.Draws);
        EXPECT_EQ(texts.Shown, test.Shown);
        if (test.Applied > 0)
        {
            EXPECT_EQ(debuffs.Calls[0].Type, test.Debuff);
            EXPECT_FLOAT_EQ(debuffs.Calls[0].Duration, 3);
            EXPECT_FLOAT_EQ(debuffs.Calls[0].Value, 2);
            EXPECT_EQ(debuffs.Calls[0].Direction, Vector2::Zero());
        }
        enemy->Owner().Destroy();
    }

    // The bonus against a debuff holds for an enemy that had it when hit, even when the hit takes it away.
    spawner.Enemies.clear();
    const auto slowed = AddEnemy({1, 0});
    slowed->Model()->Debuffs.Set(DebuffType::Slow, std::make_shared<DebuffInstance>());
    auto row = Row(201, AttackPattern::SlowProjectile);
    row.BonusVsDebuff = true;
    row.BonusDebuffTarget = DebuffType::Slow;
    Testing::RecordingTexts texts;
    auto context = Context(row, 1, 2);
    context.DamageTextService = &texts;
    combat.OnHit = [&slowed] { slowed->Model()->Debuffs.Clear(DebuffType::Slow); };
    AoEDamageHelper::ApplyCircleAoE({0, 0}, 2, context);
    EXPECT_EQ(texts.Shown, (std::vector<std::string>{"10/CriticalDamage"}));
}

// Two pairs with one neighbour each: the spot goes to the pair listed first, the enemy to the nearer pair.
TEST_F(SkillFiringTest, TheDensestSpotBreaksTiesByListOrderAndTheDensestEnemyByDistance)
{
    const auto far = AddEnemy({6, 0});
    AddEnemy({6.5f, 0});
    const auto near = AddEnemy({0, 3});
    AddEnemy({0, 3.5f});
    const auto spot = TargetSelector::TrySelectDensestPosition({}, spawner.Enemies, 10, 1, false);
    ASSERT_TRUE(spot);
    EXPECT_FLOAT_EQ(spot->X, far->Position().X);
    EXPECT_EQ(TargetSelector::SelectDensestEnemy({}, spawner.Enemies, 10, 1, false, false), near);
    EXPECT_FALSE(TargetSelector::TrySelectDensestPosition({}, spawner.Enemies, 2, 1, false));
}

// One pattern serves both straight values and is listed for each; a value registered again is replaced in
// place, and a purge target is listed once.
TEST_F(SkillFiringTest, TheRegistryListsAPatternPerValueAndEachPurgeTargetOnce)
{
    PrefabPoolRegistry<ProjectileFacade> pool;
    auto straight = std::make_shared<StraightProjectilePattern>();
    auto orbit = std::make_shared<OrbitProjectilePattern>(pool);
    auto strike = std::make_shared<InstantStrikePattern>();
    AttackPatternRegistry registry(4);
    registry.Register(AttackPattern::SlowProjectile, straight);
    registry.Register(AttackPattern::OrbitProjectile, orbit);
    registry.Register(AttackPattern::FastProjectile, straight);
    registry.Register(AttackPattern::OrbitProjectile, orbit);
    registry.Register(AttackPattern::SlowProjectile, strike);
    EXPECT_EQ(registry.Patterns(), (std::vector<IAttackPattern*>{strike.get(), orbit.get(), straight.get()}));
    EXPECT_EQ(registry.TryGet(AttackPattern::FastProjectile), straight.get());
    EXPECT_EQ(registry.TryGet(AttackPattern::Mine), nullptr);
    ASSERT_EQ(registry.LaunchedPurgeTargets().size(), 1u);
    EXPECT_EQ(registry.LaunchedPurgeTargets()[0], orbit.get());
}

TEST_F(SkillFiringTest, ExtraStraightShotsAtOneTargetLeaveFromBesideTheAimLine)
{
    AddEnemy({0, 4});
    StraightProjectilePattern pattern;
    ASSERT_TRUE(pattern.Execute(Context(Row(201, AttackPattern::SlowProjectile), 3, 7)));
    ASSERT_EQ(projectiles.Spawned.size(), 3u);
    EXPECT_FLOAT_EQ(projectiles.Spawned[0].SpawnPosition.X, 0);
    for (std::size_t i : {1u, 2u})
    {
        EXPECT_NEAR(projectiles.Spawned[i].SpawnPosition.X, -0.18f, 1e-5f);
        EXPECT_NEAR(projectiles.Spawned[i].Direction.X, 0.18f / std::sqrt(0.18f * 0.18f + 16), 1e-4f);
    }
}

TEST_F(SkillFiringTest, ProjectilePatternsShapeTheirShots)
{
    const auto near = AddEnemy({0, 4.5f});
    HomingProjectilePattern homing;
    ASSERT_TRUE(homing.Execute(Context(Row(101, AttackPattern::HomingProjectile), 2, 7)));
    ASSERT_EQ(projectiles.Spawned.size(), 2u);
    EXPECT_NEAR(projectiles.Spawned[0].Direction.X, std::sin(45 * 3.14159265f / 180), 1e-4f);
    EXPECT_NEAR(projectiles.Spawned[1].Direction.X, -std::sin(45 * 3.14159265f / 180), 1e-4f);
    EXPECT_EQ(projectiles.Spawned[1].TargetInstanceId, near->InstanceId());

    projectiles.Spawned.clear();
    auto arcRow = Row(103, AttackPattern::ArcSplitProjectile);
    arcRow.ProjectileSpeed = 3;
    ArcSplitProjectilePattern arc;
    ASSERT_TRUE(arc.Execute(Context(arcRow, 1, 7)));
    ASSERT_EQ(projectiles.Spawned.size(), 1u);
    EXPECT_FLOAT_EQ(projectiles.Spawned[0].Speed, 5);
    EXPECT_EQ(projectiles.Spawned[0].SplitCount, 3);

    projectiles.Spawned.clear();
    auto chainRow = Row(303, AttackPattern::ChainProjectile);
    chainRow.ChainCount = 3;
    chainRow.BaseRange = 6;
    ChainProjectilePattern chain;
    ASSERT_TRUE(chain.Execute(Context(chainRow, 0, 7)));
    ASSERT_EQ(projectiles.Spawned.size(), 1u);
    EXPECT_EQ(projectiles.Spawned[0].ChainCount, 3);
    EXPECT_FLOAT_EQ(projectiles.Spawned[0].ChainRange, 6);

    EXPECT_FALSE(homing.Execute(Context(Row(101, AttackPattern::HomingProjectile), 1, 2)));
}

TEST_F(SkillFiringTest, AreaPatternsHitWhatTheirShapeCovers)
{
    const auto inside = AddEnemy({0, 2});
    const auto behind = AddEnemy({0, -3});
    ConeFirePattern cone;
    auto coneRow = Row(104, AttackPattern::ConeFire);
    coneRow.FanAngle = 90;
    ASSERT_TRUE(cone.Execute(Context(coneRow, 1, 4)));
    ASSERT_EQ(combat.Hits.size(), 1u);
    EXPECT_EQ(combat.Hits[0].InstanceId, inside->InstanceId());
    // Half way to the cone's edge: the coefficient times 1.
    EXPECT_FLOAT_EQ(combat.Hits[0].Coefficient, 1.0f);

    combat.Hits.clear();
    MeleeRectAoEPattern melee;
    ASSERT_TRUE(melee.Execute(Context(Row(202, AttackPattern::MeleeRectAoE), 3, 2.5f)));
    EXPECT_EQ(combat.Hits.size(), 3u);

    combat.Hits.clear();
    InstantStrikePattern strike;
    ASSERT_TRUE(strike.Execute(Context(Row(301, AttackPattern::InstantStrike), 1, 6)));
    ASSERT_EQ(combat.Hits.size(), 1u);
    (void)behind;
}

// A pattern that says it strikes only a targetable enemy in its range is not prepared while none
// stands there: its firing would fail then, with nothing spawned, hit or drawn, as each does here.
TEST_F(SkillFiringTest, APatternThatStrikesOnlyInRangeFailsAndDrawsNothingWithNoOneThere)
{
    struct Layout
    {
        const char* Name;
        std::vector<PlacedEnemy> Enemies;
    };
    const std::vector<Layout> layouts = {
        {"none at all", {}},
        {"one just past the range", {{.At = {0, 4.01f}}}},
        {"in range but in the air", {{.At = {0, 2}, .Air = true}}},
        {"in range but hidden", {{.At = {0, 2}, .Hidden = true}}},
        {"in range but controlled", {{.At = {0, 2}, .Controlled = true}}},
        {"in range but fallen", {{.At = {0, 2}, .Fallen = true}}},
    };
    StraightProjectilePattern straight;
    HomingProjectilePattern homing;
    ArcSplitProjectilePattern arc;
    ChainProjectilePattern chain;
    ConeFirePattern cone;
    MeleeRectAoEPattern melee;
    InstantStrikePattern strike;
    MultiTargetProjectilePattern multi;
    SnowballZonePattern snowball;
    const std::vector<std::pair<IAttackPattern*, AttackPattern>> patterns = {
        {&straight, AttackPattern::SlowProjectile}, {&homing, AttackPattern::HomingProjectile},
        {&arc, AttackPattern::ArcSplitProjectile},  {&chain, AttackPattern::ChainProjectile},
        {&cone, AttackPattern::ConeFire},           {&melee, AttackPattern::MeleeRectAoE},
        {&strike, AttackPattern::InstantStrike},    {&multi, AttackPattern::MultiTargetProjectile},
        {&snowball, AttackPattern::SnowballZone},
    };
    for (const auto& layout : layouts)
    {
        SCOPED_TRACE(layout.Name);
        spawner.Enemies.clear();
        for (const auto& placed : layout.Enemies)
            Place(placed);
        for (const auto& [pattern, kind] : patterns)
        {
            SCOPED_TRACE(static_cast<int>(kind));
            ASSERT_TRUE(pattern->StrikesOnlyInRange());
            auto row = Row(201, kind);
            row.TickInterval = 1;
            auto context = Context(row, 2, 4);
            context.ResearchBonus.RapidFireEvery = 1;
            context.ResearchBonus.RapidFireCount = 2;
            ASSERT_FALSE(TargetSelector::AnyTargetableInRange(context.PlayerPosition, context.EnemyViews(),
                                                              context.FinalRange, context.CanAttackAir));
            const auto draw = rng.PeekRange(0, 1 << 30);
            for (int firing = 0; firing < 2; ++firing)
                EXPECT_FALSE(pattern->Execute(context));
            EXPECT_EQ(rng.PeekRange(0, 1 << 30), draw);
            EXPECT_TRUE(projectiles.Spawned.empty());
            EXPECT_TRUE(combat.Hits.empty());
        }
    }
    // And one standing in range is struck.
    spawner.Enemies.clear();
    AddEnemy({0, 2});
    EXPECT_TRUE(straight.Execute(Context(Row(201, AttackPattern::SlowProjectile), 1, 4)));
}

TEST_F(SkillFiringTest, TheStandingCirclePulsesOnItsCooldownFromTheFirstUpdate)
{
    AddEnemy({1, 0});
    PrefabPoolRegistry<CircleAreaVfxFacade> pool;
    BaseCenteredCircleAoEPattern circle(pool);
    auto row = Row(203, AttackPattern::BaseCenteredCircleAoE);
    row.BaseCooldown = 0.05f;
    row.AreaEffectAddressable = "missing";
    const auto context = Context(row, 1, 3);
    circle.ActivatePersistent(context);
    EXPECT_FALSE(circle.HasView());
    circle.UpdatePersistent(context, 0.01f);
    EXPECT_EQ(combat.Hits.size(), 1u);
    circle.UpdatePersistent(context, 0.05f);
    EXPECT_EQ(combat.Hits.size(), 1u);
    circle.UpdatePersistent(context, 0.05f);
    EXPECT_EQ(combat.Hits.size(), 2u);

    auto still = Context(row, 1, 0);
    circle.UpdatePersistent(still, 1);
    EXPECT_EQ(combat.Hits.size(), 2u);

    // A research blast that ends the stage switches the circle off; the pulse due in that frame stays away.
    combat.Hits.clear();
    auto blasting = Context(row, 1, 3);
    blasting.ResearchBonus.PeriodicBlastInterval = 0.1f;
    circle.ActivatePersistent(blasting);
    combat.OnHit = [&circle] { circle.DeactivatePersistent(); };
    circle.UpdatePersistent(blasting, 0.1f);
    EXPECT_EQ(combat.Hits.size(), 1u);
}

TEST_F(SkillFiringTest, ABurstFiresItsShotsOverItsDurationAndStopsWithItsSkill)
{
    AddEnemy({0, 3});
    MultiTargetProjectilePattern pattern;
    auto context = Context(Row(205, AttackPattern::MultiTargetProjectile), 1, 8);
    context.ResearchBonus.RapidFireEvery = 1;
    context.ResearchBonus.RapidFireCount = 4;
    context.ResearchBonus.RapidFireDuration = 1;
    ASSERT_TRUE(pattern.Execute(context));
    EXPECT_EQ(projectiles.Spawned.size(), 1u);
    ASSERT_TRUE(pattern.Execute(context));
    EXPECT_EQ(projectiles.Spawned.size(), 2u);
    pattern.Tick(0.25f);
    EXPECT_EQ(projectiles.Spawned.size(), 3u);
    pattern.RemoveSkillPending(context.SkillId);
    pattern.Tick(1);
    EXPECT_EQ(projectiles.Spawned.size(), 3u);
}

class ProjectileServiceTest : public SkillFiringTest
{
protected:
    ProjectileServiceTest()
    {
        auto sample = Engine::SceneObject::Create("Sample");
        auto facade = sample->AddComponent<ProjectileFacade>();
        facade->SetHitGeometry({.Radius = 0.5f});
        sample->SetActive(false);
        pool.RegisterPool("P", facade, 2);
    }

    ProjectileSpawnData Shot(Vector2 direction, float speed = 10)
    {
        ProjectileSpawnData data;
        data.SkillConfigId = 201;
        data.ElementId = "Ice";
        data.Damage.SkillDamageCoefficient = 1;
        data.Speed = speed;
        data.Direction = direction;
        data.ProjectilePrefabAddressable = "P";
        return data;
    }

    PrefabPoolRegistry<ProjectileFacade> pool;
    Tavrik::DataExtensions::ConfigsProvider configs;
    ProjectileService service{pool, combat, nullptr, nullptr, nullptr, spawner, 20, configs, &board, nullptr};
};

TEST_F(ProjectileServiceTest, AProjectileHitsEachEnemyOnceAndEndsPastItsPierceCount)
{
    AddEnemy({0, 1});
    AddEnemy({0, 1.2f});
    AddEnemy({0, 3});
    auto shot = Shot({0, 1});
    shot.PierceCount = 1;
    service.SpawnProjectile(shot);
    for (int frame = 0; frame < 10 && service.ActiveCount() > 0; ++frame)
        service.Update(0.1f);
    EXPECT_EQ(combat.Hits.size(), 2u);
    EXPECT_EQ(service.ActiveCount(), 0u);
}

TEST_F(ProjectileServiceTest, RangeEndsAShotAtOnceOrAfterItLingersAndFades)
{
    auto shot = Shot({1, 0});
    service.SpawnProjectile(shot);
    shot.MaxRange = 6;
    shot.LingerDuration = 0.5f;
    shot.FadeDuration = 1;
    service.SpawnProjectile(shot);
    service.Update(0.61f);
    EXPECT_EQ(service.ActiveCount(), 1u);
    EXPECT_EQ(service.FadingCount(), 1u);
    service.Update(0.5f);
    EXPECT_EQ(service.FadingCount(), 1u);
    service.Update(0.6f);
    EXPECT_EQ(service.FadingCount(), 0u);
    EXPECT_EQ(service.ActiveCount(), 1u);
    service.Update(0.3f);
    EXPECT_EQ(service.ActiveCount(), 0u);
}

// A projectile that names a trail carries one under it; when the shot ends, the trail is let go where it
// is, stops growing, and goes back to its pool 0.3 s later. A clear returns attached and fading trails.
TEST_F(ProjectileServiceTest, ATrailFollowsItsShotThenFadesInPlaceAndReturnsToItsPool)
{
    auto trailSample = Engine::SceneObject::Create("TrailSample");
    auto streak = Engine::SceneObject::Create("Streak", trailSample);
    auto ribbon = streak->AddComponent<Engine::TrailRenderer>();
    auto trailFacade = trailSample->AddComponent<TrailEffectFacade>();
    trailSample->SetActive(false);
    PrefabPoolRegistry<TrailEffectFacade> trails;
    trails.RegisterPool("T", trailFacade, 1);
    service.SetTrailPool(&trails);

    auto shot = Shot({1, 0});
    shot.MaxRange = 1;
    shot.TrailEffectAddressable = "T";
    const auto projectile = service.SpawnAndTrack(shot);
    ASSERT_EQ(trails.SpawnedCount(), 1u);
    auto trail = projectile->Owner().GetComponentInChildren<TrailEffectFacade>();
    ASSERT_TRUE(trail);
    EXPECT_FALSE(trail->IsFadingOut());
    auto renderer = trail->Owner().GetComponentInChildren<Engine::TrailRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(renderer->Emitting());

    service.Update(0.15f);
    EXPECT_EQ(service.ActiveCount(), 0u);
    EXPECT_TRUE(trail->IsFadingOut());
    EXPECT_FALSE(renderer->Emitting());
    EXPECT_FALSE(trail->Owner().IsChildOf(projectile->Owner()));
    // The fade counts from the frame that let it go.
    service.Update(0.1f);
    EXPECT_EQ(trails.SpawnedCount(), 1u);
    service.Update(0.1f);
    EXPECT_EQ(trails.SpawnedCount(), 0u);

    // A second fade-out changes nothing; a fade of 0 is over at once.
    service.SpawnAndTrack(shot);
    service.SpawnAndTrack(Shot({0, 1}));
    ASSERT_EQ(trails.SpawnedCount(), 1u);
    service.DespawnAll();
    service.Update(0);
    EXPECT_EQ(trails.SpawnedCount(), 0u);
    EXPECT_EQ(service.ActiveCount(), 0u);
    trailFacade->StartFadeOut(0);
    EXPECT_TRUE(trailFacade->IsFadeComplete());
    trailFacade->StartFadeOut(5);
    EXPECT_TRUE(trailFacade->IsFadeComplete());
    (void)ribbon;
}

TEST_F(ProjectileServiceTest, AHitThatEndsTheBattleStopsTheUpdateAndClearsEverythingAfterIt)
{
    AddEnemy({0, 1}, 5);
    AddEnemy({0, -1}, 5);
    combat.OnHit = [this] { service.DespawnAll(); };
    service.SpawnProjectile(Shot({0, 1}));
    service.SpawnProjectile(Shot({0, -1}));
    service.Update(0.1f);
    EXPECT_EQ(combat.Hits.size(), 1u);
    EXPECT_EQ(service.ActiveCount(), 0u);
}

TEST_F(ProjectileServiceTest, AChainLinkCarriesItsFactorsOnceAndNeverReturns)
{
    const auto first = AddEnemy({0, 1});
    const auto second = AddEnemy({2, 1});
    const auto third = AddEnemy({4, 1});
    auto shot = Shot({0, 1});
    shot.ChainCount = 2;
    shot.ChainRange = 5;
    shot.ChainScale = 0.8f;
    shot.ChainDamageRatio = 0.5f;
    service.SpawnProjectile(shot);
    // Each link is added to the list while the list is walked; it starts moving on the next frame.
    for (int frame = 0; frame < 30; ++frame)
        service.Update(0.05f);
    ASSERT_EQ(combat.Hits.size(), 3u);
    EXPECT_EQ(combat.Hits[0].InstanceId, first->InstanceId());
    EXPECT_EQ(combat.Hits[1].InstanceId, second->InstanceId());
    EXPECT_EQ(combat.Hits[2].InstanceId, third->InstanceId());
    // Both links at half the coefficient, the second not at a quarter.
    EXPECT_FLOAT_EQ(combat.Hits[1].Coefficient, 0.5f);
    EXPECT_FLOAT_EQ(combat.Hits[2].Coefficient, 0.5f);
    EXPECT_EQ(service.ActiveCount(), 0u);
}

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

TEST_F(ProjectileServiceTest, AHitSplitsIntoHomingShardsThatNeverSplitAgain)
{
    AddEnemy({0, 1});
    AddEnemy({1.5f, 1.5f});
    auto shot = Shot({0, 1});
    shot.OnHitSplitCount = 3;
    shot.OnHitSplitDamageRatio = 0.5f;
    service.SpawnProjectile(shot);
    service.Update(0.1f);
    ASSERT_EQ(combat.Hits.size(), 1u);
    // The first shot is spent; three shards leave the hit enemy, one aimed at the other enemy.
    EXPECT_EQ(service.ActiveCount(), 3u);
    for (int frame = 0; frame < 60; ++frame)
        service.Update(1.0f / 30);
    // The two shards without a target of their own home on the same enemy; none of the three splits.
    ASSERT_EQ(combat.Hits.size(), 4u);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_FLOAT_EQ(combat.Hits[i].Coefficient, 0.5f);
    EXPECT_EQ(service.ActiveCount(), 0u);
}

TEST_F(ProjectileServiceTest, AStrikeChainReachesOneTargetAFrameWhereItNowStands)
{
    AddEnemy({0, 1});
    const auto moving = AddEnemy({1.5f, 1});
    const auto dying = AddEnemy({-1.5f, 1});
    const auto reused = AddEnemy({0, -1.2f});
    auto shot = Shot({0, 1});
    shot.NearbyStrikeCount = 3;
    shot.NearbyStrikeRange = 3;
    service.SpawnProjectile(shot);
    service.Update(0.1f);
    ASSERT_EQ(combat.Hits.size(), 1u);
    ASSERT_EQ(service.ActiveStrikeChainCount(), 1u);
    moving->Owner().Transform().SetPosition({2.5f, 1, 0});
    dying->Model()->IsAlive.SetValue(false);
    // The view of a target that died came back from its pool as another enemy.
    reused->SetInstanceId(99);
    for (int frame = 0; frame < 30; ++frame)
        service.Update(0.1f);
    // Only the moved enemy takes its strike; the dead one and the stranger in its view are passed over,
    // and the chain fades.
    ASSERT_EQ(combat.Hits.size(), 2u);
    EXPECT_EQ(combat.Hits[1].InstanceId, moving->InstanceId());
    EXPECT_EQ(service.ActiveStrikeChainCount(), 0u);
}

TEST_F(ProjectileServiceTest, AShotEndsAtTheScreenOrFliesOnAfterItsBounces)
{
    // Without a camera a screen-bounded shot goes 200 units, whatever the board's despawn distance.
    auto screen = Shot({1, 0}, 100);
    screen.UsesScreenBounds = true;
    service.SpawnProjectile(screen);
    service.Update(1.99f);
    EXPECT_EQ(service.ActiveCount(), 1u);
    service.Update(0.02f);
    EXPECT_EQ(service.ActiveCount(), 0u);

    // Past the arena's edge at 12 the shot turns back with its range restarted; then it flies on.
    auto bouncing = Shot({1, 0});
    bouncing.BounceCount = 1;
    const auto projectile = service.SpawnAndTrack(bouncing);
    service.Update(1.3f);
    EXPECT_FALSE(projectile->HasRemainingBounce());
    EXPECT_FLOAT_EQ(projectile->Data().Direction.X, -1);
    EXPECT_FLOAT_EQ(projectile->TraveledDistance(), 0);
    EXPECT_NEAR(projectile->Position().X, 12, 1e-4f);
    service.Update(1.9f);
    EXPECT_EQ(service.ActiveCount(), 1u);
    service.Update(0.2f);
    EXPECT_EQ(service.ActiveCount(), 0u);
}

// A cone of 90 degrees behind the hit enemy along the flight: 45 degrees off the line is inside, 46 not.
TEST_F(ProjectileServiceTest, ARearConeHitsBehindTheTargetWithinHalfItsAngle)
{
    const auto target = AddEnemy({0, 1});
    const auto inside = AddEnemy({2 * std::sin(0.785398163f), 1 + 2 * std::cos(0.785398163f)});
    AddEnemy({-2 * std::sin(0.802851456f), 1 + 2 * std::cos(0.802851456f)});
    AddEnemy({0, -1});
    auto shot = Shot({0, 1});
    shot.RearConeAngle = 90;
    shot.RearConeRadius = 3;
    shot.RearConeDamageRatio = 0.5f;
    service.SpawnProjectile(shot);
    service.Update(0.1f);
    ASSERT_EQ(combat.Hits.size(), 2u);
    EXPECT_EQ(combat.Hits[0].InstanceId, target->InstanceId());
    EXPECT_EQ(combat.Hits[1].InstanceId, inside->InstanceId());
    EXPECT_FLOAT_EQ(combat.Hits[1].Coefficient, 0.5f);
}

TEST_F(ProjectileServiceTest, AnArcWithoutLengthLandsAtOnceWithoutEffect)
{
    AddEnemy({0, 0});
    auto arc = Shot({0, 1});
    arc.MovementType = MovementType::Arc;
    arc.IsAreaDamage = true;
    arc.AreaRadius = 2;
    arc.AreaDamageRatio = 1;
    arc.SplitCount = 3;
    service.SpawnProjectile(arc);
    // Shorter than the fade that follows.
    service.Update(0.01f);
    EXPECT_TRUE(combat.Hits.empty());
    EXPECT_EQ(service.ActiveCount(), 0u);
    EXPECT_EQ(service.FadingCount(), 1u);
}

// The enemies' projectile destruction takes the shots of rows that allow it and shots of no row, in flight.
TEST_F(ProjectileServiceTest, APurgeTakesOnlyDestructibleShotsInFlight)
{
    auto sturdy = SkillTesting::PatternRow(201, AttackPattern::SlowProjectile);
    auto fragile = SkillTesting::PatternRow(202, AttackPattern::SlowProjectile);
    fragile.DestructibleByEnemySkill = true;
    configs.AddConfigs<SkillConfig>([](const SkillConfig& row) { return row.Id; },
                                    std::vector<SkillConfig>{sturdy, fragile});
    auto shot = Shot({0, 1}, 0);
    service.SpawnProjectile(shot);
    shot.SkillConfigId = 202;
    service.SpawnProjectile(shot);
    shot.SkillConfigId = 0;
    service.SpawnProjectile(shot);
    shot.SkillConfigId = 302;
    service.SpawnProjectile(shot);
    auto fading = Shot({0, 1});
    fading.SkillConfigId = 0;
    fading.SpawnPosition = {0, -1};
    fading.MaxRange = 0.5f;
    fading.LingerDuration = 1;
    service.SpawnProjectile(fading);
    service.Update(0.1f);
    ASSERT_EQ(service.FadingCount(), 1u);
    ASSERT_EQ(service.ActiveCount(), 4u);

    EXPECT_EQ(service.PurgeInCone(ConeArea({}, {0, 1}, 0.1f, 360)), 2);
    EXPECT_EQ(service.ActiveCount(), 2u);
    EXPECT_EQ(service.FadingCount(), 1u);
    EXPECT_EQ(service.PurgeInCone(ConeArea({5, 5}, {0, 1}, 1, 360)), 0);
}

TEST_F(ProjectileServiceTest, TheOrbitRingTurnsClockwiseBreathesAndHitsAnEnemyTwiceASecondAtMost)
{
    auto row = Row(105, AttackPattern::OrbitProjectile);
    row.OrbitSpeed = 2;
    OrbitProjectilePattern orbit(pool);
    const auto context = Context(row, 4, 6);
    orbit.ActivatePersistent(context);
    EXPECT_EQ(orbit.OrbCount(), 4u);
    EXPECT_FLOAT_EQ(orbit.CurrentOrbitRadius(), 2);
    for (int frame = 0; frame < 20; ++frame)
        orbit.UpdatePersistent(context, 0.1f);
    EXPECT_NEAR(orbit.CurrentOrbitRadius(), 6, 1e-4f);

    // An enemy on the ring's path, touched by every orb as it passes.
    orbit.ActivatePersistent(context);
    AddEnemy({2, 0});
    for (int frame = 0; frame < 60; ++frame)
        orbit.UpdatePersistent(context, 1.0f / 60);
    EXPECT_GE(combat.Hits.size(), 1u);
    EXPECT_LE(combat.Hits.size(), 2u);

    // A hit that ends the stage switches the ring off in the middle of its own update.
    combat.Hits.clear();
    orbit.ActivatePersistent(context);
    combat.OnHit = [&orbit] { orbit.DeactivatePersistent(); };
    for (int frame = 0; frame < 60 && orbit.OrbCount() > 0; ++frame)
        orbit.UpdatePersistent(context, 1.0f / 60);
    EXPECT_EQ(combat.Hits.size(), 1u);
    EXPECT_EQ(orbit.OrbCount(), 0u);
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
