/*
 * Runs the Ark deck out of the progress record: which positions are bought, which unit stands in
 * each, and how far the rank of each card target has been raised. Reads reach the record through
 * Record(); purchases and equips change it in memory and then save it. Both kinds of purchase keep
 * one order: find the price, pay through Spend(), and only then touch the record, so a refused
 * payment unlocks nothing. The red dot is worked out again from the gold and the next price at
 * construction, after a slot purchase and on currency and season messages.
 */
#include "game/modes/ark/slots/ArkUnitSlotService.h"

#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IRedDotService.h"
#include "game/data/commands/ProfileCommands.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/messages/WalletMessages.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/records/ArkProgressData.h"
#include "game/modes/ark/season/IArkBanService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>

namespace Quellmark::Modes {
namespace {

bool Holds(const std::vector<std::int32_t>& ids, std::int32_t id)
{
    return std::ranges::find(ids, id) != ids.end();
}

} // namespace

ArkOptionConfig ArkUnitSlotService::BuiltInOptions()
{
    ArkOptionConfig options;
    options.Id = OptionRowId;
    options.SlotUnlockCost1 = 100;
    options.SlotUnlockCost2 = 500;
    options.SlotUnlockCost3 = 1000;
    options.SlotUnlockCost4 = 1500;
    options.RankUnlockCost2 = 500;
    options.RankUnlockCost3 = 1000;
    return options;
}

ArkUnitSlotService::ArkUnitSlotService(const ArkUnitSlotServiceDependencies& d)
    : _store(d.DataService, &ArkRequired(d.ToastService, "toastService"),
             &ArkRequired(d.LocalizationService, "localizationService"))
    , _walletCommands(ArkRequired(d.WalletCommandService, "walletCommandService"))
    , _wallet(ArkRequired(d.ArkWallet, "arkWallet"))
    , _bans(ArkRequired(d.BanService, "banService"))
    , _broker(ArkRequired(d.MessageBroker, "messageBroker"))
    , _redDots(ArkRequired(d.RedDotService, "redDotService"))
{
    const auto& configs = ArkRequired(d.ConfigsProvider, "configsProvider");
    // The fallback covers the whole row, not single fields: when the option row exists its values
    // are used as they stand, and a zero cost in it is not replaced by a built-in one.
    _options = ArkRow<ArkOptionConfig>(configs, OptionRowId).value_or(BuiltInOptions());
    // Non-positive, excluded and repeated ids are dropped here once, so GetSelectableUnitIds()
    // only has to test bans and equipped units.
    for (const auto& unit : ArkRows<UnitConfig>(configs))
        if (unit.Id > 0 && unit.Id != ExcludedUnitId && !Holds(_unitIds, unit.Id))
            _unitIds.push_back(unit.Id);
    std::ranges::sort(_unitIds);
    _broker.Subscribe<ArkCurrencyChangedMessage>({this, &ArkUnitSlotService::OnCurrencyChanged});
    _broker.Subscribe<ArkSeasonStateChangedMessage>({this, &ArkUnitSlotService::OnSeasonStateChanged});
    // Needs the prices in _options, so it runs after they are loaded. It reads the unlocked
    // positions through Record(), so constructing the service can already write and save the
    // record.
    RefreshSlotUnlockRedDot();
}

ArkUnitSlotService::~ArkUnitSlotService()
{
    // Both handlers were registered with this object's address; left subscribed, a later message
    // would call into a destroyed object.
    _broker.UnsubscribeAll(this);
}

Data::Ark::ArkProgressData& ArkUnitSlotService::Record()
{
    auto& progress = _store.Progress();
    if (!Holds(progress.UnlockedUnitSlots, DefaultSlotIndex))
    {
        // Saved at once, so a record is repaired a single time; the test above keeps position 2
        // from being added twice.
        progress.UnlockedUnitSlots.push_back(DefaultSlotIndex);
        _store.Save();
    }
    return progress;
}

const std::vector<std::int32_t>& ArkUnitSlotService::UnlockedSlots()
{
    return Record().UnlockedUnitSlots;
}

bool ArkUnitSlotService::IsSlotUnlocked(std::int32_t slotIndex)
{
    return Holds(UnlockedSlots(), slotIndex);
}

std::optional<ArkSlotUnlock> ArkUnitSlotService::TryGetNextSlotUnlock()
{
    // Costs go by purchase step, not by slot index. With the built-in costs and positions 2 and 1
    // unlocked, step 0 (position 1) is passed over and step 1 offers position 3 for 500; position
    // 0 comes third, for 1,000.
    const std::array<std::int32_t, 4> costs = {_options.SlotUnlockCost1, _options.SlotUnlockCost2,
                                               _options.SlotUnlockCost3, _options.SlotUnlockCost4};
    const auto& unlocked = UnlockedSlots();
    for (std::size_t i = 0; i < SlotUnlockOrder.size(); ++i)
        if (!Holds(unlocked, SlotUnlockOrder[i]))
            return ArkSlotUnlock{.SlotIndex = SlotUnlockOrder[i], .Cost = costs[i]};
    return std::nullopt;
}

// Pays by sending the price as a negative amount, 500 as -500. Gold equal to the price is enough.
// On false nothing was deducted and the toast has been shown, so callers simply return.
bool ArkUnitSlotService::Spend(std::int32_t price)
{
    if (_wallet.ArkGold().Value() < price)
    {
        _store.Toast(LocalizationKeys::ToastArkGoldInsufficient);
        return false;
    }
    _walletCommands.ExecuteCommand(AddArkCurrencyCommand{.Type = ArkCurrencyType::ArkGold, .Amount = -price});
    return true;
}

bool ArkUnitSlotService::UnlockNextSlot()
{
    const auto next = TryGetNextSlotUnlock();
    if (!next)
    {
        _store.Toast(LocalizationKeys::ToastArkSlotNoMore);
        return false;
    }
    if (!Spend(next->Cost))
        return false;
    Record().UnlockedUnitSlots.push_back(next->SlotIndex);
    _store.Save();
    // A currency message raised during Spend() would have set the dot while this position still
    // counted as locked, so it is set again for the next price.
    RefreshSlotUnlockRedDot();
    return true;
}

void ArkUnitSlotService::RefreshSlotUnlockRedDot()
{
    const auto next = TryGetNextSlotUnlock();
    // The same comparison as in Spend(): for a cost of 500, 499 gold leaves the dot off and 500
    // lights it. With nothing left to buy, next is empty and the dot goes to 0.
    const bool affordable = next && _wallet.ArkGold().Value() >= next->Cost;
    _redDots.SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_Ark_SlotUnlock), affordable ? 1 : 0);
}

