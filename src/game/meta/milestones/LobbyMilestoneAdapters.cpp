/*
 * Connects the milestone service to the player's data: one adapter answers from the stage service
 * and the saved progress record, the other hands rewards to the reward granter and the unit
 * collection. Claims are kept per stage, under whichever stage is selected at the moment of the
 * call. The adapters hold references only, so the services must outlive them.
 */
#include "game/meta/milestones/LobbyMilestoneAdapters.h"

#include "framework/services/IDataService.h"
#include "game/contracts/IStageService.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/rewards/RewardGranter.h"

#include <algorithm>

namespace Quellmark {

PlayerProgressMilestoneAdapter::PlayerProgressMilestoneAdapter(Tavrik::Services::IDataService& dataService,
                                                               const Contracts::IStageService& stageService)
    : _dataService(dataService)
    , _stageService(stageService)
{}

std::int32_t PlayerProgressMilestoneAdapter::GetCurrentStageId() const
{
    return _stageService.SelectedStageId();
}

std::int32_t PlayerProgressMilestoneAdapter::GetHighestReachedWave() const
{
    return _stageService.GetHighestWaveForSelected();
}

bool PlayerProgressMilestoneAdapter::IsClaimed(std::int32_t wave) const
{
    auto progress = DataServiceExtensions::GetOrLoadData<PlayerProgressData>(_dataService);
    // Looked up with find, so that asking about a stage without claims adds no empty entry to the
    // record.
    auto entry = progress->StageClaimedMilestoneWaves.find(GetCurrentStageId());
    if (entry == progress->StageClaimedMilestoneWaves.end())
        return false;
    const auto& waves = entry->second;
    return std::find(waves.begin(), waves.end(), wave) != waves.end();
}

void PlayerProgressMilestoneAdapter::MarkClaimedAndSave(std::int32_t wave)
{
    auto progress = DataServiceExtensions::GetOrLoadData<PlayerProgressData>(_dataService);
    // The first claim of a stage creates its list here. With waves 5 and 10 stored, marking 10
    // again returns without a save, while 15 is appended and saved.
    auto& waves = progress->StageClaimedMilestoneWaves[GetCurrentStageId()];
    if (std::find(waves.begin(), waves.end(), wave) != waves.end())
        return;
    waves.push_back(wave);
    _dataService.SaveData<PlayerProgressData>();
}

bool PlayerProgressMilestoneAdapter::IsCurrentStageCleared() const
{
    return _stageService.HasClearedStage(_stageService.SelectedStageId());
}

WalletMilestoneRewardGranter::WalletMilestoneRewardGranter(IRewardGranter& rewardGranter,
                                                           IUnitCollectionService* unitCollectionService)
    : _rewardGranter(rewardGranter)
    , _unitCollectionService(unitCollectionService)
{}

void WalletMilestoneRewardGranter::Grant(StageRewardType type, std::int32_t amount)
{
    _rewardGranter.Grant(type, amount);
}

void WalletMilestoneRewardGranter::GrantUnitUnlock(std::int32_t unitConfigId)
{
    // An id of 0 or less means no unit. Without a collection the call does nothing.
    if (unitConfigId > 0 && _unitCollectionService != nullptr)
        _unitCollectionService->ForceUnlockUnit(unitConfigId);
}

std::optional<UnitRewardClaimResult> WalletMilestoneRewardGranter::ClaimUnitReward(std::int32_t unitConfigId)
{
    // The empty result lets the caller tell "no unit could be given" from a claim that went
    // through, and leave the milestone unclaimed.
    if (unitConfigId <= 0 || _unitCollectionService == nullptr)
        return std::nullopt;
    return _unitCollectionService->ClaimUnitReward(unitConfigId);
}

} // namespace Quellmark
