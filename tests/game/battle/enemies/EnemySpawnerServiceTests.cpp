#include "EnemyBattleFixture.h"

#include "AllocationCounter.h"

#include "../support/EffectRecorders.h"

#include "engine/physics/CircleCollider.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/bunker/PlayerFacade.h"
#include "game/battle/enemies/IDebuffVfxService.h"
#include "game/battle/units/VoidlingFacade.h"
#include "game/battle/voidlings/IVoidSpawnService.h"
#include "game/contracts/battle/ISelfDestructWarningService.h"
#include "game/contracts/tutorial/ITutorialWorldFollowService.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/VoidlingModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Quellmark;
using Quellmark::Testing::EnemyBattle;

constexpr std::int32_t Grub = 1;
constexpr std::int32_t Hopper = 7;

TEST(EnemySpawnerServiceTest, AGrubWalksInFromTheSpawnCircleAndBitesTheBunkerOnceAnInterval)
{
    EnemyBattle battle;
    const auto data = battle.Data(Grub);
    auto enemy = battle.Spawner->SpawnEnemy(data, {3.0f, 0.0f}, false);
    EXPECT_EQ(enemy->Model()->InstanceId, enemy->InstanceId());

    // 3 units at speed 1 with a reach of 1.3: in range after 1.7 s, first bite one interval later.
    battle.Run(2.0f, 0.1f);
    EXPECT_TRUE(battle.Combat.BunkerHits.empty());
    EXPECT_LT(enemy->Position().X, 1.4f);
    EXPECT_FALSE(enemy->IsPlayingMoveAnimation()) << "in reach it stands, waiting for its first bite";
    battle.Run(1.4f, 0.1f);
    ASSERT_EQ(battle.Combat.BunkerHits.size(), 1u);
    EXPECT_EQ(battle.Combat.BunkerHits[0].Damage, data.AttackDamage);
    EXPECT_EQ(battle.Combat.BunkerHits[0].Attacker.HitKind, BunkerHitKind::Melee);
    EXPECT_EQ(battle.Combat.BunkerHits[0].Attacker.InstanceId, enemy->InstanceId());
    battle.Run(3.0f, 0.1f);
    EXPECT_EQ(battle.Combat.BunkerHits.size(), 4u) << "one bite a second, none lost to the frames";
    EXPECT_GE(enemy->Position().X, 1.19f) << "it stops at its reach";
}

TEST(EnemySpawnerServiceTest, EveryEnemyThatWalksInReachesTheBunkerFromOutsideItsKeepOutCircle)
{
    // Enemies whose reach ended inside the circle stood pressed against it in a crowd and never struck.
    EnemyBattle battle;
    // The walking bosses read their boss rows from the bound configs.
    Tavrik::Services::MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(
        std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider>(battle.Configs));
    const float keepOut = Engine::SceneObject::Create("Bunker")->AddComponent<PlayerFacade>()->KeepOutRadius();
    ASSERT_GT(keepOut, 0.0f);
    battle.Board.SetPlayerKeepOutRadius(keepOut);
    for (const auto& row : battle.Configs->GetConfigsList<EnemyConfig>())
    {
        if (row.IgnorePlayerCollision || row.MoveSpeed <= 0)
            continue;
        battle.Combat.BunkerHits.clear();
        auto enemy = battle.Spawner->SpawnEnemy(battle.Data(row.Id), {0.0f, keepOut + 4.0f}, false);
        for (int frame = 0; frame < 30 * 30 && battle.Combat.BunkerHits.empty(); ++frame)
            battle.Spawner->Update(1.0f / 30.0f);
        EXPECT_FALSE(battle.Combat.BunkerHits.empty()) << row.Name << " never struck";
        battle.Spawner->DespawnAll();
    }
    Tavrik::Services::MainInstaller::Clean();
}

TEST(EnemySpawnerServiceTest, ASelfDestructEnemyHitsOnArrivalDiesAndLeavesTheBoardNextFrame)
{
    EnemyBattle battle;
    std::vector<std::int32_t> deaths;
    Engine::LifetimeToken listener;
    battle.Broker.Subscribe<EnemyDiedMessage>(
        {listener, [&deaths](const EnemyDiedMessage& message) { deaths.push_back(message.InstanceId); }});

    const auto data = battle.Data(Hopper);
    auto hopper = battle.Spawner->SpawnEnemy(data, {0.0f, data.AttackRange - 0.01f}, false);
    battle.Spawner->Update(0.1f);
    ASSERT_EQ(battle.Combat.BunkerHits.size(), 1u);
    EXPECT_EQ(battle.Combat.BunkerHits[0].Damage, data.AttackDamage);
    EXPECT_EQ(battle.Combat.BunkerHits[0].Attacker.HitKind, BunkerHitKind::SelfDestruct);
    EXPECT_EQ(deaths, std::vector<std::int32_t>{hopper->InstanceId()});
    EXPECT_TRUE(battle.Spawner->ActiveEnemies().empty());
    EXPECT_EQ(battle.Pool.SpawnedCount(), 0u) << "without a death effect or dissolve it goes straight back";
    battle.Broker.Unsubscribe<EnemyDiedMessage>(listener);
}

