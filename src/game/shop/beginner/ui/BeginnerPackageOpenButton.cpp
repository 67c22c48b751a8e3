/*
 * Hides the lobby button when the packages are finished and opens their popup on a tap, looking up
 * the services at each call instead of keeping them.
 */
#include "game/shop/beginner/ui/BeginnerPackageOpenButton.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/shop/IBeginnerPackageService.h"
#include "game/shop/beginner/ui/BeginnerPackagePopupPresenter.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<BeginnerPackageOpenButton> registrar{"BeginnerPackageOpenButton"};
} // namespace

using Tavrik::Services::MainInstaller;

void BeginnerPackageOpenButton::DescribeReferences(Engine::ReferenceList<BeginnerPackageOpenButton>& list)
{
    DescribeButtonReferences(list, "beginnerPackageButton");
}

bool BeginnerPackageOpenButton::IsShown() const
{
    auto service = MainInstaller::ResolveOrNull<Contracts::IBeginnerPackageService>();
    // Without a service the button stays visible; it goes only when a service reports that all is
    // completed.
    return !service || !service->IsAllCompleted();
}

void BeginnerPackageOpenButton::Open()
{
    // With no UI service the tap does nothing.
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<BeginnerPackagePopupPresenter>();
}

} // namespace Quellmark::Ui
