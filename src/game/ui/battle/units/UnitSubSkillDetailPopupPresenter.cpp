#include "game/ui/battle/units/UnitSubSkillDetailPopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui/battle/units/UnitSubSkillDetailPopupView.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

UnitSubSkillDetailPopupView* UnitSubSkillDetailPopupPresenter::View()
{
    if (!_view)
        _view = Owner().GetComponent<UnitSubSkillDetailPopupView>();
    return _view.TryGet();
}

void UnitSubSkillDetailPopupPresenter::UpdateData(UnitSubSkillDetailData data)
{
    SetData(std::move(data));
}

void UnitSubSkillDetailPopupPresenter::OnSetData()
{
    auto* view = View();
    if (!view)
        return;
    const auto data = Data();
    view->Bind(data.SkillName, data.SkillDescription);
    view->PlaceAt(data.AnchorScreenPosition, data.Placement);
}

void UnitSubSkillDetailPopupPresenter::OnOpened()
{
    if (auto* view = View())
        ButtonBinding::Bind(view->DimBackground(), {this, &UnitSubSkillDetailPopupPresenter::OnDimClicked});
}

void UnitSubSkillDetailPopupPresenter::OnClosed()
{
    if (auto* view = View())
        ButtonBinding::Unbind(view->DimBackground(), {this, &UnitSubSkillDetailPopupPresenter::OnDimClicked});
}

void UnitSubSkillDetailPopupPresenter::OnDimClicked()
{
    Close(false);
}

} // namespace Quellmark::Ui
