/*
 * Paints two store packages from the state their service hands out and starts their purchases.
 * Awake collects the reward icons and module slots, Initialize subscribes to the service, and from
 * then on each state change runs Refresh, which binds or hides each package on its own. TickTimer
 * rewrites only the remaining time between those refreshes and calls Refresh when it has run out.
 * Purchases run as a coroutine behind _purchase, which lets one through at a time, while choosing
 * modules and opening info bubbles is left to listeners of the events.
 */
#include "game/modes/ark/ui/shop/ArkShopPackageSectionView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/modes/ark/packages/IArkPackageService.h"
#include "game/modes/ark/ui/deck/ArkModuleIconSlotView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/TimeFormatUtil.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/shop/PriceButtonView.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Engine::TemplateClassRegistrar<ArkShopPackageSectionView> registrar{"ArkShopPackageSectionView"};

// Takes at most one component from each direct child, in child order, and skips children that have
// none. With four children of which the second has none, the result has three entries, and index 1
// is the third child. An empty root gives an empty list.
template <typename T>
std::vector<Engine::Handle<T>> ChildrenWith(const Engine::Handle<Engine::SceneObject>& root)
{
    std::vector<Engine::Handle<T>> found;
    if (root)
        for (std::size_t i = 0; i < root->ChildCount(); ++i)
            if (auto component = root->Child(i)->GetComponentInChildren<T>(true))
                found.push_back(component);
    return found;
}

// Gives an empty handle when the button is missing, so a receiver has to test the anchor.
Engine::Handle<Engine::Ui::RectTransform> RectOf(const Engine::Handle<Engine::Ui::Button>& button)
{
    return button ? button->Owner().GetComponent<Engine::Ui::RectTransform>()
                  : Engine::Handle<Engine::Ui::RectTransform>();
}

void SetText(const Engine::Handle<Engine::Ui::Label>& label, std::string text)
{
    SetPlainText(label, std::move(text));
}
} // namespace

void ArkShopPackageSectionView::DescribeReferences(Engine::ReferenceList<ArkShopPackageSectionView>& list)
{
    list.Optional("skipRoot", &ArkShopPackageSectionView::_skipRoot);
    list.Optional("skipDescriptionText", &ArkShopPackageSectionView::_skipDescriptionText);
    list.Optional("skipLockedOverlayRoot", &ArkShopPackageSectionView::_skipLockedOverlayRoot);
    list.Optional("skipLockedOverlayText", &ArkShopPackageSectionView::_skipLockedOverlayText);
    list.Optional("skipPurchaseButton", &ArkShopPackageSectionView::_skipPurchaseButton);
    list.Optional("skipInfoButton", &ArkShopPackageSectionView::_skipInfoButton);
    list.Optional("skipRewards", &ArkShopPackageSectionView::_skipRewardRoot);
    list.Optional("moduleRoot", &ArkShopPackageSectionView::_moduleRoot);
    list.Optional("moduleNameText", &ArkShopPackageSectionView::_moduleNameText);
    list.Optional("moduleRemainTimeText", &ArkShopPackageSectionView::_moduleRemainTimeText);
    list.Optional("moduleSlots", &ArkShopPackageSectionView::_moduleSlotRoot);
    list.Optional("moduleSelectButton", &ArkShopPackageSectionView::_moduleSelectButton);
    list.Optional("modulePurchaseButton", &ArkShopPackageSectionView::_modulePurchaseButton);
    list.Optional("modulePurchaseDimRoot", &ArkShopPackageSectionView::_modulePurchaseDimRoot);
    list.Optional("moduleInfoButton", &ArkShopPackageSectionView::_moduleInfoButton);
}

// Must have run before Initialize. WireListeners walks the icon list just once, so icons collected
// later would never get their tap.
void ArkShopPackageSectionView::Awake()
{
    _skipRewardIcons = ChildrenWith<CurrencyIconView>(_skipRewardRoot);
    _moduleSelectionSlots = ChildrenWith<ArkModuleIconSlotView>(_moduleSlotRoot);
}

void ArkShopPackageSectionView::Initialize(Modes::IArkPackageService* packageService)
{
    // Drops the subscription on the former service first. Calling Initialize twice with the same
    // service therefore leaves one subscription, not two.
    Cleanup();
    _packageService = packageService;
    if (!_packageService)
    {
        SetPartActive(_skipRoot, false);
        SetPartActive(_moduleRoot, false);
        return;
    }
    WireListeners();
    _packageService->AddStateChanged({this, &ArkShopPackageSectionView::OnStateChanged});
    // The subscription reports only later changes, so the present state has to be drawn once by
    // hand.
    Refresh();
}

void ArkShopPackageSectionView::Cleanup()
{
    // The callback must come off while the pointer is still known. Clearing the pointer afterwards
    // makes a second Cleanup, such as the one from OnDestroy, do nothing.
    if (_packageService)
        _packageService->RemoveStateChanged({this, &ArkShopPackageSectionView::OnStateChanged});
    _packageService = nullptr;
}

