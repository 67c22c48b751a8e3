/*
 * Runs the shop popup with its three tabs: Shop, Pass and Exchange. OnOpened looks up the
 * services, labels the tabs, shows the initial one and starts the season countdown. ShowTab is the
 * one way to a tab and attaches it the first time it is shown, so a tab that is never opened is
 * never set up. OnClosed detaches all three, which allows the next opening to attach them afresh.
 * In between, the presenter listens to the shop tab and its sections and answers their events with
 * reward, gacha, rate and module popups, tooltips or toasts.
 */
#include "game/modes/ark/ui/shop/ArkShopPopupPresenter.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITickService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/IPassService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/modes/IArkScheduleService.h"
#include "game/contracts/shop/IEventShopService.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/types/RewardItem.h"
#include "game/meta/passes/ui/PassPanelBinder.h"
#include "game/modes/ark/gacha/IArkGachaService.h"
#include "game/modes/ark/packages/IArkPackageService.h"
#include "game/modes/ark/shop/IArkShopService.h"
#include "game/modes/ark/ui/lobby/ArkCountdownFormatter.h"
#include "game/modes/ark/ui/lobby/ArkCurrencyBarView.h"
#include "game/modes/ark/ui/shop/ArkGachaRatePopupPresenter.h"
#include "game/modes/ark/ui/shop/ArkGachaResultPopupPresenter.h"
#include "game/modes/ark/ui/shop/ArkModulePackagePopupPresenter.h"
#include "game/modes/ark/ui/shop/ArkPassTabPanelView.h"
#include "game/modes/ark/ui/shop/ArkShopGachaSectionView.h"
#include "game/modes/ark/ui/shop/ArkShopPackageSectionView.h"
#include "game/modes/ark/ui/shop/ArkShopTabPanelView.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/event/ui/EventShopPanel.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"
#include "game/ui/kit/tabs/TabBarView.h"
#include "game/ui/kit/tabs/TabButtonView.h"
#include "game/ui/kit/tooltips/CurrencyTooltipBinder.h"

#include <array>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;
namespace Keys = LocalizationKeys;

namespace {
const Tavrik::UiService::PresenterRegistrar<ArkShopPopupPresenter> registrar;

// The currencies handed to the currency bar on opening.
constexpr std::array ShownCurrencies{ArkCurrencyType::ArkGold, ArkCurrencyType::ArkGem, ArkCurrencyType::ArkRareKey,
                                     ArkCurrencyType::ArkEpicKey};
} // namespace

// The constructors and the destructor are defined here, where PassPanelBinder is a complete type.
// A unique_ptr cannot destroy an incomplete one.
ArkShopPopupPresenter::ArkShopPopupPresenter() = default;

// Copies only the base. The members of this class are initialised as in a default construction, so
// services, attached tabs and the pass binder do not carry over from the source.
ArkShopPopupPresenter::ArkShopPopupPresenter(const ArkShopPopupPresenter& other)
    : ViewPresenter(other)
{}

ArkShopPopupPresenter::~ArkShopPopupPresenter() = default;

// Builds one popup item per reward, amounts first and modules after them, without merging equal
// entries. Rewards of 100 gold and 0 gems with module ids {7, 0} give two items: 100 gold and
// module 7.
std::vector<RewardItem> ArkShopPopupPresenter::BuildRewardItems(const std::vector<ArkGrantedReward>& rewards,
                                                                const std::vector<std::int32_t>& moduleIds)
{
    std::vector<RewardItem> items;
    for (const auto& reward : rewards)
    {
        // An entry of zero or less would show as an empty prize. If nothing else remains, the list
        // comes out empty and ShowRewards opens no popup.
        if (reward.Amount <= 0)
            continue;
        RewardItem item;
        item.Type = reward.Type;
        item.Amount = reward.Amount;
        items.push_back(item);
    }
    for (const auto moduleId : moduleIds)
    {
        if (moduleId <= 0)
            continue;
        // A module is marked by its id alone; type and amount stay at their defaults.
        RewardItem item;
        item.ArkModuleId = moduleId;
        items.push_back(item);
    }
    return items;
}

