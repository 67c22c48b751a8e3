#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/UiPresenter.h"
#include "game/ui/battle/units/UnitInfoPopupData.h"

#include <memory>

namespace Quellmark {
class IUnitAttackPreviewService;
}

namespace Quellmark::Ui {

class UnitInfoPopupView;

// The unit info popup of a battle: one unit's name, description, icon, cast interval and attack value,
// above the battle's bottom panel. The unit panel fills it for its selection and the board tap for a
// unit standing on the board; either replaces the data of the open popup instead of opening another.
class UnitInfoPopupPresenter final : public Tavrik::UiService::UiPresenter<UnitInfoPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<UnitInfoPopupPresenter> Declared{"Quellmark.Ui",
                                                                                        "UnitInfoPopupPresenter"};

    void UpdateData(UnitInfoPopupData data);
    void RequestClose();

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    UnitInfoPopupView* View();
    void EnsureServicesResolved();
    void ApplyAttack(UnitInfoPopupView& view, std::int32_t unitConfigId);

    Engine::Handle<UnitInfoPopupView> _view;
    std::shared_ptr<IUnitAttackPreviewService> _attackPreviewService;
    bool _servicesResolved = false;
};

} // namespace Quellmark::Ui
