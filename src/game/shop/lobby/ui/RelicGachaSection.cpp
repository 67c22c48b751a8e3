/*
 * Drives the relic draw panel: a free draw behind a rewarded ad, a single draw and a ten-pull paid
 * with keys, and a list of the chances. RefreshState reads the shop service and sets the buttons,
 * the texts and the tick subscription, which runs while the free draw is used up and its countdown
 * shows. Wallet and language changes refresh just the parts they touch. The click coroutines draw
 * first, then show the result and refresh, holding their own service copies because Cleanup may
 * run while they wait.
 */
#include "game/shop/lobby/ui/RelicGachaSection.h"

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/ITickService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IAdService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/shop/IShopService.h"
#include "game/data/models/WalletModel.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/lobby/ui/RelicExcavationPopupPresenter.h"
#include "game/shop/lobby/ui/RelicGachaProbabilityDataSource.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/TimeFormatUtil.h"
#include "game/ui/kit/probability/GachaProbabilityListPopupPresenter.h"
#include "game/ui/kit/rewards/ItemAcquirePopupPresenter.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"

#include <array>
#include <cmath>

namespace Quellmark::Shop {

using Tavrik::Services::MainInstaller;

namespace {

const Engine::TemplateClassRegistrar<RelicGachaSection> registrar{"RelicGachaSection"};

} // namespace

void RelicGachaSection::DescribeReferences(Engine::ReferenceList<RelicGachaSection>& list)
{
    // Each part is optional, so a template may leave some out; the code below tests a handle
    // before it reads through it.
    list.Optional("freeGachaButton", &RelicGachaSection::_freeGachaButton);
    list.Optional("freeGachaButtonImage", &RelicGachaSection::_freeGachaButtonImage);
    list.Optional("freeGachaAvailableSprite", &RelicGachaSection::_freeGachaAvailableSprite);
    list.Optional("freeGachaUsedSprite", &RelicGachaSection::_freeGachaUsedSprite);
    list.Optional("freeGachaAdIcon", &RelicGachaSection::_freeGachaAdIcon);
    list.Optional("singleGachaButton", &RelicGachaSection::_singleGachaButton);
    list.Optional("tenPullButton", &RelicGachaSection::_tenPullButton);
    list.Optional("tenPullButtonRoot", &RelicGachaSection::_tenPullButtonRoot);
    list.Optional("probabilityInfoButton", &RelicGachaSection::_probabilityInfoButton);
    list.Optional("freeGachaStateText", &RelicGachaSection::_freeGachaStateText);
    list.Optional("singleGachaCountText", &RelicGachaSection::_singleGachaCountText);
    list.Optional("tenPullGachaCountText", &RelicGachaSection::_tenPullGachaCountText);
}

void RelicGachaSection::Initialize(ShopSectionContext context)
{
    // Detaches from the old services before they are replaced, so a second Initialize does not
    // observe or tick twice.
    Cleanup();
    _shopService = std::move(context.ShopService);
    _uiService = std::move(context.UiService);
    _configsProvider = std::move(context.ConfigsProvider);
    _adService = std::move(context.AdService);
    _tickService = MainInstaller::ResolveOrNull<Tavrik::Services::ITickService>();
    _timeService = MainInstaller::ResolveOrNull<Tavrik::Services::ITimeService>();
    _walletModel = MainInstaller::ResolveOrNull<IWalletModel>();
    _toastService = MainInstaller::ResolveOrNull<Contracts::IToastService>();
    _localizationService = MainInstaller::ResolveOrNull<ILocalizationService>();
    // Forgets what the label last showed, so the first refresh writes it. -1 cannot match a real
    // countdown, which is 0 or more.
    _availableTextShown = false;
    _lastDisplayedSeconds = -1;
    if (_walletModel)
        _walletModel->RelicKey().Observe({this, &RelicGachaSection::OnRelicKeyChanged});
    if (_localizationService)
        _localizationService->CurrentLanguage().Observe({this, &RelicGachaSection::OnLanguageChanged});
    ButtonBinding::Bind(_freeGachaButton, {this, &RelicGachaSection::FreeClicked});
    ButtonBinding::Bind(_singleGachaButton, {this, &RelicGachaSection::SingleClicked});
    ButtonBinding::Bind(_tenPullButton, {this, &RelicGachaSection::TenPullClicked});
    ButtonBinding::Bind(_probabilityInfoButton, {this, &RelicGachaSection::ProbabilityInfoClicked});
    // Comes last because it needs the services above, and it may start the tick.
    RefreshState();
}

void RelicGachaSection::Cleanup()
{
    // Needs _tickService, so it runs before the resets; the same holds for the wallet and language
    // observers below.
    UnsubscribeTick();
    if (_walletModel)
        _walletModel->RelicKey().StopObservingAll(this);
    if (_localizationService)
        _localizationService->CurrentLanguage().StopObservingAll(this);
    ButtonBinding::Unbind(_freeGachaButton, {this, &RelicGachaSection::FreeClicked});
    ButtonBinding::Unbind(_singleGachaButton, {this, &RelicGachaSection::SingleClicked});
    ButtonBinding::Unbind(_tenPullButton, {this, &RelicGachaSection::TenPullClicked});
    ButtonBinding::Unbind(_probabilityInfoButton, {this, &RelicGachaSection::ProbabilityInfoClicked});
    _shopService.reset();
    _uiService.reset();
    _configsProvider.reset();
    _adService.reset();
    _tickService.reset();
    _timeService.reset();
    _walletModel.reset();
    _toastService.reset();
    _localizationService.reset();
}

void RelicGachaSection::RefreshState()
{
    if (!_shopService)
        return;
    // The tick compares later answers with this stored value, so it is set before the text and the
    // subscription that depend on it.
    _isFreeAvailable = _shopService->CanRelicGachaFree();
    ApplyFreeGachaVisual(_isFreeAvailable);
    UpdateFreeGachaStateText();
    SetTenPullVisible(_shopService->HasEnoughKeysForTenPull());
    RefreshKeyCountText();
    // A free draw has a fixed label, so the tick runs just while there is a countdown to show.
    if (_isFreeAvailable)
        UnsubscribeTick();
    else
        SubscribeTick();
}

void RelicGachaSection::ApplyFreeGachaVisual(bool available)
{
    const auto& look = available ? _freeGachaAvailableSprite : _freeGachaUsedSprite;
    // Without a sprite for this state, the button keeps the one it has.
    if (_freeGachaButtonImage && look && look->Sprite())
        _freeGachaButtonImage->SetSprite(look->Sprite());
    SetPartActive(_freeGachaAdIcon, available);
}

void RelicGachaSection::UpdateFreeGachaStateText()
{
    if (!_freeGachaStateText)
        return;
    if (_isFreeAvailable)
    {
        // The free label is written once and then left alone until the state or the language
        // changes.
        if (_availableTextShown)
            return;
        _availableTextShown = true;
        // Clears the countdown's memory, so no old number counts as already shown when the
        // countdown returns.
        _lastDisplayedSeconds = -1;
        SetPlainText(_freeGachaStateText,
                     _localizationService ? _localizationService->Get(LocalizationKeys::UiCommonFree) : std::string());
        return;
    }
    const auto seconds = ResolveResetSecondsRemaining();
    // The tick comes far more often than once a second; the label is rewritten when the whole
    // second changes, or when it last showed the free text.
    if (!_availableTextShown && seconds == _lastDisplayedSeconds)
        return;
    _availableTextShown = false;
    _lastDisplayedSeconds = seconds;
    SetPlainText(_freeGachaStateText, seconds < 1 ? std::string("00:00:00")
                                                  : TimeFormatUtil::ToHoursMinutesSeconds(static_cast<float>(seconds)));
}

std::int32_t RelicGachaSection::ResolveResetSecondsRemaining() const
{
    if (!_timeService)
        return 0;
    const auto now = _timeService->DateTimeUtcNow();
    // Counts to the next midnight in UTC and drops the fraction: at 23:59:30.4 there are 29.6
    // seconds left, shown as 29, and at 18:00:00 there are 21600.
    const double seconds = std::trunc((now.Date().AddDays(1) - now).TotalSeconds());
    // Checked before the cast, since converting a value that is not finite to an integer is
    // undefined.
    if (!std::isfinite(seconds) || seconds < 0)
        return 0;
    return static_cast<std::int32_t>(seconds);
}

void RelicGachaSection::SetTenPullVisible(bool visible)
{
    // The two paid buttons take turns: enough keys for a ten-pull shows that one and hides the
    // single draw, and too few does the reverse.
    SetPartActive(_tenPullButtonRoot, visible);
    if (_singleGachaButton)
        SetPartActive(Engine::Handle<Engine::SceneObject>(&_singleGachaButton->Owner()), !visible);
}

std::string_view RelicGachaSection::GetKeyCountMarkupFormat(std::int32_t owned, std::int32_t cost)
{
    // Owning exactly the cost is enough: with a cost of 3, owning 3 takes the normal format and
    // owning 2 the insufficient one.
    return owned < cost ? KeyCountInsufficientMarkupFormat : KeyCountMarkupFormat;
}

std::string RelicGachaSection::GetPullLabel(std::int32_t pullCount) const
{
    if (!_localizationService)
        return {};
    const std::array args{Engine::FormatArg(pullCount)};
    return _localizationService->Get(LocalizationKeys::UiGachaPullCount, args);
}

void RelicGachaSection::RefreshKeyCountText()
{
    if (!_walletModel)
        return;
    const auto owned = _walletModel->RelicKey().Value();
    // The cost is also passed as the number of pulls, so the label relies on one key paying for
    // one pull. The format receives the owned keys, the cost and the label, in that order.
    const auto write = [&](const Engine::Handle<Engine::Ui::Label>& label, std::int32_t cost) {
        const auto pullLabel = GetPullLabel(cost);
        const std::array args{Engine::FormatArg(owned), Engine::FormatArg(cost), Engine::FormatArg(pullLabel)};
        SetPlainText(label, Engine::FormatComposite(GetKeyCountMarkupFormat(owned, cost), args));
    };
    write(_singleGachaCountText, SingleGachaKeyCost);
    write(_tenPullGachaCountText, TenPullGachaKeyCost);
}

void RelicGachaSection::SubscribeTick()
{
    // RefreshState calls this each time the free draw is used up, so the flag keeps the handler
    // from being added again.
    if (_tickSubscribed || !_tickService)
        return;
    _tickService->SubscribeOnUpdate({this, &RelicGachaSection::OnTick}, 0, false, false);
    _tickSubscribed = true;
}

void RelicGachaSection::UnsubscribeTick()
{
    if (!_tickSubscribed)
        return;
    if (_tickService)
        _tickService->UnsubscribeOnUpdate({this, &RelicGachaSection::OnTick});
    // Cleared even without a tick service, so a later SubscribeTick is not blocked.
    _tickSubscribed = false;
}

void RelicGachaSection::OnTick(float)
{
    if (!_shopService)
        return;
    // While the answer is unchanged, just the countdown moves. When the free draw returns, the
    // full refresh switches the look and ends the tick.
    if (_shopService->CanRelicGachaFree() == _isFreeAvailable)
        UpdateFreeGachaStateText();
    else
        RefreshState();
}

void RelicGachaSection::OnRelicKeyChanged(const std::int32_t& previous, const std::int32_t& current)
{
    if (previous == current)
        return;
    // Without a shop service this falls back to showing the single draw.
    SetTenPullVisible(_shopService && _shopService->HasEnoughKeysForTenPull());
    RefreshKeyCountText();
}

void RelicGachaSection::OnLanguageChanged(const Language&, const Language&)
{
    // The state itself has not changed, so without these resets UpdateFreeGachaStateText would
    // return early and keep the text in the old language.
    _availableTextShown = false;
    _lastDisplayedSeconds = -1;
    UpdateFreeGachaStateText();
    RefreshKeyCountText();
}

// The button needs a plain callback, so this and the three wrappers below start a coroutine and
// drop its task; the work goes on after the click returns.
void RelicGachaSection::FreeClicked()
{
    (void)OnFreeClicked();
}

void RelicGachaSection::SingleClicked()
{
    (void)OnSingleClicked();
}

void RelicGachaSection::TenPullClicked()
{
    (void)OnTenPullClicked();
}

void RelicGachaSection::ProbabilityInfoClicked()
{
    (void)OnProbabilityInfoClicked();
}

Engine::Task<> RelicGachaSection::OnFreeClicked()
{
    // Cleanup may reset the member during the ad or the popups; the copy keeps the service alive
    // to the end.
    auto shop = _shopService;
    if (!shop)
        co_return;
    // Asked before the ad, so the player does not watch one for a draw that is already used.
    if (!shop->CanRelicGachaFree())
    {
        // The service says that today's is used.
        shop->TryRelicGachaFree();
        co_return;
    }
    auto ads = _adService;
    // A missing ad service counts as an unwatched ad, so no free draw is given without one.
    const bool watched = ads && co_await ads->ShowRewardedAdAsync(std::string(FreeAdPlacement));
    if (!watched)
    {
        if (_toastService && _localizationService)
            _toastService->Show(_localizationService->Get(LocalizationKeys::ToastShopAdUnfinishedFreeGacha), 1.0f);
        co_return;
    }
    // The draw is made after the ad has been watched, and the service may still refuse it; a
    // negative id means there is nothing to show.
    const auto id = shop->TryRelicGachaFree();
    if (id < 0)
        co_return;
    co_await ShowResultAsync({id});
    RefreshState();
}

Engine::Task<> RelicGachaSection::OnSingleClicked()
{
    auto shop = _shopService;
    if (!shop)
        co_return;
    const auto id = shop->TryRelicGachaSingle();
    if (id < 0)
        co_return;
    co_await ShowResultAsync({id});
    // Waits for the result to be shown before the buttons change; it does nothing if Cleanup has
    // dropped the shop service by then.
    RefreshState();
}

Engine::Task<> RelicGachaSection::OnTenPullClicked()
{
    auto shop = _shopService;
    if (!shop)
        co_return;
    // An empty result means no pull took place, so neither the popups nor the refresh follow.
    auto ids = shop->TryRelicGachaTenPull();
    if (!ids)
        co_return;
    co_await ShowResultAsync(std::move(*ids));
    RefreshState();
}

Engine::Task<> RelicGachaSection::ShowResultAsync(std::vector<std::int32_t> relicIds)
{
    auto ui = _uiService;
    // The relics are already drawn here, so a missing UI service skips just the popups and the
    // caller still refreshes.
    if (!ui)
        co_return;
    auto dig = co_await ui->OpenUiAsync<RelicExcavationPopupPresenter>();
    // The dig has to close before the relics appear, or the result would be given away during the
    // animation. The second popup's close is not awaited.
    co_await ShopRewardHelper::WaitUntilClosed(Engine::Handle<Tavrik::UiService::UiPresenter<void>>(dig));
    (void)co_await ui->OpenUiAsync<ItemAcquirePopupPresenter>(ItemAcquirePopupData{.Kind = AcquireItemKind::Relic,
                                                                                   .ItemIds = std::move(relicIds),
                                                                                   .DisplayOnly = false,
                                                                                   .ConvertedStoneAmount = 0});
}

Engine::Task<> RelicGachaSection::OnProbabilityInfoClicked()
{
    auto ui = _uiService;
    if (!ui)
        co_return;
    // The source shares ownership of the services and travels with the popup's data, so the list
    // can still be read after Cleanup has reset this section's members.
    auto source =
        std::make_shared<RelicGachaProbabilityDataSource>(_shopService, _configsProvider, _localizationService);
    (void)co_await ui->OpenUiAsync<GachaProbabilityListPopupPresenter>(GachaProbabilityListData{.DataSource = source});
}

} // namespace Quellmark::Shop
