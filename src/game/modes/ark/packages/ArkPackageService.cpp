/*
 * Sells the Ark packages: one skips stages and pays their rewards, the other grants modules the
 * player chose. Screens read states built afresh from the config rows and the saved progress
 * record. PurchaseAsync runs the checks and then the store purchase; the goods are granted in
 * GrantPurchasedProduct, which leaves its result in _lastFulfilment for PurchaseAsync to pick up.
 * Both fulfilment paths save a purchase mark before they grant, so for a package with a season
 * limit a repeated delivery finds the mark and grants nothing more. A new choice or a grant
 * updates the red dot and then calls the listeners.
 */
#include "game/modes/ark/packages/ArkPackageService.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Numbers.h"
#include "engine/core/Utf8.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/IPassService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/contracts/modes/IArkRewardSubstitutor.h"
#include "game/contracts/modes/IArkScheduleService.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/PassConfigs.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/records/ArkProgressData.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/modes/ark/ArkRewardLists.h"
#include "game/modes/ark/ArkRowOrder.h"
#include "game/modes/ark/ArkServiceSupport.h"
#include "game/modes/ark/ArkUtcTime.h"
#include "game/modes/ark/season/IArkBanService.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/store/StorePurchase.h"

#include <algorithm>
#include <array>

namespace Quellmark::Modes {

using ArkServiceSupport::Required;

using Data::Ark::ArkProgressData;

namespace {

// Keeps one line per reward type, in order of first appearance; a sum too large for the type stays
// at the limit instead of overflowing.
void AddTo(std::vector<ArkGrantedReward>& sums, StageRewardType type, std::int32_t amount)
{
    auto line = std::ranges::find(sums, type, &ArkGrantedReward::Type);
    if (line == sums.end())
        sums.push_back({type, amount});
    else
        line->Amount = Engine::SaturatingAdd(line->Amount, amount);
}

// Looks for each id among those before it. {4, 7, 4} stops at i = 2 and reports 4; without a
// repeat *duplicate is left untouched.
bool HasDuplicate(const std::vector<std::int32_t>& ids, std::int32_t* duplicate)
{
    for (std::size_t i = 1; i < ids.size(); ++i)
        if (std::find(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(i), ids[i]) !=
            ids.begin() + static_cast<std::ptrdiff_t>(i))
        {
            *duplicate = ids[i];
            return true;
        }
    return false;
}

} // namespace

ArkPackageService::ArkPackageService(const ArkPackageServiceDependencies& dependencies)
    : _configs(Required(dependencies.ConfigsProvider, "configsProvider"))
    , _data(Required(dependencies.DataService, "dataService"))
    , _time(Required(dependencies.TimeService, "timeService"))
    , _iap(Required(dependencies.IapService, "iapService"))
    , _granter(Required(dependencies.RewardGranter, "rewardGranter"))
    , _substitutor(Required(dependencies.RewardSubstitutor, "rewardSubstitutor"))
    , _toasts(Required(dependencies.ToastService, "toastService"))
    , _localization(Required(dependencies.LocalizationService, "localizationService"))
    , _modules(Required(dependencies.ModuleService, "moduleService"))
    , _bans(Required(dependencies.BanService, "banService"))
    , _progress(Required(dependencies.ProgressService, "progressService"))
    , _session(Required(dependencies.SessionState, "sessionState"))
    , _schedule(Required(dependencies.ScheduleService, "scheduleService"))
    , _passes(Required(dependencies.PassService, "passService"))
    , _redDots(Required(dependencies.RedDotService, "redDotService"))
    , _rows(Contracts::SafeConfigs<ArkPackageConfig>(_configs))
{
    // Find and GrantPurchasedProduct take the first match, so the id order settles which row wins
    // when two share a type or a product id.
    SortRowsById(_rows);
}

ArkPackageService::~ArkPackageService()
{
    _lifetime.End();
}

void ArkPackageService::AddStateChanged(Engine::Callback<void()> callback)
{
    _stateChanged.Add(std::move(callback));
}

void ArkPackageService::RemoveStateChanged(const Engine::Callback<void()>& callback)
{
    _stateChanged.Remove(callback);
}

// The record is asked for on each use and loaded if need be, so the service keeps no copy of its
// own that could fall behind.
ArkProgressData& ArkPackageService::Record() const
{
    return *DataServiceExtensions::GetOrLoadData<ArkProgressData>(_data);
}

void ArkPackageService::Save() const
{
    _data.SaveData<ArkProgressData>();
}

// Marks the time as UTC before it is compared or turned into the binary stamps of the record.
Engine::DateTime ArkPackageService::Now() const
{
    return _time.DateTimeUtcNow().WithKind(Engine::DateTimeKind::Utc);
}

const ArkPackageConfig* ArkPackageService::Find(ArkPackageType type) const
{
    auto found = std::ranges::find(_rows, type, &ArkPackageConfig::PackageType);
    return found == _rows.end() ? nullptr : &*found;
}

// The stage up to which the skip clears: last season's best divided by the divisor, rounded down
// and capped at ArkStageCount. A best of 15 and a divisor of 2 give 7. A negative best counts as
// 0, and a divisor below 1 gives 0, which the purchase checks treat as no target.
std::int32_t ArkPackageService::TargetStage(const ArkPackageConfig& row) const
{
    if (row.SkipStageDivisor < 1)
        return 0;
    return std::min(ArkStageCount, std::max(0, Record().PrevSeasonHighestClearedStage) / row.SkipStageDivisor);
}

// The comparison is strict: with a required stage of 30, last season's best must be at least 31,
// which is why the locked text shows the required stage plus 1.
bool ArkPackageService::StageConditionHolds(const ArkPackageConfig& row) const
{
    return row.RequiredPrevSeasonStage < Record().PrevSeasonHighestClearedStage;
}

// For a player below the condition this gives the target that just meeting it would bring: a
// required stage of 30 and a divisor of 2 give 31 / 2 = 15, even if last season's best of 9 makes
// the real target 4. The purchase itself goes by TargetStage.
std::int32_t ArkPackageService::DisplayTargetStage(const ArkPackageConfig& row) const
{
    const auto target = TargetStage(row);
    // Also keeps a zero divisor away from the division below.
    if (row.SkipStageDivisor < 1)
        return target;
    const auto unlockShown = Engine::SaturatingAdd(std::max(0, row.RequiredPrevSeasonStage), 1);
    return std::max(target, unlockShown / row.SkipStageDivisor);
}

// How far the player has come this season: the higher of the best cleared stage and the stage of a
// running session. Skip rewards start one above it, so stages up to it are not paid for.
std::int32_t ArkPackageService::BaseStage() const
{
    auto base = std::max(0, _progress.MaxClearedStage());
    if (_session.IsActive())
    {
        auto running = _session.CurrentStage();
        // The session may report a config id instead of a stage number. A value above
        // ArkStageCount is taken for an id and loses the offset that CollectSkipRewards adds for
        // its lookups.
        if (running > ArkStageCount)
            running -= ArkStageIdOffset;
        base = std::max(base, running);
    }
    return base;
}

// Without a season limit the package does not count as bought, whatever the record says.
bool ArkPackageService::IsSkipPurchased(const ArkPackageConfig& row) const
{
    return row.PurchaseLimitPerSeason >= 1 && Record().HasPurchasedSkipPackage;
}

// The stage condition plays no part here: a player who misses it still sees the package, under the
// locked overlay that BuildState sets.
bool ArkPackageService::IsSkipVisible(const ArkPackageConfig& row) const
{
    return _schedule.IsActive() && !IsSkipPurchased(row);
}

// Pairs the two lists by position and stops at the shorter one. A pair is dropped by itself when
// its type or amount does not read or the amount is not positive, so with amounts "5|0|2" the
// first and third types remain. Equal types are summed.
ArkPackageService::RewardSums ArkPackageService::OwnRewards(const ArkPackageConfig& row) const
{
    RewardSums sums;
    const auto types = Engine::Utf8::Split(row.RewardTypes, "|");
    const auto amounts = Engine::Utf8::Split(row.RewardAmounts, "|");
    for (std::size_t i = 0; i < std::min(types.size(), amounts.size()); ++i)
    {
        const auto type = Engine::TryParseEnum<StageRewardType>(Engine::Utf8::Trim(types[i]));
        const auto amount = Engine::TryParseInt32(Engine::Utf8::Trim(amounts[i]));
        if (type && amount && *amount > 0)
            AddTo(sums, *type, *amount);
    }
    return sums;
}

// Sums what the skip pays: both rewards of each stage from base + 1 to target, one rare key per
// stage up to SkipRareKeyMaxStage, then the package's own rewards. A single missing stage row
// makes the whole result nullopt, so the callers can refuse instead of paying a part. When base
// has reached target, the package's own rewards are all that remains.
std::optional<ArkPackageService::RewardSums>
ArkPackageService::CollectSkipRewards(const ArkPackageConfig& row, std::int32_t base, std::int32_t target) const
{
    RewardSums sums;
    for (auto stage = base + 1; stage <= target; ++stage)
    {
        std::optional<ArkStageConfig> config;
        // A lookup that throws is treated like a missing row and ends in the error below.
        try
        {
            config = _configs.TryGetConfig<ArkStageConfig>(ArkStageIdOffset + stage);
        }
        catch (const std::exception&)
        {}
        if (!config)
        {
            DevLog::LogError("[Ark] 스킵 구간의 ArkStageConfig 를 찾지 못했다 stage=" + std::to_string(stage));
            return std::nullopt;
        }
        if (config->RewardType1 != StageRewardType::None && config->RewardAmount1 > 0)
            AddTo(sums, config->RewardType1, config->RewardAmount1);
        if (config->RewardType2 != StageRewardType::None && config->RewardAmount2 > 0)
            AddTo(sums, config->RewardType2, config->RewardAmount2);
    }
    // Both ends count: base 4, target 12 and a key limit of 10 cover stages 5 to 10, so 6 keys.
    if (row.SkipRareKeyMaxStage >= 1)
    {
        const auto from = std::max(base + 1, 1);
        const auto to = std::min(target, row.SkipRareKeyMaxStage);
        if (to >= from)
            AddTo(sums, StageRewardType::ArkRareKey, to - from + 1);
    }
    for (const auto& own : OwnRewards(row))
        AddTo(sums, own.Type, own.Amount);
    return sums;
}

// The amounts are sums over the displayed target, stage rewards included, so a locked package
// shows what it would pay once the condition is met.
std::vector<ArkGrantedReward> ArkPackageService::SkipDisplayRewards(const ArkPackageConfig& row) const
{
    auto sums = CollectSkipRewards(row, BaseStage(), DisplayTargetStage(row));
    // When a stage row is missing, the offer is still shown, with the package's own amounts alone.
    if (!sums)
        sums = OwnRewards(row);
    // Only the kinds that the package names itself are shown, each in the package's order.
    std::vector<ArkGrantedReward> shown;
    const auto types = Engine::Utf8::Split(row.RewardTypes, "|");
    const auto amounts = Engine::Utf8::Split(row.RewardAmounts, "|");
    for (std::size_t i = 0; i < std::min(types.size(), amounts.size()); ++i)
    {
        const auto type = Engine::TryParseEnum<StageRewardType>(Engine::Utf8::Trim(types[i]));
        const auto amount = Engine::TryParseInt32(Engine::Utf8::Trim(amounts[i]));
        if (!type || !amount || *amount <= 0)
            continue;
        // The package's own rewards went into the sums through the same filter as here, so the
        // kind is normally found; 0 is a fallback.
        const auto sum = std::ranges::find(*sums, *type, &ArkGrantedReward::Type);
        shown.push_back({*type, sum == sums->end() ? 0 : sum->Amount});
    }
    return shown;
}

void ArkPackageService::EnsureModuleTables()
{
    if (_hasModuleTables)
        return;
    // Set before reading, so the tables are read once even if they turn out empty.
    _hasModuleTables = true;
    // The first row of a repeated id stays.
    for (auto& module : Contracts::SafeConfigs<ArkModuleConfig>(_configs))
        _moduleRows.try_emplace(module.Id, std::make_shared<const ArkModuleConfig>(std::move(module)));
    // Modules that the Ark pass gives on track 1 or above are kept out of the choice. Track 0 is
    // not looked at, so a module given there can still be chosen.
    for (const auto& reward : Contracts::SafeConfigs<PassTierRewardConfig>(_configs))
        if (reward.PassId == Contracts::ArkPassId && reward.TrackIndex >= 1 && reward.ArkModuleId >= 1)
            _passRewardModules.push_back(reward.ArkModuleId);
}

const ArkModuleConfig* ArkPackageService::FindModule(std::int32_t moduleId)
{
    EnsureModuleTables();
    auto found = _moduleRows.find(moduleId);
    return found == _moduleRows.end() ? nullptr : found->second.get();
}

// FindModule has to come first: it fills the tables, and the last test reads _passRewardModules
// from them. CheckModule applies the same tests with a toast for each, so a rule changed here has
// to change there as well.
bool ArkPackageService::IsSelectable(std::int32_t moduleId)
{
    return FindModule(moduleId) && !_bans.IsModuleBanned(moduleId) && !_modules.IsOwned(moduleId) &&
           std::ranges::find(_passRewardModules, moduleId) == _passRewardModules.end();
}

std::int32_t ArkPackageService::SelectableCount()
{
    // Needed here because the loop walks _moduleRows before any call inside it could fill them.
    EnsureModuleTables();
    std::int32_t count = 0;
    for (const auto& [id, row] : _moduleRows)
        if (IsSelectable(id))
            ++count;
    return count;
}

// The season's start date serves as its id, so the mark lapses by itself once the record holds
// another date. The empty test matters because two empty fields would otherwise match and look
// like a purchase.
bool ArkPackageService::IsBoughtThisSeason(const ArkPackageConfig& row) const
{
    const auto& record = Record();
    return row.PurchaseLimitPerSeason > 0 && !record.LastSeasonStartDate.empty() &&
           record.LastSeasonStartDate == record.LastModulePackagePurchaseSeasonId;
}

// Notes when the paid pass was first seen unlocked, which starts the clock that OfferEnd reads.
// The time is that of this check, not of the unlock itself, and a stamp other than 0 is left
// alone, so later calls do not extend the offer.
void ArkPackageService::SyncPaidPassUnlockTime()
{
    auto& record = Record();
    if (record.PaidPassUnlockUtcBinary != 0 || !_passes.IsTrackUnlocked(Contracts::ArkPassId, PaidPassTrackIndex))
        return;
    record.PaidPassUnlockUtcBinary = ArkUtcTime::ToBinary(Now());
    Save();
}

// The offer ends with the season or, when the row sets VisibleHoursAfterUnlock and an unlock is
// noted, that many hours after the unlock if this comes first. An unlock 10 days before the
// season's end with 72 hours set closes the offer 7 days before that end. Nullopt means that no
// season time is left.
std::optional<Engine::DateTime> ArkPackageService::OfferEnd(const ArkPackageConfig& row) const
{
    const auto remaining = _schedule.GetTimeRemaining();
    if (remaining <= Engine::TimeSpan::Zero())
        return std::nullopt;
    const auto seasonEnd = Now() + remaining;
    const auto unlockBinary = Record().PaidPassUnlockUtcBinary;
    if (row.VisibleHoursAfterUnlock <= 0 || unlockBinary == 0)
        return seasonEnd;
    const auto unlock = ArkUtcTime::FromBinary(unlockBinary);
    // An unlock on the season's last day keeps the offer to the end.
    if (unlock >= seasonEnd - Engine::TimeSpan::FromDays(1))
        return seasonEnd;
    return std::min(unlock + Engine::TimeSpan(row.VisibleHoursAfterUnlock, 0, 0), seasonEnd);
}

// Can write as well as read: syncing the unlock time may stamp the record and save it, so even
// building a state for a screen can cause a save.
bool ArkPackageService::IsModuleVisible(const ArkPackageConfig& row)
{
    if (row.ModuleSelectCount <= 0 || !_schedule.IsActive() || IsBoughtThisSeason(row))
        return false;
    if (row.RequiresPaidPassUnlock)
    {
        // Synced just before the test, so a pass unlocked since the last refresh opens the offer
        // at once.
        SyncPaidPassUnlockTime();
        if (Record().PaidPassUnlockUtcBinary == 0)
            return false;
    }
    // With fewer selectable modules than the package asks for, the choice could not be completed,
    // so the offer is hidden.
    if (SelectableCount() < row.ModuleSelectCount)
        return false;
    const auto end = OfferEnd(row);
    return end && Now() < *end;
}

// Goes through the tests of IsSelectable one at a time, so that the first one to fail picks the
// toast. A module that passes shows nothing. The required count is just the argument of the
// invalid-selection text.
bool ArkPackageService::CheckModule(std::int32_t moduleId, std::int32_t requiredCount)
{
    if (!FindModule(moduleId))
        Toast(LocalizationKeys::ToastArkPackageInvalidSelection, requiredCount);
    else if (_bans.IsModuleBanned(moduleId))
        Toast(LocalizationKeys::ToastArkPackageBannedModule);
    else if (_modules.IsOwned(moduleId))
        Toast(LocalizationKeys::ToastArkPackageAlreadyOwnedModule);
    else if (std::ranges::find(_passRewardModules, moduleId) != _passRewardModules.end())
        Toast(LocalizationKeys::ToastArkPackagePassRewardModule);
    else
        return true;
    return false;
}

// A missing product id and an empty price from the store both read as unavailable; a store that is
// not initialized yet reads as loading.
std::string ArkPackageService::PriceText(const ArkPackageConfig& row) const
{
    if (row.IapProductId.empty())
        return _localization.Get(LocalizationKeys::UiArkPackagePriceUnavailable);
    if (!_iap.IsInitialized())
        return _localization.Get(LocalizationKeys::UiArkPackagePriceLoading);
    auto price = _iap.GetLocalizedPrice(row.IapProductId);
    return price.empty() ? _localization.Get(LocalizationKeys::UiArkPackagePriceUnavailable) : price;
}

// The two package types fill different fields; a row of any other type gives a state with its
// default values.
ArkPackageState ArkPackageService::BuildState(const ArkPackageConfig& row)
{
    ArkPackageState state;
    if (row.PackageType == ArkPackageType::Skip)
    {
        const auto condition = StageConditionHolds(row);
        const std::array<Engine::FormatArg, 1> displayTarget{DisplayTargetStage(row)};
        const std::array<Engine::FormatArg, 1> unlockShown{
            Engine::SaturatingAdd(std::max(0, row.RequiredPrevSeasonStage), 1)};
        state.PackageId = row.Id;
        state.PackageType = ArkPackageType::Skip;
        state.NameText = _localization.Get(row.NameKey);
        // The description and the rewards go by the display target, while SkipTargetStage below
        // carries the real one.
        state.DescriptionText = _localization.Get(row.DescriptionKey, displayTarget);
        state.LockedText =
            condition ? std::string() : _localization.Get(LocalizationKeys::UiArkPackageSkipLockedFormat, unlockShown);
        state.DisplayRewards = SkipDisplayRewards(row);
        state.PriceText = PriceText(row);
        state.IsVisible = IsSkipVisible(row);
        state.IsPurchased = IsSkipPurchased(row);
        state.SkipTargetStage = TargetStage(row);
        // The target is tested apart from the condition because rounding down can make it 0: a
        // best of 3 with a divisor of 5 gives nothing to skip to, even if the required stage is
        // passed.
        state.IsPurchasable = state.IsVisible && condition && state.SkipTargetStage > 0;
        state.ShowLockedOverlay = state.IsVisible && !condition;
        state.RequiredPrevSeasonStage = row.RequiredPrevSeasonStage;
    }
    else if (row.PackageType == ArkPackageType::ModuleSelect)
    {
        const std::array<Engine::FormatArg, 1> count{row.ModuleSelectCount};
        state.PackageId = row.Id;
        state.PackageType = row.PackageType;
        state.NameText = row.NameKey.empty() ? std::string() : _localization.Get(row.NameKey);
        state.DescriptionText =
            row.DescriptionKey.empty() ? std::string() : _localization.Get(row.DescriptionKey, count);
        state.PriceText = PriceText(row);
        state.IsVisible = IsModuleVisible(row);
        state.IsPurchased = IsBoughtThisSeason(row);
        // Reading the choice also drops modules that are no longer selectable, so a full choice
        // can come back short and switch IsPurchasable off.
        state.SelectedModuleIds = GetPendingModuleSelection();
        state.IsPurchasable =
            state.IsVisible && static_cast<std::int32_t>(state.SelectedModuleIds.size()) == row.ModuleSelectCount;
        state.ShowRemainTimer = state.IsVisible;
        state.RequiredModuleCount = row.ModuleSelectCount;
    }
    return state;
}

// The reference leads to _states, which the next call clears and fills again, so a caller that
// keeps the states has to copy them.
const std::vector<ArkPackageState>& ArkPackageService::GetPackages()
{
    _states.clear();
    for (const auto& row : _rows)
        _states.push_back(BuildState(row));
    return _states;
}

std::optional<ArkPackageState> ArkPackageService::TryGetPackage(ArkPackageType type)
{
    const auto* row = Find(type);
    if (!row)
        return std::nullopt;
    return BuildState(*row);
}

bool ArkPackageService::IsVisible(ArkPackageType type)
{
    const auto* row = Find(type);
    if (!row)
        return false;
    return type == ArkPackageType::Skip ? IsSkipVisible(*row) : IsModuleVisible(*row);
}

// Counts packages that are visible and not locked, whether or not they can be bought yet, so the
// module package lights the dot before a module is chosen.
void ArkPackageService::UpdateRedDot()
{
    std::int32_t count = 0;
    for (const auto& row : _rows)
        if (const auto state = BuildState(row); state.IsVisible && !state.ShowLockedOverlay)
            ++count;
    _redDots.SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_Ark_Shop_Package), count);
}

