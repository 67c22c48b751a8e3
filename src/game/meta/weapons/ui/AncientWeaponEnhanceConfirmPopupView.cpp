/*
 * Writes the question's texts into its labels and switches its panel on and off. Numbers are
 * formatted with the stored culture, so that has to be set before SetInfo.
 */
#include "game/meta/weapons/ui/AncientWeaponEnhanceConfirmPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

void AncientWeaponEnhanceConfirmPopupView::DescribeReferences(
    Engine::ReferenceList<AncientWeaponEnhanceConfirmPopupView>& list)
{
    list.Optional("nameText", &AncientWeaponEnhanceConfirmPopupView::_nameText);
    list.Optional("paramNameText", &AncientWeaponEnhanceConfirmPopupView::_paramNameText);
    list.Optional("levelText", &AncientWeaponEnhanceConfirmPopupView::_levelText);
    list.Optional("costText", &AncientWeaponEnhanceConfirmPopupView::_costText);
    list.Optional("ownedText", &AncientWeaponEnhanceConfirmPopupView::_ownedText);
    list.Required("confirmButton", &AncientWeaponEnhanceConfirmPopupView::_confirmButton);
    list.Required("cancelButton", &AncientWeaponEnhanceConfirmPopupView::_cancelButton);
    // The panel and both buttons are required, and Show and Hide use the panel without testing it;
    // the labels may be left out.
    list.Required("panel", &AncientWeaponEnhanceConfirmPopupView::_panel);
}

void AncientWeaponEnhanceConfirmPopupView::SetInfo(std::string displayName, std::string paramName,
                                                   std::int32_t currentLevel, std::int32_t nextLevel, std::int32_t cost,
                                                   std::int32_t ownedResonance)
{
    SetPlainText(_nameText, std::move(displayName));
    SetPlainText(_paramNameText, std::move(paramName));
    // Both levels are printed as given, with nothing computed here: 4 and 5 read "Lv.4", an arrow,
    // then "Lv.5".
    SetPlainText(_levelText, "Lv." + std::to_string(currentLevel) + " \u2192 Lv." + std::to_string(nextLevel));
    // N0 means no decimals and the culture's own group separators, so 12500 reads 12,500 under the
    // invariant culture.
    SetPlainText(_costText, Engine::FormatValue(cost, "N0", _culture));
    SetPlainText(_ownedText, Engine::FormatValue(ownedResonance, "N0", _culture));
}

// Acts on the panel object, so the view's own object keeps its active state.
void AncientWeaponEnhanceConfirmPopupView::Show()
{
    _panel->SetActive(true);
}

void AncientWeaponEnhanceConfirmPopupView::Hide()
{
    _panel->SetActive(false);
}

} // namespace Quellmark::Ui
