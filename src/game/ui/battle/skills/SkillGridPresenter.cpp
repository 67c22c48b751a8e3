/*
 * Keeps the skill grid in step with the game session and turns clicks into selection, details and
 * merges. Inventory events and skill messages lead to RefreshCellAndPopup, which redraws one cell
 * and, if it is selected, the open popup; resets and finished sprite loads redraw the whole grid.
 * The selected index, the copies whose trail is still pending and the selected unit's required
 * counts are the state these paths share. Initialize must run before the rest, and Cleanup undoes
 * its subscriptions and drops the sprites so that it can run again.
 */
#include "game/ui/battle/skills/SkillGridPresenter.h"

#include "engine/async/Combinators.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITickService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/battle/skills/IGachaService.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/IToastService.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/haptics/IHapticService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/battle/skills/SkillCellView.h"
#include "game/ui/battle/skills/SkillDetailPopup.h"
#include "game/ui/battle/skills/SkillGridView.h"
#include "game/ui/kit/tooltips/CurrencyTooltipPopupPresenter.h"
#include "game/ui/kit/tooltips/UnitSubSkillDetailPopupPresenter.h"

#include <algorithm>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PartRegistrar<SkillGridPresenter> registrar{"SkillGridPresenter"};

// Callers can pass the selected index straight in: -1, which stands for no selection, yields no
// skill, as does a view cell beyond the last skill.
std::optional<SkillId> SkillOfCell(std::int32_t gridIndex)
{
    if (gridIndex < 0 || gridIndex >= SkillId::TotalCells)
        return std::nullopt;
    return SkillId::FromGridIndex(gridIndex);
}

} // namespace

void SkillGridPresenter::Initialize()
{
    // A second call would add every subscription again, and each event would then be handled
    // twice.
    if (_initialized)
        return;
    _initialized = true;
    _gameSession = MainInstaller::Resolve<IGameSessionModel>();
    _gachaService = MainInstaller::Resolve<IGachaService>();
    _configsProvider = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>();
    _tickService = MainInstaller::Resolve<Tavrik::Services::ITickService>();
    _uiService = MainInstaller::Resolve<Tavrik::UiService::IUiService>();
    _messageBroker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>();
    _spellCollectionService = MainInstaller::Resolve<ISkillCollectionService>();
    _toastService = MainInstaller::Resolve<Contracts::IToastService>();
    _localizationService = MainInstaller::Resolve<ILocalizationService>();

    auto& inventory = _gameSession->SkillInventory();
    inventory.OnSlotChanged().Add({this, &SkillGridPresenter::OnSlotChanged});
    inventory.OnInventoryReset().Add({this, &SkillGridPresenter::OnInventoryReset});

    _messageBroker->Subscribe<SkillAcquiredMessage>({this, &SkillGridPresenter::OnSkillAcquiredForDelay});
    _messageBroker->Subscribe<SkillTrailArrivedMessage>({this, &SkillGridPresenter::OnSkillTrailArrived});
    _messageBroker->Subscribe<UnitSelectionChangedMessage>({this, &SkillGridPresenter::OnUnitSelectionChanged});
    _messageBroker->Subscribe<SkillUnlockedMessage>({this, &SkillGridPresenter::OnSkillUnlocked});
    _messageBroker->Subscribe<SkillFiredMessage>({this, &SkillGridPresenter::OnSkillFired});

    // The catalog is optional. Without it there is no sprite scope, the load below returns at
    // once, and the cells keep the sprites they already have.
    if (auto access = MainInstaller::TryResolve<IAssetCatalogAccess>(); access && *access)
        _sprites = std::make_shared<SpriteHandleScope>((*access)->Catalog());
    SetupCellListeners();
    // Not awaited: the refresh at the end of this method draws counts and states right away, and
    // the loader refreshes again once the sprites are in.
    LoadAllAssetsAsync();
    _tickService->SubscribeOnUpdate({this, &SkillGridPresenter::OnTick}, 0, false, false);
    _gameSession->Player().IsSkillCooldownFrozen.InvokeObserve(
        {this, &SkillGridPresenter::OnSkillCooldownFrozenChanged});
    RefreshAllCells();
}

