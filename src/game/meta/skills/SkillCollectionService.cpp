/*
 * Keeps skill levels, materials and viewed marks in one loaded record, saves that record after
 * each change and mirrors the state into red dots. Reads go straight to the record, while
 * CanLevelUp and TryLevelUp both judge the same ask of level, items, gold and price. The viewed
 * list has a working copy, which is written over the record's list before a save. The upgrade dot
 * is counted again after level, material and gold changes, since each can alter what is
 * affordable.
 */
#include "game/meta/skills/SkillCollectionService.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/ICurrencyChargeNavigator.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/contracts/AlwaysUnlockedCollection.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ProgressRecords.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>

namespace Quellmark {

namespace {

constexpr float ToastSeconds = 1.0f;
constexpr Contracts::LevelUpRefusalToasts LevelUpRefusals{.NotOwned = LocalizationKeys::ToastSkillLocked,
                                                          .AtMaxLevel = LocalizationKeys::ToastUpgradeMaxLevel,
                                                          .ItemsShort =
                                                              LocalizationKeys::ToastSkillMaterialInsufficient};

std::int32_t ValueOr0(const tsl::ordered_map<std::int32_t, std::int32_t>& map, std::int32_t key)
{
    // Looking up with find instead of operator[] keeps a mere query from adding a zero entry to
    // the saved map.
    auto found = map.find(key);
    return found == map.end() ? 0 : found->second;
}

} // namespace

const ISkillCollectionService& SkillCollectionService::AlwaysUnlocked()
{
    return AlwaysUnlockedCollection::Instance();
}

SkillCollectionService::SkillCollectionService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                               Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands,
                                               Tavrik::Services::IMessageBrokerService& broker,
                                               Tavrik::Services::IDataService& data, Contracts::IToastService& toasts,
                                               const ILocalizationService& localization, WalletModel& wallet,
                                               Contracts::IRedDotService* redDots, IDataPersistGate* persistGate,
                                               Contracts::ICurrencyChargeNavigator* chargeNavigator)
    : _configs(configs)
    , _walletCommands(walletCommands)
    , _broker(broker)
    , _data(data)
    , _toasts(toasts)
    , _localization(localization)
    , _wallet(wallet)
    , _redDots(redDots)
    , _persistGate(persistGate)
    , _chargeNavigator(chargeNavigator)
    , _record(data.LoadData<SkillProgressData>())
{
    // Repeated ids in the save are dropped while the first position is kept, so 3, 5, 3 becomes 3,
    // 5. This has to come before RefreshAllRedDots, because IsNew reads _viewed.
    for (auto id : _record->ViewedSkillIds)
        if (std::find(_viewed.begin(), _viewed.end(), id) == _viewed.end())
            _viewed.push_back(id);
    auto levels = _configs.GetConfigsList<SkillLevelConfig>();
    // The Id of the last row is taken as the level cap, so the order of the table matters. With no
    // rows the cap is 1, and then no level-up gets a price.
    _maxLevel = levels.empty() ? 1 : levels.back().Id;
    RefreshAllRedDots();
    RefreshEnhanceRedDot();
    _wallet.Gold().Observe({this, &SkillCollectionService::OnGoldChanged});
}

SkillCollectionService::~SkillCollectionService()
{
    // Screens that hold this service may outlive the wallet at shutdown; ending the lifetime is enough,
    // since the wallet's fields pass over an observer whose owner has ended.
    _lifetime.End();
}

std::int32_t SkillCollectionService::GetSkillLevel(SkillId skillId) const
{
    return ValueOr0(_record->SkillLevels, skillId.ToConfigId());
}

std::int32_t SkillCollectionService::GetMaterialCount(SkillId skillId) const
{
    return ValueOr0(_record->SkillMaterials, skillId.ToConfigId());
}

bool SkillCollectionService::IsUnlocked(SkillId skillId) const
{
    return GetSkillLevel(skillId) > 0;
}

// Gathers all that a level-up is judged on. Cost stays unset for a locked skill, for one at the
// cap and for one without a price row; with a cap of 5, only levels 1 to 4 are looked up.
Contracts::LevelUpAsk SkillCollectionService::LevelUpAskOf(SkillId skillId) const
{
    const auto level = GetSkillLevel(skillId);
    Contracts::LevelUpAsk ask{.Level = level,
                              .MaxLevel = _maxLevel,
                              .HeldItems = GetMaterialCount(skillId),
                              .HeldGold = _wallet.Gold().Value()};
    if (level >= 1 && level < _maxLevel)
        if (auto cost = GetUpgradeCost(skillId))
            ask.Cost = Contracts::LevelUpCost{.Items = cost->RequiredMaterials, .Gold = cost->GoldCost};
    return ask;
}

bool SkillCollectionService::CanLevelUp(SkillId skillId) const
{
    return Contracts::CanPayLevelUp(LevelUpAskOf(skillId));
}

bool SkillCollectionService::TryLevelUp(SkillId skillId)
{
    // The ask is a snapshot, and its price belongs to the level before the raise. Reading the
    // price again after the level is written would give the cost of the next step.
    const auto ask = LevelUpAskOf(skillId);
    if (!Contracts::CheckLevelUp(ask, LevelUpRefusals, {this, &SkillCollectionService::ShowToast}, _chargeNavigator))
        return false;
    const auto level = ask.Level;
    // Cost is read without a test of its own, relying on CheckLevelUp to refuse an ask that has no
    // price.
    const auto cost = *ask.Cost;
    auto configId = skillId.ToConfigId();
    {
        // The inner block ends the batch before the message below is published, so the spending,
        // the new level and the save all lie inside it. A null gate is accepted here.
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        _record->SkillMaterials[configId] = ask.HeldItems - cost.Items;
        // A price without gold sends no spend command. With 12 items held and a cost of 10 items
        // and 0 gold, 2 items remain and the wallet is not touched.
        if (cost.Gold >= 1)
            _walletCommands.ExecuteCommand(SpendGoldCommand{.Amount = cost.Gold});
        _record->SkillLevels[configId] = level + 1;
        Save();
    }
    _broker.Publish(SkillLevelUpMessage{.SkillId = skillId, .NewLevel = level + 1});
    // The gold observer is not enough here: a price without gold changes no balance, and a paid
    // one is spent before the level is raised.
    RefreshEnhanceRedDot();
    return true;
}

