#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "game/contracts/flow/GameOverData.h"
#include "game/contracts/flow/IGameOverScreen.h"

#include <cstdint>
#include <memory>

namespace Quellmark::Contracts {
class IArkProgressService;
} // namespace Quellmark::Contracts

namespace Quellmark::Modes {

// An Ark stage's result on the result screen: the title line names the stage, and the screen leads on
// to the next stage, counting down to it by itself while auto-progress is on, or to the reward pick that
// a cleared stage owes in place of the lobby, and from there back to the lobby.
class ArkResultScreenSteps final : public Contracts::IResultScreenSteps,
                                   public std::enable_shared_from_this<ArkResultScreenSteps>
{
public:
    static constexpr std::int32_t ArkAutoCountdownSeconds = 3;

    explicit ArkResultScreenSteps(Contracts::GameOverData result);

    bool IsFailed() const override { return !_result.IsCleared; }
    void Open(std::shared_ptr<Contracts::IGameOverScreen> screen) override;
    void Stop() override { StopArkCountdown(); }

private:
    void OnArkActionClicked();
    void OnArkAutoProgressChanged(bool on);
    void StartArkCountdown();
    Engine::Task<> RunArkCountdownAsync(std::shared_ptr<Engine::CancellationSource> source);
    void StopArkCountdown();
    void StartNextArkStage();
    Engine::Task<> ShowRewardGachaAsync();

    Contracts::GameOverData _result;
    std::shared_ptr<Contracts::IGameOverScreen> _screen;
    std::shared_ptr<Contracts::IArkProgressService> _arkProgressService;
    std::shared_ptr<Engine::CancellationSource> _arkAutoCountdownCts;
    bool _arkBusy = false;
};

} // namespace Quellmark::Modes
