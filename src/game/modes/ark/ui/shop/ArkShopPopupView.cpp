#include "game/modes/ark/ui/shop/ArkShopPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/modes/ark/ui/lobby/ArkCurrencyBarView.h"
#include "game/modes/ark/ui/shop/ArkPassTabPanelView.h"
#include "game/modes/ark/ui/shop/ArkShopTabPanelView.h"
#include "game/shop/event/ui/EventShopPanel.h"
#include "game/ui/kit/KitElements.h"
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
    list.Optional("currencyBar", &ArkShopPopupView::_currencyBar);
    list.Optional("closeButton", &ArkShopPopupView::_closeButton);
}

const Engine::Handle<TabBarView>& ArkShopPopupView::TabBar()
{
    if (_tabBar)
        return _tabBar;
    const auto panel = [](const auto& view) {
        return view ? view->OwnerHandle() : Engine::Handle<Engine::SceneObject>();
    };
    _tabBar = Owner().AddComponent<TabBarView>();
    _tabBar->SetTabs({_shopTabButton, _passTabButton, _exchangeTabButton},
                     {panel(_shopTabPanel), panel(_passTabPanel), panel(_exchangeTabPanel)});
    return _tabBar;
}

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
