#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/ui/lobby/units/UnitUnlockConfirmPopupView.h"

#include <cstdint>
#include <string>

namespace Quellmark::Ui {

struct UnitUnlockConfirmData
{
    static constexpr Tavrik::Services::TypeDeclaration<UnitUnlockConfirmData> Declared{"Quellmark.Ui",
                                                                                       "UnitUnlockConfirmData"};

    std::int32_t TargetId = 0;
    std::int32_t GemCost = 0;
    std::string DisplayName;
};

// Asks before a unit is unlocked for gems; a yes unlocks through the collection, which tells the player
// itself why it refuses, and closes either way.
class UnitUnlockConfirmPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<UnitUnlockConfirmPopupView, UnitUnlockConfirmData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<UnitUnlockConfirmPopupPresenter> Declared{
        "Quellmark.Ui", "UnitUnlockConfirmPopupPresenter"};

    void OnConfirmClicked();
    void OnCancelClicked();

protected:
    void OnSetData() override;
    void OnOpened() override;

private:
    void EnsureResolved();

    IUnitCollectionService* _units = nullptr;
    IWalletModel* _wallet = nullptr;
    ILocalizationService* _localization = nullptr;
};

} // namespace Quellmark::Ui
