#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Format.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class TabBarView;
class TabButtonView;
} // namespace Quellmark

namespace Quellmark::Ui {

class SkinRankUpPanelView;
class SkinTabPanelView;

enum class SkinCollectionTab : std::int32_t
{
    Body = 0,
    Weapon = 1,
};

// The skin collection: the gold held, the body and weapon tabs over their panels, and each tab's
// rank-up panel.
class SkinCollectionPopupView final : public Engine::TemplateBound<SkinCollectionPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkinCollectionPopupView> Declared{"Quellmark.Ui",
                                                                                         "SkinCollectionPopupView"};

    static void DescribeReferences(Engine::ReferenceList<SkinCollectionPopupView>& list);

    void HideAllPanels();
    // The gold held, with the thousands separator of the player's language.
    void SetGold(std::int32_t amount, const Engine::NumberCulture& culture);
    std::string GoldText() const;
    // Shows the tab's panel and marks its button, then closes both rank-up panels.
    void SetTab(SkinCollectionTab tab);
    // Opens the tab's rank-up over the whole popup. Its sheet lies over the tab's panel whole, so the panel
    // beneath, which could not be seen, is put away while it is open and comes back when it closes.
    void OpenRankUpPanel(SkinCollectionTab tab);
    void CloseRankUpPanels();

    TabBarView& Tabs() { return *_tabs; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    const Engine::Handle<SkinTabPanelView>& BodyPanel() const { return _bodyPanel; }
    const Engine::Handle<SkinTabPanelView>& WeaponPanel() const { return _weaponPanel; }
    const Engine::Handle<SkinRankUpPanelView>& BodyRankUpPanel() const { return _bodyRankUpPanel; }
    const Engine::Handle<SkinRankUpPanelView>& WeaponRankUpPanel() const { return _weaponRankUpPanel; }
    const Engine::Handle<TabButtonView>& BodyTabButton() const { return _bodyTabButton; }
    const Engine::Handle<TabButtonView>& WeaponTabButton() const { return _weaponTabButton; }

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Label> _goldText;
    Engine::Handle<TabButtonView> _bodyTabButton;
    Engine::Handle<TabButtonView> _weaponTabButton;
    Engine::Handle<SkinTabPanelView> _bodyPanel;
    Engine::Handle<SkinTabPanelView> _weaponPanel;
    Engine::Handle<SkinRankUpPanelView> _bodyRankUpPanel;
    Engine::Handle<SkinRankUpPanelView> _weaponRankUpPanel;
    Engine::Handle<TabBarView> _tabs;
    SkinCollectionTab _tab = SkinCollectionTab::Body;
};

} // namespace Quellmark::Ui
