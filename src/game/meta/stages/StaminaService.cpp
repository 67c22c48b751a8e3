/*
 * Keeps the player's stamina moving: a periodic tick credits what time has regained and publishes
 * two countdowns, while callers spend stamina, refill it or ask when it will be full. The model
 * holds the amount, the recovery anchor and the daily counters; the service itself remembers
 * little more than the last countdown it published. Each recharge first applies a due daily reset,
 * then checks its limit, then runs its commands and records the usage last. The package purchase
 * goes to the in-app purchase service, which is looked up at the time of the call.
 */
#include "game/meta/stages/StaminaService.h"

#include "framework/services/ITickService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/IToastService.h"
#include "game/data/commands/ProfileCommands.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/WalletModel.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/store/StorePurchase.h"

#include <algorithm>
#include <cmath>

namespace Quellmark {

namespace {

constexpr float ToastDuration = 1.0f;

// Signed and fractional: the result is negative when the second time is earlier, and half a second
// gives 0.5 because the division is done in doubles.
double SecondsBetween(Engine::DateTime from, Engine::DateTime to)
{
    return static_cast<double>(to.Ticks() - from.Ticks()) / static_cast<double>(Engine::TimeSpan::TicksPerSecond);
}

} // namespace

StaminaService::StaminaService(StaminaModel& model, const StaminaConfig& config,
                               Commands<StaminaModel>& staminaCommands, Commands<WalletModel>& walletCommands,
                               IWalletModel& wallet, Tavrik::Services::ITickService& tick,
                               const Tavrik::Services::ITimeService& time, Contracts::IToastService& toastService,
                               const ILocalizationService& localization)
    : _model(model)
    , _config(config)
    , _staminaCommands(staminaCommands)
    , _walletCommands(walletCommands)
    , _wallet(wallet)
    , _tick(tick)
    , _time(time)
    , _toastService(toastService)
    , _localization(localization)
{
    // Subscribed in the body, after every reference is set, because a tick uses the model, the
    // clock and the commands.
    _tick.SubscribeOnUpdate({this, &StaminaService::OnTick}, 1.0f, false, true);
    _subscribed = true;
}

// The tick skips the subscription once its owner is gone, and the tick service may already be gone
// itself: a screen that still holds this service can outlive it at shutdown.
StaminaService::~StaminaService()
{
    _lifetime.End();
}

// Can be called repeatedly: the flag lets only the first call reach the tick service. The tick
// service must still be alive for that first call.
void StaminaService::Cleanup()
{
    if (!_subscribed)
        return;
    _subscribed = false;
    _tick.UnsubscribeAllOnUpdate(Engine::OwnerRef(this));
}

// Having exactly the cost is enough: with a cost of 5, a stamina of 5 is spent to 0 and 4 is
// refused. A refusal changes nothing and shows no toast, so telling the player is left to the
// caller.
bool StaminaService::TrySpendForBattle()
{
    if (_model.Current().Value() < _config.BattleCost)
        return false;
    _staminaCommands.ExecuteCommand(SpendStaminaCommand{.Amount = _config.BattleCost});
    return true;
}

void StaminaService::OnTick(float)
{
    RunRecoveryStep();
    RunDailyResetStep();
}

// Credits one stamina for each whole interval since the anchor, up to the maximum. With an
// interval of 300 seconds, 750 seconds elapsed, 10 stamina and a maximum of 30, two intervals have
// passed and the command adds 2.
void StaminaService::RunRecoveryStep()
{
    auto anchor = _model.GetLastRecoveryTime();
    auto interval = _config.RecoveryIntervalSeconds;
    // Full stamina, no anchor or an interval below one second all mean that nothing is counting
    // down, so the countdown reads 0. The interval check also keeps the division below away from
    // zero.
    if (_model.Current().Value() >= _config.MaxStamina || !anchor || interval < 1)
    {
        _model.RecoveryRemainingSeconds().SetValue(0.0f);
        return;
    }
    auto elapsed = SecondsBetween(*anchor, _time.DateTimeUtcNow());
    if (elapsed < interval)
    {
        _model.RecoveryRemainingSeconds().SetValue(static_cast<float>(interval - elapsed));
        return;
    }
    // Counted in 64 bits and capped before narrowing, so a very long absence cannot overflow the
    // 32-bit target.
    auto intervals = static_cast<std::int64_t>(std::floor(elapsed / interval));
    auto current = _model.Current().Value();
    auto target = static_cast<std::int32_t>(std::min<std::int64_t>(current + intervals, _config.MaxStamina));
    if (target > current)
        _staminaCommands.ExecuteCommand(AddStaminaCommand{.Amount = target - current});
    _model.ResetRecoveryTimestamp();
    // The amount is read again because the command above may just have filled it, and a full bar
    // shows no countdown.
    if (_model.Current().Value() < _config.MaxStamina)
        _model.RecoveryRemainingSeconds().SetValue(static_cast<float>(interval - std::fmod(elapsed, interval)));
    else
        _model.RecoveryRemainingSeconds().SetValue(0.0f);
}

// Publishes the countdown only when its whole second changes, which spares observers repeated
// updates. After 59.8 a value of 59.2 is skipped and 58.9 is published, with its fraction kept.
// The stored second starts at -1, so a first remaining time of 0 or more is published.
void StaminaService::RunDailyResetStep()
{
    _model.ApplyDailyResetIfNeeded();
    auto remaining = _model.CalculateDailyResetRemaining();
    auto whole = static_cast<std::int64_t>(std::floor(remaining));
    if (whole == _lastPublishedResetSeconds)
        return;
    _lastPublishedResetSeconds = whole;
    _model.DailyResetRemainingSeconds().SetValue(remaining);
}

// Grants the refill and counts the use; it does not play the ad, so callers come here once the ad
// has been earned.
bool StaminaService::TryAdRecharge()
{
    // Applied before the limit is read, so that uses from a day already over do not block this
    // one.
    _model.ApplyDailyResetIfNeeded();
    if (_model.AdRechargeRemainingCount().Value() == 0)
    {
        ShowToast(LocalizationKeys::ToastStaminaAdLimit);
        return false;
    }
    _staminaCommands.ExecuteCommand(AddStaminaCommand{.Amount = _config.AdRechargeAmount});
    _model.RecordAdRechargeUsage();
    return true;
}

// Both refusals come before the first command, so a failed recharge costs no gems and uses up no
// daily count.
bool StaminaService::TryDiamondRecharge()
{
    _model.ApplyDailyResetIfNeeded();
    // A daily maximum below 1 means no limit: the remaining count is then not looked at.
    if (_config.DiamondRechargeMaxPerDay >= 1 && _model.DiamondRechargeRemainingCount().Value() == 0)
    {
        ShowToast(LocalizationKeys::ToastStaminaDiamondLimit);
        return false;
    }
    // Held in a local so that the balance check and the spend use the same price, whatever the
    // model publishes in between. A balance equal to the price is enough.
    auto price = _model.DiamondRechargeCost().Value();
    if (_wallet.Gem().Value() < price)
    {
        ShowToast(LocalizationKeys::ToastDiamondInsufficient);
        return false;
    }
    _walletCommands.ExecuteCommand(SpendGemCommand{.Amount = price});
    _staminaCommands.ExecuteCommand(AddStaminaCommand{.Amount = _config.DiamondRechargeAmount});
    _model.RecordDiamondRechargeUsage();
    return true;
}

// Gives no time when stamina is already full. Otherwise it predicts from the anchor without
// changing the model, so it can be asked between ticks.
std::optional<Engine::DateTime> StaminaService::GetFullRecoveryTimeUtc() const
{
    auto current = _model.Current().Value();
    if (current >= _config.MaxStamina)
        return std::nullopt;
    auto now = _time.DateTimeUtcNow();
    auto interval = _config.RecoveryIntervalSeconds;
    // Without a usable interval there is nothing to wait for, and the divisions below would have
    // no valid divisor.
    if (interval < 1)
        return now;
    auto seconds = [](double value) { return Engine::TimeSpan::FromSeconds(value); };
    auto anchor = _model.GetLastRecoveryTime();
    // With no anchor the wait starts now: 20 missing stamina at 300 seconds each gives 6000
    // seconds.
    if (!anchor)
        return now + seconds(static_cast<double>(_config.MaxStamina - current) * interval);
    // A clock set back before the anchor counts as no time elapsed.
    auto elapsed = std::max(0.0, SecondsBetween(*anchor, now));
    auto reached =
        std::min<std::int64_t>(current + static_cast<std::int64_t>(std::floor(elapsed / interval)), _config.MaxStamina);
    // Enough time has passed to fill the bar, even though the tick has not credited it yet.
    if (reached >= _config.MaxStamina)
        return now;
    auto toNext = interval - std::fmod(elapsed, interval);
    if (toNext <= 0)
        toNext = interval;
    // The next point takes only the rest of its interval, and the others a full one each. With 10
    // of 30 stamina, an interval of 300 and 750 seconds elapsed, 12 are reached, the next is 150
    // away and 17 more take 5100, so 5250 in all.
    return now + seconds(toNext + static_cast<double>(_config.MaxStamina - reached - 1) * interval);
}

// True reports only that the purchase succeeded; no stamina is added here. The availability is
// refreshed first, so an offer that has ended since the last look is not bought.
Engine::Task<bool> StaminaService::TryPurchaseStaminaPackageAsync()
{
    _model.RefreshStaminaPackageAvailability();
    if (!_model.StaminaPackageAvailable().Value() || _config.IapProductId.empty())
        co_return false;
    auto iap = Tavrik::Services::MainInstaller::TryResolve<Contracts::IIapService>();
    // The shared pointer lives in the coroutine, which keeps the store alive until the purchase
    // ends. It is null when no store is bound.
    auto store = iap ? *iap : nullptr;
    auto result = co_await StorePurchase::BuyAsync(store.get(), _config.IapProductId, &_toastService, &_localization);
    co_return result.IsSuccess();
}

// Empty when the config names no product or no store is bound, so callers need to handle a missing
// price.
std::string StaminaService::GetStaminaPackageLocalizedPrice() const
{
    if (_config.IapProductId.empty())
        return {};
    auto iap = Tavrik::Services::MainInstaller::TryResolve<Contracts::IIapService>();
    if (!iap || !*iap)
        return {};
    return (*iap)->GetLocalizedPrice(_config.IapProductId);
}

void StaminaService::ShowToast(std::string_view key)
{
    _toastService.Show(_localization.Get(key), ToastDuration);
}

} // namespace Quellmark
