/*
 * Tests the pool installer in two steps: which templates it lists for loading, and what it hands
 * to the effect service while it initializes. The first two tests fill config tables in memory and
 * inspect the list from CollectLoadEntries, with no loop or catalog. The last one runs the
 * asynchronous initialization on a virtual clock, with a small table file written to disk.
 */
#include "game/core/PoolInstaller.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "framework/data/ConfigsProvider.h"
#include "game/battle/skills/objects/IcicleProjectileService.h"
#include "game/battle/skills/objects/PsionicStormService.h"
#include "game/battle/skills/objects/SpinningShurikenService.h"
#include "game/battle/units/behaviours/SnowbeeBehaviour.h"
#include "game/battle/units/subskills/TorchAndMindControlSubSkillHandlers.h"
#include "game/battle/voidlings/VoidSpawnService.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/configs/UnitConfigs.h"

#include "game/battle/support/EffectRecorders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using Quellmark::Contracts::PrefabLoadType;
using Quellmark::Core::PoolInstaller;
using Entry = PoolInstaller::LoadEntry;

// True for exactly one match of both key and kind. A template listed twice fails just as a missing
// one does, which is how the tests check that shared templates are merged.
bool Has(const std::vector<Entry>& entries, std::string_view key, PrefabLoadType kind)
{
    return std::ranges::count(entries, Entry{std::string(key), kind}) == 1;
}

TEST(PoolInstallerTest, TheRowsNameEachTemplateOnceInThePoolOfItsKind)
{
    Tavrik::DataExtensions::ConfigsProvider configs;
    Quellmark::EnemyConfig enemy;
    enemy.Id = 1;
    enemy.PrefabAddressable = "Prefabs/Enemy/Skitter";
    enemy.DeathVfxAddressable = "VFX_Pop";
    // The twin differs in its id alone, so both the enemy prefab and the death effect are named
    // twice.
    Quellmark::EnemyConfig twin = enemy;
    twin.Id = 2;
    configs.AddConfigs<Quellmark::EnemyConfig>([](const auto& row) { return row.Id; }, std::vector{enemy, twin});

    Quellmark::SkillConfig mine;
    mine.Id = 101;
    // The pattern decides the pool here: the prefab sits in the projectile field, yet it is
    // expected under Mine and not under Projectile.
    mine.AttackPattern = Quellmark::AttackPattern::Mine;
    mine.ProjectilePrefabAddressable = "Prefabs/Mine";
    Quellmark::SkillConfig ring;
    ring.Id = 102;
    // For this pattern one area effect stands for four templates: VFX_Ring itself and the same key
    // with _01, _02 and _03 added. The impact effect repeats the enemies' VFX_Pop, so that key is
    // named by rows of two different tables.
    ring.AttackPattern = Quellmark::AttackPattern::ExpandingCircleAoE;
    ring.AreaEffectAddressable = "VFX_Ring";
    ring.ImpactEffectAddressable = "VFX_Pop";
    configs.AddConfigs<Quellmark::SkillConfig>([](const auto& row) { return row.Id; }, std::vector{mine, ring});
    // The unit and boss skill tables are present but empty, which is a different case from a table
    // that was never added, like the Ark bunker's below.
    configs.AddConfigs<Quellmark::UnitConfig>([](const auto& row) { return row.Id; },
                                              std::vector<Quellmark::UnitConfig>{});
    configs.AddConfigs<Quellmark::BossSkillConfig>([](const auto& row) { return row.Id; },
                                                   std::vector<Quellmark::BossSkillConfig>{});

    const auto entries = PoolInstaller::CollectLoadEntries(configs);
    EXPECT_TRUE(Has(entries, "Prefabs/Enemy/Skitter", PrefabLoadType::Enemy)) << "two rows, one load";
    EXPECT_TRUE(Has(entries, "Prefabs/Mine", PrefabLoadType::Mine));
    EXPECT_FALSE(Has(entries, "Prefabs/Mine", PrefabLoadType::Projectile)) << "a mine is pooled as a mine only";
    for (const char* key : {"VFX_Ring", "VFX_Ring_01", "VFX_Ring_02", "VFX_Ring_03"})
        EXPECT_TRUE(Has(entries, key, PrefabLoadType::Vfx)) << key;
    EXPECT_TRUE(Has(entries, "VFX_Pop", PrefabLoadType::Vfx)) << "an effect named by an enemy and a skill loads once";
    // The two hit effects that the battle spawns by their own keys: the bunker's crack and the electrocute tick's.
    for (const char* key : {"VFX_Bunker_Crack", "Prefabs/VFX/VFX_Paralysis_Hit"})
        EXPECT_TRUE(Has(entries, key, PrefabLoadType::Vfx)) << key;
    // The Ark bunker's table is missing: its effects are left out, the ancient weapons' stay.
    EXPECT_FALSE(Has(entries, "Projectile_ArkBunker_Stimpack", PrefabLoadType::Projectile));
    EXPECT_TRUE(Has(entries, "AncientWeapon/VFX_AW_Omega_Hit", PrefabLoadType::Vfx));
    // Checks the order as well as the content: the enemy prefab has to be the very first entry.
    EXPECT_EQ(entries.front(), (Entry{"Prefabs/Enemy/Skitter", PrefabLoadType::Enemy})) << "enemies load first";
}

