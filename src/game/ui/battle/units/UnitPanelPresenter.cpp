/*
 * Drives the battle's unit buttons: which units are offered, what they need, which one is selected
 * and when a tap summons it. Initialize resolves the services, builds the buttons and subscribes;
 * inventory events, summon messages and the per-frame Update then trigger the refreshes, and
 * Cleanup ends it all. Counts, flags and icons sit in arrays parallel to _configs, so one index
 * means the same unit in each of them. RefreshRequirements has to run before RefreshStates, which
 * reads the summon flags it writes. The selection is a unit id, with 0 for none.
 */
#include "game/ui/battle/units/UnitPanelPresenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/battle/units/IUnitService.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/battle/IUnitStatsResolver.h"
#include "game/contracts/modes/RunModeRegistry.h"
#include "game/contracts/tutorial/ITutorialDirectorService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/battle/units/UnitButtonView.h"
#include "game/ui/battle/units/UnitInfoPopupPresenter.h"
#include "game/ui/battle/units/UnitInfoPopupView.h"
#include "game/ui/battle/units/UnitInfoValues.h"
#include "game/ui/battle/units/UnitPanelView.h"
#include "game/ui/kit/tooltips/UnitSubSkillDetailPopupPresenter.h"

#include <algorithm>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PartRegistrar<UnitPanelPresenter> registrar{"UnitPanelPresenter"};

} // namespace

std::int32_t UnitPanelPresenter::MaxSummonCount(std::int32_t typeLimit, std::int32_t visibleCount)
{
    // A limit below 1 means no limit. With 8 visible units a limit of 5 gives 5, while 0 or 12
    // gives 8.
    return typeLimit >= 1 && typeLimit < visibleCount ? typeLimit : visibleCount;
}

void UnitPanelPresenter::Initialize()
{
    if (_initialized)
        return;
    // Without the battle's units there is nothing to summon, and the panel stays empty.
    _unitService = MainInstaller::ResolveOrNull<IUnitService>();
    // _initialized is still false here, so a later call can try again, and Update and Cleanup do
    // nothing until then.
    if (!_unitService)
        return;
    _initialized = true;
    // The broker and the session are used without null checks from here on. The services taken
    // with ResolveOrNull may be missing and are tested before use.
    _redDotService = MainInstaller::ResolveOrNull<Contracts::IRedDotService>();
    _messageBroker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>();
    _gameSession = MainInstaller::Resolve<IGameSessionModel>();
    _uiService = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    _unitCollectionService = MainInstaller::ResolveOrNull<IUnitCollectionService>();
    _tutorialDirectorService = MainInstaller::ResolveOrNull<Contracts::ITutorialDirectorService>();
    _localizationService = MainInstaller::ResolveOrNull<ILocalizationService>();
    _statsResolver = MainInstaller::ResolveOrNull<IUnitStatsResolver>();

    // Has to be set before BuildButtons, which picks the tutorial's or the normal unit list by it.
    // It also keeps the first Update from seeing a change and rebuilding the panel at once.
    _lastSequenceId = CurrentSequenceId();
    _selectedUnitConfigId = 0;
    // The sprite scope has to exist before BuildButtons, which starts the icon load only when
    // there is one.
    if (auto access = MainInstaller::ResolveOrNull<IAssetCatalogAccess>())
        _sprites = std::make_shared<SpriteHandleScope>(access->Catalog());
    BuildButtons();

    _messageBroker->Subscribe<UnitSummonedMessage>({this, &UnitPanelPresenter::OnUnitSummoned});
    auto& inventory = _gameSession->SkillInventory();
    inventory.OnSlotChanged().Add({this, &UnitPanelPresenter::OnSkillSlotChanged});
    inventory.OnInventoryReset().Add({this, &UnitPanelPresenter::OnInventoryReset});

    RefreshRequirements();
    RefreshStates();
}