void ArkShopPackageSectionView::OnDestroy()
{
    // The service can outlive this view, and a callback left on it would point to a destroyed
    // object.
    Cleanup();
    PurchaseSucceeded.Clear();
    ModuleSelectionRequested.Clear();
    InfoRequested.Clear();
}

void ArkShopPackageSectionView::WireListeners()
{
    // Button bindings survive Cleanup, and the flag keeps a later Initialize from adding them a
    // second time.
    if (_listenersWired)
        return;
    _listenersWired = true;
    if (_skipPurchaseButton)
        ButtonBinding::Bind(_skipPurchaseButton->Button(), {this, &ArkShopPackageSectionView::OnSkipPurchaseClicked});
    if (_modulePurchaseButton)
        ButtonBinding::Bind(_modulePurchaseButton->Button(),
                            {this, &ArkShopPackageSectionView::OnModulePurchaseClicked});
    ButtonBinding::Bind(_moduleSelectButton, {this, &ArkShopPackageSectionView::OnModuleSelectClicked});
    ButtonBinding::Bind(_skipInfoButton, {this, &ArkShopPackageSectionView::OnSkipInfoClicked});
    ButtonBinding::Bind(_moduleInfoButton, {this, &ArkShopPackageSectionView::OnModuleInfoClicked});
    // A tap on a reward opens the package's bubble at that reward.
    for (std::size_t i = 0; i < _skipRewardIcons.size(); ++i)
        _skipRewardIcons[i]->Clicked.Add(Engine::Callback<void(StageRewardType)>(this, [this, i](StageRewardType) {
            // The list and the handle are looked at again at the time of the tap, which can be
            // long after the wiring.
            if (i < _skipRewardIcons.size() && _skipRewardIcons[i])
                InfoRequested.Invoke(_skipRewardIcons[i]->Owner().GetComponent<Engine::Ui::RectTransform>(),
                                     ArkPackageType::Skip);
        }));
}

void ArkShopPackageSectionView::OnStateChanged()
{
    Refresh();
}

// A package the service does not know is hidden here, and one it knows but marks as not visible is
// hidden by its bind method. Either package can be missing without affecting the other.
void ArkShopPackageSectionView::Refresh()
{
    if (!_packageService)
        return;
    if (const auto skip = _packageService->TryGetPackage(ArkPackageType::Skip))
        BindSkip(*skip);
    else
        SetPartActive(_skipRoot, false);
    if (const auto module = _packageService->TryGetPackage(ArkPackageType::ModuleSelect))
        BindModule(*module);
    else
        SetPartActive(_moduleRoot, false);
}

// A locked skip keeps the price it last showed.
void ArkShopPackageSectionView::BindSkip(const Modes::ArkPackageState& state)
{
    SetPartActive(_skipRoot, state.IsVisible);
    if (!state.IsVisible)
        return;
    // The overlay and the purchase button exclude each other: a locked skip shows its reason in
    // place of the button.
    SetPartActive(_skipLockedOverlayRoot, state.ShowLockedOverlay);
    if (_skipPurchaseButton)
        SetPartActive(_skipPurchaseButton->OwnerHandle(), !state.ShowLockedOverlay);
    SetText(_skipDescriptionText, state.DescriptionText);
    for (std::size_t i = 0; i < _skipRewardIcons.size(); ++i)
    {
        // With three icons and two rewards, icons 0 and 1 are filled and icon 2 is hidden. With
        // five rewards, the first three are shown and the rest are left out. The check also guards
        // the index into DisplayRewards below.
        const bool shown = i < state.DisplayRewards.size();
        SetPartActive(_skipRewardIcons[i]->OwnerHandle(), shown);
        if (shown)
            _skipRewardIcons[i]->SetData(state.DisplayRewards[i].Type, state.DisplayRewards[i].Amount);
    }
    if (state.ShowLockedOverlay)
        SetText(_skipLockedOverlayText, state.LockedText);
    else if (_skipPurchaseButton)
        _skipPurchaseButton->SetPrice(Price::Store(state.PriceText));
}

