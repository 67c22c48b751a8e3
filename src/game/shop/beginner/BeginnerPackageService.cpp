/*
 * Sells packages whose rewards are claimed day by day after the purchase. The constructor indexes
 * the configuration rows, and Initialize must then load the progress, since without it every
 * package counts as not purchased. A purchase goes through the store, while the record that starts
 * the days is written by MarkPurchasedByProductId, which the reward handler at the end calls.
 * Claims check that record against the clock, grant the rewards and mark the days inside one
 * batch. Purchases and claims both end by publishing messages and refreshing the red dots.
 */
#include "game/shop/beginner/BeginnerPackageService.h"

#include "engine/core/Error.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/records/PackageRecords.h"
#include "game/data/rewards/RewardGranterExtensions.h"
#include "game/data/types/RewardItem.h"
#include "game/data/types/SkillId.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/store/StorePurchase.h"

#include <algorithm>

namespace Quellmark::Shop {
namespace {

constexpr float ToastSeconds = 1.0f;
// 86,400 seconds of 10,000,000 ticks each.
constexpr double TicksPerDay = 864'000'000'000.0;

// Turns a null dependency into an error that names it, at construction, so the members can be
// references and need no later checks.
template <typename T>
T& Required(T* service, const char* name)
{
    if (!service)
        throw Engine::ArgumentNullError(name);
    return *service;
}

// Gives nothing when the stored text does not parse; the package then still counts as purchased,
// but none of its days can be claimed.
std::optional<Engine::DateTime> PurchaseMoment(const BeginnerPackagePurchaseRecord& record)
{
    return Engine::DateTime::TryParseIso(record.PurchaseUtc);
}

} // namespace

using Contracts::BeginnerPackageClaimResult;
using Contracts::BeginnerPackagePurchaseResult;

// Every dependency except the persist gate must be non-null. The gate stays a pointer and goes to
// BeginBatchOrEmpty as it is.
BeginnerPackageService::BeginnerPackageService(std::vector<BeginnerPackageConfig> packages,
                                               std::vector<BeginnerPackageRewardConfig> rewards,
                                               Dependencies dependencies)
    : _iapService(Required(dependencies.IapService, "iapService"))
    , _rewardGranter(Required(dependencies.RewardGranter, "rewardGranter"))
    , _skills(Required(dependencies.SkillCollectionService, "skillCollectionService"))
    , _dataService(Required(dependencies.DataService, "dataService"))
    , _time(Required(dependencies.TimeService, "timeService"))
    , _messageBroker(Required(dependencies.MessageBroker, "messageBroker"))
    , _toasts(Required(dependencies.ToastService, "toastService"))
    , _redDots(Required(dependencies.RedDotService, "redDotService"))
    , _localization(Required(dependencies.LocalizationService, "localizationService"))
    , _profile(Required(dependencies.PlayerProfile, "playerProfile"))
    , _persistGate(dependencies.PersistGate)
{
    // Packages of one order keep the order of their rows.
    for (const BeginnerPackageConfig& row : packages)
    {
        _packagesById[row.PackageId] = row;
        // upper_bound inserts after rows of equal order, so orders 2, 1, 2 end as 1, then the
        // first 2, then the second.
        _sortedPackages.insert(
            std::ranges::upper_bound(_sortedPackages, row.UnlockOrder, {}, &BeginnerPackageConfig::UnlockOrder), row);
    }
    // Rows are grouped by package and then by day, and rows of one day keep their configured
    // order.
    for (const BeginnerPackageRewardConfig& row : rewards)
        _rewardsByPackage[row.PackageId][row.Day].push_back(row);
}

void BeginnerPackageService::Initialize()
{
    _progress = _dataService.LoadData<BeginnerPackageProgressData>();
    // The leaves are registered before RefreshRedDots sets their values.
    for (const BeginnerPackageConfig& package : _sortedPackages)
        _redDots.RegisterNode(Contracts::RedDotPaths::BeginnerPackageLeaf(package.PackageId));
    RefreshRedDots();
}

const BeginnerPackageConfig* BeginnerPackageService::FindPackage(std::int32_t packageId) const
{
    auto found = _packagesById.find(packageId);
    return found == _packagesById.end() ? nullptr : &found->second;
}

const BeginnerPackageService::DayRewards* BeginnerPackageService::FindDays(std::int32_t packageId) const
{
    auto found = _rewardsByPackage.find(packageId);
    return found == _rewardsByPackage.end() ? nullptr : &found->second;
}

// Null means not purchased or progress not loaded yet; the purchase and claim queries all rest on
// this lookup.
const BeginnerPackagePurchaseRecord* BeginnerPackageService::FindRecord(std::int32_t packageId) const
{
    return _progress ? _progress->GetRecord(packageId) : nullptr;
}

// The required level itself is enough, and an unknown package counts as locked.
bool BeginnerPackageService::IsUnlocked(std::int32_t packageId) const
{
    const auto* package = FindPackage(packageId);
    return package && _profile.Level().Value() >= package->UnlockPlayerLevel;
}

// Purchased packages stay in the list, which keeps the unlock order; only the player's level
// filters it.
std::vector<BeginnerPackageConfig> BeginnerPackageService::GetPackages() const
{
    std::vector<BeginnerPackageConfig> unlocked;
    for (const BeginnerPackageConfig& package : _sortedPackages)
        if (IsUnlocked(package.PackageId))
            unlocked.push_back(package);
    return unlocked;
}

// Returns a copy, empty for an unknown package or a day without rows.
std::vector<BeginnerPackageRewardConfig> BeginnerPackageService::GetDayRewards(std::int32_t packageId,
                                                                               std::int32_t day) const
{
    const auto* days = FindDays(packageId);
    if (!days)
        return {};
    auto found = days->find(day);
    return found == days->end() ? std::vector<BeginnerPackageRewardConfig>{} : found->second;
}

bool BeginnerPackageService::IsPurchased(std::int32_t packageId) const
{
    return FindRecord(packageId) != nullptr;
}

bool BeginnerPackageService::IsDayClaimed(std::int32_t packageId, std::int32_t day) const
{
    const auto* record = FindRecord(packageId);
    return record && record->IsDayClaimed(day);
}

// Day n opens n - 1 full days after the moment of purchase, not at midnight. Bought on Monday at
// 15:00, day 1 is open at once and day 3 needs 2.0 elapsed days, so it opens on Wednesday at
// 15:00. A clock set to before the purchase makes the elapsed time negative and closes day 1 too.
bool BeginnerPackageService::CanClaimDay(std::int32_t packageId, std::int32_t day) const
{
    const auto* record = FindRecord(packageId);
    if (!record || record->IsDayClaimed(day))
        return false;
    const auto purchased = PurchaseMoment(*record);
    if (!purchased)
        return false;
    const double elapsedDays = static_cast<double>(_time.DateTimeUtcNow().Ticks() - purchased->Ticks()) / TicksPerDay;
    return elapsedDays >= static_cast<double>(day - 1);
}

// Only days that have reward rows are considered, and missed days do not lapse: each stays in the
// list until it is claimed.
std::vector<std::int32_t> BeginnerPackageService::GetClaimableDays(std::int32_t packageId) const
{
    std::vector<std::int32_t> claimable;
    if (const auto* days = FindDays(packageId))
        for (const auto& [day, lines] : *days)
            if (CanClaimDay(packageId, day))
                claimable.push_back(day);
    return claimable;
}

// The same schedule as CanClaimDay, given as a moment: the purchase time plus day - 1 days. It
// does not look at the clock or the claim marks, so the moment may be past or the day already
// claimed.
std::optional<Engine::DateTime> BeginnerPackageService::GetNextClaimUtc(std::int32_t packageId, std::int32_t day) const
{
    const auto* record = FindRecord(packageId);
    if (!record)
        return std::nullopt;
    const auto purchased = PurchaseMoment(*record);
    if (!purchased)
        return std::nullopt;
    return *purchased + Engine::TimeSpan::FromDays(day - 1);
}

// A package without reward days is never all claimed; the check for empty days is needed because
// all_of is true for an empty range.
bool BeginnerPackageService::IsAllClaimed(std::int32_t packageId) const
{
    const auto* record = FindRecord(packageId);
    const auto* days = FindDays(packageId);
    if (!record || !days || days->empty())
        return false;
    return std::ranges::all_of(*days, [record](const auto& entry) { return record->IsDayClaimed(entry.first); });
}

// Counts the days that have rows, not the highest day: rows for days 1, 2 and 7 give 3.
std::int32_t BeginnerPackageService::GetTotalDays(std::int32_t packageId) const
{
    const auto* days = FindDays(packageId);
    return days ? static_cast<std::int32_t>(days->size()) : 0;
}

bool BeginnerPackageService::HasClaimableDay(std::int32_t packageId) const
{
    return !GetClaimableDays(packageId).empty();
}

// Needs no check of the player's level, since a day is claimable only with a purchase record.
bool BeginnerPackageService::HasAnyClaimable() const
{
    return std::ranges::any_of(_sortedPackages,
                               [this](const auto& package) { return HasClaimableDay(package.PackageId); });
}

bool BeginnerPackageService::HasAnyUnpurchased() const
{
    return std::ranges::any_of(_sortedPackages, [this](const auto& package) {
        return IsUnlocked(package.PackageId) && !IsPurchased(package.PackageId);
    });
}

// Locked packages count too, so one that the player cannot see yet keeps this false. With no
// packages configured it is true.
bool BeginnerPackageService::IsAllCompleted() const
{
    return std::ranges::all_of(_sortedPackages, [this](const auto& package) {
        return IsPurchased(package.PackageId) && IsAllClaimed(package.PackageId);
    });
}

// Success reports the store's result only. This method writes no purchase record; that is left to
// MarkPurchasedByProductId.
Engine::Task<BeginnerPackagePurchaseResult> BeginnerPackageService::PurchaseAsync(std::int32_t packageId)
{
    const auto* package = FindPackage(packageId);
    if (!package)
        co_return BeginnerPackagePurchaseResult::NotFound;
    if (IsPurchased(packageId))
        co_return BeginnerPackagePurchaseResult::AlreadyOwned;
    const auto result = co_await StorePurchase::BuyAsync(&_iapService, package->ProductId, &_toasts, &_localization);
    if (result.IsSuccess())
        co_return BeginnerPackagePurchaseResult::Success;
    // The failure toast is kept for purchases that reached the store and are not still in
    // progress; the other cases return Failed without a toast from here.
    if (!result.IsInProgress() && StorePurchase::ReachedStore(result))
        _toasts.Show(_localization.Get(PurchaseFailedToastKey), ToastSeconds);
    co_return BeginnerPackagePurchaseResult::Failed;
}

// Returns true when the package is owned afterwards, so a repeated delivery of one product counts
// as handled and keeps the first purchase time, and with it the schedule of days. It returns false
// for an unknown product or before Initialize has loaded the progress.
bool BeginnerPackageService::MarkPurchasedByProductId(const std::string& productId)
{
    auto package = std::ranges::find(_sortedPackages, productId, &BeginnerPackageConfig::ProductId);
    if (package == _sortedPackages.end() || !_progress)
        return false;
    const std::int32_t packageId = package->PackageId;
    if (IsPurchased(packageId))
        return true;
    BeginnerPackagePurchaseRecord record;
    record.PackageId = packageId;
    record.ProductId = productId;
    // PurchaseMoment parses this text again, and all claim times are counted from it.
    record.PurchaseUtc = _time.DateTimeUtcNow().ToIsoString();
    // The record is in place before the messages go out, so a subscriber that asks IsPurchased
    // already gets true.
    _progress->AddOrUpdate(std::move(record));
    _dataService.SaveData<BeginnerPackageProgressData>();
    _messageBroker.Publish(BeginnerPackagePurchasedMessage{.PackageId = packageId});
    _messageBroker.Publish(BeginnerPackageStateChangedMessage{});
    RefreshRedDots();
    return true;
}

// The first copy of a locked skill is spent on unlocking it and the rest become material: an
// amount of 5 gives the unlock and 4 materials, or 5 materials if the skill was unlocked before.
// The early return keeps an amount of zero from unlocking anything.
void BeginnerPackageService::GrantSkill(const BeginnerPackageRewardConfig& line)
{
    if (line.RewardAmount <= 0)
        return;
    const auto skill = SkillId::FromConfigId(line.SkillConfigId);
    std::int32_t copies = line.RewardAmount;
    if (!_skills.IsUnlocked(skill))
    {
        _skills.UnlockSkill(skill);
        --copies;
    }
    if (copies > 0)
        _skills.AddMaterial(skill, copies);
}

// Appends to the results, so all boxes of one claim end up in one list.
void BeginnerPackageService::GrantBox(const BeginnerPackageRewardConfig& line,
                                      std::vector<RandomBoxOpenResult>& results)
{
    RewardItem box;
    box.Amount = line.RewardAmount;
    box.RandomBoxId = line.RandomBoxId;
    std::vector<RandomBoxOpenResult> opened;
    if (RewardGranterExtensions::TryGrantWithBoxResults(&_rewardGranter, box, opened))
        results.insert(results.end(), opened.begin(), opened.end());
}

// A line is sorted by its ids: a box id wins over a skill id, and only a line with neither counts
// as currency. Amounts of one type add up, so two lines of 100 and 50 give 150.
void BeginnerPackageService::AddCurrencies(const std::vector<BeginnerPackageRewardConfig>& lines,
                                           RewardAmounts& currencies)
{
    for (const BeginnerPackageRewardConfig& line : lines)
        if (line.RandomBoxId <= 0 && line.SkillConfigId <= 0 && line.RewardType != StageRewardType::None)
            currencies[line.RewardType] += line.RewardAmount;
}

// Two passes put a day's skills before its boxes, so a skill unlocked by one of the lines is
// already unlocked when the boxes open.
void BeginnerPackageService::GrantSkillsAndBoxes(const std::vector<BeginnerPackageRewardConfig>& lines,
                                                 std::vector<RandomBoxOpenResult>& results)
{
    for (const BeginnerPackageRewardConfig& line : lines)
        if (line.RandomBoxId <= 0 && line.SkillConfigId > 0)
            GrantSkill(line);
    for (const BeginnerPackageRewardConfig& line : lines)
        if (line.RandomBoxId > 0)
            GrantBox(line, results);
}

// Claims one day. The checks run from the general to the particular, so the result names the first
// reason that applies. The caller's box list is cleared before them and therefore holds nothing
// old after a refusal.
BeginnerPackageClaimResult BeginnerPackageService::ClaimDay(std::int32_t packageId, std::int32_t day,
                                                            std::vector<RandomBoxOpenResult>* boxResults)
{
    if (boxResults)
        boxResults->clear();
    if (!FindPackage(packageId))
        return BeginnerPackageClaimResult::NotFound;
    if (!IsPurchased(packageId))
        return BeginnerPackageClaimResult::NotPurchased;
    if (!CanClaimDay(packageId, day))
        return BeginnerPackageClaimResult::NothingClaimable;

    const auto lines = GetDayRewards(packageId, day);
    std::vector<RandomBoxOpenResult> results;
    {
        // The day's rewards and its mark land together: a quit between them would pay the day twice.
        const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        RewardAmounts currencies;
        AddCurrencies(lines, currencies);
        _rewardGranter.GrantAll(currencies);
        GrantSkillsAndBoxes(lines, results);
        // The record cannot be null here, because IsPurchased found it above.
        _progress->GetRecord(packageId)->ClaimDay(day);
        _dataService.SaveData<BeginnerPackageProgressData>();
    }
    if (boxResults)
        *boxResults = std::move(results);
    // Published after the batch scope has closed, when the day is already marked, so a subscriber
    // that asks again sees it as claimed.
    _messageBroker.Publish(BeginnerPackageRewardClaimedMessage{.PackageId = packageId, .Day = day});
    _messageBroker.Publish(BeginnerPackageStateChangedMessage{});
    RefreshRedDots();
    return BeginnerPackageClaimResult::Success;
}

// Claims every open day of a package in one batch, with the same checks as ClaimDay but one
// currency grant, one save and one state message for all days together.
BeginnerPackageClaimResult BeginnerPackageService::ClaimAllAvailable(std::int32_t packageId,
                                                                     std::vector<RandomBoxOpenResult>* boxResults)
{
    if (boxResults)
        boxResults->clear();
    if (!FindPackage(packageId))
        return BeginnerPackageClaimResult::NotFound;
    if (!IsPurchased(packageId))
        return BeginnerPackageClaimResult::NotPurchased;
    // The list is fixed before anything is granted, so the granting and marking loops run over the
    // same days even if another day opens meanwhile.
    const auto days = GetClaimableDays(packageId);
    if (days.empty())
        return BeginnerPackageClaimResult::NothingClaimable;

    {
        const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        RewardAmounts currencies;
        std::vector<RandomBoxOpenResult> results;
        for (const std::int32_t day : days)
        {
            const auto lines = GetDayRewards(packageId, day);
            AddCurrencies(lines, currencies);
            GrantSkillsAndBoxes(lines, results);
        }
        // The currencies of all days are granted as one sum: 100 on day 1 and 200 on day 2 of the
        // same type arrive as 300.
        _rewardGranter.GrantAll(currencies);
        if (boxResults)
            *boxResults = std::move(results);

        // Days are marked only after all rewards are granted, and each one gets its own claimed
        // message.
        for (const std::int32_t day : days)
        {
            _progress->GetRecord(packageId)->ClaimDay(day);
            _messageBroker.Publish(BeginnerPackageRewardClaimedMessage{.PackageId = packageId, .Day = day});
        }
        _dataService.SaveData<BeginnerPackageProgressData>();
    }
    _messageBroker.Publish(BeginnerPackageStateChangedMessage{});
    RefreshRedDots();
    return BeginnerPackageClaimResult::Success;
}

// Recomputes each package's leaf from the current record and clock; the value is 1 or 0, not the
// number of open days.
void BeginnerPackageService::RefreshRedDots()
{
    for (const BeginnerPackageConfig& package : _sortedPackages)
        _redDots.SetLeafValue(Contracts::RedDotPaths::BeginnerPackageLeaf(package.PackageId),
                              HasClaimableDay(package.PackageId) ? 1 : 0);
}

BeginnerPackageIapRewardHandler::BeginnerPackageIapRewardHandler(Contracts::IBeginnerPackageService* service)
    : _service(Required(service, "beginnerPackageService"))
{}

// Connects a store product to its package. The result is true for a new purchase and for a
// repeated one; false means that no purchase could be recorded.
Engine::Task<bool> BeginnerPackageIapRewardHandler::HandleAsync(IapProductConfig config)
{
    if (_service.MarkPurchasedByProductId(config.ProductId))
        co_return true;
    DevLog::LogError("[IAP] 초보자 패키지 정의를 찾지 못함 productId=" + config.ProductId);
    co_return false;
}

} // namespace Quellmark::Shop
