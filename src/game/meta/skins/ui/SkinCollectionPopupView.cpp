/*
 * Switches the popup between its body and weapon panels and the rank-up panel that can cover each
 * of them. Awake builds the tab bar that SetTab drives, so SetTab needs Awake to have run first.
 * The tab that SetTab records also decides which panel CloseRankUpPanels brings back.
 */
#include "game/meta/skins/ui/SkinCollectionPopupView.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/meta/skins/ui/SkinRankUpPanelView.h"
#include "game/meta/skins/ui/SkinTabPanelView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/tabs/TabBarView.h"
#include "game/ui/kit/tabs/TabButtonView.h"

namespace Quellmark::Ui {

void SkinCollectionPopupView::DescribeReferences(Engine::ReferenceList<SkinCollectionPopupView>& list)
{
    list.Optional("closeButton", &SkinCollectionPopupView::_closeButton);
    list.Optional("goldText", &SkinCollectionPopupView::_goldText);
    // Awake and HideAllPanels dereference both panels without a test, so they are required; the
    // optional rank-up panels are tested before each use.
    list.Required("bodyTabButton", &SkinCollectionPopupView::_bodyTabButton);
    list.Required("weaponTabButton", &SkinCollectionPopupView::_weaponTabButton);
    list.Required("bodyPanel", &SkinCollectionPopupView::_bodyPanel);
    list.Required("weaponPanel", &SkinCollectionPopupView::_weaponPanel);
    list.Optional("bodyRankUpPanel", &SkinCollectionPopupView::_bodyRankUpPanel);
    list.Optional("weaponRankUpPanel", &SkinCollectionPopupView::_weaponRankUpPanel);
}

void SkinCollectionPopupView::Awake()
{
    _tabs = Owner().AddComponent<TabBarView>();
    // The order of both lists fixes the tab indexes, 0 for body and 1 for weapon, which SetTab
    // passes to Select.
    _tabs->SetTabs({_bodyTabButton, _weaponTabButton}, {_bodyPanel->OwnerHandle(), _weaponPanel->OwnerHandle()});
    _bodyPanel->SetSlot(Data::Skins::SkinSlotType::Body);
    _weaponPanel->SetSlot(Data::Skins::SkinSlotType::Weapon);
}

void SkinCollectionPopupView::HideAllPanels()
{
    SetPartActive(_bodyPanel->OwnerHandle(), false);
    SetPartActive(_weaponPanel->OwnerHandle(), false);
}

void SkinCollectionPopupView::SetGold(std::int32_t amount, const Engine::NumberCulture& culture)
{
    SetPlainText(_goldText, Engine::FormatValue(amount, "N0", culture));
}

std::string SkinCollectionPopupView::GoldText() const
{
    return _goldText ? std::string(_goldText->Text()) : std::string();
}

void SkinCollectionPopupView::SetTab(SkinCollectionTab tab)
{
    // Must be set before CloseRankUpPanels reads it: going from Body to Weapon with the body
    // rank-up open then brings back the weapon panel, not the body one.
    _tab = tab;
    _tabs->Select(tab == SkinCollectionTab::Weapon ? 1 : 0);
    CloseRankUpPanels();
}

void SkinCollectionPopupView::OpenRankUpPanel(SkinCollectionTab tab)
{
    const auto& rankUp = tab == SkinCollectionTab::Weapon ? _weaponRankUpPanel : _bodyRankUpPanel;
    // Returns before the tab's panel is hidden, so a tab without a rank-up panel stays on screen.
    if (!rankUp)
        return;
    const auto& panel = tab == SkinCollectionTab::Weapon ? _weaponPanel : _bodyPanel;
    SetPartActive(panel->OwnerHandle(), false);
    rankUp->Open();
}

void SkinCollectionPopupView::CloseRankUpPanels()
{
    // Read before the Close calls change it. If neither was open, no panel is activated, so a call
    // after HideAllPanels leaves both hidden.
    const bool wasOpen =
        (_bodyRankUpPanel && _bodyRankUpPanel->IsOpen()) || (_weaponRankUpPanel && _weaponRankUpPanel->IsOpen());
    if (_bodyRankUpPanel)
        _bodyRankUpPanel->Close();
    if (_weaponRankUpPanel)
        _weaponRankUpPanel->Close();
    if (wasOpen)
        SetPartActive((_tab == SkinCollectionTab::Weapon ? _weaponPanel : _bodyPanel)->OwnerHandle(), true);
}

} // namespace Quellmark::Ui
