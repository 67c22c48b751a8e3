#pragma once

#include "engine/async/Task.h"
#include "engine/core/DateTime.h"
#include "framework/services/TypeKey.h"
#include "game/data/records/ArkResults.h"

#include <cstdint>
#include <vector>

namespace Quellmark::Modes {

// The Ark patrol: idle Ark currencies gathered by the hour, up to eight hours, and fast patrols, each
// paying one fast reward at once after a rewarded ad, from charges that refill over time. What both
// pay grows with the season's highest cleared stage.
class IArkPatrolService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkPatrolService> Declared{"Quellmark.Ark",
                                                                                   "IArkPatrolService"};

    virtual ~IArkPatrolService() = default;

    virtual std::int32_t MaxAccumulationHours() const = 0;
    // Four, and the patrol modules' extra charges.
    virtual std::int32_t MaxFastCharges() const = 0;
    virtual float FastChargeIntervalHours() const = 0;
    // Only for the display: a fast patrol always asks the ad service, which lets ad-free players through.
    virtual bool IsFastAdRequired() const = 0;
    virtual bool HasClaimableRewards() const = 0;
    // Starts both patrol clocks at the season's start, once a season.
    virtual void InitializeForSeason(Engine::DateTime seasonStartUtc) = 0;
    virtual ArkPatrolStatus GetStatus() = 0;
    // What a claim would pay now, before keys are exchanged.
    virtual std::vector<ArkGrantedReward> CalculateAccumulatedRewards() const = 0;
    // One normal hour at the current stage.
    virtual std::vector<ArkGrantedReward> CalculateHourlyRewards() const = 0;
    virtual ArkPatrolClaimResult ClaimAccumulated() = 0;
    virtual Engine::Task<ArkPatrolClaimResult> ExecuteFastAsync() = 0;
    virtual void RefreshRedDot() = 0;
};

} // namespace Quellmark::Modes
