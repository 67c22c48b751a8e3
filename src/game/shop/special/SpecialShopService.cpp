/*
 * Keeps the special shop's package catalog and the player's progress in it, and decides what is
 * visible, unlocked, bought or due to pop up. Construction reads the config tables; Initialize
 * then loads the progress and subscribes to game events, and until it has run the progress is
 * null, which many methods check. Events such as a new highest wave or an ended run update the
 * progress and save it, and the lobby popups are later taken from that stored state. Purchases go
 * out through the store and come back through MarkPurchased, which notifies the listeners.
 */
#include "game/shop/special/SpecialShopService.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/IRngService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IStageService.h"
#include "game/contracts/IToastService.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/messages/WalletMessages.h"
#include "game/data/records/SpecialShopProgressData.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/store/StorePurchase.h"

#include <algorithm>

namespace Quellmark::Shop {

namespace {

constexpr float ToastSeconds = 1.0f;

template <typename T>
T& Required(T* value, const char* name)
{
    // Called from the constructor's initializer list, so a missing service stops construction and
    // the reference members can be used without checks.
    if (!value)
        throw Engine::ArgumentNullError(name);
    return *value;
}

// A table that cannot be read counts as empty.
template <typename T>
std::vector<T> SafeGetConfigs(const Tavrik::DataExtensions::IConfigsProvider* configs)
{
    // The provider is the one service that may be missing along with the batch gate, so null is
    // handled here and gives an empty table.
    if (!configs)
        return {};
    try
    {
        return configs->GetConfigsList<T>();
    }
    catch (const std::exception&)
    {
        return {};
    }
}

template <typename List, typename Value>
bool Contains(const List& list, const Value& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// Stores the services and builds the catalog, without touching saved data or subscribing to
// anything. Initialize has to follow before progress can be read or events arrive.
SpecialShopService::SpecialShopService(Dependencies d)
    : _configs(d.Configs)
    , _iapService(Required(d.IapService, "iapService"))
    , _dataService(Required(d.DataService, "dataService"))
    , _toastService(Required(d.ToastService, "toastService"))
    , _localization(Required(d.Localization, "localization"))
    , _stageService(Required(d.StageService, "stageService"))
    , _redDotService(Required(d.RedDotService, "redDotService"))
    , _messageBroker(Required(d.MessageBroker, "messageBroker"))
    , _timeService(Required(d.TimeService, "timeService"))
    , _rngService(Required(d.RngService, "rngService"))
    , _skillCollectionService(Required(d.SkillCollectionService, "skillCollectionService"))
    , _walletModel(Required(d.WalletModel, "walletModel"))
    , _skillGachaService(Required(d.SkillGachaService, "skillGachaService"))
    , _unitCollectionService(Required(d.UnitCollectionService, "unitCollectionService"))
    , _ancientWeaponService(Required(d.AncientWeaponService, "ancientWeaponService"))
    , _rewardGranter(Required(d.RewardGranter, "rewardGranter"))
    , _writeBatchGate(d.WriteBatchGate)
{
    BuildCatalog();
}

SpecialShopService::~SpecialShopService()
{
    // The callbacks registered in Initialize hold a plain pointer to this object, so they are all
    // removed here, before the members go away.
    _lifetime.End();
    _messageBroker.UnsubscribeAll(this);
    _iapService.UnsubscribeProductsUpdated({this, &SpecialShopService::OnIapProductsUpdated});
}

void SpecialShopService::BuildCatalog()
{
    _packages = SafeGetConfigs<SpecialShopPackageConfig>(_configs);
    // Rows of one place keep the order of their ids.
    std::sort(_packages.begin(), _packages.end(), [](const auto& a, const auto& b) {
        // For rows written as order/id, 1/7, 1/3 and 0/9 are sorted to 0/9, 1/3, 1/7. The id makes
        // the result the same on each start, which std::sort alone does not promise for equal
        // keys.
        return a.UnlockOrder != b.UnlockOrder ? a.UnlockOrder < b.UnlockOrder : a.Id < b.Id;
    });
    // Rows are appended without clearing the map, so building the catalog a second time would
    // double the rewards of each package.
    for (const auto& reward : SafeGetConfigs<SpecialShopPackageRewardConfig>(_configs))
        _rewardsByPackage[reward.PackageId].push_back(reward);
    _periodics = SafeGetConfigs<SpecialShopPeriodicConfig>(_configs);
    _periodicRewards = SafeGetConfigs<SpecialShopPeriodicRewardConfig>(_configs);
}

void SpecialShopService::Initialize()
{
    _progress = DataServiceExtensions::GetOrLoadData<SpecialShopProgressData>(_dataService);
    // From here on the progress is not null, which the migration below relies on, as it reads it
    // without a check.
    if (!_progress)
        _progress = std::make_shared<SpecialShopProgressData>();
    MigrateLegacyReinforceStonePurchases();

    _iapService.SubscribeProductsUpdated({this, &SpecialShopService::OnIapProductsUpdated});
    _messageBroker.Subscribe<StageHighestWaveChangedMessage>({this, &SpecialShopService::OnStageHighestWaveChanged});
    _messageBroker.Subscribe<UnitLevelUpMessage>({this, &SpecialShopService::OnUnitLevelUp});
    _messageBroker.Subscribe<RunEndedMessage>({this, &SpecialShopService::OnRunEnded});
    _messageBroker.Subscribe<PlayerDiedMessage>({this, &SpecialShopService::OnPlayerDied});
    _messageBroker.Subscribe<GoldChangedMessage>({this, &SpecialShopService::OnGoldChanged});
    _messageBroker.Subscribe<ResonanceStoneChangedMessage>({this, &SpecialShopService::OnResonanceStoneChanged});
    _messageBroker.Subscribe<TraitRerollChangedMessage>({this, &SpecialShopService::OnTraitRerollChanged});
    _messageBroker.Subscribe<TraitRerollPremiumChangedMessage>(
        {this, &SpecialShopService::OnTraitRerollPremiumChanged});
    _messageBroker.Subscribe<CurrencyChargeGuideConfirmedMessage>(
        {this, &SpecialShopService::OnCurrencyChargeGuideConfirmed});
    _messageBroker.Subscribe<DailyShopRefreshedMessage>({this, &SpecialShopService::OnDailyShopRefreshed});
    _messageBroker.Subscribe<UnidentifiedSkillChangedMessage>({this, &SpecialShopService::OnUnidentifiedSkillChanged});
    _messageBroker.Subscribe<SkillCollectionTabOpenedMessage>({this, &SpecialShopService::OnSkillCollectionTabOpened});
    _messageBroker.Subscribe<UnitUnlockedMessage>({this, &SpecialShopService::OnUnitUnlocked});
    _messageBroker.Subscribe<SkillResearchChangedMessage>({this, &SpecialShopService::OnSkillResearchChanged});

    // Expired offers are dropped before the dots are worked out. The dots are then set once from
    // the loaded state, since no event may arrive to do so at startup.
    PurgeExpiredTimedPackages();
    RefreshRedDot();
    RefreshPeriodicFreeRedDots();
}

// These steps were once bought for good; they are repeatable timed offers now.
void SpecialShopService::MigrateLegacyReinforceStonePurchases()
{
    const auto removed = std::erase_if(_progress->PurchasedProductIds, [](const std::string& id) {
        return id == ReinforceStonePackageProductId || id == ReinforceStonePackage2ProductId ||
               id == ReinforceStonePackage3ProductId;
    });
    // Saves only if something was removed, so later starts, which find none of these ids, write
    // nothing.
    if (removed > 0)
        Save();
}

std::string SpecialShopService::FormatTimestamp(Engine::DateTime utc)
{
    return utc.WithKind(Engine::DateTimeKind::Utc).ToIsoString();
}

// Reads a time back as UTC, converting text that carries another offset so that it can be compared
// with Now. Empty or unreadable text gives no value rather than an error, and callers must allow
// for that.
std::optional<Engine::DateTime> SpecialShopService::TryParseTimestamp(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    auto parsed = Engine::DateTime::TryParseIso(text);
    if (!parsed)
        return std::nullopt;
    return parsed->ToUniversalTime().WithKind(Engine::DateTimeKind::Utc);
}

Engine::DateTime SpecialShopService::Now() const
{
    return _timeService.DateTimeUtcNow().ToUniversalTime().WithKind(Engine::DateTimeKind::Utc);
}

void SpecialShopService::Save()
{
    _dataService.SaveData<SpecialShopProgressData>();
}

void SpecialShopService::RaiseProductsUpdated()
{
    _productsUpdated.Invoke();
}

// Passes the store's update on to the shop's own listeners, so they need to subscribe only here to
// hear of both.
void SpecialShopService::OnIapProductsUpdated()
{
    RaiseProductsUpdated();
}

void SpecialShopService::SubscribeProductsUpdated(Engine::Callback<void()> callback)
{
    _productsUpdated.Add(std::move(callback));
}

void SpecialShopService::UnsubscribeProductsUpdated(const Engine::Callback<void()>& callback)
{
    _productsUpdated.Remove(callback);
}

void SpecialShopService::ShowToast(std::string_view key)
{
    _toastService.Show(_localization.Get(key), ToastSeconds);
}

// The draw runs from 0 to 99, as the upper bound is left out. With 30, the 30 values from 0 to 29
// succeed; 0 or less can't succeed and 100 or more can't fail.
bool SpecialShopService::RollPercent(std::int32_t percent)
{
    return _rngService.Range(0, 100, false) < percent;
}

void SpecialShopService::PublishLobbyForcedPopupPending(std::string reason)
{
    _messageBroker.Publish(LobbyForcedPopupPendingMessage{.Reason = std::move(reason)});
}

// The pointer refers to an element of _packages, which is filled once in the constructor and not
// changed by the methods here. Sorting or refilling the list later would invalidate it.
const SpecialShopPackageConfig* SpecialShopService::FindPackage(std::int32_t packageId) const
{
    for (const auto& row : _packages)
        if (row.Id == packageId)
            return &row;
    return nullptr;
}

const SpecialShopPackageConfig* SpecialShopService::TryGetPackageByProductId(std::string_view productId) const
{
    for (const auto& row : _packages)
        if (row.ProductId == productId)
            return &row;
    return nullptr;
}

// Finds the row only if it is a timed offer, meaning one with TimedOfferHours above 0; a known
// product without a duration gives null, the same as an unknown one.
const SpecialShopPackageConfig* SpecialShopService::FindTimedPackage(std::string_view productId) const
{
    const auto* row = TryGetPackageByProductId(productId);
    return row && row->TimedOfferHours > 0 ? row : nullptr;
}

bool SpecialShopService::IsProductPurchased(std::string_view productId) const
{
    return _progress && _progress->IsPurchased(productId);
}

// Both conditions must hold: the required earlier product, if one is named, has been bought, and
// the stage's highest wave has reached UnlockWave. For wave 30, a best of 29 stays locked and 30
// unlocks.
bool SpecialShopService::IsUnlocked(const SpecialShopPackageConfig& row) const
{
    if (!row.UnlockAfterProductId.empty())
        if (!IsProductPurchased(row.UnlockAfterProductId))
            return false;
    // Stage and wave both 0 mean no wave condition, so the stage service is not asked.
    if (row.UnlockStageId == 0 && row.UnlockWave == 0)
        return true;
    return _stageService.GetHighestWaveForStage(row.UnlockStageId) >= row.UnlockWave;
}

std::vector<SpecialShopPackageConfig> SpecialShopService::GetVisiblePackages() const
{
    std::vector<SpecialShopPackageConfig> visible;
    // Timed offers are left out even while running, so this list holds just the lasting packages
    // that can still be bought. The rows are copies, which callers may keep.
    for (const auto& row : _packages)
        if (row.TimedOfferHours < 1 && IsUnlocked(row) && !IsProductPurchased(row.ProductId))
            visible.push_back(row);
    return visible;
}

std::optional<SpecialShopPackageConfig> SpecialShopService::TryGetPackageConfig(std::int32_t packageId) const
{
    if (const auto* row = FindPackage(packageId))
        return *row;
    return std::nullopt;
}

bool SpecialShopService::IsPurchased(std::int32_t packageId) const
{
    const auto* row = FindPackage(packageId);
    return row && IsProductPurchased(row->ProductId);
}

// A package without reward rows gives an empty list. The result is a copy, so callers can loop
// over it while they call back into the shop.
std::vector<SpecialShopPackageRewardConfig> SpecialShopService::GetRewards(std::int32_t packageId) const
{
    auto found = _rewardsByPackage.find(packageId);
    return found == _rewardsByPackage.end() ? std::vector<SpecialShopPackageRewardConfig>{} : found->second;
}

bool SpecialShopService::IsIapReady() const
{
    return _iapService.IsInitialized();
}

std::string SpecialShopService::GetLocalizedPrice(const std::string& productId) const
{
    return _iapService.GetLocalizedPrice(productId);
}

// Returns true once the store purchase has succeeded. Nothing is marked as bought here; that is
// left to the purchase handler. An unknown package returns false without a toast, one already
// bought shows a toast first.
Engine::Task<bool> SpecialShopService::PurchaseAsync(std::int32_t packageId)
{
    const auto* row = FindPackage(packageId);
    if (!row)
        co_return false;
    if (IsPurchased(packageId))
    {
        ShowToast(LocalizationKeys::ToastShopAlreadyPurchased);
        co_return false;
    }
    // The handler reports the purchase back while it completes; the row is not read after the wait.
    const auto result = co_await StorePurchase::BuyAsync(&_iapService, row->ProductId, &_toastService, &_localization);
    co_return result.IsSuccess();
}

void SpecialShopService::MarkPurchased(const std::string& productId)
{
    // A repeated report of the same product stops here, so it causes no second save and no second
    // notification.
    if (!_progress || productId.empty() || _progress->IsPurchased(productId))
        return;
    _progress->MarkPurchased(productId);
    // A product now bought for good should not be offered again, so its running offers and its
    // waiting lobby popup are removed before the one save.
    RemoveInstancesOf(productId);
    std::erase(_progress->PendingLobbyTimedForcedProductIds, productId);
    Save();
    RaiseProductsUpdated();
}

// New unlocks are queued before the dot is refreshed. The queue uses the waves in the message,
// while the dot asks the stage service for the highest wave.
void SpecialShopService::OnStageHighestWaveChanged(const StageHighestWaveChangedMessage& message)
{
    RecordNewlyUnlockedReachPackages(message.StageId, message.PreviousWave, message.Wave);
    RefreshRedDot();
}

// Queues a popup for the reach packages whose wave was crossed by this change. The old wave is
// excluded and the new one included: going from 10 to 20 takes packages at 15 and 20 but not one
// at 10, which was queued when 10 was reached.
void SpecialShopService::RecordNewlyUnlockedReachPackages(std::int32_t stageId, std::int32_t previousWave,
                                                          std::int32_t wave)
{
    if (!_progress)
        return;
    bool added = false;
    for (const auto& row : _packages)
        if (row.UnlockStageId == stageId && IsReachPackage(row) && row.UnlockWave > previousWave &&
            row.UnlockWave <= wave && !IsProductPurchased(row.ProductId))
            added = _progress->AddPendingReachForcedPackage(row.Id) || added;
    if (added)
        Save();
}

bool SpecialShopService::HasUnseenUnlockedReachPackage() const
{
    if (!_progress)
        return false;
    for (const auto& row : _packages)
        if (IsReachPackage(row) && IsUnlocked(row) && _progress->IsReachPackageUnseen(row.Id))
            return true;
    return false;
}

void SpecialShopService::RefreshRedDot()
{
    _redDotService.SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_MainTab_SpecialShop_Package),
                                HasUnseenUnlockedReachPackage() ? 1 : 0);
}

// Marks the reach packages unlocked so far as seen. Locked ones are left alone, so that they can
// still light the dot when they unlock later.
void SpecialShopService::MarkVisited()
{
    if (!_progress)
        return;
    bool changed = false;
    for (const auto& row : _packages)
        if (IsReachPackage(row) && IsUnlocked(row) && _progress->IsReachPackageUnseen(row.Id))
        {
            _progress->MarkReachPackageSeen(row.Id);
            changed = true;
        }
    if (changed)
        Save();
    RefreshRedDot();
}

// Picks one popup from the queue, the package with the highest reach, and empties the queue. If
// three packages unlocked together, the player gets one popup and the other two are dropped.
std::optional<std::int32_t> SpecialShopService::TryTakeReachForcedPopup()
{
    if (!_progress || _progress->PendingReachForcedPackageIds.empty())
        return std::nullopt;
    const SpecialShopPackageConfig* chosen = nullptr;
    for (const auto id : _progress->PendingReachForcedPackageIds)
    {
        const auto* row = FindPackage(id);
        // The queue may be old by the time it is read, so ids that are gone from the catalog, are
        // locked or have been bought since are passed over.
        if (!row || !IsReachPackage(*row) || !IsUnlocked(*row) || IsProductPurchased(row->ProductId))
            continue;
        if (!chosen || IsHigherReach(*row, *chosen))
            chosen = row;
    }
    // Cleared even when nothing was chosen, so that stale ids are not checked again on the next
    // call.
    _progress->PendingReachForcedPackageIds.clear();
    Save();
    if (!chosen)
        return std::nullopt;
    return chosen->Id;
}

// Updates the streak of runs without real progress and then gives two package families the chance
// to open an offer. A run on a stage without a config changes nothing, not even the session's run
// count.
void SpecialShopService::OnRunEnded(const RunEndedMessage& message)
{
    if (!_progress || !_stageService.TryGetStageConfig(message.StageId))
        return;
    const std::int32_t before = _progress->ConsecutiveFailedRunCount;
    // A run has to beat the previous best by at least FailureStreakWaveMargin waves to end the
    // streak; a smaller gain counts as a failed run like any other.
    if (message.WaveReached - message.PreviousBestWave > FailureStreakWaveMargin - 1)
        _progress->ConsecutiveFailedRunCount = 0;
    else
        ++_progress->ConsecutiveFailedRunCount;
    if (_progress->ConsecutiveFailedRunCount != before)
        Save();

    // The count already includes this run when the two checks below are made, while
    // _previousSessionRunWave still holds the wave of the run before. Updating that field earlier
    // would leave them comparing this run with itself.
    ++_sessionRunEndCount;
    TryUnlockReinforceStonePackageOnRunEnd(message);
    TryUnlockKeycatPackageOnRunEnd(message);
    _previousSessionRunWave = message.WaveReached;
}

std::optional<std::int32_t> SpecialShopService::TryTakeFailureStreakForcedPopup()
{
    // The streak is reset only when a package is handed out. If none is available the count stays,
    // so a later call can still succeed without a new series of failed runs.
    if (!_progress || _progress->ConsecutiveFailedRunCount < FailureStreakThreshold)
        return std::nullopt;
    const auto chosen = TrySelectFailureStreakPackage();
    if (!chosen)
        return std::nullopt;
    _progress->ConsecutiveFailedRunCount = 0;
    Save();
    return chosen;
}

// Prefers the visible reach package with the highest reach. Without one, it draws evenly from the
// other visible packages, and it gives no value if there are none.
std::optional<std::int32_t> SpecialShopService::TrySelectFailureStreakPackage()
{
    const auto visible = GetVisiblePackages();
    const SpecialShopPackageConfig* highest = nullptr;
    for (const auto& row : visible)
        if (IsReachPackage(row) && (!highest || IsHigherReach(row, *highest)))
            highest = &row;
    if (highest)
        return highest->Id;
    if (visible.empty())
        return std::nullopt;
    // The upper bound is left out of the draw, so with 4 packages the index is 0 to 3. An empty
    // list has to be turned away above, since there would be no valid index to draw.
    return visible[static_cast<std::size_t>(_rngService.Range(0, static_cast<std::int32_t>(visible.size()), false))].Id;
}

} // namespace Quellmark::Shop
