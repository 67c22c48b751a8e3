/*
 * Declares the module detail popup's presenter and the data it is opened with. The data is just an
 * id, so the presenter reads the row itself and the caller needs no config.
 */
#pragma once

#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/modes/ark/ui/deck/ArkDetailPopupBase.h"
#include "game/modes/ark/ui/deck/ArkModuleDetailPopupView.h"

#include <cstdint>

namespace Quellmark::Ui {

struct ArkModuleDetailPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<ArkModuleDetailPopupData> Declared{"Quellmark.Ui",
                                                                                          "ArkModuleDetailPopupData"};
    // The default 0 is below 1, the lowest id the icon binder accepts.
    std::int32_t ModuleId = 0;
};

// One Ark module: picture, name and what it does. Seeing it puts out the module's new-module dot.
class ArkModuleDetailPopupPresenter final
    : public ArkDetailPopupBase<ArkModuleDetailPopupPresenter, ArkModuleDetailPopupView, ArkModuleDetailPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkModuleDetailPopupPresenter> Declared{
        "Quellmark.Ui", "ArkModuleDetailPopupPresenter"};

protected:
    void OnSetData() override;

private:
    // Not owned, and null until OnSetData finds the service, so test it before use.
    Contracts::IArkModuleService* _moduleService = nullptr;
};

} // namespace Quellmark::Ui