TEST(EnemySpawnerServiceTest, AKilledEnemyStaysListedUntilTheNextUpdateAndIdsNeverRepeat)
{
    EnemyBattle battle;
    auto first = battle.Spawner->SpawnEnemy(battle.Data(Grub), {5.0f, 0.0f}, false);
    auto second = battle.Spawner->SpawnEnemy(battle.Data(Grub), {-5.0f, 0.0f}, false);
    const auto firstId = first->InstanceId();
    battle.Kill(first);
    EXPECT_EQ(battle.Spawner->ActiveEnemies().size(), 2u);
    EXPECT_TRUE(battle.Spawner->TryGetEnemy(firstId));
    battle.Spawner->Update(0.1f);
    EXPECT_EQ(battle.Spawner->ActiveEnemies().size(), 1u);
    EXPECT_FALSE(battle.Spawner->TryGetEnemy(firstId));

    const auto lastId = second->InstanceId();
    battle.Spawner->DespawnAll();
    EXPECT_TRUE(battle.Spawner->ActiveEnemies().empty());
    auto next = battle.Spawner->SpawnEnemy(battle.Data(Grub), {5.0f, 0.0f}, false);
    EXPECT_EQ(next->InstanceId(), lastId + 1);
}

TEST(EnemySpawnerServiceTest, OverlappingEnemiesPartByWeightAndOnePointIsLeftAlone)
{
    EnemyBattle battle;
    auto light = battle.Data(Grub);
    light.Weight = 1;
    light.MoveSpeed = 0;
    auto heavy = light;
    heavy.Weight = 3;
    auto a = battle.Spawner->SpawnEnemy(light, {4.0f, 0.2f}, false);
    auto b = battle.Spawner->SpawnEnemy(heavy, {4.0f, -0.2f}, false);
    auto c = battle.Spawner->SpawnEnemy(light, {-4.0f, 0.0f}, false);
    auto d = battle.Spawner->SpawnEnemy(light, {-4.0f, 0.0f}, false);
    battle.Spawner->Update(0.1f);
    const float push = EnemySpawnerService::OverlapPushSpeed * 0.1f;
    EXPECT_NEAR(a->Position().Y, 0.2f + 0.75f * push, 1e-5f);
    EXPECT_NEAR(b->Position().Y, -0.2f - 0.25f * push, 1e-5f);
    EXPECT_FLOAT_EQ(c->Position().X, d->Position().X);
}

TEST(EnemySpawnerServiceTest, AnEnemyWhosePlaceIsNotANumberPushesNoOneAndTheRestPartAsWithoutIt)
{
    // A lost place sends the frame through every pair; the knot around it must part exactly as it does
    // without that enemy, where a place that is not a number once counted as touching every other.
    const auto partedKnot = [](bool withLost) {
        EnemyBattle battle;
        auto data = battle.Data(Grub);
        data.MoveSpeed = 0;
        std::vector<Engine::Handle<EnemyFacade>> knot;
        for (int i = 0; i < 12; ++i)
        {
            if (withLost && i == 5)
                battle.Spawner->SpawnEnemy(data, {std::numeric_limits<float>::quiet_NaN(), 1.0f}, false);
            knot.push_back(battle.Spawner->SpawnEnemy(
                data, {-3.0f + 0.11f * static_cast<float>(i % 4), 2.0f + 0.13f * static_cast<float>(i / 4)}, false));
        }
        for (int frame = 0; frame < 3; ++frame)
            battle.Spawner->Update(1.0f / 60.0f);
        std::vector<Engine::Vector2> places;
        for (const auto& enemy : knot)
            places.push_back(enemy->Position());
        return places;
    };
    const auto without = partedKnot(false);
    const auto with = partedKnot(true);
    ASSERT_EQ(with.size(), without.size());
    for (std::size_t i = 0; i < with.size(); ++i)
    {
        ASSERT_TRUE(std::isfinite(with[i].X) && std::isfinite(with[i].Y)) << "enemy " << i;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(with[i].X), std::bit_cast<std::uint32_t>(without[i].X)) << "enemy " << i;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(with[i].Y), std::bit_cast<std::uint32_t>(without[i].Y)) << "enemy " << i;
    }
}

