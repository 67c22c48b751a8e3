#include "game/modes/ark/ui/shop/ArkShopPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/modes/ark/ui/lobby/ArkCurrencyBarView.h"
#include "game/modes/ark/ui/shop/ArkShopTabPanelView.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/tabs/TabBarView.h"

namespace Quellmark::Ui {

void ArkShopPopupView::DescribeReferences(Engine::ReferenceList<ArkShopPopupView>& list)
{
    list.Required("tabBar", &ArkShopPopupView::_tabBar);
    list.Optional("currencyBar", &ArkShopPopupView::_currencyBar);
    list.Optional("closeButton", &ArkShopPopupView::_closeButton);
}

void ArkShopPopupView::FindPanels()
{
    if (_panelsFound)
        return;
    _panelsFound = true;
    auto& bar = _tabBar->Owner();
    _shopTabPanel = bar.GetComponentInChildren<ArkShopTabPanelView>(true);
}

Engine::Handle<ArkShopTabPanelView> ArkShopPopupView::ShopTabPanel()
{
    FindPanels();
    return _shopTabPanel;
}

Engine::Handle<Engine::Ui::Button> ArkShopPopupView::BackgroundCloseButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void ArkShopPopupView::SelectTab(Contracts::ArkShopPopupTab tab)
{
    _tabBar->Select(static_cast<int>(tab));
}

void ArkShopPopupView::SetRedDotPaths(std::string shopPath, std::string passPath, std::string exchangePath)
{
    _tabBar->SetRedDotPath(static_cast<int>(Contracts::ArkShopPopupTab::Shop), std::move(shopPath));
    _tabBar->SetRedDotPath(static_cast<int>(Contracts::ArkShopPopupTab::Pass), std::move(passPath));
    _tabBar->SetRedDotPath(static_cast<int>(Contracts::ArkShopPopupTab::Exchange), std::move(exchangePath));
}

} // namespace Quellmark::Ui
