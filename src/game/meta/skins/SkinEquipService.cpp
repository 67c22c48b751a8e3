/*
 * Changes which skins are owned, equipped and viewed, and hands each change to the data service
 * before announcing it through the broker. The id sets serve fast lookups and mirror lists in the
 * saved record, so a change to one must be made to the other. Broker messages about ownership,
 * shards and stones lead back to a refresh of the rank-up red dots. The shard service arrives
 * after construction; until then shards neither pay nor unlock anything.
 */
#include "game/meta/skins/SkinEquipService.h"

#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/ISkinShardService.h"
#include "game/contracts/IToastService.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/messages/WalletMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/meta/skins/SkinServiceSupport.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>

namespace Quellmark {

namespace {

using Data::Skins::SkinEquipData;
using Data::Skins::SkinSlotType;

// Guards Equip and Unequip, since SetEquippedId would write any unknown slot value to the body
// field.
bool IsSlot(SkinSlotType slot)
{
    return slot == SkinSlotType::Body || slot == SkinSlotType::Weapon;
}

std::string SlotName(SkinSlotType slot)
{
    return slot == SkinSlotType::Weapon ? "Weapon/" : "Body/";
}

} // namespace

// The sets are filled from the record, so _record must stay declared before _owned and _viewed in
// the class.
SkinEquipService::SkinEquipService(const Contracts::ISkinCatalogService& catalog, Tavrik::Services::IDataService& data,
                                   Tavrik::Services::IMessageBrokerService& broker, Contracts::IToastService* toasts,
                                   const ILocalizationService* localization, IDataPersistGate* persistGate,
                                   WalletModel* wallet,
                                   Tavrik::Services::Commands::ICommandService<WalletModel>* walletCommands,
                                   Contracts::IRedDotService* redDots)
    : _catalog(catalog)
    , _data(data)
    , _broker(broker)
    , _toasts(toasts)
    , _localization(localization)
    , _persistGate(persistGate)
    , _wallet(wallet)
    , _walletCommands(walletCommands)
    , _redDots(redDots)
    , _record(DataServiceExtensions::GetOrLoadData<SkinEquipData>(data))
    , _owned(_record->OwnedSkinIds.begin(), _record->OwnedSkinIds.end())
    , _viewed(_record->ViewedSkinIds.begin(), _record->ViewedSkinIds.end())
{
    // The subscriptions serve only the red dots, so without them none is made. Together they cover
    // the inputs of CanRankUp: ownership, shards and both kinds of stone.
    if (!_redDots)
        return;
    _broker.Subscribe<SkinRankUpMessage>({this, [this](const SkinRankUpMessage&) { RefreshRankUpableRedDots(); }});
    _broker.Subscribe<SkinGrantedMessage>({this, [this](const SkinGrantedMessage&) { RefreshRankUpableRedDots(); }});
    _broker.Subscribe<SkinShardChangedMessage>(
        {this, [this](const SkinShardChangedMessage&) { RefreshRankUpableRedDots(); }});
    _broker.Subscribe<SkinRankUpStoneChangedMessage>(
        {this, [this](const SkinRankUpStoneChangedMessage&) { RefreshRankUpableRedDots(); }});
    _broker.Subscribe<SkinRankUpStoneWeaponChangedMessage>(
        {this, [this](const SkinRankUpStoneWeaponChangedMessage&) { RefreshRankUpableRedDots(); }});
}

SkinEquipService::~SkinEquipService()
{
    // The handlers capture this, so they are removed before the members go.
    _broker.UnsubscribeAll(this);
    _lifetime.End();
}

void SkinEquipService::SetShardService(Contracts::ISkinShardService* shards)
{
    _shards = shards;
    RefreshRankUpableRedDots();
}

Contracts::SkinDefinitionRef SkinEquipService::Resolve(std::int32_t skinId) const
{
    // Body comes first, so an id present in both slots resolves to the body skin.
    if (auto body = _catalog.GetBody(skinId))
        return body;
    return _catalog.GetWeapon(skinId);
}

bool SkinEquipService::IsOwned(std::int32_t skinId) const
{
    return skinId >= 1 && _owned.contains(skinId);
}

bool SkinEquipService::Grant(std::int32_t skinId)
{
    auto skin = Resolve(skinId);
    if (!skin || IsOwned(skinId))
        return false;
    _owned.insert(skinId);
    {
        // The batch lives until the end of this block, so the message below goes out after it has
        // closed.
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        _record->OwnedSkinIds.push_back(skinId);
        _data.SaveData<SkinEquipData>();
    }
    SetNewLeaf(skinId, true);
    _broker.Publish(SkinGrantedMessage{.SkinId = skinId, .Slot = skin->Slot()});
    // The first skin of an empty slot is put on at once. Equip requires ownership, which the
    // insert above has already recorded.
    if (GetEquipped(skin->Slot()) == 0)
        Equip(skin->Slot(), skinId);
    return true;
}

bool SkinEquipService::Revoke(std::int32_t skinId)
{
    if (!IsOwned(skinId))
        return false;
    // The slot is emptied before ownership goes, so it is not left holding a revoked skin. An
    // owned id that the catalogue does not know skips this step and is still revoked.
    if (auto skin = Resolve(skinId); skin && IsEquipped(skinId))
        Unequip(skin->Slot());
    _owned.erase(skinId);
    {
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        std::erase(_record->OwnedSkinIds, skinId);
        _data.SaveData<SkinEquipData>();
    }
    SetNewLeaf(skinId, false);
    return true;
}

// Gives 0 for an empty slot and for an unknown slot value.
std::int32_t SkinEquipService::GetEquipped(SkinSlotType slot) const
{
    if (slot == SkinSlotType::Body)
        return _record->EquippedBodyId;
    return slot == SkinSlotType::Weapon ? _record->EquippedWeaponId : 0;
}

bool SkinEquipService::IsEquipped(std::int32_t skinId) const
{
    auto skin = Resolve(skinId);
    return skin && GetEquipped(skin->Slot()) == skinId;
}

// Writes the body field for any slot but weapon, so the slot must be checked first. TryRankUp
// calls this only for an equipped skin, which rules out unknown slots because GetEquipped gives 0
// for them.
void SkinEquipService::SetEquippedId(SkinSlotType slot, std::int32_t skinId)
{
    (slot == SkinSlotType::Weapon ? _record->EquippedWeaponId : _record->EquippedBodyId) = skinId;
}

bool SkinEquipService::Equip(SkinSlotType slot, std::int32_t skinId)
{
    if (!IsOwned(skinId))
    {
        ShowToast(LocalizationKeys::ToastSkinNotOwned);
        return false;
    }
    if (!IsSlot(slot))
        return false;
    // Looks only in the index of the requested slot, so a weapon skin's id is refused for the body
    // unless a body skin shares it.
    if (!(slot == SkinSlotType::Body ? _catalog.GetBody(skinId) : _catalog.GetWeapon(skinId)))
        return false;
    {
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        SetEquippedId(slot, skinId);
        _data.SaveData<SkinEquipData>();
    }
    _broker.Publish(SkinEquippedMessage{.Slot = slot, .SkinId = skinId});
    return true;
}

void SkinEquipService::Unequip(SkinSlotType slot)
{
    // An already empty slot causes neither a save nor a message.
    if (!IsSlot(slot) || GetEquipped(slot) == 0)
        return;
    {
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        SetEquippedId(slot, 0);
        _data.SaveData<SkinEquipData>();
    }
    // Skin id 0 tells listeners that the slot is now empty.
    _broker.Publish(SkinEquippedMessage{.Slot = slot, .SkinId = 0});
}

std::int32_t SkinEquipService::StoneBalance(SkinSlotType slot) const
{
    if (!_wallet)
        return 0;
    return slot == SkinSlotType::Weapon ? _wallet->SkinRankUpStoneWeapon().Value() : _wallet->SkinRankUpStone().Value();
}

// Uses the wallet commands without a check, so the caller must have made sure they are present.
void SkinEquipService::AddStones(SkinSlotType slot, std::int32_t amount)
{
    if (slot == SkinSlotType::Weapon)
        _walletCommands->ExecuteCommand(AddSkinRankUpStoneWeaponCommand{.Amount = amount});
    else
        _walletCommands->ExecuteCommand(AddSkinRankUpStoneCommand{.Amount = amount});
}

// Replaces an owned skin with the next rank of its group and returns the new id. The order is
// checks, payment, record, messages; payment is the last step that can refuse, so a refusal leaves
// ownership and equipment as they were.
std::optional<std::int32_t> SkinEquipService::TryRankUp(std::int32_t skinId)
{
    auto skin = Resolve(skinId);
    if (!skin)
        return std::nullopt;
    if (!IsOwned(skinId))
    {
        ShowToast(LocalizationKeys::ToastSkinNotOwned);
        return std::nullopt;
    }
    const auto slot = skin->Slot();
    // A skin without a group has no next rank. Neither has one before a gap: with ranks 1, 2 and
    // 4, a rank 2 skin looks for 3 and counts as being at its maximum.
    auto next =
        skin->GroupKey().empty() ? nullptr : _catalog.TryGetByGroupRank(slot, skin->GroupKey(), skin->Rank() + 1);
    if (!next)
    {
        ShowToast(LocalizationKeys::ToastSkinMaxRank);
        return std::nullopt;
    }

    const auto shardCount = _shards ? _shards->GetShardCount(skinId) : 0;
    const bool stonesUsable = _wallet && _walletCommands;
    // Shards are used before stones: with 1 shard and 5 stones the shard pays and the stones stay
    // at 5. Once a shard is counted, a failed spend refuses the rank-up and does not fall back on
    // stones.
    if (shardCount > 0)
    {
        if (!_shards->TrySpendShards(skinId, RANKUP_SHARD_COST))
        {
            ShowToast(LocalizationKeys::ToastSkinRankUpInsufficient);
            return std::nullopt;
        }
    }
    else if (stonesUsable && StoneBalance(slot) > 0)
    {
        if (slot == SkinSlotType::Weapon)
            _walletCommands->ExecuteCommand(SpendSkinRankUpStoneWeaponCommand{.Amount = RANKUP_STONE_COST});
        else
            _walletCommands->ExecuteCommand(SpendSkinRankUpStoneCommand{.Amount = RANKUP_STONE_COST});
    }
    else
    {
        ShowToast(LocalizationKeys::ToastSkinRankUpInsufficient);
        return std::nullopt;
    }

    const auto newId = next->Id();
    // Read before the record is rewritten, because afterwards the slot already holds the new id.
    const bool wasEquipped = GetEquipped(slot) == skinId;
    _owned.erase(skinId);
    _owned.insert(newId);
    // The new rank counts as viewed, so a rank-up does not present it as a new skin.
    _viewed.insert(newId);
    {
        // Ownership, viewed state and the equipped id change together under one save, so this step
        // never saves the old id removed without the new one added.
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        std::erase(_record->OwnedSkinIds, skinId);
        _record->OwnedSkinIds.push_back(newId);
        if (std::find(_record->ViewedSkinIds.begin(), _record->ViewedSkinIds.end(), newId) ==
            _record->ViewedSkinIds.end())
            _record->ViewedSkinIds.push_back(newId);
        if (wasEquipped)
            SetEquippedId(slot, newId);
        _data.SaveData<SkinEquipData>();
    }
    // The old skin may never have been viewed, and its new dot would otherwise stay lit for a skin
    // no longer owned.
    SetNewLeaf(skinId, false);
    _broker.Publish(SkinRankUpMessage{
        .Slot = slot, .GroupKey = skin->GroupKey(), .OldSkinId = skinId, .NewSkinId = newId, .NewRank = next->Rank()});
    // The rank-up also changed the id in the slot, so equip listeners are told, after the rank-up
    // message.
    if (wasEquipped)
        _broker.Publish(SkinEquippedMessage{.Slot = slot, .SkinId = newId});

    // No further rank can use shards of the last one, so the remainder becomes stones of the same
    // slot, one for one: 7 shards give 7 stones. The wallet and its commands are checked before
    // spending, so shards are not taken when stones cannot be added.
    const bool atLastRank = !_catalog.TryGetByGroupRank(slot, skin->GroupKey(), next->Rank() + 1);
    if (atLastRank && _shards && _wallet && _walletCommands)
    {
        const auto leftover = _shards->GetShardCount(newId);
        if (leftover > 0 && _shards->TrySpendShards(newId, leftover))
        {
            AddStones(slot, leftover);
            // Shown in place of the ranked-up toast, so one rank-up gives one toast.
            ShowToast(LocalizationKeys::ToastSkinShardConverted);
            return newId;
        }
    }
    ShowToast(LocalizationKeys::ToastSkinRankedUp);
    return newId;
}

bool SkinEquipService::IsNewUnseen(std::int32_t skinId) const
{
    return skinId > 0 && IsOwned(skinId) && !_viewed.contains(skinId);
}

void SkinEquipService::MarkViewed(std::int32_t skinId)
{
    // A repeated view returns here, which avoids another save and a duplicate entry in the list.
    if (!IsOwned(skinId) || _viewed.contains(skinId))
        return;
    _viewed.insert(skinId);
    {
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        _record->ViewedSkinIds.push_back(skinId);
        _data.SaveData<SkinEquipData>();
    }
    SetNewLeaf(skinId, false);
}

bool SkinEquipService::CanAffordRankUp(const Contracts::SkinDefinition& skin) const
{
    // A balance above 0 is enough because both costs are 1. Raising a cost means changing this
    // test and the matching ones in TryRankUp.
    return (_shards && _shards->GetShardCount(skin.Id()) > 0) || (_wallet && StoneBalance(skin.Slot()) > 0);
}

// Answers for the whole group by walking down from its top rank; the highest owned skin decides.
// With ranks 1 to 5 and ranks 2 and 3 owned, it stops at 3 and asks whether 4 exists and whether
// rank 3 can be paid for.
bool SkinEquipService::CanRankUp(const Contracts::SkinDefinition& head) const
{
    const auto slot = head.Slot();
    for (auto rank = _catalog.GetMaxRank(slot, head.GroupKey()); rank >= 1; --rank)
    {
        auto member = _catalog.TryGetByGroupRank(slot, head.GroupKey(), rank);
        if (!member || !IsOwned(member->Id()))
            continue;
        return _catalog.TryGetByGroupRank(slot, head.GroupKey(), rank + 1) && CanAffordRankUp(*member);
    }
    // No skin of the group is owned, so there is nothing to rank up.
    return false;
}

// Writes the leaves of every group head, lit or not, so a dot also goes out once the shards or
// stones are spent.
void SkinEquipService::RefreshRankUpableRedDots()
{
    if (!_redDots)
        return;
    for (auto slot : {SkinSlotType::Body, SkinSlotType::Weapon})
        for (const auto& head : _catalog.GetGroupHeads(slot))
        {
            const bool rankUp = CanRankUp(*head);
            const auto id = std::to_string(head->Id());
            // The path carries the head's id, not the owned skin's, so it stays the same as the
            // group ranks up. Body head 101 gives Root/Lobby/Skin/RankUpable/Body/101.
            SetLeaf("Root/Lobby/Skin/RankUpable/" + SlotName(slot) + id, rankUp);
            // The cell lights for either reason: a possible rank-up, or a head that the shard
            // service says can be unlocked.
            SetLeaf("Root/SkinCell/" + SlotName(slot) + id, rankUp || (_shards && _shards->CanUnlock(head->Id())));
        }
}

void SkinEquipService::SetLeaf(const std::string& path, bool lit)
{
    if (_redDots)
        _redDots->SetLeafValue(path, lit ? 1 : 0);
}

void SkinEquipService::SetNewLeaf(std::int32_t skinId, bool lit)
{
    SetLeaf("Root/Lobby/Skin/New/" + std::to_string(skinId), lit);
}

void SkinEquipService::ShowToast(std::string_view key)
{
    SkinServiceSupport::ShowToast(_toasts, _localization, key);
}

} // namespace Quellmark
