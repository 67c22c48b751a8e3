#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Engine::Ui {
class Button;
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {
class TabBarView;
class CellListView;
} // namespace Quellmark

namespace Quellmark::Ui {

// The unit tab's widgets: the player's total unit level over the scrolled grid of unit cards, the bar
// of the unit and ancient-weapon sub-tabs over their contents, and the trait entry with its lock.
class UnitTabView final : public Engine::TemplateBound<UnitTabView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<UnitTabView> Declared{"Quellmark.Ui", "UnitTabView"};
    static const Engine::Color TraitLockDimColor;

    const Engine::Handle<Engine::SceneObject>& AncientWeaponContentRoot() const { return _ancientWeaponContentRoot; }

    static void DescribeReferences(Engine::ReferenceList<UnitTabView>& list);

    // The grid of unit cards, made from the card template.
    const Engine::Handle<CellListView>& PoolGrid() const { return _poolGrid; }
    const Engine::Handle<Engine::Ui::Button>& TraitButton() const { return _traitButton; }
    const Engine::Handle<TabBarView>& SubTabBar() const { return _subTabBar; }

    void SetTotalUnitLevel(std::string text);
    void ForceRebuildLayout();
    void SetActiveSubTab(int index);
    // A locked sub-tab answers a tap with the toast of `toastKey` and is not switched to.
    void SetAncientWeaponLocked(bool locked, std::string toastKey);
    void SetTraitLocked(bool locked);

protected:
    void Awake() override;

private:
    Engine::Handle<CellListView> _poolGrid;
    Engine::Handle<Engine::Ui::Label> _totalUnitLevelText;
    Engine::Handle<TabBarView> _subTabBar;
    Engine::Handle<Engine::SceneObject> _unitContentRoot;
    Engine::Handle<Engine::SceneObject> _ancientWeaponContentRoot;
    Engine::Handle<Engine::Ui::Button> _traitButton;
    Engine::Handle<Engine::SceneObject> _traitLockBadge;
    Engine::Handle<Engine::Ui::Image> _traitIconImage;
    Engine::Handle<Engine::Ui::Label> _traitLabelText;
    Engine::Handle<Engine::SceneObject> _traitVfxRoot;
};

} // namespace Quellmark::Ui
