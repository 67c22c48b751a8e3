// What an enemy's state shows on it: a self-destruct enemy's warning, and the effects of its debuffs.
#include "EnemyBattleFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "game/battle/effects/looks/DissolveService.h"
#include "game/battle/effects/looks/SelfDestructWarningService.h"
#include "game/battle/enemies/IDebuffVfxService.h"
#include "game/contracts/battle/ISelfDestructWarningService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace {

using namespace Quellmark;
using Quellmark::Testing::Debuff;
using Quellmark::Testing::EnemyBattle;
using Quellmark::Testing::Grub;
using Quellmark::Testing::Hopper;

// The warning look's intensity for each frame of each enemy, and the stops.
class RecordingWarning final : public Contracts::ISelfDestructWarningService
{
public:
    std::vector<float> Intensities;
    int Stops = 0;

    void Apply(std::int32_t, const Engine::Handle<Engine::SceneObject>&,
               const std::vector<Engine::Handle<Engine::SpriteRenderer>>&, float intensity, float) override
    {
        Intensities.push_back(intensity);
    }
    void Stop(std::int32_t) override { ++Stops; }
    void ClearAll() override {}
};

TEST(EnemySpawnerServiceTest, ASelfDestructEnemysWarningGrowsFromThreeTimesItsReachToItsReach)
{
    EnemyBattle battle;
    RecordingWarning warning;
    EnemySpawnerService spawner(battle.Pool, battle.Board, battle.Combat, nullptr, nullptr, nullptr, nullptr, &warning,
                                nullptr, nullptr, battle.Commands, nullptr, nullptr, nullptr);
    const auto data = battle.Data(Hopper);
    const float reach = data.AttackRange;
    // Still outside 3 R: only stops.
    spawner.SpawnEnemy(data, {0.0f, 3.0f * reach + 0.5f}, false);
    spawner.Update(0.01f);
    EXPECT_TRUE(warning.Intensities.empty());
    EXPECT_EQ(warning.Stops, 1);
    for (int frame = 0; frame < 300 && battle.Combat.BunkerHits.empty(); ++frame)
        spawner.Update(1.0f / 30.0f);
    ASSERT_EQ(battle.Combat.BunkerHits.size(), 1u);
    ASSERT_GE(warning.Intensities.size(), 3u);
    EXPECT_LT(warning.Intensities.front(), 0.1f) << "faint as it crosses 3 R";
    EXPECT_TRUE(std::ranges::is_sorted(warning.Intensities));
    EXPECT_GT(warning.Intensities.back(), 0.9f) << "full on reaching its reach";
    spawner.DespawnAll();
}

// A bomber taken over by a mind control is no longer coming for the bunker: its pulse and its wobble go,
// and it looks as it did before they began until the control ends.
TEST(EnemySpawnerServiceTest, AMindControlEndsASelfDestructEnemysWarning)
{
    // A dissolve service gives the enemies a body to draw.
    DissolveService dissolves(nullptr);
    EnemyBattle battle({}, &dissolves);
    SelfDestructWarningService warning(nullptr);
    EnemySpawnerService spawner(battle.Pool, battle.Board, battle.Combat, nullptr, nullptr, nullptr, nullptr, &warning,
                                nullptr, nullptr, battle.Commands, nullptr, nullptr, nullptr);
    const auto data = battle.Data(Hopper);
    auto enemy = spawner.SpawnEnemy(data, {0.0f, 2.0f * data.AttackRange}, false);
    const auto scale = enemy->Owner().Transform().LocalScale();
    const auto pulsing = [&] {
        for (const auto& renderer : enemy->VisualRenderers())
            if (renderer && renderer->Values().FlashAmount > 0.0f)
                return true;
        return false;
    };
    for (int frame = 0; frame < 3; ++frame)
        spawner.Update(0.05f);
    ASSERT_TRUE(pulsing());
    ASSERT_NE(enemy->Owner().Transform().LocalScale(), scale);

    enemy->Model()->Debuffs.Set(DebuffType::MindControl, Debuff(DebuffType::MindControl));
    spawner.Update(0.05f);
    EXPECT_FALSE(pulsing()) << "no red pulse left on a controlled bomber";
    EXPECT_EQ(enemy->Owner().Transform().LocalScale(), scale);
    spawner.Update(0.05f);
    EXPECT_EQ(enemy->Owner().Transform().LocalScale(), scale);

    enemy->Model()->Debuffs.Clear(DebuffType::MindControl);
    spawner.Update(0.05f);
    EXPECT_TRUE(pulsing()) << "the warning comes back once the control ends";
    spawner.DespawnAll();
}

