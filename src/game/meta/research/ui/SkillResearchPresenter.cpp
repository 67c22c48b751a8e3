/*
 * Builds the research screen from the service's rows, keeps cells and points in step with research
 * changes, and plays the glow that climbs each branch. OnOpened builds the tree and starts a queue
 * of glow flows; a change message refreshes the cells at once and appends a flow. _cells,
 * _orderedNodes and _cellBranchIndices run parallel, one entry per node; _columns, _columnElements
 * and _branchIcons do so per branch. The _filled sets remember which glows are full, so a flow
 * animates only what is new. OnClosed cancels the queue and clears these lists, so the next
 * opening starts afresh.
 */
#include "game/meta/research/ui/SkillResearchPresenter.h"

#include "engine/async/Combinators.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/ISkillResearchService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/meta/research/ui/SkillResearchBranchIconView.h"
#include "game/meta/research/ui/SkillResearchNodeCellView.h"
#include "game/meta/research/ui/SkillResearchNodePopupPresenter.h"
#include "game/meta/skills/ui/SkillCollectionTabPresenter.h"
#include "game/meta/skills/ui/SkillSubTabBarView.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/ViewSprites.h"
#include "game/ui/kit/popups/CommonCurrencyMessagePopupPresenter.h"

#include <algorithm>
#include <array>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<SkillResearchPresenter> registrar;

// An already completed task that serves as the head of the queue, so the first flow has something
// to await.
Engine::Task<> Finished()
{
    co_return;
}

} // namespace

void SkillResearchPresenter::OnOpened()
{
    _research = MainInstaller::Resolve<Contracts::ISkillResearchService>().get();
    _localization = MainInstaller::Resolve<ILocalizationService>().get();
    // LoadIconsAsync gives up without a scope, so the scope has to exist before the icons are
    // requested.
    ViewSprites::EnsureScope(_sprites);

    auto& view = View();
    Bind(view.ResetButton(), {this, &SkillResearchPresenter::OnResetClicked});
    if (auto bar = view.SubTabBar())
    {
        // Only the enhance tab gets a listener, the research tab being the one shown.
        bar->SetListeners({this, &SkillResearchPresenter::OnEnhanceTabClicked}, {});
        bar->SetActiveTab(SkillSubTabBarView::ResearchIndex);
    }
    Subscribe<SkillResearchChangedMessage>(MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>(),
                                           {this, &SkillResearchPresenter::OnResearchChanged});
    Observe(_localization->CurrentLanguage(), {this, &SkillResearchPresenter::OnLanguageChanged});

    BuildTree();
    RefreshAllCells();
    RefreshBottomBar();
    (void)LoadIconsAsync();
    _research->ConsumeForcedResetNotice();
    // The layout is rebuilt before the scroll so that the bottom is measured with the new columns
    // and cells in place.
    view.ForceRebuildLayout();
    view.ScrollToBottom();

    // EnqueueFlow does nothing without a token source, so this comes first. The queue restarts
    // from a finished task, so a new opening does not wait for flows of an earlier one.
    _flowCts.emplace();
    _flowQueue = Finished();
    EnqueueFlow(Flow::Intro);
    // OnClosed undoes this, so the two calls have to stay paired.
    SetCollectionTabRenderingEnabled(false);
}

