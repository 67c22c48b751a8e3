/*
 * Closes the rules popup from either of the two buttons its view hands out; both are bound to one
 * handler when the presenter is initialized.
 */
#include "game/modes/horde/ui/HordeRulePopupPresenter.h"

#include "framework/ui/PresenterTypes.h"

namespace Quellmark::Ui {

namespace {
const Tavrik::UiService::PresenterRegistrar<HordeRulePopupPresenter> registrar;
} // namespace

void HordeRulePopupPresenter::OnInitialized()
{
    Bind(View().CloseButton(), {this, &HordeRulePopupPresenter::CloseClicked});
    Bind(View().BackgroundCloseButton(), {this, &HordeRulePopupPresenter::CloseClicked});
}

void HordeRulePopupPresenter::CloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
