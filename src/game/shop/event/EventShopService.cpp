/*
 * Sells the event shops' items for game currencies and keeps how often each was bought. Initialize
 * loads the saved progress and the config rows; a purchase then runs through reset check, limit,
 * box check, payment, grant, count and save, and ends with the red dot and the update callback.
 * Counts sit behind a store interface with two forms, one over the shop's own record and one over
 * the Ark record, picked by the row's event type. Resets run on demand: cached instants tell when
 * to look, and the dates in the saved progress tell what to clear.
 */
#include "game/shop/event/EventShopService.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/ICurrencyChargeNavigator.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/ISkinSelectionBoxService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/modes/IArkScheduleService.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/contracts/IRandomBoxService.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/messages/WalletMessages.h"
#include "game/data/models/WalletBalanceResolver.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ArkProgressData.h"
#include "game/data/records/ShopRecords.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/rewards/RewardGranterExtensions.h"
#include "game/data/types/RewardItem.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/ILocalizationService.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace Quellmark::Shop {
namespace {

// Event types match in any letter case, as the Ark's own rows are known.
bool SameEventType(std::string_view a, std::string_view b)
{
    // Strings of different lengths are unequal, so a type that is only the beginning of another
    // does not match it.
    return std::ranges::equal(a, b, [](char x, char y) {
        // The cast is needed because std::tolower is undefined for a negative char value, which a
        // byte above 127 can have where char is signed.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace
} // namespace Quellmark::Shop

namespace Quellmark::Contracts::EventShopEventTypes {

// Uses the same comparison as the duplicate check in Initialize, so both agree on which rows
// belong to one event.
bool IsArk(std::string_view eventType)
{
    return Shop::SameEventType(eventType, Ark);
}

} // namespace Quellmark::Contracts::EventShopEventTypes

namespace Quellmark::Shop {
namespace {

using Contracts::EventShopEventTypes::IsArk;

constexpr float ToastSeconds = 1.0f;

// Turns a required pointer into a reference. The constructor calls it in its initializer list, so
// a missing service throws before a shop exists, and the name given here goes into the error.
template <typename T>
T& Required(T* service, const char* name)
{
    if (!service)
        throw Engine::ArgumentNullError(name);
    return *service;
}

// Adds one and stays in range: a negative saved count is taken as 0, so -3 becomes 1, and the
// largest 32-bit value stays as it is instead of overflowing.
std::int32_t Incremented(std::int32_t count)
{
    count = std::max(0, count);
    return count == std::numeric_limits<std::int32_t>::max() ? count : count + 1;
}

// Holds one count per item and ignores the cycle it is given, so the shop decides when a count
// ends by calling ResetPurchasedCount. The record is fetched on each call and not kept.
class DefaultEventShopPurchaseStore final : public Contracts::IEventShopPurchaseStore
{
public:
    explicit DefaultEventShopPurchaseStore(Tavrik::Services::IDataService& dataService)
        : _dataService(dataService)
    {}

    std::int32_t GetPurchasedCount(std::int32_t itemId, EventShopCycleType) const override
    {
        const auto& counts = Progress().PurchasedCounts;
        // A find and not operator[], so that reading an item never bought adds no entry to the
        // saved record.
        const auto found = counts.find(itemId);
        return found == counts.end() ? 0 : found->second;
    }
    void IncrementPurchasedCount(std::int32_t itemId, EventShopCycleType) override
    {
        // A new item starts at 0 here, so its first purchase stores 1. Only the record in memory
        // changes until Save.
        auto& count = Progress().PurchasedCounts[itemId];
        count = Incremented(count);
    }
    // Erasing is enough, since a missing entry reads as 0.
    void ResetPurchasedCount(std::int32_t itemId) override { Progress().PurchasedCounts.erase(itemId); }
    void Save() override { _dataService.SaveData<EventShopProgressData>(); }

private:
    // Const, so that the reading method can use it too, yet it gives a record that can be changed.
    // The shared pointer is let go on return, so the reference relies on the data service keeping
    // the record.
    EventShopProgressData& Progress() const
    {
        return *DataServiceExtensions::GetOrLoadData<EventShopProgressData>(_dataService);
    }

    Tavrik::Services::IDataService& _dataService;
};

// Here the cycle picks the list, so the same item id under two cycles has two separate counts.
class ArkEventShopPurchaseStore final : public Contracts::IEventShopPurchaseStore
{
public:
    explicit ArkEventShopPurchaseStore(Tavrik::Services::IDataService& dataService)
        : _dataService(dataService)
    {}

    std::int32_t GetPurchasedCount(std::int32_t itemId, EventShopCycleType cycle) const override
    {
        // The first entry of the id decides, and a negative saved count reads as 0.
        for (const auto& entry : List(cycle))
            if (entry.ItemId == itemId)
                return std::max(0, entry.PurchaseCount);
        return 0;
    }
    void IncrementPurchasedCount(std::int32_t itemId, EventShopCycleType cycle) override
    {
        auto& list = List(cycle);
        // Finds the first entry of the id, the same one GetPurchasedCount reads, so the count that
        // is raised is the count that is checked.
        const auto found = std::ranges::find(list, itemId, &Data::Ark::ArkEventShopPurchaseEntry::ItemId);
        if (found != list.end())
            found->PurchaseCount = Incremented(found->PurchaseCount);
        else
            list.push_back({.ItemId = itemId, .PurchaseCount = 1});
    }
    // Only a new Ark season empties the Ark counts.
    void ResetPurchasedCount(std::int32_t) override {}
    void Save() override { _dataService.SaveData<Data::Ark::ArkProgressData>(); }

private:
    // Every cycle other than Daily falls to the season list.
    std::vector<Data::Ark::ArkEventShopPurchaseEntry>& List(EventShopCycleType cycle) const
    {
        auto& progress = *DataServiceExtensions::GetOrLoadData<Data::Ark::ArkProgressData>(_dataService);
        return cycle == EventShopCycleType::Daily ? progress.EventShopDailyPurchases
                                                  : progress.EventShopSeasonPurchases;
    }

    Tavrik::Services::IDataService& _dataService;
};

} // namespace

// The store keeps a reference to the data service, which must therefore outlive it. Its class
// stays private to this source file, and callers hold only the interface.
std::shared_ptr<Contracts::IEventShopPurchaseStore>
MakeDefaultEventShopPurchaseStore(Tavrik::Services::IDataService& dataService)
{
    return std::make_shared<DefaultEventShopPurchaseStore>(dataService);
}

std::shared_ptr<Contracts::IEventShopPurchaseStore>
MakeArkEventShopPurchaseStore(Tavrik::Services::IDataService& dataService)
{
    return std::make_shared<ArkEventShopPurchaseStore>(dataService);
}

// Only stores its parts; configs and progress are first read in Initialize. The fallback store is
// built from _dataService, so that member must stay declared before _defaultStore in the class.
EventShopService::EventShopService(Dependencies dependencies)
    : _configs(Required(dependencies.Configs, "configsProvider"))
    , _walletCommands(Required(dependencies.WalletCommands, "walletCommands"))
    , _rewardGranter(dependencies.RewardGranter)
    , _messageBroker(dependencies.MessageBroker)
    , _dataService(Required(dependencies.DataService, "dataService"))
    , _toasts(dependencies.ToastService)
    , _localization(dependencies.LocalizationService)
    , _wallet(Required(dependencies.Wallet, "walletModel"))
    , _time(Required(dependencies.TimeService, "timeService"))
    , _skinSelectionBoxes(dependencies.SkinSelectionBoxes)
    , _chargeNavigator(dependencies.ChargeNavigator)
    , _defaultStore(dependencies.DefaultStore ? std::move(dependencies.DefaultStore)
                                              : MakeDefaultEventShopPurchaseStore(_dataService))
    , _arkStore(std::move(dependencies.ArkStore))
    , _redDots(dependencies.RedDotService)
    , _arkSchedule(dependencies.ArkSchedule)
    , _hasPendingArkSeasonReward(std::move(dependencies.HasPendingArkSeasonReward))
    , _randomBoxes(dependencies.RandomBoxes)
{}

// The broker's subscriptions point at this object and must be gone before it is. The flag skips
// this for a shop that was never initialized.
EventShopService::~EventShopService()
{
    _lifetime.End();
    if (_messageBroker && _arkMessagesSubscribed)
        _messageBroker->UnsubscribeAll(this);
}

// Can run again: the collections are emptied and refilled, and the flag keeps the Ark messages
// from being subscribed twice. The progress comes first, because ApplyResetIfNeeded does nothing
// without it.
void EventShopService::Initialize()
{
    _progress = DataServiceExtensions::GetOrLoadData<EventShopProgressData>(_dataService);
    _items.clear();
    _routing.clear();
    _rowRoutes.clear();
    try
    {
        for (const EventShopConfig& row : _configs.EnumerateConfigs<EventShopConfig>())
        {
            // Counts, limits, skin choices and purchases all go by the item id, so another event's row of
            // the same id would show and sell the first row's goods under its own tab: the first keeps it.
            if (const auto taken = _routing.find(row.ItemID);
                taken != _routing.end() && !SameEventType(taken->second.first, row.EventType))
            {
                DevLog::LogError(fmt::format("[EventShop] Row {} of event '{}' repeats the item id {} of event '{}' "
                                             "and is left out",
                                             row.Id, row.EventType, row.ItemID, taken->second.first));
                continue;
            }
            // Inactive rows are recorded too, so the count of an item no longer on sale is still
            // read from the right store. When one event repeats an item id, the last row sets this
            // route, while _rowRoutes keeps both rows.
            _routing[row.ItemID] = {row.EventType, row.ShopCycleType};
            _rowRoutes.push_back({row.ItemID, {row.EventType, row.ShopCycleType}});
            // Items of one order keep their table order.
            if (row.IsActive)
                _items.insert(std::ranges::upper_bound(_items, row.Order, {}, &EventShopConfig::Order), row);
        }
    }
    catch (const Engine::KeyNotFoundError&)
    {
        // Rows read before the error are dropped as well: the three collections describe the same
        // table and must be filled or empty together.
        _items.clear();
        _routing.clear();
        _rowRoutes.clear();
    }
    // Has to follow the loop, since a due reset walks _rowRoutes to find the counts it clears.
    ApplyResetIfNeeded();
    if (_messageBroker && !_arkMessagesSubscribed)
    {
        _arkMessagesSubscribed = true;
        _messageBroker->Subscribe<ArkCoreChangedMessage>({this, &EventShopService::OnArkCoreChanged});
        _messageBroker->Subscribe<ArkSeasonStateChangedMessage>({this, &EventShopService::OnArkSeasonStateChanged});
    }
    // ApplyResetIfNeeded refreshes the dot only when something was reset, so a start without a
    // reset needs its own refresh.
    RefreshArkRedDot();
}

std::int32_t EventShopService::GetBalance(StageRewardType type) const
{
    return WalletBalanceResolver::GetBalance(&_wallet, type);
}

// Gives the first UTC midnight, or the first midnight of a month, strictly after now. At 18:30 on
// the 15th, Daily gives the start of the 16th and Seasonal the start of the 1st of the next month.
// At midnight exactly it gives the next one, so an instant just cached is never due at once.
Engine::DateTime EventShopService::NextResetUtc(EventShopCycleType cycle, Engine::DateTime now)
{
    if (cycle == EventShopCycleType::Seasonal)
        return Engine::DateTime::FromDate(now.Year(), now.Month(), 1, Engine::DateTimeKind::Utc).AddMonths(1);
    return now.Date().AddDays(1).WithKind(Engine::DateTimeKind::Utc);
}

// Year and month together, so the same month of another year is another season.
std::string EventShopService::SeasonIdOf(Engine::DateTime now)
{
    return now.ToString("yyyy-MM");
}

// Two gates keep this cheap enough to call often. The cached instants end most calls early; once
// one has passed, the saved dates decide what is reset, so a restart on the same day clears
// nothing twice.
void EventShopService::ApplyResetIfNeeded()
{
    if (!_progress)
        return;
    const auto now = _time.DateTimeUtcNow();
    // Both instants start at the minimum date, so the first call after a start always goes on to
    // the saved dates.
    if (now < _nextDailyReset && now < _nextSeasonReset)
        return;
    // Moved ahead before any callback runs: an update handler that asks for the time until reset
    // comes back into this method and must stop at the gate above.
    _nextDailyReset = NextResetUtc(EventShopCycleType::Daily, now);
    _nextSeasonReset = NextResetUtc(EventShopCycleType::Seasonal, now);
    const auto today = now.ToString("yyyy-MM-dd");
    const auto season = SeasonIdOf(now);
    // Any other date resets, an earlier one too: a clock moved back starts a new day.
    const bool resetDaily = _progress->LastDailyResetDate != today;
    // On the first check of a new month both flags are set, and the daily and the seasonal counts
    // go in one pass with one save and one update.
    const bool resetSeasonal = _progress->LastSeasonId != season;
    if (!resetDaily && !resetSeasonal)
        return;
    ResetPurchaseCountsByCycle(resetDaily, resetSeasonal);
    if (resetDaily)
        _progress->LastDailyResetDate = today;
    if (resetSeasonal)
        _progress->LastSeasonId = season;
    // The reset dates and the shop's counts share one record, so this save by the shop's own store
    // writes both.
    _defaultStore->Save();
    RefreshArkRedDot();
    _onShopUpdated.Invoke();
}

// On an ordinary new day only resetDaily is set: the daily items lose their counts and the
// seasonal ones keep theirs.
void EventShopService::ResetPurchaseCountsByCycle(bool resetDaily, bool resetSeasonal)
{
    auto resetRow = [&](std::int32_t itemId, const std::string& eventType, EventShopCycleType cycle) {
        // Neither a new day nor a new month touches an Ark item's count.
        if (IsArk(eventType))
            return;
        if ((cycle == EventShopCycleType::Daily && resetDaily) ||
            (cycle == EventShopCycleType::Seasonal && resetSeasonal))
            _defaultStore->ResetPurchasedCount(itemId);
    };
    // Every row of the table, active or not: two rows of one item clear it on either's cycle.
    for (const auto& [itemId, route] : _rowRoutes)
        resetRow(itemId, route.first, route.second);
}

// Looks through the active rows only; an inactive or unknown item gives null. The pointer leads
// into _items, so it must not be kept across Initialize.
const EventShopConfig* EventShopService::TryGetItem(std::int32_t itemId) const
{
    for (const auto& row : _items)
        if (row.ItemID == itemId)
            return &row;
    return nullptr;
}

// Without an Ark store, the Ark items are counted in the default store as well.
Contracts::IEventShopPurchaseStore& EventShopService::ResolveStore(std::string_view eventType) const
{
    if (IsArk(eventType) && _arkStore)
        return *_arkStore;
    return *_defaultStore;
}

// Asks the active row first, then the route that inactive rows leave behind. An id in neither is
// read from the default store, where the cycle passed along makes no difference to the shop's own
// store.
std::int32_t EventShopService::GetPurchasedCount(std::int32_t itemId) const
{
    if (const auto* row = TryGetItem(itemId))
        return ResolveStore(row->EventType).GetPurchasedCount(itemId, row->ShopCycleType);
    if (const auto route = _routing.find(itemId); route != _routing.end())
        return ResolveStore(route->second.first).GetPurchasedCount(itemId, route->second.second);
    return _defaultStore->GetPurchasedCount(itemId, EventShopCycleType::Daily);
}

// With a limit of 3, one purchase leaves 2, and five, as after the limit was lowered, leave 0 and
// not -2. An unknown item also gives Unlimited, so callers must test for the row themselves, as
// CanPurchase does.
std::int32_t EventShopService::GetRemainingPurchases(std::int32_t itemId) const
{
    const auto* row = TryGetItem(itemId);
    if (!row || row->PurchaseLimit <= 0)
        return Unlimited;
    return std::max(0, row->PurchaseLimit - GetPurchasedCount(itemId));
}

// Answers from the counts as they stand and applies no reset. It does not look at boxes either, so
// Purchase can still refuse an item this allows, for instance a selection box with nothing
// selected.
bool EventShopService::CanPurchase(std::int32_t itemId) const
{
    const auto* row = TryGetItem(itemId);
    if (!row || GetRemainingPurchases(itemId) <= 0)
        return false;
    // A row that is free, runs on an ad or has no real price needs no balance, which matches the
    // cases where Purchase takes nothing.
    if (row->IsFree || row->IsAd || row->CostType == StageRewardType::None || row->CostAmount <= 0)
        return true;
    return GetBalance(row->CostType) >= row->CostAmount;
}

// For callers that do not show what a box gave; the purchase itself is the same.
bool EventShopService::Purchase(std::int32_t itemId)
{
    std::vector<RandomBoxOpenResult> dropped;
    return Purchase(itemId, dropped);
}

// With the box service, the box needs a definition, at least one entry and a total weight above 0.
// Without it, only the box's config row can be checked, and a missing table counts as no box.
bool EventShopService::HasRandomBoxDefinition(std::int32_t boxId) const
{
    if (_randomBoxes)
        return _randomBoxes->TryGetBox(boxId).has_value() && !_randomBoxes->GetEntries(boxId).empty() &&
               _randomBoxes->GetTotalWeight(boxId) > 0;
    try
    {
        return _configs.TryGetConfig<RandomBoxConfig>(boxId).has_value();
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return false;
    }
}

// Every check that can refuse comes before the goods are granted, and payment is the last of them;
// after it the method always returns true. On false the results list is empty and the item's count
// has not been raised.
bool EventShopService::Purchase(std::int32_t itemId, std::vector<RandomBoxOpenResult>& boxResults)
{
    boxResults.clear();
    // Comes before the limit check, so an item with a limit of 1 bought yesterday can be bought
    // again just after midnight.
    ApplyResetIfNeeded();
    const auto* found = TryGetItem(itemId);
    if (!found)
        return false;
    // A handler of the update may read the items; the row is copied before anything can raise it.
    const EventShopConfig row = *found;
    // CanPurchase is not used here because it gives one answer for all refusals, while each step
    // below reacts in its own way.
    if (GetRemainingPurchases(itemId) <= 0)
    {
        ShowToast(LimitReachedToastKey);
        return false;
    }
    // A selection box needs a choice made beforehand, because GrantReward only hands over what is
    // selected. It is tested before the random box, in the same order as in GrantReward.
    if (row.RewardBoxId > 0)
    {
        if (!_skinSelectionBoxes || !_skinSelectionBoxes->TryGetSelection(row.ItemID))
            return false;
    }
    else if (row.RandomBoxId > 0 && !HasRandomBoxDefinition(row.RandomBoxId))
    {
        // A box that cannot open would take the cost and give nothing.
        ShowToast(BoxOpenFailedToastKey);
        return false;
    }
    // Ad and free rows pay nothing even when the row has a cost. No ad is played in this method.
    if (!row.IsAd && !row.IsFree && !TrySpend(row.CostType, row.CostAmount))
        return false;
    GrantReward(row, boxResults);
    auto& store = ResolveStore(row.EventType);
    store.IncrementPurchasedCount(row.ItemID, row.ShopCycleType);
    store.Save();
    // A refresh set off by an Ark core message during the spend would still have used the old
    // count, so the dot is worked out again now.
    RefreshArkRedDot();
    // Comes last, so handlers see the new balance, the raised count and the saved record.
    _onShopUpdated.Invoke();
    return true;
}

// Works in two passes: the first answers a short balance with a guide or a toast, the second sends
// the spend command of the currency. A new price currency needs a case in the second, and one in
// the first if a shortage should be shown.
bool EventShopService::TrySpend(StageRewardType costType, std::int32_t amount)
{
    // A row without a currency or with an amount below 1 counts as paid.
    if (costType == StageRewardType::None || amount < 1)
        return true;
    // The results of the commands below are not read, so this test is what refuses a purchase:
    // with a price of 100, a balance of 99 stops here and 100 goes on.
    if (GetBalance(costType) < amount)
    {
        switch (costType)
        {
        case StageRewardType::Gold:
            if (_chargeNavigator)
                _chargeNavigator->ShowInsufficientGuide(ShopSectionKind::Gold);
            break;
        case StageRewardType::Gem:
            if (_chargeNavigator)
                _chargeNavigator->ShowInsufficientGuide(ShopSectionKind::Gem);
            break;
        case StageRewardType::ReinforcementStone:
            if (_chargeNavigator)
                _chargeNavigator->ShowInsufficientGuide(ShopSectionKind::Reinforcement);
            break;
        case StageRewardType::ArkCore: ShowToast(ArkCoreShortToastKey); break;
        // Currencies without a guide or a toast are refused silently.
        default: break;
        }
        return false;
    }
    switch (costType)
    {
    case StageRewardType::Gold: _walletCommands.ExecuteCommand(SpendGoldCommand{.Amount = amount}); return true;
    case StageRewardType::Gem: _walletCommands.ExecuteCommand(SpendGemCommand{.Amount = amount}); return true;
    case StageRewardType::UnidentifiedSkill:
        _walletCommands.ExecuteCommand(SpendUnidentifiedSkillCommand{.Amount = amount});
        return true;
    case StageRewardType::ReinforcementStone:
        _walletCommands.ExecuteCommand(SpendReinforcementStoneCommand{.Amount = amount});
        return true;
    case StageRewardType::RelicKey: _walletCommands.ExecuteCommand(SpendRelicKeyCommand{.Amount = amount}); return true;
    case StageRewardType::SkinRankUpStone:
        _walletCommands.ExecuteCommand(SpendSkinRankUpStoneCommand{.Amount = amount});
        return true;
    case StageRewardType::SkinPassToken:
        _walletCommands.ExecuteCommand(SpendSkinPassTokenCommand{.Amount = amount});
        return true;
    case StageRewardType::ArkCore: _walletCommands.ExecuteCommand(SpendArkCoreCommand{.Amount = amount}); return true;
    case StageRewardType::SkinRankUpStoneWeapon:
        _walletCommands.ExecuteCommand(SpendSkinRankUpStoneWeaponCommand{.Amount = amount});
        return true;
    // Reached only when the balance covers the price but no command exists for the currency;
    // nothing is taken.
    default: ShowToast(PriceTypeUnsupportedToastKey); return false;
    }
}

// One row gives one kind of goods: a selection box goes before a random box, and a random box
// before a plain reward, whatever else the row holds.
void EventShopService::GrantReward(const EventShopConfig& row, std::vector<RandomBoxOpenResult>& boxResults)
{
    if (row.RewardBoxId > 0)
    {
        if (_skinSelectionBoxes)
            _skinSelectionBoxes->GrantSelected(row.ItemID);
        return;
    }
    if (row.RandomBoxId > 0)
    {
        // The goods are named by the box id, so the reward type stays None. What the opening gives
        // is reported through boxResults.
        RewardItem item;
        item.Type = StageRewardType::None;
        item.Amount = row.RewardAmount;
        item.RandomBoxId = row.RandomBoxId;
        RewardGranterExtensions::TryGrantWithBoxResults(_rewardGranter, item, boxResults);
        return;
    }
    if (row.RewardType != StageRewardType::None && row.RewardAmount > 0 && _rewardGranter)
        _rewardGranter->Grant(row.RewardType, row.RewardAmount);
}

// Not const, since asking may itself carry out a due reset and raise the update callback. At
// 23:59:30 UTC the daily cycle gives 30 seconds.
Engine::TimeSpan EventShopService::GetTimeUntilReset(EventShopCycleType cycle)
{
    ApplyResetIfNeeded();
    const auto now = _time.DateTimeUtcNow();
    // Before the first check there is no reset instant to count to.
    const auto next = (cycle == EventShopCycleType::Seasonal) ? _nextSeasonReset : _nextDailyReset;
    // The clock is read again after the reset check, so midnight may fall between the two
    // readings; the result is then zero and not negative.
    if (next == Engine::DateTime::MinValue() || !(now < next))
        return Engine::TimeSpan::Zero();
    return next - now;
}

// Only the Ark shop can close. Any one of three things keeps it open: cores left to spend, a
// season reward still owed, or the weekly window.
bool EventShopService::IsEventAvailable(std::string_view eventType) const
{
    if (!IsArk(eventType))
        return true;
    return GetBalance(StageRewardType::ArkCore) > 0 || (_hasPendingArkSeasonReward && _hasPendingArkSeasonReward()) ||
           (_arkSchedule && _arkSchedule->IsWithinWeeklyWindow());
}

bool EventShopService::TryGetEventRemaining(std::string_view eventType, Engine::TimeSpan& remaining) const
{
    // Set first, so the caller reads zero whenever there is no schedule to count by.
    remaining = Engine::TimeSpan::Zero();
    if (!IsArk(eventType) || !_arkSchedule || !_arkSchedule->IsActive())
        return false;
    remaining = _arkSchedule->GetTimeRemaining();
    return remaining > Engine::TimeSpan::Zero();
}

// The leaf is a flag and not a count: three buyable rows set 1, just as one does. Free and ad rows
// with purchases left count too, so the dot can light without a single Ark core.
void EventShopService::RefreshArkRedDot()
{
    if (!_redDots)
        return;
    const auto buyable = std::ranges::count_if(
        _items, [&](const EventShopConfig& row) { return IsArk(row.EventType) && CanPurchase(row.ItemID); });
    _redDots->SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_Ark_Shop_Exchange), buyable > 0 ? 1 : 0);
}

// Needs both the toasts and the texts; without either, the refusal stays silent.
void EventShopService::ShowToast(std::string_view key)
{
    if (_toasts && _localization)
        _toasts->Show(_localization->Get(key), ToastSeconds);
}

// A changed core balance changes which Ark rows can be paid for.
void EventShopService::OnArkCoreChanged(const ArkCoreChangedMessage&)
{
    RefreshArkRedDot();
}

// A new season empties the Ark counts, so rows at their limit may be on sale again.
void EventShopService::OnArkSeasonStateChanged(const ArkSeasonStateChangedMessage&)
{
    RefreshArkRedDot();
}

} // namespace Quellmark::Shop