void SkillResearchPresenter::OnClosed()
{
    SetCollectionTabRenderingEnabled(true);
    // Cancelled before the lists are cleared, since a running flow reads them between its awaits.
    if (_flowCts)
        _flowCts->Cancel();
    _flowCts.reset();
    auto& view = View();
    view.ResetGlowState();
    _branchIcons.clear();
    _cellBranchIndices.clear();
    _filledConnectorNodes.clear();
    _filledBorderNodes.clear();
    _filledBranchPipes.clear();
    if (auto bar = view.SubTabBar())
        bar->RemoveListeners();
    // The cells go before the columns they were created in.
    for (auto& cell : _cells)
        if (cell)
        {
            cell->RemoveClickListener();
            cell->Owner().Destroy();
        }
    _cells.clear();
    _orderedNodes.clear();
    for (auto& column : _columns)
        if (column)
            column->Destroy();
    _columns.clear();
    _columnElements.clear();
    // Disposing the scope and dropping it also stops a pending icon load from writing to cells,
    // because LoadIconsAsync checks both after its await.
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

void SkillResearchPresenter::BuildTree()
{
    const auto& nodes = _research->GetNodes();
    // Branches keep the order in which the rows first name them: rows of branches A, B, A, C give
    // columns A, B, C. That order also decides the glow pipes, index 0 taking the left elbow and
    // index 2 the right.
    std::vector<ElementType> branches;
    for (const auto& node : nodes)
        if (std::find(branches.begin(), branches.end(), node.Branch) == branches.end())
            branches.push_back(node.Branch);
    auto& view = View();
    for (std::size_t branchIndex = 0; branchIndex < branches.size(); ++branchIndex)
    {
        const auto branch = branches[branchIndex];
        auto [column, icon] = view.CreateBranchColumn(branch);
        _columns.push_back(column);
        _columnElements.push_back(branch);
        _branchIcons.push_back(icon);
        std::vector<SkillResearchNodeConfig> rows;
        for (const auto& node : nodes)
            if (node.Branch == branch)
                rows.push_back(node);
        // Sorted upward by tier because RefreshAllCells takes a branch's first cell for its lowest
        // node, and FillBranchAsync climbs the cells in list order.
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.Tier < b.Tier; });
        for (const auto& row : rows)
        {
            auto cell = view.CreateCell(column);
            cell->Owner().SetId("researchNode" + std::to_string(row.Id));
            cell->Setup(row.Id, row.RequiredPoints, row.NodeType);
            // A row without an icon address hides the icon object; LoadIconsAsync skips the same
            // rows.
            cell->SetIconActive(!row.IconAddressable.empty());
            // A prerequisite of 0 means the node stands directly on the branch icon, whose rising
            // line takes the connector's place.
            cell->SetConnectorVisible(row.PrerequisiteId != 0);
            cell->SetClickListener({this, &SkillResearchPresenter::OnCellClicked});
            _cells.push_back(cell);
            _orderedNodes.push_back(row);
            _cellBranchIndices.push_back(branchIndex);
        }
    }
}

void SkillResearchPresenter::RefreshAllCells()
{
    for (std::size_t i = 0; i < _cells.size(); ++i)
    {
        if (!_cells[i])
            continue;
        const auto id = _orderedNodes[i].Id;
        const bool acquired = _research->IsAcquired(id);
        // CanResearch is asked only for a node not yet acquired, so the two flags are never both
        // true.
        _cells[i]->SetState(acquired, !acquired && _research->CanResearch(id));
    }
    // A branch opens with its lowest node.
    for (std::size_t branch = 0; branch < _branchIcons.size(); ++branch)
    {
        if (!_branchIcons[branch])
            continue;
        // Cells were appended branch by branch, so the first match is the branch's lowest node.
        // With branch indices 0, 0, 1, 1, branch 1 is found at position 2, and row 2 of
        // _orderedNodes decides its icon.
        const auto first = std::find(_cellBranchIndices.begin(), _cellBranchIndices.end(), branch);
        const bool unlocked =
            first != _cellBranchIndices.end() &&
            _research->IsAcquired(_orderedNodes[static_cast<std::size_t>(first - _cellBranchIndices.begin())].Id);
        View().SetBranchIconUnlocked(_branchIcons[branch], _columnElements[branch], unlocked);
    }
}

void SkillResearchPresenter::RefreshBottomBar()
{
    const std::array args{Engine::FormatArg(_research->RemainingPoints()), Engine::FormatArg(_research->MaxPoints())};
    View().SetPointsText(_localization->Get(LocalizationKeys::UiResearchPointsFormat, args));
}

// The cells show numbers and images, so the points line is the only text on the screen that this
// presenter has to write again.
void SkillResearchPresenter::OnLanguageChanged(const Language&, const Language&)
{
    RefreshBottomBar();
}

void SkillResearchPresenter::OnResearchChanged(const SkillResearchChangedMessage&)
{
    // The state shows at once, while the glow is queued, so quick changes in a row animate one
    // after another.
    RefreshAllCells();
    RefreshBottomBar();
    EnqueueFlow(Flow::Advance);
}

void SkillResearchPresenter::OnCellClicked(std::int32_t nodeId)
{
    if (auto* ui = Contracts::TryResolvedPointer<Tavrik::UiService::IUiService>())
        (void)ui->OpenUiAsync<SkillResearchNodePopupPresenter>(SkillResearchNodePopupData{.NodeId = nodeId});
}

