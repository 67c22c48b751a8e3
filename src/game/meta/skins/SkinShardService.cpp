/*
 * Counts skin shards per group and turns them into unlocks, spends or rank-up stones. Calls that
 * take a skin id accept any rank and first resolve it to the group's rank-1 head, whose id keys
 * both the saved record and the in-memory counts. Changes go through SetCountByHead, which updates
 * both and saves, before the caller publishes the new count. Red dots are recomputed after adding
 * or spending, and also whenever a skin grant is announced.
 */
#include "game/meta/skins/SkinShardService.h"

#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/ISkinEquipService.h"
#include "game/contracts/IToastService.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/meta/skins/SkinServiceSupport.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>

namespace Quellmark {

namespace {

using Data::Skins::SkinShardData;
using Data::Skins::SkinSlotType;

} // namespace

SkinShardService::SkinShardService(const Contracts::ISkinCatalogService& catalog, Contracts::ISkinEquipService& equip,
                                   Tavrik::Services::IDataService& data,
                                   Tavrik::Services::IMessageBrokerService& broker, Contracts::IToastService* toasts,
                                   const ILocalizationService* localization, IDataPersistGate* persistGate,
                                   Contracts::IRedDotService* redDots,
                                   Tavrik::Services::Commands::ICommandService<WalletModel>* walletCommands)
    : _catalog(catalog)
    , _equip(equip)
    , _data(data)
    , _broker(broker)
    , _toasts(toasts)
    , _localization(localization)
    , _persistGate(persistGate)
    , _redDots(redDots)
    , _walletCommands(walletCommands)
    , _record(DataServiceExtensions::GetOrLoadData<SkinShardData>(data))
{
    // Entries with a head id below 1 are left out of the counts, though they stay in the record.
    for (const auto& entry : _record->Shards)
        if (entry.GroupHeadId >= 1)
            _counts.insert_or_assign(entry.GroupHeadId, entry.Count);
    _broker.Subscribe<SkinGrantedMessage>({this, [this](const SkinGrantedMessage&) { RefreshUnlockableRedDots(); }});
    // Sets the dots from the loaded counts without waiting for a first message.
    RefreshUnlockableRedDots();
}

SkinShardService::~SkinShardService()
{
    // The handler captures this, so it must be gone before the members are destroyed.
    _broker.UnsubscribeAll(this);
    _lifetime.End();
}

// Looks for the id among the bodies, then the weapons. A rank-1 skin is its own head; a rank-3
// skin is replaced by the rank-1 member with the same slot and group key. The result can be null,
// so callers must check it.
Contracts::SkinDefinitionRef SkinShardService::ResolveHead(std::int32_t skinId) const
{
    auto skin = _catalog.GetBody(skinId);
    if (!skin)
        skin = _catalog.GetWeapon(skinId);
    if (!skin || skin->Rank() == 1)
        return skin;
    return _catalog.TryGetByGroupRank(skin->Slot(), skin->GroupKey(), 1);
}

std::int32_t SkinShardService::CountOf(std::int32_t headId) const
{
    auto found = _counts.find(headId);
    return found == _counts.end() ? 0 : found->second;
}

std::int32_t SkinShardService::GetShardCount(std::int32_t skinId) const
{
    auto head = ResolveHead(skinId);
    return head ? CountOf(head->Id()) : 0;
}

bool SkinShardService::CanUnlock(std::int32_t skinId) const
{
    auto head = ResolveHead(skinId);
    return head && !_equip.IsOwned(head->Id()) && CountOf(head->Id()) > 0;
}

// Expects an id already resolved by ResolveHead. Negative counts become 0, and a head without an
// entry in the record gets one, so the record and the map agree on the new value.
void SkinShardService::SetCountByHead(std::int32_t headId, std::int32_t count)
{
    count = std::max(count, 0);
    _counts.insert_or_assign(headId, count);
    auto entry = std::find_if(_record->Shards.begin(), _record->Shards.end(),
                              [headId](const auto& shard) { return shard.GroupHeadId == headId; });
    if (entry == _record->Shards.end())
        _record->Shards.push_back({.GroupHeadId = headId, .Count = count});
    else
        entry->Count = count;
    // Held until the function returns, so the save happens inside the batch when there is one.
    auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
    _data.SaveData<SkinShardData>();
}

bool SkinShardService::TryUnlock(std::int32_t skinId)
{
    auto head = ResolveHead(skinId);
    if (!head || _equip.IsOwned(head->Id()))
        return false;
    const auto count = CountOf(head->Id());
    if (count <= 0)
    {
        ShowToast(LocalizationKeys::ToastSkinShardInsufficient);
        return false;
    }
    // The shard is paid before the skin is granted: with 3 shards, 2 are saved and published, then
    // Grant runs.
    SetCountByHead(head->Id(), count - UNLOCK_SHARD_COST);
    _broker.Publish(SkinShardChangedMessage{.GroupHeadId = head->Id(), .NewCount = CountOf(head->Id())});
    _equip.Grant(head->Id());
    ShowToast(LocalizationKeys::ToastSkinUnlocked);
    return true;
}

bool SkinShardService::IsOwnedAtLastRank(const Contracts::SkinDefinition& head) const
{
    auto last =
        _catalog.TryGetByGroupRank(head.Slot(), head.GroupKey(), _catalog.GetMaxRank(head.Slot(), head.GroupKey()));
    return last && _equip.IsOwned(last->Id());
}

void SkinShardService::AddShards(std::int32_t skinId, std::int32_t amount)
{
    auto head = amount <= 0 ? nullptr : ResolveHead(skinId);
    if (!head)
        return;
    // Checked before any counting: 5 shards for a weapon group owned at its last rank become 5
    // weapon stones, with no count change and no shard message. Without wallet commands they are
    // counted as ordinary shards.
    if (_walletCommands && IsOwnedAtLastRank(*head))
    {
        if (head->Slot() == SkinSlotType::Weapon)
            _walletCommands->ExecuteCommand(AddSkinRankUpStoneWeaponCommand{.Amount = amount});
        else
            _walletCommands->ExecuteCommand(AddSkinRankUpStoneCommand{.Amount = amount});
        return;
    }
    SetCountByHead(head->Id(), CountOf(head->Id()) + amount);
    _broker.Publish(SkinShardChangedMessage{.GroupHeadId = head->Id(), .NewCount = CountOf(head->Id())});
    RefreshUnlockableRedDots();
}

// Makes the same two checks as AddShards, so a caller can tell beforehand what it will do; keep
// them in step.
bool SkinShardService::WillConvertToRankUpStone(std::int32_t skinId) const
{
    auto head = _walletCommands ? ResolveHead(skinId) : nullptr;
    return head && IsOwnedAtLastRank(*head);
}

bool SkinShardService::TrySpendShards(std::int32_t skinId, std::int32_t amount)
{
    auto head = amount <= 0 ? nullptr : ResolveHead(skinId);
    // All or nothing: asking for 6 with 5 held changes nothing.
    if (!head || CountOf(head->Id()) < amount)
        return false;
    SetCountByHead(head->Id(), CountOf(head->Id()) - amount);
    _broker.Publish(SkinShardChangedMessage{.GroupHeadId = head->Id(), .NewCount = CountOf(head->Id())});
    RefreshUnlockableRedDots();
    return true;
}

void SkinShardService::RefreshUnlockableRedDots()
{
    if (!_redDots)
        return;
    // Zeros are written too, which clears the dot of a group that was unlocked or ran out of
    // shards. Weapon head 12 goes to Root/Lobby/Skin/Unlockable/Weapon/12.
    for (auto slot : {SkinSlotType::Body, SkinSlotType::Weapon})
        for (const auto& head : _catalog.GetGroupHeads(slot))
            _redDots->SetLeafValue(std::string("Root/Lobby/Skin/Unlockable/") +
                                       (slot == SkinSlotType::Weapon ? "Weapon/" : "Body/") +
                                       std::to_string(head->Id()),
                                   !_equip.IsOwned(head->Id()) && CountOf(head->Id()) > 0 ? 1 : 0);
}

void SkinShardService::ShowToast(std::string_view key)
{
    SkinServiceSupport::ShowToast(_toasts, _localization, key);
}

} // namespace Quellmark