// Holds what belongs to the view itself and need not be repeated on each opening. Whatever depends
// on a service or on the opening data is left to OnOpened.
void ArkShopPopupPresenter::OnInitialized()
{
    auto& view = View();
    view.TabBar()->TabClicked.Add({this, &ArkShopPopupPresenter::OnTabClicked});
    Bind(view.CloseButton(), {this, &ArkShopPopupPresenter::OnCloseClicked});
    Bind(view.BackgroundCloseButton(), {this, &ArkShopPopupPresenter::OnCloseClicked});
    view.SetRedDotPaths(std::string(ShopDotPath), std::string(PassDotPath), std::string(ExchangeDotPath));
}

void ArkShopPopupPresenter::OnOpened()
{
    // Has to come first: the labels, the currency bar and the tab attached below all read the
    // services it fills in.
    ResolveServices();
    auto& view = View();
    const std::pair<Contracts::ArkShopPopupTab, std::string_view> labels[] = {
        {Contracts::ArkShopPopupTab::Shop, Keys::UiArkShopTabShop},
        {Contracts::ArkShopPopupTab::Pass, Keys::UiArkPassTitle},
        {Contracts::ArkShopPopupTab::Exchange, Keys::UiArkShopTabExchange},
    };
    for (const auto& [tab, key] : labels)
        if (auto button = view.TabBar()->ButtonAt(static_cast<int>(tab)))
            button->SetLabel(Text(key));
    if (view.CurrencyBar() && _arkWallet)
        AddBinding(view.CurrencyBar()->BindUntilUndone(_arkWallet, ShownCurrencies));
    // Forgets the seconds written during an earlier opening, so they cannot pass for text that is
    // already on screen.
    _renderedCountdownSeconds = NothingRendered;
    ShowTab(Data().InitialTab);
    StartCountdownLoop();
}

// Runs for tabs that were never shown as well; each detach method copes with a tab it does not
// hold.
void ArkShopPopupPresenter::OnClosed()
{
    DetachShopTab();
    DetachPassTab();
    DetachExchangeTab();
}

// Looks up only what is still missing, so a service that was not registered at one opening is
// tried again at the next. Any of them can stay null, and the code that uses them tests for that
// or passes the null on.
void ArkShopPopupPresenter::ResolveServices()
{
    if (!_shopService)
        _shopService = MainInstaller::ResolveOrNull<Modes::IArkShopService>().get();
    if (!_packageService)
        _packageService = MainInstaller::ResolveOrNull<Modes::IArkPackageService>().get();
    if (!_gachaService)
        _gachaService = MainInstaller::ResolveOrNull<Modes::IArkGachaService>().get();
    if (!_iapService)
        _iapService = MainInstaller::ResolveOrNull<Contracts::IIapService>();
    if (!_localization)
        _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    if (!_toastService)
        _toastService = MainInstaller::ResolveOrNull<Contracts::IToastService>().get();
    if (!_arkWallet)
        _arkWallet = MainInstaller::ResolveOrNull<IArkWalletModel>();
    if (!_scheduleService)
        _scheduleService = MainInstaller::ResolveOrNull<Contracts::IArkScheduleService>();
    if (!_passService)
        _passService = MainInstaller::ResolveOrNull<Contracts::IPassService>();
    if (!_messageBroker)
        _messageBroker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();
    if (!_timeService)
        _timeService = MainInstaller::ResolveOrNull<Tavrik::Services::ITimeService>();
    if (!_tickService)
        _tickService = MainInstaller::ResolveOrNull<Tavrik::Services::ITickService>();
}

// The order counts: the refresh works on the members that attaching fills in. On a second visit
// attaching returns at once and only the refresh has an effect.
void ArkShopPopupPresenter::ShowTab(Contracts::ArkShopPopupTab tab)
{
    View().SelectTab(tab);
    EnsureTabAttached(tab);
    RefreshTab(tab);
}

void ArkShopPopupPresenter::OnTabClicked(int index)
{
    ShowTab(static_cast<Contracts::ArkShopPopupTab>(index));
}

// An index that matches no tab falls through the switch and attaches nothing.
void ArkShopPopupPresenter::EnsureTabAttached(Contracts::ArkShopPopupTab tab)
{
    switch (tab)
    {
    case Contracts::ArkShopPopupTab::Shop: AttachShopTab(); break;
    case Contracts::ArkShopPopupTab::Pass: AttachPassTab(); break;
    case Contracts::ArkShopPopupTab::Exchange: AttachExchangeTab(); break;
    }
}