TEST(PoolInstallerTest, TheUnitCastObjectsLoadOnlyWithAUnitThatCastsThem)
{
    using Quellmark::UnitSkillType;
    // A key together with the pool it belongs in. The keys come from the constants of the classes
    // that spawn the objects, so a renamed prefab is followed here without a change to the test.
    struct Object
    {
        std::string_view Key;
        PrefabLoadType Kind;
    };
    const Object fireZone{Quellmark::BrownBearFireZoneHandler::FireZonePrefabKey, PrefabLoadType::GroundZone};
    const Object shuriken{Quellmark::SpinningShurikenService::PrefabKey, PrefabLoadType::Projectile};
    const Object snowball{Quellmark::SnowbeeBehaviour::SnowballPrefab, PrefabLoadType::Snowball};
    const Object icicle{Quellmark::IcicleProjectileService::PrefabKey, PrefabLoadType::Icicle};
    const Object storm{Quellmark::PsionicStormService::PrefabKey, PrefabLoadType::PsionicStorm};
    const Object voidling{Quellmark::VoidSpawnService::PrefabKey, PrefabLoadType::Voidling};
    const Object superior{Quellmark::VoidSpawnService::SuperiorPrefabKey, PrefabLoadType::Voidling};
    // Each case is checked against this whole list, so a new cast object has to be added here as
    // well as to its case; otherwise the other units are not checked for loading it needlessly.
    const std::vector<Object> all{fireZone, shuriken, snowball, icicle, storm, voidling, superior};
    struct Case
    {
        std::int32_t UnitId;
        UnitSkillType Skill;
        std::vector<Object> Expected;
    };
    // One skill can need several objects: the snowball unit also brings the icicle, and mind
    // control brings both voidlings. The last row expects none of them, which shows that an
    // ordinary unit skill adds no cast object.
    const Case cases[] = {
        {1, UnitSkillType::BurnDamageAndReapply, {fireZone}},
        {2, UnitSkillType::DamageAuraWithManaGain, {shuriken}},
        {4, UnitSkillType::SnowballRollingProjectile, {snowball, icicle}},
        {9, UnitSkillType::ChainLightningOrbs, {storm}},
        {6, UnitSkillType::MindControl, {voidling, superior}},
        {7, UnitSkillType::PercentCurrentHpHighestHp, {}},
    };
    for (const auto& c : cases)
    {
        // A new provider for each case holds a single unit, so no object can be listed because of
        // an earlier case's unit.
        Tavrik::DataExtensions::ConfigsProvider configs;
        configs.AddConfigs<Quellmark::EnemyConfig>([](const auto& row) { return row.Id; },
                                                   std::vector<Quellmark::EnemyConfig>{});
        configs.AddConfigs<Quellmark::SkillConfig>([](const auto& row) { return row.Id; },
                                                   std::vector<Quellmark::SkillConfig>{});
        configs.AddConfigs<Quellmark::BossSkillConfig>([](const auto& row) { return row.Id; },
                                                       std::vector<Quellmark::BossSkillConfig>{});
        Quellmark::UnitConfig unit;
        unit.Id = c.UnitId;
        unit.SkillType = c.Skill;
        unit.PrefabAddressable = "Prefabs/Unit";
        configs.AddConfigs<Quellmark::UnitConfig>([](const auto& row) { return row.Id; }, std::vector{unit});

        const auto entries = PoolInstaller::CollectLoadEntries(configs);
        for (const auto& object : all)
        {
            // Matching by key is enough to tell the two voidlings apart, although they share a
            // pool kind. For unit 4 this gives true for the snowball and the icicle and false for
            // the other five, and the list must agree on each of the seven.
            const bool expected = std::ranges::any_of(c.Expected, [&](const Object& e) { return e.Key == object.Key; });
            EXPECT_EQ(Has(entries, object.Key, object.Kind), expected) << "unit " << c.UnitId << ": " << object.Key;
        }
    }
}

