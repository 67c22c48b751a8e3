#pragma once

#include "engine/async/Task.h"
#include "game/contracts/flow/GameOverData.h"
#include "game/contracts/modes/IRunMode.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Quellmark {
struct ArkRunDiagnostics;
} // namespace Quellmark

namespace Quellmark::Contracts {
class IArkSessionState;
} // namespace Quellmark::Contracts

namespace Quellmark::Modes {

// Settles an Ark stage that ended: its clear rewards, then either the free reward pick (up to stage 20)
// or the way on to the next stage (past it, while the season runs), never both; the result is the Ark
// stage's, without the ad offer.
class ArkRunSettlement final
{
public:
    static constexpr std::int32_t ArkRewardGachaId = 1;
    static constexpr std::int32_t RewardGachaStageLimit = 20;

    ArkRunSettlement() = delete;

    // Takes the stage that the session ended, if any, at once; a frame later closes the Ark HUD, grants
    // the rewards and gives the result screen's data. None when the session holds no ended stage.
    static Engine::Task<std::optional<Contracts::GameOverData>>
    ShowArkGameOverAsync(Contracts::RunSettlementServices services, std::shared_ptr<Contracts::IArkSessionState> ark,
                         bool isCleared);

private:
    static bool TryPrepareArkRewardGacha(std::int32_t stageNumber);
    static bool CanContinueArk(const Tavrik::DataExtensions::IConfigsProvider* configs, std::int32_t stageNumber);
    static ArkRunDiagnostics DiagnosticsOf(const Contracts::IArkSessionState& ark);
};

} // namespace Quellmark::Modes
