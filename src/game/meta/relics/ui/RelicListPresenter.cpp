/*
 * Runs each showing of the relic tab from Initialize to Cleanup: it finds the services, loads the
 * icons, then builds cells in two grids, one for relics of level 1 or more and one for the rest.
 * LoadAndBuildAsync and RebuildLayoutNextFrameAsync continue after a wait, so both carry the
 * generation they were started with and stop once it differs from _generation. BuildList is the
 * path that creates cells, and it clears the old ones first. An upgrade message refills a cell in
 * place, while a language change goes through Refresh.
 */
#include "game/meta/relics/ui/RelicListPresenter.h"

#include "engine/async/Combinators.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IRelicService.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/meta/relics/ui/RelicDetailPopupPresenter.h"
#include "game/meta/relics/ui/RelicListView.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/cards/RelicCellView.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PartRegistrar<RelicListPresenter> registrar{"RelicListPresenter"};

// Gives nullptr when no catalog access is bound. The list still works then: LoadAndBuildAsync goes
// straight to building, and ApplyCachedIcon leaves the cells' icons alone.
std::shared_ptr<SpriteHandleScope> MakeSpriteScope()
{
    auto access = MainInstaller::TryResolve<IAssetCatalogAccess>();
    if (!access || !*access)
        return nullptr;
    return std::make_shared<SpriteHandleScope>((*access)->Catalog());
}

// Null both when nothing is bound and when the binding holds a null pointer. The result does not
// own the service.
template <typename T>
T* TryResolveRaw()
{
    auto found = MainInstaller::TryResolve<T>();
    return found && *found ? found->get() : nullptr;
}

} // namespace

void RelicListPresenter::Initialize()
{
    // Found once here, so that the steps that may outlive the view ask LiveView() after.
    View();
    _relics = MainInstaller::Resolve<Contracts::IRelicService>().get();
    _ui = MainInstaller::Resolve<Tavrik::UiService::IUiService>().get();
    _broker = TryResolveRaw<Tavrik::Services::IMessageBrokerService>();
    _localization = MainInstaller::Resolve<ILocalizationService>().get();
    // Raised before the load starts, so the new load carries the new number and one still pending
    // from before no longer matches.
    ++_generation;
    _sprites = MakeSpriteScope();
    // The flag keeps a second Initialize without a Cleanup between from subscribing twice.
    if (_broker && !_subscribed)
    {
        _broker->Subscribe<RelicUpgradedMessage>({this, &RelicListPresenter::OnRelicUpgraded});
        _localization->CurrentLanguage().Observe({this, &RelicListPresenter::OnLanguageChanged});
        _subscribed = true;
    }
    _loading = LoadAndBuildAsync(_generation);
}

void RelicListPresenter::Cleanup()
{
    // Comes first, so that a load or layout step still waiting finds its generation outdated when
    // it resumes.
    ++_generation;
    if (_subscribed)
    {
        if (_broker)
            _broker->Unsubscribe<RelicUpgradedMessage>(this);
        if (_localization)
            _localization->CurrentLanguage().StopObservingAll(this);
        _subscribed = false;
    }
    // Stopped while the cells still exist, since the entrance was given the address of _cells.
    UiAnimationUtility::KillAll(Engine::OwnerRef(this));
    DestroyCells();
    if (_sprites)
    {
        _sprites->Dispose();
        _sprites.reset();
    }
    // Lets the next showing play the entrance again; rebuilds within one showing do not.
    _initialEntrancePlayed = false;
}

void RelicListPresenter::Refresh()
{
    DestroyCells();
    BuildList();
}

Engine::Task<> RelicListPresenter::LoadAndBuildAsync(std::uint32_t generation)
{
    // A local share of the scope, because Cleanup resets the member while this coroutine may still
    // be waiting.
    auto sprites = _sprites;
    if (sprites && _relics)
    {
        std::vector<Engine::Task<std::shared_ptr<Engine::Sprite>>> loads;
        for (const auto& row : _relics->GetAllRelicConfigs())
            if (!row.IconAddress.empty())
                loads.push_back(sprites->LoadAsync(row.IconAddress));
        try
        {
            co_await Engine::WhenAll(loads);
        }
        catch (const Engine::CancelledError&)
        {
            // Cancelled loads end the task without building any cells.
            co_return;
        }
    }
    // A load that ends after the tab was left, or shown again, belongs to a showing that is over.
    if (generation != _generation || IsDoomed() || !LiveView())
        co_return;
    BuildList();
}

void RelicListPresenter::BuildList()
{
    if (!LiveView() || !_relics)
        return;
    // A language change during the load already builds cells through Refresh. Clearing here keeps
    // the load's own build from adding a second set.
    DestroyCells();
    std::vector<const RelicConfig*> owned;
    std::vector<const RelicConfig*> unowned;
    for (const auto& row : _relics->GetAllRelicConfigs())
        (_relics->GetRelicLevel(row.Id) >= 1 ? owned : unowned).push_back(&row);

    View().OwnedHeader()->SetActive(!owned.empty());
    View().OwnedGrid()->SetActive(!owned.empty());
    for (const auto* row : owned)
    {
        auto cell = MakeCell(View().OwnedGrid(), row->Id);
        if (!cell)
            continue;
        FillOwned(*cell, *row);
        cell->SetEnhanceRedDotPath(Contracts::RedDotPaths::RelicTabLeaf(row->Id));
        cell->SetNewRedDotPath(Contracts::RedDotPaths::RelicTabNewLeaf(row->Id));
    }

    View().UnownedHeader()->SetActive(!unowned.empty());
    View().UnownedGrid()->SetActive(!unowned.empty());
    // A relic not yet owned is measured against the step at level 0, or against one copy if the
    // table has no such step.
    const auto firstStep = _relics->GetUpgradeConfig(0);
    const auto required = firstStep ? firstStep->RequiredCopies : 1;
    for (const auto* row : unowned)
    {
        auto cell = MakeCell(View().UnownedGrid(), row->Id);
        if (!cell)
            continue;
        cell->SetUnowned(row->Id, DisplayName(*row), required);
        ApplyCachedIcon(*cell, *row);
        cell->SetEnhanceRedDotPath({});
        cell->SetNewRedDotPath({});
    }

    (void)RebuildLayoutNextFrameAsync(_generation);
    if (!_initialEntrancePlayed)
    {
        _initialEntrancePlayed = true;
        UiAnimationUtility::PlayGridStagger(&_cells, CellEntranceStagger, CellEntranceDuration, Engine::OwnerRef(this));
    }
}