void ArkUnitSlotService::OnCurrencyChanged(const ArkCurrencyChangedMessage&)
{
    RefreshSlotUnlockRedDot();
}

// A new season zeroes the Ark gold and the bought positions without a currency message.
void ArkUnitSlotService::OnSeasonStateChanged(const ArkSeasonStateChangedMessage&)
{
    RefreshSlotUnlockRedDot();
}

const std::vector<Data::Ark::ArkUnitSlotEntry>& ArkUnitSlotService::EquippedUnits()
{
    return Record().EquippedUnits;
}

std::int32_t ArkUnitSlotService::GetEquippedUnit(std::int32_t slotIndex)
{
    for (const auto& entry : EquippedUnits())
        if (entry.SlotIndex == slotIndex)
            return entry.UnitId;
    return 0;
}

bool ArkUnitSlotService::EquipUnit(std::int32_t slotIndex, std::int32_t unitId)
{
    if (unitId <= 0 || unitId == ExcludedUnitId)
        return false;
    // The bunker's position is in the unlocked list, so the lock test below would let it through;
    // it has to be refused before that.
    if (slotIndex == DefaultSlotIndex)
    {
        _store.Toast(LocalizationKeys::ToastArkBunkerSlotFixed);
        return false;
    }
    if (!IsSlotUnlocked(slotIndex))
    {
        _store.Toast(LocalizationKeys::ToastArkSlotLocked);
        return false;
    }
    if (_bans.IsUnitBanned(unitId))
    {
        _store.Toast(LocalizationKeys::ToastArkUnitBanned);
        return false;
    }
    auto& equipped = Record().EquippedUnits;
    // Only other positions count as a clash, so placing a unit again where it already stands
    // succeeds. Emptied entries hold 0 and cannot match, since unitId is above 0 here.
    for (const auto& entry : equipped)
        if (entry.SlotIndex != slotIndex && entry.UnitId == unitId)
        {
            _store.Toast(LocalizationKeys::ToastArkUnitAlreadyEquipped);
            return false;
        }
    auto entry = std::ranges::find(equipped, slotIndex, &Data::Ark::ArkUnitSlotEntry::SlotIndex);
    if (entry == equipped.end())
    {
        equipped.push_back({.SlotIndex = slotIndex, .UnitId = 0});
        // push_back may move the vector's storage and invalidate the old iterator, so it is taken
        // again from the end.
        entry = std::prev(equipped.end());
    }
    entry->UnitId = unitId;
    _store.Save();
    return true;
}

