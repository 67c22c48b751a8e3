/*
 * Runs the stage selection popup: it builds a cell per catalog stage, keeps the cells up to date
 * and turns their clicks into actions. Opening resolves the services and starts an asynchronous
 * set-up that loads sprites, builds the cells and, a frame later, scrolls to the selected stage.
 * Messages then refresh the cells in place. The stage service remains the source of state, which
 * is read afresh whenever cells are built or refreshed. Closing cancels the set-up before it
 * releases the sprites and the cells.
 */
#include "game/ui/lobby/stages/StageSelectPopupPresenter.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IStageBoxService.h"
#include "game/contracts/IStageService.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/contracts/IRandomBoxService.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/platform/assets/AssetCatalogAccess.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/boxes/ui/RandomBoxDetailBinder.h"
#include "game/ui/lobby/stages/StageInfoPopupPresenter.h"
#include "game/ui/lobby/stages/StageSelectCellView.h"
#include "game/ui/lobby/stages/StageSelectPopupView.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace Quellmark::Ui {

namespace {

const Tavrik::UiService::PresenterRegistrar<StageSelectPopupPresenter> registrar;

} // namespace

using Contracts::StageButtonState;
using Tavrik::Services::MainInstaller;

void StageSelectPopupPresenter::OnOpened()
{
    // The first three services are used below without a null test, so the popup cannot work
    // without them. The ones fetched with ResolveOrNull may be missing, which costs only the stage
    // boxes.
    _stages = MainInstaller::Resolve<Contracts::IStageService>();
    _localization = MainInstaller::Resolve<ILocalizationService>();
    _broker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>();
    _stageBoxes = MainInstaller::ResolveOrNull<Contracts::IStageBoxService>();
    _randomBoxes = MainInstaller::ResolveOrNull<IRandomBoxService>();
    _configs = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>();
    Bind(View().CloseButton(), {this, &StageSelectPopupPresenter::CloseClicked});
    Bind(View().DimBackground(), {this, &StageSelectPopupPresenter::CloseClicked});

    // Without a catalog there is no sprite scope: the set-up skips loading and the cells keep
    // their template pictures.
    if (auto catalog = MainInstaller::ResolveOrNull<IAssetCatalogAccess>())
        _sprites = std::make_shared<SpriteHandleScope>(catalog->Catalog());
    // A fresh source for each opening, since OnClosed cancels and drops the previous one.
    _cancellation.emplace();
    _setup = SetUpCellsAsync(_cancellation->Token());

    // A message that arrives before the cells exist finds an empty list and does nothing. Nothing
    // is lost, because BuildCells reads the current state.
    Subscribe<SelectedStageChangedMessage>(_broker, {this, &StageSelectPopupPresenter::OnSelectedStageChanged});
    Subscribe<StageUnlockedMessage>(_broker, {this, &StageSelectPopupPresenter::OnStageUnlocked});
    Subscribe<StageBoxAcquiredMessage>(_broker, {this, &StageSelectPopupPresenter::OnStageBoxAcquired});
}

// The buttons and messages end by themselves; the set-up, the sprites and the cells end here.
void StageSelectPopupPresenter::OnClosed()
{
    // Cancelled first, so that a set-up still under way does not go on to build cells for a closed
    // popup or use the disposed sprites.
    if (_cancellation)
    {
        _cancellation->Cancel();
        _cancellation.reset();
    }
    if (_sprites)
    {
        _sprites->Dispose();
        _sprites.reset();
    }
    DestroyCells();
}

void StageSelectPopupPresenter::CloseClicked()
{
    Close();
}

// Gives a box id only if the stage has a box and that box has a config. Callers rely on this when
// they use the config and _stageBoxes without testing them again.
std::optional<std::int32_t> StageSelectPopupPresenter::KnownStageBoxOf(std::int32_t stageId) const
{
    if (!_stageBoxes || !_randomBoxes || !_configs)
        return std::nullopt;
    auto boxId = _stageBoxes->TryGetStageBoxId(stageId);
    if (!boxId || !_configs->TryGetConfig<RandomBoxConfig>(*boxId))
        return std::nullopt;
    return boxId;
}

Engine::Task<> StageSelectPopupPresenter::SetUpCellsAsync(Engine::CancellationToken token)
{
    if (_sprites)
    {
        std::vector<std::string> addresses;
        std::unordered_set<std::string> seen;
        // Keeps the first use of an address and drops empty ones and repeats. If stage 1 uses A
        // with box icon X and stage 2 uses B with the same X, the list is A, X, B: three loads for
        // four uses.
        auto add = [&](const std::string& address) {
            if (!address.empty() && seen.insert(address).second)
                addresses.push_back(address);
        };
        for (const std::int32_t id : _stages->GetCatalogStageIds())
        {
            if (auto stage = _stages->TryGetStageConfig(id))
                add(stage->BackgroundSpriteAddressable);
            if (auto boxId = KnownStageBoxOf(id))
                add(_configs->TryGetConfig<RandomBoxConfig>(*boxId)->IconAddressable);
        }
        // Every load is requested before the first is awaited, so no request has to wait for
        // another to finish.
        std::vector<Engine::Task<std::shared_ptr<Engine::Sprite>>> loads;
        for (const auto& address : addresses)
            loads.push_back(_sprites->LoadAsync(address, token));
        try
        {
            // The results are not kept here; BuildCells fetches the sprites from the scope by
            // address.
            for (auto& load : loads)
                co_await load;
        }
        catch (const Engine::CancelledError&)
        {
            // Cancellation is the normal end when the popup closes during loading.
            co_return;
        }
    }
    // Tested again because the loads may have finished despite the cancel, and without a sprite
    // scope no earlier step looks at the token.
    if (token.IsCancellationRequested())
        co_return;
    BuildCells();
    co_await AlignScrollAsync(token);
}

