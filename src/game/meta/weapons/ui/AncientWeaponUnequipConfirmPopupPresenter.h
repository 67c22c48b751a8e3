#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/meta/weapons/ui/AncientWeaponUnequipConfirmPopupView.h"

#include <cstdint>
#include <string>

namespace Quellmark::Ui {

// All filled by the opener; the popup reads nothing else.
struct AncientWeaponUnequipConfirmData
{
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponUnequipConfirmData> Declared{
        "Quellmark.Ui", "AncientWeaponUnequipConfirmData"};
    std::int32_t WeaponId = 0;
    std::string DisplayName;
};

// Asks before a weapon is taken out of its slot. Confirming asks the weapon service, which decides and explains a
// refusal, and closes the popup whatever it answered; cancelling closes it.
class AncientWeaponUnequipConfirmPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<AncientWeaponUnequipConfirmPopupView, AncientWeaponUnequipConfirmData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponUnequipConfirmPopupPresenter> Declared{
        "Quellmark.Ui", "AncientWeaponUnequipConfirmPopupPresenter"};

    void OnConfirmClicked();
    void OnCancelClicked();

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void EnsureServicesResolved();

    Contracts::IAncientWeaponService* _weapons = nullptr;
    ILocalizationService* _localization = nullptr;
};

} // namespace Quellmark::Ui
