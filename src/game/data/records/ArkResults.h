#pragma once

#include "engine/core/DateTime.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/contracts/IRandomBoxService.h"
#include "game/data/records/ArkProgressData.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The answers that the Ark services hand to their screens; built fresh for each answer, never saved.

namespace Quellmark {

namespace Server {
struct ArkEnterResponse;
}

struct ArkGrantedReward
{
    StageRewardType Type = StageRewardType::None;
    std::int32_t Amount = 0;

    bool operator==(const ArkGrantedReward&) const = default;
};

struct ArkGrantedBox
{
    std::int32_t BoxId = 0;
    std::int32_t Count = 0;

    bool operator==(const ArkGrantedBox&) const = default;
};

// One effect of a placed or chosen card in a battle: target 0 is the bunker, any other a unit config id.
struct ArkActiveCardEffect
{
    ArkActiveCardEffect(std::int32_t targetUnitId, ArkCardEffectType effectType, float value)
        : TargetUnitId(targetUnitId)
        , EffectType(effectType)
        , Value(value)
    {}

    std::int32_t TargetUnitId;
    ArkCardEffectType EffectType;
    float Value;

    bool operator==(const ArkActiveCardEffect&) const = default;
};

// The candidates of a gacha draw, or a failed draw without any.
class ArkGachaDrawResult final
{
public:
    ArkGachaDrawResult(bool success, std::optional<std::vector<Data::Ark::ArkPendingGachaEntry>> candidates);
    static ArkGachaDrawResult Fail() { return ArkGachaDrawResult(false, std::nullopt); }

    bool Success() const { return _success; }
    const std::vector<Data::Ark::ArkPendingGachaEntry>& Candidates() const { return _candidates; }

private:
    bool _success;
    std::vector<Data::Ark::ArkPendingGachaEntry> _candidates;
};

// Where the patrol stands: what it has gathered and which of its claims are open.
struct ArkPatrolStatus
{
    bool IsSeasonActive = false;
    bool IsInitialized = false;
    std::int32_t MaxClearedStage = 0;
    Engine::TimeSpan AccumulatedTime;
    std::int32_t AccumulatedHours = 0;
    std::int32_t FastCharges = 0;
    std::int32_t MaxFastCharges = 0;
    Engine::TimeSpan TimeUntilNextCharge;
    std::int32_t RewardIntervalHours = 0;

    // A patrol needs a cleared stage before it gathers anything.
    bool CanClaimAccumulated() const { return IsRunning() && AccumulatedHours >= RewardIntervalHours; }
    bool CanExecuteFast() const { return IsRunning() && FastCharges > 0; }
    bool IsFastChargeFull() const { return FastCharges >= MaxFastCharges; }

private:
    bool IsRunning() const { return IsSeasonActive && IsInitialized && MaxClearedStage > 0; }
};

struct ArkPatrolClaimResult
{
    bool Success = false;
    bool IsFast = false;
    std::vector<ArkGrantedReward> GrantedRewards;
    // Some rewards were replaced by their substitutes.
    bool WasExchanged = false;

    static ArkPatrolClaimResult Failure(bool isFast) { return {false, isFast, {}, false}; }
};

// What claiming the previous season's reward granted.
struct ArkSeasonClaimResult
{
    bool Success = false;
    std::vector<ArkGrantedReward> GrantedRewards;
    std::vector<ArkGrantedBox> GrantedBoxes;
    // The draws of the random boxes among the rewards.
    std::vector<RandomBoxOpenResult> BoxResults;
    // The profile frame granted, 0 for none.
    std::int32_t GrantedFrameId = 0;
    // When the frame's timed effect ends.
    Engine::DateTime FrameEffectExpiryUtc;

    static ArkSeasonClaimResult Failure() { return {}; }
};

// How entering the Ark went: which season it is, and what the previous one left.
struct ArkSeasonEnterResult
{
    bool IsSuccess = false;
    bool IsNewSeason = false;
    bool IsScheduleActive = false;
    bool HasPendingReward = false;
    std::int32_t PreviousSeasonRank = 0;
    std::int32_t PreviousSeasonMaxStage = 0;
    // The server's answer to the entry; null when the entry failed before one came.
    std::shared_ptr<const Server::ArkEnterResponse> Response;

    static ArkSeasonEnterResult Failure() { return {}; }
};

struct ArkStageClearRewardResult
{
    std::vector<ArkGrantedReward> GrantedRewards;
    bool WasExchanged = false;

    // The answer without rewards, shared by every caller.
    static const ArkStageClearRewardResult& Empty();
};

} // namespace Quellmark
