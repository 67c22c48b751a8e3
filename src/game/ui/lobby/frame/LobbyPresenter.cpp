/*
 * Runs the lobby screen from opening to closing: it wires the tab bar, HUD, messages and language,
 * then sends each tab change through SwitchTab. Taps pass the tutorial guard first, while shop
 * messages go to SwitchTab directly. GetTabPresenter finds a tab's presenter only while _opened is
 * set, so that flag goes up early in OnOpened and comes down last in OnClosed. The tab button
 * sprites load in the background under a cancellation token that closing cancels.
 */
#include "game/ui/lobby/frame/LobbyPresenter.h"

#include "engine/async/Combinators.h"
#include "engine/core/EnumNames.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/ITutorialGuardService.h"
#include "game/contracts/ITutorialSignalService.h"
#include "game/contracts/lobby/LobbyTab.h"
#include "game/data/messages/ShopMessages.h"
#include "game/meta/units/ui/UnitTabPresenter.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/lobby/ui/ShopTabPresenter.h"
#include "game/ui/kit/tabs/TabBarView.h"
#include "game/ui/lobby/frame/LobbyTabButtonView.h"
#include "game/ui/lobby/frame/LobbyView.h"
#include "game/ui/lobby/hud/OutgameHudPresenter.h"
#include "game/ui/lobby/main/MainTabPresenter.h"

#include <array>

