#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"
#include "game/data/contracts/IRandomBoxService.h"
#include "game/data/types/RewardItem.h"
#include "game/server/wire/HordeRecords.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quellmark::Modes {

enum class HordeSeasonEnterError : std::int32_t
{
    None = 0,
    ContentEnded = 1,
    SettlementInProgress = 2,
    Failed = 3,
};
ENGINE_ENUM_NAMES(HordeSeasonEnterError, None, ContentEnded, SettlementInProgress, Failed)

// How the week's entry went.
struct HordeSeasonEnterResult
{
    bool IsSuccess = false;
    HordeSeasonEnterError Error = HordeSeasonEnterError::None;
    std::int32_t ServerCode = 0;
    bool HasPendingSettlement = false;
    std::optional<Server::InfinityRankingEnterResponse> Response;

    static HordeSeasonEnterResult Failure(HordeSeasonEnterError error, std::int32_t serverCode)
    {
        HordeSeasonEnterResult result;
        result.Error = error;
        result.ServerCode = serverCode;
        return result;
    }
};

// What the claim of a settlement granted.
struct HordeSettlementClaimResult
{
    bool Success = false;
    std::vector<RewardItem> GrantedItems;
    std::vector<RandomBoxOpenResult> BoxResults;

    static HordeSettlementClaimResult Failure() { return {}; }
};

// The weekly ranked season: the week's entry with the player's tier and an unclaimed settlement of the
// last week, the played mark that opens the ranking, the ranking, the settlement's claim and the reset
// countdown.
class IHordeSeasonService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IHordeSeasonService> Declared{"Quellmark.Horde",
                                                                                     "IHordeSeasonService"};

    virtual ~IHordeSeasonService() = default;

    virtual const std::optional<Server::InfinityRankingEnterResponse>& LastEnterResponse() const = 0;
    virtual std::optional<Server::HordeTierInfo> CurrentTierInfo() const = 0;
    // A settlement that the player took part in.
    virtual bool HasPendingSettlement() const = 0;
    virtual std::optional<Server::HordePrevTierInfo> PendingSettlement() const = 0;
    // Whether this week's first score has been accepted.
    virtual bool CanOpenRanking() const = 0;
    virtual Engine::Task<HordeSeasonEnterResult> EnterAsync(Engine::CancellationToken cancellation) = 0;
    virtual Engine::Task<HordeSettlementClaimResult> ClaimSettlementAsync(Engine::CancellationToken cancellation) = 0;
    // Sends again the claim that a game cut off after it went out left pending and pays it once the server
    // answers; nothing while none waits or a claim is under way. The lobby's entry calls it, as the entry
    // does.
    virtual Engine::Task<> FinishPendingClaimAsync(Engine::CancellationToken cancellation) = 0;
    // None, after a toast, while the ranking is closed or the call failed.
    virtual Engine::Task<std::optional<Server::InfinityRankingGetRankResponse>>
    GetRankAsync(Engine::CancellationToken cancellation) = 0;
    // Whole seconds until the next weekly reset, in (0, 7 days].
    virtual std::int32_t GetSecondsUntilSeasonReset() const = 0;
    virtual void MarkPlayedThisWeek() = 0;
};

} // namespace Quellmark::Modes
