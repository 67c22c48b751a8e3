/*
 * Supplies the default settlement answer, an empty optional, which a derived mode can also return
 * from its own override.
 */
#include "game/contracts/modes/RunMode.h"

#include "game/contracts/flow/GameOverData.h"

namespace Quellmark::Contracts {

Engine::Task<std::optional<GameOverData>> RunMode::SettleOwnRunAsync(RunSettlementServices, bool)
{
    return LeaveToStageSettlement();
}

Engine::Task<std::optional<GameOverData>> RunMode::LeaveToStageSettlement()
{
    co_return std::nullopt;
}

} // namespace Quellmark::Contracts
