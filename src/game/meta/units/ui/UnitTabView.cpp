#include "game/meta/units/ui/UnitTabView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/contracts/IRedDotService.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/lists/CellListView.h"
#include "game/ui/kit/tabs/TabBarView.h"

namespace Quellmark::Ui {

namespace {
constexpr int AncientWeaponSubTab = 1;
} // namespace

const Engine::Color UnitTabView::TraitLockDimColor{0.5f, 0.5f, 0.5f, 1.0f};

void UnitTabView::DescribeReferences(Engine::ReferenceList<UnitTabView>& list)
{
    list.Optional("poolGrid", &UnitTabView::_poolGrid);

    list.Optional("totalUnitLevelText", &UnitTabView::_totalUnitLevelText);
    list.Optional("subTabBar", &UnitTabView::_subTabBar);
    list.Optional("unitContentRoot", &UnitTabView::_unitContentRoot);
    list.Optional("ancientWeaponContentRoot", &UnitTabView::_ancientWeaponContentRoot);
    list.Optional("traitButton", &UnitTabView::_traitButton);
    list.Optional("traitLockBadge", &UnitTabView::_traitLockBadge);
    list.Optional("traitIconImage", &UnitTabView::_traitIconImage);
    list.Optional("traitLabelText", &UnitTabView::_traitLabelText);
    list.Optional("traitVfxRoot", &UnitTabView::_traitVfxRoot);
}

// The bar's two buttons switch between the unit content and the ancient weapons' content; the weapons'
// button wears the dot of whatever waits among them.
void UnitTabView::Awake()
{
    if (!_subTabBar)
        return;
    _subTabBar->SetTabs({_subTabBar->ButtonAt(0), _subTabBar->ButtonAt(AncientWeaponSubTab)},
                        {_unitContentRoot, _ancientWeaponContentRoot});
    _subTabBar->SetRedDotPath(AncientWeaponSubTab, std::string(Contracts::RedDotPaths::Lobby_UnitTab_AncientWeapon));
}

void UnitTabView::SetTotalUnitLevel(std::string text)
{
    if (_totalUnitLevelText)
        _totalUnitLevelText->SetText(std::move(text));
}

void UnitTabView::ForceRebuildLayout()
{
    if (!_poolGrid)
        return;
    if (auto rect = _poolGrid->Owner().GetComponent<Engine::Ui::RectTransform>())
        Engine::Ui::UiLayout::Rebuild(*rect);
}

void UnitTabView::SetActiveSubTab(int index)
{
    // The bar marks its button; the contents are switched here, since the bar may wake after this view
    // and take only its template's buttons, without the contents that Awake handed it.
    if (_subTabBar)
        _subTabBar->Select(index);
    SetPartActive(_unitContentRoot, index == 0);
    SetPartActive(_ancientWeaponContentRoot, index != 0);
}

void UnitTabView::SetAncientWeaponLocked(bool locked, std::string toastKey)
{
    if (_subTabBar)
        _subTabBar->SetLocked(AncientWeaponSubTab, locked, std::move(toastKey));
}

void UnitTabView::SetTraitLocked(bool locked)
{
    if (_traitLockBadge)
        _traitLockBadge->SetActive(locked);
    const auto tint = locked ? TraitLockDimColor : Engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    if (_traitIconImage)
        _traitIconImage->SetColor(tint);
    if (_traitLabelText)
        _traitLabelText->SetColor(tint);
    if (_traitVfxRoot)
        _traitVfxRoot->SetActive(!locked);
}

} // namespace Quellmark::Ui