TEST(PoolInstallerTest, TheEffectScaleOverridesReachTheEffectServiceOnlyWhenTheirAssetExists)
{
    // Declared first and so destroyed last, after the installer and the catalog that are used
    // while it runs.
    Engine::Loop loop{std::make_unique<Engine::VirtualClock>()};
    auto configs = std::make_shared<Tavrik::DataExtensions::ConfigsProvider>();
    configs->AddConfigs<Quellmark::EnemyConfig>([](const auto& row) { return row.Id; },
                                                std::vector<Quellmark::EnemyConfig>{});
    configs->AddConfigs<Quellmark::SkillConfig>([](const auto& row) { return row.Id; },
                                                std::vector<Quellmark::SkillConfig>{});
    configs->AddConfigs<Quellmark::UnitConfig>([](const auto& row) { return row.Id; },
                                               std::vector<Quellmark::UnitConfig>{});
    configs->AddConfigs<Quellmark::BossSkillConfig>([](const auto& row) { return row.Id; },
                                                    std::vector<Quellmark::BossSkillConfig>{});
    const std::filesystem::path file = std::filesystem::path(QUELLMARK_TEST_OUTPUT_DIR) / "VfxScaleConfigs.json";
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the installer can read it.
    std::ofstream(file) << R"({"_entries":[{"EffectKey":"VFX_Pop","Scale":1.5},{"EffectKey":"","Scale":3}]})";

    // The file stays on disk in both rounds; what changes is whether the catalog has an entry for
    // it. The second round therefore tests a missing address, not a missing file.
    for (const bool present : {true, false})
    {
        std::vector<Engine::AssetEntry> entries;
        if (present)
        {
            Engine::AssetEntry scales;
            scales.Address = "Configs/VfxScaleConfigs";
            scales.Kind = Engine::AssetKind::ConfigTable;
            scales.File = file;
            entries.push_back(std::move(scales));
        }
        Quellmark::Testing::RecordingVfx vfx;
        // A seeded entry makes the outcomes distinguishable: overrides that arrive must replace
        // it, since the expected map no longer has it, while an empty map sent without the asset
        // would bring the size down to 0.
        vfx.ScaleOverrides = {{"untouched", 1.0f}};
        auto installer = std::make_shared<PoolInstaller>(configs, Engine::AssetCatalog::FromEntries(entries),
                                                         Engine::Handle<Engine::SceneObject>{});
        // The service is set before the initialization starts, because the overrides are delivered
        // during it. The recorder is declared before the installer and so outlives this scope's
        // pointer to it.
        installer->SetVfxService(&vfx);
        auto ready = installer->InitializePoolsIfNeededAsync();
        loop.RunFrames(3);
        // Three frames are the whole allowance. ASSERT ends the test here if the work is
        // unfinished, so the checks below do not read a half-done result.
        ASSERT_TRUE(ready.IsCompleted());
        if (present)
            EXPECT_EQ(vfx.ScaleOverrides, (std::unordered_map<std::string, float>{{"VFX_Pop", 1.5f}}));
        else
            EXPECT_EQ(vfx.ScaleOverrides.size(), 1u) << "without the asset the service is not told anything";
    }
}

} // namespace
