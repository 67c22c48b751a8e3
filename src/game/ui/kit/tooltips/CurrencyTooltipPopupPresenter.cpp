#include "game/ui/kit/tooltips/CurrencyTooltipPopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/tooltips/CurrencyTooltipPopupView.h"

namespace Quellmark {

CurrencyTooltipPopupView* CurrencyTooltipPopupPresenter::View()
{
    if (!_view)
        _view = Owner().GetComponent<CurrencyTooltipPopupView>();
    return _view.TryGet();
}

void CurrencyTooltipPopupPresenter::OnSetData()
{
    auto* view = View();
    if (!view)
        return;
    const auto data = Data();
    view->Bind(data.DescriptionOverride);
    if (data.HasScreenAnchor)
        view->PlaceAtScreen(data.ScreenAnchorCenter, data.ScreenAnchorHalfHeight);
    else
        view->PlaceAt(data.AnchorRect);
}

void CurrencyTooltipPopupPresenter::OnOpened()
{
    if (auto* view = View())
        ButtonBinding::Bind(view->DimBackground(), {this, &CurrencyTooltipPopupPresenter::OnDimClicked});
}

void CurrencyTooltipPopupPresenter::OnClosed()
{
    if (auto* view = View())
        ButtonBinding::Unbind(view->DimBackground(), {this, &CurrencyTooltipPopupPresenter::OnDimClicked});
}

void CurrencyTooltipPopupPresenter::OnDimClicked()
{
    Close(false);
}

} // namespace Quellmark
