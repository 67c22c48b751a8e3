#include "engine/core/EnumNames.h"
#include "framework/services/MessageBrokerService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/effects/CombatVfxBinder.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/platform/FakeLocalization.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quellmark {
namespace {

struct Spawned
{
    Engine::Vector2 Position;
    std::string Key;
    float Rotation;
};

class SpawnLog final : public Contracts::IVfxService
{
public:
    std::vector<Spawned> Spawns;

    void SpawnEffect(Engine::Vector2 position, const std::string& key, float, float rotationDeg, float) override
    {
        Spawns.push_back({position, key, rotationDeg});
    }
    void SetScaleOverrides(const std::unordered_map<std::string, float>&) override {}
    void RegisterAreaCapsule(const std::string&, float, float) override {}
    bool TryGetAreaCapsule(const std::string&, float&, float&) const override { return false; }
    void RegisterEffectLifetime(const std::string&, float) override {}
    bool TryGetEffectLifetime(const std::string&, float&) const override { return false; }
    void Update(float) override {}
    void DespawnAll() override {}
    void DespawnWithin(Contracts::WorldRect) override {}
    std::shared_ptr<Contracts::IAttachedEffect> SpawnAttached(Engine::Handle<Engine::Transform>, const std::string&,
                                                              float, float, bool) override
    {
        return nullptr;
    }
    std::shared_ptr<Contracts::IAttachedEffect> SpawnAttached(Engine::Vector2, const std::string&, float, float,
                                                              float) override
    {
        return nullptr;
    }
};

class TextLog final : public Contracts::IDamageTextService
{
public:
    std::vector<std::string> Shown;

    void SetEnabled(bool) override {}
    void ShowDamageText(std::int32_t damage, Engine::Vector2, FloatingTextStyle style) override
    {
        Shown.push_back(std::to_string(damage) + "/" + std::string(Engine::EnumName(style).value_or("?")));
    }
    void ShowDamageText(std::int32_t, Engine::Vector2, Engine::Color, FloatingTextStyle) override {}
    void ShowLabel(const std::string& text, Engine::Vector2, FloatingTextStyle style) override
    {
        Shown.push_back(text + "/" + std::string(Engine::EnumName(style).value_or("?")));
    }
    Contracts::DamageTextHandle OpenAccumulatedText(Engine::Vector2, FloatingTextStyle) override { return {}; }
    bool AccumulateDamage(Contracts::DamageTextHandle, std::int32_t, Engine::Vector2) override { return false; }
    void CloseAccumulatedText(Contracts::DamageTextHandle) override {}
    void Update(float) override {}
    void DespawnAll() override {}
};

class CombatVfxBinderTest : public testing::Test
{
protected:
    Tavrik::Services::MessageBrokerService Broker;
    BoardBounds Board{BoardConfig{.PlayerPositionX = 1, .PlayerPositionY = -2, .EnemySpawnRadius = 8}};
    SpawnLog Vfx;
    TextLog Texts;
    Testing::FakeLocalization Localization;
};

TEST_F(CombatVfxBinderTest, TheCrackSitsOnTheRimTowardsTheAttacker)
{
    CombatVfxBinder binder(Broker, &Vfx, Board, &Localization, &Texts);
    struct Case
    {
        Engine::Vector2 Attacker;
        Engine::Vector2 Crack;
        float Rotation;
    };
    for (const Case& c : {Case{{6, -2}, {2.4f, -2}, -90}, Case{{1, 5}, {1, -0.6f}, 0}, Case{{1, -2}, {1, -0.6f}, 0}})
    {
        Vfx.Spawns.clear();
        Broker.Publish(PlayerDamagedMessage{.Damage = 3, .RemainingHp = 7, .AttackerPosition = c.Attacker});
        ASSERT_EQ(Vfx.Spawns.size(), 1);
        EXPECT_EQ(Vfx.Spawns[0].Key, "VFX_Bunker_Crack");
        EXPECT_NEAR(Vfx.Spawns[0].Position.X, c.Crack.X, 1e-5f);
        EXPECT_NEAR(Vfx.Spawns[0].Position.Y, c.Crack.Y, 1e-5f);
        EXPECT_NEAR(Vfx.Spawns[0].Rotation, c.Rotation, 1e-4f);
    }
    EXPECT_TRUE(Texts.Shown.empty()) << "an ordinary hit shows no number here";
}

TEST_F(CombatVfxBinderTest, BlockedAndAbsorbedBlowsShowTheirTextsUntilDisposed)
{
    Localization.Texts["floating_text.bunker_shield_block"] = "Shielded!";
    CombatVfxBinder binder(Broker, &Vfx, Board, &Localization, &Texts);
    Broker.Publish(PlayerDamagedMessage{.Damage = 12, .AttackerPosition = {0, 3}, .IsInvincibleBlocked = true});
    Broker.Publish(BunkerShieldAbsorbedMessage{.AbsorbedDamage = 5, .RemainingShields = 1, .AttackerPosition = {0, 3}});
    EXPECT_EQ(Texts.Shown, (std::vector<std::string>{"12/CriticalDamage", "Shielded!/Immune"}));
    EXPECT_EQ(Vfx.Spawns.size(), 2);

    binder.Dispose();
    Broker.Publish(BunkerShieldAbsorbedMessage{.AbsorbedDamage = 5, .AttackerPosition = {0, 3}});
    EXPECT_EQ(Vfx.Spawns.size(), 2);
}

TEST_F(CombatVfxBinderTest, MissingServicesSkipWhatTheyWouldShow)
{
    CombatVfxBinder binder(Broker, nullptr, Board, nullptr, &Texts);
    Broker.Publish(BunkerShieldAbsorbedMessage{.AbsorbedDamage = 5, .AttackerPosition = {0, 3}});
    EXPECT_TRUE(Texts.Shown.empty());
}

} // namespace
} // namespace Quellmark
