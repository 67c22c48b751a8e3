/*
 * Maps each table name to a factory for the asset class that holds its rows, which also settles
 * how those rows get their ids in the config store. The helper templates each build one name and
 * factory pair, and a single static list of these pairs serves creation, reading from JSON and the
 * listing of names. Reading from JSON first creates an asset by name and then fills it, so a table
 * missing from the list can be neither created nor read. Each factory call makes a new asset, so
 * two callers do not share rows.
 */
#include "game/data/configs/ConfigTables.h"
#include "game/data/configs/AncientWeaponConfigs.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/configs/AudioConfigs.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/EffectConfigs.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/configs/HapticConfigs.h"
#include "game/data/configs/HordeConfigs.h"
#include "game/data/configs/InitialStateConfigs.h"
#include "game/data/configs/LocalizationConfigs.h"
#include "game/data/configs/LuckyMinionConfigs.h"
#include "game/data/configs/PassConfigs.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/configs/SkillGachaConfigs.h"
#include "game/data/configs/SkillResearchConfigs.h"
#include "game/data/configs/SkinConfigs.h"
#include "game/data/configs/StageConfigs.h"
#include "game/data/configs/TraitConfigs.h"
#include "game/data/configs/TutorialConfigs.h"
#include "game/data/configs/UnitConfigs.h"

#include "engine/core/Error.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

namespace Quellmark {

namespace {

using Factory = std::function<std::shared_ptr<IConfigAsset>()>;

// The name is a view into the static string inside ConfigTableName, so it stays valid after this
// returns. The lambda needs no captures because Row is fixed by the template argument.
template <typename Row>
std::pair<std::string_view, Factory> Keyed()
{
    return {ConfigTableName<Row>(), [] { return std::make_shared<KeyedConfigAsset<Row>>(); }};
}

// Tables that register nothing while they have no rows, so that readers see the row type as absent.
template <typename Row>
std::pair<std::string_view, Factory> KeyedOrAbsent()
{
    // ById is already the default key; it is spelled out only to reach the second parameter,
    // skipWhenEmpty.
    return {ConfigTableName<Row>(),
            [] { return std::make_shared<KeyedConfigAsset<Row>>(&KeyedConfigAsset<Row>::ById, true); }};
}

// For rows whose id is not a plain Id field. The key is a function pointer, so the lambda passed
// in must not capture anything, and Row has to be named at the call because it cannot be deduced
// from a lambda.
template <typename Row>
std::pair<std::string_view, Factory> KeyedBy(std::int32_t (*key)(const Row&), bool skipWhenEmpty = false)
{
    // Both values are captured by copy, since the factory runs long after this call has returned.
    return {ConfigTableName<Row>(),
            [key, skipWhenEmpty] { return std::make_shared<KeyedConfigAsset<Row>>(key, skipWhenEmpty); }};
}

// The flag stays false here, so registering such a table without a row throws instead of leaving
// the type absent.
template <typename Row>
std::pair<std::string_view, Factory> Singleton()
{
    return {ConfigTableName<Row>(), [] { return std::make_shared<SingletonConfigAsset<Row>>(); }};
}

// Ids come from the order of the rows alone: inserting or removing a row shifts the id of every
// row after it.
template <typename Row>
std::pair<std::string_view, Factory> ByPosition()
{
    return {ConfigTableName<Row>(), [] { return std::make_shared<PositionConfigAsset<Row>>(); }};
}

// A list keyed by a field of the row times `multiplier` plus the row's running number among the rows
// with the same field value, in table order.
template <typename Row>
class RunningKeyConfigAsset final : public ConfigAsset<Row>
{
public:
    // The multiplier is the number of ids set aside for each group. With 100, group 1 owns ids 100
    // to 199 and group 2 starts at 200, so a group may hold at most 100 rows before it runs into
    // the next one.
    RunningKeyConfigAsset(std::int32_t (*group)(const Row&), std::int32_t multiplier)
        : _group(group)
        , _multiplier(multiplier)
    {}

