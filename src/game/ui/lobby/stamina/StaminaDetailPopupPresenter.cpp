/*
 * Shows the stamina offers and carries out the three ways to refill: an ad, gems and a bought
 * package. Changes in the model's observed values lead to Refresh methods that repaint the view,
 * while clicks go to the service, which does the refill. The ad and purchase sequences are
 * coroutines that the click handlers start without awaiting, each behind its own busy flag. After
 * a success the reward popup opens with the gained amounts.
 */
#include "game/ui/lobby/stamina/StaminaDetailPopupPresenter.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IAdService.h"
#include "game/contracts/IStaminaService.h"
#include "game/contracts/IToastService.h"
#include "game/data/models/StaminaModel.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/TimeFormatUtil.h"
#include "game/ui/kit/feedback/LoadingIndicatorService.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"
#include "game/ui/lobby/stamina/StaminaDetailPopupView.h"

#include "engine/async/Waits.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <cmath>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<StaminaDetailPopupPresenter> registrar;

std::string Times(std::int32_t amount)
{
    return "x" + Engine::FormatValue(amount, CurrencySpriteHelper::AmountFormat);
}

RewardItem Reward(StageRewardType type, std::int32_t amount)
{
    RewardItem item;
    item.Type = type;
    item.Amount = amount;
    return item;
}

// Shows what a refill or the package gave, and finishes once the player has closed it.
Engine::Task<> ShowRewardsAsync(std::shared_ptr<Tavrik::UiService::IUiService> ui, std::vector<RewardItem> rewards)
{
    // Without a UI service or a reward the task ends at once.
    if (!ui || rewards.empty())
        co_return;
    RewardPopupData data;
    data.Rewards = std::move(rewards);
    auto popup = co_await ui->OpenUiAsync<RewardPopupPresenter>(std::move(data));
    // The lambda holds its own copy of the popup handle; an empty one counts as closed, so the
    // wait cannot hang on it.
    co_await Engine::WaitUntil([popup] { return !popup || !popup->IsOpen(); });
}

} // namespace

void StaminaDetailPopupPresenter::OnOpened()
{
    _model = MainInstaller::Resolve<IStaminaModel>();
    _service = MainInstaller::Resolve<IStaminaService>();
    // The ad, toast and UI services may be absent, so their uses test for null; the model, stamina
    // service and localization are used unchecked.
    _adService = MainInstaller::ResolveOrNull<Contracts::IAdService>();
    _toastService = MainInstaller::ResolveOrNull<Contracts::IToastService>();
    _localization = MainInstaller::Resolve<ILocalizationService>();
    _ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    _adBusy = false;
    _purchaseBusy = false;

    Bind(View().CloseButton(), {this, &StaminaDetailPopupPresenter::CloseClicked});
    Bind(View().DimBackground(), {this, &StaminaDetailPopupPresenter::CloseClicked});
    Bind(View().AdButton(), {this, &StaminaDetailPopupPresenter::OnAdClicked});
    Bind(View().GemButton(), {this, &StaminaDetailPopupPresenter::OnGemClicked});
    Bind(View().PackageButton(), {this, &StaminaDetailPopupPresenter::OnPackageClicked});

    // Runs before anything is observed or drawn, so the first paint already has the refreshed
    // availability.
    _model->RefreshStaminaPackageAvailability();
    Observe(_model->DailyResetRemainingSeconds(), {this, &StaminaDetailPopupPresenter::OnDailyResetChanged});
    Observe(_model->AdRechargeRemainingCount(), {this, &StaminaDetailPopupPresenter::OnAdCountChanged});
    Observe(_model->DiamondRechargeRemainingCount(), {this, &StaminaDetailPopupPresenter::OnGemCountChanged});
    Observe(_model->DiamondRechargeCost(), {this, &StaminaDetailPopupPresenter::OnGemCostChanged});
    Observe(_model->StaminaPackageAvailable(), {this, &StaminaDetailPopupPresenter::OnPackageAvailableChanged});
    // Also paints what no observer covers, such as the amounts and the package price.
    RefreshAll();
}

