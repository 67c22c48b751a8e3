/*
 * Joins the player's gas and the craft service to the craft panel. Initialize looks up both, takes
 * the view's taps and observes gas; from then on a gas change or a reopened panel runs RefreshAll,
 * which rewrites the prices. Cleanup undoes the subscriptions and lets Initialize run again.
 */
#include "game/ui/battle/craft/CraftPanelPresenter.h"

#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/skills/IGachaService.h"
#include "game/data/models/GameSessionModel.h"
#include "game/ui/battle/craft/CraftPanelView.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PartRegistrar<CraftPanelPresenter> registrar{"CraftPanelPresenter"};

} // namespace

void CraftPanelPresenter::Initialize()
{
    // A second call without Cleanup in between would otherwise observe gas and hook the buttons
    // again.
    if (_initialized)
        return;
    if (auto found = MainInstaller::TryResolve<ICraftService>())
        _craftService = *found;
    if (auto found = MainInstaller::TryResolve<IGameSessionModel>())
        _gameSession = *found;
    View().SetCraftListener({this, &CraftPanelPresenter::OnGradeClicked});
    if (_gameSession)
        _gameSession->Player().Gas.Observe({this, &CraftPanelPresenter::OnGasChanged});
    _initialized = true;
    RefreshAll();
}

void CraftPanelPresenter::Cleanup()
{
    if (!_initialized)
        return;
    if (_gameSession)
        _gameSession->Player().Gas.StopObserving({this, &CraftPanelPresenter::OnGasChanged});
    // OnDestroy also comes through here, when the view may already be gone, hence LiveView and the
    // check.
    if (auto* view = LiveView())
        view->RemoveAllListeners();
    _initialized = false;
}

void CraftPanelPresenter::OnDestroy()
{
    Cleanup();
}

void CraftPanelPresenter::OnEnable()
{
    if (_initialized)
        RefreshAll();
}

void CraftPanelPresenter::RefreshAll()
{
    if (!_craftService || !_gameSession || !LiveView())
        return;
    const std::int32_t gas = _gameSession->Player().Gas.Value();
    for (std::int32_t grade = _craftService->MinCraftGrade(); grade <= _craftService->MaxCraftGrade(); ++grade)
    {
        const std::int32_t cost = _craftService->GetCost(grade);
        // A negative cost leaves the grade's label alone. With 40 gas, a cost of 30 is passed as
        // sufficient and 50 as not.
        if (cost >= 0)
            View().SetCost(grade, cost, gas >= cost);
    }
}

void CraftPanelPresenter::OnGradeClicked(std::int32_t grade)
{
    // Prices are not refreshed here; a change of gas brings that about through OnGasChanged.
    if (_craftService && _craftService->Craft(grade))
        View().PlayCraftVfx(grade);
}

void CraftPanelPresenter::OnGasChanged(const std::int32_t&, const std::int32_t&)
{
    RefreshAll();
}

} // namespace Quellmark::Ui