// Every pair in list order, each seeing the places left by the pairs before it; a place set is read
// back through `settle`, as an enemy's transform hands it back.
template <typename Settle>
void SeparateEveryPair(std::vector<Engine::Vector2>& places, const std::vector<float>& weights, float push,
                       const BoardBounds& board, Settle settle)
{
    for (std::size_t i = 0; i < places.size(); ++i)
        for (std::size_t j = i + 1; j < places.size(); ++j)
        {
            const auto v = places[i] - places[j];
            const float distanceSq = v.SqrLength();
            if (!(distanceSq < 0.64f && distanceSq >= 1e-6f))
                continue;
            const float wA = weights[i];
            const float wB = weights[j];
            if (wA + wB <= 0.0f)
                continue;
            const auto n = v / std::sqrt(distanceSq);
            if (wA > 0.0f)
                places[i] = settle(i, board.ClampToSpawnRadius(places[i] + n * (push * wB / (wA + wB))));
            if (wB > 0.0f)
                places[j] = settle(j, board.ClampToSpawnRadius(places[j] - n * (push * wA / (wA + wB))));
        }
}

// A crowd for the parting: each enemy's place, weight and parent, none for the board itself.
struct PartingCrowd
{
    const char* Name;
    std::vector<Engine::Vector2> Places;
    std::vector<float> Weights;
    // Indices into the crowd's parents, or -1.
    std::vector<int> Parents;
    // Each parent's place and depth, turn and scale, under a holder of its own that lowers its depth.
    std::vector<std::array<float, 6>> ParentPlacements;
};

PartingCrowd Ring(const char* name, int count, float radius, unsigned seed)
{
    PartingCrowd crowd{name, {}, {}, {}, {}};
    std::minstd_rand random(seed);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    for (int i = 0; i < count; ++i)
    {
        const float turn = angle(random);
        crowd.Places.push_back(Engine::Vector2{std::cos(turn), std::sin(turn)} * radius);
        crowd.Weights.push_back(1.0f);
        crowd.Parents.push_back(-1);
    }
    return crowd;
}