void SkillGridPresenter::Cleanup()
{
    // Also makes a repeated call harmless, since the services used below exist only after
    // Initialize has run.
    if (!_initialized)
        return;
    _tickService->UnsubscribeOnUpdate({this, &SkillGridPresenter::OnTick});
    _gameSession->Player().IsSkillCooldownFrozen.StopObserving(
        {this, &SkillGridPresenter::OnSkillCooldownFrozenChanged});
    auto& inventory = _gameSession->SkillInventory();
    inventory.OnSlotChanged().Remove({this, &SkillGridPresenter::OnSlotChanged});
    inventory.OnInventoryReset().Remove({this, &SkillGridPresenter::OnInventoryReset});
    if (_messageBroker)
    {
        _messageBroker->Unsubscribe<SkillAcquiredMessage>(this);
        _messageBroker->Unsubscribe<SkillTrailArrivedMessage>(this);
        _messageBroker->Unsubscribe<UnitSelectionChangedMessage>(this);
        _messageBroker->Unsubscribe<SkillUnlockedMessage>(this);
        _messageBroker->Unsubscribe<SkillFiredMessage>(this);
        _messageBroker.reset();
    }
    _pendingTrailCounts.clear();
    // Needs the session and the view, because it redraws the cells with a requirement of 0 instead
    // of merely forgetting the counts.
    ClearUnitRequirementOverlays();
    for (const auto& cell : View().Cells())
        if (cell)
            cell->RemoveClickListener();
    // The popup may be showing sprites from this scope, so it is asked to close before the scope
    // is disposed.
    CloseDetailPopup();
    if (_sprites)
        _sprites->Dispose();
    // Loads still under way compare their own scope with this member; once it is empty they no
    // longer match and leave the grid alone.
    _sprites.reset();
    _gradeBackgrounds = {};
    // Lets Initialize run again, and stops the loop in OnTick if the cleanup happened in the
    // middle of it.
    _initialized = false;
    _selectedCellIndex = -1;
}

void SkillGridPresenter::SetupCellListeners()
{
    const auto& cells = View().Cells();
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        // The lambda takes the index by value, because the loop variable is gone by the time a
        // click arrives.
        const auto index = static_cast<std::int32_t>(i);
        if (cells[i])
            cells[i]->SetClickListener({Engine::OwnerRef(this), [this, index] { OnCellClicked(index); }});
    }
}

Engine::Task<> SkillGridPresenter::LoadAllAssetsAsync()
{
    // The local copy keeps the scope alive across the wait and also identifies this run. After a
    // Cleanup and a new Initialize the member holds another scope, so the check after the wait
    // rejects the old run.
    auto sprites = _sprites;
    if (!sprites)
        co_return;
    co_await Engine::WhenAll(LoadAllIconsAsync(sprites), LoadAllBackgroundsAsync(sprites));
    if (!IsAlive() || !LiveView() || _sprites != sprites)
        co_return;
    ApplyIconsToAllCells();
    ApplyBackgroundsToAllCells();
    RefreshAllCells();
}

Engine::Task<> SkillGridPresenter::LoadAllIconsAsync(std::shared_ptr<SpriteHandleScope> sprites)
{
    // Icons load one after another, while the backgrounds run alongside them. The results are not
    // stored here; IconOf later asks the scope for them by the same address.
    for (const auto& row : _configsProvider->GetConfigsList<SkillConfig>())
        if (!row.IconAddressable.empty())
            co_await sprites->LoadAsync(row.IconAddressable);
}

Engine::Task<> SkillGridPresenter::LoadAllBackgroundsAsync(std::shared_ptr<SpriteHandleScope> sprites)
{
    co_await Engine::WhenAll(LoadSingleBackgroundAsync(sprites, 1), LoadSingleBackgroundAsync(sprites, 2),
                             LoadSingleBackgroundAsync(sprites, 3), LoadSingleBackgroundAsync(sprites, 4),
                             LoadSingleBackgroundAsync(sprites, 5), LoadSingleBackgroundAsync(sprites, 6));
}