// The bindings end by themselves; the timer shows afresh on the next open.
void StaminaDetailPopupPresenter::OnClosed()
{
    // RefreshTimer never stores a number below 0, so -1 cannot match and the next open redraws.
    _lastShownSeconds = -1;
}

void StaminaDetailPopupPresenter::CloseClicked()
{
    Close();
}

void StaminaDetailPopupPresenter::RefreshAll()
{
    RefreshTimer(_model->DailyResetRemainingSeconds().Value());
    RefreshAd();
    RefreshGem();
    RefreshPackage();
}

void StaminaDetailPopupPresenter::RefreshTimer(float remainingSeconds)
{
    // Whole seconds, cut off: 59.9 counts as 59 and a negative remainder as 0. The check below
    // then skips repainting until the second changes.
    const std::int32_t seconds = remainingSeconds > 0.0f ? static_cast<std::int32_t>(remainingSeconds) : 0;
    if (seconds == _lastShownSeconds)
        return;
    _lastShownSeconds = seconds;
    auto formatted = TimeFormatUtil::ToHoursMinutesSeconds(static_cast<float>(seconds));
    if (formatted.empty())
        formatted = ZeroTimerText;
    View().SetDailyResetTimer(std::string(DailyResetTimerSpriteTag) + formatted);
}

void StaminaDetailPopupPresenter::RefreshAd()
{
    auto& view = View();
    const auto remaining = _model->AdRechargeRemainingCount().Value();
    // With 2 refills left of 3 the text reads 2/3.
    view.SetAdCount(std::to_string(remaining) + "/" + std::to_string(_model->AdRechargeMaxPerDay()));
    view.SetAdAvailable(remaining > 0);
    view.SetAdAmount(Times(_model->AdRechargeAmount()));
}

void StaminaDetailPopupPresenter::RefreshGem()
{
    auto& view = View();
    view.SetGemCost(std::string(GemSpriteTag) +
                    Engine::FormatValue(_model->DiamondRechargeCost().Value(), CurrencySpriteHelper::AmountFormat));
    view.SetGemAvailable(_model->IsDiamondRechargeAvailable());
    view.SetGemAmount(Times(_model->DiamondRechargeAmount()));
}

void StaminaDetailPopupPresenter::RefreshPackage()
{
    auto& view = View();
    view.SetPackageStaminaAmount(Times(_model->StaminaPackageStaminaAmount()));
    view.SetPackageTicketAmount(Times(_model->StaminaPackageSkillTicketAmount()));
    auto price = _service->GetStaminaPackageLocalizedPrice();
    // An empty price leaves the text already on the view.
    if (!price.empty())
        view.SetPackagePrice(std::move(price));
    // A package without a store product cannot be bought, so no card offers it.
    view.SetPackageVisible(_model->StaminaPackageAvailable().Value() && !_model->StaminaPackageProductId().empty());
}

void StaminaDetailPopupPresenter::ShowToast(std::string_view key, float duration)
{
    // Without a toast service the message is dropped.
    if (_toastService)
        _toastService->Show(_localization->Get(key), duration);
}

void StaminaDetailPopupPresenter::OnAdClicked()
{
    // A further tap is ignored until the running sequence has ended, its reward popup included.
    if (_adBusy)
        return;
    // Just past UTC midnight the service's tick may not have started the day yet: its refills count.
    _model->ApplyDailyResetIfNeeded();
    if (!_model->IsAdRechargeAvailable())
    {
        // Answers false and shows the daily limit.
        _service->TryAdRecharge();
        return;
    }
    PlayAdAsync();
}

