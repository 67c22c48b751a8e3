#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/modes/ArkShopScreens.h"

#include <string>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
}

namespace Quellmark {
class TabBarView;
class TabButtonView;
} // namespace Quellmark

namespace Quellmark::Ui {

class ArkCurrencyBarView;
class EventShopPanel;
class ArkPassTabPanelView;
class ArkShopTabPanelView;

// The Ark shop popup's face: the Ark currencies over the kit's tab bar, whose buttons pair in order with
// the Shop, Pass and Exchange panels, and the close button.
class ArkShopPopupView final : public Engine::TemplateBound<ArkShopPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkShopPopupView> Declared{"Quellmark.Ui", "ArkShopPopupView"};
    static void DescribeReferences(Engine::ReferenceList<ArkShopPopupView>& list);

    // The kit's bar over the three tab buttons and their panels, made the first time it is asked for.
    const Engine::Handle<TabBarView>& TabBar();
    const Engine::Handle<ArkShopTabPanelView>& ShopTabPanel() const { return _shopTabPanel; }
    const Engine::Handle<ArkPassTabPanelView>& PassTabPanel() const { return _passTabPanel; }
    const Engine::Handle<EventShopPanel>& ExchangeTabPanel() const { return _exchangeTabPanel; }
    const Engine::Handle<ArkCurrencyBarView>& CurrencyBar() const { return _currencyBar; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    Engine::Handle<Engine::Ui::Button> BackgroundCloseButton() const;

    // A tab outside the three shows no panel.
    void SelectTab(Contracts::ArkShopPopupTab tab);
    void SetRedDotPaths(std::string shopPath, std::string passPath, std::string exchangePath);

protected:
    void Awake() override;

private:
    Engine::Handle<TabBarView> _tabBar;
    Engine::Handle<TabButtonView> _shopTabButton;
    Engine::Handle<TabButtonView> _passTabButton;
    Engine::Handle<TabButtonView> _exchangeTabButton;
    Engine::Handle<ArkShopTabPanelView> _shopTabPanel;
    Engine::Handle<ArkPassTabPanelView> _passTabPanel;
    Engine::Handle<EventShopPanel> _exchangeTabPanel;
    // The parts of the popup's column that hold each panel, shown with it: the pass and the exchange grow
    // with a taller screen, the Shop tab keeps its height, and the popup's top stays where it is.
    Engine::Handle<Engine::SceneObject> _shopTabPlace;
    Engine::Handle<Engine::SceneObject> _passTabPlace;
    Engine::Handle<Engine::SceneObject> _exchangeTabPlace;
    Engine::Handle<ArkCurrencyBarView> _currencyBar;
    Engine::Handle<Engine::Ui::Button> _closeButton;
};

} // namespace Quellmark::Ui