void SkillResearchPresenter::OnResetClicked()
{
    if (!_research->HasAnyAcquired())
    {
        // It tells the player that there is nothing to reset.
        _research->TryResetAll();
        return;
    }
    // Opening the popup changes nothing by itself; the reset runs from OnResetConfirmed, and a
    // cancel has no handler.
    auto* ui = Contracts::TryResolvedPointer<Tavrik::UiService::IUiService>();
    if (!ui)
        return;
    (void)ui->OpenUiAsync<CommonCurrencyMessagePopupPresenter>(CommonCurrencyMessagePopupData{
        .Common =
            CommonMessagePopupData{
                .Title = _localization->Get(LocalizationKeys::UiResearchReset),
                .Message = _localization->Get(LocalizationKeys::UiResearchResetConfirm),
                .ConfirmText = _localization->Get(LocalizationKeys::CommonConfirm),
                .CancelText = _localization->Get(LocalizationKeys::CommonCancel),
                .ShowCancel = true,
                .CloseOnBackground = true,
                .KeepOpenOnCancel = false,
                .KeepOpenOnConfirm = false,
                .OnConfirm = {this, &SkillResearchPresenter::OnResetConfirmed},
                .OnCancel = {},
                // A paid reset cannot be undone.
                .Danger = true,
            },
        .CurrencyType = StageRewardType::ResearchReset,
        .RequiredAmount = _research->ResetCost(),
    });
}

void SkillResearchPresenter::OnResetConfirmed()
{
    // It checks the tickets and tells the outcome.
    _research->TryResetAll();
}

void SkillResearchPresenter::OnEnhanceTabClicked()
{
    // Going to the enhance tab only means closing this screen, since OnClosed turns the skill
    // tab's canvas back on.
    Close(true);
}

// The skill tab lies in the lobby's screen, a sibling of this one under the screens' root; without the
// lobby there is nothing to hide.
void SkillResearchPresenter::SetCollectionTabRenderingEnabled(bool enabled)
{
    // The canvas is kept once found; a failed search stores nothing, so the next call searches
    // again.
    if (!_collectionTabCanvas)
    {
        auto root = Owner().Parent();
        auto tab = root ? root->GetComponentInChildren<SkillCollectionTabPresenter>(true)
                        : Engine::Handle<SkillCollectionTabPresenter>();
        if (!tab)
            return;
        _collectionTabCanvas = tab->Owner().GetComponent<Engine::Ui::Canvas>();
    }
    // Only the canvas is switched, so the tab's object stays active and is merely not drawn.
    if (_collectionTabCanvas)
        _collectionTabCanvas->SetEnabled(enabled);
}

Engine::Task<> SkillResearchPresenter::LoadIconsAsync()
{
    // The local copy keeps this scope alive across the await and lets the check below tell it from
    // the scope of a later opening.
    auto scope = _sprites;
    if (!scope)
        co_return;
    std::vector<Engine::Task<std::shared_ptr<Engine::Sprite>>> loads;
    for (const auto& row : _orderedNodes)
        if (!row.IconAddressable.empty())
            loads.push_back(scope->LoadAsync(row.IconAddressable));
    // The results are not taken from the tasks but looked up by address for each cell below, so
    // nodes that share an icon each get it.
    co_await Engine::WhenAll(loads);
    // The screen may have closed, or closed and opened again, during the load; the cells are then
    // no longer the ones it was started for.
    if (!scope->IsAlive() || scope != _sprites)
        co_return;
    for (std::size_t i = 0; i < _cells.size(); ++i)
        if (_cells[i] && !_orderedNodes[i].IconAddressable.empty())
            if (auto sprite = scope->TryGet(_orderedNodes[i].IconAddressable))
                _cells[i]->SetIcon(std::move(sprite));
}

void SkillResearchPresenter::EnqueueFlow(Flow flow)
{
    // There is no token source outside the time between opening and closing, so a late request is
    // dropped.
    if (!_flowCts)
        return;
    // The new task awaits the old tail and becomes the tail itself, so an intro and two advances
    // play strictly in that order. Overlapping flows would write the same glows and _filled sets.
    _flowQueue = ChainFlow(_flowQueue, flow, _flowCts->Token());
}

