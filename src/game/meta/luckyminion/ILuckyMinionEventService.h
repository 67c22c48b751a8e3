#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/DateTime.h"
#include "game/data/configs/LuckyMinionConfigs.h"
#include "game/data/contracts/ILuckyMinionService.h"
#include "game/data/contracts/IRandomBoxService.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/server/wire/LuckyMinionRecords.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quellmark {

// One draw of a spin: the slot it landed on and what that slot gave.
struct LuckyMinionSpinResult
{
    std::int32_t SlotId = 0;
    std::int32_t SlotIndex = 0;
    StageRewardType RewardType = StageRewardType::None;
    // The slot's amount as configured, also when it granted nothing.
    std::int32_t Amount = 0;
    bool IsJackpot = false;
    std::int32_t RandomBoxId = 0;
    // What the slot's boxes gave; empty unless the slot gives boxes.
    std::vector<RandomBoxOpenResult> BoxResults;
};

// The guaranteed reward that a spin released; nothing was granted while `Granted` is false.
struct LuckyMinionGuaranteedGrant
{
    bool Granted = false;
    StageRewardType RewardType = StageRewardType::None;
    std::int32_t Amount = 0;
    std::int32_t RandomBoxId = 0;
    std::vector<RandomBoxOpenResult> BoxResults;
};

// Boxes that a milestone claim opened.
struct LuckyMinionBoxGrant
{
    std::int32_t RandomBoxId = 0;
    std::int32_t Count = 0;
    std::vector<RandomBoxOpenResult> BoxResults;
};

struct LuckyMinionProgressRewardSnapshot
{
    LuckyMinionProgressRewardConfig Config;
    bool Claimed = false;
    bool CanClaim = false;
};

// What a spin call drew and released.
struct LuckyMinionSpinOutcome
{
    std::vector<LuckyMinionSpinResult> Results;
    LuckyMinionGuaranteedGrant Guaranteed;
};

// What a milestone claim granted: the plain kinds summed, and the boxes opened.
struct LuckyMinionProgressClaim
{
    RewardAmounts Granted;
    std::vector<LuckyMinionBoxGrant> BoxGrants;
};

// The Lucky Minion event: its season window from the first event row, the ticket balance, single and
// multi spins on the weighted board, the guaranteed reward that a count of spins without a jackpot
// releases, the season's spin milestones, the jackpot records that the server keeps, the reminder that
// tickets are about to go, the event's red dots and the device's choice to skip the spin animation.
// Refusals are told by toasts and change nothing.
class ILuckyMinionEventService : public ILuckyMinionService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ILuckyMinionEventService> Declared{"Quellmark.LuckyMinion",
                                                                                          "ILuckyMinionEventService"};

    static constexpr std::int32_t DefaultGuaranteedThreshold = 200;
    static constexpr std::int32_t DefaultRecordListCount = 10;

    virtual void Initialize() = 0;
    virtual bool IsEventActive() const = 0;
    // 0 without an event row.
    virtual std::int32_t UnlockPlayerLevel() const = 0;
    virtual bool IsUnlocked() const = 0;
    virtual std::int32_t SeasonNumber() const = 0;
    // Zero once the season is over or without an event row.
    virtual Engine::TimeSpan RemainingTime() const = 0;
    virtual std::int32_t SeasonTotalSpins() const = 0;
    virtual std::int32_t GuaranteedProgress() const = 0;
    virtual std::int32_t GuaranteedThreshold() const = 0;
    virtual std::int32_t RemainingSpinsForGuaranteed() const = 0;
    virtual std::int32_t SpinTicketCost() const = 0;
    virtual std::int32_t MultiSpinCount() const = 0;
    // The board in slot order.
    virtual const std::vector<LuckyMinionSlotConfig>& GetSlots() const = 0;
    // An all-zero row without slots.
    virtual LuckyMinionSlotConfig GetJackpotSlot() const = 0;
    // Takes the tickets and decides every draw at once, granting what they give; none when refused.
    virtual std::optional<LuckyMinionSpinOutcome> TrySpin(std::int32_t count) = 0;
    virtual std::vector<LuckyMinionProgressRewardSnapshot> GetProgressRewards() const = 0;
    virtual std::optional<LuckyMinionProgressClaim> TryClaimProgressReward(std::int32_t rewardId) = 0;
    virtual std::optional<LuckyMinionProgressClaim> TryClaimAllProgressRewards() = 0;
    // The season's records from the server, which also become the cached list; the cached list after a
    // failed answer. Throws only what the call itself throws, a cancellation included.
    virtual Engine::Task<std::vector<Server::LuckyminionRecordData>>
    GetRecordListAsync(Engine::CancellationToken cancellation, bool notifyFailure) = 0;
    virtual const std::vector<Server::LuckyminionRecordData>& CachedRecords() const = 0;
    virtual bool HasSeenTutorialThisSeason() const = 0;
    virtual void MarkTutorialSeen() = 0;
    virtual bool IsSkipAnimationEnabled() const = 0;
    virtual void SetSkipAnimationEnabled(bool enabled) = 0;
};

} // namespace Quellmark
