/*
 * Runs the claim of a pass tier as a fault scenario registered under "pass.tier". Start writes the
 * pass tables by hand, moves them into a new pass service and initializes it; Arrange then earns
 * enough points for the first tier only. The tap claims that tier, and Offered and Check both
 * judge it through State, which reads the tier's reward back from the service. No configs are
 * loaded into the world, as the tables go straight to the service.
 */
#include "game/contracts/IRedDotService.h"
#include "game/data/configs/PassConfigs.h"
#include "game/data/support/FixedClock.h"
#include "game/meta/passes/PassProgressProviders.h"
#include "game/meta/passes/PassService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"

namespace Testing::Faults {
namespace {

constexpr std::int32_t PassId = 1;

// A season pass of mission points whose first tier (10 points) pays 120 gold on its free
// track, claimed with 15 points earned; its claimed mark lives in the pass record, the currencies in
// the wallet.
class PassTierCall final : public FaultCall
{
public:
    std::vector<std::string> Endpoints() const override { return {}; }
    RefusalCodes Codes() const override { return {}; }
    Payment Pays() const override { return {.Gold = 120}; }

    void Start(FaultWorld&, FaultGame& game) override
    {
        using namespace Quellmark;
        PassTables tables;
        PassConfig pass;
        pass.PassId = PassId;
        pass.ProgressType = PassProgressType::MissionPoint;
        pass.ResetType = PassResetType::Season;
        pass.SeasonDurationDays = 7;
        tables.Passes = {pass};
        // Naming std::pair in the first element settles the list's type, so the second can be a
        // plain brace pair. Tier 0 needs 10 points and tier 1 needs 20.
        for (auto [tier, required] : {std::pair{0, 10}, {1, 20}})
            tables.Tiers.push_back({.PassId = PassId, .TierIndex = tier, .RequiredProgress = required});
        PassTrackConfig track;
        track.PassId = PassId;
        track.UnlockMethod = PassUnlockMethod::Free;
        tables.Tracks = {track};
        // One reward for each tier, both on track 0. The 900 gems belong to the tier that 15
        // points do not reach, so paying them would not match Pays.
        tables.Rewards = {
            {.PassId = PassId,
             .TierIndex = 0,
             .TrackIndex = 0,
             .RewardType = StageRewardType::Gold,
             .RewardAmount = 120},
            {.PassId = PassId,
             .TierIndex = 1,
             .TrackIndex = 0,
             .RewardType = StageRewardType::Gem,
             .RewardAmount = 900},
        };
        game.redDots.RegisterNode(Contracts::RedDotPaths::PassNode(PassId));
        PassProgressProviders providers;
        // The key must equal the pass's ProgressType, which ties the pass to this source of
        // points.
        providers[PassProgressType::MissionPoint] =
            std::make_shared<StoredPointsProgressProvider>(PassProgressType::MissionPoint);
        // The tables and providers are moved from here, so neither local may be read afterwards.
        _passes = std::make_unique<PassService>(std::move(tables), std::move(providers), game.granter,
                                                game.walletCommands, game.wallet, game.stack.Data(), _clock,
                                                game.redDots, game.toasts, game.localization, game.log, &_guide,
                                                nullptr, nullptr, nullptr, &game.stack.Batching());
        _passes->Initialize();
    }

    void Stop() override { _passes.reset(); }

    // Between the two requirements: 15 is at least 10 but below 20, which leaves just one tier to
    // claim.
    void Arrange(FaultWorld&) override { _passes->AddSeasonProgress(PassId, 15); }

    Engine::Task<bool> TapAsync() override { return Claim(_passes.get()); }
    Engine::Task<> EnterAsync() override { return Nothing(); }
    bool Offered(FaultWorld&) override { return State() == Quellmark::PassTierState::Claimable; }
    bool Kept(FaultWorld&) override { return false; }

    void Check(FaultWorld&, int times, std::vector<std::string>& findings) override
    {
        // Expected whatever times is: a claim marks the tier and does not spend the points.
        if (_passes->GetCurrentProgress(PassId) != 15)
            findings.push_back("the pass's 15 points are not kept");
        if ((State() == Quellmark::PassTierState::Completed) != (times == 1))
            findings.push_back(times == 1 ? "the paid tier is not marked claimed"
                                          : "the tier is marked claimed unpaid");
    }

private:
    // Takes the state of the first reward on tier 0, which is the gold one. If the tier is absent
    // or has no rewards the answer is Locked, which is neither Claimable nor Completed: Offered
    // then says no, and Check reports a paid claim as unmarked.
    Quellmark::PassTierState State() const
    {
        for (const auto& tier : _passes->GetTiers(PassId))
            if (tier.TierIndex == 0 && !tier.Rewards.empty())
                return tier.Rewards.front().State;
        return Quellmark::PassTierState::Locked;
    }
    static Engine::Task<bool> Claim(Quellmark::PassService* passes)
    {
        // TryClaim takes a list for opened boxes; the gold reward needs none of it, so the list is
        // dropped with the coroutine.
        std::vector<Quellmark::RandomBoxOpenResult> boxes;
        co_return passes->TryClaim(PassId, 0, 0, boxes) == Quellmark::PassClaimResult::Success;
    }
    static Engine::Task<> Nothing() { co_return; }

    // A set noon in UTC, so that the seven-day season does not depend on the machine's time.
    FixedClock _clock{Engine::DateTime::FromParts(2026, 12, 28, 12, 0, 0, 0, Engine::DateTimeKind::Utc)};
    RecordingGuide _guide;
    std::unique_ptr<Quellmark::PassService> _passes;
};

[[maybe_unused]] const bool Registered =
    FaultCalls::Register("pass.tier", [] { return std::make_unique<PassTierCall>(); });

} // namespace
} // namespace Testing::Faults