Engine::Task<> SkillGridPresenter::LoadSingleBackgroundAsync(std::shared_ptr<SpriteHandleScope> sprites,
                                                             std::int32_t grade)
{
    auto sprite = co_await sprites->LoadAsync(AddressableKeys::SkillCellBackground(grade));
    // Grades count from 1 and slots from 0, so grade 3 lands in slot 2. The check comes after the
    // wait because the presenter may have died or changed its scope meanwhile.
    if (IsAlive() && _sprites == sprites)
        _gradeBackgrounds[static_cast<std::size_t>(grade - 1)] = std::move(sprite);
}

std::shared_ptr<Engine::Sprite> SkillGridPresenter::IconOf(SkillId skillId) const
{
    // Null covers several cases: no scope, no config row, no icon address, or a sprite the scope
    // cannot supply yet. Callers treat them alike and keep what is already shown.
    if (!_sprites)
        return nullptr;
    const auto row = _configsProvider->TryGetConfig<SkillConfig>(skillId.ToConfigId());
    if (!row || row->IconAddressable.empty())
        return nullptr;
    return _sprites->TryGet(row->IconAddressable);
}

void SkillGridPresenter::ApplyIconsToAllCells()
{
    // Both limits are needed: the view may have fewer cells than there are skills, or more, and an
    // index past either has no cell or no skill.
    for (std::int32_t i = 0; i < View().CellCount() && i < SkillId::TotalCells; ++i)
        if (auto cell = View().GetCell(i))
            if (auto icon = IconOf(SkillId::FromGridIndex(i)))
                cell->SetIcon(std::move(icon));
}

void SkillGridPresenter::ApplyBackgroundsToAllCells()
{
    for (std::int32_t i = 0; i < View().CellCount() && i < SkillId::TotalCells; ++i)
        if (auto cell = View().GetCell(i))
            if (const auto& background =
                    _gradeBackgrounds[static_cast<std::size_t>(SkillId::FromGridIndex(i).GradeIndex())])
                cell->SetBackground(background);
}

void SkillGridPresenter::RefreshAllCells()
{
    // Read once and passed along, so the whole pass uses the same merge threshold.
    const std::int32_t mergeRequired = _gachaService->MergeRequiredCount();
    const auto& inventory = _gameSession->SkillInventory();
    for (std::int32_t i = 0; i < View().CellCount() && i < SkillId::TotalCells; ++i)
        UpdateCell(i, inventory.GetSlot(SkillId::FromGridIndex(i)).Count, mergeRequired);
}

void SkillGridPresenter::UpdateCell(std::int32_t gridIndex, std::int32_t count, std::int32_t mergeRequired)
{
    auto cell = View().GetCell(gridIndex);
    const auto skill = SkillOfCell(gridIndex);
    if (!cell || !skill)
        return;
    // The unlock test comes first, so a skill that is not unlocked shows as unowned whatever its
    // count.
    if (!_spellCollectionService->IsUnlocked(*skill))
    {
        cell->SetUnowned();
        return;
    }
    // Copies whose trail has not arrived are held back from the display: 3 held with 1 pending
    // shows 2, and 1 held with 1 pending shows 0, which draws the cell as locked.
    const std::int32_t shown = count - PendingTrailOf(*skill);
    if (shown < 1)
    {
        cell->SetLocked();
        return;
    }
    cell->SetActive(shown, _gameSession->SkillInventory().GetCooldownRatio(*skill), mergeRequired,
                    _gachaService->CanSynthesizeFurther(*skill));
}

void SkillGridPresenter::RefreshCellAndPopup(SkillId skillId, std::int32_t count)
{
    const std::int32_t index = skillId.ToGridIndex();
    if (index < 0 || index >= View().CellCount() || index >= SkillId::TotalCells)
        return;
    UpdateCell(index, count, _gachaService->MergeRequiredCount());
    // Cells the selected unit does not need are skipped, since their overlay cannot change with
    // the count.
    if (_unitRequirementCounts[static_cast<std::size_t>(index)] > 0)
        RefreshUnitRequirementOverlay(index);
    if (index == _selectedCellIndex)
    {
        // A new count can change whether the skill may merge, so the selection is set again even
        // though the cell is already selected.
        if (auto cell = View().GetCell(index))
            cell->SetSelected(true, _gachaService->CanMerge(skillId));
        RefreshDetailPopupIfOpen();
    }
}

