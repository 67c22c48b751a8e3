/*
 * Fills the stage info popup from texts that arrive already localized, and lets the close button
 * and the dimmed background both close it.
 */
#include "game/ui/lobby/stages/StageInfoPopupPresenter.h"

#include "framework/ui/PresenterTypes.h"

namespace Quellmark::Ui {

namespace {

// Constructing this object does the registering; nothing refers to it by name.
const Tavrik::UiService::PresenterRegistrar<StageInfoPopupPresenter> registrar;

} // namespace

void StageInfoPopupPresenter::OnSetData()
{
    const auto data = Data();
    View().SetTitle(data.LocalizedName);
    View().SetDescription(data.LocalizedDescription);
}

// Both end with the close.
void StageInfoPopupPresenter::OnOpened()
{
    Bind(View().CloseButton(), {this, &StageInfoPopupPresenter::CloseClicked});
    Bind(View().DimBackground(), {this, &StageInfoPopupPresenter::CloseClicked});
}

void StageInfoPopupPresenter::CloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