// Each flow waits for the one queued before it; a close cancels the one running and skips the rest.
Engine::Task<> SkillResearchPresenter::ChainFlow(Engine::Task<> previous, Flow flow, Engine::CancellationToken token)
{
    // A cancelled predecessor must not end this flow with its exception; the token check below
    // decides whether to go on. Other exceptions still pass through.
    try
    {
        co_await previous;
    }
    catch (const Engine::CancelledError&)
    {}
    if (token.IsCancellationRequested())
        co_return;
    try
    {
        co_await (flow == Flow::Intro ? PlayIntroFlowAsync(token) : AdvanceFlowAsync(token));
    }
    catch (const Engine::CancelledError&)
    {}
}

// Glows and _filled sets have to be emptied together: an entry left in a set would make the next
// fill take an empty glow for a full one and skip it.
void SkillResearchPresenter::ResetFlowGlows()
{
    auto& view = View();
    view.SetGlowFill(view.CenterBorderGlow(), 0);
    view.SetGlowFill(view.CenterDropGlow(), 0);
    // The flag tells the view which elbow it is given: true for the left one, false for the right.
    view.SetElbowGlowFill(view.ElbowLeftGlowMask(), true, 0);
    view.SetElbowGlowFill(view.ElbowRightGlowMask(), false, 0);
    for (const auto& icon : _branchIcons)
        if (icon)
        {
            view.SetGlowFill(icon->BorderGlow(), 0);
            view.SetGlowFill(icon->LineUpGlow(), 0);
        }
    for (const auto& cell : _cells)
        if (cell)
        {
            view.SetGlowFill(cell->ConnectorGlow(), 0);
            view.SetGlowFill(cell->BorderGlow(), 0);
        }
    _filledConnectorNodes.clear();
    _filledBorderNodes.clear();
    _filledBranchPipes.clear();
}

Engine::Task<> SkillResearchPresenter::PlayIntroFlowAsync(Engine::CancellationToken token)
{
    ResetFlowGlows();
    // The centre border depends on no node, so it is filled here alone and an advance leaves it as
    // it is. Speeds divide durations: a duration of 0.6 at a multiplier of 2 takes 0.3.
    co_await View().AnimateGlowFillAsync(View().CenterBorderGlow(), BorderFillDuration / IntroSpeedMultiplier, token);
    co_await FillAllBranchesAsync(IntroSpeedMultiplier, token);
}

// What a reset or research took away empties at once; what it added fills.
Engine::Task<> SkillResearchPresenter::AdvanceFlowAsync(Engine::CancellationToken token)
{
    auto& view = View();
    // The service is asked when the flow runs, not when it was queued, so of several queued
    // advances a later one may find its work already done.
    for (std::size_t i = 0; i < _cells.size(); ++i)
    {
        const auto& row = _orderedNodes[i];
        if (_research->IsAcquired(row.Id))
            continue;
        // erase returns how many entries it removed, so only a glow that had been filled is
        // emptied, and losing the entry lets it fill again later.
        if (_filledConnectorNodes.erase(row.Id) > 0 && _cells[i])
            view.SetGlowFill(row.PrerequisiteId != 0
                                 ? _cells[i]->ConnectorGlow()
                                 : (BranchIcon(_cellBranchIndices[i]) ? BranchIcon(_cellBranchIndices[i])->LineUpGlow()
                                                                      : Engine::Handle<Engine::Ui::Image>()),
                             0);
        // The pipe hangs on the branch's root node, so it empties only when that node is lost.
        if (row.PrerequisiteId == 0 && _filledBranchPipes.erase(_cellBranchIndices[i]) > 0)
            EmptyBranchPipe(_cellBranchIndices[i]);
        if (_filledBorderNodes.erase(row.Id) > 0 && _cells[i])
            view.SetGlowFill(_cells[i]->BorderGlow(), 0);
    }
    co_await FillAllBranchesAsync(AdvanceSpeedMultiplier, token);
}

Engine::Task<> SkillResearchPresenter::FillAllBranchesAsync(float speed, Engine::CancellationToken token)
{
    // The branches fill side by side, and the flow ends when the slowest has finished.
    std::vector<Engine::Task<>> fills;
    for (std::size_t branch = 0; branch < _columns.size(); ++branch)
        fills.push_back(FillBranchAsync(branch, speed, token));
    co_await Engine::WhenAll(fills);
}