std::vector<PartingCrowd> PartingCrowds(float spawnRadius)
{
    std::vector<PartingCrowd> crowds;
    // A dense crowd pushed hard, so that enemies drift far within one frame, with weights of 0, 1 and
    // 3, enemies on one spot, and a knot beyond the spawn circle that the pushes pull back onto it.
    {
        PartingCrowd crowd{"a dense knot and a knot beyond the circle", {}, {}, {}, {}};
        std::minstd_rand random(11);
        std::uniform_real_distribution<float> spread(-1.2f, 1.2f);
        for (int i = 0; i < 160; ++i)
        {
            crowd.Weights.push_back(static_cast<float>(std::array{1, 0, 3, 1}[static_cast<std::size_t>(i % 4)]));
            crowd.Places.push_back(i % 10 == 0   ? Engine::Vector2{7.0f, 0.0f}
                                   : i % 10 == 1 ? Engine::Vector2{12.2f + spread(random) * 0.2f, spread(random)}
                                                 : Engine::Vector2{7.0f + spread(random), spread(random)});
            crowd.Parents.push_back(-1);
        }
        crowds.push_back(std::move(crowd));
    }
    // As the walkers stand at the bunker's reach: on the circle, pressed together and clamped back.
    crowds.push_back(Ring("a ring of 300 pressed at the clamp", 300, spawnRadius, 3));
    crowds.push_back(Ring("a ring of 1,000 pressed at the clamp", 1000, spawnRadius, 4));
    // Exactly two radii apart neither pushes; a hair nearer does.
    crowds.push_back({"pairs exactly touching and a hair nearer",
                      {{2.0f, 0.0f}, {2.8f, 0.0f}, {-3.0f, 1.0f}, {-3.0f, 1.8f}, {0.0f, -4.0f}, {0.7999f, -4.0f}},
                      {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
                      {-1, -1, -1, -1, -1, -1},
                      {}});
    // The grid's cells start at the lowest place and are a reach wide: enemies on the cells' edges and
    // pairs that straddle them, which move across them as they part.
    {
        const float cell = EnemySpawnerService::OverlapReach;
        PartingCrowd crowd{"enemies on the cells' edges", {{0.0f, 0.0f}}, {1.0f}, {-1}, {}};
        for (int k = 1; k < 6; ++k)
        {
            const float edge = static_cast<float>(k) * cell;
            for (const Engine::Vector2 place :
                 {Engine::Vector2{edge, 0.0f}, Engine::Vector2{edge - 0.3f, 0.1f}, Engine::Vector2{edge + 0.3f, -0.1f},
                  Engine::Vector2{0.0f, edge}, Engine::Vector2{edge, edge},
                  Engine::Vector2{edge - 0.05f, edge + 0.05f}})
            {
                crowd.Places.push_back(place);
                crowd.Weights.push_back(1.0f);
                crowd.Parents.push_back(-1);
            }
        }
        crowds.push_back(std::move(crowd));
    }
    // Twenty on one point, which leaves them be among themselves, with a few around it that push them all.
    {
        PartingCrowd crowd{"twenty stacked on one point", {}, {}, {}, {}};
        for (int i = 0; i < 24; ++i)
        {
            crowd.Places.push_back(i < 20 ? Engine::Vector2{-5.0f, 5.0f}
                                          : Engine::Vector2{-5.0f + 0.3f * static_cast<float>(i - 21), 5.2f});
            crowd.Weights.push_back(i % 3 == 0 ? 2.0f : 1.0f);
            crowd.Parents.push_back(-1);
        }
        crowds.push_back(std::move(crowd));
    }
    // The bosses' weights: the unmoved ones (0) and the heaviest walkers (5 to 8) among light ones.
    {
        PartingCrowd crowd{"bosses among light enemies", {}, {}, {}, {}};
        std::minstd_rand random(21);
        std::uniform_real_distribution<float> spread(-1.5f, 1.5f);
        for (int i = 0; i < 120; ++i)
        {
            crowd.Places.push_back({4.0f + spread(random), -6.0f + spread(random)});
            crowd.Weights.push_back(
                std::array{0.5f, 1.0f, 0.0f, 6.0f, 0.8f, 8.0f, 5.0f, 0.6f}[static_cast<std::size_t>(i % 8)]);
            crowd.Parents.push_back(-1);
        }
        crowds.push_back(std::move(crowd));
    }
    // Enemies under parents of their own, moved, turned, scaled and mirrored, between runs that share
    // one, and a parent that neither moves, turns nor scales; away from the bunker, which the enemies
    // within their reach of it face.
    {
        PartingCrowd crowd{"enemies under parents of their own", {}, {}, {}, {}};
        crowd.ParentPlacements = {{0.0f, 0.0f, 0.2f, 0.0f, 1.0f, 1.0f},    {0.37f, -0.91f, 0.3f, 17.0f, 1.3f, 0.7f},
                                  {-0.2f, 0.4f, 0.2f, -40.0f, 0.9f, 1.1f}, {0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 1.0f},
                                  {0.0f, 0.0f, 0.2f, 90.0f, 1.0f, 1.0f},   {0.25f, 0.0f, 0.2f, 0.0f, 1.0f, 1.0f}};
        std::minstd_rand random(8);
        std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
        for (int i = 0; i < 150; ++i)
        {
            const int parent = i < 40 ? 0 : i < 60 ? -1 : i % 6;
            crowd.Parents.push_back(parent);
            crowd.Weights.push_back(static_cast<float>(std::array{1, 3, 0, 1, 2}[static_cast<std::size_t>(i % 5)]));
            crowd.Places.push_back(i % 7 == 0   ? Engine::Vector2{6.0f, 0.3f * spread(random)}
                                   : i % 7 == 1 ? Engine::Vector2{6.0f + 0.3f * spread(random), 0.0f}
                                                : Engine::Vector2{6.0f + spread(random), spread(random)});
        }
        crowds.push_back(std::move(crowd));
    }
    // As the battle holds its enemies: under one parent that neither moves, turns nor scales, whose
    // inverse shifts by negative zeros, a ring pressed at the clamp, with enemies on the axes at zeros
    // of both signs, alone and in pairs that push along an axis.
    {
        auto crowd = Ring("a ring under a parent that neither moves, turns nor scales", 300, spawnRadius, 6);
        const float r = spawnRadius;
        for (const Engine::Vector2 place :
             {Engine::Vector2{r, 0.0f}, Engine::Vector2{r - 0.3f, -0.0f}, Engine::Vector2{-0.0f, r},
              Engine::Vector2{0.0f, -r}, Engine::Vector2{5.0f, -0.0f}, Engine::Vector2{5.5f, 0.0f},
              Engine::Vector2{4.6f, -0.0f}, Engine::Vector2{5.9f, 0.0f}, Engine::Vector2{-0.0f, -5.0f},
              Engine::Vector2{0.0f, -5.4f}, Engine::Vector2{-0.0f, -5.8f}, Engine::Vector2{-0.0f, -0.0f},
              Engine::Vector2{0.3f, 0.0f}})
        {
            crowd.Places.push_back(place);
            crowd.Weights.push_back(1.0f);
        }
        crowd.Parents.assign(crowd.Places.size(), 0);
        crowd.ParentPlacements = {{0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f}};
        crowds.push_back(std::move(crowd));
    }
    // A spread too wide for a float has no cells, and sends the frame through every pair.
    {
        PartingCrowd crowd{"a knot and two enemies a float's breadth apart", {}, {}, {}, {}};
        std::minstd_rand random(13);
        std::uniform_real_distribution<float> spread(-0.8f, 0.8f);
        for (int i = 0; i < 40; ++i)
        {
            crowd.Places.push_back(i == 7    ? Engine::Vector2{3e38f, 1.0f}
                                   : i == 31 ? Engine::Vector2{-3e38f, 1.0f}
                                             : Engine::Vector2{-6.0f + spread(random), 2.0f + spread(random)});
            crowd.Weights.push_back(i % 4 == 0 ? 2.0f : 1.0f);
            crowd.Parents.push_back(i < 20 ? -1 : 0);
        }
        crowd.ParentPlacements = {{0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f}};
        crowds.push_back(std::move(crowd));
    }
    // Under one parent, moved, turned and scaled unevenly, a place set and read back through the
    // transform is not quite the place set, and each enemy's depth goes through the parent too.
    {
        PartingCrowd crowd{
            "a crowd under one turned and scaled parent", {}, {}, {}, {{0.37f, -0.91f, 0.3f, 17.0f, 1.3f, 0.7f}}};
        std::minstd_rand random(5);
        std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
        for (int i = 0; i < 90; ++i)
        {
            crowd.Weights.push_back(static_cast<float>(std::array{1, 3, 0}[static_cast<std::size_t>(i % 3)]));
            crowd.Places.push_back({6.0f + spread(random), spread(random)});
            crowd.Parents.push_back(0);
        }
        crowds.push_back(std::move(crowd));
    }
    return crowds;
}

TEST(EnemySpawnerServiceTest, EveryCrowdPartsExactlyAsAPassOverEveryPairThroughEachTransformWould)
{
    // The grid only skips pairs too far apart to touch, and each push moves its places as a move through
    // the enemy's transform would: every enemy must end where a pass over every pair, in list order and
    // moving a twin of each through a transform like its own, leaves it, to the bit.
    for (const auto& crowd : PartingCrowds(12.0f))
    {
        SCOPED_TRACE(crowd.Name);
        EnemyBattle battle;
        ASSERT_EQ(battle.Board.EnemySpawnRadius(), 12.0f);
        auto data = battle.Data(Grub);
        data.MoveSpeed = 0;
        std::vector<Engine::Handle<Engine::SceneObject>> parents;
        std::vector<Engine::Handle<Engine::SceneObject>> twinParents;
        for (const auto& placement : crowd.ParentPlacements)
            for (auto* list : {&parents, &twinParents})
            {
                auto holder = Engine::SceneObject::Create("Holder");
                holder->Transform().SetLocalPosition({0.0f, 0.0f, -0.45f});
                auto parent = Engine::SceneObject::Create("Parent", holder);
                parent->Transform().SetLocalPosition({placement[0], placement[1], placement[2]});
                parent->Transform().SetLocalRotation(placement[3]);
                parent->Transform().SetLocalScale({placement[4], placement[5]});
                list->push_back(parent);
            }
        std::vector<Engine::Handle<Engine::SceneObject>> twins;
        for (std::size_t i = 0; i < crowd.Places.size(); ++i)
        {
            data.Weight = crowd.Weights[i];
            auto enemy = battle.Spawner->SpawnEnemy(data, crowd.Places[i], false);
            const int parent = crowd.Parents[i];
            if (parent >= 0)
                enemy->Owner().SetParent(parents[static_cast<std::size_t>(parent)], true);
            auto twin = Engine::SceneObject::Create("Twin");
            if (parent >= 0)
                twin->SetParent(twinParents[static_cast<std::size_t>(parent)], false);
            twin->Transform().SetLocalPosition(enemy->Owner().Transform().LocalPosition());
            twins.push_back(twin);
        }
        std::vector<Engine::Vector2> expected;
        for (const auto& enemy : battle.Spawner->ActiveEnemies())
            expected.push_back(enemy->Position());
        auto moveTwin = [&](std::size_t i, Engine::Vector2 place) {
            auto& transform = twins[i]->Transform();
            transform.SetPosition({place.X, place.Y, transform.Position().Z});
            return transform.Position().XY();
        };
        for (const float step : {1.0f / 60.0f, 0.1f, 0.6f, 1.0f / 60.0f, 1.0f / 30.0f})
        {
            battle.Spawner->Update(step);
            // Each enemy's own step, at no speed, sets its place where it stands before the pushes.
            for (std::size_t i = 0; i < expected.size(); ++i)
                expected[i] = moveTwin(i, expected[i]);
            SeparateEveryPair(expected, crowd.Weights, EnemySpawnerService::OverlapPushSpeed * step, battle.Board,
                              moveTwin);
            const auto& enemies = battle.Spawner->ActiveEnemies();
            ASSERT_EQ(enemies.size(), expected.size());
            for (std::size_t i = 0; i < enemies.size(); ++i)
            {
                const auto local = enemies[i]->Owner().Transform().LocalPosition();
                const auto twin = twins[i]->Transform().LocalPosition();
                ASSERT_EQ(std::bit_cast<std::uint32_t>(local.X), std::bit_cast<std::uint32_t>(twin.X))
                    << "enemy " << i << " after a step of " << step;
                ASSERT_EQ(std::bit_cast<std::uint32_t>(local.Y), std::bit_cast<std::uint32_t>(twin.Y))
                    << "enemy " << i << " after a step of " << step;
                ASSERT_EQ(std::bit_cast<std::uint32_t>(local.Z), std::bit_cast<std::uint32_t>(twin.Z))
                    << "enemy " << i << " after a step of " << step;
                ASSERT_EQ(std::bit_cast<std::uint32_t>(enemies[i]->Position().X),
                          std::bit_cast<std::uint32_t>(expected[i].X))
                    << "enemy " << i << " after a step of " << step;
                ASSERT_EQ(std::bit_cast<std::uint32_t>(enemies[i]->Position().Y),
                          std::bit_cast<std::uint32_t>(expected[i].Y))
                    << "enemy " << i << " after a step of " << step;
            }
        }
    }
}

TEST(EnemySpawnerServiceTest, AnEnemysPlaceFollowsEveryMoveOfItAndOfItsParentsBetweenReads)
{
    // The enemy keeps the place it last read until it or a parent of it is placed anew.
    EnemyBattle battle;
    auto data = battle.Data(Grub);
    data.MoveSpeed = 0;
    auto enemy = battle.Spawner->SpawnEnemy(data, {6.0f, 1.0f}, false);
    auto board = Engine::SceneObject::Create("Board");
    auto crowd = Engine::SceneObject::Create("Crowd", board);
    auto elsewhere = Engine::SceneObject::Create("Elsewhere");
    elsewhere->Transform().SetLocalPosition({-3.0f, 0.0f, 0.0f});
    enemy->Owner().SetParent(crowd, true);
    const auto expectAt = [&](Engine::Vector2 place, const char* what) {
        const auto read = enemy->Position();
        EXPECT_EQ(read.X, enemy->Owner().Transform().Position().X) << what;
        EXPECT_EQ(read.Y, enemy->Owner().Transform().Position().Y) << what;
        EXPECT_NEAR(read.X, place.X, 1e-5f) << what;
        EXPECT_NEAR(read.Y, place.Y, 1e-5f) << what;
    };
    expectAt({6.0f, 1.0f}, "joined the crowd where it stood");
    board->Transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    expectAt({7.0f, 1.0f}, "the board moved");
    crowd->Transform().SetLocalRotation(90.0f);
    expectAt({0.0f, 6.0f}, "the crowd turned");
    board->Transform().SetLocalScale({2.0f, 2.0f});
    expectAt({-1.0f, 12.0f}, "the board grew");
    enemy->SetPosition({2.0f, 2.0f});
    expectAt({2.0f, 2.0f}, "the enemy was placed");
    enemy->Owner().SetParent(elsewhere, false);
    expectAt({-2.0f, -0.5f}, "the enemy moved to another parent, keeping its local place");
}

// Every move of an enemy goes through its parent's frame as kept for all the enemies' moves, and keeps
// the place that it leaves: both must be what setting the place on the transform and reading it back
// would give, to the bit, as the parent and those above it move, turn, grow or change between moves.
TEST(EnemySpawnerServiceTest, EveryMoveOfAnEnemyLeavesItWhereItsTransformWouldUnderAChangingParent)
{
    EnemyBattle battle;
    auto data = battle.Data(Grub);
    data.MoveSpeed = 1.7f;
    auto holder = Engine::SceneObject::Create("Holder");
    holder->Transform().SetLocalPosition({0.2f, 0.1f, -0.45f});
    auto board = Engine::SceneObject::Create("Board", holder);
    board->Transform().SetLocalPosition({0.37f, -0.91f, 0.3f});
    board->Transform().SetLocalRotation(17.0f);
    board->Transform().SetLocalScale({1.3f, 0.7f});
    auto enemy = battle.Spawner->SpawnEnemy(data, {4.0f, 1.0f}, false);
    auto other = battle.Spawner->SpawnEnemy(data, {-3.0f, 2.0f}, false);
    enemy->Owner().SetParent(board, true);
    other->Owner().SetParent(board, true);
    auto twin = Engine::SceneObject::Create("Twin", board);
    twin->Transform().SetLocalPosition(enemy->Owner().Transform().LocalPosition());

    const auto expectTwinned = [&](const char* what) {
        const auto local = enemy->Owner().Transform().LocalPosition();
        const auto wanted = twin->Transform().LocalPosition();
        EXPECT_EQ(std::bit_cast<std::uint32_t>(local.X), std::bit_cast<std::uint32_t>(wanted.X)) << what;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(local.Y), std::bit_cast<std::uint32_t>(wanted.Y)) << what;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(local.Z), std::bit_cast<std::uint32_t>(wanted.Z)) << what;
        const auto read = enemy->Position();
        const auto fresh = enemy->Owner().Transform().Position();
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read.X), std::bit_cast<std::uint32_t>(fresh.X)) << what;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read.Y), std::bit_cast<std::uint32_t>(fresh.Y)) << what;
    };
    // The twin is moved as the transform moves itself; the enemy by one of its own moves.
    const auto setTwin = [&](Engine::Vector2 place) {
        auto& transform = twin->Transform();
        transform.SetPosition({place.X, place.Y, transform.Position().Z});
    };
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing changed", [] {}},
        {"the board moved", [&] { board->Transform().SetLocalPosition({-0.6f, 0.25f, 0.1f}); }},
        {"the holder turned", [&] { holder->Transform().SetLocalRotation(-33.0f); }},
        {"the board grew unevenly and mirrored", [&] { board->Transform().SetLocalScale({-0.8f, 1.9f}); }},
        {"another enemy moved", [&] { other->SetPosition({1.0f, -1.0f}); }},
        {"an object elsewhere was doomed", [&] { Engine::SceneObject::Create("Gone")->Destroy(); }},
        {"the enemy went to another parent",
         [&] {
             auto elsewhere = Engine::SceneObject::Create("Elsewhere");
             elsewhere->Transform().SetLocalPosition({2.0f, 0.0f, 0.2f});
             elsewhere->Transform().SetLocalRotation(90.0f);
             enemy->Owner().SetParent(elsewhere, false);
             twin->SetParent(elsewhere, false);
         }},
        {"the enemy left every parent",
         [&] {
             enemy->Owner().SetParent(nullptr, true);
             twin->SetParent(nullptr, true);
         }},
    };
    for (const auto& [what, change] : changes)
    {
        change();
        const auto from = enemy->Position();
        enemy->UpdateMovement(0.1f, Engine::Vector2{0.6f, -0.8f}, 1.0f);
        setTwin(from + Engine::Vector2{0.6f, -0.8f} * (data.MoveSpeed * 1.0f * 0.1f));
        expectTwinned(what);
        change();
        enemy->SetPosition({1.25f, -0.75f});
        setTwin({1.25f, -0.75f});
        expectTwinned(what);
        change();
        const auto velocityFrom = enemy->Position();
        enemy->UpdateMovementVelocity(0.05f, {-2.0f, 3.0f});
        setTwin(velocityFrom + Engine::Vector2{-2.0f, 3.0f} * 0.05f);
        expectTwinned(what);
        change();
        const auto local = enemy->Owner().Transform().LocalPosition() * 0.75f;
        enemy->SetLocalPosition(local);
        twin->Transform().SetLocalPosition(local);
        expectTwinned(what);
    }
}