// The modules are chosen first, then bought.
void ArkShopPackageSectionView::BindModule(const Modes::ArkPackageState& state)
{
    SetPartActive(_moduleRoot, state.IsVisible);
    if (!state.IsVisible)
        return;
    SetText(_moduleNameText, state.NameText);
    if (_modulePurchaseButton)
    {
        // The price is written even while the button is hidden, so it is already right when the
        // last module has been chosen.
        _modulePurchaseButton->SetPrice(Price::Store(state.PriceText));
        SetPartActive(_modulePurchaseButton->OwnerHandle(), state.IsPurchasable);
    }
    if (_moduleRemainTimeText)
        SetPartActive(_moduleRemainTimeText->OwnerHandle(), state.ShowRemainTimer);
    // The opposite condition to the purchase button above, so only one of the two is offered at a
    // time.
    if (_moduleSelectButton)
        SetPartActive(_moduleSelectButton->OwnerHandle(), !state.IsPurchasable);
    SetPartActive(_modulePurchaseDimRoot, false);
    std::vector<Modes::ArkPackageModuleOption> options;
    // The options serve only to find icons for chosen modules, so with nothing chosen the service
    // is not asked for them.
    if (!state.SelectedModuleIds.empty())
        options = _packageService->GetModuleOptions();
    for (std::size_t i = 0; i < _moduleSelectionSlots.size(); ++i)
    {
        const auto& slot = _moduleSelectionSlots[i];
        // For three required modules and five slots, slots 0 to 2 are shown and 3 and 4 hidden.
        // More required modules than slots in the template leaves the extra ones without a slot.
        const bool shown = static_cast<std::int32_t>(i) < state.RequiredModuleCount;
        SetPartActive(slot->OwnerHandle(), shown);
        if (!shown)
            continue;
        // Id 0 stands for a slot not yet filled. With three required modules and {12} selected,
        // slot 0 gets 12 and slots 1 and 2 get 0.
        const auto moduleId = i < state.SelectedModuleIds.size() ? state.SelectedModuleIds[i] : 0;
        std::string icon;
        for (const auto& option : options)
            if (moduleId != 0 && option.ModuleId == moduleId)
            {
                icon = option.IconAddressable;
                break;
            }
        slot->Bind(static_cast<std::int32_t>(i), moduleId, std::move(icon), moduleId != 0,
                   {this, &ArkShopPackageSectionView::OnModuleSlotClicked});
    }
    // Writes the time at once, so that the label does not show an old value until the next tick.
    ShowRemaining();
}

// Every hour counted: the offer lasts days.
void ArkShopPackageSectionView::ShowRemaining()
{
    // The service is not tested here; BindModule and TickTimer both run only with one set.
    const auto remaining = _packageService->GetRemainingVisibleTime(ArkPackageType::ModuleSelect);
    // A float holds whole seconds exactly up to 16,777,216, about 194 days, far beyond an offer of
    // days.
    SetText(_moduleRemainTimeText, TimeFormatUtil::ToHoursMinutesSeconds(static_cast<float>(remaining.TotalSeconds())));
}

void ArkShopPackageSectionView::TickTimer()
{
    // A hidden module package is not ticked, so this method cannot bring it back. That takes a
    // Refresh, from a state change or from the owner.
    if (!_packageService || !_moduleRoot || !_moduleRoot->IsActiveInHierarchy())
        return;
    // At zero the whole package is read again instead of writing a time of nothing, because the
    // service may now report it as gone or not visible.
    if (_packageService->GetRemainingVisibleTime(ArkPackageType::ModuleSelect).TotalSeconds() <= 0)
    {
        Refresh();
        return;
    }
    ShowRemaining();
}

Engine::Task<> ArkShopPackageSectionView::PurchaseAsync(ArkPackageType type)
{
    // A tap during a running purchase, for either package, is dropped here and not queued.
    if (!_packageService || _purchase.Busy())
        co_return;
    // The lambda gets a copy of the pointer and not this, so a Cleanup that clears _packageService
    // during the purchase does not change which service the call uses.
    auto* service = _packageService;
    const auto result = co_await _purchase.RunAsync<Modes::ArkPackagePurchaseResult>(
        MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>(),
        [service, type] { return service->PurchaseAsync(type); });
    // The view may have been destroyed while the store was open, so IsAlive comes before any event
    // is raised. An unsuccessful purchase raises none.
    if (IsAlive() && result.Success)
        PurchaseSucceeded.Invoke(result);
}

void ArkShopPackageSectionView::OnSkipPurchaseClicked()
{
    PurchaseAsync(ArkPackageType::Skip);
}

void ArkShopPackageSectionView::OnModulePurchaseClicked()
{
    PurchaseAsync(ArkPackageType::ModuleSelect);
}

void ArkShopPackageSectionView::OnModuleSelectClicked()
{
    ModuleSelectionRequested.Invoke();
}

// Which slot was tapped makes no difference: the modules are chosen together, just as with the
// select button.
void ArkShopPackageSectionView::OnModuleSlotClicked(std::int32_t)
{
    ModuleSelectionRequested.Invoke();
}

// The anchor may be empty when no rect is found; the listener in ArkShopPopupPresenter returns
// without a bubble in that case.
void ArkShopPackageSectionView::OnSkipInfoClicked()
{
    InfoRequested.Invoke(RectOf(_skipInfoButton), ArkPackageType::Skip);
}

void ArkShopPackageSectionView::OnModuleInfoClicked()
{
    InfoRequested.Invoke(RectOf(_moduleInfoButton), ArkPackageType::ModuleSelect);
}

} // namespace Quellmark::Ui
