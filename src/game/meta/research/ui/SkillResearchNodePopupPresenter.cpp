/*
 * Fills the popup of one research node and hands its button on to the research service. Setting
 * the data resolves the services, finds the node among the service's rows and writes its texts,
 * state and cost; the icon follows asynchronously.
 */
#include "game/meta/research/ui/SkillResearchNodePopupPresenter.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/ISkillResearchService.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/ViewSprites.h"

#include <algorithm>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<SkillResearchNodePopupPresenter> registrar;

} // namespace

void SkillResearchNodePopupPresenter::ResolveServices()
{
    // Both pointers are set together, so testing one covers both, and no entry point depends on
    // another having run first.
    if (_research)
        return;
    _research = MainInstaller::Resolve<Contracts::ISkillResearchService>().get();
    _localization = MainInstaller::Resolve<ILocalizationService>().get();
}

void SkillResearchNodePopupPresenter::OnSetData()
{
    ResolveServices();
    RefreshView();
}

// All three end with the close.
void SkillResearchNodePopupPresenter::OnOpened()
{
    ResolveServices();
    auto& view = View();
    Bind(view.CloseButton(), {this, &SkillResearchNodePopupPresenter::OnCloseClicked});
    Bind(view.DimBackground(), {this, &SkillResearchNodePopupPresenter::OnCloseClicked});
    Bind(view.ResearchButton(), {this, &SkillResearchNodePopupPresenter::OnResearchClicked});
}

void SkillResearchNodePopupPresenter::OnDestroy()
{
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
    ViewPresenter::OnDestroy();
}

void SkillResearchNodePopupPresenter::RefreshView()
{
    const auto nodeId = Data().NodeId;
    const auto& nodes = _research->GetNodes();
    const auto row =
        std::find_if(nodes.begin(), nodes.end(), [nodeId](const SkillResearchNodeConfig& r) { return r.Id == nodeId; });
    // An id that is not among the rows closes the popup; the return keeps the end iterator from
    // being dereferenced below.
    if (row == nodes.end())
    {
        Close();
        return;
    }
    auto& view = View();
    view.SetContent(LocalizationServiceExtensions::GetOrRaw(*_localization, row->NameKey, row->Name),
                    _research->BuildDescription(*row));
    const bool acquired = _research->IsAcquired(nodeId);
    const auto plan = _research->GetBulkPlan(nodeId);
    // An acquired node, or one whose chain is broken, has no plan: its own points stand.
    const auto cost = plan.NodeCount > 0 ? plan.TotalPoints : row->RequiredPoints;
    // With 4 points left, a node of 3 points above a missing one of 2 shows 4 against 5 and the
    // bulk caption.
    view.SetResearchState(acquired, _research->RemainingPoints(), cost, plan.IsBulk());
    (void)LoadIconAsync(row->IconAddressable);
}

Engine::Task<> SkillResearchNodePopupPresenter::LoadIconAsync(std::string address)
{
    // The address is a by-value parameter, so it lives in the coroutine and does not depend on the
    // row it was read from.
    auto sprite = co_await ViewSprites::LoadSlotAsync(ViewSprites::EnsureScope(_sprites), std::string(IconSlot),
                                                      std::move(address), DestroyToken());
    // The popup may be destroyed while the sprite loads, and its view must not be touched then.
    if (IsAlive())
        View().SetIcon(std::move(sprite));
}

void SkillResearchNodePopupPresenter::OnResearchClicked()
{
    ResolveServices();
    if (_research->TryResearchBulk(Data().NodeId))
        Close();
}

void SkillResearchNodePopupPresenter::OnCloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
