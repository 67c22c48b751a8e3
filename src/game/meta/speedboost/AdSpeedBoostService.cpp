/*
 * Gives a timed speed boost for watching a rewarded ad, at most once a UTC day. The saved
 * activation time is the source of truth: the remaining seconds are worked out from it and the
 * clock at start and on each tick, so time spent with the game closed counts too. Activate and
 * EndBoost change the record, the remaining seconds and the game's speed limit together.
 * Initialize has to run after construction, since it restores a saved boost and starts the
 * ticking.
 */
#include "game/meta/speedboost/AdSpeedBoostService.h"

#include "framework/services/IDataService.h"
#include "framework/services/ITickService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IAdService.h"
#include "game/contracts/IToastService.h"
#include "game/data/records/PurchaseRecords.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/time/IGameTimeService.h"

namespace Quellmark {

namespace {

constexpr float ToastDuration = 1.0f;

} // namespace

// Loads the record but starts nothing: until Initialize runs, a boost saved earlier counts as
// inactive.
AdSpeedBoostService::AdSpeedBoostService(Tavrik::Services::IDataService& data,
                                         const Tavrik::Services::ITimeService& time,
                                         Tavrik::Services::ITickService& tick, IGameTimeService& gameTime,
                                         Contracts::IAdService& ads, Contracts::IToastService& toasts,
                                         const ILocalizationService& localization)
    : _data(data)
    , _time(time)
    , _tick(tick)
    , _gameTime(gameTime)
    , _ads(ads)
    , _toasts(toasts)
    , _localization(localization)
    , _record(data.LoadData<AdSpeedBoostData>())
{}

// The tick skips the subscription once its owner is gone; the tick service may be gone first.
AdSpeedBoostService::~AdSpeedBoostService()
{
    _lifetime.End();
}

void AdSpeedBoostService::Initialize()
{
    if (!_record->ActivatedAtUtc.empty())
    {
        const auto parsed = Engine::DateTime::TryParseIso(_record->ActivatedAtUtc);
        if (parsed)
        {
            // The clock used here is UTC, so a local time is converted first; any other kind is
            // taken as UTC already.
            _activatedAt = parsed->Kind() == Engine::DateTimeKind::Local ? parsed->ToUniversalTime() : *parsed;
            UpdateRemaining();
        }
        else
            _record->ActivatedAtUtc.clear();
    }
    // A second Initialize rereads the record but must not subscribe a second time.
    if (!_subscribed)
    {
        _tick.SubscribeOnUpdate({this, &AdSpeedBoostService::OnTick}, 1.0f, false, true);
        _subscribed = true;
    }
    // Needed for a boost that is resumed. If it ran out while the game was closed, UpdateRemaining
    // has ended it and EndBoost has refreshed the limit already.
    if (IsBoostActive())
        _gameTime.RefreshSpeedLimit();
}

bool AdSpeedBoostService::IsBoostActive() const
{
    return _remainingSeconds.Value() > 0.0f;
}

// Step 0 is the normal speed and adds nothing, so this service raises the limit only while the
// boost runs.
std::int32_t AdSpeedBoostService::MaxSpeedStepIndex() const
{
    return IsBoostActive() ? BoostSpeedStepIndex : 0;
}

// The date of the last activation is all that is recorded, not a count, so the answer is the full
// limit or nothing.
std::int32_t AdSpeedBoostService::RemainingCountToday() const
{
    return CanActivateToday() ? DailyLimitConst : 0;
}

// A player who may already use the boosted speed for another reason has nothing to gain from the
// ad. A running boost raises that limit itself, so it is tested first to keep the offer in view
// meanwhile.
bool AdSpeedBoostService::IsOfferable() const
{
    return IsBoostActive() || _gameTime.MaxAllowedStepIndex() < BoostSpeedStepIndex;
}

bool AdSpeedBoostService::HasPendingExpiredMembershipPopup() const
{
    return _record->PendingMembershipPopup;
}

void AdSpeedBoostService::ConsumeExpiredMembershipPopup()
{
    if (!_record->PendingMembershipPopup)
        return;
    _record->PendingMembershipPopup = false;
    Save();
}

// Compares date texts made with one format from UTC time, so the day turns at midnight UTC and not
// at the player's midnight.
bool AdSpeedBoostService::CanActivateToday() const
{
    return _record->LastActivatedDate != TodayText();
}

Engine::Task<bool> AdSpeedBoostService::TryWatchAdAndActivateAsync()
{
    if (!IsOfferable())
        co_return false;
    if (!CanActivateToday())
    {
        Toast(LocalizationKeys::ToastAdSpeedBoostDailyLimit);
        co_return false;
    }
    // The day's use is not spent until the ad is earned: an ad broken off returns false, leaves
    // the record alone and can be tried again.
    const bool earned = co_await _ads.ShowRewardedAdAsync(std::string(Placement));
    if (!earned)
    {
        Toast(LocalizationKeys::ToastAdSpeedBoostAdUnfinished);
        co_return false;
    }
    Activate();
    Toast(LocalizationKeys::ToastAdSpeedBoostActivated);
    co_return true;
}

// Without an activation time there is nothing to count down, so an expired boost is ended once and
// not again on each tick.
void AdSpeedBoostService::OnTick(float)
{
    if (_activatedAt)
        UpdateRemaining();
}

void AdSpeedBoostService::UpdateRemaining()
{
    const double elapsed = static_cast<double>((_time.DateTimeUtcNow() - *_activatedAt).Ticks()) /
                           static_cast<double>(Engine::TimeSpan::TicksPerSecond);
    // After 90 seconds the rest is the full duration less 90. It is computed afresh each time, so
    // uneven or missed ticks add no error.
    const double remaining = DurationSecondsConst - elapsed;
    if (remaining <= 0.0)
    {
        EndBoost();
        return;
    }
    _remainingSeconds.SetValue(static_cast<float>(remaining));
}

// Sets the remaining time to zero before refreshing the limit, so MaxSpeedStepIndex already
// answers 0 if it is asked during that call. The popup flag is saved as well, so the notice
// outlives a restart until it is consumed.
void AdSpeedBoostService::EndBoost()
{
    _activatedAt.reset();
    _remainingSeconds.SetValue(0.0f);
    _record->ActivatedAtUtc.clear();
    _record->PendingMembershipPopup = true;
    Save();
    // A running battle keeps the limit it began with; the next one starts at the normal speed.
    _gameTime.RefreshSpeedLimit();
}

// One reading of the clock serves both stamps, so the day and the start time cannot fall on
// different sides of midnight. The remaining seconds are set before the promotion, which would
// otherwise still find the boost inactive.
void AdSpeedBoostService::Activate()
{
    const Engine::DateTime now = _time.DateTimeUtcNow();
    _activatedAt = now;
    _record->LastActivatedDate = now.ToString(DateFormat);
    _record->ActivatedAtUtc = now.ToString("O");
    Save();
    _remainingSeconds.SetValue(static_cast<float>(DurationSecondsConst));
    _gameTime.PromoteToMaxAllowed();
}

// Names just the record's type, so changes have to be made in place on the record that LoadData
// returned.
void AdSpeedBoostService::Save()
{
    _data.SaveData<AdSpeedBoostData>();
}

void AdSpeedBoostService::Toast(std::string_view key)
{
    _toasts.Show(_localization.Get(key), ToastDuration);
}

std::string AdSpeedBoostService::TodayText() const
{
    return _time.DateTimeUtcNow().ToString(DateFormat);
}

} // namespace Quellmark