void ArkShopPopupPresenter::RefreshTab(Contracts::ArkShopPopupTab tab)
{
    switch (tab)
    {
    case Contracts::ArkShopPopupTab::Shop:
        if (_shopTab)
            _shopTab->Refresh();
        break;
    // Forced, because the ticks also record the seconds while no pass tab is attached. Without
    // force, a tab opened within the same second would stay blank until the next change, and with
    // no season running the value would stay at -1 and never be written.
    case Contracts::ArkShopPopupTab::Pass: UpdateCountdown(true); break;
    case Contracts::ArkShopPopupTab::Exchange:
        if (_exchangeTab)
            _exchangeTab->Refresh();
        break;
    }
}

// The pass feature's panel, bound to the Ark pass for as long as the popup stays open.
void ArkShopPopupPresenter::AttachPassTab()
{
    // The binder marks the tab as attached, so returning to the tab does not bind the pass a
    // second time.
    if (_passBinder)
        return;
    _passTab = View().PassTabPanel();
    if (!_passTab || !_passTab->PassPanel() || !_passService)
    {
        // Given up again, so that _passTab is set only together with a binder. The next visit to
        // the tab then makes a fresh attempt.
        _passTab = {};
        return;
    }
    // The binder gets plain pointers. It must therefore be disposed of while the services held by
    // this presenter are still there, which DetachPassTab does on closing.
    _passBinder =
        std::make_unique<PassPanelBinder>(_passTab->PassPanel(), ArkPassId, _passService.get(), _messageBroker.get(),
                                          MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>().get(),
                                          _timeService.get(), _tickService.get(), _iapService.get(), _localization);
    _passBinder->Bind();
}

void ArkShopPopupPresenter::DetachPassTab()
{
    if (_passBinder)
        _passBinder->Dispose();
    _passBinder.reset();
    // From here on countdown ticks find no tab to write to.
    _passTab = {};
}

// The event shop's panel, fixed on the Ark's items, for as long as the popup stays open.
void ArkShopPopupPresenter::AttachExchangeTab()
{
    if (_exchangeTab || !View().ExchangeTabPanel())
        return;
    _exchangeTab = View().ExchangeTabPanel();
    // The filter, currency and row settings come before Initialize, so that they are in place when
    // the panel starts. Keep new settings above that call.
    _exchangeTab->SetEventTypeFilter(std::string(Contracts::EventShopEventTypes::Ark));
    _exchangeTab->SetCurrencyDetailShown(true);
    _exchangeTab->SetFixedCurrency(StageRewardType::ArkCore);
    _exchangeTab->SetTallRowsForLongNames(true);
    _exchangeTab->Initialize();
}

void ArkShopPopupPresenter::DetachExchangeTab()
{
    // The tab may never have been opened. Clearing the handle at the end also lets the next
    // opening attach and initialise the panel again.
    if (!_exchangeTab)
        return;
    _exchangeTab->Cleanup();
    _exchangeTab = {};
}

// Each second of real time while the popup is open; the binding ends with the close.
void ArkShopPopupPresenter::StartCountdownLoop()
{
    // Without a tick service the countdown is still written, but only at the moment the Pass tab
    // is shown.
    if (_tickService)
        OnUpdate(_tickService, {this, &ArkShopPopupPresenter::OnCountdownTick}, CountdownIntervalSeconds, true);
}

void ArkShopPopupPresenter::OnCountdownTick(float)
{
    UpdateCountdown(false);
}

// The text is rebuilt only when the whole seconds change; a season that does not run shows none.
void ArkShopPopupPresenter::UpdateCountdown(bool force)
{
    // The cast drops any fraction, so 59.9 and 59.1 seconds both count as 59 and cause one write.
    // The value -1 stands for no running season or no schedule service, and a running season with
    // time left cannot produce it.
    const auto seconds = _scheduleService && _scheduleService->IsActive()
                             ? static_cast<std::int32_t>(_scheduleService->GetTimeRemaining().TotalSeconds())
                             : -1;
    if (!force && seconds == _renderedCountdownSeconds)
        return;
    // Recorded even if no pass tab is there to take the text, which is why showing the tab forces
    // a write.
    _renderedCountdownSeconds = seconds;
    const auto text = ArkCountdownFormatter::FormatSeasonRemaining(_localization, _scheduleService.get());
    if (_passTab)
        _passTab->SetSeasonCountdown(text);
}

