/*
 * Checks how EffectQualityPolicyService turns config rows and the player's quality setting into
 * yes or no answers. Each test fills a fixture with level rows and skip rows, builds the policy on
 * it, then changes the setting and asks again without rebuilding the policy.
 */
#include "framework/data/ConfigsProvider.h"
#include "game/battle/effects/EffectQualityPolicyService.h"
#include "game/platform/FakeGameSettingsModel.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

// Owns the configs and settings the policy is built on. Tests declare it before the policy, so it
// is destroyed after it.
struct PolicyFixture
{
    explicit PolicyFixture(std::vector<EffectQualityConfig> levels, std::vector<EffectQualitySkipConfig> skips = {})
    {
        // Level rows are keyed by their quality, one for each level, while skip rows are keyed by
        // Id, so several may share a quality and an effect key.
        configs.AddConfigs<EffectQualityConfig>([](const auto& row) { return row.Quality; }, std::move(levels));
        configs.AddConfigs<EffectQualitySkipConfig>([](const auto& row) { return row.Id; }, std::move(skips));
    }

    Tavrik::DataExtensions::ConfigsProvider configs;
    Testing::FakeGameSettingsModel settings;
};

// Quality 0 is the Low level. The burn stays on while slow and stun are off, so a policy that hid
// all three together would fail.
EffectQualityConfig LowRow()
{
    return {.Quality = 0,
            .SpawnHitFlash = false,
            .SpawnDissolve = false,
            .ShowSlowDebuffVfx = false,
            .ShowStunDebuffVfx = false,
            .ShowBurnDebuffVfx = true};
}

TEST(EffectQualityPolicyTest, ALevelWithoutRowsAllowsEverything)
{
    PolicyFixture fixture({});
    EffectQualityPolicyService policy(fixture.configs, fixture.settings);
    for (const auto level : {EffectQuality::Low, EffectQuality::Medium, EffectQuality::High})
    {
        fixture.settings.EffectQualityValue().SetValue(level);
        EXPECT_TRUE(policy.ShouldSpawnHitFlash());
        EXPECT_TRUE(policy.ShouldSpawnDissolve());
        EXPECT_TRUE(policy.ShouldSpawnCosmeticParticle("VFX_A3_Explo"));
        for (const auto type : {DebuffType::Slow, DebuffType::Stun, DebuffType::Burn})
            EXPECT_TRUE(policy.ShouldShowDebuffVfx(type));
    }
}

// The answers follow the setting at once, and only the three named debuffs ever hide.
TEST(EffectQualityPolicyTest, TheLevelInForceFollowsTheSettingLive)
{
    PolicyFixture fixture({LowRow()});
    EffectQualityPolicyService policy(fixture.configs, fixture.settings);
    EXPECT_TRUE(policy.ShouldSpawnHitFlash()) << "a fresh install is on High, which has no row here";
    EXPECT_TRUE(policy.ShouldShowDebuffVfx(DebuffType::Slow));

    fixture.settings.EffectQualityValue().SetValue(EffectQuality::Low);
    EXPECT_FALSE(policy.ShouldSpawnHitFlash());
    EXPECT_FALSE(policy.ShouldSpawnDissolve());
    EXPECT_FALSE(policy.ShouldShowDebuffVfx(DebuffType::Slow));
    EXPECT_FALSE(policy.ShouldShowDebuffVfx(DebuffType::Stun));
    EXPECT_TRUE(policy.ShouldShowDebuffVfx(DebuffType::Burn));
    // The row has no column set for these kinds, and they must show even at the level that hides
    // the most here.
    for (const auto type :
         {DebuffType::Freeze, DebuffType::Frostbite, DebuffType::Blind, DebuffType::Electrocute, DebuffType::Scorch})
        EXPECT_TRUE(policy.ShouldShowDebuffVfx(type)) << static_cast<int>(type);

    fixture.settings.EffectQualityValue().SetValue(EffectQuality::High);
    EXPECT_TRUE(policy.ShouldSpawnHitFlash());
}

TEST(EffectQualityPolicyTest, SkipKeysMatchExactlyAndAnEmptyKeySkipsNothing)
{
    // Rows 1 and 2 repeat the same skip, which must be accepted and act as one. Row 3 has an empty
    // key at quality 1, the Medium level.
    PolicyFixture fixture({}, {{.Id = 1, .Quality = 0, .EffectKey = "VFX_Spark"},
                               {.Id = 2, .Quality = 0, .EffectKey = "VFX_Spark"},
                               {.Id = 3, .Quality = 1, .EffectKey = ""}});
    EffectQualityPolicyService policy(fixture.configs, fixture.settings);
    fixture.settings.EffectQualityValue().SetValue(EffectQuality::Low);
    EXPECT_FALSE(policy.ShouldSpawnCosmeticParticle("VFX_Spark"));
    EXPECT_TRUE(policy.ShouldSpawnCosmeticParticle("vfx_spark")) << "keys compare with their case";
    EXPECT_TRUE(policy.ShouldSpawnCosmeticParticle("")) << "an empty key always spawns";
    // The spark is skipped at quality 0 only, and the empty key in force at Medium must not be
    // taken as matching every effect.
    fixture.settings.EffectQualityValue().SetValue(EffectQuality::Medium);
    EXPECT_TRUE(policy.ShouldSpawnCosmeticParticle("VFX_Spark"));
}

} // namespace
} // namespace Quellmark
