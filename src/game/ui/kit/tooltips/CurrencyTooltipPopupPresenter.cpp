/*
 * Connects the bubble's data to its view and closes it on a tap on the dim background. The data
 * carries either a point with a half height or an element, and HasScreenAnchor decides which
 * placement the view is asked for.
 */
#include "game/ui/kit/tooltips/CurrencyTooltipPopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/PresenterTypes.h"
#include "game/ui/kit/tooltips/CurrencyTooltipPopupView.h"

namespace Quellmark {

namespace {

const Tavrik::UiService::PresenterRegistrar<CurrencyTooltipPopupPresenter> registrar;

} // namespace

void CurrencyTooltipPopupPresenter::OnSetData()
{
    const auto data = Data();
    // The text goes first: it sets the box's height, from which the placement works out the
    // distance to the anchor.
    View().Bind(data.DescriptionOverride);
    if (data.HasScreenAnchor)
        View().PlaceAtScreen(data.ScreenAnchorCenter, data.ScreenAnchorHalfHeight);
    else
        View().PlaceAt(data.AnchorRect);
}

void CurrencyTooltipPopupPresenter::OnOpened()
{
    Bind(View().DimBackground(), {this, &CurrencyTooltipPopupPresenter::OnDimClicked});
}

void CurrencyTooltipPopupPresenter::OnDimClicked()
{
    Close(false);
}

} // namespace Quellmark