// Bottom-up: each node fills after the one below it, and the first one not acquired stops the branch.
Engine::Task<> SkillResearchPresenter::FillBranchAsync(std::size_t branchIndex, float speed,
                                                       Engine::CancellationToken token)
{
    // With nodes 1 and 2 acquired, 1 already full and 3 not acquired, node 1 passes without an
    // animation, node 2 fills its connector and then its border, and node 3 ends the branch.
    for (std::size_t i = 0; i < _cells.size(); ++i)
    {
        if (_cellBranchIndices[i] != branchIndex)
            continue;
        // A copy, because a close may clear the list while an animation below is awaited.
        const auto row = _orderedNodes[i];
        if (!_research->IsAcquired(row.Id))
            co_return;
        auto& view = View();
        const bool first = row.PrerequisiteId == 0;
        // The light travels through the pipe, the icon's border, the line above it and then the
        // first node's border, so these steps must keep their order.
        if (first && !_filledBranchPipes.contains(branchIndex))
        {
            co_await FillBranchPipeAsync(branchIndex, PipeFillDuration / speed, token);
            if (auto icon = BranchIcon(branchIndex))
                co_await view.AnimateGlowFillAsync(icon->BorderGlow(), BorderFillDuration / speed, token);
            // Recorded only after the animations have ended, so one cut short by a cancel is not
            // taken for full. The connector and border sets below follow the same rule.
            _filledBranchPipes.insert(branchIndex);
        }
        const auto cell = _cells[i];
        const auto icon = BranchIcon(branchIndex);
        const auto connector = !first ? (cell ? cell->ConnectorGlow() : Engine::Handle<Engine::Ui::Image>())
                                      : (icon ? icon->LineUpGlow() : Engine::Handle<Engine::Ui::Image>());
        if (connector && !_filledConnectorNodes.contains(row.Id))
        {
            co_await view.AnimateGlowFillAsync(connector, (first ? PipeFillDuration : ConnectorFillDuration) / speed,
                                               token);
            _filledConnectorNodes.insert(row.Id);
        }
        if (!_filledBorderNodes.contains(row.Id))
        {
            if (cell)
                co_await view.AnimateGlowFillAsync(cell->BorderGlow(), CellBorderFillDuration / speed, token);
            _filledBorderNodes.insert(row.Id);
        }
        // A node whose glows are already full awaits nothing, so this check is what stops a
        // cancelled flow between such nodes.
        token.ThrowIfCancellationRequested();
    }
}

// Only a tree of three branches has pipes: the side ones by their elbows, the centre one by the drop.
Engine::Task<> SkillResearchPresenter::FillBranchPipeAsync(std::size_t branchIndex, float duration,
                                                           Engine::CancellationToken token)
{
    // With another number of columns this ends at once, and the caller still fills the icon's
    // border and records the branch.
    if (_columns.size() != BranchPipeColumnCount)
        co_return;
    auto& view = View();
    if (branchIndex == 0)
        co_await view.AnimateElbowGlowAsync(view.ElbowLeftGlowMask(), true, duration, token);
    else if (branchIndex == 2)
        co_await view.AnimateElbowGlowAsync(view.ElbowRightGlowMask(), false, duration, token);
    else
        co_await view.AnimateGlowFillAsync(view.CenterDropGlow(), duration, token);
}

// Undoes what FillBranchAsync fills before the first node's line. The icon's border is emptied
// ahead of the column test because it exists for any number of branches. The mapping of index to
// pipe has to match FillBranchPipeAsync.
void SkillResearchPresenter::EmptyBranchPipe(std::size_t branchIndex)
{
    auto& view = View();
    if (auto icon = BranchIcon(branchIndex))
        view.SetGlowFill(icon->BorderGlow(), 0);
    if (_columns.size() != BranchPipeColumnCount)
        return;
    if (branchIndex == 0)
        view.SetElbowGlowFill(view.ElbowLeftGlowMask(), true, 0);
    else if (branchIndex == 2)
        view.SetElbowGlowFill(view.ElbowRightGlowMask(), false, 0);
    else
        view.SetGlowFill(view.CenterDropGlow(), 0);
}

// An index out of range gives an empty handle, which also covers a flow that asks after OnClosed
// has cleared the list.
Engine::Handle<SkillResearchBranchIconView> SkillResearchPresenter::BranchIcon(std::size_t branchIndex) const
{
    return branchIndex < _branchIcons.size() ? _branchIcons[branchIndex]
                                             : Engine::Handle<SkillResearchBranchIconView>();
}

} // namespace Quellmark::Ui
