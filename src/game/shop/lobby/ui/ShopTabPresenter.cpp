/*
 * Drives the shop tab: it hands services to the sections, listens to the sub-tab buttons and
 * switches between the scrolled list and the event shop panel. Initialize and Cleanup mirror each
 * other behind one flag, so handlers are bound once per entry. Taps, the panel's close request and
 * ScrollToSection go through SelectSubTab, which keeps the active objects, the button looks and
 * the chosen sub-tab in step. Without a panel that switch does nothing and the list stays as it
 * is.
 */
#include "game/shop/lobby/ui/ShopTabPresenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IAdService.h"
#include "game/contracts/shop/IEventShopPanel.h"
#include "game/contracts/shop/IShopService.h"
#include "game/shop/lobby/ui/GemPackageShopSection.h"
#include "game/shop/lobby/ui/GoldShopSection.h"
#include "game/shop/lobby/ui/ReinforcementShopSection.h"
#include "game/shop/lobby/ui/ShopSectionBase.h"
#include "game/shop/lobby/ui/ShopTabView.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Shop {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PartRegistrar<ShopTabPresenter> registrar{"ShopTabPresenter"};

// Matches a kind to a section by its concrete class; a kind without a case here matches no
// section, so ScrollToSection would not move the list.
bool Sells(ShopSectionKind kind, ShopSectionBase& section)
{
    switch (kind)
    {
    case ShopSectionKind::Gem: return dynamic_cast<GemPackageShopSection*>(&section) != nullptr;
    case ShopSectionKind::Gold: return dynamic_cast<GoldShopSection*>(&section) != nullptr;
    case ShopSectionKind::Reinforcement: return dynamic_cast<ReinforcementShopSection*>(&section) != nullptr;
    }
    return false;
}

} // namespace

Contracts::IEventShopPanel* ShopTabPresenter::EventShopPanel()
{
    // Remembers a failed search too, so a template without the panel is searched once. The handle
    // is still tested on each call, because the panel may have been destroyed since.
    if (!_eventShopPanelLooked)
    {
        _eventShopPanel = Owner().GetComponentInChildren<Contracts::IEventShopPanel>(true);
        _eventShopPanelLooked = true;
    }
    return _eventShopPanel ? _eventShopPanel.Get() : nullptr;
}

void ShopTabPresenter::Initialize()
{
    if (_initialized)
        return;
    _initialized = true;
    ShopSectionContext context{
        .ShopService = MainInstaller::Resolve<Contracts::IShopService>(),
        .UiService = MainInstaller::Resolve<Tavrik::UiService::IUiService>(),
        .ConfigsProvider = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>(),
        .AdService = MainInstaller::ResolveOrNull<Contracts::IAdService>(),
    };
    for (const auto& section : View().Sections())
        if (section)
            section->Initialize(context);
    // Comes after the sections' Initialize, so the layout takes in the cells they have built.
    View().RebuildScrollLayout();
    if (auto* panel = EventShopPanel())
    {
        panel->Initialize();
        panel->CloseRequested().Add({this, &ShopTabPresenter::OnEventShopCloseRequested});
    }
    ButtonBinding::Bind(View().ShopTabButton(), {this, &ShopTabPresenter::OnShopSubTabClicked});
    ButtonBinding::Bind(View().EventShopTabButton(), {this, &ShopTabPresenter::OnEventShopSubTabClicked});
    SelectSubTab(SubTab::Shop);
}

void ShopTabPresenter::Cleanup()
{
    if (!_initialized)
        return;
    _initialized = false;
    // The view may already be gone when the tab is torn down; the panel is looked up separately
    // below, so it is still cleaned up then.
    if (auto* view = LiveView())
    {
        for (const auto& section : view->Sections())
            if (section)
                section->Cleanup();
        ButtonBinding::Unbind(view->ShopTabButton(), {this, &ShopTabPresenter::OnShopSubTabClicked});
        ButtonBinding::Unbind(view->EventShopTabButton(), {this, &ShopTabPresenter::OnEventShopSubTabClicked});
    }
    if (auto* panel = EventShopPanel())
    {
        // Unsubscribes before the panel's own cleanup, so a close request raised during it no
        // longer switches the sub-tab.
        panel->CloseRequested().Remove({this, &ShopTabPresenter::OnEventShopCloseRequested});
        panel->Cleanup();
    }
}

void ShopTabPresenter::SelectSubTab(SubTab tab)
{
    auto* panel = EventShopPanel();
    if (!panel)
        return;
    _subTab = tab;
    // The shop sub-tab is the scrolled column under the tab's root, which also holds the panel: the
    // root itself stays on.
    auto& view = View();
    if (auto scroll = view.ScrollRect(); scroll && scroll->Owner().IsActiveSelf() != (tab == SubTab::Shop))
        scroll->Owner().SetActive(tab == SubTab::Shop);
    // The panel is known here by its interface, so the cast is what reaches the scene object to
    // switch on or off.
    if (auto* component = dynamic_cast<Engine::Component*>(panel))
        if (component->Owner().IsActiveSelf() != (tab == SubTab::EventShop))
            component->Owner().SetActive(tab == SubTab::EventShop);
    ApplySubTabVisual(tab);
    // Runs after the activation above, so the side that has just been shown is the one brought up
    // to date.
    if (tab == SubTab::EventShop)
        panel->Refresh();
    else
        view.RebuildScrollLayout();
}

void ShopTabPresenter::ApplySubTabVisual(SubTab tab)
{
    // A missing look, or one without a sprite, leaves the button with the sprite it has.
    auto apply = [](const Engine::Handle<Engine::Ui::Button>& button, const Engine::Handle<Engine::Ui::Image>& look) {
        if (!button || !look || !look->Sprite())
            return;
        if (auto image = button->Owner().GetComponent<Engine::Ui::Image>())
            image->SetSprite(look->Sprite());
    };
    const auto& view = View();
    apply(view.ShopTabButton(), tab == SubTab::Shop ? view.SubTabSelectedLook() : view.SubTabUnselectedLook());
    apply(view.EventShopTabButton(),
          tab == SubTab::EventShop ? view.SubTabSelectedLook() : view.SubTabUnselectedLook());
}

void ShopTabPresenter::ScrollToSection(ShopSectionKind section)
{
    // Comes first, because the list is switched off while the event shop shows and has to be
    // active again before it glides.
    SelectSubTab(SubTab::Shop);
    auto* view = &View();
    for (const auto& candidate : view->Sections())
        if (candidate && Sells(section, *candidate))
        {
            view->ScrollToSection(candidate->Owner().GetComponent<Engine::Ui::RectTransform>());
            return;
        }
}

void ShopTabPresenter::OnShopSubTabClicked()
{
    SelectSubTab(SubTab::Shop);
}

void ShopTabPresenter::OnEventShopSubTabClicked()
{
    SelectSubTab(SubTab::EventShop);
}

void ShopTabPresenter::OnEventShopCloseRequested()
{
    SelectSubTab(SubTab::Shop);
}

} // namespace Quellmark::Shop