// Falls back to a general name made from the id when the stage has no config or no name key, so
// there is a text to ask for in either case.
std::string StageSelectPopupPresenter::DisplayNameOf(std::int32_t stageId) const
{
    auto stage = _stages->TryGetStageConfig(stageId);
    if (stage && !stage->DisplayNameKey.empty())
        return _localization->Get(stage->DisplayNameKey);
    return _localization->Get(LocalizationKeys::StageNameFormat, std::array{Engine::FormatArg(stageId)});
}

// Needs _stageBoxes, which callers check first. The count and limit are not tied to a stage, so
// all boxes show the same text.
std::string StageSelectPopupPresenter::StageBoxCountText() const
{
    return _localization->Get(
        LocalizationKeys::UiStageBoxDailyCount,
        std::array{Engine::FormatArg(_stageBoxes->DailyAcquiredCount()), Engine::FormatArg(_stageBoxes->DailyLimit())});
}

void StageSelectPopupPresenter::BuildCells()
{
    // Makes a rebuild start from nothing, so cells are not doubled and old listeners do not stay
    // behind.
    DestroyCells();
    auto& view = View();
    if (!view.CellPrefab() || !view.Content())
        return;
    const auto& ids = _stages->GetCatalogStageIds();
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        const std::int32_t id = ids[i];
        auto copy = Engine::SceneObject::Clone(view.CellPrefab()->OwnerHandle(), view.Content()->OwnerHandle());
        auto cell = copy->GetComponent<StageSelectCellView>();
        // A template without the cell component is of no use here, so the copy is removed rather
        // than left as an empty entry in the list.
        if (!cell)
        {
            copy->Destroy();
            continue;
        }
        // Each cell is known by its stage, apart from the pattern it was made from.
        copy->SetId("stageCell" + std::to_string(id));
        copy->SetName("Stage" + std::to_string(id));
        // The copy is switched on explicitly, so the pattern itself may be kept inactive.
        copy->SetActive(true);
        const auto state = _stages->GetState(id);
        std::string hint;
        // The hint names the stage before this one in catalog order. With ids 1, 2, 3 and stage 3
        // locked, i is 2 and ids[1] gives stage 2. The first stage has none before it, and the
        // test on i also keeps i - 1 from wrapping round.
        if (state == StageButtonState::Locked && i > 0)
            hint = _localization->Get(LocalizationKeys::UiStageSelectLockHintFormat,
                                      std::array{Engine::FormatArg(DisplayNameOf(ids[i - 1]))});
        cell->Bind(id, DisplayNameOf(id), state, hint);
        cell->SetRedDotPath(Contracts::RedDotPaths::Lobby_StageChange_Stage(id));
        // Only looks up what the set-up loaded; nothing is loaded here.
        if (auto stage = _stages->TryGetStageConfig(id); stage && _sprites)
            cell->SetBackground(_sprites->TryGet(stage->BackgroundSpriteAddressable));
        // The box is set or hidden explicitly, so the cell does not depend on how the template
        // left it.
        if (auto boxId = KnownStageBoxOf(id))
        {
            const auto box = _configs->TryGetConfig<RandomBoxConfig>(*boxId);
            cell->SetStageBox(_sprites ? _sprites->TryGet(box->IconAddressable) : nullptr, StageBoxCountText());
        }
        else
            cell->HideStageBox();
        cell->MainClicked().Add({this, &StageSelectPopupPresenter::OnCellMainClicked});
        cell->InfoClicked().Add({this, &StageSelectPopupPresenter::OnCellInfoClicked});
        cell->StageBoxClicked().Add({this, &StageSelectPopupPresenter::OnCellStageBoxClicked});
        // The list serves the refreshes that visit all cells, the map serves the scroll, which
        // needs the cell of one stage.
        _cells.push_back(cell);
        _cellsById[id] = cell;
    }
}

