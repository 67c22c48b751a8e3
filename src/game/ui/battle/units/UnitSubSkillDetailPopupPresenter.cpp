/*
 * Keeps one bubble for skill details and refills it while it is visible. ShowOrMove is the entry
 * point: it hands the data to the visible presenter or asks the UI service to open one with it,
 * and OnSetData passes that data on to the view.
 */
#include "game/ui/battle/units/UnitSubSkillDetailPopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/ui/battle/units/UnitSubSkillDetailPopupView.h"

namespace Quellmark::Ui {

namespace {

const Tavrik::UiService::PresenterRegistrar<UnitSubSkillDetailPopupPresenter> registrar;

} // namespace

void UnitSubSkillDetailPopupPresenter::UpdateData(UnitSubSkillDetailData data)
{
    SetData(std::move(data));
}

void UnitSubSkillDetailPopupPresenter::ShowOrMove(const UnitSubSkillDetailData& data)
{
    auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    // Without a UI service the tap has no effect.
    if (!ui)
        return;
    if (ui->IsVisible<UnitSubSkillDetailPopupPresenter>())
        if (auto bubble = ui->GetUi<UnitSubSkillDetailPopupPresenter>())
        {
            bubble->UpdateData(data);
            return;
        }
    (void)ui->OpenUiAsync<UnitSubSkillDetailPopupPresenter>(data);
}

void UnitSubSkillDetailPopupPresenter::OnSetData()
{
    auto& view = View();
    const auto data = Data();
    view.Bind(data.SkillName, data.SkillDescription);
    // Placement comes after Bind because Bind resizes the box to its text, and PlaceAt works from
    // that size.
    view.PlaceAt(data.AnchorScreenPosition, data.Placement);
}

void UnitSubSkillDetailPopupPresenter::OnOpened()
{
    Bind(View().DimBackground(), {this, &UnitSubSkillDetailPopupPresenter::OnDimClicked});
}

void UnitSubSkillDetailPopupPresenter::OnDimClicked()
{
    Close(false);
}

} // namespace Quellmark::Ui
