/*
 * Binds the popup's parts and drives its three tabs through one tab bar. SelectTab and
 * SetRedDotPaths both reach the bar through TabBar(), which builds it when needed, so either call
 * may come first. Awake works on the three places alone and does not touch the bar. The template
 * references are declared optional, so the code here checks the handles it follows itself.
 */
#include "game/modes/ark/ui/shop/ArkShopPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/modes/ark/ui/lobby/ArkCurrencyBarView.h"
#include "game/modes/ark/ui/shop/ArkPassTabPanelView.h"
#include "game/modes/ark/ui/shop/ArkShopTabPanelView.h"
#include "game/shop/event/ui/EventShopPanel.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/popups/PopupGrowth.h"
#include "game/ui/kit/tabs/TabBarView.h"
#include "game/ui/kit/tabs/TabButtonView.h"

namespace Quellmark::Ui {

void ArkShopPopupView::DescribeReferences(Engine::ReferenceList<ArkShopPopupView>& list)
{
    list.Optional("shopTabButton", &ArkShopPopupView::_shopTabButton);
    list.Optional("passTabButton", &ArkShopPopupView::_passTabButton);
    list.Optional("exchangeTabButton", &ArkShopPopupView::_exchangeTabButton);
    list.Optional("shopTabPanel", &ArkShopPopupView::_shopTabPanel);
    list.Optional("passTabPanel", &ArkShopPopupView::_passTabPanel);
    list.Optional("exchangeTabPanel", &ArkShopPopupView::_exchangeTabPanel);
    list.Optional("shopTabPlace", &ArkShopPopupView::_shopTabPlace);
    list.Optional("passTabPlace", &ArkShopPopupView::_passTabPlace);
    list.Optional("exchangeTabPlace", &ArkShopPopupView::_exchangeTabPlace);
    list.Optional("currencyBar", &ArkShopPopupView::_currencyBar);
    list.Optional("closeButton", &ArkShopPopupView::_closeButton);
}

const Engine::Handle<TabBarView>& ArkShopPopupView::TabBar()
{
    // Ends the call while the handle holds, so one bar component is added and given its tabs once.
    if (_tabBar)
        return _tabBar;
    // Picks the object the bar shows for a tab: the place if there is one, else the panel's own
    // object, else an empty handle. With a pass place but no exchange place, the bar gets the pass
    // place and the exchange panel's owner.
    const auto panel = [](const Engine::Handle<Engine::SceneObject>& place, const auto& view) {
        if (place)
            return place;
        return view ? view->OwnerHandle() : Engine::Handle<Engine::SceneObject>();
    };
    _tabBar = Owner().AddComponent<TabBarView>();
    // Buttons and panels pair by position, and the tab enum's value is used as that position, so
    // both lists and the enum must change order together.
    _tabBar->SetTabs({_shopTabButton, _passTabButton, _exchangeTabButton},
                     {panel(_shopTabPlace, _shopTabPanel), panel(_passTabPlace, _passTabPanel),
                      panel(_exchangeTabPlace, _exchangeTabPanel)});
    return _tabBar;
}

// Each part takes its height for the screen at once, shown or not, so that the top stands as with the
// tallest from the first frame, whichever tab opens.
void ArkShopPopupView::Awake()
{
    for (const auto& place : {_shopTabPlace, _passTabPlace, _exchangeTabPlace})
        if (auto growth = place ? place->GetComponent<PopupGrowth>() : Engine::Handle<PopupGrowth>())
        {
            // Set before Refresh, so that this first sizing already follows it.
            growth->SetKeepsTop(true);
            growth->Refresh();
        }
}

// Looks up the frame on the popup's own object at each call; without one the caller gets an empty
// handle.
Engine::Handle<Engine::Ui::Button> ArkShopPopupView::BackgroundCloseButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void ArkShopPopupView::SelectTab(Contracts::ArkShopPopupTab tab)
{
    TabBar()->Select(static_cast<int>(tab));
}

void ArkShopPopupView::SetRedDotPaths(std::string shopPath, std::string passPath, std::string exchangePath)
{
    TabBar()->SetRedDotPath(static_cast<int>(Contracts::ArkShopPopupTab::Shop), std::move(shopPath));
    TabBar()->SetRedDotPath(static_cast<int>(Contracts::ArkShopPopupTab::Pass), std::move(passPath));
    TabBar()->SetRedDotPath(static_cast<int>(Contracts::ArkShopPopupTab::Exchange), std::move(exchangePath));
}

} // namespace Quellmark::Ui
