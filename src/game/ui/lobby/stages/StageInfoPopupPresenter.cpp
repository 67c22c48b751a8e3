#include "game/ui/lobby/stages/StageInfoPopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/lobby/stages/StageInfoPopupView.h"

namespace Quellmark::Ui {

StageInfoPopupPresenter::StageInfoPopupPresenter(const StageInfoPopupPresenter& other)
    : UiPresenter(other)
{}

StageInfoPopupView* StageInfoPopupPresenter::View()
{
    if (!_view)
        _view = Owner().GetComponent<StageInfoPopupView>();
    return _view.TryGet();
}

void StageInfoPopupPresenter::OnInitialized()
{
    View();
}

void StageInfoPopupPresenter::OnSetData()
{
    if (auto* view = View())
    {
        const auto data = Data();
        view->SetTitle(data.LocalizedName);
        view->SetDescription(data.LocalizedDescription);
    }
}

void StageInfoPopupPresenter::OnOpened()
{
    if (auto* view = View())
    {
        ButtonBinding::Bind(view->CloseButton(), {this, &StageInfoPopupPresenter::CloseClicked});
        ButtonBinding::Bind(view->DimBackground(), {this, &StageInfoPopupPresenter::CloseClicked});
    }
}

void StageInfoPopupPresenter::OnClosed()
{
    if (auto* view = View())
    {
        ButtonBinding::Unbind(view->CloseButton(), {this, &StageInfoPopupPresenter::CloseClicked});
        ButtonBinding::Unbind(view->DimBackground(), {this, &StageInfoPopupPresenter::CloseClicked});
    }
}

void StageInfoPopupPresenter::CloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
