/*
 * Connects the action bar's view with the game session, the draw service, the message broker and
 * the tutorial's services. Initialize resolves the services, hooks up buttons, observers and
 * subscriptions, starts the panel presenters and then fills in the starting values; Cleanup undoes
 * the hooks, after which Initialize may run again. Clicks come back from the view as callbacks,
 * and those that toggle a panel ask the guard first. Several events can make the draw's price
 * stale, and they all go through UpdateCreateButton.
 */
#include "game/ui/battle/actionbar/ActionBarPresenter.h"

#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/skills/IGachaService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/ITutorialGuardService.h"
#include "game/contracts/tutorial/IActionBarVisibilityService.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/battle/actionbar/ActionBarView.h"
#include "game/ui/battle/bounty/BountyPanel.h"
#include "game/ui/battle/craft/CraftPanelPresenter.h"
#include "game/ui/battle/units/UnitPanelPresenter.h"
#include "game/ui/battle/upgrades/UpgradePanelPresenter.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

// Its constructor runs during static initialisation and ties the type to this name, so nothing
// else in this file has to call it.
const Tavrik::UiService::PartRegistrar<ActionBarPresenter> registrar{"ActionBarPresenter"};

} // namespace

float ActionBarPresenter::ExpandedPanelHeight()
{
    return View().GetExpandedPanelHeight();
}

// Hands out the view's own list, so a listener added here is called straight from the view's
// TogglePanel and CloseAllPanels.
Engine::CallbackList<void(bool)>& ActionBarPresenter::OnExpandChanged()
{
    return View().OnExpandChanged();
}

void ActionBarPresenter::Initialize()
{
    // A second call without a Cleanup between would add every listener and observer again.
    if (_initialized)
        return;
    _initialized = true;
    _gachaService = MainInstaller::Resolve<IGachaService>();
    _gameSession = MainInstaller::Resolve<IGameSessionModel>();
    _messageBroker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>();
    _localization = MainInstaller::Resolve<ILocalizationService>();
    _redDotService = MainInstaller::ResolveOrNull<Contracts::IRedDotService>();
    // The tutorial shows the slots it wants, and reveals the others one by one.
    _visibilityService = MainInstaller::ResolveOrNull<Contracts::IActionBarVisibilityService>();
    // The service gets a plain pointer to the view, which is why Cleanup calls ClearView before
    // letting the service go.
    if (_visibilityService)
        _visibilityService->SetView(&View());
    _guardService = MainInstaller::ResolveOrNull<Contracts::ITutorialGuardService>();

    // From here on callbacks can arrive, and they use the services without a test, so the required
    // ones are resolved above.
    View().SetUnitListener({this, &ActionBarPresenter::OnUnitClicked});
    View().SetCreateListener({this, &ActionBarPresenter::OnCreateClicked});
    View().SetUpgradeListener({this, &ActionBarPresenter::OnUpgradeClicked});
    View().SetBountyListener({this, &ActionBarPresenter::OnBountyClicked});
    View().SetCraftListener({this, &ActionBarPresenter::OnCraftClicked});

    _gameSession->Player().Mineral.Observe({this, &ActionBarPresenter::OnMineralChanged});
    _gameSession->Bounty().CooldownRemaining.Observe({this, &ActionBarPresenter::OnBountyCooldownChanged});
    _gameSession->Bounty().IsSummonReady.Observe({this, &ActionBarPresenter::OnBountySummonReadyChanged});
    _messageBroker->Subscribe<SkillAcquiredMessage>({this, &ActionBarPresenter::OnSkillAcquired});
    _messageBroker->Subscribe<HalfCostSaleChangedMessage>({this, &ActionBarPresenter::OnHalfCostSaleChanged});

    // A template may lack a panel, which leaves its handle empty; each one is tested here and
    // again in Cleanup.
    FindPanelPresenters();
    if (_unitPanelPresenter)
        _unitPanelPresenter->Initialize();
    if (_bountyPanelPresenter)
        _bountyPanelPresenter->Initialize();
    if (_upgradePanelPresenter)
        _upgradePanelPresenter->Initialize();
    if (_craftPanelPresenter)
        _craftPanelPresenter->Initialize();

    // The starting values are pushed by hand, so the bar is right before the first change of
    // mineral, cooldown or readiness.
    UpdateCreateButton();
    UpdateBountyCooldown();
    if (_redDotService)
        _redDotService->SetLeafValue(BountyRedDotPath, _gameSession->Bounty().IsSummonReady.Value() ? 1 : 0);
}

