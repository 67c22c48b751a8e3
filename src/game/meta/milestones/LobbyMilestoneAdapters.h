#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <optional>

namespace Quellmark {

// The milestone track's view of the player's progress on the selected stage.
class ILobbyMilestoneProgressProvider
{
public:
    virtual ~ILobbyMilestoneProgressProvider() = default;

    virtual std::int32_t GetCurrentStageId() const = 0;
    virtual std::int32_t GetHighestReachedWave() const = 0;
    virtual std::optional<std::int32_t> GetLastPlayedWave() const = 0;
    virtual bool IsClaimed(std::int32_t wave) const = 0;
    virtual void MarkClaimedAndSave(std::int32_t wave) = 0;
    virtual bool IsCurrentStageCleared() const = 0;
};

// What a claimed milestone gives.
class ILobbyMilestoneRewardGranter
{
public:
    virtual ~ILobbyMilestoneRewardGranter() = default;

    // Nothing for None or a non-positive amount.
    virtual void Grant(StageRewardType type, std::int32_t amount) = 0;
    virtual void GrantUnitUnlock(std::int32_t unitConfigId) = 0;
    // A new unit, or the stones of one already owned; none when units cannot be given here.
    virtual std::optional<UnitRewardClaimResult> ClaimUnitReward(std::int32_t unitConfigId) = 0;
};

// Reads the selected stage's progress from the stage service and keeps the claimed waves per stage in
// the shared progress record.
class PlayerProgressMilestoneAdapter final : public ILobbyMilestoneProgressProvider
{
public:
    PlayerProgressMilestoneAdapter(Tavrik::Services::IDataService& dataService,
                                   const Contracts::IStageService& stageService);

    std::int32_t GetCurrentStageId() const override;
    std::int32_t GetHighestReachedWave() const override;
    // Never known here.
    std::optional<std::int32_t> GetLastPlayedWave() const override { return std::nullopt; }
    bool IsClaimed(std::int32_t wave) const override;
    void MarkClaimedAndSave(std::int32_t wave) override;
    bool IsCurrentStageCleared() const override;

private:
    Tavrik::Services::IDataService& _dataService;
    const Contracts::IStageService& _stageService;
};

// Grants milestone rewards through the common reward granter and units through the unit collection,
// when there is one.
class WalletMilestoneRewardGranter final : public ILobbyMilestoneRewardGranter
{
public:
    WalletMilestoneRewardGranter(IRewardGranter& rewardGranter, IUnitCollectionService* unitCollectionService);

    void Grant(StageRewardType type, std::int32_t amount) override;
    void GrantUnitUnlock(std::int32_t unitConfigId) override;
    std::optional<UnitRewardClaimResult> ClaimUnitReward(std::int32_t unitConfigId) override;

private:
    IRewardGranter& _rewardGranter;
    IUnitCollectionService* _unitCollectionService;
};

} // namespace Quellmark