    // With a multiplier of 100, rows of groups 1, 1, 2, 1 get the ids 100, 101, 200, 102. Rows of
    // one group need not stand together, but their order among themselves decides their ids.
    void RegisterTo(Tavrik::DataExtensions::IConfigsAdder& adder) const override
    {
        // Throws when the table names no list; an empty list passes and registers a table without
        // rows.
        const auto& rows = this->RowsOrThrow();
        // How many rows of each group have been added so far. It is local, so registering the same
        // asset again gives the same ids.
        std::unordered_map<std::int32_t, std::int32_t> seen;
        auto table = std::make_shared<Tavrik::DataExtensions::ConfigTable<Row>>(rows.size());
        for (const auto& row : rows)
        {
            const std::int32_t group = _group(row);
            // A group met for the first time starts at count 0, and the postfix increment uses the
            // count before raising it, so the first row lands exactly on group * multiplier. The
            // sum is a 32-bit id, which bounds how large a group value may be.
            table->Add(group * _multiplier + seen[group]++, row);
        }
        // The table is filled completely before it is handed over, under the type key of Row.
        adder.AddConfigTable(Tavrik::Services::TypeKey::Of<Row>(), std::move(table));
    }

private:
    std::int32_t (*_group)(const Row&);
    std::int32_t _multiplier;
};

// The group function follows the same rule as the key in KeyedBy: no captures, and Row named at
// the call.
template <typename Row>
std::pair<std::string_view, Factory> KeyedByRunningNumber(std::int32_t (*group)(const Row&), std::int32_t multiplier)
{
    return {ConfigTableName<Row>(),
            [group, multiplier] { return std::make_shared<RunningKeyConfigAsset<Row>>(group, multiplier); }};
}

// The true is skipWhenEmpty: a missing or empty list leaves the type absent, where Singleton would
// throw.
template <typename Row>
std::pair<std::string_view, Factory> SingletonOrAbsent()
{
    return {ConfigTableName<Row>(), [] { return std::make_shared<SingletonConfigAsset<Row>>(true); }};
}

// What gets registered is a shared pointer to the Catalog, and nothing under Row, so readers must
// ask the store for the catalog. A missing list throws; an empty one still builds a catalog.
template <typename Row, typename Catalog>
std::pair<std::string_view, Factory> AsCatalog()
{
    return {ConfigTableName<Row>(), [] { return std::make_shared<CatalogConfigAsset<Row, Catalog>>(); }};
}

// Built on the first call and kept for the life of the program, which lets the names be handed out
// as views.
const std::vector<std::pair<std::string_view, Factory>>& Factories()
{
    // Several keys pack fields into decimal digits, and each lower field must stay below the
    // multiplier above it or two rows share an id. Pass 3, tier 12 becomes 3012; with track 1 its
    // reward row becomes 301201. Code that looks a row up has to form the id in the same way. A
    // new table needs its line here, with the helper chosen by its key and by whether an empty
    // table may be absent.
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
            // Ids stay distinct only while Wave is below StageKeyMultiplier, and there can be one
            // row for each stage and wave.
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
        Singleton<GachaConfig>(),
        Keyed<DailyQuestConfig>(),
        Keyed<DailyQuestMilestoneConfig>(),
        KeyedBy<CurrencyDisplayConfig>([](const CurrencyDisplayConfig& row) { return row.Tab; }),
        SingletonOrAbsent<ShopGlobalConfig>(),
        KeyedOrAbsent<DailyShopItemPoolConfig>(),
        KeyedOrAbsent<ReinforcementStoneShopConfig>(),
        KeyedOrAbsent<GoldShopConfig>(),
        KeyedOrAbsent<EventShopConfig>(),
        Keyed<SeasonRankingRewardConfig>(),
        Keyed<CurrencyDescriptorConfig>(),
        Keyed<GlossaryConfig>(),
        Keyed<TutorialSequenceConfig>(),
        Keyed<TutorialSpeakerConfig>(),
        Singleton<InitialStateConfig>(),
        KeyedOrAbsent<IapProductConfig>(),
        ByPosition<StoreListingConfig>(),
        KeyedBy<PassConfig>([](const PassConfig& row) { return row.PassId; }),
        KeyedBy<PassTierConfig>([](const PassTierConfig& row) { return row.PassId * 1000 + row.TierIndex; }),
        KeyedBy<PassTierRewardConfig>(
            [](const PassTierRewardConfig& row) { return row.PassId * 100000 + row.TierIndex * 100 + row.TrackIndex; }),
        KeyedBy<PassTrackConfig>([](const PassTrackConfig& row) { return row.PassId * 1000 + row.TrackIndex; }),
        KeyedBy<PassWavePointConfig>([](const PassWavePointConfig& row) { return row.PassId * 100000 + row.MinWave; }),
        Keyed<NewbieTrainingQuestConfig>(),
        KeyedBy<MembershipConfig>([](const MembershipConfig& row) { return row.MembershipId; }),
        KeyedByRunningNumber<MembershipDailyRewardConfig>(
            [](const MembershipDailyRewardConfig& row) { return row.MembershipId; }, 100),
        KeyedBy<BeginnerPackageConfig>([](const BeginnerPackageConfig& row) { return row.PackageId; }),
        KeyedBy<BeginnerPackageRewardConfig>([](const BeginnerPackageRewardConfig& row) {
            // Package 2, day 3 and reward type 4 give 2304. Day has to stay in 0 to 9 and the
            // reward type's number below 100, and one day can hold a given reward type only once.
            return row.PackageId * 1000 + row.Day * 100 + static_cast<std::int32_t>(row.RewardType);
        }),
        Keyed<FirstPurchaseConfig>(),
        Keyed<LuckyMinionEventConfig>(),
        Keyed<LuckyMinionSlotConfig>(),
        Keyed<LuckyMinionProgressRewardConfig>(),
        Keyed<LuckyMinionQuestConfig>(),
        Keyed<LuckyMinionPackageConfig>(),
        KeyedOrAbsent<SpecialShopPackageConfig>(),
        KeyedBy<SpecialShopPackageRewardConfig>([](const SpecialShopPackageRewardConfig& row) { return row.RowId; },
                                                true),
        KeyedOrAbsent<SpecialShopPeriodicConfig>(),
        KeyedOrAbsent<SpecialShopPeriodicRewardConfig>(),
        Keyed<LaunchingEventDataConfig>(),
        Keyed<RandomBoxConfig>(),
        Keyed<RandomBoxEntryConfig>(),
        Keyed<ArkStageConfig>(),
        Keyed<ArkAtkConfig>(),
        Keyed<ArkBunkerAttackConfig>(),
        Keyed<ArkCardConfig>(),
        Keyed<ArkModuleConfig>(),
        Keyed<ArkModuleBanConfig>(),
        Keyed<ArkUnitBanConfig>(),
        Keyed<ArkOptionConfig>(),
        Keyed<ArkCostConfig>(),
        Keyed<ArkGachaConfig>(),
        Keyed<ArkStageRewardConfig>(),
        Keyed<ArkRankingRewardConfig>(),
        Keyed<ArkRankingGroupConfig>(),
        Keyed<ArkShopConfig>(),
        Keyed<ArkPatrolConfig>(),
        Keyed<ArkPackageConfig>(),
        Keyed<ArkUnitConfig>(),
        Keyed<ArkUnitSubSkillConfig>(),
        Singleton<ArkSettingsConfig>(),
        Singleton<HordeSettingsConfig>(),
        KeyedBy<HordeThemeConfig>([](const HordeThemeConfig& row) { return row.ThemeId; }),
        KeyedBy<HordeWaveRewardConfig>([](const HordeWaveRewardConfig& row) {
            // Theme 2, difficulty 3 and slot 1 give 20301; difficulty and slot both have to stay
            // below 100.
            return row.ThemeId * 10000 + row.Difficulty * 100 + row.SlotIndex;
        }),
        KeyedBy<HordeRunRewardConfig>(
            [](const HordeRunRewardConfig& row) { return row.Difficulty * 100 + row.SlotIndex; }),
        KeyedBy<HordeTierRewardConfig>(
            [](const HordeTierRewardConfig& row) { return static_cast<std::int32_t>(row.Tier) * 10 + row.Grade; }),
        Singleton<HordeCombatSettingsConfig>(),
        Keyed<HordeStageConfig>(),
        Keyed<HordeWaveConfig>(),
        Keyed<HordeUpgradeConfig>(),
        Keyed<HordeEnemyDropConfig>(),
    };
    return factories;
}

} // namespace