// Returns an empty handle when the template, the grid or the clone's RelicCellView is missing, and
// BuildList skips that relic. Only a complete cell enters _cells, which is what DestroyCells later
// works from.
Engine::Handle<RelicCellView> RelicListPresenter::MakeCell(const Engine::Handle<Engine::SceneObject>& grid,
                                                           std::int32_t relicId)
{
    const auto& prefab = View().CellTemplate();
    if (!prefab || !grid)
        return {};
    auto object = Engine::SceneObject::Clone(prefab, grid);
    // Each cell is reachable by its relic, as the other boards' cells are by theirs.
    object->SetId("relicCell" + std::to_string(relicId));
    // The template is inactive, so its clone has to be switched on.
    object->SetActive(true);
    auto cell = object->GetComponent<RelicCellView>();
    if (!cell)
    {
        // Without this the unusable clone would stay behind in the grid, out of DestroyCells'
        // reach.
        object->Destroy();
        return {};
    }
    cell->SetClickListener({this, &RelicListPresenter::OnCellClicked});
    _cells.push_back(cell);
    return cell;
}

// Shared by the full build and the refresh after an upgrade. The upgrade step is looked up by the
// current level: with MaxLevel 11, level 10 still asks for step 10, while level 11 counts as maxed
// and shows 0 required copies.
void RelicListPresenter::FillOwned(RelicCellView& cell, const RelicConfig& row)
{
    const auto level = _relics->GetRelicLevel(row.Id);
    const bool maxed = level > MaxLevel - 1;
    std::int32_t required = 0;
    if (!maxed)
        if (const auto step = _relics->GetUpgradeConfig(level))
            required = step->RequiredCopies;
    cell.SetOwned(row.Id, DisplayName(row), level, _relics->GetRelicCopies(row.Id), required, maxed,
                  _relics->CanUpgrade(row.Id));
    ApplyCachedIcon(cell, row);
}

// Only reads what the scope already holds and never starts a load. A sprite that is not there
// leaves the cell's icon unchanged.
void RelicListPresenter::ApplyCachedIcon(RelicCellView& cell, const RelicConfig& row)
{
    if (row.IconAddress.empty() || !_sprites)
        return;
    if (auto sprite = _sprites->TryGet(row.IconAddress))
        cell.SetIcon(std::move(sprite));
}

// A relic without a name key shows its id, so id 12 reads "#12".
std::string RelicListPresenter::DisplayName(const RelicConfig& row) const
{
    if (row.NameKey.empty())
        return "#" + std::to_string(row.Id);
    return _localization->Get(row.NameKey);
}

// Runs after each BuildList, so a language change also returns the list to its top. A single
// upgraded cell does not pass here and keeps the scroll position.
Engine::Task<> RelicListPresenter::RebuildLayoutNextFrameAsync(std::uint32_t generation)
{
    co_await Engine::NextFrame();
    if (generation != _generation || IsDoomed() || !LiveView())
        co_return;
    View().ForceRebuildLayout();
    View().ResetScrollToTop();
}

void RelicListPresenter::DestroyCells()
{
    for (auto& cell : _cells)
    {
        if (!cell)
            continue;
        // Detached before the object is destroyed, so that the dying cell holds no callback into
        // this presenter.
        cell->RemoveClickListener();
        cell->Owner().Destroy();
    }
    _cells.clear();
}

void RelicListPresenter::OnCellClicked(std::int32_t relicId)
{
    if (_ui)
        (void)_ui->OpenUiAsync<RelicDetailPopupPresenter>(RelicDetailData{.RelicId = relicId});
}

// Does nothing if the relic has no cell yet, as while the icons load; BuildList reads the current
// level later anyway.
void RelicListPresenter::OnRelicUpgraded(const RelicUpgradedMessage& message)
{
    if (!LiveView() || !_relics)
        return;
    for (auto& cell : _cells)
    {
        if (!cell || cell->RelicId() != message.RelicId)
            continue;
        for (const auto& row : _relics->GetAllRelicConfigs())
        {
            if (row.Id != message.RelicId)
                continue;
            FillOwned(*cell, row);
            cell->SetEnhanceRedDotPath(Contracts::RedDotPaths::RelicTabLeaf(row.Id));
            cell->SetNewRedDotPath(Contracts::RedDotPaths::RelicTabNewLeaf(row.Id));
            break;
        }
        return;
    }
}

// Names are written into the cells as finished text, so a new language needs every cell filled
// again.
void RelicListPresenter::OnLanguageChanged(const Language&, const Language&)
{
    if (LiveView())
        Refresh();
}

} // namespace Quellmark::Ui