std::int32_t SkillGridPresenter::PendingTrailOf(SkillId skillId) const
{
    // Uses find because indexing would insert an entry for each skill asked about, which a const
    // method cannot do.
    const auto found = _pendingTrailCounts.find(skillId);
    return found == _pendingTrailCounts.end() ? 0 : found->second;
}

void SkillGridPresenter::OnSlotChanged(SkillId skillId, SkillSlotState slot)
{
    RefreshCellAndPopup(skillId, slot.Count);
}

void SkillGridPresenter::OnInventoryReset()
{
    // The selection goes first, so neither it nor the popup outlives the inventory it described.
    DeselectAndCloseDetail();
    RefreshAllCells();
}

void SkillGridPresenter::OnSkillAcquiredForDelay(const SkillAcquiredMessage& message)
{
    // A skill not yet in the map starts at 0. The slot event may come before or after this
    // message; both handlers redraw with the pending copies taken off, so the later one leaves the
    // right number on the cell.
    _pendingTrailCounts[message.SkillId] += 1;
    RefreshCellAndPopup(message.SkillId, _gameSession->SkillInventory().GetSlot(message.SkillId).Count);
}

void SkillGridPresenter::OnSkillTrailArrived(const SkillTrailArrivedMessage& message)
{
    auto found = _pendingTrailCounts.find(message.SkillId);
    // An arrival with no matching acquisition is ignored, which keeps the pending number from
    // going below zero and inflating the shown count.
    if (found == _pendingTrailCounts.end() || found->second <= 0)
        return;
    found->second -= 1;
    RefreshCellAndPopup(message.SkillId, _gameSession->SkillInventory().GetSlot(message.SkillId).Count);
}

void SkillGridPresenter::OnSkillUnlocked(const SkillUnlockedMessage& message)
{
    // The count may be the same as before; the redraw matters because UpdateCell asks again
    // whether the skill is unlocked and so moves the cell out of its unowned look.
    const auto skill = SkillId::FromConfigId(message.SkillConfigId);
    RefreshCellAndPopup(skill, _gameSession->SkillInventory().GetSlot(skill).Count);
}

void SkillGridPresenter::OnSkillFired(const SkillFiredMessage& message)
{
    const auto skill = SkillId::FromConfigId(message.SkillConfigId);
    if (auto cell = View().GetCell(skill.ToGridIndex()))
        cell->PlayFirePunch();
}

void SkillGridPresenter::OnSkillCooldownFrozenChanged(const bool&, const bool& frozen)
{
    View().SetBoardLockOverlay(frozen);
}

void SkillGridPresenter::OnTick(float)
{
    const auto& inventory = _gameSession->SkillInventory();
    // A hit may end the run, which empties this list.
    for (std::size_t i = 0; _initialized && i < inventory.ActiveSkillIds().size(); ++i)
    {
        // The id is copied out and the list is asked for again on each pass, so nothing points
        // into a list that may change during the loop.
        const SkillId skill = inventory.ActiveSkillIds()[i];
        auto cell = View().GetCell(skill.ToGridIndex());
        if (!cell)
            continue;
        const float ratio = inventory.GetCooldownRatio(skill);
        // A finished cooldown keeps its last drawn fill until the cell is refreshed.
        if (ratio > 0)
            cell->UpdateCooldown(ratio);
    }
}

void SkillGridPresenter::ResolveHaptic()
{
    // The flag records the attempt, not the success, so a missing haptic service is not looked up
    // again on each click.
    if (_hapticResolveAttempted)
        return;
    _hapticResolveAttempted = true;
    if (auto haptic = MainInstaller::TryResolve<IHapticService>(); haptic && *haptic)
        _haptic = *haptic;
}

