#include "../enemies/EnemyBattleFixture.h"

#include "game/battle/units/VoidlingFacade.h"
#include "game/battle/voidlings/VoidSpawnService.h"
#include "game/battle/voidlings/VoidlingStatsResolver.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/support/MessageLog.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

namespace Quellmark::Testing {
namespace {

constexpr std::int32_t Grub = 1;

// The shipped voidling row.
UnitSubSkillConfig ShippedVoidSpawnRow()
{
    const char* source = std::getenv("QUELLMARK_SOURCE_DIR");
    const auto path = std::filesystem::path(source ? source : ".") / "content" / "configs" / "UnitSubSkillConfigs.json";
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    const auto json = Engine::JsonValue::Parse(text.str());
    auto asset = ConfigTables::AssetFromJson("UnitSubSkillConfigs", &json);
    Tavrik::DataExtensions::ConfigsProvider configs;
    asset->RegisterTo(configs);
    return configs.GetConfig<UnitSubSkillConfig>(UnitSubSkillIds::MindControlVoidSpawnBase);
}

TEST(VoidlingStatsResolverTest, TheRowsGiveTheVoidlingsStatsWithTheirFallbacks)
{
    UnitSubSkillConfig row;
    row.Probability = 0.5f;
    EXPECT_EQ(VoidlingStatsResolver::ResolveMaxHp(row, 201), 100); // 100.5 rounds to even
    EXPECT_EQ(VoidlingStatsResolver::ResolveMaxHp(row, 0), 5);
    // In float a tenth of 205 is exactly 20.5, which rounds to even; in double it lies above.
    row.Probability = 0.1f;
    EXPECT_EQ(VoidlingStatsResolver::ResolveMaxHp(row, 205), 20);
    row.Probability = 0;
    EXPECT_EQ(VoidlingStatsResolver::ResolveMaxHp(row, 1000), 5);
    row.Probability = 0.0001f;
    EXPECT_EQ(VoidlingStatsResolver::ResolveMaxHp(row, 1000), 1);
    EXPECT_EQ(VoidlingStatsResolver::ResolveCount(row), 1);
    const auto fallback = VoidlingStatsResolver::BuildStats(row, 7);
    EXPECT_EQ(fallback.MaxHp, 7);
    EXPECT_EQ(fallback.MoveSpeed, 1.0f);
    EXPECT_EQ(fallback.AttackSpeed, 1.0f);
    EXPECT_EQ(fallback.AttackRange, 1.0f);
    EXPECT_EQ(VoidlingStatsResolver::ResolveAttackDamage(row, 0), 222);
    EXPECT_EQ(VoidlingStatsResolver::ResolveAttackDamage(row, 18), 4000);

    row = UnitSubSkillConfig{};
    row.Radius = 50;
    row.Probability = 30;
    row.DamageMultiplier = 20;
    row.FloatParam1 = 10;
    row.FloatParam2 = 40;
    float chance = 0;
    VoidlingStatMultipliers multipliers;
    VoidlingStatsResolver::ResolveSuperior(row, 5, chance, multipliers);
    EXPECT_EQ(chance, 30);
    EXPECT_FLOAT_EQ(multipliers.HpMul, 1.5f);
    EXPECT_FLOAT_EQ(multipliers.DamageMul, 2.0f);
    EXPECT_FLOAT_EQ(multipliers.AttackSpeedMul, 3.0f);
    EXPECT_FLOAT_EQ(multipliers.MoveSpeedMul, 3.5f);
    VoidlingStatsResolver::ResolveSuperior(row, -3, chance, multipliers);
    EXPECT_EQ(multipliers.HpMul, 1.0f);

    // The shipped row: two voidlings of a twenty-fifth of the bunker, striking for half a skill level each.
    const auto shipped = ShippedVoidSpawnRow();
    EXPECT_EQ(VoidlingStatsResolver::ResolveCount(shipped), 2);
    EXPECT_EQ(VoidlingStatsResolver::ResolveMaxHp(shipped, 1000), 40);
    EXPECT_EQ(VoidlingStatsResolver::ResolveAttackDamage(shipped, 18), 9);
}

// The enemy battle with a voidling pool of both templates and the service over it.
struct VoidlingBattle : EnemyBattle
{
    PrefabPoolRegistry<VoidlingFacade> VoidlingPool;
    ::Testing::MessageLog Messages;
    std::shared_ptr<VoidSpawnService> Voidlings;
    VoidlingStats Stats{.MaxHp = 40, .MoveSpeed = 2, .AttackSpeed = 2, .AttackRange = 0.7f};