// The sequence holds the popup until it ends, so an ad watched to the end refills even when the popup
// went while it played.
Engine::Task<> StaminaDetailPopupPresenter::PlayAdAsync()
{
    // The coroutine holds its own references, so both services outlive the ad whatever happens to
    // the members.
    auto adService = _adService;
    auto service = _service;
    if (!adService)
    {
        ShowToast(LocalizationKeys::ToastGameOverAdFail, 1.0f);
        co_return;
    }
    // Set before the first wait, so the next click already sees it.
    _adBusy = true;
    // Clears the flag on each way out: an unrewarded ad, a refused refill, an exception or the
    // normal end. It refers to a member, so the popup has to outlive the coroutine.
    struct BusyReset
    {
        bool& Flag;
        ~BusyReset() { Flag = false; }
    } reset{_adBusy};

    const bool rewarded = co_await adService->ShowRewardedAdAsync(AdPlacement);
    if (!rewarded)
    {
        ShowToast(LocalizationKeys::ToastGameOverAdFail, 1.0f);
        co_return;
    }
    // The refill can still be refused after the ad; only a granted one shows a reward.
    if (service->TryAdRecharge())
        co_await ShowRewardsAsync(_ui, {Reward(StageRewardType::Stamina, _model->AdRechargeAmount())});
}

// The refill itself is synchronous; only the reward popup runs on, as a task that is not awaited.
void StaminaDetailPopupPresenter::OnGemClicked()
{
    // The service shows its own toasts when the refill cannot be bought.
    if (_service->TryDiamondRecharge())
        (void)ShowRewardsAsync(_ui, {Reward(StageRewardType::Stamina, _model->DiamondRechargeAmount())});
}

void StaminaDetailPopupPresenter::OnPackageClicked()
{
    if (_purchaseBusy)
        return;
    PurchasePackageAsync();
}

Engine::Task<> StaminaDetailPopupPresenter::PurchasePackageAsync()
{
    auto service = _service;
    auto ui = _ui;
    // Set before the spinner opens, so a quick second tap cannot start another purchase.
    _purchaseBusy = true;
    // The amounts of the offer that is bought, before the purchase changes what is offered.
    const auto staminaAmount = _model->StaminaPackageStaminaAmount();
    const auto ticketAmount = _model->StaminaPackageSkillTicketAmount();
    if (ui)
        co_await ui->OpenUiAsync<LoadingSpinnerPopupPresenter>();
    bool purchased = false;
    // An exception from the purchase is held here so that the spinner closes and the busy flag
    // clears first; it is thrown on afterwards.
    std::exception_ptr failure;
    try
    {
        purchased = co_await service->TryPurchaseStaminaPackageAsync();
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    if (ui)
        ui->CloseUi<LoadingSpinnerPopupPresenter>();
    // Cleared before the reward popup, unlike the ad's flag, which stays set until that popup has
    // closed.
    _purchaseBusy = false;
    if (failure)
        std::rethrow_exception(failure);
    if (!purchased)
        co_return;
    std::vector<RewardItem> rewards;
    // Only amounts above 0 are listed: 60 stamina and 0 tickets give one entry. With both at 0 the
    // list is empty and no reward popup opens.
    if (staminaAmount > 0)
        rewards.push_back(Reward(StageRewardType::Stamina, staminaAmount));
    if (ticketAmount > 0)
        rewards.push_back(Reward(StageRewardType::UnidentifiedSkill, ticketAmount));
    co_await ShowRewardsAsync(ui, std::move(rewards));
}

void StaminaDetailPopupPresenter::OnDailyResetChanged(const float&, const float& current)
{
    RefreshTimer(current);
}

void StaminaDetailPopupPresenter::OnAdCountChanged(const std::int32_t&, const std::int32_t&)
{
    RefreshAd();
}

void StaminaDetailPopupPresenter::OnGemCountChanged(const std::int32_t&, const std::int32_t&)
{
    RefreshGem();
}

// Cost and remaining count share one repaint, which asks the model again for cost and availability
// instead of using the passed values.
void StaminaDetailPopupPresenter::OnGemCostChanged(const std::int32_t&, const std::int32_t&)
{
    RefreshGem();
}

// The passed flag alone does not decide visibility, which also needs a product id, so
// RefreshPackage works it out again.
void StaminaDetailPopupPresenter::OnPackageAvailableChanged(const bool&, const bool&)
{
    RefreshPackage();
}

} // namespace Quellmark::Ui
