#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/EnumNames.h"
#include "framework/services/TypeKey.h"
#include "game/data/contracts/IRandomBoxService.h"
#include "game/data/types/MetaTypes.h"
#include "game/data/types/PassTierState.h"
#include "game/data/types/PassTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark {

struct PassConfig;
struct PassProgressData;

enum class PassClaimResult : std::int32_t
{
    Success = 0,
    AlreadyClaimed = 1,
    Locked = 2,
    TrackLocked = 3,
    PreviousNotClaimed = 4,
    NotFound = 5,
};
ENGINE_ENUM_NAMES(PassClaimResult, Success, AlreadyClaimed, Locked, TrackLocked, PreviousNotClaimed, NotFound)

enum class PassTrackUnlockResult : std::int32_t
{
    Success = 0,
    AlreadyUnlocked = 1,
    InsufficientGem = 2,
    RequiresIap = 3,
    NotFound = 4,
};
ENGINE_ENUM_NAMES(PassTrackUnlockResult, Success, AlreadyUnlocked, InsufficientGem, RequiresIap, NotFound)

// One track's reward at one tier, as the player stands with it.
struct PassRewardSnapshot
{
    std::int32_t TrackIndex = 0;
    StageRewardType RewardType = StageRewardType::None;
    // A random box of no amount shows as one box.
    std::int32_t RewardAmount = 0;
    std::int32_t UnitConfigId = 0;
    std::int32_t ArkModuleId = 0;
    std::int32_t RandomBoxId = 0;
    PassTierState State = PassTierState::Locked;
};

// One tier with the reward of every track that has one there, in track order.
struct PassTierSnapshot
{
    std::int32_t TierIndex = 0;
    std::int32_t RequiredProgress = 0;
    std::vector<PassRewardSnapshot> Rewards;
};

namespace Contracts {

// The passes with a fixed role: the skin pass with its event shop, the newbie training's, the Ark
// mode's and the Horde mode's.
inline constexpr std::int32_t SkinPassId = 4;
inline constexpr std::int32_t NewbiePassId = 100;
inline constexpr std::int32_t ArkPassId = 200;
inline constexpr std::int32_t HordePassId = 300;

// Measures a pass's progress in one way.
class IPassProgressProvider
{
public:
    virtual ~IPassProgressProvider() = default;

    virtual PassProgressType Type() const = 0;
    virtual std::int32_t GetCurrentProgress(const PassConfig& pass, const PassProgressData& data) const = 0;
};

// Every pass of the game: ladders of tiers whose rewards are claimed on free, gem or store tracks once
// the pass's progress reaches them. Season passes start over on a timer or once all is claimed. Other
// features feed it the progress that their activity earns (AddSeasonProgress) and refresh its dots.
class IPassService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IPassService> Declared{"Quellmark.Contracts", "IPassService"};

    virtual ~IPassService() = default;

    // Checks every pass's season and sets its dot.
    virtual void Initialize() = 0;
    virtual const std::vector<std::int32_t>& GetPassIds() const = 0;
    virtual std::int32_t GetCurrentProgress(std::int32_t passId) const = 0;
    virtual std::vector<PassTierSnapshot> GetTiers(std::int32_t passId) const = 0;
    virtual bool IsTrackUnlocked(std::int32_t passId, std::int32_t trackIndex) const = 0;
    // boxResults receives what an opened random box gave.
    virtual PassClaimResult TryClaim(std::int32_t passId, std::int32_t tierIndex, std::int32_t trackIndex,
                                     std::vector<RandomBoxOpenResult>& boxResults) = 0;
    virtual PassClaimResult TryClaimAll(std::int32_t passId, std::int32_t trackIndex,
                                        std::vector<RandomBoxOpenResult>& boxResults) = 0;
    // Whether anything was claimed on any track; nothing tells the player so.
    virtual bool TryClaimAllTracks(std::int32_t passId, std::vector<RandomBoxOpenResult>& boxResults) = 0;
    virtual PassTrackUnlockResult TryUnlockTrack(std::int32_t passId, std::int32_t trackIndex) = 0;
    virtual void AddSeasonProgress(std::int32_t passId, std::int32_t amount) = 0;
    // Whether a new season started.
    virtual bool CheckSeasonReset(std::int32_t passId) = 0;
    virtual void ForceSeasonReset(std::int32_t passId) = 0;
    virtual void RefreshRedDot(std::int32_t passId) = 0;
    virtual bool HasAnyClaimable(std::int32_t passId) const = 0;
    // The time left in the season; empty for a pass without a running season.
    virtual std::optional<Engine::TimeSpan> TryGetSeasonRemaining(std::int32_t passId) const = 0;
    // Opens a track that a store purchase paid for.
    virtual void GrantTrackUnlock(std::int32_t passId, std::int32_t trackIndex) = 0;
    virtual std::optional<std::string> TryGetTrackIapProductId(std::int32_t passId, std::int32_t trackIndex) const = 0;
    virtual std::optional<std::int32_t> TryGetTrackGemCost(std::int32_t passId, std::int32_t trackIndex) const = 0;
};

} // namespace Contracts

} // namespace Quellmark
