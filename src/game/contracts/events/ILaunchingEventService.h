#pragma once

#include "engine/core/EnumNames.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/PassConfigs.h"

#include <cstdint>
#include <vector>

namespace Quellmark::Contracts {

enum class LaunchingEventRewardState : std::int32_t
{
    Locked = 0,
    Claimable = 1,
    Claimed = 2,
};
ENGINE_ENUM_NAMES(LaunchingEventRewardState, Locked, Claimable, Claimed)

enum class LaunchingEventClaimResult : std::int32_t
{
    Success = 0,
    Locked = 1,
    AlreadyClaimed = 2,
    NotFound = 3,
};
ENGINE_ENUM_NAMES(LaunchingEventClaimResult, Success, Locked, AlreadyClaimed, NotFound)

// One reward of the launching event with where the player stands with it.
struct LaunchingEventRewardSnapshot
{
    LaunchingEventDataConfig Config;
    LaunchingEventRewardState State = LaunchingEventRewardState::Locked;
};

// The launching event: one-time rewards, each tied to a stage and a wave, claimed by hand once the stage
// is cleared or a wave past the reward's has been reached on it.
class ILaunchingEventService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ILaunchingEventService> Declared{"Quellmark.Contracts",
                                                                                        "ILaunchingEventService"};

    virtual ~ILaunchingEventService() = default;

    // Every reward, nearest condition first: by stage, then by wave.
    virtual std::vector<LaunchingEventRewardSnapshot> GetSnapshots() const = 0;
    virtual LaunchingEventClaimResult TryClaim(std::int32_t id) = 0;
    // True with no rewards at all: an event without rows is over.
    virtual bool IsAllClaimed() const = 0;
};

} // namespace Quellmark::Contracts