// What the spawner asks of the debuff effects: the effects shown for each enemy id.
class ShownDebuffEffects final : public IDebuffVfxService
{
public:
    std::map<std::int32_t, std::size_t> Shown;
    int Clears = 0;

    void Initialize(Templates) override {}
    void SyncEffects(const Engine::Handle<EnemyFacade>& enemy) override
    {
        Shown[enemy->InstanceId()] = static_cast<std::size_t>(enemy->Model()->Debuffs.ActiveCount());
    }
    void ClearEffects(std::int32_t instanceId) override
    {
        ++Clears;
        Shown.erase(instanceId);
    }
    void DespawnAll() override { Shown.clear(); }
};

TEST(EnemySpawnerServiceTest, AnEnemysDebuffEffectsFollowItsDebuffsAndGoWhenTheLastEndsOrItLeaves)
{
    EnemyBattle battle;
    ShownDebuffEffects effects;
    EnemySpawnerService spawner(battle.Pool, battle.Board, battle.Combat, nullptr, &effects, nullptr, nullptr, nullptr,
                                nullptr, nullptr, battle.Commands, nullptr, nullptr, nullptr);
    auto plain = spawner.SpawnEnemy(battle.Data(Grub), {5.0f, 0.0f}, false);
    auto slowed = spawner.SpawnEnemy(battle.Data(Grub), {-5.0f, 0.0f}, false);
    slowed->Model()->Debuffs.Set(DebuffType::Slow, Debuff(DebuffType::Slow));
    spawner.Update(0.1f);
    EXPECT_EQ(effects.Shown, (std::map<std::int32_t, std::size_t>{{slowed->InstanceId(), 1}}));

    slowed->Model()->Debuffs.Set(DebuffType::Stun, Debuff(DebuffType::Stun));
    spawner.Update(0.1f);
    EXPECT_EQ(effects.Shown[slowed->InstanceId()], 2u);
    slowed->Model()->Debuffs.ClearAll();
    spawner.Update(0.1f);
    EXPECT_TRUE(effects.Shown.empty()) << "the last debuff's end takes its effects off";
    spawner.Update(0.1f);
    spawner.Update(0.1f);
    EXPECT_EQ(effects.Clears, 1) << "an enemy with nothing shown has nothing to clear";

    // A debuff that comes and goes between two steps never shows; one still on when the enemy leaves
    // goes with it, and its facade spawned again starts with none.
    plain->Model()->Debuffs.Set(DebuffType::Burn, Debuff(DebuffType::Burn));
    plain->Model()->Debuffs.ClearAll();
    spawner.Update(0.1f);
    EXPECT_TRUE(effects.Shown.empty());
    plain->Model()->Debuffs.Set(DebuffType::Burn, Debuff(DebuffType::Burn));
    spawner.Update(0.1f);
    EXPECT_EQ(effects.Shown.count(plain->InstanceId()), 1u);
    const auto left = plain->InstanceId();
    spawner.DespawnEnemy(plain);
    EXPECT_EQ(effects.Shown.count(left), 0u);
    auto back = spawner.SpawnEnemy(battle.Data(Grub), {5.0f, 0.0f}, false);
    back->Model()->Debuffs.Set(DebuffType::Slow, Debuff(DebuffType::Slow));
    spawner.Update(0.1f);
    back->Model()->Debuffs.ClearAll();
    spawner.Update(0.1f);
    EXPECT_TRUE(effects.Shown.empty());
    spawner.DespawnAll();
    spawner.Update(0.1f);
}

} // namespace
