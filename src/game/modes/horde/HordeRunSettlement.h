#pragma once

#include "engine/async/Task.h"
#include "game/contracts/flow/GameOverData.h"
#include "game/contracts/modes/IRunMode.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Quellmark {
struct HordeCombatSettingsConfig;
} // namespace Quellmark

namespace Quellmark::Contracts {
class IHordeSessionState;
struct HordeRunSnapshot;
} // namespace Quellmark::Contracts

namespace Quellmark::Modes {

// Settles a Horde run that ended: its score, whether it beats the record, and its run-end rewards; the
// result is cleared by the run's own record, not by how the battle ended, and shows no ad offer.
class HordeRunSettlement final
{
public:
    HordeRunSettlement() = delete;

    // Takes the run that the session ended, if any, at once; a frame later scores it, pays it, tells
    // the Horde service and gives the result screen's data. None when the session holds no ended run.
    static Engine::Task<std::optional<Contracts::GameOverData>>
    ShowHordeGameOverAsync(Contracts::RunSettlementServices services,
                           std::shared_ptr<Contracts::IHordeSessionState> horde);

    // The score of a run, in 64-bit sums of 32-bit factors.
    static std::int64_t ComputeScore(const HordeCombatSettingsConfig& settings,
                                     const Contracts::HordeRunSnapshot& snapshot);
};

} // namespace Quellmark::Modes
