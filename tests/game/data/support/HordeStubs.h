/*
 * Two neutral bases for test doubles, one for the Horde service and one for its upgrades, which
 * answer with fixed values and keep no state. A double derives from one and overrides the calls
 * its test depends on. Calls that would change something do nothing and return a zero, false or
 * empty result, so a forgotten override shows up as a missing effect.
 */
#pragma once

#include "game/contracts/modes/IHordeUpgradeService.h"
#include "game/data/contracts/IHordeService.h"

namespace Testing {

// A Horde service with nothing in it: no theme, no tickets, no records. Tests override what they read.
class HordeServiceStub : public Quellmark::IHordeService
{
public:
    // Open by default, so code that asks this first goes on to the calls under test.
    bool IsUnlocked() const override { return true; }
    Quellmark::HordeThemeConfig GetTodayTheme() const override { return {}; }
    bool IsTodayTheme(std::int32_t) const override { return false; }
    std::int32_t GetSecondsUntilNextTheme() const override { return 0; }
    // Difficulty is 1 and not 0, even though no progress has been made.
    std::int32_t GetCurrentDifficulty(std::int32_t) const override { return 1; }
    std::int32_t GetMaxProgress(std::int32_t, std::int32_t) const override { return 0; }
    std::int64_t GetHighScore(std::int32_t, std::int32_t) const override { return 0; }
    // No score counts as a record, not even a positive one against the high score of 0.
    bool IsNewRecord(std::int32_t, std::int32_t, std::int64_t) const override { return false; }
    std::vector<Quellmark::HordeRewardSlotStatus> GetRewardSlotStatuses(std::int32_t, std::int32_t) const override
    {
        return {};
    }
    bool HasClaimableReward(std::int32_t, std::int32_t) const override { return false; }
    Quellmark::HordeClaimResult TryClaimAvailableRewards(std::int32_t, std::int32_t) override { return {}; }
    Quellmark::RewardAmounts GrantRunEndRewards(std::int32_t, std::int32_t) override { return {}; }
    std::int32_t GetRemainingChallengeCount() override { return 0; }
    // The tickets are not kept: the count above remains 0 unless a double overrides both calls.
    std::int32_t AddTickets(std::int32_t) override { return 0; }
    std::int32_t GetTodayPurchasedCount() override { return 0; }
    std::int32_t GetNextChallengePurchaseGemCost() override { return 0; }
    std::int32_t GetChallengePurchaseGemCost(std::int32_t) override { return 0; }
    // One challenge may be bought according to this, yet TryPurchaseChallenge refuses, so a
    // purchase test has to override that too.
    std::int32_t GetMaxPurchasableChallengeCount() override { return 1; }
    bool TryPurchaseChallenge(std::int32_t) override { return false; }
    bool TryConfirmEntry() override { return false; }
    void RetryPendingScoreSubmit() override {}
    void RefreshRedDots() override {}
};

// Horde upgrades that were never bought; tests override the percentages they need.
class HordeUpgradesStub : public Quellmark::Contracts::IHordeUpgradeService
{
public:
    std::int32_t GetLevel(Quellmark::HordeUpgradeType) const override { return 0; }
    // Level and maximum are both 0, so a comparison of the two finds the upgrade at its limit.
    std::int32_t GetMaxLevel(Quellmark::HordeUpgradeType) const override { return 0; }
    float GetCumulativeEffectPercent(Quellmark::HordeUpgradeType) const override { return 0.0f; }
    std::optional<Quellmark::Contracts::HordeUpgradeCost> TryGetNextCost(Quellmark::HordeUpgradeType) const override
    {
        return std::nullopt;
    }
    bool TryUpgrade(Quellmark::HordeUpgradeType) override { return false; }
    void ResetAll() override {}
};

} // namespace Testing