namespace Quellmark::Ui {

namespace {

const Tavrik::UiService::PresenterRegistrar<LobbyPresenter> registrar;

} // namespace

using Tavrik::Services::MainInstaller;

namespace {

constexpr std::string_view SelectedTabSprite = "btn_navigation_active";
constexpr std::string_view UnselectedTabSprite = "btn_navigation_inactive";
// The tab's enum name is appended after the final dot, so each tab has its own signal.
constexpr std::string_view TabSwitchedSignal = "Tutorial.LobbyTab.Switched.";
// Indexed by tab, so the order must match the tab buttons and content roots: index 2 is the home
// label and the main tab's content.
constexpr std::array<std::string_view, Contracts::LobbyTabCount> TabLabelKeys = {
    LocalizationKeys::UiTabShop, LocalizationKeys::UiTabUnit, LocalizationKeys::UiTabHome, LocalizationKeys::UiTabSkill,
    LocalizationKeys::UiTabRelic};

// Null covers both a service that is not registered and one registered as an empty pointer. The
// result does not own the service, which must be kept alive elsewhere while the pointer is in use.
template <typename T>
T* TryResolveRaw()
{
    auto found = MainInstaller::TryResolve<T>();
    return found && *found ? found->get() : nullptr;
}

// The tutorial's key for a tab, or none for the tabs it never guards.
std::string_view GuardKeyOf(int tabIndex)
{
    // The default also takes indices outside the enum. OnTabClicked reads an empty key as a tab
    // that needs no permission.
    switch (static_cast<Contracts::LobbyTab>(tabIndex))
    {
    case Contracts::LobbyTab::Unit: return "lobbytab.unit";
    case Contracts::LobbyTab::Main: return "lobbytab.main";
    default: return {};
    }
}

} // namespace

void LobbyPresenter::DescribeReferences(Engine::ReferenceList<LobbyPresenter>& list)
{
    list.Optional("outgameHud", &LobbyPresenter::_outgameHud);
    list.Optional("mainTab", &LobbyPresenter::_mainTab);
}

void LobbyPresenter::OnOpened()
{
    if (_outgameHud)
        _outgameHud->Initialize();
    // Must be set before the unit tab lookup below and the SwitchTab at the end, since
    // GetTabPresenter returns null until then.
    _opened = true;
    // The HUD shows the resonance stones instead of the reinforcement stones while the unit tab shows
    // its ancient weapons.
    if (auto* units = dynamic_cast<UnitTabPresenter*>(GetTabPresenter(static_cast<int>(Contracts::LobbyTab::Unit)));
        units && _outgameHud)
    {
        const Engine::Callback<void(bool)> weaponsShown{_outgameHud.TryGet(),
                                                        &OutgameHudPresenter::OnAncientWeaponSubTabChanged};
        units->AncientWeaponSubTabChanged.Add(weaponsShown);
        // The removal captures a handle to the unit tab and tests it, because the tab may be gone
        // by the time the binding ends. The callback is captured as well, so the one removed is
        // the one added.
        AddBinding([unitTab = Engine::Handle<UnitTabPresenter>(units), weaponsShown] {
            if (unitTab)
                unitTab->AncientWeaponSubTabChanged.Remove(weaponsShown);
        });
    }
    const Engine::Callback<void(int)> tabClicked{this, &LobbyPresenter::OnTabClicked};
    View().TabBar().TabClicked.Add(tabClicked);
    AddBinding([bar = Engine::Handle<TabBarView>(&View().TabBar()), tabClicked] {
        if (bar)
            bar->TabClicked.Remove(tabClicked);
    });

    auto catalog = MainInstaller::Resolve<IAssetCatalogAccess>()->Catalog();
    // The sprite scope and the cancellation source must exist before the load starts, because
    // LoadTabSpritesAsync uses both.
    _tabBarSprites = std::make_shared<SpriteHandleScope>(catalog);
    _cts.emplace();
    _tabBarSpriteTask = LoadTabSpritesAsync(_cts->Token());

    _guardService = TryResolveRaw<Contracts::ITutorialGuardService>();
    _signalService = TryResolveRaw<Contracts::ITutorialSignalService>();
    _messageBroker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>();
    Subscribe<NavigateToShopMessage>(_messageBroker, {this, &LobbyPresenter::OnNavigateToShop});

    // Set before the language is observed, because OnLanguageChanged reads it to fetch the labels.
    _localization = MainInstaller::Resolve<ILocalizationService>();
    InvokeObserve(_localization->CurrentLanguage(), {this, &LobbyPresenter::OnLanguageChanged});

    // On the first opening the current index is -1, so SwitchTab finds no tab to clean up. The
    // default tab is shown without a signal, since the player did not switch to it.
    SwitchTab(DefaultTabIndex, false);
}

void LobbyPresenter::OnLanguageChanged(const Language&, const Language&)
{
    auto buttons = View().TabButtonViews();
    for (int i = 0; i < Contracts::LobbyTabCount; ++i)
        if (buttons[i])
            buttons[i]->SetLabel(_localization->Get(TabLabelKeys[i]));
}

// The tab bar, the message and the language end by themselves; the shown tab and the HUD are cleaned
// up here.
void LobbyPresenter::OnClosed()
{
    // Needs _opened still true, or the lookup returns null and the shown tab is not cleaned up.
    // The index is kept after closing, so if this presenter opens again, the first SwitchTab calls
    // Cleanup on that tab once more.
    if (auto* tab = GetTabPresenter(_currentTabIndex))
        tab->Cleanup();
    if (_outgameHud)
        _outgameHud->Cleanup();
    // Cancelled before the sprites are disposed, so a load that resumes later stops at its token
    // check and does not pass them to the view.
    if (_cts)
        _cts->Cancel();
    _cts.reset();
    if (_tabBarSprites)
        _tabBarSprites->Dispose();
    _tabBarSprites.reset();
    _opened = false;
}

Contracts::ILobbyTabPresenter* LobbyPresenter::GetTabPresenter(int tabIndex) const
{
    if (!_opened || tabIndex < 0 || tabIndex >= Contracts::LobbyTabCount)
        return nullptr;
    // The direct reference wins for the main tab. Without it, the main tab is searched for in its
    // content root like the others.
    if (tabIndex == static_cast<int>(Contracts::LobbyTab::Main) && _mainTab)
        return _mainTab.Get();
    // Another tab's content is the presenter that its feature includes in the tab's root.
    const auto roots = View().TabContentRoots();
    if (const auto& root = roots[static_cast<std::size_t>(tabIndex)])
        if (auto tab = root->GetComponentInChildren<Contracts::ILobbyTabPresenter>(true))
            return tab.Get();
    return nullptr;
}

// The old tab is cleaned up while _currentTabIndex still names it. The new content is shown before
// its presenter initializes, and the signal goes last, when tab and HUD are already up to date. A
// tab without a presenter is still shown.
void LobbyPresenter::SwitchTab(int tabIndex, bool withSignal)
{
    if (auto* current = GetTabPresenter(_currentTabIndex))
        current->Cleanup();
    _currentTabIndex = tabIndex;
    View().ShowTab(tabIndex);
    if (auto* shown = GetTabPresenter(tabIndex))
        shown->Initialize();
    if (_outgameHud)
        _outgameHud->OnTabChanged(tabIndex);
    if (withSignal && _signalService)
        _signalService->Publish(std::string(TabSwitchedSignal) +
                                std::string(Engine::EnumToString(static_cast<Contracts::LobbyTab>(tabIndex))));
}

void LobbyPresenter::OnTabClicked(int tabIndex)
{
    if (tabIndex != _currentTabIndex)
    {
        auto key = GuardKeyOf(tabIndex);
        // A refusal leaves the current tab as it is. Without a guard service, or for a tab without
        // a key such as the skill tab, the switch goes ahead.
        if (_guardService && !key.empty() && !_guardService->TryEnterAction(key))
            return;
        SwitchTab(tabIndex, true);
        return;
    }
    // Reached only by tapping the tab already shown; for the main tab that realigns its milestone
    // scroll instead of initializing it again.
    if (tabIndex == static_cast<int>(Contracts::LobbyTab::Main) && _mainTab)
        _mainTab->AlignMilestoneScroll();
}

void LobbyPresenter::OnNavigateToShop(const NavigateToShopMessage& message)
{
    // If the shop is already shown, it is not cleaned up and initialized again, only scrolled. The
    // switch comes first because the lookup below uses the current index.
    if (_currentTabIndex != static_cast<int>(Contracts::LobbyTab::Shop))
        SwitchTab(static_cast<int>(Contracts::LobbyTab::Shop), true);
    if (auto* shop = dynamic_cast<Quellmark::Shop::ShopTabPresenter*>(GetTabPresenter(_currentTabIndex)))
        shop->ScrollToSection(message.Section);
}

Engine::Task<> LobbyPresenter::LoadTabSpritesAsync(Engine::CancellationToken token)
{
    // Both loads start before the first await, so neither waits for the other.
    auto selected = _tabBarSprites->LoadAsync(std::string(SelectedTabSprite), token);
    auto unselected = _tabBarSprites->LoadAsync(std::string(UnselectedTabSprite), token);
    co_await Engine::WhenAll(selected, unselected);
    // The lobby may have closed or been destroyed during the wait. The token was passed by value,
    // so it can still be read after OnClosed has reset _cts.
    if (!IsAlive() || token.IsCancellationRequested())
        co_return;
    View().SetTabSprites(selected.Result(), unselected.Result());
}

Engine::Task<> LobbyPresenter::WarmupAsync()
{
    // The task exists only after OnOpened has run; before that, only the main tab is warmed up.
    if (_tabBarSpriteTask)
        co_await *_tabBarSpriteTask;
    if (_mainTab)
        co_await _mainTab->WarmupAsync();
}

void LobbyPresenter::SetCanvasVisible(bool visible)
{
    // The canvas is searched for on the first call and then cached, on this object first and then
    // among its children. If none is found, the call changes nothing and the next one searches
    // again.
    if (!_rootCanvas)
    {
        _rootCanvas = Owner().GetComponent<Engine::Ui::Canvas>();
        if (!_rootCanvas)
            _rootCanvas = Owner().GetComponentInChildren<Engine::Ui::Canvas>(true);
    }
    if (_rootCanvas && _rootCanvas->IsEnabled() != visible)
        _rootCanvas->SetEnabled(visible);
}

} // namespace Quellmark::Ui