void SkillGridPresenter::OnCellClicked(std::int32_t gridIndex)
{
    ResolveHaptic();
    if (_haptic)
        _haptic->Play("Weak");
    const auto skill = SkillOfCell(gridIndex);
    if (!skill)
        return;
    // Returns before the selection is touched, so pressing a locked skill shows the toast and
    // leaves the current selection and its popup as they were.
    if (!_spellCollectionService->IsUnlocked(*skill))
    {
        _toastService->Show(_localizationService->Get(LocalizationKeys::ToastSkillLocked), 1.0f);
        return;
    }
    const std::int32_t stack = _gameSession->SkillInventory().GetSlot(*skill).Count;
    const bool canMerge = _gachaService->CanMerge(*skill);
    // Merging takes two clicks: the first selects the cell and opens its details, the second
    // merges. If the selected skill cannot merge, a further click just updates or reopens the
    // details.
    if (canMerge && gridIndex == _selectedCellIndex)
    {
        OnSynthesizeClicked(gridIndex);
        return;
    }
    if (gridIndex != _selectedCellIndex)
    {
        // Must come before the assignment, because it clears the old cell through the index and
        // then sets that index to -1.
        DeselectCurrentCell();
        _selectedCellIndex = gridIndex;
        if (auto cell = View().GetCell(gridIndex))
            cell->SetSelected(true, canMerge);
    }
    OpenOrUpdateDetailPopup(*skill, stack);
}

void SkillGridPresenter::OnSynthesizeClicked(std::int32_t gridIndex)
{
    const auto skill = SkillOfCell(gridIndex);
    if (!skill)
        return;
    // When the merge is refused, the selection and the details stay open.
    if (_gachaService->MergeSkill(*skill))
        DeselectAndCloseDetail();
}

void SkillGridPresenter::DeselectCurrentCell()
{
    if (auto cell = View().GetCell(_selectedCellIndex))
        cell->SetSelected(false, false);
    _selectedCellIndex = -1;
}

void SkillGridPresenter::DeselectAndCloseDetail()
{
    DeselectCurrentCell();
    CloseDetailPopup();
}

SkillDetailData SkillGridPresenter::BuildDetailData(SkillId skillId, std::int32_t stackCount) const
{
    SkillDetailData data;
    data.SkillId = skillId;
    data.StackCount = stackCount;
    // The clamp keeps the index within the six slots that the background loads fill, for grade
    // indexes 0 to 5.
    data.BackgroundSprite = _gradeBackgrounds[static_cast<std::size_t>(std::clamp(skillId.GradeIndex(), 0, 5))];
    data.IconSprite = IconOf(skillId);
    // Before the loads arrive, or without them, the popup shows what the cell shows.
    if (auto cell = View().GetCell(skillId.ToGridIndex()))
    {
        if (!data.BackgroundSprite)
            data.BackgroundSprite = cell->BackgroundSprite();
        if (!data.IconSprite)
            data.IconSprite = cell->IconSprite();
    }
    return data;
}

bool SkillGridPresenter::TryUpdateOpenPopup(const SkillDetailData& data)
{
    // False tells the caller that no popup took the data; OpenOrUpdateDetailPopup then opens one,
    // while RefreshDetailPopupIfOpen lets it be.
    if (!_uiService->IsVisible<SkillDetailPopupPresenter>())
        return false;
    auto popup = _uiService->GetUi<SkillDetailPopupPresenter>();
    if (!popup)
        return false;
    popup->UpdateData(data);
    return true;
}

void SkillGridPresenter::OpenOrUpdateDetailPopup(SkillId skillId, std::int32_t stackCount)
{
    if (!_uiService)
        return;
    // The bubble of a unit's skill is pinned to the unit info and is drawn over every popup of the battle: a
    // skill's details would open under it.
    UnitSubSkillDetailPopupPresenter::CloseIfOpen();
    const auto data = BuildDetailData(skillId, stackCount);
    if (TryUpdateOpenPopup(data))
        return;
    // The opening is not awaited, so this returns before the popup is necessarily visible.
    _uiService->OpenUiAsync<SkillDetailPopupPresenter>(data);
}

// Updates without ever opening, so a slot change cannot bring back details the player has closed.
void SkillGridPresenter::RefreshDetailPopupIfOpen()
{
    const auto skill = SkillOfCell(_selectedCellIndex);
    if (!skill || !_uiService || !_uiService->IsVisible<SkillDetailPopupPresenter>())
        return;
    TryUpdateOpenPopup(BuildDetailData(*skill, _gameSession->SkillInventory().GetSlot(*skill).Count));
}

