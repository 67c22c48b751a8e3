#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/modes/ArkShopScreens.h"

#include <string>

namespace Engine::Ui {
class Button;
}

namespace Quellmark {
class TabBarView;
}

namespace Quellmark::Ui {

class ArkCurrencyBarView;
class ArkShopTabPanelView;

// The Ark shop popup's face: the Ark currencies over the kit's tab bar, whose buttons pair in order with
// the tabs' panels, and the close button.
class ArkShopPopupView final : public Engine::TemplateBound<ArkShopPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkShopPopupView> Declared{"Quellmark.Ui", "ArkShopPopupView"};
    static void DescribeReferences(Engine::ReferenceList<ArkShopPopupView>& list);

    const Engine::Handle<TabBarView>& TabBar() const { return _tabBar; }
    // The panels lie in the tab bar's template, found the first time they are asked for.
    Engine::Handle<ArkShopTabPanelView> ShopTabPanel();
    const Engine::Handle<ArkCurrencyBarView>& CurrencyBar() const { return _currencyBar; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    Engine::Handle<Engine::Ui::Button> BackgroundCloseButton() const;

    // A tab outside the three shows no panel.
    void SelectTab(Contracts::ArkShopPopupTab tab);
    void SetRedDotPaths(std::string shopPath, std::string passPath, std::string exchangePath);

private:
    void FindPanels();

    Engine::Handle<TabBarView> _tabBar;
    Engine::Handle<ArkShopTabPanelView> _shopTabPanel;
    Engine::Handle<ArkCurrencyBarView> _currencyBar;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    bool _panelsFound = false;
};

} // namespace Quellmark::Ui
