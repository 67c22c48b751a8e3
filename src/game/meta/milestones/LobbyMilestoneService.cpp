/*
 * Works out the state of the selected stage's wave milestones, pays out claims and keeps the
 * lobby's red dot in step. Each answer starts from the catalog rows of that stage sorted by wave,
 * set against the claimed waves, the best wave and the cleared flag. A claim runs its checks,
 * grants, marks the wave and then recomputes the dot; stage messages recompute it as well.
 */
#include "game/meta/milestones/LobbyMilestoneService.h"

#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IRedDotService.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/meta/milestones/LobbyMilestoneAdapters.h"

#include <algorithm>

namespace Quellmark {

using Contracts::ClaimResult;
using Contracts::WaveMilestoneSnapshot;
using Contracts::WaveMilestoneState;

LobbyMilestoneService::LobbyMilestoneService(std::vector<WaveMilestoneRewardConfig> catalog,
                                             ILobbyMilestoneProgressProvider& progress,
                                             ILobbyMilestoneRewardGranter& granter,
                                             Contracts::IRedDotService* redDotService,
                                             Tavrik::Services::IMessageBrokerService* messageBroker)
    : _catalog(std::move(catalog))
    , _progress(progress)
    , _granter(granter)
    , _redDotService(redDotService)
    , _messageBroker(messageBroker)
{
    if (_messageBroker != nullptr)
    {
        _messageBroker->Subscribe<StageClearedMessage>({this, &LobbyMilestoneService::OnStageCleared});
        _messageBroker->Subscribe<StageHighestWaveChangedMessage>({this, &LobbyMilestoneService::OnHighestWaveChanged});
        // The dot speaks for the selected stage, so a switch must not leave the old stage's answer behind.
        _messageBroker->Subscribe<SelectedStageChangedMessage>({this, &LobbyMilestoneService::OnSelectedStageChanged});
    }
    // The messages tell only of later changes, so the dot's first value is set here.
    RefreshRedDot();
}

// The broker drops the subscriptions of an owner that has ended; it may be gone first at shutdown, while
// a screen still holds this service.
LobbyMilestoneService::~LobbyMilestoneService()
{
    _lifetime.End();
}

std::vector<WaveMilestoneRewardConfig> LobbyMilestoneService::RowsOfSelectedStage() const
{
    auto stage = _progress.GetCurrentStageId();
    // By wave; rows of one wave keep their table order.
    std::vector<std::pair<std::size_t, const WaveMilestoneRewardConfig*>> ordered;
    // The pointers lead into _catalog, which stays unchanged during the call; the rows are copied
    // out at the end.
    for (std::size_t i = 0; i < _catalog.size(); ++i)
        if (_catalog[i].StageId == stage)
            ordered.emplace_back(i, &_catalog[i]);
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        // std::sort is not stable, so the index settles ties: waves 10, 5, 10 at places 0, 1, 2
        // come out as places 1, 0, 2.
        return a.second->Wave != b.second->Wave ? a.second->Wave < b.second->Wave : a.first < b.first;
    });
    std::vector<WaveMilestoneRewardConfig> rows;
    rows.reserve(ordered.size());
    for (const auto& entry : ordered)
        rows.push_back(*entry.second);
    return rows;
}

std::vector<WaveMilestoneSnapshot> LobbyMilestoneService::GetAllMilestones() const
{
    auto highest = _progress.GetHighestReachedWave();
    auto rows = RowsOfSelectedStage();
    // The rows are sorted, so the last one holds the final wave; 0 stands for a stage without
    // milestones.
    auto finalWave = rows.empty() ? 0 : rows.back().Wave;
    auto cleared = _progress.IsCurrentStageCleared();
    std::vector<WaveMilestoneSnapshot> snapshots;
    snapshots.reserve(rows.size());
    for (const auto& row : rows)
    {
        auto state = WaveMilestoneState::Locked;
        // The order of the cases matters: a claimed wave stays Completed whatever else holds, and
        // the final wave is held back before the best wave is looked at. For waves 5, 10 and 15
        // with 5 claimed, a best wave of 15 and the stage not cleared, the states are Completed,
        // Claimable and Locked. The claiming order is not part of the state; TryClaimWithOutcome
        // checks it.
        if (_progress.IsClaimed(row.Wave))
            state = WaveMilestoneState::Completed;
        else if (finalWave >= 1 && row.Wave >= finalWave && !cleared)
            state = WaveMilestoneState::Locked;
        else if (highest >= row.Wave)
            state = WaveMilestoneState::Claimable;
        snapshots.push_back({row.Wave, row.DisplayEnemyId, row.RewardType, row.RewardAmount, row.UnitConfigId, state});
    }
    return snapshots;
}

