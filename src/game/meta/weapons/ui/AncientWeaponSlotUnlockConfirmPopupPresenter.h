#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/meta/weapons/ui/AncientWeaponSlotUnlockConfirmPopupView.h"

#include <cstdint>
#include <string>

namespace Quellmark::Ui {

// All filled by the opener; the popup reads nothing else.
struct AncientWeaponSlotUnlockConfirmData
{
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponSlotUnlockConfirmData> Declared{
        "Quellmark.Ui", "AncientWeaponSlotUnlockConfirmData"};
    std::int32_t SlotIndex = 0;
    std::int32_t SlotNumber = 0;
    std::int32_t Cost = 0;
    std::int32_t OwnedResonance = 0;
};

// Asks before a battle slot is bought: the slot's number, the price and the stones held. Confirming asks the weapon
// service, which decides and explains a refusal, and closes the popup whatever it answered; cancelling closes it.
class AncientWeaponSlotUnlockConfirmPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<AncientWeaponSlotUnlockConfirmPopupView,
                                              AncientWeaponSlotUnlockConfirmData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponSlotUnlockConfirmPopupPresenter> Declared{
        "Quellmark.Ui", "AncientWeaponSlotUnlockConfirmPopupPresenter"};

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
