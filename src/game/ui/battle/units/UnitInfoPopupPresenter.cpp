#include "game/ui/battle/units/UnitInfoPopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/battle/stats/UnitAttackPreviewService.h"
#include "game/battle/stats/text/UnitAttackTextBuilder.h"
#include "game/ui/battle/hud/HudPresenter.h"
#include "game/ui/battle/units/UnitInfoPopupView.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

UnitInfoPopupView* UnitInfoPopupPresenter::View()
{
    if (!_view)
        _view = Owner().GetComponent<UnitInfoPopupView>();
    return _view.TryGet();
}

void UnitInfoPopupPresenter::UpdateData(UnitInfoPopupData data)
{
    SetData(std::move(data));
}

void UnitInfoPopupPresenter::RequestClose()
{
    Close(false);
}

void UnitInfoPopupPresenter::EnsureServicesResolved()
{
    if (_servicesResolved)
        return;
    _servicesResolved = true;
    if (auto found = MainInstaller::TryResolve<IUnitAttackPreviewService>())
        _attackPreviewService = *found;
}

void UnitInfoPopupPresenter::OnSetData()
{
    auto* view = View();
    if (!view)
        return;
    EnsureServicesResolved();
    const auto data = Data();
    view->SetData(data.UnitName, data.Description, data.Icon, data.CooldownSeconds);
    ApplyAttack(*view, data.UnitConfigId);
}

void UnitInfoPopupPresenter::ApplyAttack(UnitInfoPopupView& view, std::int32_t unitConfigId)
{
    const auto preview =
        _attackPreviewService ? _attackPreviewService->GetPreview(unitConfigId) : UnitAttackPreview::None();
    view.SetAttack(preview.Kind, UnitAttackTextBuilder::BuildValue(preview));
}

void UnitInfoPopupPresenter::OnOpened()
{
    auto* view = View();
    if (!view)
        return;
    float offset = 0;
    const auto ui = MainInstaller::Resolve<Tavrik::UiService::IUiService>();
    if (ui->IsVisible<HudPresenter>())
        if (auto hud = ui->GetUi<HudPresenter>())
            offset = hud->BottomPanelSafeAreaOffsetY();
    view->SetPanelBottomOffset(offset);
    view->Show();
}

void UnitInfoPopupPresenter::OnClosed()
{
    if (auto* view = View())
        view->Hide();
}

} // namespace Quellmark::Ui
