/*
 * A pass service for tests that answers as if no pass existed. Reads give empty lists, zeros or no
 * value, claims and unlocks report NotFound or false, and the remaining calls do nothing. It holds
 * no state that changes, so a double has to override both an action and the reads that should
 * reflect it.
 */
#pragma once

#include "game/contracts/IPassService.h"

#include <optional>
#include <string>
#include <vector>

namespace Testing {

// Passes with nothing in them: no ids, no tiers, no progress, nothing to claim or unlock. Tests
// override what they read.
class NeutralPasses : public Quellmark::Contracts::IPassService
{
public:
    void Initialize() override {}
    // Returned by reference, so the list must be a member: a temporary would be gone before the
    // caller read it.
    const std::vector<std::int32_t>& GetPassIds() const override { return _none; }
    std::int32_t GetCurrentProgress(std::int32_t) const override { return 0; }
    std::vector<Quellmark::PassTierSnapshot> GetTiers(std::int32_t) const override { return {}; }
    bool IsTrackUnlocked(std::int32_t, std::int32_t) const override { return false; }
    Quellmark::PassClaimResult TryClaim(std::int32_t, std::int32_t, std::int32_t,
                                        std::vector<Quellmark::RandomBoxOpenResult>&) override
    {
        // The caller's list of box results is left as it was, neither filled nor cleared.
        return Quellmark::PassClaimResult::NotFound;
    }
    Quellmark::PassClaimResult TryClaimAll(std::int32_t, std::int32_t,
                                           std::vector<Quellmark::RandomBoxOpenResult>&) override
    {
        return Quellmark::PassClaimResult::NotFound;
    }
    bool TryClaimAllTracks(std::int32_t, std::vector<Quellmark::RandomBoxOpenResult>&) override { return false; }
    Quellmark::PassTrackUnlockResult TryUnlockTrack(std::int32_t, std::int32_t) override
    {
        return Quellmark::PassTrackUnlockResult::NotFound;
    }
    void AddSeasonProgress(std::int32_t, std::int32_t) override {}
    // Reports that no reset took place, so callers do not go on to handle a new season.
    bool CheckSeasonReset(std::int32_t) override { return false; }
    void ForceSeasonReset(std::int32_t) override {}
    void RefreshRedDot(std::int32_t) override {}
    bool HasAnyClaimable(std::int32_t) const override { return false; }
    // No value means that there is no season end to speak of, which differs from a remaining time
    // of zero.
    std::optional<Engine::TimeSpan> TryGetSeasonRemaining(std::int32_t) const override { return std::nullopt; }
    void GrantTrackUnlock(std::int32_t, std::int32_t) override {}
    std::optional<std::string> TryGetTrackIapProductId(std::int32_t, std::int32_t) const override
    {
        return std::nullopt;
    }
    // Neither a product id nor a gem cost is offered, so a track has no price of either sort.
    std::optional<std::int32_t> TryGetTrackGemCost(std::int32_t, std::int32_t) const override { return std::nullopt; }

private:
    std::vector<std::int32_t> _none;
};

} // namespace Testing
