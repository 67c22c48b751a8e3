#pragma once

#include "engine/core/EnumNames.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <vector>

namespace Quellmark::Contracts {

enum class WaveMilestoneState : std::int32_t
{
    Locked = 0,
    Claimable = 1,
    // Claimed.
    Completed = 2,
};
ENGINE_ENUM_NAMES(WaveMilestoneState, Locked, Claimable, Completed)

enum class ClaimResult : std::int32_t
{
    Success = 0,
    Locked = 1,
    AlreadyCompleted = 2,
    PreviousNotClaimed = 3,
    // Never answered by the service; callers map it to its toast.
    NotImplemented = 4,
    StageNotCleared = 5,
};
ENGINE_ENUM_NAMES(ClaimResult, Success, Locked, AlreadyCompleted, PreviousNotClaimed, NotImplemented, StageNotCleared)

// One milestone of the selected stage's track as shown.
struct WaveMilestoneSnapshot
{
    std::int32_t Wave = 0;
    std::int32_t DisplayEnemyId = 0;
    StageRewardType RewardType = StageRewardType::None;
    std::int32_t RewardAmount = 0;
    // Above 0: the reward is this unit.
    std::int32_t UnitConfigId = 0;
    WaveMilestoneState State = WaveMilestoneState::Locked;

    bool operator==(const WaveMilestoneSnapshot&) const = default;
};

// What a successful claim gave beside its reward row: for a unit milestone, the reinforcement stones
// that a unit already owned became.
struct MilestoneClaimOutcome
{
    ClaimResult Result = ClaimResult::Locked;
    std::int32_t ConvertedStoneAmount = 0;
};

// The wave milestones of the selected stage: which can be claimed, in wave order, and the claim.
class ILobbyMilestoneService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ILobbyMilestoneService> Declared{"Quellmark.Contracts",
                                                                                        "ILobbyMilestoneService"};

    virtual ~ILobbyMilestoneService() = default;

    // In wave order; a new list on every call.
    virtual std::vector<WaveMilestoneSnapshot> GetAllMilestones() const = 0;
    virtual std::int32_t GetAutoScrollTargetWave() const = 0;
    virtual std::int32_t GetHighestReachedWave() const = 0;
    virtual ClaimResult TryClaim(std::int32_t wave) = 0;
    // The claim with what a unit milestone gave.
    virtual MilestoneClaimOutcome TryClaimWithOutcome(std::int32_t wave) = 0;
};

} // namespace Quellmark::Contracts