void SkillGridPresenter::CloseDetailPopup()
{
    if (!_uiService || !_uiService->IsVisible<SkillDetailPopupPresenter>())
        return;
    if (auto popup = _uiService->GetUi<SkillDetailPopupPresenter>())
        popup->RequestClose();
}

void SkillGridPresenter::OnUnitSelectionChanged(const UnitSelectionChangedMessage& message)
{
    // Comes before the early returns, so an id below 1 or an unknown unit leaves the grid without
    // requirements from the previous one.
    ClearUnitRequirementOverlays();
    if (message.UnitConfigId < 1)
        return;
    const auto unit = _configsProvider->TryGetConfig<UnitConfig>(message.UnitConfigId);
    if (!unit)
        return;
    // Zero counts and skills outside the grid are dropped here, which also keeps the array index
    // in range. The overlays are drawn afterwards in a single pass.
    UnitRequirements::ForEachRequirement(*unit, [this](SkillId skill, std::int32_t count) {
        const std::int32_t index = skill.ToGridIndex();
        if (count > 0 && index >= 0 && index < SkillId::TotalCells)
            _unitRequirementCounts[static_cast<std::size_t>(index)] = count;
    });
    ApplyUnitRequirementOverlays();
}

void SkillGridPresenter::RefreshUnitRequirementOverlay(std::int32_t gridIndex)
{
    auto cell = View().GetCell(gridIndex);
    const auto skill = SkillOfCell(gridIndex);
    if (!cell || !skill)
        return;
    const std::int32_t required = _unitRequirementCounts[static_cast<std::size_t>(gridIndex)];
    // Without the first test an unneeded skill would pass as sufficient, since a count of 0 meets
    // a requirement of 0. The held count is used in full here, including copies whose trail is
    // pending: needing 2 with 2 held is sufficient even while the cell shows 1.
    const bool sufficient = required >= 1 && _gameSession->SkillInventory().GetSlot(*skill).Count >= required;
    cell->SetUnitRequirementOverlay(required, sufficient);
}

void SkillGridPresenter::ApplyUnitRequirementOverlays()
{
    const std::int32_t count = std::min(View().CellCount(), SkillId::TotalCells);
    // Cells with a count of 0 are drawn too; that is how ClearUnitRequirementOverlays takes old
    // overlays off after zeroing the array.
    for (std::int32_t i = 0; i < count; ++i)
        RefreshUnitRequirementOverlay(i);
}

void SkillGridPresenter::ClearUnitRequirementOverlays()
{
    _unitRequirementCounts.fill(0);
    ApplyUnitRequirementOverlays();
}

void SkillGridPresenter::Update()
{
    // With nothing selected there is nothing to dismiss, so most of the work is skipped before the
    // UI system is asked about presses.
    if (!_initialized || _selectedCellIndex < 0)
        return;
    // A glossary term of the details opens its bubble; the press that closes the bubble keeps them.
    if (_uiService && _uiService->IsVisible<CurrencyTooltipPopupPresenter>())
        return;
    auto* ui = Engine::Ui::UiSystem::TryCurrent();
    if (!ui || !ui->WasPressedThisFrame())
        return;
    const auto press = ui->PressPositionThisFrame();
    if (!press)
        return;
    // A press on a cell is left to OnCellClicked. Clearing the selection here would make the
    // second click on a cell look like a first one, and it would select again instead of merging.
    if (!IsSkillCellOrDetailHit(*press))
        DeselectAndCloseDetail();
}

bool SkillGridPresenter::IsSkillCellOrDetailHit(Engine::Vector2 canvasPoint) const
{
    // The whole hit list is searched, so a cell or the details panel counts even beneath another
    // element. The lookup goes up through the parents because a hit may land on a child such as an
    // icon or label. A SkillCellView outside this grid also matches.
    for (const auto& hit : Engine::Ui::UiSystem::Current().RaycastAll(canvasPoint))
        if (hit.Object && (hit.Object->GetComponentInParent<SkillCellView>(true) ||
                           hit.Object->GetComponentInParent<SkillDetailView>(true)))
            return true;
    return false;
}

} // namespace Quellmark::Ui
