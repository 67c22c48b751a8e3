/*
 * Runs the claim of a lobby milestone as a fault scenario registered under "milestone". Prepare
 * loads the stage row, Start builds a stage service over the game's data and puts the two adapters
 * and the milestone service on top of it, and Arrange records the wave that makes the claim
 * possible. A tap goes in through the milestone service, while Offered and Check read the outcome
 * back through the progress adapter and the stage service. The objects are handed to one another
 * by reference, so Start and Stop work in opposite orders.
 */
#include "game/data/configs/StageConfigs.h"
#include "game/meta/milestones/LobbyMilestoneAdapters.h"
#include "game/meta/milestones/LobbyMilestoneService.h"
#include "game/meta/stages/StageService.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"

namespace Testing::Faults {
namespace {

constexpr std::int32_t StageId = 1;
constexpr std::int32_t Wave = 10;

// The wave-10 milestone of stage 1 (150 gold), claimed from the lobby's milestone track once a run has
// reached wave 20; its claimed mark lives in the stage progress record, its gold in the wallet.
class MilestoneCall final : public FaultCall
{
public:
    std::vector<std::string> Endpoints() const override { return {}; }
    RefusalCodes Codes() const override { return {}; }
    Payment Pays() const override { return {.Gold = 150}; }

    void Prepare(FaultWorld& world) override
    {
        Quellmark::StageConfig first;
        first.Id = StageId;
        first.SortOrder = 1;
        // Set above the wave 20 that Arrange records, so the run never gets as far as the next
        // stage's unlock wave.
        first.UnlockNextStageWave = 40;
        world.Configs().AddConfigs<Quellmark::StageConfig>([](const auto& row) { return row.Id; },
                                                           std::vector<Quellmark::StageConfig>{first});
    }

    void Start(FaultWorld& world, FaultGame& game) override
    {
        game.redDots.RegisterNode("Root/Lobby/WaveMilestone");
        _stages = std::make_unique<Quellmark::StageService>(&world.Configs(), game.stack.Data(), game.toasts,
                                                            game.localization, game.log, &game.redDots);
        _progress = std::make_unique<Quellmark::PlayerProgressMilestoneAdapter>(game.stack.Data(), *_stages);
        _granter = std::make_unique<Quellmark::WalletMilestoneRewardGranter>(game.granter, nullptr);
        // Two rewards on one track: wave 10 lies below the recorded best of 20 and can be claimed,
        // wave 30 lies above it. A payout of the second row would bring gems, which Pays does not
        // list.
        _milestones = std::make_unique<Quellmark::LobbyMilestoneService>(
            std::vector<Quellmark::WaveMilestoneRewardConfig>{
                {StageId, Wave, 0, Quellmark::StageRewardType::Gold, 150, 0},
                {StageId, 30, 0, Quellmark::StageRewardType::Gem, 9000, 0}},
            *_progress, *_granter, &game.redDots, &game.log);
    }

    void Stop() override
    {
        // Users go before what they were handed: the milestone service was given the adapter and
        // the granter, and the adapter was given the stage service.
        _milestones.reset();
        _granter.reset();
        _progress.reset();
        _stages.reset();
    }

    void Arrange(FaultWorld&) override { _stages->RecordWaveReached(StageId, 20); }

    Engine::Task<bool> TapAsync() override { return Claim(_milestones.get()); }
    Engine::Task<> EnterAsync() override { return Nothing(); }
    // Looks at the claimed mark alone; that the wave has been reached is Arrange's doing and is
    // not tested again here.
    bool Offered(FaultWorld&) override { return !_progress->IsClaimed(Wave); }
    bool Kept(FaultWorld&) override { return false; }

    void Check(FaultWorld&, int times, std::vector<std::string>& findings) override
    {
        if (_stages->GetHighestWaveForStage(StageId) != 20)
            findings.push_back("the stage's best wave is lost");
        // The mark and the payment must agree both ways: with times 1 the wave has to be claimed,
        // with times 0 it has to be unclaimed.
        if (_progress->IsClaimed(Wave) != (times == 1))
            findings.push_back(times == 1 ? "the paid milestone is not marked claimed"
                                          : "the milestone is marked claimed unpaid");
    }

private:
    // Static, with the service passed as a plain pointer: the coroutine's frame holds that pointer
    // and not this object. The service itself must outlive the task.
    static Engine::Task<bool> Claim(Quellmark::LobbyMilestoneService* milestones)
    {
        co_return milestones->TryClaim(Wave) == Quellmark::Contracts::ClaimResult::Success;
    }
    static Engine::Task<> Nothing() { co_return; }

    std::unique_ptr<Quellmark::StageService> _stages;
    std::unique_ptr<Quellmark::PlayerProgressMilestoneAdapter> _progress;
    std::unique_ptr<Quellmark::WalletMilestoneRewardGranter> _granter;
    std::unique_ptr<Quellmark::LobbyMilestoneService> _milestones;
};

[[maybe_unused]] const bool Registered =
    FaultCalls::Register("milestone", [] { return std::make_unique<MilestoneCall>(); });

} // namespace
} // namespace Testing::Faults