    VoidlingBattle()
    {
        for (const auto key : {VoidSpawnService::PrefabKey, VoidSpawnService::SuperiorPrefabKey})
        {
            auto prefab = Engine::SceneObject::Create(std::string(key));
            prefab->SetActive(false);
            VoidlingPool.RegisterPool(std::string(key), prefab->AddComponent<VoidlingFacade>(), 0);
        }
        Voidlings =
            std::make_shared<VoidSpawnService>(VoidlingPool, *Spawner, Combat, &Rng, &Messages, nullptr, nullptr);
        Spawner->SetVoidSpawnService(Voidlings.get());
    }

    ~VoidlingBattle()
    {
        Spawner->SetVoidSpawnService(nullptr);
        Voidlings->DespawnAll();
        VoidlingPool.Dispose();
    }
};

TEST(VoidSpawnServiceTest, SpawnsInTheRingUpToTheLiveLimit)
{
    VoidlingBattle battle;
    battle.Voidlings->Spawn({1, 2}, 45, battle.Stats, 10, 6);
    ASSERT_EQ(battle.Voidlings->ActiveCount(), 45);
    battle.Voidlings->Spawn({1, 2}, 10, battle.Stats, 10, 6);
    EXPECT_EQ(battle.Voidlings->ActiveCount(), VoidSpawnService::MaxActiveVoidlings);
    for (std::int32_t id = 1; id <= 50; ++id)
    {
        const auto voidling = battle.Voidlings->TryGetVoidlingById(id);
        ASSERT_TRUE(voidling) << id;
        const float distance = (voidling->Position() - Engine::Vector2{1, 2}).Length();
        EXPECT_GE(distance, VoidSpawnService::MinSpawnDistance - 1e-4f);
        EXPECT_LE(distance, VoidSpawnService::MaxSpawnDistance + 1e-4f);
        EXPECT_EQ(voidling->Model()->AttackDamage, 10);
    }
    EXPECT_FALSE(battle.Voidlings->TryGetVoidlingById(51));
    EXPECT_FALSE(battle.Voidlings->TryGetVoidlingById(0));

    // No damage becomes the default; the clear empties the field but ids keep rising.
    battle.Voidlings->DespawnAll();
    EXPECT_EQ(battle.Voidlings->ActiveCount(), 0);
    battle.Voidlings->Spawn({0, 0}, 1, battle.Stats, 0, 6);
    const auto next = battle.Voidlings->TryGetVoidlingById(51);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Model()->AttackDamage, VoidSpawnService::DefaultVoidlingAttackDamage);
}

TEST(VoidSpawnServiceTest, SuperiorVoidlingsGrowTheirStatsAndProcOncePerSpawn)
{
    VoidlingBattle battle;
    const auto& procs = battle.Messages.Record<UnitSubSkillProcMessage>();
    battle.Voidlings->SetSuperiorVoidling(true, 100, VoidlingStatMultipliers{1.5f, 2, 1, 1}, 6);
    battle.Voidlings->Spawn({0, 0}, 3, battle.Stats, 11, 6);
    ASSERT_EQ(battle.Voidlings->ActiveCount(), 3);
    for (std::int32_t id = 1; id <= 3; ++id)
    {
        const auto voidling = battle.Voidlings->TryGetVoidlingById(id);
        EXPECT_EQ(voidling->Model()->MaxHp, 60);
        EXPECT_EQ(voidling->Model()->AttackDamage, 22);
        EXPECT_EQ(voidling->Owner().Name().find("Superior") != std::string::npos, true);
    }
    ASSERT_EQ(procs.size(), 1u);
    EXPECT_EQ(procs[0].UnitConfigId, 6);
    EXPECT_EQ(procs[0].SubSkillId, UnitSubSkillIds::MindControlLv3SuperiorVoidling);
}

TEST(VoidSpawnServiceTest, AVoidlingWalksToTheNearestEnemyStrikesItAndChainsOnTheKill)
{
    VoidlingBattle battle;
    battle.Voidlings->SetSpawnPlacement(Engine::Vector2{0, 0}, 0, 0);
    battle.Voidlings->SetChainSpawn(true, battle.Stats, 5, 2);
    auto grub = battle.Spawner->SpawnEnemy(battle.Data(Grub), {3.0f, 0.0f}, false);
    battle.Spawner->SpawnEnemy(battle.Data(Grub), {8.0f, 0.0f}, false);
    battle.Voidlings->Spawn({5, 5}, 1, battle.Stats, 1000, 6);
    const auto voidling = battle.Voidlings->TryGetVoidlingById(1);
    ASSERT_TRUE(voidling);
    EXPECT_EQ(voidling->Position(), (Engine::Vector2{0, 0}));
    for (int frame = 0; frame < 90 && grub->IsAlive(); ++frame)
        battle.Voidlings->Update(1.0f / 30.0f);
    EXPECT_FALSE(grub->Model()->IsAlive.Value());
    EXPECT_LE((voidling->Position() - Engine::Vector2{3, 0}).Length(), battle.Stats.AttackRange + 0.1f);
    // Two more at the victim, close by it.
    ASSERT_EQ(battle.Voidlings->ActiveCount(), 3);
    for (std::int32_t id = 2; id <= 3; ++id)
    {
        const auto spawned = battle.Voidlings->TryGetVoidlingById(id);
        ASSERT_TRUE(spawned);
        EXPECT_LE((spawned->Position() - Engine::Vector2{3, 0}).Length(),
                  VoidSpawnService::ChainMaxSpawnDistance + 1e-4f);
        EXPECT_EQ(spawned->Model()->AttackDamage, 5);
    }
}

// A voidling's hit makes its victim turn on it, wherever it goes after; a boss never turns.
TEST(VoidSpawnServiceTest, AVoidlingsHitLocksItsVictimOnItUnlessItIsABoss)
{
    for (const bool boss : {false, true})
    {
        VoidlingBattle battle;
        battle.Voidlings->SetSpawnPlacement(Engine::Vector2{2.5f, 0}, 0, 0);
        auto data = battle.Data(Grub);
        data.Hp = 100000;
        data.IsBoss = boss;
        auto enemy = battle.Spawner->SpawnEnemy(data, {3.0f, 0.0f}, false);
        battle.Voidlings->Spawn({2.5f, 0}, 1, battle.Stats, 1000, 6);
        for (int frame = 0; frame < 30; ++frame)
            battle.Voidlings->Update(1.0f / 30.0f);
        ASSERT_LT(enemy->Model()->CurrentHp.Value(), 100000) << boss;
        EXPECT_EQ(enemy->Model()->AggroVoidlingInstanceId, boss ? 0 : 1) << boss;
    }
}

TEST(VoidSpawnServiceTest, TwoOnOneSpotDriftApartAndTheDeadLeave)
{
    VoidlingBattle battle;
    battle.Voidlings->SetSpawnPlacement(Engine::Vector2{0, 0}, 0, 0);
    battle.Spawner->SpawnEnemy(battle.Data(Grub), {0.0f, 6.0f}, false);
    battle.Voidlings->Spawn({0, 0}, 2, battle.Stats, 10, 6);
    battle.Voidlings->Update(0.1f);
    const auto first = battle.Voidlings->TryGetVoidlingById(1);
    const auto second = battle.Voidlings->TryGetVoidlingById(2);
    ASSERT_TRUE(first && second);
    EXPECT_GT((first->Position() - second->Position()).Length(), 0.01f);
    EXPECT_GT(first->Position().Y, 0);

    battle.Voidlings->ApplyDamageToVoidling(first, 1000);
    EXPECT_FALSE(first->IsAlive());
    EXPECT_FALSE(battle.Voidlings->TryGetVoidlingById(1));
    EXPECT_EQ(battle.Voidlings->TryGetNearestVoidling({0, 0}, 10), second);
    const float reach = (second->Position() - Engine::Vector2{0, 0}).Length();
    EXPECT_EQ(battle.Voidlings->TryGetNearestVoidling({0, 0}, reach * 1.001f), second) << "within reach";
    EXPECT_FALSE(battle.Voidlings->TryGetNearestVoidling({0, 0}, reach * 0.999f)) << "just out of reach";
    battle.Voidlings->Update(0.1f);
    EXPECT_EQ(battle.Voidlings->ActiveCount(), 1);
}

// The nearest living voidling within the range, each read anew through its transform.
Engine::Handle<VoidlingFacade> NearestReadAnew(const VoidSpawnService& voidlings, Engine::Vector2 from, float range)
{
    Engine::Handle<VoidlingFacade> best;
    float bestSq = range * range;
    for (const auto& voidling : voidlings.Active())
    {
        if (!voidling || !voidling->IsAlive())
            continue;
        const float distanceSq = (voidling->Owner().Transform().Position().XY() - from).SqrLength();
        if (distanceSq <= bestSq && (!best || distanceSq < bestSq))
        {
            best = voidling;
            bestSq = distanceSq;
        }
    }
    return best;
}

// Asks the search from points around the field, far from it and at the very edge of each voidling's
// reach, and expects what a search reading every voidling anew finds.
void ExpectTheNearestReadAnew(const VoidSpawnService& voidlings, const char* what)
{
    std::vector<std::pair<Engine::Vector2, float>> asks;
    for (const Engine::Vector2 from : {Engine::Vector2{0, 0}, {1.5f, 0.5f}, {-2, 1}, {0, -2.5f}, {4, 4}, {30, -20}})
        for (const float range : {0.5f, 1.5f, 3.0f, 100.0f})
            asks.emplace_back(from, range);
    for (const auto& voidling : voidlings.Active())
        if (voidling)
            for (const Engine::Vector2 side : {Engine::Vector2{0.75f, 0}, {0, -0.75f}})
            {
                const auto from = voidling->Owner().Transform().Position().XY() + side;
                asks.emplace_back(from, 0.75f);
                asks.emplace_back(from, std::nextafter(0.75f, 0.0f));
            }
    for (const auto& [from, range] : asks)
        EXPECT_EQ(voidlings.TryGetNearestVoidling(from, range), NearestReadAnew(voidlings, from, range))
            << what << ", from " << from.X << ", " << from.Y << " within " << range;
}

// The search keeps each voidling's place between questions: after every kind of change it must pick
// what a search reading every voidling anew picks.
TEST(VoidSpawnServiceTest, TheNearestVoidlingFollowsEveryMoveRemovalAndParentBetweenSearches)
{
    VoidlingBattle battle;
    battle.Voidlings->SetSpawnPlacement(std::nullopt, 1.0f, 2.5f);
    battle.Spawner->SpawnEnemy(battle.Data(Grub), {0.0f, 9.0f}, false);
    battle.Voidlings->Spawn({0, 0}, 6, battle.Stats, 10, 6);
    const auto expectTheSame = [&](const char* what) { ExpectTheNearestReadAnew(*battle.Voidlings, what); };
    expectTheSame("as spawned");
    expectTheSame("asked again with nothing moved");
    const auto voidling = [&](std::int32_t id) { return battle.Voidlings->TryGetVoidlingById(id); };
    voidling(2)->Owner().Transform().SetPosition({0.1f, 0.1f, 0.0f});
    expectTheSame("one placed by the nearest spot");
    battle.Voidlings->Update(0.2f);
    expectTheSame("every one walked");
    auto holder = Engine::SceneObject::Create("Holder");
    holder->Transform().SetLocalPosition({0.5f, -0.5f, 0.0f});
    voidling(3)->Owner().SetParent(holder, false);
    expectTheSame("one under a parent of its own");
    holder->Transform().SetLocalRotation(40.0f);
    holder->Transform().SetLocalScale({2.0f, 0.5f});
    expectTheSame("its parent turned and grew");
    battle.Voidlings->ApplyDamageToVoidling(voidling(1), 1000);
    expectTheSame("one fell");
    battle.Voidlings->Update(0.1f);
    expectTheSame("the fallen one left, the last taking its place in the list");
    battle.Voidlings->Spawn({-1, -1}, 2, battle.Stats, 10, 6);
    expectTheSame("two more joined");
    battle.Voidlings->DespawnAll();
    battle.Voidlings->Update(0.1f);
    battle.Voidlings->Spawn({3, 0}, 3, battle.Stats, 10, 6);
    expectTheSame("the field cleared and filled again from the pool");
}

// Between two searches the crowd moves, which leaves the voidlings where they were and the search's box
// around them as it was; any other move, a voidling carried by an enemy that it was put under, one
// whose place is lost and one out of the list must still be found as a search reading each anew finds.
TEST(VoidSpawnServiceTest, TheNearestVoidlingHoldsThroughTheCrowdsMovesAndFollowsAnyOther)
{
    VoidlingBattle battle;
    battle.Voidlings->SetSpawnPlacement(std::nullopt, 1.0f, 2.5f);
    std::vector<Engine::Handle<EnemyFacade>> crowd;
    for (const Engine::Vector2 at : {Engine::Vector2{0, 9}, {6, 6}, {-7, 3}})
        crowd.push_back(battle.Spawner->SpawnEnemy(battle.Data(Grub), at, false));
    battle.Voidlings->Spawn({0, 0}, 4, battle.Stats, 10, 6);
    const auto expectTheSame = [&](const char* what) { ExpectTheNearestReadAnew(*battle.Voidlings, what); };
    const auto voidling = [&](std::size_t index) { return battle.Voidlings->Active()[index]; };
    expectTheSame("as spawned");
    crowd[0]->SetPosition({0.5f, 8.0f});
    crowd[1]->SetPosition({5.5f, 6.0f});
    expectTheSame("after the crowd's moves");
    battle.Spawner->Update(0.1f);
    expectTheSame("after the crowd's steps");
    voidling(1)->Owner().Transform().SetPosition({2.0f, -0.5f, 0.0f});
    crowd[2]->SetPosition({-6.5f, 3.0f});
    expectTheSame("a voidling placed between two of the crowd's moves");
    crowd[0]->Owner().Transform().SetLocalScale({1.5f, 1.5f});
    voidling(2)->Owner().SetParent(crowd[0]->OwnerHandle(), false);
    voidling(2)->Owner().Transform().SetLocalPosition({0.2f, 0.0f, 0.0f});
    expectTheSame("a voidling put under an enemy");
    crowd[0]->SetPosition({20.0f, -20.0f});
    expectTheSame("carried by that enemy's move, far from where the others stand");
    battle.Spawner->Update(0.1f);
    expectTheSame("carried by its step");
    voidling(2)->Owner().SetParent(Engine::Handle<Engine::SceneObject>(), true);
    crowd[0]->SetPosition({0.0f, 9.0f});
    expectTheSame("set free again");
    constexpr float lost = std::numeric_limits<float>::quiet_NaN();
    voidling(3)->Owner().Transform().SetPosition({lost, 0.5f, 0.0f});
    expectTheSame("one whose place is not a number");
    battle.Voidlings->ApplyDamageToVoidling(voidling(0), 1000);
    crowd[1]->SetPosition({6.0f, 6.0f});
    expectTheSame("one fallen");
    battle.Voidlings->Update(0.1f);
    battle.Voidlings->Spawn({-3, -3}, 1, battle.Stats, 10, 6);
    crowd[1]->SetPosition({5.0f, 6.0f});
    expectTheSame("the fallen gone and one more");
    for (const auto& listed : battle.Voidlings->Active())
        if (listed)
            listed->Owner().Destroy();
    expectTheSame("every voidling doomed");
}

// The box around the voidlings holds only while every change since it was drawn was an enemy's
// placement: over a long run of random steps, with the crowd placed through its facades and through
// its own transforms, voidlings placed anew, put under an enemy or under a plain object and set free,
// that object moved, the crowd's and the voidlings' updates, spawns, falls and places at an infinity,
// every search finds what a search reading each voidling anew finds, from random points and from the
// very edge of each voidling's reach.
TEST(VoidSpawnServiceTest, TheNearestVoidlingHoldsToAReadAnewThroughRandomStepsOfEveryKind)
{
    VoidlingBattle battle;
    battle.Voidlings->SetSpawnPlacement(std::nullopt, 0.5f, 3.0f);
    std::vector<Engine::Handle<EnemyFacade>> crowd;
    for (const Engine::Vector2 at : {Engine::Vector2{0, 9}, {6, 6}, {-7, 3}, {1, 1}})
        crowd.push_back(battle.Spawner->SpawnEnemy(battle.Data(Grub), at, false));
    battle.Voidlings->Spawn({0, 0}, 5, battle.Stats, 10, 6);
    const auto holder = Engine::SceneObject::Create("Holder");
    std::minstd_rand rng(7);
    const auto pick = [&](std::size_t count) { return static_cast<std::size_t>(rng() % count); };
    const auto coordinate = [&] { return static_cast<float>(pick(2000)) / 100.0f - 10.0f; };
    constexpr float infinity = std::numeric_limits<float>::infinity();
    for (int step = 0; step < 2000; ++step)
    {
        const auto& active = battle.Voidlings->Active();
        const auto enemy = crowd[pick(crowd.size())];
        const auto listed = active.empty() ? Engine::Handle<VoidlingFacade>() : active[pick(active.size())];
        auto* voidling = listed.TryGet();
        const auto kind = pick(14);
        switch (kind)
        {
        case 0:
        case 1:
        case 2: enemy->SetPosition({coordinate(), coordinate()}); break;
        case 3: enemy->Owner().Transform().SetPosition({coordinate(), coordinate(), 0.0f}); break;
        case 4:
            if (voidling)
                voidling->Owner().Transform().SetPosition({coordinate(), coordinate(), 0.0f});
            break;
        case 5:
            if (voidling)
                voidling->Owner().SetParent(enemy->OwnerHandle(), pick(2) == 0);
            break;
        case 6:
            if (voidling)
                voidling->Owner().SetParent(Engine::Handle<Engine::SceneObject>(), pick(2) == 0);
            break;
        case 7:
            if (voidling)
                voidling->Owner().SetParent(Engine::Handle<Engine::SceneObject>(holder), pick(2) == 0);
            break;
        case 8: holder->Transform().SetPosition({coordinate(), coordinate(), 0.0f}); break;
        case 9: battle.Spawner->Update(0.05f); break;
        case 10: battle.Voidlings->Update(0.05f); break;
        case 11:
            if (battle.Voidlings->ActiveCount() < 8)
                battle.Voidlings->Spawn({coordinate(), coordinate()}, 1, battle.Stats, 10, 6);
            break;
        case 12: battle.Voidlings->ApplyDamageToVoidling(listed, 1000); break;
        default:
            if (voidling && pick(4) == 0)
                voidling->Owner().Transform().SetPosition({pick(2) ? infinity : -infinity, coordinate(), 0.0f});
            break;
        }
        std::vector<std::pair<Engine::Vector2, float>> asks;
        for (int ask = 0; ask < 6; ++ask)
            asks.emplace_back(Engine::Vector2{coordinate(), coordinate()}, static_cast<float>(pick(600) + 1) / 100.0f);
        for (const auto& other : active)
            if (const auto* live = other.TryGet())
            {
                const auto from = live->Owner().Transform().Position().XY() + Engine::Vector2{0.3f, 0.0f};
                asks.emplace_back(from, 0.3f);
                asks.emplace_back(from, std::nextafter(0.3f, 0.0f));
            }
        for (const auto& [from, range] : asks)
            ASSERT_EQ(battle.Voidlings->TryGetNearestVoidling(from, range),
                      NearestReadAnew(*battle.Voidlings, from, range))
                << "step " << step << " of kind " << kind << ", from " << from.X << ", " << from.Y << " within "
                << range;
    }
    // The enemies leave the board without the voidlings put under them.
    for (const auto& listed : battle.Voidlings->Active())
        if (auto* voidling = listed.TryGet())
            voidling->Owner().SetParent(Engine::Handle<Engine::SceneObject>(), true);
}

// The voidlings of one update read the enemies as they stood at its first strike: a kill whose end takes
// the victim off the board and brings another next to a voidling that has yet to act leaves that one
// walking to the enemy it saw rather than striking the newcomer, which the next update finds.
TEST(VoidSpawnServiceTest, AStrikeThatChangesTheEnemiesLeavesTheRestOfTheUpdateOnTheListAsItStood)
{
    VoidlingBattle battle;
    auto data = battle.Data(Grub);
    data.MoveSpeed = 0;
    auto victimData = data;
    victimData.Hp = 1;
    auto far = battle.Spawner->SpawnEnemy(data, {-3.0f, 0.0f}, false);
    auto victim = battle.Spawner->SpawnEnemy(victimData, {5.3f, 0.0f}, false);
    Engine::Handle<EnemyFacade> newcomer;
    Engine::LifetimeToken lifetime;
    victim->Model()->IsAlive.Observe({lifetime, [&](bool, bool alive) {
                                          if (alive || newcomer)
                                              return;
                                          newcomer = battle.Spawner->SpawnEnemy(data, {0.3f, 0.0f}, false);
                                          battle.Spawner->DespawnEnemy(victim);
                                      }});
    battle.Voidlings->SetSpawnPlacement(Engine::Vector2{0, 0}, 0, 0);
    battle.Voidlings->Spawn({}, 1, battle.Stats, 50, 6);
    battle.Voidlings->SetSpawnPlacement(Engine::Vector2{5, 0}, 0, 0);
    battle.Voidlings->Spawn({}, 1, battle.Stats, 50, 6);
    // The last listed goes first, strikes at once and kills.
    battle.Voidlings->Update(0.6f);
    ASSERT_TRUE(newcomer);
    ASSERT_NE(newcomer.Raw(), victim.Raw());
    const auto first = battle.Voidlings->Active()[0];
    EXPECT_LT(first->Position().X, 0.0f) << "walked towards the far enemy";
    EXPECT_EQ(newcomer->Model()->CurrentHp.Value(), newcomer->Model()->MaxHp);
    const float walked = first->Position().X;
    battle.Voidlings->Update(0.1f);
    EXPECT_GT(first->Position().X, walked) << "the next update turns it towards the newcomer";
    EXPECT_TRUE(far->IsAlive());
}

// A voidling looks for its enemy among the places that the spawner kept after the crowd moved, while
// they hold: frame after frame, in a crowd with hidden, flying and controlled enemies, the field plays
// out to the bit as it does when an enemy is placed again (where it stood) before every search, which
// leaves the places to be read from each enemy.
TEST(VoidSpawnServiceTest, VoidlingsSeekAndStrikeTheSameOverKeptPlacesAsOverEachEnemysRead)
{
    struct Field
    {
        std::vector<std::uint64_t> Places;
        std::vector<std::int64_t> Hp;
        bool Struck = false;
    };
    const auto play = [](bool stale) {
        VoidlingBattle battle;
        battle.Voidlings->SetSpawnPlacement(Engine::Vector2{0.5f, -0.5f}, 0.0f, 1.5f);
        std::vector<Engine::Handle<EnemyFacade>> crowd;
        for (int i = 0; i < 60; ++i)
        {
            auto data = battle.Data(Grub);
            data.IsAir = i % 7 == 3;
            const float angle = static_cast<float>(i) * 0.9f;
            const float away = 2.0f + static_cast<float>(i % 5) * 0.8f;
            crowd.push_back(battle.Spawner->SpawnEnemy(data, {away * std::cos(angle), away * std::sin(angle)}, false));
            crowd.back()->Model()->IsStealthed.SetValue(i % 7 == 5);
            if (i % 9 == 4)
                crowd.back()->Model()->Debuffs.Set(DebuffType::MindControl, std::make_shared<DebuffInstance>());
        }
        battle.Voidlings->Spawn({0, 0}, 6, battle.Stats, 15, 6);
        for (int frame = 0; frame < 45; ++frame)
        {
            battle.Spawner->Update(1.0f / 30.0f);
            if (stale)
                for (const auto& enemy : battle.Spawner->ActiveEnemies())
                    if (enemy && enemy->IsAlive())
                    {
                        enemy->SetPosition(enemy->Position());
                        break;
                    }
            EXPECT_EQ(battle.Spawner->KeptPlaces() == nullptr, stale) << "frame " << frame;
            battle.Voidlings->Update(1.0f / 30.0f);
        }
        Field field;
        for (const auto& voidling : battle.Voidlings->Active())
            field.Places.push_back(std::bit_cast<std::uint64_t>(voidling->Position()));
        for (const auto& enemy : crowd)
        {
            field.Places.push_back(enemy ? std::bit_cast<std::uint64_t>(enemy->Position()) : 0);
            field.Hp.push_back(enemy && enemy->Model() ? enemy->Model()->CurrentHp.Value() : -1);
            field.Struck = field.Struck || !enemy || enemy->Model()->CurrentHp.Value() < enemy->Model()->MaxHp;
        }
        return field;
    };
    const auto kept = play(false);
    const auto read = play(true);
    EXPECT_EQ(kept.Places, read.Places);
    EXPECT_EQ(kept.Hp, read.Hp);
    EXPECT_TRUE(kept.Struck) << "the voidlings reached the crowd";
}

} // namespace
} // namespace Quellmark::Testing
