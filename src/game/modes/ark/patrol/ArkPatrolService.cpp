/*
 * Turns elapsed UTC time into Ark currencies along two paths: whole hours since the last claim,
 * and charges that are paid out one at a time after a rewarded ad. The lasting state sits in the
 * Ark progress record, which both paths reach through Record() and write back with Save().
 * InitializeForSeason has to come first: until it sets the initialised flag no time accumulates,
 * no charge refills and both claims are refused. Each claim runs the shared checks, prices the
 * reward with BuildRewards and pays through Grant; one moves the accumulation clock, the other
 * spends a charge.
 */
#include "game/modes/ark/patrol/ArkPatrolService.h"

#include "engine/core/Numbers.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IAdService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/contracts/modes/IArkRewardSubstitutor.h"
#include "game/contracts/modes/IArkScheduleService.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/records/ArkProgressData.h"
#include "game/data/rewards/WalletRewardCommandDispatcher.h"
#include "game/modes/ark/ArkRewardLists.h"
#include "game/modes/ark/ArkServiceSupport.h"
#include "game/modes/ark/ArkUtcTime.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>
#include <cmath>

namespace Quellmark::Modes {

using ArkServiceSupport::BusyFlag;
using ArkServiceSupport::Required;

using Data::Ark::ArkProgressData;

ArkPatrolService::ArkPatrolService(const ArkPatrolServiceDependencies& dependencies)
    : _configs(Required(dependencies.ConfigsProvider, "configsProvider"))
    , _data(Required(dependencies.DataService, "dataService"))
    , _time(Required(dependencies.TimeService, "timeService"))
    , _schedule(Required(dependencies.ScheduleService, "scheduleService"))
    , _modules(Required(dependencies.ModuleService, "moduleService"))
    , _walletCommands(Required(dependencies.WalletCommands, "walletCommandService"))
    , _arkWalletCommands(Required(dependencies.ArkWalletCommands, "arkWalletCommandService"))
    , _ads(Required(dependencies.AdService, "adService"))
    , _substitutor(Required(dependencies.RewardSubstitutor, "rewardSubstitutor"))
    , _toasts(Required(dependencies.ToastService, "toastService"))
    , _localization(Required(dependencies.LocalizationService, "localizationService"))
    , _redDots(Required(dependencies.RedDotService, "redDotService"))
    , _isAdRemoved(dependencies.IsAdRemoved)
{
    // Comes after the whole initialiser list because it reads the record, the schedule and the
    // clock, so the dot matches the stored progress from the start.
    RefreshRedDot();
}

ArkPatrolService::~ArkPatrolService()
{
    // Ended in the body, before the members are destroyed, so a holder of the token sees the end
    // while the object is still whole.
    _lifetime.End();
}

// Hands out a mutable reference even from const methods; whoever changes the record through it
// must also see to the Save().
ArkProgressData& ArkPatrolService::Record() const
{
    return *DataServiceExtensions::GetOrLoadData<ArkProgressData>(_data);
}

void ArkPatrolService::Save() const
{
    _data.SaveData<ArkProgressData>();
}

Engine::DateTime ArkPatrolService::Now() const
{
    return _time.DateTimeUtcNow().WithKind(Engine::DateTimeKind::Utc);
}

const std::vector<ArkPatrolConfig>& ArkPatrolService::Rows() const
{
    // Read on first use and then kept for the life of the service. An empty table is kept too,
    // since the optional is filled either way.
    if (!_rows)
        _rows = Contracts::SafeConfigs<ArkPatrolConfig>(_configs);
    return *_rows;
}

std::int32_t ArkPatrolService::MaxFastCharges() const
{
    const auto extra =
        _modules.TryGetActiveModuleEffectValue(ArkModuleEffectType::PatrolBonus, PatrolMaxChargeBonusIndex);
    const auto bonus = extra ? Engine::RoundToInt(*extra) : 0;
    // A bonus of 2 gives 6 charges; a missing, zero or negative one leaves 4. The cap follows the
    // active modules, so it can drop below the charges already held.
    return bonus >= 1 ? Engine::SaturatingAdd(MaxFastChargesValue, bonus) : MaxFastChargesValue;
}

float ArkPatrolService::FastChargeIntervalHours() const
{
    const auto reduction =
        _modules.TryGetActiveModuleEffectValue(ArkModuleEffectType::PatrolBonus, PatrolCooldownReductionIndex);
    if (!reduction || *reduction <= 0.0f)
        return FastChargeIntervalHoursValue;
    // The effect is a percentage: 25 gives 0.75 * 6 = 4.5 hours. At 100 or more the product is
    // zero or negative, and the floor keeps the division in UpdateFastCharges valid.
    return std::max((1.0f - *reduction / 100.0f) * FastChargeIntervalHoursValue, MinFastChargeIntervalHours);
}

Engine::TimeSpan ArkPatrolService::ChargeInterval() const
{
    return Engine::TimeSpan::FromHours(static_cast<double>(FastChargeIntervalHours()));
}

bool ArkPatrolService::IsFastAdRequired() const
{
    // The first test also guards the call, since invoking an empty std::function throws.
    return !_isAdRemoved || !_isAdRemoved();
}

Engine::TimeSpan ArkPatrolService::AccumulatedTime(Engine::DateTime now) const
{
    const auto& record = Record();
    if (!record.IsPatrolInitialized || record.LastPatrolCheckUtcBinary == 0)
        return Engine::TimeSpan::Zero();
    const auto elapsed = now - ArkUtcTime::FromBinary(record.LastPatrolCheckUtcBinary);
    // A device clock set back behind the start yields zero, not a negative time that would reach
    // the hour count.
    if (elapsed <= Engine::TimeSpan::Zero())
        return Engine::TimeSpan::Zero();
    return std::min(elapsed, Engine::TimeSpan(MaxAccumulationHoursValue, 0, 0));
}

bool ArkPatrolService::HasClaimableRewards() const
{
    const auto& record = Record();
    // Integer division counts only finished hours: 59 minutes give 0 and leave the dot off.
    return _schedule.IsActive() && record.IsPatrolInitialized && record.MaxClearedStage > 0 &&
           AccumulatedTime(Now()).Ticks() / Engine::TimeSpan::TicksPerHour >= RewardIntervalHours;
}

void ArkPatrolService::InitializeForSeason(Engine::DateTime seasonStartUtc)
{
    auto& record = Record();
    // A repeated call for a running season changes nothing; the clocks start anew only once the
    // flag in the record is false again.
    if (seasonStartUtc.Ticks() == 0 || record.IsPatrolInitialized)
        return;
    const auto start = ArkUtcTime::ToBinary(seasonStartUtc.ToUniversalTime());
    record.LastPatrolCheckUtcBinary = start;
    record.IsPatrolInitialized = true;
    record.FastPatrolCharges = 0;
    record.LastFastPatrolChargeUtcBinary = start;
    // Needs the flag and the charge clock set above, or it would return early. A player who
    // arrives 13 hours into the season at a 6 hour interval gets 2 charges at once and has 1 hour
    // towards the third.
    UpdateFastCharges(Now());
    Save();
    RefreshRedDot();
}

// Returns true when the record changed and needs saving, which includes the case where only the
// start was set and no charge was added. Saving is left to the caller.
bool ArkPatrolService::UpdateFastCharges(Engine::DateTime now)
{
    auto& record = Record();
    const auto cap = MaxFastCharges();
    // At or above the cap the start stays where it is, and charges above a lowered cap are kept.
    // SpendCharge restarts the clock later.
    if (!record.IsPatrolInitialized || record.FastPatrolCharges >= cap)
        return false;
    if (record.LastFastPatrolChargeUtcBinary == 0)
    {
        record.LastFastPatrolChargeUtcBinary = ArkUtcTime::ToBinary(now);
        return true;
    }
    const auto start = ArkUtcTime::FromBinary(record.LastFastPatrolChargeUtcBinary);
    const double interval = FastChargeIntervalHours();
    const double elapsedHours =
        static_cast<double>((now - start).Ticks()) / static_cast<double>(Engine::TimeSpan::TicksPerHour);
    if (elapsedHours < interval)
        return false;
    // 20 hours at a 6 hour interval make 3 steps; the start then moves on by 18 hours, so the
    // remaining 2 count towards the next charge.
    const auto steps = Engine::ToInt32Saturating(std::floor(elapsedHours / interval));
    if (steps < 1)
        return false;
    record.FastPatrolCharges = std::min(Engine::SaturatingAdd(record.FastPatrolCharges, steps), cap);
    // The start moves on by every interval that passed, also those the cap cut off.
    record.LastFastPatrolChargeUtcBinary =
        ArkUtcTime::ToBinary(start + Engine::TimeSpan::FromHours(static_cast<double>(steps) * interval));
    return true;
}

Engine::TimeSpan ArkPatrolService::TimeUntilNextCharge(Engine::DateTime now) const
{
    const auto& record = Record();
    // Zero stands for a full stock or a clock not yet started, so it does not by itself mean that
    // a charge is due.
    if (record.FastPatrolCharges >= MaxFastCharges() || record.LastFastPatrolChargeUtcBinary == 0)
        return Engine::TimeSpan::Zero();
    const auto left = ArkUtcTime::FromBinary(record.LastFastPatrolChargeUtcBinary) + ChargeInterval() - now;
    return left > Engine::TimeSpan::Zero() ? left : Engine::TimeSpan::Zero();
}

ArkPatrolStatus ArkPatrolService::GetStatus()
{
    const auto now = Now();
    // Refills before anything is read, so the charges and the countdown below agree on the same
    // moment. This getter can therefore write the record.
    if (UpdateFastCharges(now))
        Save();
    const auto& record = Record();
    const auto accumulated = AccumulatedTime(now);
    return {.IsSeasonActive = _schedule.IsActive(),
            .IsInitialized = record.IsPatrolInitialized,
            .MaxClearedStage = record.MaxClearedStage,
            .AccumulatedTime = accumulated,
            .AccumulatedHours = static_cast<std::int32_t>(accumulated.Ticks() / Engine::TimeSpan::TicksPerHour),
            .FastCharges = record.FastPatrolCharges,
            .MaxFastCharges = MaxFastCharges(),
            .TimeUntilNextCharge = TimeUntilNextCharge(now),
            .RewardIntervalHours = RewardIntervalHours};
}

std::vector<ArkGrantedReward> ArkPatrolService::BuildRewards(ArkPatrolType type, std::int32_t multiplier,
                                                             std::int32_t stage) const
{
    std::vector<ArkGrantedReward> rewards;
    if (multiplier <= 0 || stage <= 0)
        return rewards;
    for (const auto& row : Rows())
    {
        if (row.PatrolType != type)
            continue;
        auto perStep = row.BaseAmount;
        // An interval below 1 means a flat amount and also avoids dividing by zero. With base 10,
        // increase 2 and interval 5, stage 12 pays 10 + 2 * (11 / 5) = 14 a step, and 3 hours pay
        // 42.
        if (row.StageIncreaseInterval >= 1)
            perStep = Engine::SaturatingAdd(
                perStep, Engine::SaturatingMul(row.IncreaseAmount, (stage - 1) / row.StageIncreaseInterval));
        const auto amount = Engine::SaturatingMul(multiplier, perStep);
        const auto rewardType = ArkRewardLists::RewardTypeOf(row.CurrencyType);
        // Rows without a reward type or a positive amount are left out, so an empty list tells the
        // callers that there is nothing to pay.
        if (amount <= 0 || !rewardType)
            continue;
        // Rows that pay the same type are summed into one line, placed where the type first
        // appeared.
        auto line = std::ranges::find(rewards, *rewardType, &ArkGrantedReward::Type);
        if (line == rewards.end())
            rewards.push_back({*rewardType, amount});
        else
            line->Amount = Engine::SaturatingAdd(line->Amount, amount);
    }
    return rewards;
}

std::vector<ArkGrantedReward> ArkPatrolService::CalculateAccumulatedRewards() const
{
    const auto hours = static_cast<std::int32_t>(AccumulatedTime(Now()).Ticks() / Engine::TimeSpan::TicksPerHour);
    return BuildRewards(ArkPatrolType::Normal, hours, Record().MaxClearedStage);
}

std::vector<ArkGrantedReward> ArkPatrolService::CalculateHourlyRewards() const
{
    return BuildRewards(ArkPatrolType::Normal, RewardIntervalHours, Record().MaxClearedStage);
}

bool ArkPatrolService::PassesCommonChecks() const
{
    const auto& record = Record();
    if (!_schedule.IsActive())
        Toast(LocalizationKeys::ToastArkSeasonEnded);
    else if (record.MaxClearedStage < 1)
        Toast(LocalizationKeys::UiArkPatrolNeedClear);
    else if (!record.IsPatrolInitialized)
        Toast(LocalizationKeys::ToastRewardLocked);
    else
        return true;
    return false;
}

ArkPatrolClaimResult ArkPatrolService::ClaimAccumulated()
{
    if (!PassesCommonChecks())
        return ArkPatrolClaimResult::Failure(false);
    // One reading serves both the hours paid and the new start, so no time slips between them.
    const auto now = Now();
    const auto hours = static_cast<std::int32_t>(AccumulatedTime(now).Ticks() / Engine::TimeSpan::TicksPerHour);
    auto& record = Record();
    auto rewards = hours >= 1 ? BuildRewards(ArkPatrolType::Normal, hours, record.MaxClearedStage)
                              : std::vector<ArkGrantedReward>{};
    // Leaves before the clock is moved: a claim after 40 minutes fails and those minutes keep
    // counting.
    if (rewards.empty())
    {
        Toast(LocalizationKeys::ToastRewardLocked);
        return ArkPatrolClaimResult::Failure(false);
    }
    // The unpaid part of an hour, and anything past the cap, is dropped.
    record.LastPatrolCheckUtcBinary = ArkUtcTime::ToBinary(now);
    auto result = Grant(std::move(rewards), false);
    Save();
    RefreshRedDot();
    return result;
}

Engine::Task<ArkPatrolClaimResult> ArkPatrolService::ExecuteFastAsync()
{
    if (_isFastRunning || !PassesCommonChecks())
        co_return ArkPatrolClaimResult::Failure(true);
    // Lives in the coroutine's frame across the ad, so a second call made meanwhile is turned away
    // above, without a toast.
    BusyFlag running(_isFastRunning);
    if (UpdateFastCharges(Now()))
        Save();
    // Tested before the ad, so nobody watches one with no charge or no reward behind it.
    if (Record().FastPatrolCharges < 1 || BuildRewards(ArkPatrolType::Fast, 1, Record().MaxClearedStage).empty())
    {
        Toast(LocalizationKeys::ToastRewardLocked);
        co_return ArkPatrolClaimResult::Failure(true);
    }
    if (!co_await _ads.ShowRewardedAdAsync(std::string(AdPlacement)))
    {
        Toast(LocalizationKeys::ToastGameOverAdFail);
        co_return ArkPatrolClaimResult::Failure(true);
    }
    // The season may have reset, or the charge been spent elsewhere, while the ad played.
    const auto now = Now();
    const bool refilled = UpdateFastCharges(now);
    auto rewards = BuildRewards(ArkPatrolType::Fast, 1, Record().MaxClearedStage);
    if (Record().FastPatrolCharges < 1 || rewards.empty())
    {
        // The refill already changed the record, and this exit would otherwise skip its save.
        if (refilled)
            Save();
        Toast(LocalizationKeys::ToastRewardLocked);
        co_return ArkPatrolClaimResult::Failure(true);
    }
    // Nothing is awaited between the second check and the save, so no other call can take the
    // charge in between.
    SpendCharge(now);
    auto result = Grant(std::move(rewards), true);
    Save();
    co_return result;
}

// Expects at least one charge and a refill already done for the same time; the caller saves.
void ArkPatrolService::SpendCharge(Engine::DateTime now)
{
    auto& record = Record();
    const auto cap = MaxFastCharges();
    // Read before the charge is taken. Going from 4 of 4 to 3 starts the clock now, as the old
    // start would refill the charge at once; going from 3 to 2 keeps the progress of the running
    // interval.
    const bool wasFull = record.FastPatrolCharges >= cap;
    record.FastPatrolCharges -= 1;
    // A full stock ran no recharge: it starts with this spend.
    if ((wasFull || record.LastFastPatrolChargeUtcBinary == 0) && record.FastPatrolCharges < cap)
        record.LastFastPatrolChargeUtcBinary = ArkUtcTime::ToBinary(now);
}

ArkPatrolClaimResult ArkPatrolService::Grant(std::vector<ArkGrantedReward> rewards, bool isFast)
{
    bool exchanged = false;
    // Runs before the payout, so the wallets and the result both show the exchanged lines, not
    // those BuildRewards priced.
    const auto substituted = _substitutor.Substitute(std::move(rewards), &exchanged);
    ArkPatrolClaimResult result{.Success = true, .IsFast = isFast, .GrantedRewards = {}, .WasExchanged = exchanged};
    // Only lines the dispatcher accepted are reported as granted. Moving clocks, spending charges
    // and saving stay with the callers.
    for (const auto& line : substituted)
        if (line.Amount > 0 &&
            WalletRewardCommandDispatcher::TryGrant(_walletCommands, &_arkWalletCommands, line.Type, line.Amount))
            result.GrantedRewards.push_back(line);
    return result;
}

void ArkPatrolService::RefreshRedDot()
{
    // Computed only when called: an hour that passes does not light the dot until the next
    // refresh. Fast patrols leave it alone because it reflects accumulated hours, not charges.
    _redDots.SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_Ark_Patrol), HasClaimableRewards() ? 1 : 0);
}

void ArkPatrolService::Toast(std::string_view key) const
{
    _toasts.Show(_localization.Get(key), ToastDuration);
}

} // namespace Quellmark::Modes
