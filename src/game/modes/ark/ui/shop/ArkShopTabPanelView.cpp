/*
 * Shows the shop's items in a fixed set of cells, counts down their recharges and turns clicks
 * into purchases. Initialize ties the panel and its two sections to the services, and Cleanup
 * undoes this except for the click listeners, which stay. Item states flow from the shop service
 * through Bind into the cells; successful purchases and clicks on locked buttons leave as events.
 * The timer loop starts once the panel is both enabled and initialized, in whichever order that
 * happens, and stops on disable or Cleanup.
 */
#include "game/modes/ark/ui/shop/ArkShopTabPanelView.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/modes/ark/shop/IArkShopService.h"
#include "game/modes/ark/ui/shop/ArkShopGachaSectionView.h"
#include "game/modes/ark/ui/shop/ArkShopItemView.h"
#include "game/modes/ark/ui/shop/ArkShopPackageSectionView.h"
#include "game/ui/kit/TimeFormatUtil.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Engine::TemplateClassRegistrar<ArkShopTabPanelView> registrar{"ArkShopTabPanelView"};
} // namespace

void ArkShopTabPanelView::DescribeReferences(Engine::ReferenceList<ArkShopTabPanelView>& list)
{
    list.Optional("item1", &ArkShopTabPanelView::_item1);
    list.Optional("item2", &ArkShopTabPanelView::_item2);
    list.Optional("item3", &ArkShopTabPanelView::_item3);
    list.Optional("item4", &ArkShopTabPanelView::_item4);
    list.Optional("item5", &ArkShopTabPanelView::_item5);
    list.Optional("item6", &ArkShopTabPanelView::_item6);
    list.Optional("lockedButtons", &ArkShopTabPanelView::_lockedButtonRoot);
    list.Optional("gachaSection", &ArkShopTabPanelView::_gachaSection);
    list.Optional("packageSection", &ArkShopTabPanelView::_packageSection);
}

// The cells stand in item order; the locked buttons are the children of their root.
void ArkShopTabPanelView::Awake()
{
    // A missing cell leaves no gap: without item3, the third item state lands in item4. Later
    // loops can therefore use each slot unchecked.
    for (const auto& cell : {_item1, _item2, _item3, _item4, _item5, _item6})
        if (cell)
            _itemSlots.push_back(cell);
    if (_lockedButtonRoot)
        for (std::size_t i = 0; i < _lockedButtonRoot->ChildCount(); ++i)
            if (auto button = _lockedButtonRoot->Child(i)->GetComponentInChildren<Engine::Ui::Button>(true))
                _lockedButtons.push_back(button);
}

void ArkShopTabPanelView::Initialize(Modes::IArkShopService* shopService, Modes::IArkPackageService* packageService,
                                     Modes::IArkGachaService* gachaService)
{
    // Returns before Cleanup, so a null shop service leaves an earlier binding in place.
    if (!shopService)
        return;
    // Takes the handler off the former service and stops its timer before the pointer is replaced.
    Cleanup();
    _shopService = shopService;
    _shopService->AddStateChanged({this, &ArkShopTabPanelView::OnShopStateChanged});
    WireCellListeners();
    if (_gachaSection)
        _gachaSection->Initialize(gachaService);
    if (_packageSection)
        _packageSection->Initialize(packageService);
    // A panel that is not active yet is left to OnEnable, which takes the same two steps once the
    // service is set.
    if (IsActiveAndEnabled())
    {
        RefreshAndBind();
        StartTimer();
    }
}

void ArkShopTabPanelView::Cleanup()
{
    StopTimer();
    if (_gachaSection)
        _gachaSection->Cleanup();
    if (_packageSection)
        _packageSection->Cleanup();
    // Needs the pointer that Initialize subscribed on, so it comes before the reset to null; a
    // second Cleanup skips it.
    if (_shopService)
        _shopService->RemoveStateChanged({this, &ArkShopTabPanelView::OnShopStateChanged});
    _shopService = nullptr;
}

void ArkShopTabPanelView::OnEnable()
{
    if (!_shopService)
        return;
    RefreshAndBind();
    StartTimer();
}

void ArkShopTabPanelView::OnDisable()
{
    StopTimer();
}

void ArkShopTabPanelView::OnDestroy()
{
    Cleanup();
    // Subscribers are dropped here and not in Cleanup, since Initialize runs Cleanup too and would
    // otherwise lose them.
    PurchaseSucceeded.Clear();
    LockedFeatureClicked.Clear();
}

void ArkShopTabPanelView::WireCellListeners()
{
    // Cleanup keeps these listeners, so the flag stops a later Initialize from adding them again.
    if (_cellListenersWired)
        return;
    _cellListenersWired = true;
    for (const auto& cell : _itemSlots)
        cell->PurchaseClicked.Add({this, &ArkShopTabPanelView::OnCellPurchaseClicked});
    for (const auto& button : _lockedButtons)
        button->AddListener({this, &ArkShopTabPanelView::OnLockedClicked});
}

void ArkShopTabPanelView::Refresh()
{
    if (!_shopService)
        return;
    // Reads the states as they stand, whereas RefreshAndBind has the service refresh them first.
    Bind(&_shopService->GetItems());
    if (_gachaSection)
        _gachaSection->Refresh();
    if (_packageSection)
        _packageSection->Refresh();
}

