/*
 * Runs the skill tab between Initialize and Cleanup, with a flag that makes a repeated call of
 * either do nothing. Initialize resolves the services, builds the board and then subscribes;
 * level-ups, unlocks and language changes all end in UpdateScore. Cleanup needs the services to
 * unsubscribe, so it empties them after that and then disposes of the board.
 */
#include "game/meta/skills/ui/SkillCollectionTabPresenter.h"

#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IToastService.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/meta/research/ui/SkillResearchPresenter.h"
#include "game/meta/skills/ui/SkillCollectionTabView.h"
#include "game/meta/skills/ui/SkillSubTabBarView.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <array>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PartRegistrar<SkillCollectionTabPresenter> registrar{"SkillCollectionTabPresenter"};

} // namespace

void SkillCollectionTabPresenter::Initialize()
{
    if (_initialized)
        return;
    _services.Collection = MainInstaller::Resolve<ISkillCollectionService>();
    _services.Localization = MainInstaller::Resolve<ILocalizationService>();
    _services.MessageBroker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>();
    _services.Ui = MainInstaller::Resolve<Tavrik::UiService::IUiService>();
    _services.Configs = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>();
    _services.Toast = MainInstaller::Resolve<Contracts::IToastService>();
    // Set as soon as the services are held, because Cleanup returns early without it and would
    // leave the steps below in place.
    _initialized = true;

    _board = std::make_shared<SkillCollectionBoard>(Engine::Handle<SkillCollectionTabView>(&View()), _services);
    _board->Build();
    _board->PlayAppearStagger();

    _services.MessageBroker->Subscribe<SkillLevelUpMessage>({this, &SkillCollectionTabPresenter::OnSkillLevelUp});
    _services.MessageBroker->Subscribe<SkillUnlockedMessage>({this, &SkillCollectionTabPresenter::OnSkillUnlocked});
    // No other step in Initialize sets the score, so the first one shown depends on this call
    // invoking the handler.
    _services.Localization->CurrentLanguage().InvokeObserve({this, &SkillCollectionTabPresenter::OnLanguageChanged});

    // The enhance sub-tab is this one; the research sub-tab opens the research screen over it.
    if (View().SubTabBar())
    {
        View().SubTabBar()->SetListeners({}, {this, &SkillCollectionTabPresenter::OnResearchTabClicked});
        View().SubTabBar()->SetActiveTab(SkillSubTabBarView::EnhanceIndex);
    }

    // Published last, so that whoever reacts to it finds the board built and the sub-tab bar set.
    _services.MessageBroker->Publish(SkillCollectionTabOpenedMessage{});
}

void SkillCollectionTabPresenter::Cleanup()
{
    if (!_initialized)
        return;
    _initialized = false;
    // Leaving the tab takes its research screen away with it.
    if (_services.Ui && _services.Ui->IsVisible(Tavrik::Services::TypeKey::Of<SkillResearchPresenter>()))
        _services.Ui->CloseUi<SkillResearchPresenter>(true);
    // The view may already be gone by the time the tab is cleaned up, so it is fetched as a
    // pointer that can be null.
    if (auto* view = LiveView(); view && view->SubTabBar())
        view->SubTabBar()->RemoveListeners();
    // These registrations point at this presenter, so they have to end before it goes away, and
    // before the services are emptied below.
    _services.MessageBroker->Unsubscribe<SkillLevelUpMessage>(this);
    _services.MessageBroker->Unsubscribe<SkillUnlockedMessage>(this);
    _services.Localization->CurrentLanguage().StopObservingAll(this);
    _services = {};
    // Disposed of explicitly, since Board() hands out the shared pointer: with another holder, the
    // reset alone would not destroy the board.
    if (_board)
        _board->Dispose();
    _board.reset();
}

void SkillCollectionTabPresenter::OnResearchTabClicked()
{
    if (_services.Ui)
        (void)_services.Ui->OpenUiAsync<SkillResearchPresenter>();
}

void SkillCollectionTabPresenter::UpdateScore()
{
    // Without the services there is nothing to read or format, so the score keeps its last text.
    if (!_services.Collection || !_services.Localization)
        return;
    // The total is read anew each time instead of being adjusted by the message, so a missed or
    // repeated message cannot make it drift. Skills at levels 3, 5 and 2 give 10, which goes into
    // the localized format.
    const std::array args{Engine::FormatArg(_services.Collection->GetTotalSkillLevel())};
    View().SetScore(_services.Localization->Get(LocalizationKeys::UiSkillPowerValueFormat, args));
}

void SkillCollectionTabPresenter::OnSkillLevelUp(const SkillLevelUpMessage&)
{
    UpdateScore();
}

void SkillCollectionTabPresenter::OnSkillUnlocked(const SkillUnlockedMessage&)
{
    UpdateScore();
}

void SkillCollectionTabPresenter::OnLanguageChanged(const Language&, const Language&)
{
    UpdateScore();
}

} // namespace Quellmark::Ui
