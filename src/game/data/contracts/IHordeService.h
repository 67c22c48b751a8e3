#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/configs/HordeConfigs.h"
#include "game/data/contracts/IRandomBoxService.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/types/RewardItem.h"

#include <cstdint>
#include <vector>

namespace Quellmark {

enum class HordeRewardSlotState : std::int32_t
{
    Locked = 0,
    Claimable = 1,
    Claimed = 2,
};
ENGINE_ENUM_NAMES(HordeRewardSlotState, Locked, Claimable, Claimed)

// One reward slot of a theme and difficulty, with where the player stands on it.
struct HordeRewardSlotStatus
{
    std::int32_t SlotIndex = 0;
    // Negative for the clear slot.
    std::int32_t RequiredProgress = 0;
    StageRewardType RewardType = StageRewardType::None;
    std::int32_t RewardAmount = 0;
    std::int32_t RandomBoxId = 0;
    HordeRewardSlotState State = HordeRewardSlotState::Locked;
};

// What a claim of the reward slots granted.
struct HordeClaimResult
{
    bool Claimed = false;
    std::vector<RewardItem> GrantedItems;
    std::vector<RandomBoxOpenResult> BoxResults;
};

// The Horde mode's outgame service: the theme of the day, the difficulty ladder of every theme, the
// reward slots, the daily challenge tickets with their gem-bought extras, the entry of a run, the
// record of every finished run and its score's submission, and the Horde red dots.
class IHordeService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IHordeService> Declared{"Quellmark.Horde", "IHordeService"};

    virtual ~IHordeService() = default;

    // Open from the settings' account level on.
    virtual bool IsUnlocked() const = 0;
    // An all-zero row when there is no theme.
    virtual HordeThemeConfig GetTodayTheme() const = 0;
    virtual bool IsTodayTheme(std::int32_t themeId) const = 0;
    // Whole seconds until the next UTC midnight.
    virtual std::int32_t GetSecondsUntilNextTheme() const = 0;
    // The highest unlocked difficulty that has a stage.
    virtual std::int32_t GetCurrentDifficulty(std::int32_t themeId) const = 0;
    virtual std::int32_t GetMaxProgress(std::int32_t themeId, std::int32_t difficulty) const = 0;
    virtual std::int64_t GetHighScore(std::int32_t themeId, std::int32_t difficulty) const = 0;
    // Whether the score beats the high score kept for that theme and difficulty.
    virtual bool IsNewRecord(std::int32_t themeId, std::int32_t difficulty, std::int64_t score) const = 0;
    virtual std::vector<HordeRewardSlotStatus> GetRewardSlotStatuses(std::int32_t themeId,
                                                                     std::int32_t difficulty) const = 0;
    virtual bool HasClaimableReward(std::int32_t themeId, std::int32_t difficulty) const = 0;
    // Claims every claimable slot at once; claiming the clear slot opens the next difficulty.
    virtual HordeClaimResult TryClaimAvailableRewards(std::int32_t themeId, std::int32_t difficulty) = 0;
    // Grants each reward row of the difficulty once a cleared wave and answers the totals by kind.
    virtual RewardAmounts GrantRunEndRewards(std::int32_t difficulty, std::int32_t clearedWaves) = 0;
    // The tickets held today, never below 0, after the daily refill.
    virtual std::int32_t GetRemainingChallengeCount() = 0;
    // Adds an amount of 1 or more, saves and answers the new count; a smaller amount changes nothing and
    // answers the current count.
    virtual std::int32_t AddTickets(std::int32_t amount) = 0;
    virtual std::int32_t GetTodayPurchasedCount() = 0;
    virtual std::int32_t GetNextChallengePurchaseGemCost() = 0;
    // The sum of the next `quantity` prices.
    virtual std::int32_t GetChallengePurchaseGemCost(std::int32_t quantity) = 0;
    // How many the gems can buy, 1 to 99.
    virtual std::int32_t GetMaxPurchasableChallengeCount() = 0;
    virtual bool TryPurchaseChallenge(std::int32_t quantity) = 0;
    // Spends one challenge for a run start.
    virtual bool TryConfirmEntry() = 0;
    virtual void RetryPendingScoreSubmit() = 0;
    virtual void RefreshRedDots() = 0;
};

} // namespace Quellmark