std::vector<std::int32_t> ArkUnitSlotService::GetSelectableUnitIds()
{
    const auto& equipped = EquippedUnits();
    std::vector<std::int32_t> selectable;
    for (auto id : _unitIds)
        if (!_bans.IsUnitBanned(id) &&
            std::ranges::find(equipped, id, &Data::Ark::ArkUnitSlotEntry::UnitId) == equipped.end())
            selectable.push_back(id);
    return selectable;
}

bool ArkUnitSlotService::UnequipUnit(std::int32_t slotIndex)
{
    if (slotIndex == DefaultSlotIndex)
    {
        _store.Toast(LocalizationKeys::ToastArkBunkerSlotFixed);
        return false;
    }
    auto& equipped = Record().EquippedUnits;
    const auto entry = std::ranges::find(equipped, slotIndex, &Data::Ark::ArkUnitSlotEntry::SlotIndex);
    if (entry == equipped.end() || entry->UnitId == 0)
        return false;
    // The entry is emptied, not erased, so the position keeps its place in the list and a unit put
    // here later keeps that place in the battle order.
    entry->UnitId = 0;
    _store.Save();
    return true;
}

std::int32_t ArkUnitSlotService::GetUnitRank(std::int32_t unitId)
{
    const auto& ranks = Record().UnitRanks;
    const auto entry = std::ranges::find(ranks, unitId, &Data::Ark::ArkUnitRankEntry::UnitId);
    // A target without an entry has rank 1, and a stored rank below 1 is read as 1.
    return entry == ranks.end() ? MinUnitRank : std::max(entry->Rank, MinUnitRank);
}

std::optional<std::int32_t> ArkUnitSlotService::TryGetRankUnlockCost(std::int32_t unitId)
{
    // Keyed by the current rank: a target at rank 1 is quoted the cost of rank 2, one at rank 2
    // the cost of rank 3.
    switch (GetUnitRank(unitId))
    {
    case 1: return _options.RankUnlockCost2;
    case 2: return _options.RankUnlockCost3;
    default: return std::nullopt;
    }
}

bool ArkUnitSlotService::UnlockNextRank(std::int32_t unitId)
{
    // Read before paying and reused for both writes below. A target with no entry starts at 1,
    // pays RankUnlockCost2 and ends with 2 in both places.
    const auto rank = GetUnitRank(unitId);
    const auto price = TryGetRankUnlockCost(unitId);
    if (rank >= MaxUnitRank || !price)
    {
        _store.Toast(LocalizationKeys::ToastArkRankMax);
        return false;
    }
    if (!Spend(*price))
        return false;
    auto& progress = Record();
    auto rankEntry = std::ranges::find(progress.UnitRanks, unitId, &Data::Ark::ArkUnitRankEntry::UnitId);
    if (rankEntry == progress.UnitRanks.end())
    {
        progress.UnitRanks.push_back({.UnitId = unitId, .Rank = MinUnitRank});
        rankEntry = std::prev(progress.UnitRanks.end());
    }
    rankEntry->Rank = rank + 1;
    auto grid = std::ranges::find(progress.UnitConfigurations, unitId, &Data::Ark::ArkUnitConfigurationEntry::UnitId);
    if (grid == progress.UnitConfigurations.end())
    {
        progress.UnitConfigurations.push_back({.UnitId = unitId, .UnlockedRankLevel = MinUnitRank, .CardSlots = {}});
        grid = std::prev(progress.UnitConfigurations.end());
    }
    // The rank is held twice, in UnitRanks and in the target's card configuration; both are raised
    // before the single save so that they stay equal.
    grid->UnlockedRankLevel = rank + 1;
    _store.Save();
    return true;
}

std::vector<std::int32_t> ArkUnitSlotService::GetBattleUnitIds()
{
    auto& progress = Record();
    std::vector<std::int32_t> units;
    // Lock and ban are tested again because a unit can be banned after it was equipped. Entries of
    // unit 5, unit 0 and unit 7, in unlocked positions and not banned, give 5, 7.
    for (const auto& entry : progress.EquippedUnits)
        if (entry.UnitId > 0 && Holds(progress.UnlockedUnitSlots, entry.SlotIndex) && !_bans.IsUnitBanned(entry.UnitId))
            units.push_back(entry.UnitId);
    return units;
}

} // namespace Quellmark::Modes
