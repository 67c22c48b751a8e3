#include "game/data/configs/StageConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/meta/stages/StageRewardService.h"
#include "game/meta/stages/StageService.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"

#include <fmt/format.h>

#include <utility>

namespace Testing::Faults {
namespace {

constexpr std::int32_t StageId = 1;
constexpr std::int32_t WaveReached = 12;

// A normal run of stage 1 that ends at wave 12, settled as the game-over flow does: the rewards of
// every wave it reached (200 gold at wave 5, 20 gems at wave 10, 40 experience at wave 12), then the
// stage's best wave. The player plays the run again while the stage holds no record of it, so a run
// is paid once exactly when its record is kept: never its rewards without its record, nor the record
// without its rewards. A run ends once: a second tap within the same start settles nothing.
class StageEndCall final : public FaultCall
{
public:
    std::vector<std::string> Endpoints() const override { return {}; }
    RefusalCodes Codes() const override { return {}; }
    Payment Pays() const override { return {.Gold = 200, .Gems = 20, .Experience = 40}; }

    void Prepare(FaultWorld& world) override
    {
        Quellmark::StageConfig first;
        first.Id = StageId;
        first.SortOrder = 1;
        first.FinalWaveIndex = 30;
        first.UnlockNextStageWave = 20;
        Quellmark::StageConfig second;
        second.Id = StageId + 1;
        second.SortOrder = 2;
        world.Configs().AddConfigs<Quellmark::StageConfig>([](const auto& row) { return row.Id; },
                                                           std::vector<Quellmark::StageConfig>{first, second});
        using Type = Quellmark::StageRewardType;
        world.Configs().AddConfigs<Quellmark::StageRewardConfig>(
            [](const auto& row) { return row.Id; },
            std::vector<Quellmark::StageRewardConfig>{{1, StageId, 5, Type::Gold, 200},
                                                      {2, StageId, 10, Type::Gem, 20},
                                                      {3, StageId, 12, Type::Experience, 40},
                                                      {4, StageId, 13, Type::Gold, 9000},
                                                      {5, StageId + 1, 1, Type::Gem, 9000}});
    }

    void Start(FaultWorld& world, FaultGame& game) override
    {
        _game = &game;
        _ended = false;
        _stages = std::make_unique<Quellmark::StageService>(&world.Configs(), game.stack.Data(), game.toasts,
                                                            game.localization, game.log, &game.redDots);
        _rewards = std::make_unique<Quellmark::StageRewardService>(&world.Configs(), game.granter, game.log);
    }

    void Stop() override
    {
        _rewards.reset();
        _stages.reset();
    }

    Engine::Task<bool> TapAsync() override
    {
        if (std::exchange(_ended, true))
            return Already();
        return Settle(_game, _stages.get(), _rewards.get());
    }
    Engine::Task<> EnterAsync() override { return Nothing(); }
    bool Offered(FaultWorld&) override { return _stages->GetHighestWaveForStage(StageId) < WaveReached; }
    bool Kept(FaultWorld&) override { return false; }

    void Check(FaultWorld&, int times, std::vector<std::string>& findings) override
    {
        const auto best = _stages->GetHighestWaveForStage(StageId);
        if ((best == WaveReached) != (times == 1))
            findings.push_back(
                fmt::format("the stage's best wave is {} after {} run{} paid", best, times, times == 1 ? "" : "s"));
    }

private:
    // The settlement's saving steps in the game-over flow's order, within one frame as there.
    static Engine::Task<bool> Settle(FaultGame* game, Quellmark::StageService* stages,
                                     Quellmark::StageRewardService* rewards)
    {
        const auto previousBest = stages->GetHighestWaveForStage(StageId);
        const auto& totals = rewards->ApplyGameOverRewards(StageId, WaveReached);
        game->log.Publish(Quellmark::RunEndedMessage{
            .StageId = StageId, .WaveReached = WaveReached, .PreviousBestWave = previousBest});
        stages->RecordWaveReached(StageId, WaveReached);
        co_return !totals.empty();
    }
    static Engine::Task<> Nothing() { co_return; }
    static Engine::Task<bool> Already() { co_return false; }

    FaultGame* _game = nullptr;
    std::unique_ptr<Quellmark::StageService> _stages;
    std::unique_ptr<Quellmark::StageRewardService> _rewards;
    bool _ended = false;
};

[[maybe_unused]] const bool Registered =
    FaultCalls::Register("stage.end", [] { return std::make_unique<StageEndCall>(); });

} // namespace
} // namespace Testing::Faults