// Connects the shop tab once per opening. The sections inside it are optional, and a template
// without one just has no events from it.
void ArkShopPopupPresenter::AttachShopTab()
{
    if (_shopTab || !View().ShopTabPanel())
        return;
    _shopTab = View().ShopTabPanel();
    _shopTab->PurchaseSucceeded.Add({this, &ArkShopPopupPresenter::OnShopPurchaseSucceeded});
    _shopTab->LockedFeatureClicked.Add({this, &ArkShopPopupPresenter::OnLockedFeatureClicked});
    if (auto gacha = _shopTab->GachaSection())
    {
        gacha->DrawSucceeded.Add({this, &ArkShopPopupPresenter::OnGachaDrawSucceeded});
        gacha->RateRequested.Add({this, &ArkShopPopupPresenter::OnGachaRateRequested});
    }
    if (auto packages = _shopTab->PackageSection())
    {
        packages->PurchaseSucceeded.Add({this, &ArkShopPopupPresenter::OnPackagePurchaseSucceeded});
        packages->ModuleSelectionRequested.Add({this, &ArkShopPopupPresenter::OnModuleSelectionRequested});
        packages->InfoRequested.Add({this, &ArkShopPopupPresenter::OnPackageInfoRequested});
    }
    // The callbacks are added before this call, so an event raised during the setup already finds
    // its listener. Services that were not found are passed as null.
    _shopTab->Initialize(_shopService, _packageService, _gachaService);
    if (_iapService)
        _iapService->SubscribeProductsUpdated({this, &ArkShopPopupPresenter::OnIapProductsUpdated});
}

void ArkShopPopupPresenter::DetachShopTab()
{
    // Stands before the check for the tab, so it runs even when the Shop tab was never opened.
    if (_iapService)
        _iapService->UnsubscribeProductsUpdated({this, &ArkShopPopupPresenter::OnIapProductsUpdated});
    if (!_shopTab)
        return;
    // RemoveOwner takes off whatever this presenter added to a list, so there is no need to name
    // each handler. The sections are reached through _shopTab, so this has to happen before the
    // handle is cleared below.
    _shopTab->PurchaseSucceeded.RemoveOwner(this);
    _shopTab->LockedFeatureClicked.RemoveOwner(this);
    if (auto gacha = _shopTab->GachaSection())
    {
        gacha->DrawSucceeded.RemoveOwner(this);
        gacha->RateRequested.RemoveOwner(this);
    }
    if (auto packages = _shopTab->PackageSection())
    {
        packages->PurchaseSucceeded.RemoveOwner(this);
        packages->ModuleSelectionRequested.RemoveOwner(this);
        packages->InfoRequested.RemoveOwner(this);
    }
    _shopTab->Cleanup();
    _shopTab = {};
}

void ArkShopPopupPresenter::OnCloseClicked()
{
    Close(false);
}

void ArkShopPopupPresenter::OnShopPurchaseSucceeded(const Modes::ArkShopPurchaseResult& result)
{
    // Shop items grant no modules, hence the empty id list.
    ShowRewards(BuildRewardItems(result.Rewards, {}), result.WasExchanged);
}

void ArkShopPopupPresenter::OnPackagePurchaseSucceeded(const Modes::ArkPackagePurchaseResult& result)
{
    ShowRewards(BuildRewardItems(result.Rewards, result.GrantedModuleIds), result.WasExchanged);
}

void ArkShopPopupPresenter::ShowRewards(std::vector<RewardItem> items, bool wasExchanged)
{
    // A purchase whose rewards were all filtered out opens no popup, not even when it was
    // exchanged.
    if (items.empty())
        return;
    RewardPopupData data;
    data.Rewards = std::move(items);
    data.TitleKey = std::string(Keys::UiArkShopPurchaseComplete);
    if (wasExchanged)
        data.DescriptionKey = std::string(Keys::UiArkRewardExchanged);
    OpenRewardPopupAsync(std::move(data));
}

// The data is taken by value, so it lives in the coroutine and not in the caller, whose local is
// gone once ShowRewards returns.
Engine::Task<> ArkShopPopupPresenter::OpenRewardPopupAsync(RewardPopupData data)
{
    // Without a UI service the popup is left out without a toast.
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        co_await ui->OpenUiAsync<RewardPopupPresenter>(std::move(data), DestroyToken());
}

void ArkShopPopupPresenter::OnLockedFeatureClicked()
{
    ShowToast(Keys::ToastArkComingSoon);
}