// The name must match exactly, including case and the final "s". The new asset holds an empty
// list, not a missing one, until it is read or set.
std::shared_ptr<IConfigAsset> ConfigTables::CreateAsset(std::string_view tableName)
{
    // A linear search that runs only the matching factory; if a name were listed twice, the first
    // entry would win.
    for (const auto& [name, factory] : Factories())
        if (name == tableName)
            return factory();
    return nullptr;
}

std::shared_ptr<IConfigAsset> ConfigTables::AssetFromJson(std::string_view tableName, const Engine::JsonValue* json)
{
    // This is about a missing pointer. A JSON null value does go on to the read, which rejects it
    // because it is not an object.
    if (!json)
        return nullptr;
    auto asset = CreateAsset(tableName);
    if (!asset)
        return nullptr;
    try
    {
        // An object without "_configs" reads without error and leaves the asset with its empty
        // list, so a result that is not null does not prove that there are rows.
        asset->ReadTableJson(*json);
    }
    catch (const Engine::FormatError&)
    {
        // Only wrongly shaped JSON becomes null; other exceptions pass through to the caller.
        return nullptr;
    }
    return asset;
}

std::vector<std::string_view> ConfigTables::Names()
{
    std::vector<std::string_view> names;
    names.reserve(Factories().size());
    // The names come in the order of the list above, and the views stay valid because they point
    // to static strings.
    for (const auto& [name, factory] : Factories())
        names.push_back(name);
    return names;
}

} // namespace Quellmark