void StageSelectPopupPresenter::DestroyCells()
{
    for (auto& cell : _cells)
    {
        // A handle may have gone empty if its cell was destroyed elsewhere; then there is nothing
        // to detach.
        if (!cell)
            continue;
        // Detached before the destroy, so a cell on its way out can no longer call this presenter.
        cell->MainClicked().RemoveOwner(Engine::OwnerRef(this));
        cell->InfoClicked().RemoveOwner(Engine::OwnerRef(this));
        cell->StageBoxClicked().RemoveOwner(Engine::OwnerRef(this));
        cell->Owner().Destroy();
    }
    _cells.clear();
    _cellsById.clear();
}

Engine::Task<> StageSelectPopupPresenter::AlignScrollAsync(Engine::CancellationToken token)
{
    // Laid out by then.
    co_await Engine::NextFrame(token);
    AlignScrollToSelected();
}

// Does nothing when a needed element is absent or the selected stage has no cell, which leaves the
// scroll where it is.
void StageSelectPopupPresenter::AlignScrollToSelected()
{
    auto& view = View();
    if (!view.VerticalScroll())
        return;
    auto content = view.Content();
    auto viewport = view.Viewport();
    auto selected = _cellsById.find(_stages->SelectedStageId());
    if (!content || !viewport || selected == _cellsById.end() || !selected->second)
        return;
    const float viewportHeight = viewport->LocalRect().Height;
    const float scrollable = std::max(0.0f, content->LocalRect().Height - viewportHeight);
    // Content that fits the viewport rests at the top, position 1. Leaving here also keeps the
    // division below away from zero.
    if (scrollable <= 0)
    {
        view.VerticalScroll()->SetVerticalPosition(1);
        return;
    }
    auto cellRect = selected->second->Owner().GetComponent<Engine::Ui::RectTransform>();
    // Half the height minus Y is how far the cell's centre lies below the content's top, taking Y
    // as its top edge and negative downwards. Content 2000 and viewport 800 leave 1200 to scroll.
    // A cell 200 high at Y -900 has its centre at 1000; with a ratio of 0.5 the offset is 1000 -
    // 400 = 600, so the position is 1 - 600 / 1200 = 0.5. The clamp stops cells near either end
    // from asking for more than the scroll range.
    const float offset = std::clamp(cellRect->LocalRect().Height * 0.5f - cellRect->AnchoredPosition().Y -
                                        SelectedCellTargetViewportRatio * viewportHeight,
                                    0.0f, scrollable);
    view.VerticalScroll()->SetVerticalPosition(std::clamp(1.0f - offset / scrollable, 0.0f, 1.0f));
}

void StageSelectPopupPresenter::OnCellMainClicked(std::int32_t stageId)
{
    // Comes before the state test, so a click marks the stage as seen even if no switch follows.
    _stages->MarkNewlyUnlockedStageSeen(stageId);
    // Only Unlocked leads to a switch. Selected, locked and coming soon stages go to the service,
    // and the popup stays open.
    if (_stages->GetState(stageId) != StageButtonState::Unlocked)
    {
        // The service says with a toast why this stage cannot be switched to.
        _stages->HandleStageButtonClicked(stageId);
        return;
    }
    // The presenter only asks for the switch; carrying it out is left to whoever receives the
    // message.
    _broker->Publish(StageSwitchRequestedMessage{.StageId = stageId});
    Close();
}

void StageSelectPopupPresenter::OnCellStageBoxClicked(std::int32_t stageId)
{
    // Looked up again at the click, so a stage without a known box opens nothing.
    if (auto boxId = KnownStageBoxOf(stageId))
        RandomBoxDetailBinder::Show(*boxId);
}

void StageSelectPopupPresenter::OnCellInfoClicked(std::int32_t stageId)
{
    auto stage = _stages->TryGetStageConfig(stageId);
    if (!stage)
        return;
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        return;
    // The info popup does no localization itself, so the finished texts are handed over. A stage
    // without a description key still opens it, with an empty description.
    ui->OpenUiAsync<StageInfoPopupPresenter>(StageInfoPopupData{
        .LocalizedName = DisplayNameOf(stageId),
        .LocalizedDescription =
            stage->DescriptionKey.empty() ? std::string() : _localization->Get(stage->DescriptionKey),
    });
}

// Goes over all cells because a change of selection affects two of them: the one that loses the
// markers and the one that gains them.
void StageSelectPopupPresenter::RefreshStates()
{
    for (auto& cell : _cells)
        if (cell)
            cell->SetState(_stages->GetState(cell->StageId()));
}

void StageSelectPopupPresenter::OnSelectedStageChanged(const SelectedStageChangedMessage&)
{
    RefreshStates();
}

void StageSelectPopupPresenter::OnStageUnlocked(const StageUnlockedMessage&)
{
    RefreshStates();
}

void StageSelectPopupPresenter::OnStageBoxAcquired(const StageBoxAcquiredMessage&)
{
    if (!_stageBoxes)
        return;
    // Built once, since the daily count is shared. Cells without a visible box are skipped, and
    // the icons stay as they are.
    const std::string text = StageBoxCountText();
    for (auto& cell : _cells)
        if (cell && cell->IsStageBoxShown())
            cell->SetStageBoxCount(text);
}

} // namespace Quellmark::Ui
