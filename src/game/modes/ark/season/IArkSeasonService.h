#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/records/ArkResults.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quellmark::Server {
struct ArkEnterResponse;
}

namespace Quellmark::Modes {

// The weekly Ark season on the device: its entry through the server, which resets the saved progress
// when the season is new, the last answer, the previous season's pending reward and its claim, and
// the gate of the Ark red dots while the mode is closed.
class IArkSeasonService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkSeasonService> Declared{"Quellmark.Ark",
                                                                                   "IArkSeasonService"};

    virtual ~IArkSeasonService() = default;

    // The last successful entry's answer, or null before one.
    virtual const Server::ArkEnterResponse* LastEnterResponse() const = 0;
    // The saved flag, or, while it is off, whether the ended season's stage will earn a reward.
    virtual bool HasPendingSeasonReward() const = 0;
    virtual bool HasEnteredLobbyThisSeason() const = 0;
    virtual std::int32_t PrevSeasonMaxClearedStage() const = 0;
    // The own rank of the previous season's final board; 0 for none.
    virtual std::int32_t PrevSeasonRank() const = 0;
    // Kept for the developer tools only.
    virtual std::optional<std::int32_t> DevPrevSeasonRankOverride() const = 0;
    virtual void SetDevPrevSeasonRankOverride(std::optional<std::int32_t> rank) = 0;
    // Mutes the Ark red dots while the mode is closed and unmutes them while it is open.
    virtual void RefreshRedDotGate() = 0;
    // Once a season.
    virtual void MarkLobbyEntered() = 0;
    virtual Engine::Task<ArkSeasonEnterResult> EnterSeasonAsync(Engine::CancellationToken cancellation) = 0;
    virtual Engine::Task<ArkSeasonClaimResult>
    ClaimPreviousSeasonRewardAsync(Engine::CancellationToken cancellation) = 0;
    // The ranking reward row that the previous season's rank earned, if any.
    virtual std::optional<ArkRankingRewardConfig> TryGetPendingRankingReward() const = 0;
    // The stage reward rows that the previous season's best stage earned, in table order.
    virtual std::vector<ArkStageRewardConfig> GetPendingStageRewards() const = 0;
};

} // namespace Quellmark::Modes
