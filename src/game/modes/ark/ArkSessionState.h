#pragma once

#include "game/contracts/modes/IArkSessionState.h"

namespace Quellmark {

// Whether an Ark battle run is in progress, on which stage, what the run reported at its end, and
// whether the way back should lead to the Ark lobby.
class ArkSessionState final : public Contracts::IArkSessionState
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkSessionState> Declared{"Quellmark", "ArkSessionState"};
    static constexpr std::string_view LogTag = "[Ark]";

    bool IsActive() const override { return _isActive; }
    std::int32_t CurrentStage() const override { return _currentStage; }
    void Begin(std::int32_t stageId) override;
    void End() override;
    std::optional<std::int32_t> TryConsumeEndedStage() override;
    const Contracts::ArkRunDiagnostics& RunDiagnostics() const override { return _runDiagnostics; }
    void SetRunDiagnostics(Contracts::ArkRunDiagnostics diagnostics) override;
    bool TryConsumeReturnToArkLobby() override;

private:
    bool _isActive = false;
    std::int32_t _currentStage = 0;
    Contracts::ArkRunDiagnostics _runDiagnostics;
    std::int32_t _endedStage = 0;
    bool _returnToArkLobby = false;
};

// Always active, so that screens outside a battle can show Ark-mode numbers; it has no stage and
// never reports an ended run or a way back.
class ArkDisplaySessionState final : public Contracts::IArkSessionState
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkDisplaySessionState> Declared{"Quellmark",
                                                                                        "ArkDisplaySessionState"};

    bool IsActive() const override { return true; }
    std::int32_t CurrentStage() const override { return 0; }
    void Begin(std::int32_t) override {}
    void End() override {}
    std::optional<std::int32_t> TryConsumeEndedStage() override { return std::nullopt; }
    const Contracts::ArkRunDiagnostics& RunDiagnostics() const override { return _runDiagnostics; }
    void SetRunDiagnostics(Contracts::ArkRunDiagnostics diagnostics) override
    {
        _runDiagnostics = std::move(diagnostics);
    }
    bool TryConsumeReturnToArkLobby() override { return false; }

private:
    Contracts::ArkRunDiagnostics _runDiagnostics;
};

} // namespace Quellmark
