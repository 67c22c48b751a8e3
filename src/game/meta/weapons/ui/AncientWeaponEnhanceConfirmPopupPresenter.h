#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/meta/weapons/ui/AncientWeaponEnhanceConfirmPopupView.h"

#include <cstdint>
#include <string>

namespace Quellmark::Ui {

// All filled by the opener; the popup reads nothing else.
struct AncientWeaponEnhanceConfirmData
{
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponEnhanceConfirmData> Declared{
        "Quellmark.Ui", "AncientWeaponEnhanceConfirmData"};
    std::int32_t WeaponId = 0;
    std::int32_t ParamOrder = 0;
    std::string DisplayName;
    std::string ParamName;
    std::int32_t CurrentLevel = 0;
    std::int32_t NextLevel = 0;
    std::int32_t Cost = 0;
    std::int32_t OwnedResonance = 0;
};

// Asks before a weapon parameter is raised a level: the weapon and the parameter, the levels before and after, the
// price and the stones held. Confirming asks the weapon service, which decides and explains a refusal, and closes the
// popup whatever it answered; cancelling closes it.
class AncientWeaponEnhanceConfirmPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<AncientWeaponEnhanceConfirmPopupView, AncientWeaponEnhanceConfirmData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponEnhanceConfirmPopupPresenter> Declared{
        "Quellmark.Ui", "AncientWeaponEnhanceConfirmPopupPresenter"};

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
