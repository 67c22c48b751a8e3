#pragma once

#include "engine/scene/Handle.h"
#include "framework/ui/ViewPart.h"
#include "game/contracts/lobby/ILobbyTabPresenter.h"
#include "game/data/types/ShopSectionKind.h"
#include "game/shop/lobby/ui/ShopTabView.h"

#include <cstdint>

namespace Quellmark::Contracts {
class IEventShopPanel;
}

namespace Quellmark::Shop {

// The lobby's shop tab: the scrolled list of the shop's sections and, where the template holds the
// event shop's panel, a second sub-tab with it. Each entry into the tab initialises every section with
// a fresh context and each exit cleans them up; the charge guide scrolls it to the section that sells
// what is missing.
class ShopTabPresenter final : public Tavrik::UiService::ViewPart<ShopTabView>, public Contracts::ILobbyTabPresenter
{
public:
    enum class SubTab : std::int32_t
    {
        Shop = 0,
        EventShop = 1,
    };

    void Initialize() override;
    void Cleanup() override;

    // Shows the shop sub-tab and glides to the first section that sells the kind; a kind that no
    // section sells only shows the sub-tab.
    void ScrollToSection(ShopSectionKind section);
    void SelectSubTab(SubTab tab);
    SubTab CurrentSubTab() const { return _subTab; }

    void OnShopSubTabClicked();
    void OnEventShopSubTabClicked();
    void OnEventShopCloseRequested();

private:
    Contracts::IEventShopPanel* EventShopPanel();
    void ApplySubTabVisual(SubTab tab);

    // The event shop's panel under the tab's root, when its template holds one.
    Engine::Handle<Contracts::IEventShopPanel> _eventShopPanel;
    bool _eventShopPanelLooked = false;
    SubTab _subTab = SubTab::Shop;
    bool _initialized = false;
};

} // namespace Quellmark::Shop
