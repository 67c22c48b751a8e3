/*
 * Deals weighted random offers of cards and modules, keeps the latest offer in the saved Ark
 * record, and grants the entry that is picked from it. A draw goes through DrawWith, which prices
 * it, checks the balance, deals, and only then charges. SelectResult later reads the stored offer,
 * grants the pick with possible extra cards, and clears the offer; an ad refresh replaces it
 * without payment. The pools are scratch data rebuilt for each deal, while the offer and the use
 * counts live in the shared record and need Save after a change. Red dots are recomputed after
 * draws, picks, balance changes and cleared stages.
 */
#include "game/modes/ark/gacha/ArkGachaService.h"

#include "engine/core/Numbers.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/IRngService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/contracts/IAdService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/data/commands/ProfileCommands.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/records/ArkProgressData.h"
#include "game/modes/ark/ArkServiceSupport.h"
#include "game/modes/ark/ArkUtcTime.h"
#include "game/modes/ark/deck/IArkCardService.h"
#include "game/modes/ark/season/IArkBanService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>

namespace Quellmark::Modes {

using ArkServiceSupport::BusyFlag;
using ArkServiceSupport::Required;

using Data::Ark::ArkPendingGachaEntry;
using Data::Ark::ArkProgressData;

namespace {

// Indexes a config table by Id. When two rows share an Id the first one wins, because try_emplace
// leaves an existing entry alone.
template <typename Row>
std::map<std::int32_t, Row> ById(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    std::map<std::int32_t, Row> rows;
    for (auto& row : Contracts::SafeConfigs<Row>(configs))
        rows.try_emplace(row.Id, std::move(row));
    return rows;
}

// Both key currencies fall to the default and share one message.
std::string_view ShortageKey(ArkCurrencyType currency)
{
    switch (currency)
    {
    case ArkCurrencyType::ArkGold: return LocalizationKeys::ToastArkGoldInsufficient;
    case ArkCurrencyType::ArkGem: return LocalizationKeys::ToastArkGemInsufficient;
    default: return LocalizationKeys::ToastArkGachaKeyInsufficient;
    }
}

} // namespace

void ArkGachaService::Pool::Clear()
{
    Ids.clear();
    Weights.clear();
}

// Ids and Weights are parallel lists: the same index must mean the same item in both, so they are
// only ever added to and erased from together.
void ArkGachaService::Pool::Add(std::int32_t id, std::int32_t weight)
{
    Ids.push_back(id);
    Weights.push_back(weight);
}

// Saturates instead of wrapping, so very large weights cannot turn the total negative.
std::int32_t ArkGachaService::Pool::Total() const
{
    std::int32_t total = 0;
    for (auto weight : Weights)
        total = Engine::SaturatingAdd(total, weight);
    return total;
}

// The ad removal provider and the message broker are optional and are tested before each use; the
// other dependencies go through Required.
ArkGachaService::ArkGachaService(const ArkGachaServiceDependencies& dependencies)
    : _configs(Required(dependencies.ConfigsProvider, "configsProvider"))
    , _data(Required(dependencies.DataService, "dataService"))
    , _rng(Required(dependencies.RngService, "rngService"))
    , _walletCommands(Required(dependencies.WalletCommandService, "walletCommandService"))
    , _wallet(Required(dependencies.ArkWallet, "arkWallet"))
    , _toasts(Required(dependencies.ToastService, "toastService"))
    , _localization(Required(dependencies.LocalizationService, "localizationService"))
    , _cards(Required(dependencies.CardService, "cardService"))
    , _modules(Required(dependencies.ModuleService, "moduleService"))
    , _bans(Required(dependencies.BanService, "banService"))
    , _redDots(Required(dependencies.RedDotService, "redDotService"))
    , _ads(Required(dependencies.AdService, "adService"))
    , _adRemovalProvider(dependencies.AdRemovalProvider)
    , _broker(dependencies.MessageBroker)
    , _gachas(ById<ArkGachaConfig>(_configs))
    , _costs(ById<ArkCostConfig>(_configs))
    , _cardRows(Contracts::SafeConfigs<ArkCardConfig>(_configs))
    , _moduleRows(Contracts::SafeConfigs<ArkModuleConfig>(_configs))
{
    // A change in any of these balances can decide whether a draw is affordable, so each one leads
    // back to RefreshRedDots.
    for (auto currency :
         {ArkCurrencyType::ArkGold, ArkCurrencyType::ArkGem, ArkCurrencyType::ArkRareKey, ArkCurrencyType::ArkEpicKey})
        _wallet.Field(currency).Observe({this, &ArkGachaService::OnBalanceChanged});
    if (_broker)
        _broker->Subscribe<ArkStageClearedMessage>({this, &ArkGachaService::OnStageCleared});
    // Sets the dots once at the start, since the handlers above run only on later changes.
    RefreshRedDots();
}

ArkGachaService::~ArkGachaService()
{
    // The broker holds a handler bound to this object, so the subscription has to go before the
    // object does.
    if (_broker)
        _broker->UnsubscribeAll(this);
    _lifetime.End();
}

// Returns the live record, not a copy. A change through it is visible to the next reader at once,
// but needs Save to be stored.
ArkProgressData& ArkGachaService::Record() const
{
    return *DataServiceExtensions::GetOrLoadData<ArkProgressData>(_data);
}

void ArkGachaService::Save() const
{
    _data.SaveData<ArkProgressData>();
}

// Gives the currency and price of one draw, or nothing when the cost row is missing. With Cost
// 100, IncreasePerUse 20 and 3 earlier uses the price is 160. A special cap of 150 brings that to
// 150; a normal reduction of 15 takes off 24 and leaves 136. Any id other than SpecialGachaId is
// priced as a normal draw.
std::optional<ArkGachaService::Payment> ArkGachaService::PaymentOf(std::int32_t gachaId, bool useKey) const
{
    const bool special = gachaId == SpecialGachaId;
    // A key draw has a fixed price: neither the use count nor the modules affect it.
    if (useKey)
        return Payment{special ? ArkCurrencyType::ArkEpicKey : ArkCurrencyType::ArkRareKey, KeyDrawCost, true};
    const auto cost = _costs.find(special ? SpecialGachaCostId : NormalGachaCostId);
    if (cost == _costs.end())
        return std::nullopt;
    const auto& record = Record();
    const auto uses = special ? record.SpecialGachaRefreshCount : record.NormalGachaRefreshCount;
    auto price = Engine::SaturatingAdd(cost->second.Cost, Engine::SaturatingMul(cost->second.IncreasePerUse, uses));
    if (special)
    {
        const auto cap =
            _modules.TryGetActiveModuleEffectValue(ArkModuleEffectType::SpecialGachaCostCap, PrimaryEffectValueIndex);
        // The cap can only lower the price. A missing cap, or one that rounds to 0 or less,
        // changes nothing.
        if (const auto capped = cap ? Engine::RoundToInt(*cap) : 0; capped > 0 && capped < price)
            price = capped;
    }
    else if (const auto reduction = _modules.TryGetActiveModuleEffectValue(
                 ArkModuleEffectType::NormalGachaCostReduction, PrimaryEffectValueIndex);
             reduction && *reduction > 0.0f)
    {
        // Single precision, as the module's value is.
        const auto off = Engine::RoundToInt(static_cast<float>(price) * *reduction / 100.0f);
        // A reduction above 100 percent stops at a price of 0 instead of going negative, which
        // would turn the charge into a payout.
        price = std::max(0, Engine::SaturatingSub(price, off));
    }
    return Payment{cost->second.CurrencyType, price, false};
}

// A result of 0 can mean a missing cost row as well as a price reduced to nothing.
std::int32_t ArkGachaService::GetDrawCost(std::int32_t gachaId, bool useKey) const
{
    const auto payment = PaymentOf(gachaId, useKey);
    return payment ? payment->Price : 0;
}

// The gacha id plays no part. An extra slot value of 2 adds two slots to the default, and one that
// rounds below 1 adds none.
std::int32_t ArkGachaService::GetSlotCount(std::int32_t) const
{
    const auto extra =
        _modules.TryGetActiveModuleEffectValue(ArkModuleEffectType::GachaExtraSlot, PrimaryEffectValueIndex);
    const auto slots = extra ? Engine::RoundToInt(*extra) : 0;
    return slots >= 1 ? Engine::SaturatingAdd(DefaultSlotCount, slots) : DefaultSlotCount;
}

// Target 0 reads its rank from the unlocked level of the configuration entry with unit id 0; other
// targets use the unit rank list. A missing entry counts as rank 1.
std::int32_t ArkGachaService::TargetRank(std::int32_t targetUnitId) const
{
    const auto& record = Record();
    std::int32_t rank = 1;
    if (targetUnitId == 0)
    {
        const auto grid =
            std::ranges::find(record.UnitConfigurations, 0, &Data::Ark::ArkUnitConfigurationEntry::UnitId);
        if (grid != record.UnitConfigurations.end())
            rank = grid->UnlockedRankLevel;
    }
    else
    {
        const auto entry = std::ranges::find(record.UnitRanks, targetUnitId, &Data::Ark::ArkUnitRankEntry::UnitId);
        if (entry != record.UnitRanks.end())
            rank = entry->Rank;
    }
    // A stored rank below 1 also counts as 1.
    return std::max(rank, 1);
}

// With a MaxCount of 3, two owned copies leave room and three do not. An unlimited card skips the
// ownership lookup.
bool ArkGachaService::HasCopyRoom(const ArkCardConfig& card) const
{
    return card.MaxCount == UnlimitedMaxCount || _cards.GetOwnedCount(card.Id) < card.MaxCount;
}

// All three must hold: the target has reached the card's rank, its parent cards are owned, and
// another copy still fits.
bool ArkGachaService::IsCardAvailable(const ArkCardConfig& card) const
{
    return TargetRank(card.TargetUnitId) >= card.CardRank && _cards.AreParentCardsOwned(card.Id) && HasCopyRoom(card);
}

bool ArkGachaService::IsCardOffered(const ArkCardConfig& card) const
{
    // The bunker's cards are never banned.
    return card.Weight >= 1 && (card.TargetUnitId == 0 || !_bans.IsUnitBanned(card.TargetUnitId)) &&
           IsCardAvailable(card);
}

// A module is owned once at most, so an owned one is no longer offered; a weight below 1 keeps it
// out altogether.
bool ArkGachaService::IsModuleOffered(const ArkModuleConfig& module) const
{
    return module.Weight >= 1 && !_modules.IsOwned(module.Id) && !_bans.IsModuleBanned(module.Id);
}

// Counts what could still be gained, not the number of rows: a card with a MaxCount of 5 and 2
// owned adds 3, a module adds 1. IsCardOffered has already checked for room, so the difference is
// at least 1. The sum saturates because several unlimited cards may add up to a great deal.
std::int32_t ArkGachaService::CountAvailableGachaItems() const
{
    std::int32_t count = 0;
    for (const auto& module : _moduleRows)
        if (IsModuleOffered(module))
            count = Engine::SaturatingAdd(count, 1);
    for (const auto& card : _cardRows)
        if (IsCardOffered(card))
            count = Engine::SaturatingAdd(count, card.MaxCount == UnlimitedMaxCount
                                                     ? UnlimitedRemainingCount
                                                     : card.MaxCount - _cards.GetOwnedCount(card.Id));
    return count;
}

// Fills the pools from current ownership, ranks and bans alone. It knows nothing of a deal in
// progress, which is why a second call inside Deal brings dealt items back.
void ArkGachaService::BuildPools()
{
    _commonPool.Clear();
    _promotionPool.Clear();
    _modulePool.Clear();
    for (const auto& card : _cardRows)
    {
        if (!IsCardOffered(card))
            continue;
        // Common and chain cards share one pool; a card of any other type than these three goes
        // into neither.
        if (card.CardType == ArkCardType::Promotion)
            _promotionPool.Add(card.Id, card.Weight);
        else if (card.CardType == ArkCardType::Common || card.CardType == ArkCardType::Chain)
            _commonPool.Add(card.Id, card.Weight);
    }
    for (const auto& module : _moduleRows)
        if (IsModuleOffered(module))
            _modulePool.Add(module.Id, module.Weight);
}

// Each slot takes two weighted picks: first a bucket, then an item within it. A dealt item leaves
// its pool, so it does not repeat until the pools are refilled: six slots over four items deal all
// four and then repeat two, provided their buckets have weight.
std::vector<ArkPendingGachaEntry> ArkGachaService::Deal(const ArkGachaConfig& gacha)
{
    std::vector<ArkPendingGachaEntry> deal;
    const auto fillBuckets = [this, &gacha] {
        // The order must match the Bucket indexes used for the pick below. An empty pool weighs 0,
        // so it cannot be chosen: weights of 70, 20 and 10 with no modules left become 70, 20 and
        // 0, and the total is 90 rather than 100.
        _bucketWeights.assign({_commonPool.Ids.empty() ? 0 : gacha.CommonWeight,
                               _promotionPool.Ids.empty() ? 0 : gacha.PromotionWeight,
                               _modulePool.Ids.empty() ? 0 : gacha.ModuleWeight});
        std::int32_t total = 0;
        for (auto weight : _bucketWeights)
            total = Engine::SaturatingAdd(total, std::max(weight, 0));
        return total;
    };
    BuildPools();
    const auto slots = GetSlotCount(gacha.Id);
    for (std::int32_t position = 0; position < slots; ++position)
    {
        // Weighed again for each slot, because the previous pick may have emptied a pool.
        auto total = fillBuckets();
        if (total < 1)
        {
            // Every item was dealt once: they come back for the rest of this deal.
            BuildPools();
            total = fillBuckets();
            // Still nothing after a refill means there is nothing to offer; the deal ends short or
            // stays empty, and callers treat an empty one as a failure.
            if (total < 1)
                break;
        }
        const auto bucket = Tavrik::Services::RngServiceExtensions::WeightedIndex(_rng, _bucketWeights, total);
        auto& pool = bucket == BucketModule ? _modulePool : bucket == BucketPromotion ? _promotionPool : _commonPool;
        const auto pick = static_cast<std::size_t>(
            Tavrik::Services::RngServiceExtensions::WeightedIndex(_rng, pool.Weights, pool.Total()));
        deal.push_back({.IsModule = bucket == BucketModule, .Id = pool.Ids[pick]});
        // Both lists drop the same index, so the remaining ids keep their own weights.
        pool.Ids.erase(pool.Ids.begin() + static_cast<std::ptrdiff_t>(pick));
        pool.Weights.erase(pool.Weights.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return deal;
}

// An empty useKey means a free draw, true pays with a key and false with currency. Every failure
// returns before the charge and before the stored offer is replaced, so it costs nothing and keeps
// the old offer.
ArkGachaDrawResult ArkGachaService::DrawWith(std::int32_t gachaId, std::optional<bool> useKey)
{
    const auto gacha = _gachas.find(gachaId);
    if (gacha == _gachas.end())
    {
        Toast(LocalizationKeys::ToastArkGachaNoCandidate);
        return ArkGachaDrawResult::Fail();
    }
    std::optional<Payment> payment;
    if (useKey)
    {
        payment = PaymentOf(gachaId, *useKey);
        if (!payment)
        {
            Toast(LocalizationKeys::ToastArkGachaNoCandidate);
            return ArkGachaDrawResult::Fail();
        }
        if (_wallet.Field(payment->Currency).Value() < payment->Price)
        {
            Toast(ShortageKey(payment->Currency));
            return ArkGachaDrawResult::Fail();
        }
    }
    // Dealt before the charge, so that a player is not billed when no item can be offered.
    auto deal = Deal(gacha->second);
    if (deal.empty())
    {
        Toast(LocalizationKeys::ToastArkGachaNoCandidate);
        return ArkGachaDrawResult::Fail();
    }
    if (payment)
    {
        _walletCommands.ExecuteCommand(AddArkCurrencyCommand{.Type = payment->Currency, .Amount = -payment->Price});
        // Only currency draws raise the count, and so the price of the next one: from 100 with 20
        // per use, the second draw costs 120. Key and free draws leave it alone.
        if (!payment->IsKey)
        {
            auto& record = Record();
            auto& uses = gachaId == SpecialGachaId ? record.SpecialGachaRefreshCount : record.NormalGachaRefreshCount;
            uses = Engine::SaturatingAdd(uses, 1);
        }
    }
    // The offer is copied into the record here, because the same list is moved into the result
    // below.
    SavePending(gachaId, deal);
    Save();
    RefreshRedDots();
    return ArkGachaDrawResult(true, std::move(deal));
}

ArkGachaDrawResult ArkGachaService::Draw(std::int32_t gachaId, bool useKey)
{
    return DrawWith(gachaId, useKey);
}

// Without a payment the balance check, the charge and the use count are skipped, but the new deal
// still replaces the pending one.
ArkGachaDrawResult ArkGachaService::DrawFree(std::int32_t gachaId)
{
    return DrawWith(gachaId, std::nullopt);
}

// A paid refresh is a full draw: it charges again, overwrites the pending offer and, with
// currency, raises the next price.
bool ArkGachaService::TryRefresh(std::int32_t gachaId, bool useKey)
{
    return Draw(gachaId, useKey).Success();
}

// Changes the record in memory only; the callers follow it with Save.
void ArkGachaService::SavePending(std::int32_t gachaId, std::vector<ArkPendingGachaEntry> deal)
{
    auto& record = Record();
    record.PendingGachaId = gachaId;
    record.HasPendingGacha = true;
    record.PendingGachaResults = std::move(deal);
    record.PendingGachaUtcBinary = ArkUtcTime::ToBinary(Engine::DateTime::UtcNow());
}

// Resets all four pending fields together so that no part of an old offer remains. Saving is left
// to the caller.
void ArkGachaService::ClearPendingRow()
{
    auto& record = Record();
    record.HasPendingGacha = false;
    record.PendingGachaId = 0;
    record.PendingGachaResults.clear();
    record.PendingGachaUtcBinary = 0;
}

// Reads the other entries of the pending offer, so it must run before ClearPendingRow. It applies
// to the normal gacha only and returns the number of cards really granted.
std::int32_t ArkGachaService::GrantExtraCards(std::size_t chosenIndex)
{
    const auto& record = Record();
    if (record.PendingGachaId != NormalGachaId)
        return 0;
    const auto chance = _modules.TryGetActiveModuleEffectValue(ArkModuleEffectType::NormalGachaExtraCardChance,
                                                               PrimaryEffectValueIndex);
    // A chance of 25 succeeds on rolls 0 to 24 and fails from 25 up.
    if (!chance || *chance <= 0.0f || _rng.Range(0, 100) >= Engine::RoundToInt(*chance))
        return 0;
    // The same module effect carries two values: the chance tested above, and here the number of
    // extra cards.
    const auto extra = _modules.TryGetActiveModuleEffectValue(ArkModuleEffectType::NormalGachaExtraCardChance,
                                                              ExtraCardCountValueIndex);
    const auto count = extra ? Engine::RoundToInt(*extra) : 0;
    if (count <= 0)
        return 0;
    _extraCardPool.clear();
    // Leaves out the chosen position and the modules. The test is by position, so a second copy of
    // the chosen card elsewhere in the offer can still be drawn.
    for (std::size_t i = 0; i < record.PendingGachaResults.size(); ++i)
        if (i != chosenIndex && !record.PendingGachaResults[i].IsModule)
            _extraCardPool.push_back(record.PendingGachaResults[i].Id);
    std::int32_t granted = 0;
    while (!_extraCardPool.empty() && granted < count)
    {
        const auto at = static_cast<std::size_t>(_rng.Range(0, static_cast<std::int32_t>(_extraCardPool.size())));
        const auto cardId = _extraCardPool[at];
        _extraCardPool.erase(_extraCardPool.begin() + static_cast<std::ptrdiff_t>(at));
        const auto card = std::ranges::find(_cardRows, cardId, &ArkCardConfig::Id);
        // Room is tested again at this point, since the pick or an earlier extra may have used up
        // the last copy. A full card has already left the pool and does not count: with two extras
        // due and three cards, one of them full, the other two are granted.
        if (card == _cardRows.end() || !HasCopyRoom(*card))
            continue;
        _cards.GrantCard(cardId, 1);
        ++granted;
    }
    return granted;
}

// Grants one entry of the pending offer and closes it. The range check against the stored list
// turns away a stale or wrong index before anything is granted.
bool ArkGachaService::SelectResult(std::int32_t index)
{
    const auto& record = Record();
    if (!record.HasPendingGacha || index < 0 || index >= static_cast<std::int32_t>(record.PendingGachaResults.size()))
    {
        Toast(LocalizationKeys::ToastArkGachaSelectFailed);
        return false;
    }
    // Copied, not referenced, because ClearPendingRow empties the list while the entry is still
    // needed for the gold bonus.
    const auto chosen = record.PendingGachaResults[static_cast<std::size_t>(index)];
    if (chosen.IsModule)
        _modules.GrantModule(chosen.Id);
    else
        _cards.GrantCard(chosen.Id, 1);
    const auto extraCards = GrantExtraCards(static_cast<std::size_t>(index));
    ClearPendingRow();
    Save();
    // The bonus is paid per card, and a chosen module counts as none: one picked card plus two
    // extras at a bonus of 50 give 150 gold.
    const auto cardsGained = (chosen.IsModule ? 0 : 1) + extraCards;
    if (cardsGained > 0)
        if (const auto bonus =
                _modules.TryGetActiveModuleEffectValue(ArkModuleEffectType::GachaGoldBonus, PrimaryEffectValueIndex))
            if (const auto gold = Engine::SaturatingMul(cardsGained, Engine::RoundToInt(*bonus)); gold >= 1)
                _walletCommands.ExecuteCommand(AddArkCurrencyCommand{.Type = ArkCurrencyType::ArkGold, .Amount = gold});
    RefreshRedDots();
    return true;
}

Engine::Task<bool> ArkGachaService::TryFreeRefreshWithAdAsync(std::int32_t gachaId)
{
    // A second call while an ad is still playing ends here, so one offer cannot be refreshed by
    // two ads at once.
    if (_isFreeRefreshRunning)
        co_return false;
    if (!_gachas.contains(gachaId) || !HasPending())
    {
        Toast(LocalizationKeys::ToastArkGachaRefreshUnavailable);
        co_return false;
    }
    // Taken only after the early exits and kept as a local, so it spans the wait for the ad.
    BusyFlag running(_isFreeRefreshRunning);
    if (!co_await _ads.ShowRewardedAdAsync(std::string(RefreshAdPlacement)))
    {
        Toast(LocalizationKeys::ToastArkGachaRefreshAdFailed);
        co_return false;
    }
    // The row may have been picked, or the season reset, while the ad played.
    if (!HasPending())
    {
        Toast(LocalizationKeys::ToastArkGachaRefreshUnavailable);
        co_return false;
    }
    auto deal = Deal(_gachas.at(gachaId));
    // The old offer is still in the record at this point, so a failed deal leaves it to be picked
    // from.
    if (deal.empty())
    {
        Toast(LocalizationKeys::ToastArkGachaNoCandidate);
        co_return false;
    }
    // Replaces the offer without touching the wallet or the use count, so the next paid draw costs
    // the same as before.
    SavePending(gachaId, std::move(deal));
    Save();
    co_return true;
}

// Without a provider the ad counts as required.
bool ArkGachaService::IsRefreshAdRequired() const
{
    return !_adRemovalProvider || !_adRemovalProvider();
}

// Returns early when nothing is stored, which spares a needless save.
void ArkGachaService::ClearPending()
{
    const auto& record = Record();
    if (!record.HasPendingGacha && record.PendingGachaResults.empty())
        return;
    ClearPendingRow();
    Save();
}

bool ArkGachaService::HasPending() const
{
    return Record().HasPendingGacha;
}

bool ArkGachaService::IsCurrencyDrawUnlocked() const
{
    return Record().MaxClearedStage >= CurrencyDrawUnlockStage;
}

// Refers to the list inside the record: a new draw replaces its contents and a pick empties it, so
// a caller that needs it for longer should copy it.
const std::vector<ArkPendingGachaEntry>& ArkGachaService::PendingResults() const
{
    return Record().PendingGachaResults;
}

// The stage requirement holds for currency draws only; a key draw needs just an item to offer and
// enough keys.
bool ArkGachaService::CanDraw(std::int32_t gachaId, bool useKey) const
{
    if (!useKey && !IsCurrencyDrawUnlocked())
        return false;
    if (CountAvailableGachaItems() <= 0)
        return false;
    const auto payment = PaymentOf(gachaId, useKey);
    return payment && payment->Price > 0 && _wallet.Field(payment->Currency).Value() >= payment->Price;
}

void ArkGachaService::RefreshRedDots()
{
    namespace Paths = Contracts::RedDotPaths;
    // Writes 0 as well as 1, so a dot goes out again once its draw is no longer possible.
    const auto set = [this](std::string_view path, std::int32_t gachaId, bool useKey) {
        _redDots.SetLeafValue(std::string(path), CanDraw(gachaId, useKey) ? 1 : 0);
    };
    set(Paths::Lobby_Ark_Shop_NormalGold, NormalGachaId, false);
    set(Paths::Lobby_Ark_Shop_NormalKey, NormalGachaId, true);
    set(Paths::Lobby_Ark_Shop_SpecialGem, SpecialGachaId, false);
    set(Paths::Lobby_Ark_Shop_SpecialKey, SpecialGachaId, true);
}

// A cleared stage can unlock the currency draws, which changes two of the dots without any change
// in balance.
void ArkGachaService::OnStageCleared(const ArkStageClearedMessage&)
{
    RefreshRedDots();
}

// The values passed in are not needed, because CanDraw reads the balances from the wallet again.
void ArkGachaService::OnBalanceChanged(const std::int32_t&, const std::int32_t&)
{
    RefreshRedDots();
}

void ArkGachaService::Toast(std::string_view key) const
{
    _toasts.Show(_localization.Get(key), ToastDuration);
}

} // namespace Quellmark::Modes
