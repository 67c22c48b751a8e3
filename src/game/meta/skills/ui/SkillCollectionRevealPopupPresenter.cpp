/*
 * Runs the reveal popup from opening to closing. Opening resolves the services, binds the close
 * button, starts the view's entrance and builds a new board, which then plays the reveal for the
 * config ids in the popup's data. Closing disposes of the board before it lets the services go, so
 * Board() is null once the popup has closed.
 */
#include "game/meta/skills/ui/SkillCollectionRevealPopupPresenter.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IToastService.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<SkillCollectionRevealPopupPresenter> registrar;

} // namespace

void SkillCollectionRevealPopupPresenter::ResolveServices()
{
    _services.Collection = MainInstaller::Resolve<ISkillCollectionService>();
    _services.Configs = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>();
    _services.Toast = MainInstaller::Resolve<Contracts::IToastService>();
    _services.Localization = MainInstaller::Resolve<ILocalizationService>();
    _services.MessageBroker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>();
    _services.Ui = MainInstaller::Resolve<Tavrik::UiService::IUiService>();
}

// The close button's binding ends with the close.
void SkillCollectionRevealPopupPresenter::OnOpened()
{
    // Needed at each opening, since OnClosed empties the services; the title and the board below
    // both use them.
    ResolveServices();
    Bind(View().CloseButton(), {this, &SkillCollectionRevealPopupPresenter::CloseClicked});
    View().SetTitle(_services.Localization->Get(LocalizationKeys::UiSkillRevealTitle));
    View().Show();
    _board = std::make_shared<SkillCollectionBoard>(View().BoardView(), _services);
    // The board has to be built before the reveal, which plays on its cells. The reveal is not
    // waited for, so OnOpened returns at once.
    _board->Build();
    _board->PlayNewSkillRevealAsync(Data().NewSkillConfigIds);
}

void SkillCollectionRevealPopupPresenter::OnClosed()
{
    if (_board)
        _board->Dispose();
    _board.reset();
    // The popup stays loaded; it lets go of the services, so that it never outlives them.
    _services = {};
    // A close within the entrance's 0.3 seconds would otherwise leave its tweens running on a
    // closed popup.
    View().KillTweens();
}

void SkillCollectionRevealPopupPresenter::CloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
