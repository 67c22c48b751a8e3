#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

class PassPopupView;
class TabBarView;

// Every pass that has a tab: a tab bar over one pass panel per tab, each tab an entry of `passTabs` that
// names its pass and the tab button and panel of the bar that it pairs, and the Horde season's
// countdown (`hordeCountdownText`, in its plate `hordeCountdown`).
//
//     <Popup view="AllPassPopupView">  <Include id="tabBar" template="lobby/passes/PassTabBar"/>
//       <Rect id="passTabs"> <PassTab pass="1" tab="Wave"/> ... </Rect>  </Popup>
class AllPassPopupView final : public Engine::TemplateBound<AllPassPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AllPassPopupView> Declared{"Quellmark.Ui", "AllPassPopupView"};
    static void DescribeReferences(Engine::ReferenceList<AllPassPopupView>& list);

    std::size_t TabCount();
    std::int32_t TabPassId(std::size_t index);
    Engine::Handle<PassPopupView> TabPanel(std::size_t index);
    const Engine::Handle<TabBarView>& TabBar() const { return _tabBar; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    void SetTabHidden(std::size_t index, bool hidden);
    void SetTabLabel(std::size_t index, const std::string& text);
    bool HasHordeCountdown() const { return static_cast<bool>(_hordeCountdownText); }
    // The Horde season's time left; an empty text hides it.
    void SetHordeCountdown(const std::string& text);
    std::string HordeCountdownShown() const;
    // Shows the panel of that tab alone, marked on the bar.
    void ShowOnly(std::size_t index);

private:
    void RebuildTabLayout(std::size_t index);
    const std::vector<std::int32_t>& PassIds();
    const std::vector<Engine::Handle<PassPopupView>>& Panels();

    Engine::Handle<TabBarView> _tabBar;
    Engine::Handle<Engine::SceneObject> _passTabs;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Label> _hordeCountdownText;
    Engine::Handle<Engine::SceneObject> _hordeCountdown;
    std::vector<std::int32_t> _passIds;
    std::vector<Engine::Handle<PassPopupView>> _panels;
    bool _tabsRead = false;
};

} // namespace Quellmark