void ArkShopTabPanelView::RefreshAndBind()
{
    if (_shopService)
        Bind(&_shopService->RefreshItems());
}

// More items than cells show the first ones; spare cells hide.
void ArkShopTabPanelView::Bind(const std::vector<Modes::ArkShopItemState>* items)
{
    // With six cells and four items, cells 0 to 3 are bound and 4 and 5 hide; with eight items,
    // the last two are not shown. Null items hide every cell.
    for (std::size_t i = 0; i < _itemSlots.size(); ++i)
    {
        const bool shown = items && i < items->size();
        _itemSlots[i]->SetVisible(shown);
        if (shown)
            _itemSlots[i]->Bind((*items)[i]);
    }
    // Fills the countdowns at once, as the loop's first tick comes only after a full interval.
    RefreshTimerTexts();
}

void ArkShopTabPanelView::RefreshTimerTexts()
{
    for (const auto& cell : _itemSlots)
        if (cell->ShowsChargeTimer())
            cell->SetChargeRemainingText(FormatRemaining(cell->ItemId()));
}

std::string ArkShopTabPanelView::FormatRemaining(std::int32_t itemId) const
{
    return _shopService ? TimeFormatUtil::ToHoursMinutesSeconds(_shopService->GetTimeUntilNextCharge(itemId))
                        : std::string();
}

void ArkShopTabPanelView::StartTimer()
{
    // Keeps to one loop when a start is asked for while the timer already runs.
    if (_timerCts)
        return;
    // Linked to the destroy token, so destroying the panel also ends the wait.
    _timerCts.emplace(Engine::CancellationSource::Linked({DestroyToken()}));
    RunTimerAsync(_timerCts->Token());
}

void ArkShopTabPanelView::StopTimer()
{
    if (!_timerCts)
        return;
    // Cancel ends the running loop through its token; the reset then lets StartTimer begin a new
    // one.
    _timerCts->Cancel();
    _timerCts.reset();
}

Engine::Task<> ArkShopTabPanelView::RunTimerAsync(Engine::CancellationToken token)
{
    try
    {
        while (!token.IsCancellationRequested())
        {
            co_await Engine::RealDelay(TimerIntervalSeconds, token);
            // Checked again after the wait, since the panel may have been stopped or destroyed
            // meanwhile.
            if (token.IsCancellationRequested() || !IsAlive())
                co_return;
            TickTimers();
        }
    }
    catch (const Engine::CancelledError&)
    {}
}

// A recharge that has come due settles the stock and binds every cell again.
void ArkShopTabPanelView::TickTimers()
{
    // Ticks before the service check, so the package section's timer does not depend on the shop
    // service.
    if (_packageSection)
        _packageSection->TickTimer();
    if (!_shopService)
        return;
    // Only noted inside the loop, so several due cells cost one refresh. With cells at 0 and 90
    // seconds, the first sets the flag, the second gets its new text, and then all cells are bound
    // anew.
    bool refreshDue = false;
    for (const auto& cell : _itemSlots)
    {
        if (!cell->ShowsChargeTimer())
            continue;
        if (_shopService->GetTimeUntilNextCharge(cell->ItemId()).TotalSeconds() <= 0)
            refreshDue = true;
        else
            cell->SetChargeRemainingText(FormatRemaining(cell->ItemId()));
    }
    if (refreshDue)
        Bind(&_shopService->RefreshItems());
}

void ArkShopTabPanelView::OnCellPurchaseClicked(std::int32_t itemId)
{
    PurchaseAsync(itemId);
}

// A store item waits behind the spinner; an ad item shows its ad.
Engine::Task<> ArkShopTabPanelView::PurchaseAsync(std::int32_t itemId)
{
    // A click during a running purchase is dropped, not queued, whichever item it is for.
    if (!_shopService || _isPurchasing)
        co_return;
    _isPurchasing = true;
    // Cleanup may null the member while the purchase is awaited, so the rest of the call uses this
    // copy.
    auto* service = _shopService;
    const auto item = service->TryGetItem(itemId);
    std::optional<Modes::ArkShopPurchaseResult> result;
    try
    {
        // An id the service does not know goes the direct way with the ad items, leaving the
        // answer to the service.
        if (item && !item->IsAd)
            result = co_await _storePurchase.RunAsync<Modes::ArkShopPurchaseResult>(
                MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>(),
                [service, itemId] { return service->PurchaseAsync(itemId); });
        else
            result = co_await service->PurchaseAsync(itemId);
    }
    catch (const Engine::CancelledError&)
    {}
    catch (...)
    {
        // Frees the panel for the next purchase before the error travels on.
        _isPurchasing = false;
        throw;
    }
    _isPurchasing = false;
    // A cancelled purchase leaves the result empty, so it raises no event, and neither does a
    // failed one.
    if (IsAlive() && result && result->Success)
        PurchaseSucceeded.Invoke(*result);
}

void ArkShopTabPanelView::OnLockedClicked()
{
    LockedFeatureClicked.Invoke();
}

void ArkShopTabPanelView::OnShopStateChanged()
{
    // Uses GetItems, so that answering a change does not itself ask the service for another
    // refresh.
    if (_shopService)
        Bind(&_shopService->GetItems());
}

} // namespace Quellmark::Ui