// The listeners come last, so they find the unlock time noted and the red dot up to date.
void ArkPackageService::RefreshState()
{
    SyncPaidPassUnlockTime();
    UpdateRedDot();
    _stateChanged.Invoke();
}

Engine::TimeSpan ArkPackageService::GetRemainingVisibleTime(ArkPackageType type)
{
    const auto* row = Find(type);
    if (type != ArkPackageType::ModuleSelect || !row || !IsModuleVisible(*row))
        return Engine::TimeSpan::Zero();
    const auto left = *OfferEnd(*row) - Now();
    // The offer can run out between the visibility check and this reading of the clock, so a
    // negative rest is returned as zero.
    return left > Engine::TimeSpan::Zero() ? left : Engine::TimeSpan::Zero();
}

std::int32_t ArkPackageService::GetSkipTargetStage() const
{
    const auto* row = Find(ArkPackageType::Skip);
    return row ? TargetStage(*row) : 0;
}

std::int32_t ArkPackageService::ModuleSelectCount() const
{
    const auto* row = Find(ArkPackageType::ModuleSelect);
    return row ? row->ModuleSelectCount : 0;
}

// Tidies the saved choice while reading it: ids that are no longer selectable are erased, and the
// record is saved if any went. Walking from the back keeps the indexes still to be visited valid;
// {3, 8, 5} with 8 now banned becomes {3, 5}, order kept. The caller gets a copy.
std::vector<std::int32_t> ArkPackageService::GetPendingModuleSelection()
{
    auto& choice = Record().PendingModulePackageSelection;
    bool removed = false;
    for (auto i = choice.size(); i-- > 0;)
        if (!IsSelectable(choice[i]))
        {
            choice.erase(choice.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    if (removed)
        Save();
    return choice;
}

// Banned modules and pass rewards are left out, but owned ones stay with IsOwned set, so an option
// in this list is not necessarily selectable.
std::vector<ArkPackageModuleOption> ArkPackageService::GetModuleOptions()
{
    EnsureModuleTables();
    const auto choice = GetPendingModuleSelection();
    std::vector<ArkPackageModuleOption> options;
    for (const auto& [id, row] : _moduleRows)
    {
        if (_bans.IsModuleBanned(id) || std::ranges::find(_passRewardModules, id) != _passRewardModules.end())
            continue;
        ArkPackageModuleOption option{.ModuleId = id,
                                      .NameText =
                                          row->NameKey.empty() ? std::string() : _localization.Get(row->NameKey),
                                      .DescriptionText = {},
                                      .IconAddressable = row->IconAddressable,
                                      .IsOwned = _modules.IsOwned(id),
                                      .IsSelected = std::ranges::find(choice, id) != choice.end()};
        if (!row->DescriptionKey.empty())
        {
            if (row->EffectValues.empty())
                option.DescriptionText = _localization.Get(row->DescriptionKey);
            else
            {
                // The pieces are handed over as text without being parsed, so the description
                // shows the values as the table writes them.
                const auto pieces = Engine::Utf8::Split(row->EffectValues, ModuleEffectValueSeparator);
                const std::vector<Engine::FormatArg> arguments(pieces.begin(), pieces.end());
                option.DescriptionText = _localization.Get(row->DescriptionKey, arguments);
            }
        }
        options.push_back(std::move(option));
    }
    return options;
}

// The count is that of the modules chosen before this one: with a limit of 2, counts 0 and 1 go on
// to the module's own tests and 2 is full. A failure shows its toast from here, so the caller
// needs none.
bool ArkPackageService::CanSelectModule(std::int32_t moduleId, std::int32_t currentSelectedCount)
{
    const auto required = ModuleSelectCount();
    if (required >= 1 && currentSelectedCount >= required)
    {
        Toast(LocalizationKeys::ToastArkPackageMaxSelection, required);
        return false;
    }
    EnsureModuleTables();
    return CheckModule(moduleId, required);
}

// Stores the choice whole or not at all: the tests all come before the record is touched, and the
// first failure shows its toast. Fewer ids than required are accepted, even an empty list, so an
// unfinished choice can be kept; the exact number is demanded at purchase.
bool ArkPackageService::TrySetPendingModuleSelection(const std::vector<std::int32_t>& moduleIds)
{
    const auto required = ModuleSelectCount();
    if (!Find(ArkPackageType::ModuleSelect) || required < 1)
    {
        Toast(LocalizationKeys::ToastArkPackageNotVisible);
        return false;
    }
    if (static_cast<std::int32_t>(moduleIds.size()) > required)
    {
        Toast(LocalizationKeys::ToastArkPackageMaxSelection, required);
        return false;
    }
    std::int32_t duplicate = 0;
    if (HasDuplicate(moduleIds, &duplicate))
    {
        Toast(LocalizationKeys::ToastArkPackageDuplicateSelection);
        return false;
    }
    EnsureModuleTables();
    for (auto id : moduleIds)
        if (!CheckModule(id, required))
            return false;
    Record().PendingModulePackageSelection = moduleIds;
    Save();
    UpdateRedDot();
    _stateChanged.Invoke();
    return true;
}

// Runs before the store is opened and shows a toast for the first test that fails; an unknown
// package type is refused silently. The fulfilment methods repeat the tests they depend on,
// because GrantPurchasedProduct can be called without this one having run.
bool ArkPackageService::PassesPurchaseChecks(const ArkPackageConfig& row)
{
    if (row.IapProductId.empty())
    {
        DevLog::LogError("[Ark] 패키지에 스토어 상품 ID 가 없다 id=" + std::to_string(row.Id));
        Toast(LocalizationKeys::ToastShopStoreNotReady);
        return false;
    }
    if (row.PackageType == ArkPackageType::ModuleSelect)
    {
        const auto& record = Record();
        // Asked ahead of the visibility test, which a bought package fails too, so the player
        // reads that it is bought and not that it has expired.
        if (IsBoughtThisSeason(row))
        {
            Toast(LocalizationKeys::ToastArkPackageAlreadyPurchased);
            return false;
        }
        if (SelectableCount() < row.ModuleSelectCount)
        {
            Toast(LocalizationKeys::ToastArkPackageNoSelectableModule);
            return false;
        }
        // Read straight from the record, because GetPendingModuleSelection would silently drop a
        // module that has become unavailable; here CheckModule tells the player why.
        const auto choice = record.PendingModulePackageSelection;
        std::int32_t duplicate = 0;
        if (HasDuplicate(choice, &duplicate))
        {
            Toast(LocalizationKeys::ToastArkPackageDuplicateSelection);
            return false;
        }
        for (auto id : choice)
            if (!CheckModule(id, row.ModuleSelectCount))
                return false;
        if (static_cast<std::int32_t>(choice.size()) != row.ModuleSelectCount)
        {
            Toast(LocalizationKeys::ToastArkPackageInvalidSelection, row.ModuleSelectCount);
            return false;
        }
        // FulfilModules stores this date as the purchase mark and grants nothing without it, so a
        // payment must not start while it is empty.
        if (record.LastSeasonStartDate.empty())
        {
            DevLog::LogError("[Ark] 시즌 식별자가 없어 모듈 선택 패키지 결제를 시작할 수 없다.");
            Toast(LocalizationKeys::ToastArkPackageNotVisible);
            return false;
        }
        if (!IsModuleVisible(row))
        {
            Toast(_schedule.IsActive() ? LocalizationKeys::ToastArkPackageExpired
                                       : LocalizationKeys::ToastArkPackageNotVisible);
            return false;
        }
        return true;
    }
    if (row.PackageType == ArkPackageType::Skip)
    {
        if (IsSkipPurchased(row))
        {
            Toast(LocalizationKeys::ToastArkPackageAlreadyPurchased);
            return false;
        }
        if (!StageConditionHolds(row))
        {
            Toast(LocalizationKeys::ToastArkPackageNotVisible);
            return false;
        }
        const auto target = TargetStage(row);
        if (target < 1)
        {
            DevLog::LogError(
                "[Ark] 스킵 목표 스테이지를 계산하지 못했다 divisor=" + std::to_string(row.SkipStageDivisor) +
                " prev=" + std::to_string(Record().PrevSeasonHighestClearedStage));
            Toast(LocalizationKeys::ToastArkPackageNotVisible);
            return false;
        }
        // The sums are thrown away. The call proves that each stage row on the way to the target
        // exists, since FulfilSkip would fail after the payment without one.
        if (!CollectSkipRewards(row, BaseStage(), target))
        {
            Toast(LocalizationKeys::ToastArkPackageStageDataMissing);
            return false;
        }
        // A bought package was turned away above, so what fails here is a season that is not
        // active.
        if (!IsSkipVisible(row))
        {
            Toast(LocalizationKeys::ToastArkPackageNotVisible);
            return false;
        }
        return true;
    }
    return false;
}

Engine::Task<ArkPackagePurchaseResult> ArkPackageService::PurchaseAsync(ArkPackageType type)
{
    const auto* found = Find(type);
    if (!found)
    {
        DevLog::LogError("[Ark] 패키지 정의를 찾지 못해 결제를 시작할 수 없다 type=" + Engine::EnumToString(type));
        Toast(LocalizationKeys::ToastArkPackageNotVisible);
        co_return ArkPackagePurchaseResult::Failure();
    }
    // A copy, so nothing after the co_await depends on a pointer into _rows.
    const auto row = *found;
    if (!PassesPurchaseChecks(row))
        co_return ArkPackagePurchaseResult::Failure();
    // Cleared so that the result of an earlier grant of the same product is not taken for the one
    // of this purchase.
    _lastFulfilledProductId.clear();
    _lastFulfilment.reset();
    const auto purchase = co_await StorePurchase::BuyAsync(&_iap, row.IapProductId, &_toasts, &_localization);
    if (!purchase.IsSuccess())
        co_return ArkPackagePurchaseResult::Failure();
    // Set when GrantPurchasedProduct ran for this product during the wait. The result is moved out
    // and cleared, so it is handed over once; a failed grant is returned as a failure although the
    // store reported success.
    if (_lastFulfilment && _lastFulfilledProductId == row.IapProductId)
    {
        auto result = std::move(*_lastFulfilment);
        _lastFulfilledProductId.clear();
        _lastFulfilment.reset();
        co_return result;
    }
    // The store reported success but no grant for this product was noted here, so the purchase
    // counts as done with nothing to list.
    co_return ArkPackagePurchaseResult{.Success = true, .WasExchanged = false, .Rewards = {}, .GrantedModuleIds = {}};
}

ArkPackagePurchaseResult ArkPackageService::FulfilSkip(const ArkPackageConfig& row)
{
    // A delivery that comes again is answered with success and empty lists, so it is settled
    // without a second payout.
    if (IsSkipPurchased(row))
        return {.Success = true, .WasExchanged = false, .Rewards = {}, .GrantedModuleIds = {}};
    const auto target = TargetStage(row);
    if (target < 1)
    {
        DevLog::LogError(
            "[Ark] 스킵 목표 스테이지가 없어 지급하지 못했다 divisor=" + std::to_string(row.SkipStageDivisor) +
            " prev=" + std::to_string(Record().PrevSeasonHighestClearedStage));
        Toast(LocalizationKeys::ToastArkPackageNotVisible);
        return ArkPackagePurchaseResult::Failure();
    }
    // Taken before CommitClear is given the target. Read afterwards, the base could already stand
    // at the target, and the stage rewards would be missing from the sums.
    const auto base = BaseStage();
    auto sums = CollectSkipRewards(row, base, target);
    if (!sums)
    {
        Toast(LocalizationKeys::ToastArkPackageStageDataMissing);
        return ArkPackagePurchaseResult::Failure();
    }
    // The mark is saved before anything is paid; with a season limit set, a repeated delivery then
    // stops at the first test.
    Record().HasPurchasedSkipPackage = true;
    Save();
    // A player already at or past the target has no stage to commit and gets the package's own
    // rewards alone.
    if (base < target)
        _progress.CommitClear(target);
    bool exchanged = false;
    // The result lists the rewards after substitution, since these are what the granter is given,
    // and not the sums collected above.
    auto granted = _substitutor.Substitute(std::move(*sums), &exchanged);
    _granter.GrantAll(ArkRewardLists::Sum(granted));
    return {.Success = true, .WasExchanged = exchanged, .Rewards = std::move(granted), .GrantedModuleIds = {}};
}

// Grants the modules of the saved choice, and the season mark is written before the first of them.
// Count, repeats, table rows and the season date are tested again, but the offer's end is not, so
// a purchase finished after the offer closed is still delivered.
ArkPackagePurchaseResult ArkPackageService::FulfilModules(const ArkPackageConfig& row)
{
    if (IsBoughtThisSeason(row))
        return {.Success = true, .WasExchanged = false, .Rewards = {}, .GrantedModuleIds = {}};
    // A copy, so the loops below do not walk a list inside the live record while modules are being
    // granted.
    const auto choice = Record().PendingModulePackageSelection;
    if (row.ModuleSelectCount < 1 || static_cast<std::int32_t>(choice.size()) != row.ModuleSelectCount)
    {
        DevLog::LogError("[Ark] 모듈 선택 개수가 맞지 않아 지급하지 않는다 selected=" + std::to_string(choice.size()) +
                         " required=" + std::to_string(row.ModuleSelectCount));
        Toast(LocalizationKeys::ToastArkPackageGrantFailed);
        return ArkPackagePurchaseResult::Failure();
    }
    // The whole choice is tested before the first grant, so one bad id stops all of it: {4, 4}
    // ends at i = 1 as a repeat. An id that passes continues the loop; one that does not falls
    // through to the toast.
    for (std::size_t i = 0; i < choice.size(); ++i)
    {
        const auto id = choice[i];
        const bool repeated = std::find(choice.begin(), choice.begin() + static_cast<std::ptrdiff_t>(i), id) !=
                              choice.begin() + static_cast<std::ptrdiff_t>(i);
        if (repeated)
            DevLog::LogError("[Ark] 모듈 " + std::to_string(id) + " 이 중복 선택되어 지급하지 않는다.");
        else if (!FindModule(id))
            DevLog::LogError("[Ark] 모듈 " + std::to_string(id) + " 의 정의가 없어 지급하지 않는다.");
        else
            continue;
        Toast(LocalizationKeys::ToastArkPackageGrantFailed);
        return ArkPackagePurchaseResult::Failure();
    }
    auto& record = Record();
    if (record.LastSeasonStartDate.empty())
    {
        DevLog::LogError("[Ark] 시즌 식별자가 없어 모듈 선택 패키지를 지급하지 않는다.");
        Toast(LocalizationKeys::ToastArkPackageGrantFailed);
        return ArkPackagePurchaseResult::Failure();
    }
    // IsBoughtThisSeason compares this field with the season date, so from here on the package
    // counts as bought. The save comes ahead of the grants, so a repeated delivery does not grant
    // again.
    record.LastModulePackagePurchaseSeasonId = record.LastSeasonStartDate;
    record.LastModulePackagePurchaseUtcBinary = ArkUtcTime::ToBinary(Now());
    record.LastModulePackagePurchasedModuleIds = choice;
    Save();
    ArkPackagePurchaseResult result{.Success = true, .WasExchanged = false, .Rewards = {}, .GrantedModuleIds = {}};
    for (auto id : choice)
    {
        // A module banned since it was chosen is still granted: it was paid for.
        if (!_modules.IsOwned(id))
            _modules.GrantModule(id);
        // Listed even if it was owned already, so the result names the whole choice.
        result.GrantedModuleIds.push_back(id);
    }
    Record().PendingModulePackageSelection.clear();
    Save();
    return result;
}

// Finds the package by its store product and fulfils it without asking whether the offer is still
// visible, because the purchase has been made. The return value tells the reward handler whether
// the delivery succeeded.
bool ArkPackageService::GrantPurchasedProduct(const std::string& productId)
{
    // An empty id has to match nothing, since a row without a product id would compare equal to
    // it.
    const auto row = std::ranges::find_if(_rows, [&productId](const ArkPackageConfig& candidate) {
        return !productId.empty() && candidate.IapProductId == productId;
    });
    if (row == _rows.end())
    {
        DevLog::LogError("[Ark] 패키지 상품 ID 를 찾지 못해 지급하지 못했다. productId=" + productId);
        Toast(LocalizationKeys::ToastArkPackageGrantFailed);
        return false;
    }
    ArkPackagePurchaseResult result;
    if (row->PackageType == ArkPackageType::Skip)
        result = FulfilSkip(*row);
    else if (row->PackageType == ArkPackageType::ModuleSelect)
        result = FulfilModules(*row);
    else
    {
        DevLog::LogError("[Ark] 알 수 없는 패키지 종류라 지급하지 못했다 id=" + std::to_string(row->Id) +
                         " type=" + Engine::EnumToString(row->PackageType));
        Toast(LocalizationKeys::ToastArkPackageGrantFailed);
        result = ArkPackagePurchaseResult::Failure();
    }
    // Kept for a failure as well, so that PurchaseAsync returns that failure instead of its plain
    // success.
    _lastFulfilledProductId = productId;
    _lastFulfilment = result;
    if (!result.Success)
        return false;
    Toast(LocalizationKeys::ToastArkPackagePurchaseComplete);
    // Done after the fulfilment has changed the record, so the dot and the listeners see the
    // package as bought.
    UpdateRedDot();
    _stateChanged.Invoke();
    return true;
}

void ArkPackageService::Toast(std::string_view key) const
{
    _toasts.Show(_localization.Get(key), ToastDuration);
}

void ArkPackageService::Toast(std::string_view key, std::int32_t argument) const
{
    const std::array<Engine::FormatArg, 1> arguments{argument};
    _toasts.Show(_localization.Get(key, arguments), ToastDuration);
}

} // namespace Quellmark::Modes