std::int32_t LobbyMilestoneService::GetAutoScrollTargetWave() const
{
    auto last = _progress.GetLastPlayedWave();
    // A last played wave counts only when it is known and above 0; after it comes the best wave,
    // then the fallback of 5.
    if (last && *last > 0)
        return *last;
    auto highest = _progress.GetHighestReachedWave();
    return highest >= 1 ? highest : FALLBACK_SCROLL_WAVE;
}

std::int32_t LobbyMilestoneService::GetHighestReachedWave() const
{
    return _progress.GetHighestReachedWave();
}

ClaimResult LobbyMilestoneService::TryClaim(std::int32_t wave)
{
    return TryClaimWithOutcome(wave).Result;
}

Contracts::MilestoneClaimOutcome LobbyMilestoneService::TryClaimWithOutcome(std::int32_t wave)
{
    // The first check that fails names the result, so their order decides what the caller is told:
    // with a best wave of 12, an unclaimed wave 15 is Locked, not StageNotCleared.
    if (_progress.IsClaimed(wave))
        return {ClaimResult::AlreadyCompleted};
    if (_progress.GetHighestReachedWave() < wave)
        return {ClaimResult::Locked};
    auto rows = RowsOfSelectedStage();
    auto finalWave = rows.empty() ? 0 : rows.back().Wave;
    if (finalWave > 0 && wave >= finalWave && !_progress.IsCurrentStageCleared())
        return {ClaimResult::StageNotCleared};
    for (const auto& row : rows)
    {
        // The rows are in wave order, so all earlier milestones have been seen once this wave is
        // reached.
        if (row.Wave >= wave)
            break;
        if (!_progress.IsClaimed(row.Wave))
            return {ClaimResult::PreviousNotClaimed};
    }
    // A wave without a row gets this far too: 7 between milestones 5 and 10, with 5 claimed and a
    // best wave of 8, ends as Locked. If two rows share the wave, the first in table order is
    // paid.
    auto row = std::find_if(rows.begin(), rows.end(), [wave](const auto& r) { return r.Wave == wave; });
    if (row == rows.end())
        return {ClaimResult::Locked};
    Contracts::MilestoneClaimOutcome outcome{ClaimResult::Success};
    // A row with a unit gives the unit alone; its reward type and amount are not granted.
    if (row->UnitConfigId > 0)
    {
        // The unit is given with the claim itself, so that no later close of a popup can lose it.
        auto unit = _granter.ClaimUnitReward(row->UnitConfigId);
        // Returns before the mark, so a milestone whose unit could not be given stays unclaimed.
        if (!unit)
            return {ClaimResult::NotImplemented};
        outcome.ConvertedStoneAmount = unit->ConvertedStoneAmount;
    }
    else
        _granter.Grant(row->RewardType, row->RewardAmount);
    // Marked only after the grant, and the dot comes last because it is computed from the claimed
    // waves.
    _progress.MarkClaimedAndSave(wave);
    RefreshRedDot();
    return outcome;
}

void LobbyMilestoneService::RefreshRedDot()
{
    if (_redDotService == nullptr)
        return;
    auto milestones = GetAllMilestones();
    bool claimable = std::any_of(milestones.begin(), milestones.end(),
                                 [](const auto& m) { return m.State == WaveMilestoneState::Claimable; });
    // The leaf is a flag, not a count: three claimable milestones also give 1.
    _redDotService->SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_WaveMilestone), claimable ? 1 : 0);
}

void LobbyMilestoneService::OnStageCleared(const StageClearedMessage&)
{
    RefreshRedDot();
}

void LobbyMilestoneService::OnHighestWaveChanged(const StageHighestWaveChangedMessage&)
{
    RefreshRedDot();
}

void LobbyMilestoneService::OnSelectedStageChanged(const SelectedStageChangedMessage&)
{
    RefreshRedDot();
}

} // namespace Quellmark
