/*
 * Runs the ticket shop over the package rows read at Initialize and the purchase counts kept in
 * the LuckyMinionProgressData record. A free or ad claim looks its row up with Find, passes
 * CanTake, then counts, saves and pays its tickets through the event service. A store purchase
 * parts from that path: PurchaseIapAsync only runs the buying, and CountFulfilledPurchase does the
 * counting. Initialize has to come first, since Find answers null while the map is empty. Daily
 * counts hold for today only after CheckDailyReset, so claims and listings call it beforehand.
 */
#include "game/meta/luckyminion/LuckyMinionShopService.h"
#include "game/meta/luckyminion/StableOrder.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IAdService.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/records/LuckyMinionProgressData.h"
#include "game/meta/luckyminion/ILuckyMinionEventService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/store/StorePurchase.h"

#include <algorithm>
#include <tuple>

namespace Quellmark {
namespace {

template <typename T>
T& Required(T* dependency, const char* name)
{
    // Checked while the constructor binds its references, so the error names the first missing
    // dependency in member order.
    if (!dependency)
        throw Engine::ArgumentNullError(name);
    return *dependency;
}

// Free packages come first, then ad packages, then the rest; this outranks the id, so a store
// package with id 3 still follows an ad package with id 9.
std::int32_t DisplayOrder(LuckyMinionPurchaseType type)
{
    switch (type)
    {
    case LuckyMinionPurchaseType::Free: return 0;
    case LuckyMinionPurchaseType::Ad: return 1;
    default: return 2;
    }
}

// Clears a busy flag however the flow that set it ends.
class BusyFlag final
{
public:
    explicit BusyFlag(bool& flag)
        : _flag(flag)
    {
        _flag = true;
    }
    ~BusyFlag() { _flag = false; }
    // A copy would clear the flag when it died, while the first holder's flow was still running.
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& _flag;
};

} // namespace

LuckyMinionShopService::LuckyMinionShopService(const LuckyMinionShopServiceDependencies& dependencies)
    : _configs(Required(dependencies.ConfigsProvider, "configsProvider"))
    , _data(Required(dependencies.DataService, "dataService"))
    , _event(Required(dependencies.LuckyMinionService, "luckyMinionService"))
    , _iap(Required(dependencies.IapService, "iapService"))
    , _ads(Required(dependencies.AdService, "adService"))
    , _toasts(Required(dependencies.ToastService, "toastService"))
    , _localization(Required(dependencies.LocalizationService, "localizationService"))
    , _redDots(Required(dependencies.RedDotService, "redDotService"))
    , _time(Required(dependencies.TimeService, "timeService"))
{}

LuckyMinionShopService::~LuckyMinionShopService()
{
    // Ended in the body, before the other members are destroyed.
    _lifetime.End();
}

void LuckyMinionShopService::Initialize()
{
    _packages = Contracts::SafeConfigs<LuckyMinionPackageConfig>(_configs);
    LuckyMinionOrder::SortStably(_packages, [](const LuckyMinionPackageConfig& row) {
        return std::tuple(DisplayOrder(row.PurchaseType), row.Id);
    });
    _packageById.clear();
    for (const auto& package : _packages)
    {
        // The first row of a duplicate id wins. As the rows are sorted by now, a free row beats an
        // ad row of the same id, though both stay in the list.
        _packageById.try_emplace(package.Id, package);
        if (package.PurchaseType == LuckyMinionPurchaseType::Free)
            _redDots.RegisterNode(Contracts::RedDotPaths::LuckyMinionShopFree(package.Id));
    }
    CheckDailyReset();
    // CheckDailyReset returns early when the date has not changed, so the dots need their own
    // refresh here, after their nodes are registered.
    RefreshRedDots();
}

LuckyMinionProgressData& LuckyMinionShopService::Record() const
{
    return *DataServiceExtensions::GetOrLoadData<LuckyMinionProgressData>(_data);
}

void LuckyMinionShopService::Save() const
{
    _data.SaveData<LuckyMinionProgressData>();
}

const LuckyMinionPackageConfig* LuckyMinionShopService::Find(std::int32_t packageId) const
{
    auto found = _packageById.find(packageId);
    return found == _packageById.end() ? nullptr : &found->second;
}

// Answers -1 for a package without a limit, otherwise what is left of it: a limit of 3 with 1 used
// gives 2. A package with no entry yet counts as unused.
std::int32_t LuckyMinionShopService::RemainingCount(const LuckyMinionPackageConfig& package) const
{
    if (package.PurchaseLimit < 0)
        return -1;
    const auto& purchases = Record().Purchases;
    const auto entry = std::ranges::find(purchases, package.Id, &LuckyMinionPurchaseEntry::PackageId);
    std::int32_t used = 0;
    if (entry != purchases.end())
        used = package.CycleType == LuckyMinionCycleType::Seasonal ? entry->SeasonCount : entry->DailyCount;
    // The floor at 0 matters: if 5 were used against a limit of 3, a bare -2 would pass the
    // callers' tests against 0 and the package would look available.
    return std::max(0, package.PurchaseLimit - used);
}

// Raises only the counter that RemainingCount reads for this cycle type, adding an entry on the
// first purchase. It neither checks the limit nor saves; both are left to the caller.
void LuckyMinionShopService::CountPurchase(const LuckyMinionPackageConfig& package)
{
    auto& purchases = Record().Purchases;
    auto entry = std::ranges::find(purchases, package.Id, &LuckyMinionPurchaseEntry::PackageId);
    if (entry == purchases.end())
        entry = purchases.insert(purchases.end(), LuckyMinionPurchaseEntry{.PackageId = package.Id});
    if (package.CycleType == LuckyMinionCycleType::Seasonal)
        ++entry->SeasonCount;
    else
        ++entry->DailyCount;
}

std::vector<Contracts::LuckyMinionPackageSnapshot> LuckyMinionShopService::GetPackages()
{
    // May write the record, so that the counts listed below are those of the current UTC day.
    CheckDailyReset();
    std::vector<Contracts::LuckyMinionPackageSnapshot> snapshots;
    for (const auto& package : _packages)
        snapshots.push_back({.Config = package,
                             .RemainingCount = RemainingCount(package),
                             .LocalizedPrice = package.PurchaseType == LuckyMinionPurchaseType::Iap
                                                   ? _iap.GetLocalizedPrice(package.IapProductId)
                                                   : std::string()});
    return snapshots;
}

// Stops at the first failed check, so one toast at most is shown. The null test must stay first,
// because the later ones read the package.
bool LuckyMinionShopService::CanTake(const LuckyMinionPackageConfig* package, LuckyMinionPurchaseType type)
{
    if (!package || package->PurchaseType != type ||
        (type == LuckyMinionPurchaseType::Iap && package->IapProductId.empty()))
    {
        Toast(LocalizationKeys::LuckyMinionToastNotClaimable);
        return false;
    }
    if (!_event.IsEventActive())
    {
        Toast(LocalizationKeys::LuckyMinionToastEventClosed);
        return false;
    }
    CheckDailyReset();
    // An unlimited package answers -1 and passes.
    if (RemainingCount(*package) == 0)
    {
        Toast(LocalizationKeys::LuckyMinionToastSoldOut);
        return false;
    }
    return true;
}

bool LuckyMinionShopService::TryClaimFree(std::int32_t packageId)
{
    const auto* package = Find(packageId);
    if (!CanTake(package, LuckyMinionPurchaseType::Free))
        return false;
    CountPurchase(*package);
    // The count is saved before the tickets are added, so a claim is already used up when
    // AddTickets runs.
    Save();
    _event.AddTickets(package->TicketAmount);
    RefreshRedDots();
    return true;
}

Engine::Task<bool> LuckyMinionShopService::TryClaimAdAsync(std::int32_t packageId)
{
    const auto* found = Find(packageId);
    if (!CanTake(found, LuckyMinionPurchaseType::Ad))
        co_return false;
    // One flag covers the ad packages together; a second request during an ad is refused without a
    // toast.
    if (_isWatchingAd)
        co_return false;
    // Copied before the wait, because another Initialize would rebuild the map and leave the
    // pointer dangling.
    const auto package = *found;
    bool earned = false;
    {
        // The inner scope frees the flag as soon as the ad ends, also when the wait throws.
        BusyFlag busy(_isWatchingAd);
        earned = co_await _ads.ShowRewardedAdAsync(std::string(AdPlacement));
    }
    if (!earned)
    {
        Toast(LocalizationKeys::ToastGameOverAdFail);
        co_return false;
    }
    // The event may close while the ad plays; nothing is then counted or paid.
    if (!_event.IsEventActive())
    {
        Toast(LocalizationKeys::LuckyMinionToastEventClosed);
        co_return false;
    }
    // The UTC date may also change during the ad, and the claim then belongs to the new day.
    CheckDailyReset();
    CountPurchase(package);
    Save();
    _event.AddTickets(package.TicketAmount);
    RefreshRedDots();
    co_return true;
}

// Counts and pays nothing itself: counting here as well as in the fulfilment would use up the
// limit twice.
Engine::Task<bool> LuckyMinionShopService::PurchaseIapAsync(std::int32_t packageId)
{
    const auto* found = Find(packageId);
    if (!CanTake(found, LuckyMinionPurchaseType::Iap))
        co_return false;
    if (_isPurchasing)
        co_return false;
    const auto package = *found;
    Contracts::IapPurchaseResult result;
    {
        BusyFlag busy(_isPurchasing);
        result = co_await StorePurchase::BuyAsync(&_iap, package.IapProductId, &_toasts, &_localization);
    }
    // The fulfilment has counted a taken purchase with its tickets; an order already granted was counted
    // when it was.
    if (result.IsSuccess())
    {
        RefreshRedDots();
        co_return true;
    }
    // This toast is kept for a purchase that reached the store and is no longer in progress; other
    // failures just return false.
    if (!result.IsInProgress() && StorePurchase::ReachedStore(result))
        Toast(LocalizationKeys::LuckyMinionToastPurchaseFailed);
    co_return false;
}

void LuckyMinionShopService::CountFulfilledPurchase(const LuckyMinionPackageConfig& package)
{
    // Today's count restarts first, so that a purchase fulfilled on a new day counts for that day.
    CheckDailyReset();
    // Counted without asking the limit, since the purchase has already been made.
    CountPurchase(package);
    Save();
    RefreshRedDots();
}

// Compares dates for equality only, so a clock set back to an earlier date also restarts the
// counts. Season counts are left alone.
void LuckyMinionShopService::CheckDailyReset()
{
    auto& record = Record();
    const auto today = _time.DateTimeUtcNow().ToString(DateFormat);
    if (record.ShopDailyResetDateUtc == today)
        return;
    for (auto& entry : record.Purchases)
        entry.DailyCount = 0;
    record.ShopDailyResetDateUtc = today;
    Save();
    RefreshRedDots();
}

// Lights a free package's dot while the event is active and a claim is left; -1 for no limit
// lights it too. It does not check the date itself.
void LuckyMinionShopService::RefreshRedDots()
{
    const bool active = _event.IsEventActive();
    for (const auto& package : _packages)
        if (package.PurchaseType == LuckyMinionPurchaseType::Free)
            _redDots.SetLeafValue(Contracts::RedDotPaths::LuckyMinionShopFree(package.Id),
                                  active && RemainingCount(package) != 0 ? 1 : 0);
}

void LuckyMinionShopService::Toast(std::string_view key) const
{
    _toasts.Show(_localization.Get(key), ToastDuration);
}

} // namespace Quellmark
