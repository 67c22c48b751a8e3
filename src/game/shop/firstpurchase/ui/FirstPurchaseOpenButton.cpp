/*
 * Shows the lobby button while the first-purchase service calls the reward visible and opens the
 * popup on a tap, looking up its services afresh on each call.
 */
#include "game/shop/firstpurchase/ui/FirstPurchaseOpenButton.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/shop/IFirstPurchaseService.h"
#include "game/shop/firstpurchase/ui/FirstPurchasePopupPresenter.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<FirstPurchaseOpenButton> registrar{"FirstPurchaseOpenButton"};
} // namespace

using Tavrik::Services::MainInstaller;

void FirstPurchaseOpenButton::DescribeReferences(Engine::ReferenceList<FirstPurchaseOpenButton>& list)
{
    DescribeButtonReferences(list, "firstPurchaseButton");
}

bool FirstPurchaseOpenButton::IsShown() const
{
    auto service = MainInstaller::ResolveOrNull<Contracts::IFirstPurchaseService>();
    // Without the service the button stays shown, so a missing binding does not hide it.
    return !service || service->IsVisible();
}

void FirstPurchaseOpenButton::Open()
{
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<FirstPurchasePopupPresenter>();
}

} // namespace Quellmark::Ui
