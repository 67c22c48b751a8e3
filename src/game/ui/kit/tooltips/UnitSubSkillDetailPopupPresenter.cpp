/*
 * Runs the skill bubble: texts go to the view when data is set, and the position follows in a
 * separate step. On a fresh open that step comes from OnOpened, after the panel is shown; for a
 * bubble already up, UpdateData does it. The static methods find the bubble through the UI
 * service, so callers need to hold no handle to it.
 */
#include "game/ui/kit/tooltips/UnitSubSkillDetailPopupPresenter.h"

#include "engine/ui/Button.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"

namespace Quellmark::Ui {

namespace {

const Tavrik::UiService::PresenterRegistrar<UnitSubSkillDetailPopupPresenter> registrar;

} // namespace

void UnitSubSkillDetailPopupPresenter::UpdateData(UnitSubSkillDetailData data)
{
    SetData(std::move(data));
    // OnSetData writes only the texts, so without this call the open bubble would stay at the
    // previous skill's anchor.
    PlaceAtData();
}

void UnitSubSkillDetailPopupPresenter::ShowOrMove(const UnitSubSkillDetailData& data)
{
    auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        return;
    // Both checks must pass for a reuse; a bubble that is not visible, or that GetUi does not
    // return, goes through a normal open.
    if (ui->IsVisible<UnitSubSkillDetailPopupPresenter>())
        if (auto bubble = ui->GetUi<UnitSubSkillDetailPopupPresenter>())
        {
            bubble->UpdateData(data);
            return;
        }
    (void)ui->OpenUiAsync<UnitSubSkillDetailPopupPresenter>(data);
}

void UnitSubSkillDetailPopupPresenter::CloseIfOpen()
{
    auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (ui && ui->IsVisible<UnitSubSkillDetailPopupPresenter>())
        ui->CloseUi<UnitSubSkillDetailPopupPresenter>();
}

void UnitSubSkillDetailPopupPresenter::OnSetData()
{
    const auto& data = Data();
    View().SetData(data.SkillName, data.SkillDescription);
}

// The close button's binding ends with the close.
void UnitSubSkillDetailPopupPresenter::OnOpened()
{
    Bind(View().CloseButton(), {this, &UnitSubSkillDetailPopupPresenter::OnCloseClicked});
    View().Show();
    // Comes after Show, so that the layout rebuild and the slide-in that placing starts run on an
    // active panel.
    PlaceAtData();
}

void UnitSubSkillDetailPopupPresenter::OnClosed()
{
    // The slide-in may still be running when the bubble closes; it is ended before the panel is
    // hidden.
    View().StopAnimations();
    View().Hide();
}

void UnitSubSkillDetailPopupPresenter::PlaceAtData()
{
    const auto& data = Data();
    View().SetAnchorScreenPosition(data.AnchorScreenPosition, data.Placement);
}

void UnitSubSkillDetailPopupPresenter::OnCloseClicked()
{
    Close(false);
}

} // namespace Quellmark::Ui
