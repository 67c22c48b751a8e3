#include "game/data/configs/ConfigTables.h"

#include "game/data/configs/AncientWeaponConfigs.h"
#include "game/data/configs/AudioConfigs.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/EffectConfigs.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/configs/HapticConfigs.h"
#include "game/data/configs/LocalizationConfigs.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/configs/SkillGachaConfigs.h"
#include "game/data/configs/SkillResearchConfigs.h"
#include "game/data/configs/SkinConfigs.h"
#include "game/data/configs/StageConfigs.h"
#include "game/data/configs/TraitConfigs.h"
#include "game/data/configs/UnitConfigs.h"

#include "engine/core/Error.h"

#include <functional>
#include <string>
#include <utility>

namespace Quellmark {

namespace {

using Factory = std::function<std::shared_ptr<IConfigAsset>()>;

template <typename Row>
std::pair<std::string_view, Factory> Keyed()
{
    return {ConfigTableName<Row>(), [] { return std::make_shared<KeyedConfigAsset<Row>>(); }};
}

// Tables that register nothing while they have no rows, so that readers see the row type as absent.
template <typename Row>
std::pair<std::string_view, Factory> KeyedOrAbsent()
{
    return {ConfigTableName<Row>(),
            [] { return std::make_shared<KeyedConfigAsset<Row>>(&KeyedConfigAsset<Row>::ById, true); }};
}

template <typename Row>
std::pair<std::string_view, Factory> KeyedBy(std::int32_t (*key)(const Row&))
{
    return {ConfigTableName<Row>(), [key] { return std::make_shared<KeyedConfigAsset<Row>>(key); }};
}

template <typename Row>
std::pair<std::string_view, Factory> Singleton()
{
    return {ConfigTableName<Row>(), [] { return std::make_shared<SingletonConfigAsset<Row>>(); }};
}

template <typename Row>
std::pair<std::string_view, Factory> ByPosition()
{
    return {ConfigTableName<Row>(), [] { return std::make_shared<PositionConfigAsset<Row>>(); }};
}

template <typename Row, typename Catalog>
std::pair<std::string_view, Factory> AsCatalog()
{
    return {ConfigTableName<Row>(), [] { return std::make_shared<CatalogConfigAsset<Row, Catalog>>(); }};
}

const std::vector<std::pair<std::string_view, Factory>>& Factories()
{
    static const std::vector<std::pair<std::string_view, Factory>> factories{
        Keyed<SkillConfig>(),
        Keyed<EnemyConfig>(),
        Keyed<WaveConfig>(),
        Keyed<StageConfig>(),
        Singleton<PlayerConfig>(),
        Singleton<BoardConfig>(),
        Keyed<UnitConfig>(),
        Keyed<BountyConfig>(),
        Keyed<RelicConfig>(),
        Keyed<RelicUpgradeConfig>(),
        Singleton<StaminaConfig>(),
        KeyedBy<ProfileConfig>([](const ProfileConfig& row) { return row.Level; }),
        Keyed<ProfileIconConfig>(),
        Keyed<ProfileFrameConfig>(),
        Keyed<SkillLevelConfig>(),
        KeyedBy<SkillUpgradeCostConfig>([](const SkillUpgradeCostConfig& row) { return row.Key(); }),
        Keyed<UnitLevelConfig>(),
        Keyed<UnitInGameUpgradeConfig>(),
        Keyed<UnitSpawnOffsetConfig>(),
        Keyed<SkillElementUpgradeConfig>(),
        Keyed<SummonProbabilityUpgradeConfig>(),
        Keyed<UnitLevelEffectConfig>(),
        Keyed<UnitSubSkillConfig>(),
        KeyedOrAbsent<RelicGachaConfig>(),
        KeyedOrAbsent<SkillGachaCostConfig>(),
        Keyed<SkillGachaGradeCountConfig>(),
        KeyedOrAbsent<SkillGachaItemConfig>(),
        Keyed<StageRewardConfig>(),
        Keyed<StageDialogueConfig>(),
        KeyedBy<WaveMilestoneRewardConfig>([](const WaveMilestoneRewardConfig& row) {
            return row.StageId * WaveMilestoneRewardConfig::StageKeyMultiplier + row.Wave;
        }),
        KeyedBy<EffectQualityConfig>([](const EffectQualityConfig& row) { return row.Quality; }),
        Keyed<EffectQualitySkipConfig>(),
        AsCatalog<AudioConfig, AudioCatalog>(),
        ByPosition<HapticConfig>(),
        AsCatalog<LocalizationConfig, LocalizationCatalog>(),
        Keyed<BossSkillConfig>(),
        KeyedOrAbsent<AncientWeaponListConfig>(),
        KeyedOrAbsent<AncientWeaponPurchaseConfig>(),
        KeyedOrAbsent<AncientWeaponUpgradeParamConfig>(),
        KeyedOrAbsent<AncientWeaponSlotUnlockConfig>(),
        KeyedOrAbsent<AncientWeaponEffectConfig>(),
        Keyed<SkinConfig>(),
        Keyed<BunkerSkinSkillConfig>(),
        Keyed<SkinSelectionBoxConfig>(),
        Keyed<SkinSelectionGroupConfig>(),
        Keyed<SkillResearchNodeConfig>(),
        Singleton<SkillResearchSettingsConfig>(),
        Keyed<StageBoxDropConfig>(),
        Singleton<StageBoxSettingsConfig>(),
        Keyed<EnemySkillConfig>(),
        Keyed<TraitConfig>(),
        Keyed<TraitSlotUnlockConfig>(),
        Keyed<TraitRerollCostConfig>(),
        Keyed<TraitGradeWeightConfig>(),
    };
    return factories;
}

} // namespace

std::shared_ptr<IConfigAsset> ConfigTables::CreateAsset(std::string_view tableName)
{
    for (const auto& [name, factory] : Factories())
        if (name == tableName)
            return factory();
    return nullptr;
}

std::shared_ptr<IConfigAsset> ConfigTables::AssetFromJson(std::string_view tableName, const Engine::JsonValue* json)
{
    if (!json)
        return nullptr;
    auto asset = CreateAsset(tableName);
    if (!asset)
        return nullptr;
    try
    {
        asset->ReadTableJson(*json);
    }
    catch (const Engine::FormatError&)
    {
        return nullptr;
    }
    return asset;
}

std::vector<std::string_view> ConfigTables::Names()
{
    std::vector<std::string_view> names;
    names.reserve(Factories().size());
    for (const auto& [name, factory] : Factories())
        names.push_back(name);
    return names;
}

} // namespace Quellmark
