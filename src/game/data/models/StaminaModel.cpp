/*
 * Keeps stamina in a saved record and mirrors it in observable fields. The constructor fills a new
 * record or credits the time away, then loads the fields, and last checks for a new UTC day.
 * Afterwards the amount lives in the current field and reaches the record through Save or
 * SetInitialStamina, while the recharge counts are kept in the record and the fields show what is
 * left of them. Remaining times are computed from the clock on request, so a caller has to refresh
 * their fields.
 */
#include "game/data/models/StaminaModel.h"

#include "engine/core/Numbers.h"
#include "engine/core/Utf8.h"
#include "framework/services/IDataService.h"
#include "framework/services/ITimeService.h"
#include "game/data/records/AccountRecords.h"

#include <algorithm>
#include <cmath>

namespace Quellmark {
namespace {

constexpr double StaminaPackageCooldownHours = 24.0;

// A piece that is not a number is dropped and later prices move up: "50|x|100" gives 50 and 100.
std::vector<std::int32_t> ParseCostSteps(const std::string& text)
{
    std::vector<std::int32_t> steps;
    for (const auto& piece : Engine::Utf8::Split(text, "|"))
    {
        if (const auto value = Engine::TryParseInt32(Engine::Utf8::Trim(piece)))
            steps.push_back(*value);
    }
    return steps;
}

} // namespace

StaminaModel::StaminaModel(Tavrik::Services::IDataService& dataService, const StaminaConfig& config,
                           const Tavrik::Services::ITimeService& timeService, CapBonus capBonus)
    : _config(config)
    , _costSteps(ParseCostSteps(config.DiamondRechargeCostSteps))
    , _dataService(dataService)
    , _timeService(timeService)
    , _capBonus(std::move(capBonus))
    , _data(dataService.LoadData<StaminaData>())
{
    // An empty timestamp marks a record that has never been started: it gets the configured
    // maximum, without the cap bonus, and is saved at once. Otherwise the cap bonus is called
    // during construction, so whatever it reads must already exist.
    if (_data->LastRecoveryTimestamp.empty())
    {
        _data->CurrentStamina = _config.MaxStamina;
        _data->LastRecoveryTimestamp = WriteInstant(_timeService.DateTimeUtcNow());
        _dataService.SaveData<StaminaData>();
    }
    else
    {
        ApplyOfflineRecovery();
    }

    _current.Rebind(_data->CurrentStamina);
    _recoveryRemainingSeconds.Rebind(CalculateRecoveryRemaining());
    _dailyResetRemainingSeconds.Rebind(CalculateDailyResetRemaining());
    _adRechargeRemainingCount.Rebind(
        std::max(0, Engine::SaturatingSub(_config.AdRechargeMaxPerDay, _data->AdRechargeCountToday)));
    _diamondRechargeRemainingCount.Rebind(
        std::max(0, Engine::SaturatingSub(_config.DiamondRechargeMaxPerDay, _data->DiamondRechargeCountToday)));
    _diamondRechargeCost.Rebind(DiamondRechargeCostFor(_data->DiamondRechargeCountToday));
    _staminaPackageAvailable.Rebind(IsPackageAvailableNow());
    // Until this point HeldNow reads the record, because the current field is not loaded when the
    // recovery time is first calculated. The daily reset follows because it overwrites the
    // recharge fields set above.
    _built = true;

    ApplyDailyResetIfNeeded();
}

// The bonus is asked for on each call, so the cap can change while the game runs. A negative bonus
// counts as 0 and cannot lower the configured maximum.
std::int32_t StaminaModel::EffectiveMax() const
{
    const std::int32_t bonus = _capBonus ? std::max(0, _capBonus()) : 0;
    return Engine::SaturatingAdd(_config.MaxStamina, bonus);
}

bool StaminaModel::IsAdRechargeAvailable() const
{
    return _adRechargeRemainingCount.Value() > 0;
}

bool StaminaModel::IsDiamondRechargeAvailable() const
{
    // A limit below 1 means no limit. It has to be tested first, since the remaining count is then
    // 0 and would refuse the recharge.
    return _config.DiamondRechargeMaxPerDay < 1 || _diamondRechargeRemainingCount.Value() > 0;
}

void StaminaModel::RecordStaminaPackagePurchase()
{
    _data->LastStaminaPackagePurchaseUtc = WriteInstant(_timeService.DateTimeUtcNow());
    _dataService.SaveData<StaminaData>();
    _staminaPackageAvailable.SetValue(false);
}

// The field does not change by itself when the cooldown ends; it turns true again when this is
// called.
void StaminaModel::RefreshStaminaPackageAvailability()
{
    _staminaPackageAvailable.SetValue(IsPackageAvailableNow());
}

void StaminaModel::Save()
{
    _data->CurrentStamina = _current.Value();
    _dataService.SaveData<StaminaData>();
}

void StaminaModel::SetInitialStamina(std::int32_t amount)
{
    const std::int32_t value = std::max(amount, 0);
    _data->CurrentStamina = value;
    _current.SetValue(value);
    _dataService.SaveData<StaminaData>();
}

void StaminaModel::RecordAdRechargeUsage()
{
    _data->AdRechargeCountToday = Engine::SaturatingAdd(_data->AdRechargeCountToday, 1);
    _adRechargeRemainingCount.SetValue(
        std::max(0, Engine::SaturatingSub(_config.AdRechargeMaxPerDay, _data->AdRechargeCountToday)));
    _dataService.SaveData<StaminaData>();
}

void StaminaModel::RecordDiamondRechargeUsage()
{
    _data->DiamondRechargeCountToday = Engine::SaturatingAdd(_data->DiamondRechargeCountToday, 1);
    _diamondRechargeRemainingCount.SetValue(
        std::max(0, Engine::SaturatingSub(_config.DiamondRechargeMaxPerDay, _data->DiamondRechargeCountToday)));
    _diamondRechargeCost.SetValue(DiamondRechargeCostFor(_data->DiamondRechargeCountToday));
    _dataService.SaveData<StaminaData>();
}

void StaminaModel::ResetRecoveryTimestamp()
{
    _data->LastRecoveryTimestamp = WriteInstant(_timeService.DateTimeUtcNow());
}

bool StaminaModel::ApplyDailyResetIfNeeded()
{
    const Engine::DateTime today = _timeService.DateTimeUtcNow().Date();
    // The date kept in memory makes repeated checks on one day cheap. The saved date below covers
    // a restart, so reopening the game on the same day does not give the recharges back.
    if (today == _lastCheckedDate)
        return false;
    _lastCheckedDate = today;
    const std::string todayText = today.ToString("yyyy-MM-dd");
    if (_data->LastResetUtcDate == todayText)
        return false;

    _data->LastResetUtcDate = todayText;
    _data->AdRechargeCountToday = 0;
    _data->DiamondRechargeCountToday = 0;
    _adRechargeRemainingCount.SetValue(_config.AdRechargeMaxPerDay);
    _diamondRechargeRemainingCount.SetValue(_config.DiamondRechargeMaxPerDay);
    _diamondRechargeCost.SetValue(DiamondRechargeCostFor(0));
    _dataService.SaveData<StaminaData>();
    return true;
}

float StaminaModel::CalculateDailyResetRemaining() const
{
    const Engine::DateTime now = _timeService.DateTimeUtcNow();
    return static_cast<float>((now.Date().AddDays(1) - now).TotalSeconds());
}

// Time to the next point within the current interval: with an interval of 300 seconds and 700
// elapsed, 100 belong to the running interval and 200 remain. At or above the cap it is 0, and
// without a readable timestamp it is the full interval.
float StaminaModel::CalculateRecoveryRemaining() const
{
    if (HeldNow() >= EffectiveMax())
        return 0.0f;
    const auto last = GetLastRecoveryTime();
    const double interval = _config.RecoveryIntervalSeconds;
    if (!last || interval < 1.0)
        return static_cast<float>(std::max(0.0, interval));
    const double elapsed = (_timeService.DateTimeUtcNow() - *last).TotalSeconds();
    return static_cast<float>(interval - std::fmod(elapsed, interval));
}

std::optional<Engine::DateTime> StaminaModel::GetLastRecoveryTime() const
{
    return ParseInstant(_data->LastRecoveryTimestamp);
}

// The count is clamped to the list: with steps 50, 100 and 150, no recharges gives 50, and five
// give 150. An empty list gives a price of 0.
std::int32_t StaminaModel::DiamondRechargeCostFor(std::int32_t rechargesToday) const
{
    if (_costSteps.empty())
        return 0;
    const auto last = static_cast<std::int32_t>(_costSteps.size()) - 1;
    return _costSteps[static_cast<std::size_t>(std::min(std::max(rechargesToday, 0), last))];
}

std::optional<Engine::DateTime> StaminaModel::ParseInstant(const std::string& text)
{
    const auto parsed = Engine::DateTime::TryParseIso(text);
    if (!parsed)
        return std::nullopt;
    // An instant written with an offset comes back as local time; the rules compare UTC ticks.
    return parsed->Kind() == Engine::DateTimeKind::Unspecified ? parsed->WithKind(Engine::DateTimeKind::Utc)
                                                               : parsed->ToUniversalTime();
}

std::string StaminaModel::WriteInstant(Engine::DateTime instant)
{
    return instant.ToString("O");
}

// Credits whole intervals and keeps the rest. With an interval of 300 seconds and 700 elapsed, 2
// points are added and the timestamp is set to 100 seconds ago, so the started interval is not
// lost. A full stock, an unreadable timestamp or a clock that has not moved forward leaves the
// record unchanged.
void StaminaModel::ApplyOfflineRecovery()
{
    const auto last = GetLastRecoveryTime();
    if (_data->CurrentStamina >= EffectiveMax() || !last)
        return;
    const double elapsed = (_timeService.DateTimeUtcNow() - *last).TotalSeconds();
    if (elapsed <= 0.0)
        return;
    // Without a whole-second interval nothing can be counted; the record stays as it is.
    const double interval = _config.RecoveryIntervalSeconds;
    if (interval < 1.0)
        return;

    const std::int32_t gained = Engine::ToInt32Saturating(elapsed / interval);
    if (gained > 0)
        _data->CurrentStamina = std::min(Engine::SaturatingAdd(_data->CurrentStamina, gained), EffectiveMax());
    const double carried = std::fmod(elapsed, interval);
    _data->LastRecoveryTimestamp = WriteInstant(_timeService.DateTimeUtcNow().AddSeconds(-carried));
    _dataService.SaveData<StaminaData>();
}

// The cooldown runs from the moment of purchase, not by calendar day: bought at 20:00 UTC, the
// package returns at 20:00 UTC the next day. No readable purchase time counts as never bought.
bool StaminaModel::IsPackageAvailableNow() const
{
    const auto bought = ParseInstant(_data->LastStaminaPackagePurchaseUtc);
    if (!bought)
        return true;
    return (_timeService.DateTimeUtcNow() - *bought).TotalHours() >= StaminaPackageCooldownHours;
}

std::int32_t StaminaModel::HeldNow() const
{
    return _built ? _current.Value() : _data->CurrentStamina;
}

} // namespace Quellmark