void ArkShopPopupPresenter::OnGachaDrawSucceeded(std::int32_t gachaId)
{
    OpenGachaResultPopupAsync(gachaId);
}

// Whatever becomes of the pick, its section takes draws again once it is gone.
Engine::Task<> ArkShopPopupPresenter::OpenGachaResultPopupAsync(std::int32_t gachaId)
{
    // Every way out of this coroutine has to reach EndDraw, or the gacha section would go on
    // ignoring draws. Both the normal end and an exception, such as one from a cancelled wait, are
    // covered.
    try
    {
        if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        {
            Contracts::ArkGachaResultPopupData data;
            data.GachaId = gachaId;
            data.HasRefreshContext = true;
            auto popup = co_await ui->OpenUiAsync<ArkGachaResultPopupPresenter>(data, DestroyToken());
            // Looks once per frame whether the popup is still open. An empty handle, from a popup
            // that did not open or has since been destroyed, ends the wait too.
            while (popup && popup->IsOpen())
                co_await Engine::NextFrame(DestroyToken());
        }
        else
            ShowToast(Keys::ToastArkComingSoon);
    }
    catch (...)
    {
        // After a wait this presenter may be destroyed, or closed with its shop tab detached, so
        // IsAlive comes first and the tab is tested next. In either case there is no section left
        // to release.
        if (IsAlive() && _shopTab && _shopTab->GachaSection())
            _shopTab->GachaSection()->EndDraw();
        // Rethrown so that the task still ends with the failure or cancellation; only the hold has
        // been dealt with here.
        throw;
    }
    if (IsAlive() && _shopTab && _shopTab->GachaSection())
        _shopTab->GachaSection()->EndDraw();
}

void ArkShopPopupPresenter::OnGachaRateRequested(std::int32_t gachaId)
{
    OpenGachaRatePopupAsync(gachaId);
}

// Does not wait for the popup to close, as looking at rates holds nothing in the section.
Engine::Task<> ArkShopPopupPresenter::OpenGachaRatePopupAsync(std::int32_t gachaId)
{
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
    {
        ShowToast(Keys::ToastArkComingSoon);
        co_return;
    }
    co_await ui->OpenUiAsync<ArkGachaRatePopupPresenter>(Contracts::ArkGachaRatePopupData{.GachaId = gachaId},
                                                         DestroyToken());
}

void ArkShopPopupPresenter::OnModuleSelectionRequested()
{
    OpenModuleSelectionPopupAsync();
}

// Nothing is refreshed here afterwards. The package section redraws itself when its service
// reports a state change.
Engine::Task<> ArkShopPopupPresenter::OpenModuleSelectionPopupAsync()
{
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
    {
        ShowToast(Keys::ToastArkComingSoon);
        co_return;
    }
    co_await ui->OpenUiAsync<ArkModulePackagePopupPresenter>(DestroyToken());
}

void ArkShopPopupPresenter::OnPackageInfoRequested(Engine::Handle<Engine::Ui::RectTransform> anchor,
                                                   ArkPackageType type)
{
    // The package section sends an empty anchor when it finds no rect, and a bubble would have
    // nothing to stand at.
    if (!anchor)
        return;
    const auto text = _localization ? _localization->Get(type == ArkPackageType::Skip ? Keys::UiArkPackageSkipInfo
                                                                                      : Keys::UiArkPackageModuleInfo)
                                    : std::string();
    // Covers both a text that is empty and a missing localization service, since the expression
    // above gives an empty string for the latter.
    if (text.empty())
    {
        ShowToast(Keys::ToastArkComingSoon);
        return;
    }
    CurrencyTooltipBinder::Show(anchor, text);
}

// Redraws the shop tab when the store's product data changes while the popup is open, so prices
// that came late replace what was shown before.
void ArkShopPopupPresenter::OnIapProductsUpdated()
{
    if (_shopTab)
        _shopTab->Refresh();
}

void ArkShopPopupPresenter::ShowToast(std::string_view key) const
{
    // Without a toast service the message is dropped, and the callers carry on as if it had been
    // shown.
    if (_toastService)
        _toastService->Show(Text(key), ToastSeconds);
}

// Falls back to the key itself, so without localization the labels and toasts show a key instead
// of nothing.
std::string ArkShopPopupPresenter::Text(std::string_view key) const
{
    return _localization ? _localization->Get(key) : std::string(key);
}

} // namespace Quellmark::Ui
