/*
 * Holds the run's stage from Begin to End, then gives out the ended stage and the way back once
 * each.
 */
#include "game/modes/ark/ArkSessionState.h"

#include <utility>

namespace Quellmark {

void ArkSessionState::Begin(std::int32_t stageId)
{
    _runDiagnostics = {};
    _endedStage = 0;
    _currentStage = stageId;
    _returnToArkLobby = true;
    _isActive = true;
}

void ArkSessionState::End()
{
    // A repeated End must not overwrite the ended stage, as the current stage is already 0 by
    // then.
    if (_isActive)
        _endedStage = _currentStage;
    _isActive = false;
    _currentStage = 0;
}

std::optional<std::int32_t> ArkSessionState::TryConsumeEndedStage()
{
    const auto ended = std::exchange(_endedStage, 0);
    if (ended > 0)
        return ended;
    return std::nullopt;
}

void ArkSessionState::SetRunDiagnostics(Contracts::ArkRunDiagnostics diagnostics)
{
    _runDiagnostics = std::move(diagnostics);
}

bool ArkSessionState::TryConsumeReturnToArkLobby()
{
    return std::exchange(_returnToArkLobby, false);
}

} // namespace Quellmark