// A crowd spread out pairs each enemy with few others; the same crowd piled on one spot pairs each with
// all the rest, and parting it then allocates nothing, as the room for that is the crowd's own.
TEST(EnemySpawnerServiceTest, ACrowdPiledOnOneSpotIsPartedWithoutAllocating)
{
    EnemyBattle battle;
    auto data = battle.Data(Grub);
    std::vector<Engine::Handle<EnemyFacade>> crowd;
    for (int i = 0; i < 40; ++i)
    {
        const float angle = static_cast<float>(i) * 0.157f;
        crowd.push_back(battle.Spawner->SpawnEnemy(data, {7.0f * std::cos(angle), 7.0f * std::sin(angle)}, false));
    }
    for (int frame = 0; frame < 3; ++frame)
        battle.Spawner->Update(0.016f);
    for (std::size_t i = 0; i < crowd.size(); ++i)
        crowd[i]->Owner().Transform().SetLocalPosition({4.0f + static_cast<float>(i) * 0.001f, 0.0f, 0.0f});
    const auto before = Bench::AllocationCount();
    battle.Spawner->Update(0.016f);
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
    EXPECT_GT(crowd.back()->Position().X - crowd.front()->Position().X, 0.04f) << "the pile is parting";
}

// After its update the spawner keeps where every enemy stands, the very floats that each reads, for as
// long as no enemy is placed, spawned or removed and their parent stays put; enemies under parents of
// their own are left to a search that reads them.
TEST(EnemySpawnerServiceTest, ThePlacesKeptAfterAnUpdateHoldUntilAnEnemyOrTheirParentIsPlaced)
{
    EnemyBattle battle;
    auto board = Engine::SceneObject::Create("Board");
    board->Transform().SetLocalPosition({0.5f, -0.25f, 0.0f});
    board->Transform().SetLocalRotation(10.0f);
    auto data = battle.Data(Grub);
    std::vector<Engine::Handle<EnemyFacade>> crowd;
    for (int i = 0; i < 40; ++i)
    {
        const float away = 3.0f + static_cast<float>(i % 4) * 0.7f;
        const float angle = static_cast<float>(i) * 0.7f;
        crowd.push_back(battle.Spawner->SpawnEnemy(data, {away * std::cos(angle), away * std::sin(angle)}, false));
        crowd.back()->Owner().SetParent(board, true);
    }
    battle.Spawner->Update(0.1f);
    const auto& enemies = battle.Spawner->ActiveEnemies();
    // The list as it stood at the update, to hold the spawner's count of its changes to a comparison of
    // the whole list: the same enemies in the same order.
    std::vector<const EnemyFacade*> listed;
    const auto keepTheList = [&] {
        listed.clear();
        for (const auto& enemy : enemies)
            listed.push_back(enemy.Raw());
    };
    const auto theListHolds = [&] {
        if (listed.size() != enemies.size())
            return false;
        for (std::size_t i = 0; i < listed.size(); ++i)
            if (listed[i] != enemies[i].Raw())
                return false;
        return true;
    };
    keepTheList();
    const auto expectTheWalksPicks = [&](const char* what) {
        ASSERT_TRUE(theListHolds()) << what;
        const auto* kept = battle.Spawner->KeptPlaces();
        ASSERT_NE(kept, nullptr) << what;
        ASSERT_EQ(kept->size(), enemies.size()) << what;
        for (std::size_t i = 0; i < enemies.size(); ++i)
        {
            // To the bit: the kept floats are those that the enemy reads.
            EXPECT_EQ(std::bit_cast<std::uint64_t>((*kept)[i]), std::bit_cast<std::uint64_t>(enemies[i]->Position()))
                << what << ", enemy " << i;
        }
    };
    expectTheWalksPicks("after the update");
    Engine::SceneObject::Create("Elsewhere")->Transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    expectTheWalksPicks("something else was placed");

    const auto dropped = [&](const char* what, const std::function<void()>& change, bool listChanges = false) {
        battle.Spawner->Update(0.1f);
        keepTheList();
        expectTheWalksPicks(what);
        change();
        EXPECT_EQ(battle.Spawner->KeptPlaces(), nullptr) << what;
        EXPECT_EQ(theListHolds(), !listChanges) << what;
    };
    dropped("an enemy was placed", [&] { crowd[3]->SetPosition({1.0f, 1.0f}); });
    dropped("an enemy was placed through its parent's frame",
            [&] { crowd[4]->SetLocalPosition(crowd[4]->Owner().Transform().LocalPosition() * 0.5f); });
    dropped("their parent moved", [&] { board->Transform().SetLocalPosition({0.0f, 0.0f, 0.0f}); });
    dropped("their parent's parent turned", [&] {
        auto above = Engine::SceneObject::Create("Above");
        board->SetParent(above, true);
        above->Transform().SetLocalRotation(5.0f);
    });
    dropped("an enemy joined", [&] { crowd.push_back(battle.Spawner->SpawnEnemy(data, {6.0f, 0.0f}, false)); }, true);
    crowd.back()->Owner().SetParent(board, true);
    dropped("an enemy left", [&] { battle.Spawner->DespawnEnemy(crowd[5]); }, true);
    dropped(
        "one left and another joined, the list as long as before",
        [&] {
            battle.Spawner->DespawnEnemy(crowd[6]);
            crowd.push_back(battle.Spawner->SpawnEnemy(data, {-6.0f, 0.0f}, false));
        },
        true);
    crowd.back()->Owner().SetParent(board, true);
    dropped("all left", [&] { battle.Spawner->DespawnAll(); }, true);

    for (int i = 0; i < 10; ++i)
        crowd[static_cast<std::size_t>(i)] =
            battle.Spawner->SpawnEnemy(data, {3.0f + static_cast<float>(i) * 0.3f, 1.0f}, false);
    auto apart = Engine::SceneObject::Create("Apart");
    crowd[9]->Owner().SetParent(apart, true);
    battle.Spawner->Update(0.1f);
    EXPECT_EQ(battle.Spawner->KeptPlaces(), nullptr) << "an enemy under a parent of its own";
}

} // namespace