void UnitPanelPresenter::Cleanup()
{
    // A repeated call returns here, so an explicit Cleanup can be followed by the one from
    // OnDestroy.
    if (!_initialized)
        return;
    _initialized = false;
    // A pending icon load may still resume after this. It finds its token cancelled and leaves the
    // arrays and the view alone.
    if (_cts)
        _cts->Cancel();
    _cts.reset();
    _messageBroker->Unsubscribe<UnitSummonedMessage>(this);
    auto& inventory = _gameSession->SkillInventory();
    inventory.OnSlotChanged().Remove({this, &UnitPanelPresenter::OnSkillSlotChanged});
    inventory.OnInventoryReset().Remove({this, &UnitPanelPresenter::OnInventoryReset});
    CloseDetailPopup();
    if (auto* view = LiveView())
        view->ClearButtons();
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

void UnitPanelPresenter::OnDestroy()
{
    Cleanup();
}

void UnitPanelPresenter::OnDisable()
{
    // Closing the panel drops the selection.
    if (_initialized && _selectedUnitConfigId != 0)
        DeselectAndCloseDetail();
}

// Gives an empty string both without a tutorial service and without a current sequence, so callers
// can compare plain strings.
std::string UnitPanelPresenter::CurrentSequenceId() const
{
    if (!_tutorialDirectorService)
        return {};
    return _tutorialDirectorService->CurrentSequenceId().value_or(std::string());
}

void UnitPanelPresenter::ResolveVisibleConfigs()
{
    _configs.clear();
    const auto all = _unitService->GetAllUnitConfigs();
    // In this sequence the panel offers the tutorial unit alone, and the collection is not asked
    // whether it is unlocked.
    if (_lastSequenceId == TutorialSequenceA)
    {
        for (const auto& config : all)
            if (config.Id == TutorialUnitId)
                _configs.push_back(config);
        return;
    }
    // Without a collection no unit can be shown as unlocked, so the list stays empty.
    if (!_unitCollectionService)
        return;
    const bool copyUnitSummonable = Contracts::CurrentRunRules().SkillCopyUnitSummonable;
    for (const auto& config : all)
    {
        if (!_unitCollectionService->IsUnitUnlocked(config.Id))
            continue;
        // Units with the copy skill are left out, even when unlocked, if the rules of the current
        // run do not let them be summoned.
        if (!copyUnitSummonable && config.SkillType == UnitSkillType::SixthTierSkillCopy)
            continue;
        _configs.push_back(config);
    }
    // Ids are unique, so the order is the same by any sort.
    std::sort(_configs.begin(), _configs.end(), UnitConfigIdComparison);
}

void UnitPanelPresenter::AllocateArrays()
{
    // Has to follow each change of _configs, because the other methods index these arrays by a
    // unit's position there without a range check.
    const auto count = _configs.size();
    _ownedCounts.assign(count, 0);
    _requiredCounts.assign(count, 0);
    _canSummonFlags.assign(count, false);
    _summonedFlags.assign(count, false);
    _selectedFlags.assign(count, false);
    _iconSprites.assign(count, nullptr);
}

void UnitPanelPresenter::BuildButtons()
{
    ResolveVisibleConfigs();
    AllocateArrays();
    // The required totals come from the config rows alone, so they are filled once per build and
    // the refreshes only read them.
    for (std::size_t i = 0; i < _configs.size(); ++i)
        _requiredCounts[i] = UnitRequirements::GetTotalRequiredCount(_configs[i]);
    View().BuildButtons(_configs, {this, &UnitPanelPresenter::OnUnitButtonClicked});
    // The load for the previous set of buttons is cancelled first. If it finished late, it would
    // write the old units' icons at the same indexes of the new list.
    if (_cts)
        _cts->Cancel();
    _cts = std::make_unique<Engine::CancellationSource>();
    if (_sprites)
        LoadAllIconsAsync(_sprites, _cts->Token());
}

void UnitPanelPresenter::RebuildPanel()
{
    // Deselecting comes first because it refreshes the view through RefreshStates, which needs the
    // buttons and arrays to still describe the same units.
    if (_selectedUnitConfigId != 0)
        DeselectAndCloseDetail();
    View().ClearButtons();
    BuildButtons();
    RefreshRequirements();
    RefreshStates();
}

// The scope is taken by value, so the coroutine shares its ownership across the awaits even after
// Cleanup has dropped the member.
Engine::Task<> UnitPanelPresenter::LoadAllIconsAsync(std::shared_ptr<SpriteHandleScope> sprites,
                                                     Engine::CancellationToken token)
{
    // The addresses are copied up front because _configs can be rebuilt while a load is awaited.
    // An empty address keeps its place, so index i means the same unit in both lists.
    std::vector<std::string> addresses;
    for (const auto& config : _configs)
        addresses.push_back(config.IconAddressable);
    for (const auto& address : addresses)
        if (!address.empty())
            co_await sprites->LoadAsync(address, token);
    // During the awaits the panel may have been rebuilt, cleaned up or destroyed, so the sprites
    // are used only if this load is still the current one.
    if (token.IsCancellationRequested() || !IsAlive() || _sprites != sprites)
        co_return;
    for (std::size_t i = 0; i < _configs.size() && i < addresses.size(); ++i)
        _iconSprites[i] = addresses[i].empty() ? nullptr : sprites->TryGet(addresses[i]);
    UpdateIcons();
}

void UnitPanelPresenter::UpdateIcons()
{
    View().UpdateIcons(_iconSprites);
}

std::int32_t UnitPanelPresenter::OwnedCountOf(SkillId skillId) const
{
    return _gameSession->SkillInventory().GetSlot(skillId).Count;
}

std::optional<std::size_t> UnitPanelPresenter::IndexOf(std::int32_t unitConfigId) const
{
    for (std::size_t i = 0; i < _configs.size(); ++i)
        if (_configs[i].Id == unitConfigId)
            return i;
    return std::nullopt;
}

void UnitPanelPresenter::RefreshRequirements()
{
    const bool tutorial = _lastSequenceId == TutorialSequenceA;
    for (std::size_t i = 0; i < _configs.size(); ++i)
    {
        const auto& config = _configs[i];
        _ownedCounts[i] =
            UnitRequirements::GetOwnedRequirementCount(config, [this](SkillId skill) { return OwnedCountOf(skill); });
        // In the tutorial sequence the tutorial unit is flagged as summonable even when the
        // service says no. Only this flag is overridden: the detail popup's data and the summon
        // itself go to the service.
        _canSummonFlags[i] = _unitService->CanSummon(config.Id) || (tutorial && config.Id == TutorialUnitId);
    }
    View().UpdateRequirements(_ownedCounts, _requiredCounts, _canSummonFlags);
}

void UnitPanelPresenter::RefreshStates()
{
    // An empty panel still has to bring the red dot down to 0 before leaving.
    if (_configs.empty())
    {
        SetSummonableCount(0);
        return;
    }
    const std::int32_t typeLimit = _unitService->MaxSummonUnitTypeCount();
    std::int32_t activeTypes = 0;
    for (const auto& config : _configs)
        if (_unitService->IsActive(config.Id))
            ++activeTypes;

    // A unit at its own limit counts as current. Another one counts as summonable if its flag is
    // set and its type fits: there is no type limit, a type is still free, or its type is already
    // active. With a limit of 3 and 3 active types, an active type below its own limit still
    // counts, but a new type does not.
    std::int32_t current = 0;
    std::int32_t summonable = 0;
    for (std::size_t i = 0; i < _configs.size(); ++i)
    {
        const auto id = _configs[i].Id;
        _summonedFlags[i] = _unitService->IsAtSummonLimit(id);
        // A unit at its limit is not marked as selected, even while its details are open and its
        // id is kept.
        _selectedFlags[i] = id == _selectedUnitConfigId && !_summonedFlags[i];
        if (_summonedFlags[i])
            ++current;
        else if (_canSummonFlags[i] && (typeLimit < 1 || activeTypes < typeLimit || _unitService->IsActive(id)))
            ++summonable;
    }
    View().UpdateStates(_selectedFlags, _canSummonFlags, _summonedFlags);
    View().UpdateSummonCount(current, MaxSummonCount(typeLimit, static_cast<std::int32_t>(_configs.size())));
    SetSummonableCount(summonable);
}

void UnitPanelPresenter::SetSummonableCount(std::int32_t count)
{
    // RefreshStates comes here on each pass, so the red dot is written only when the number really
    // changes.
    if (count == _summonableUnitCount)
        return;
    _summonableUnitCount = count;
    if (_redDotService)
        _redDotService->SetLeafValue(UnitRedDotPath, count);
}

void UnitPanelPresenter::OnUnitButtonClicked(std::int32_t unitConfigId)
{
    const bool summoned = _unitService->IsAtSummonLimit(unitConfigId);
    // The first tap selects a unit and shows its details, and a second tap on the same unit
    // summons it. A unit at its limit skips this branch, so tapping it again only shows its
    // details.
    if (!summoned && unitConfigId == _selectedUnitConfigId)
    {
        // The refresh after a summon is left to OnUnitSummoned.
        _unitService->Summon(unitConfigId);
        return;
    }
    _selectedUnitConfigId = unitConfigId;
    OpenOrUpdateDetailPopup(unitConfigId);
    // Listeners get 0 for a unit at its limit, while its id stays selected here so that its popup
    // keeps being refreshed and a tap elsewhere closes it.
    PublishSelectionChanged(summoned ? 0 : unitConfigId);
    RefreshStates();
}

void UnitPanelPresenter::OnUnitSummoned(const UnitSummonedMessage& message)
{
    // The selection outlives a summon as long as the unit can be summoned again, so each further
    // tap summons one more. It ends when the limit is reached.
    if (message.IsSummoned && message.UnitConfigId == _selectedUnitConfigId &&
        _unitService->IsAtSummonLimit(message.UnitConfigId))
    {
        _selectedUnitConfigId = 0;
        CloseDetailPopup();
        PublishSelectionChanged(0);
    }
    RefreshStates();
}

void UnitPanelPresenter::OnSkillSlotChanged(SkillId, SkillSlotState)
{
    // The changed slot is not matched to the units that need it; one change takes the same full
    // refresh as a reset.
    OnInventoryReset();
}

void UnitPanelPresenter::OnInventoryReset()
{
    // The popup comes last because its data is built from the owned counts refreshed here.
    RefreshRequirements();
    RefreshStates();
    RefreshDetailPopupIfOpen();
}

std::optional<UnitInfoPopupData> UnitPanelPresenter::TryBuildDetailData(std::int32_t unitConfigId)
{
    const auto index = IndexOf(unitConfigId);
    // A unit outside the visible list has no entry in the parallel arrays, so it gets no data and
    // no popup.
    if (!index)
        return std::nullopt;
    const auto& config = _configs[*index];
    UnitInfoPopupData data;
    data.UnitConfigId = unitConfigId;
    data.UnitName = _localizationService ? _localizationService->Get(config.NameKey) : std::string();
    data.Description = ResolveDescription(config);
    // Null until LoadAllIconsAsync has filled the array, and for a unit without an icon address.
    data.Icon = _iconSprites[*index];
    data.CooldownSeconds = ResolveCooldownSeconds(config);
    data.OwnedCount = _ownedCounts[*index];
    data.RequiredCount = _requiredCounts[*index];
    data.CanSummon = _unitService->CanSummon(unitConfigId);
    data.IsSummoned = _unitService->IsAtSummonLimit(unitConfigId);
    return data;
}

std::string UnitPanelPresenter::ResolveDescription(const UnitConfig& config)
{
    return UnitInfoValues::Description(config, _localizationService.get(), _statsResolver.get());
}

float UnitPanelPresenter::ResolveCooldownSeconds(const UnitConfig& config)
{
    return UnitInfoValues::CooldownSeconds(config, *_unitService, _statsResolver.get());
}

void UnitPanelPresenter::OpenOrUpdateDetailPopup(std::int32_t unitConfigId)
{
    if (!_uiService)
        return;
    auto data = TryBuildDetailData(unitConfigId);
    if (!data)
        return;
    // The popup has to be both visible and obtainable to take the data in place; if GetUi gives
    // nothing, the call falls through to opening it.
    if (_uiService->IsVisible<UnitInfoPopupPresenter>())
        if (auto popup = _uiService->GetUi<UnitInfoPopupPresenter>())
        {
            popup->UpdateData(std::move(*data));
            return;
        }
    _uiService->OpenUiAsync<UnitInfoPopupPresenter>(std::move(*data));
}

void UnitPanelPresenter::RefreshDetailPopupIfOpen()
{
    // A refresh must not reopen a popup the player has closed. With nothing selected here, a popup
    // filled by a board tap is also left as it is.
    if (_selectedUnitConfigId == 0 || !_uiService || !_uiService->IsVisible<UnitInfoPopupPresenter>())
        return;
    OpenOrUpdateDetailPopup(_selectedUnitConfigId);
}

void UnitPanelPresenter::CloseDetailPopup()
{
    if (!_uiService)
        return;
    // The skill bubble belongs to the unit's details and closes with them.
    if (_uiService->IsVisible<UnitSubSkillDetailPopupPresenter>())
        _uiService->CloseUi<UnitSubSkillDetailPopupPresenter>();
    if (!_uiService->IsVisible<UnitInfoPopupPresenter>())
        return;
    if (auto popup = _uiService->GetUi<UnitInfoPopupPresenter>())
        popup->RequestClose();
}

void UnitPanelPresenter::DeselectAndCloseDetail()
{
    // Cleared before RefreshStates, so that no button is still marked as selected.
    _selectedUnitConfigId = 0;
    CloseDetailPopup();
    PublishSelectionChanged(0);
    RefreshStates();
}

void UnitPanelPresenter::PublishSelectionChanged(std::int32_t unitConfigId)
{
    _messageBroker->PublishSafe(UnitSelectionChangedMessage{.UnitConfigId = unitConfigId});
}

void UnitPanelPresenter::PollSequenceChange()
{
    if (!_tutorialDirectorService)
        return;
    auto current = CurrentSequenceId();
    if (current == _lastSequenceId)
        return;
    // Stored before the rebuild, which reads it to choose the unit list and the tutorial's summon
    // flag.
    _lastSequenceId = std::move(current);
    RebuildPanel();
}

void UnitPanelPresenter::Update()
{
    if (!_initialized)
        return;
    // Stands ahead of the selection checks, so a new tutorial sequence rebuilds the panel even
    // with nothing selected or a skill bubble open.
    PollSequenceChange();
    // While a skill bubble is open a tap on the board does nothing; the bubble has its close button.
    if (_selectedUnitConfigId == 0 || (_uiService && _uiService->IsVisible<UnitSubSkillDetailPopupPresenter>()))
        return;
    auto* ui = Engine::Ui::UiSystem::TryCurrent();
    if (!ui || !ui->WasPressedThisFrame())
        return;
    const auto press = ui->PressPositionThisFrame();
    // Presses on a unit button or the popup are exempt. Dropping the selection for them would
    // clear the id that OnUnitButtonClicked compares, and a second tap would select again instead
    // of summoning.
    if (press && !IsUnitButtonOrPopupHit(*press))
        DeselectAndCloseDetail();
}

bool UnitPanelPresenter::IsUnitButtonOrPopupHit(Engine::Vector2 canvasPoint) const
{
    // Looks at everything under the point, not just the topmost object, and searches the parents
    // too, since the object hit may be a child of the button or popup. Current is used without a
    // check because Update has already found a UI system.
    for (const auto& hit : Engine::Ui::UiSystem::Current().RaycastAll(canvasPoint))
        if (hit.Object && (hit.Object->GetComponentInParent<UnitButtonView>(true) ||
                           hit.Object->GetComponentInParent<UnitInfoPopupView>(true)))
            return true;
    return false;
}

} // namespace Quellmark::Ui
