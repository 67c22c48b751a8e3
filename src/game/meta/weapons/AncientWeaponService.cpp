/*
 * Runs the ancient weapons' progression: unlocking the system, buying weapons, opening slots,
 * equipping and upgrading parameters, plus the figures derived from them. Config tables supply
 * rows and prices, the progress model holds what the player has, and the wallet pays. A successful
 * Try method changes progress, saves it and then publishes a change message, which this service
 * also receives to bring its red dots up to date. The Can methods answer similar questions without
 * side effects and drive those dots. Across the service -1 stands for no price, no slot or no
 * weapon.
 */
#include "game/meta/weapons/AncientWeaponService.h"

#include "engine/core/Error.h"
#include "engine/core/Numbers.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IStageService.h"
#include "game/contracts/IToastService.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/AncientWeaponProgressModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/types/AncientWeaponFeature.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>
#include <utility>

namespace Quellmark {

using Contracts::AncientWeaponSlotState;

namespace {

constexpr float ToastSeconds = 1.0f;
constexpr std::string_view BaseDamageKey = "BaseDamage";
constexpr std::string_view DamageBonusRateKey = "DamageBonusRate";

// Guards the slot methods, so that an index out of range is refused before the progress model is
// asked about it.
bool IsSlotIndex(std::int32_t slotIndex)
{
    return slotIndex >= 0 && slotIndex < Contracts::IAncientWeaponService::SlotCount;
}

// Joins id and key as in "3:BaseDamage". The colon keeps pairs apart that would otherwise run
// together, such as 1 with "2x" and 12 with "x".
std::string EffectLookupKey(std::int32_t weaponId, std::string_view effectKey)
{
    auto key = std::to_string(weaponId);
    key += ':';
    key += effectKey;
    return key;
}

// A table the store does not hold reads as one without rows.
template <typename Row>
std::optional<Row> TryRow(const Tavrik::DataExtensions::IConfigsProvider* configs, std::int32_t id)
{
    if (!configs)
        return std::nullopt;
    try
    {
        return configs->TryGetConfig<Row>(id);
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return std::nullopt;
    }
}

// The list form of TryRow: no provider or no table gives an empty list, and other errors pass
// through.
template <typename Row>
std::vector<Row> RowsOrNone(const Tavrik::DataExtensions::IConfigsProvider* configs)
{
    if (!configs)
        return {};
    try
    {
        return configs->GetConfigsList<Row>();
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return {};
    }
}

// Slots, purchases and upgrades share one set of seen marks in the progress model, so the key
// ranges built by these three functions must not overlap. The marks are stored under these
// numbers; changing a base would detach marks already set.
std::int32_t SlotUnlockKey(std::int32_t slotIndex)
{
    return Contracts::IAncientWeaponService::SlotUnlockKeyBase + slotIndex;
}

std::int32_t PurchaseKey(std::int32_t weaponId)
{
    return Contracts::IAncientWeaponService::PurchaseKeyBase + weaponId;
}

std::int32_t ParamUpgradeKey(std::int32_t weaponId, std::int32_t paramOrder)
{
    // Keys stay distinct as long as the parameter order is below the stride.
    return Contracts::IAncientWeaponService::ParamUpgradeKeyBase +
           weaponId * Contracts::IAncientWeaponService::ParamOrderStride + paramOrder;
}

} // namespace

// The configs, red dots, stages, skills and persist gate may be null; the other services are
// references and must outlive this one.
AncientWeaponService::AncientWeaponService(const Tavrik::DataExtensions::IConfigsProvider* configs,
                                           IAncientWeaponProgressModel& progress,
                                           Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands,
                                           WalletModel& wallet, Tavrik::Services::IMessageBrokerService& broker,
                                           Contracts::IToastService& toasts, const ILocalizationService& localization,
                                           Contracts::IRedDotService* redDots, const Contracts::IStageService* stages,
                                           const ISkillCollectionService* skills, IDataPersistGate* persistGate)
    : _configs(configs)
    , _progress(progress)
    , _walletCommands(walletCommands)
    , _wallet(wallet)
    , _broker(broker)
    , _toasts(toasts)
    , _localization(localization)
    , _redDots(redDots)
    , _stages(stages)
    , _skills(skills)
    , _persistGate(persistGate)
{
    // Built ahead of the feature check, so effect values and damage can be read even while the
    // feature is off. Nothing below runs in that case: no subscriptions, no unlock and no red
    // dots.
    BuildEffectLookup();
    if (!AncientWeaponFeature::Enabled)
        return;
    _broker.Subscribe<StageHighestWaveChangedMessage>({this, &AncientWeaponService::OnStageHighestWaveChanged});
    // Catches up a player whose best wave already reached the goal, for whom no further message
    // may come. The save follows at once; the red dots are handled by the refresh that ends the
    // constructor.
    if (!_progress.SystemUnlocked() && _stages && _stages->GetHighestWaveForStage(UnlockStageId) >= UnlockWave)
    {
        _progress.SetSystemUnlocked(true);
        _progress.Save();
    }
    _wallet.ResonanceStone().Observe({this, &AncientWeaponService::OnResonanceStoneChanged});
    _broker.Subscribe<AncientWeaponChangedMessage>({this, &AncientWeaponService::OnAncientWeaponChanged});
    RefreshRedDot();
}

AncientWeaponService::~AncientWeaponService()
{
    // The broker and the wallet pass over subscribers whose owner has ended.
    _lifetime.End();
}

bool AncientWeaponService::IsSystemUnlocked() const
{
    return AncientWeaponFeature::Enabled && _progress.SystemUnlocked();
}

// Being on sale decides more than the shop: IsOwned and the slot queries build on it. Taking a
// weapon off sale makes it read as not owned and not equipped, while its progress stays stored and
// counts again when the sale flag returns.
bool AncientWeaponService::IsVisible(std::int32_t weaponId) const
{
    auto row = FindListRow(weaponId);
    return row && row->SaleEnabled;
}

bool AncientWeaponService::IsOwned(std::int32_t weaponId) const
{
    return IsVisible(weaponId) && _progress.IsOwned(weaponId);
}

std::vector<AncientWeaponListConfig> AncientWeaponService::GetWeapons() const
{
    const auto rows = RowsOrNone<AncientWeaponListConfig>(_configs);
    // Equal sort orders keep the table's order.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].SaleEnabled)
            order.push_back(i);
    // Sorts indices and not rows, with the index as tie-break because std::sort is not stable.
    // Sort orders 2, 1, 1 give the indices 1, 2, 0.
    std::sort(order.begin(), order.end(), [&rows](std::size_t a, std::size_t b) {
        return rows[a].SortOrder != rows[b].SortOrder ? rows[a].SortOrder < rows[b].SortOrder : a < b;
    });
    std::vector<AncientWeaponListConfig> weapons;
    weapons.reserve(order.size());
    for (auto i : order)
        weapons.push_back(rows[i]);
    return weapons;
}

std::int32_t AncientWeaponService::GetPurchaseCost() const
{
    // All weapons share the price in row 1. Without it the result is -1, which blocks buying; a
    // price of 0 would be free.
    auto row = TryRow<AncientWeaponPurchaseConfig>(_configs, 1);
    return row ? row->ResonanceStoneCost : -1;
}

// Tells the player by toast when the system is locked or stones are short. A weapon that is
// hidden, already owned or without a price is refused silently.
bool AncientWeaponService::TryPurchase(std::int32_t weaponId)
{
    if (!IsSystemUnlocked())
    {
        ShowToast(ToastSystemLockedKey);
        return false;
    }
    if (!IsVisible(weaponId) || IsOwned(weaponId))
        return false;
    const auto cost = GetPurchaseCost();
    if (cost < 0)
        return false;
    {
        // The batch must stay alive until progress is saved, so that payment and weapon fall
        // within the same batch. The block ends it before the message goes out, so listeners run
        // outside the batch. All checks stand before this line because Spend takes the stones.
        const auto batch = Spend(cost);
        if (!batch)
            return false;
        _progress.AddOwned(weaponId);
        _progress.Save();
    }
    Publish(weaponId, AncientWeaponChangeKind::Purchased);
    return true;
}

AncientWeaponSlotState AncientWeaponService::GetSlotState(std::int32_t slotIndex) const
{
    if (!IsSlotIndex(slotIndex) || !_progress.IsSlotUnlocked(slotIndex))
        return AncientWeaponSlotState::Locked;
    // An open slot holding a weapon that is no longer visible reads as empty here, so TryEquip may
    // give it to another weapon.
    return GetSlotWeaponId(slotIndex) == -1 ? AncientWeaponSlotState::OpenEmpty : AncientWeaponSlotState::Equipped;
}

std::int32_t AncientWeaponService::GetSlotWeaponId(std::int32_t slotIndex) const
{
    if (!IsSlotIndex(slotIndex))
        return -1;
    // A negative assignment means that nothing is assigned; a hidden weapon is reported in the
    // same way.
    const auto weaponId = _progress.GetSlotAssignment(slotIndex);
    return weaponId >= 0 && IsVisible(weaponId) ? weaponId : -1;
}

std::int32_t AncientWeaponService::GetSlotUnlockCost(std::int32_t slotIndex) const
{
    // Slots count from 0 and the table's rows from 1, so slot 0 takes its price from row 1.
    auto row = TryRow<AncientWeaponSlotUnlockConfig>(_configs, slotIndex + 1);
    return row ? row->ResonanceStoneCost : -1;
}

bool AncientWeaponService::TryUnlockSlot(std::int32_t slotIndex)
{
    if (!IsSlotIndex(slotIndex) || _progress.IsSlotUnlocked(slotIndex))
        return false;
    // Slots open in order: slot 2 needs 0 and 1 open first.
    for (std::int32_t lower = 0; lower < slotIndex; ++lower)
        if (!_progress.IsSlotUnlocked(lower))
            return false;
    const auto cost = GetSlotUnlockCost(slotIndex);
    if (cost < 0)
        return false;
    {
        // As with a purchase, the batch spans the payment and the save, and closes before the
        // message.
        const auto batch = Spend(cost);
        if (!batch)
            return false;
        _progress.SetSlotUnlocked(slotIndex);
        _progress.Save();
    }
    // No weapon is involved in opening a slot, so the message carries -1.
    Publish(-1, AncientWeaponChangeKind::SlotChanged);
    return true;
}

// Puts the weapon in the lowest open and empty slot. The toast is for having no room; a weapon not
// owned or already equipped is refused silently.
bool AncientWeaponService::TryEquip(std::int32_t weaponId)
{
    if (!IsOwned(weaponId) || GetEquippedSlotIndex(weaponId) >= 0)
        return false;
    for (std::int32_t slot = 0; slot < SlotCount; ++slot)
    {
        if (GetSlotState(slot) != AncientWeaponSlotState::OpenEmpty)
            continue;
        _progress.SetSlotAssignment(slot, weaponId);
        _progress.Save();
        Publish(weaponId, AncientWeaponChangeKind::SlotChanged);
        return true;
    }
    ShowToast(ToastNoEquipSlotKey);
    return false;
}

bool AncientWeaponService::TryUnequip(std::int32_t weaponId)
{
    // Goes by visible weapons, so a hidden weapon counts as not equipped and its stored assignment
    // is left alone.
    const auto slot = GetEquippedSlotIndex(weaponId);
    if (slot < 0)
        return false;
    _progress.SetSlotAssignment(slot, IAncientWeaponProgressModel::EmptySlot);
    _progress.Save();
    Publish(weaponId, AncientWeaponChangeKind::SlotChanged);
    return true;
}

std::int32_t AncientWeaponService::GetEquippedSlotIndex(std::int32_t weaponId) const
{
    // The check for a negative id matters: GetSlotWeaponId gives -1 for an empty slot, so asking
    // for -1 would otherwise find one.
    for (std::int32_t slot = 0; slot < SlotCount; ++slot)
        if (weaponId >= 0 && GetSlotWeaponId(slot) == weaponId)
            return slot;
    return -1;
}

std::int32_t AncientWeaponService::GetParamLevel(std::int32_t weaponId, std::int32_t paramOrder) const
{
    return _progress.GetParamLevel(weaponId, paramOrder);
}

std::int32_t AncientWeaponService::GetParamMaxLevel(std::int32_t weaponId, std::int32_t paramOrder) const
{
    auto row = TryGetParamConfig(weaponId, paramOrder);
    return row ? row->MaxLevel : 0;
}

float AncientWeaponService::GetParamCurrentValue(std::int32_t weaponId, std::int32_t paramOrder) const
{
    auto row = TryGetParamConfig(weaponId, paramOrder);
    if (!row)
        return 0.0f;
    // Linear in the level: base 10 with a step of 2 gives 16 at level 3. Level 0 is the base
    // value.
    return row->BaseValue + row->PerLevelDelta * static_cast<float>(GetParamLevel(weaponId, paramOrder));
}

float AncientWeaponService::GetParamNextValue(std::int32_t weaponId, std::int32_t paramOrder) const
{
    auto row = TryGetParamConfig(weaponId, paramOrder);
    if (!row)
        return 0.0f;
    // One level above the current one, with no cap: at the maximum level it still gives a value
    // one step further.
    return row->BaseValue + row->PerLevelDelta * static_cast<float>(GetParamLevel(weaponId, paramOrder) + 1);
}

// Gives -1 both for an unknown parameter and for one at its maximum, so the two cannot be told
// apart by the price.
std::int32_t AncientWeaponService::GetParamUpgradeCost(std::int32_t weaponId, std::int32_t paramOrder) const
{
    auto row = TryGetParamConfig(weaponId, paramOrder);
    if (!row)
        return -1;
    const auto level = GetParamLevel(weaponId, paramOrder);
    if (level >= row->MaxLevel)
        return -1;
    return ParamCost(*row, level);
}

bool AncientWeaponService::CanAffordParamUpgrade(std::int32_t weaponId, std::int32_t paramOrder) const
{
    const auto cost = GetParamUpgradeCost(weaponId, paramOrder);
    // Having no price counts as affordable, so true does not mean that an upgrade is possible.
    // CanUpgradeParamNow is the strict question.
    return cost == -1 || Stones() >= cost;
}

// Ownership is checked first, with its own toast, then the row, the maximum level and the price. A
// failure at any point leaves stones and level untouched.
bool AncientWeaponService::TryUpgradeParam(std::int32_t weaponId, std::int32_t paramOrder)
{
    if (!IsOwned(weaponId))
    {
        ShowToast(ToastUpgradeAfterOwnKey);
        return false;
    }
    auto row = TryGetParamConfig(weaponId, paramOrder);
    if (!row)
        return false;
    // Read once and used for the limit, the price and the new level, so that the player gets the
    // very step that was paid for.
    const auto level = GetParamLevel(weaponId, paramOrder);
    if (level >= row->MaxLevel)
    {
        ShowToast(ToastAlreadyMaxKey);
        return false;
    }
    // A price below zero would pay stones out through the spend; like a missing price, it buys nothing.
    const auto cost = ParamCost(*row, level);
    if (cost < 0)
        return false;
    {
        const auto batch = Spend(cost);
        if (!batch)
            return false;
        _progress.SetParamLevel(weaponId, paramOrder, level + 1);
        _progress.Save();
    }
    Publish(weaponId, AncientWeaponChangeKind::Upgraded);
    return true;
}

std::optional<AncientWeaponUpgradeParamConfig> AncientWeaponService::TryGetParamConfig(std::int32_t weaponId,
                                                                                       std::int32_t paramOrder) const
{
    // The table packs weapon and order into one row id, weapon times stride plus order.
    return TryRow<AncientWeaponUpgradeParamConfig>(_configs, weaponId * ParamOrderStride + paramOrder);
}

// Taken from the total skill level at each call and not stored, so weapon damage follows the
// skills without a notification.
std::int32_t AncientWeaponService::GetTechPower() const
{
    if (!_skills)
        return DefaultTechPower;
    return AncientWeaponTechScale::ClampTechPower(_skills->GetTotalSkillLevel());
}

float AncientWeaponService::GetEffectValue(std::int32_t weaponId, std::string_view effectKey, float fallback) const
{
    const auto* row = FindEffect(weaponId, effectKey);
    return row ? row->Value : fallback;
}

// Zero means that the weapon has no base damage row; readers take it as the sign to use their own
// fallback damage.
float AncientWeaponService::GetWeaponBaseDamage(std::int32_t weaponId) const
{
    const auto* row = FindEffect(weaponId, BaseDamageKey);
    if (!row)
        return 0.0f;
    return AncientWeaponTechScale::EvaluateBaseDamage(row->TechScaleBase, row->TechScaleCoeff, row->TechScaleExp,
                                                      GetTechPower());
}

float AncientWeaponService::GetDamageUpgradeRatio(std::int32_t weaponId) const
{
    // The damage bonus may stand at any order, so the orders are searched and the first match
    // wins. Base 0 with a step of 0.1 gives 0.3 at level 3; without such a parameter the ratio is
    // 0.
    for (std::int32_t order = 1; order <= ParamOrderMax; ++order)
    {
        auto row = TryGetParamConfig(weaponId, order);
        if (row && row->EffectKey == DamageBonusRateKey)
            return row->BaseValue + row->PerLevelDelta * static_cast<float>(GetParamLevel(weaponId, order));
    }
    return 0.0f;
}

float AncientWeaponService::GetWeaponDamage(std::int32_t weaponId) const
{
    return AncientWeaponTechScale::Compose(GetWeaponBaseDamage(weaponId), GetDamageUpgradeRatio(weaponId));
}

// Notes the first visit and marks what can be done now as seen, with one save for both. The
// refresh comes last, because it reads the marks set here.
void AncientWeaponService::MarkSubTabEntered()
{
    bool changed = false;
    if (!_progress.SubTabEntered())
    {
        _progress.SetSubTabEntered(true);
        changed = true;
    }
    if (MarkSatisfiedItemsSeen())
        changed = true;
    if (changed)
        _progress.Save();
    RefreshRedDot();
}

// Answers whether the slot can be opened right now, price included, without a toast or a change.
// The lower slots must be open here too, so a dot never points at a slot that is out of turn.
bool AncientWeaponService::CanUnlockSlot(std::int32_t slotIndex) const
{
    if (!IsSlotIndex(slotIndex) || !IsSystemUnlocked() || _progress.IsSlotUnlocked(slotIndex))
        return false;
    for (std::int32_t lower = 0; lower < slotIndex; ++lower)
        if (!_progress.IsSlotUnlocked(lower))
            return false;
    const auto cost = GetSlotUnlockCost(slotIndex);
    return cost >= 0 && Stones() >= cost;
}

bool AncientWeaponService::CanPurchase(std::int32_t weaponId) const
{
    const auto cost = GetPurchaseCost();
    return IsSystemUnlocked() && IsVisible(weaponId) && !IsOwned(weaponId) && cost >= 0 && Stones() >= cost;
}

bool AncientWeaponService::CanUpgradeParamNow(std::int32_t weaponId, std::int32_t paramOrder) const
{
    if (!IsSystemUnlocked() || !IsOwned(weaponId))
        return false;
    // A price of -1 for a parameter at its maximum or without a row fails the first test, so such
    // a parameter lights no dot.
    const auto cost = GetParamUpgradeCost(weaponId, paramOrder);
    return cost >= 0 && Stones() >= cost;
}

// Equipping costs nothing, so this asks for a free slot and not for stones.
bool AncientWeaponService::CanEquipNow(std::int32_t weaponId) const
{
    return IsSystemUnlocked() && IsOwned(weaponId) && GetEquippedSlotIndex(weaponId) < 0 && HasOpenEmptySlot();
}

std::optional<AncientWeaponListConfig> AncientWeaponService::FindListRow(std::int32_t weaponId) const
{
    return TryRow<AncientWeaponListConfig>(_configs, weaponId);
}

// The pointer leads into the lookup, which is filled in the constructor and not changed by the
// methods after it. It is null for an empty or unknown key.
const AncientWeaponEffectConfig* AncientWeaponService::FindEffect(std::int32_t weaponId,
                                                                  std::string_view effectKey) const
{
    if (effectKey.empty())
        return nullptr;
    auto found = _effects.find(EffectLookupKey(weaponId, effectKey));
    return found == _effects.end() ? nullptr : &found->second;
}

void AncientWeaponService::BuildEffectLookup()
{
    if (!_configs)
        return;
    try
    {
        // Rows without a key are skipped, since FindEffect could not reach them. Where two rows
        // share weapon and key, the later one wins.
        for (const auto& row : _configs->EnumerateConfigs<AncientWeaponEffectConfig>())
            if (!row.EffectKey.empty())
                _effects.insert_or_assign(EffectLookupKey(row.WeaponId, row.EffectKey), row);
    }
    catch (const std::exception&)
    {
        // A table that cannot be read leaves every effect at its reader's fallback.
        _effects.clear();
    }
}

bool AncientWeaponService::HasOpenEmptySlot() const
{
    for (std::int32_t slot = 0; slot < SlotCount; ++slot)
        if (GetSlotState(slot) == AncientWeaponSlotState::OpenEmpty)
            return true;
    return false;
}

std::int32_t AncientWeaponService::Stones() const
{
    return _wallet.ResonanceStone().Value();
}

// Takes the payment and hands the open batch to the caller, who must hold it until its own save is
// done. An empty result means too few stones: the toast is already shown and nothing was spent.
// Callers must rule out a negative cost, which would pass the balance test.
std::optional<BatchScope> AncientWeaponService::Spend(std::int32_t cost)
{
    if (Stones() < cost)
    {
        ShowToast(ToastResonanceInsufficientKey);
        return std::nullopt;
    }
    // Opened before the command, so that the wallet's change already falls inside the batch. The
    // result holds a value without a persist gate too, so a missing gate is not mistaken for a
    // failed payment.
    BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
    _walletCommands.ExecuteCommand(SpendResonanceStoneCommand{.Amount = cost});
    return batch;
}

std::int32_t AncientWeaponService::ParamCost(const AncientWeaponUpgradeParamConfig& row, std::int32_t level)
{
    // Level 0 costs the base price; base 100 with 50 per level makes 250 at level 3. The
    // saturating operations stop at the limit, where a plain overflow could turn a huge price
    // negative.
    return Engine::SaturatingAdd(row.CostBase, Engine::SaturatingMul(level, row.CostPerLevel));
}

// The service subscribes to this message itself, so publishing also updates the seen marks and red
// dots. Progress must be changed and saved before the call.
void AncientWeaponService::Publish(std::int32_t weaponId, AncientWeaponChangeKind kind)
{
    _broker.Publish(AncientWeaponChangedMessage{.WeaponId = weaponId, .Kind = kind});
}

void AncientWeaponService::OnStageHighestWaveChanged(const StageHighestWaveChangedMessage& message)
{
    // The unlock happens once: later messages, other stages and waves below the goal change
    // nothing.
    if (_progress.SystemUnlocked() || message.StageId != UnlockStageId || message.Wave < UnlockWave)
        return;
    _progress.SetSystemUnlocked(true);
    _progress.Save();
    RefreshRedDot();
}

void AncientWeaponService::OnAncientWeaponChanged(const AncientWeaponChangedMessage&)
{
    // What the player can do right after a change of their own is marked as seen, so it does not
    // light the entry dot. A change in stones alone skips this marking, which lets newly
    // affordable items light up.
    if (MarkSatisfiedItemsSeen())
        _progress.Save();
    RefreshRedDot();
}

// The balance can make actions possible or impossible, so the dots are worked out anew; the old
// and new amounts are not needed.
void AncientWeaponService::OnResonanceStoneChanged(const std::int32_t&, const std::int32_t&)
{
    RefreshRedDot();
}

// Calls the visitor with a key and whether that action can be done now, for the slots first and
// then for the purchase and parameters of each visible weapon. Marking and refreshing both go
// through here, so they cover the same actions. Hidden weapons are passed over and keep their
// marks.
template <typename Visit>
void AncientWeaponService::ForEachActionKey(Visit&& visit) const
{
    for (std::int32_t slot = 0; slot < SlotCount; ++slot)
        visit(SlotUnlockKey(slot), CanUnlockSlot(slot));
    for (const auto& weapon : GetWeapons())
    {
        visit(PurchaseKey(weapon.Id), CanPurchase(weapon.Id));
        for (std::int32_t order = 1; order <= ParamOrderMax; ++order)
            visit(ParamUpgradeKey(weapon.Id, order), CanUpgradeParamNow(weapon.Id, order));
    }
}

bool AncientWeaponService::MarkSatisfiedItemsSeen()
{
    bool added = false;
    ForEachActionKey([&](std::int32_t key, bool satisfied) {
        // Marking reports whether the key is new, so a repeat does not cause a save.
        if (satisfied && _progress.MarkRedDotSeen(key))
            added = true;
    });
    return added;
}

// Drops the seen marks of actions that are no longer possible, then sets the dots. With a price of
// 50, a seen purchase loses its mark when the balance falls to 40 and lights again as unseen when
// it returns to 60.
void AncientWeaponService::RefreshRedDot()
{
    bool removed = false;
    bool unseen = false;
    ForEachActionKey([&](std::int32_t key, bool satisfied) {
        if (!satisfied)
        {
            // Forgotten, so that it lights again once it can be done.
            if (_progress.ClearRedDotSeen(key))
                removed = true;
        }
        else if (!_progress.IsRedDotSeen(key))
        {
            unseen = true;
        }
    });
    // Saved before the check for the red dot service, so that dropped marks are stored even when
    // there are no dots to set.
    if (removed)
        _progress.Save();
    if (!_redDots)
        return;
    // The equip dots ignore the seen marks: they stay lit as long as the weapon can be equipped.
    for (const auto& weapon : GetWeapons())
        _redDots->SetLeafValue(Contracts::RedDotPaths::AncientWeaponEquipLeaf(weapon.Id),
                               CanEquipNow(weapon.Id) ? 1 : 0);
    // The entry dot is lit from the unlock until the first visit, even with nothing to do, and
    // after that whenever a possible action is unseen.
    const bool entry = IsSystemUnlocked() && (!_progress.SubTabEntered() || unseen);
    _redDots->SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_UnitTab_AncientWeapon_Entry), entry ? 1 : 0);
}

void AncientWeaponService::ShowToast(std::string_view key)
{
    _toasts.Show(_localization.Get(key), ToastSeconds);
}

} // namespace Quellmark
