#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

class SpecialShopPanel;

// The special shop's three tabs.
enum class SpecialShopTab : std::int32_t
{
    Special = 0,
    Weekly = 1,
    Monthly = 2,
};

// The special shop popup: the tab buttons with their sliding indicator, the Special tab's list of
// banner cells with its empty note, and the Weekly and Monthly panels.
class SpecialShopPopupView final : public Engine::TemplateBound<SpecialShopPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SpecialShopPopupView> Declared{"Quellmark.Ui",
                                                                                      "SpecialShopPopupView"};
    static constexpr float TabIndicatorDuration = 0.25f;

    static void DescribeReferences(Engine::ReferenceList<SpecialShopPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    const Engine::Handle<Engine::Ui::Button>& SpecialButton() const { return _specialButton; }
    const Engine::Handle<Engine::Ui::Button>& WeeklyButton() const { return _weeklyButton; }
    const Engine::Handle<Engine::Ui::Button>& MonthlyButton() const { return _monthlyButton; }
    const Engine::Handle<SpecialShopPanel>& WeeklyPanel() const { return _weeklyPanel; }
    const Engine::Handle<SpecialShopPanel>& MonthlyPanel() const { return _monthlyPanel; }
    const Engine::Handle<Engine::SceneObject>& CellRoot() const { return _cellRoot; }
    // The frame's own dim.
    Engine::Handle<Engine::Ui::Button> DimBackground() const;

    void ShowTab(SpecialShopTab tab, bool animate);
    void MoveTabIndicator(SpecialShopTab tab, bool animate);
    void SetEmptyState(bool isEmpty);
    // Destroys every cell under the cell root, the last first.
    void ClearCells();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Each tab's panel stands as tall as what it shows, up to the height the screen gives it, under tabs
    // that stay where they are.
    void FitPanels();

    // Under the middle of the tab's button.
    float ResolveIndicatorX(SpecialShopTab tab) const;

    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Button> _specialButton;
    Engine::Handle<Engine::Ui::Button> _weeklyButton;
    Engine::Handle<Engine::Ui::Button> _monthlyButton;
    Engine::Handle<Engine::SceneObject> _mainPanel;
    Engine::Handle<SpecialShopPanel> _weeklyPanel;
    Engine::Handle<SpecialShopPanel> _monthlyPanel;
    Engine::Handle<Engine::Ui::RectTransform> _tabIndicatorVisual;
    Engine::Handle<Engine::SceneObject> _cellRoot;
    Engine::Handle<Engine::SceneObject> _emptyStateObject;
};

} // namespace Quellmark::Ui