void SkillCollectionService::UnlockSkill(SkillId skillId)
{
    // A skill already owned is left alone, so a repeated unlock cannot throw it back to level 1.
    if (GetSkillLevel(skillId) > 0)
        return;
    auto configId = skillId.ToConfigId();
    _record->SkillLevels[configId] = 1;
    // MarkViewed accepts locked skills too, so an old mark may exist. Without this erase, such a
    // skill would not count as new once unlocked.
    std::erase(_viewed, configId);
    RewriteViewedIds();
    Save();
    SetNewLeaf(configId, true);
    _broker.Publish(SkillUnlockedMessage{.SkillConfigId = configId});
    RefreshEnhanceRedDot();
}

// Ownership is not checked, so materials for a locked skill are stored and remain there when it is
// unlocked.
void SkillCollectionService::AddMaterial(SkillId skillId, std::int32_t count)
{
    auto configId = skillId.ToConfigId();
    _record->SkillMaterials[configId] = GetMaterialCount(skillId) + count;
    Save();
    RefreshEnhanceRedDot();
}

bool SkillCollectionService::IsNew(SkillId skillId) const
{
    return GetSkillLevel(skillId) >= 1 &&
           std::find(_viewed.begin(), _viewed.end(), skillId.ToConfigId()) == _viewed.end();
}

void SkillCollectionService::MarkViewed(SkillId skillId)
{
    auto configId = skillId.ToConfigId();
    if (std::find(_viewed.begin(), _viewed.end(), configId) != _viewed.end())
        return;
    _viewed.push_back(configId);
    RewriteViewedIds();
    Save();
    SetNewLeaf(configId, false);
}

std::int32_t SkillCollectionService::GetMaxLevel() const
{
    return _maxLevel;
}

std::optional<SkillLevelConfig> SkillCollectionService::GetLevelConfig(std::int32_t level) const
{
    return _configs.TryGetConfig<SkillLevelConfig>(level);
}

std::optional<SkillUpgradeCostConfig> SkillCollectionService::GetUpgradeCost(SkillId skillId) const
{
    // The key holds the grade and the current level, so skills of one grade share their prices
    // whatever their element.
    return _configs.TryGetConfig<SkillUpgradeCostConfig>(
        SkillUpgradeCostConfig::MakeKey(skillId.Grade, GetSkillLevel(skillId)));
}

float SkillCollectionService::GetDamageMultiplier(SkillId skillId) const
{
    auto level = GetSkillLevel(skillId);
    if (level <= 0)
        return 1;
    auto row = GetLevelConfig(level);
    // The percentage comes on top of a base of 1, so 100 doubles the damage. A level without a row
    // gives no bonus.
    return row ? 1 + row->DamageMultPercent / 100 : 1;
}

float SkillCollectionService::GetCooldownReduction(SkillId skillId) const
{
    auto level = GetSkillLevel(skillId);
    if (level <= 0)
        return 0;
    auto row = GetLevelConfig(level);
    return row ? row->CooldownReductionPercent / 100 : 0;
}

std::int32_t SkillCollectionService::GetTotalSkillLevel() const
{
    std::int32_t total = 0;
    for (const auto& [id, level] : _record->SkillLevels)
        total += level;
    return total;
}

void SkillCollectionService::RefreshAllRedDots()
{
    // Locked skills are written as well and get 0, since IsNew demands a level of at least 1.
    for (const auto& row : _configs.GetConfigsList<SkillConfig>())
        SetNewLeaf(row.Id, IsNew(SkillId::FromConfigId(row.Id)));
}

void SkillCollectionService::RefreshEnhanceRedDot()
{
    if (!_redDots)
        return;
    std::int32_t count = 0;
    // Each skill is judged alone against the full gold balance. With 600 gold, two skills that
    // cost 500 each both count, although only one of them can be paid for.
    for (const auto& row : _configs.GetConfigsList<SkillConfig>())
        if (CanLevelUp(SkillId::FromConfigId(row.Id)))
            ++count;
    _redDots->SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_SkillTab_Enhance), count);
}

void SkillCollectionService::OnGoldChanged(const std::int32_t&, const std::int32_t&)
{
    RefreshEnhanceRedDot();
}

void SkillCollectionService::RewriteViewedIds()
{
    // The whole list is replaced, so callers change _viewed first and save afterwards.
    _record->ViewedSkillIds.assign(_viewed.begin(), _viewed.end());
}

void SkillCollectionService::Save()
{
    _data.SaveData<SkillProgressData>();
}

void SkillCollectionService::SetNewLeaf(std::int32_t skillConfigId, bool isNew)
{
    if (_redDots)
        _redDots->SetLeafValue(Contracts::RedDotPaths::SkillTabNewLeaf(skillConfigId), isNew ? 1 : 0);
}

void SkillCollectionService::ShowToast(std::string_view key)
{
    _toasts.Show(_localization.Get(key), ToastSeconds);
}

} // namespace Quellmark
