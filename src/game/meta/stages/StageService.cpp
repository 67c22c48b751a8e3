/*
 * Keeps the player's stage progress: which stages are unlocked, selected, cleared and newly
 * marked, and the best wave reached in them. The constructor builds a sorted catalogue from the
 * configs and then repairs the saved record against it, so later calls can work from both. Changes
 * are made in place on the progress record and saved before a message goes out, so that
 * subscribers read the new state. Unlocking a next stage follows catalogue order and puts up a red
 * dot that stays until the stage is marked seen.
 */
#include "game/meta/stages/StageService.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/records/ProgressRecords.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>

namespace Quellmark {

using Contracts::StageButtonState;

namespace {

constexpr float ToastDuration = 1.0f;

bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

Contracts::IRedDotService& RequiredRedDots(Contracts::IRedDotService* redDots)
{
    // Runs in the initialiser list, so a null service throws before the reference member is bound.
    if (redDots == nullptr)
        throw Engine::ArgumentNullError("redDotService");
    return *redDots;
}

} // namespace

StageService::StageService(const Tavrik::DataExtensions::IConfigsProvider* configs,
                           Tavrik::Services::IDataService& dataService, Contracts::IToastService& toastService,
                           const ILocalizationService& localization,
                           Tavrik::Services::IMessageBrokerService& messageBroker,
                           Contracts::IRedDotService* redDotService)
    : _dataService(dataService)
    , _toastService(toastService)
    , _localization(localization)
    , _messageBroker(messageBroker)
    , _redDotService(RequiredRedDots(redDotService))
    , _progress(DataServiceExtensions::GetOrLoadData<PlayerProgressData>(dataService))
{
    // The order matters: selection repair reads the catalogue, and it may add unlock marks that
    // RestoreRedDots then goes through.
    BuildCatalog(configs);
    EnsureSelection();
    RestoreRedDots();
}

void StageService::BuildCatalog(const Tavrik::DataExtensions::IConfigsProvider* configs)
{
    _catalogIds.clear();
    _catalog.clear();
    if (configs == nullptr)
        return;
    std::vector<StageConfig> rows;
    try
    {
        rows = configs->GetConfigsList<StageConfig>();
    }
    catch (const Engine::KeyNotFoundError&)
    {
        DevLog::LogWarning("[Stage] No stage table; the catalogue is empty");
        return;
    }
    std::vector<StageConfig> taken;
    for (auto& row : rows)
    {
        // The tutorial stage stays out of the catalogue, so GetState calls it Locked and it can be
        // neither selected nor unlocked as a next stage.
        if (row.Id == TutorialStageId)
            continue;
        _catalog[row.Id] = row;
        taken.push_back(row);
    }
    // Equal sort orders fall back to the id, so the result is fixed: (order 2, id 7), (1, 9), (1,
    // 4) becomes 4, 9, 7.
    std::sort(taken.begin(), taken.end(), [](const StageConfig& a, const StageConfig& b) {
        return a.SortOrder != b.SortOrder ? a.SortOrder < b.SortOrder : a.Id < b.Id;
    });
    for (const auto& row : taken)
        _catalogIds.push_back(row.Id);
}

std::optional<std::int32_t> StageService::FirstPlayableStage() const
{
    for (auto id : _catalogIds)
        if (!IsComingSoon(id))
            return id;
    return std::nullopt;
}

void StageService::EnsureSelection()
{
    // With no playable stage the saved record is left as it is, so an empty catalogue does not
    // wipe a selection.
    auto first = FirstPlayableStage();
    if (!first)
        return;
    bool changed = false;
    if (_progress->UnlockedStageIds.empty())
    {
        _progress->UnlockedStageIds = {*first};
        changed = true;
    }
    // The call stands left of || so that it runs even when changed is already true. It comes
    // before the selection check, which depends on the unlock list.
    changed = ReconcileUnlocksFromProgress() || changed;
    auto selected = _progress->SelectedStageId;
    bool invalid = selected == 0 || !_catalog.contains(selected) || IsComingSoon(selected) || !IsUnlocked(selected);
    if (invalid)
    {
        _progress->SelectedStageId = *first;
        if (!IsUnlocked(*first))
            _progress->UnlockedStageIds.push_back(*first);
        changed = true;
    }
    if (changed)
        Save();
}

// Makes up for unlocks the record has earned but does not hold, for example because the next stage
// was still coming soon at the time. A clear counts without regard to the wave threshold; a best
// wave counts once it reaches a threshold above 0. The caller saves.
bool StageService::ReconcileUnlocksFromProgress()
{
    bool unlocked = false;
    const auto cleared = _progress->ClearedStageIds;
    for (auto id : cleared)
        unlocked = UnlockNextSilently(id) || unlocked;
    const auto best = _progress->StageHighestWaveReached;
    for (const auto& [stageId, wave] : best)
    {
        auto threshold = GetUnlockNextStageWave(stageId);
        if (threshold > 0 && wave >= threshold)
            unlocked = UnlockNextSilently(stageId) || unlocked;
    }
    return unlocked;
}

void StageService::RestoreRedDots()
{
    auto& marks = _progress->NewlyUnlockedStageIds;
    bool removed = false;
    // Goes backwards so that erasing at i shifts just the entries already visited; for three marks
    // i runs 2, 1, 0.
    for (auto i = marks.size(); i-- > 0;)
    {
        auto id = marks[i];
        if (!_catalog.contains(id) || IsComingSoon(id))
        {
            marks.erase(marks.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
            continue;
        }
        SetStageRedDot(id, 1);
    }
    if (removed)
        Save();
}

std::int32_t StageService::SelectedStageId() const
{
    return _progress->SelectedStageId;
}

std::int32_t StageService::GetHighestWaveForStage(std::int32_t stageId) const
{
    auto entry = _progress->StageHighestWaveReached.find(stageId);
    return entry == _progress->StageHighestWaveReached.end() ? 0 : entry->second;
}

std::int32_t StageService::GetHighestWaveForSelected() const
{
    return GetHighestWaveForStage(SelectedStageId());
}

StageButtonState StageService::GetState(std::int32_t stageId) const
{
    if (!_catalog.contains(stageId))
        return StageButtonState::Locked;
    // Coming soon is tested before Selected, and Selected before Unlocked, so TrySelect refuses
    // the stage already selected.
    if (IsComingSoon(stageId))
        return StageButtonState::ComingSoon;
    if (stageId == SelectedStageId())
        return StageButtonState::Selected;
    return IsUnlocked(stageId) ? StageButtonState::Unlocked : StageButtonState::Locked;
}

std::optional<StageConfig> StageService::TryGetStageConfig(std::int32_t stageId) const
{
    auto entry = _catalog.find(stageId);
    if (entry == _catalog.end())
        return std::nullopt;
    return entry->second;
}

void StageService::HandleStageButtonClicked(std::int32_t stageId)
{
    switch (GetState(stageId))
    {
    case StageButtonState::Unlocked: TrySelect(stageId); break;
    case StageButtonState::Selected: ShowToast(LocalizationKeys::ToastStageAlreadySelected); break;
    case StageButtonState::Locked: ShowToast(LocalizationKeys::ToastStageLocked); break;
    case StageButtonState::ComingSoon: ShowToast(LocalizationKeys::ToastStageComingSoon); break;
    }
}

bool StageService::TrySelect(std::int32_t stageId)
{
    if (GetState(stageId) != StageButtonState::Unlocked)
        return false;
    auto old = _progress->SelectedStageId;
    _progress->SelectedStageId = stageId;
    Save();
    _messageBroker.Publish(SelectedStageChangedMessage{.OldStageId = old, .NewStageId = stageId});
    return true;
}

std::optional<std::int32_t> StageService::NextCatalogStage(std::int32_t stageId) const
{
    auto at = std::find(_catalogIds.begin(), _catalogIds.end(), stageId);
    if (at == _catalogIds.end() || at + 1 == _catalogIds.end())
        return std::nullopt;
    return *(at + 1);
}

// Changes the record and the red dot but neither saves nor publishes, which is left to the caller.
// A next stage that is coming soon blocks the unlock and is not skipped over; one already unlocked
// gives false, so repeated calls add no duplicates.
bool StageService::UnlockNextSilently(std::int32_t stageId)
{
    auto next = NextCatalogStage(stageId);
    if (!next || IsComingSoon(*next) || IsUnlocked(*next))
        return false;
    _progress->UnlockedStageIds.push_back(*next);
    if (!Contains(_progress->NewlyUnlockedStageIds, *next))
        _progress->NewlyUnlockedStageIds.push_back(*next);
    SetStageRedDot(*next, 1);
    return true;
}

bool StageService::TryUnlockNextStage(std::int32_t stageId)
{
    if (!UnlockNextSilently(stageId))
        return false;
    Save();
    // UnlockNextSilently has just appended the new id, so back() is the stage unlocked, not the
    // one passed in.
    _messageBroker.Publish(StageUnlockedMessage{.StageId = _progress->UnlockedStageIds.back()});
    return true;
}

std::int32_t StageService::GetUnlockNextStageWave(std::int32_t stageId) const
{
    auto entry = _catalog.find(stageId);
    return entry == _catalog.end() ? 0 : entry->second.UnlockNextStageWave;
}

bool StageService::TryUnlockNextStageByWave(std::int32_t stageId, std::int32_t waveReached)
{
    auto threshold = GetUnlockNextStageWave(stageId);
    // A threshold of 0, also the answer for an unknown stage, switches wave unlocking off. With
    // 10, wave 9 gives false and wave 10 tries the unlock.
    if (threshold < 1 || waveReached < threshold)
        return false;
    return TryUnlockNextStage(stageId);
}

const std::vector<std::int32_t>& StageService::GetNewlyUnlockedStageIds() const
{
    // The live list, not a copy: marking stages seen changes what the caller holds.
    return _progress->NewlyUnlockedStageIds;
}

void StageService::MarkNewlyUnlockedStagesSeen()
{
    auto& marks = _progress->NewlyUnlockedStageIds;
    if (marks.empty())
        return;
    for (auto id : marks)
        SetStageRedDot(id, 0);
    marks.clear();
    Save();
}

void StageService::MarkNewlyUnlockedStageSeen(std::int32_t stageId)
{
    auto& marks = _progress->NewlyUnlockedStageIds;
    auto at = std::find(marks.begin(), marks.end(), stageId);
    if (at == marks.end())
        return;
    marks.erase(at);
    SetStageRedDot(stageId, 0);
    Save();
}

void StageService::RecordWaveReached(std::int32_t stageId, std::int32_t waveReached)
{
    auto previous = GetHighestWaveForStage(stageId);
    // A missing record counts as 0, so wave 0 leaves no entry for HasAnyStageRecord to find.
    if (waveReached > previous)
    {
        _progress->StageHighestWaveReached[stageId] = waveReached;
        Save();
        _messageBroker.Publish(
            StageHighestWaveChangedMessage{.StageId = stageId, .Wave = waveReached, .PreviousWave = previous});
    }
    // Outside the check above, so a run that sets no record can still unlock: with a best of 12
    // and a threshold of 10, reaching 10 again opens a next stage that was still locked.
    TryUnlockNextStageByWave(stageId, waveReached);
}

void StageService::MarkStageCleared(std::int32_t stageId)
{
    if (Contains(_progress->ClearedStageIds, stageId))
        return;
    // Clearing does not unlock the next stage here; TryUnlockNextStage does that, or
    // ReconcileUnlocksFromProgress at the next construction.
    _progress->ClearedStageIds.push_back(stageId);
    Save();
    _messageBroker.Publish(StageClearedMessage{.StageId = stageId});
}

bool StageService::HasClearedStage(std::int32_t stageId) const
{
    return Contains(_progress->ClearedStageIds, stageId);
}

bool StageService::HasAnyStageRecord() const
{
    return !_progress->StageHighestWaveReached.empty();
}

bool StageService::IsComingSoon(std::int32_t stageId) const
{
    auto entry = _catalog.find(stageId);
    return entry != _catalog.end() && entry->second.IsComingSoon;
}

bool StageService::IsUnlocked(std::int32_t stageId) const
{
    return Contains(_progress->UnlockedStageIds, stageId);
}

void StageService::SetStageRedDot(std::int32_t stageId, std::int32_t value)
{
    auto path = Contracts::RedDotPaths::Lobby_StageChange_Stage(stageId);
    _redDotService.RegisterNode(path);
    _redDotService.SetLeafValue(path, value);
}

void StageService::ShowToast(std::string_view key)
{
    _toastService.Show(_localization.Get(key), ToastDuration);
}

void StageService::Save()
{
    // SaveData is given just the record type, so changes must already be in the record _progress
    // points to.
    _dataService.SaveData<PlayerProgressData>();
}

} // namespace Quellmark