// Undoes Initialize, and does nothing when that has not run or was already undone. The session and
// the broker are still needed to stop observing and unsubscribe, so their pointers are kept.
void ActionBarPresenter::Cleanup()
{
    if (!_initialized)
        return;
    _initialized = false;
    if (_unitPanelPresenter)
        _unitPanelPresenter->Cleanup();
    if (_bountyPanelPresenter)
        _bountyPanelPresenter->Cleanup();
    if (_upgradePanelPresenter)
        _upgradePanelPresenter->Cleanup();
    if (_craftPanelPresenter)
        _craftPanelPresenter->Cleanup();
    // This drops the button callbacks but not the expand listeners, so CloseAllPanels can still
    // tell those that an open panel has closed.
    View().RemoveAllListeners();
    View().CloseAllPanels();
    // The observer is named by the same object and method pair as in Initialize; a pair added
    // there needs its counterpart here.
    _gameSession->Player().Mineral.StopObserving({this, &ActionBarPresenter::OnMineralChanged});
    _gameSession->Bounty().CooldownRemaining.StopObserving({this, &ActionBarPresenter::OnBountyCooldownChanged});
    _gameSession->Bounty().IsSummonReady.StopObserving({this, &ActionBarPresenter::OnBountySummonReadyChanged});
    _messageBroker->Unsubscribe<SkillAcquiredMessage>(this);
    _messageBroker->Unsubscribe<HalfCostSaleChangedMessage>(this);
    // From here the handlers' null test skips the red dot.
    _redDotService.reset();
    if (_visibilityService)
        _visibilityService->ClearView();
    _visibilityService.reset();
}

void ActionBarPresenter::FindPanelPresenters()
{
    // Each panel's presenter sits on its closed panel, so the search includes inactive objects.
    _unitPanelPresenter = Owner().GetComponentInChildren<UnitPanelPresenter>(true);
    _upgradePanelPresenter = Owner().GetComponentInChildren<UpgradePanelPresenter>(true);
    _craftPanelPresenter = Owner().GetComponentInChildren<CraftPanelPresenter>(true);
    _bountyPanelPresenter = Owner().GetComponentInChildren<BountyPanelPresenter>(true);
}

// Without a guard service every action is allowed; with one, its answer decides. Callers ask
// before they touch the view, so a refused click neither toggles a panel nor publishes a message.
bool ActionBarPresenter::TryEnter(const char* actionKey)
{
    return !_guardService || _guardService->TryEnterAction(actionKey);
}

void ActionBarPresenter::OnUnitClicked()
{
    if (!TryEnter("panel.unit.toggle"))
        return;
    View().ToggleUnitPanel();
    _messageBroker->Publish(UnitPanelOpenedMessage{});
}

void ActionBarPresenter::OnCreateClicked()
{
    _gachaService->DrawSkill();
    // The cost is read again after the draw, so the button shows what the next one will cost.
    UpdateCreateButton();
}

void ActionBarPresenter::OnUpgradeClicked()
{
    if (!TryEnter("panel.upgrade.toggle"))
        return;
    View().ToggleUpgradePanel();
    _messageBroker->Publish(UpgradePanelOpenedMessage{});
}

void ActionBarPresenter::OnBountyClicked()
{
    if (!TryEnter("panel.bounty.toggle"))
        return;
    View().ToggleBountyPanel();
    _messageBroker->Publish(BountyPanelOpenedMessage{});
}

void ActionBarPresenter::OnCraftClicked()
{
    if (!TryEnter("panel.craft.toggle"))
        return;
    View().ToggleCraftPanel();
}

void ActionBarPresenter::OnMineralChanged(const std::int32_t&, const std::int32_t&)
{
    UpdateCreateButton();
}

void ActionBarPresenter::OnBountyCooldownChanged(const float&, const float& current)
{
    // The cooldown is passed on raw at each change; the view rounds it and skips repeats of the
    // same second.
    View().SetBountyCooldown(current);
}

void ActionBarPresenter::OnBountySummonReadyChanged(const bool&, const bool& current)
{
    // The leaf is used as a flag: 1 while a summon is ready, 0 otherwise.
    if (_redDotService)
        _redDotService->SetLeafValue(BountyRedDotPath, current ? 1 : 0);
}

void ActionBarPresenter::OnSkillAcquired(const SkillAcquiredMessage&)
{
    UpdateCreateButton();
}

void ActionBarPresenter::OnHalfCostSaleChanged(const HalfCostSaleChangedMessage&)
{
    UpdateCreateButton();
}

// Reads cost and mineral afresh instead of taking them from the event, so any handler can call it
// in any order. The view needs both: the cost is the text, and its comparison with the mineral
// picks the colour.
void ActionBarPresenter::UpdateCreateButton()
{
    View().SetCreateCost(_gachaService->GetCurrentCost(), _gameSession->Player().Mineral.Value(),
                         _localization->Get(LocalizationKeys::UiCommonFree));
}

void ActionBarPresenter::UpdateBountyCooldown()
{
    View().SetBountyCooldown(_gameSession->Bounty().CooldownRemaining.Value());
}

} // namespace Quellmark::Ui
