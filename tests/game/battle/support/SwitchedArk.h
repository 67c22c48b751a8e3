#pragma once

#include "game/contracts/modes/IArkSessionState.h"

namespace Testing {

// An Ark session that is on or off as the test says, with nothing else to it.
class SwitchedArk final : public Quellmark::Contracts::IArkSessionState
{
public:
    bool Active = false;
    bool IsActive() const override { return Active; }
    std::int32_t CurrentStage() const override { return 0; }
    void Begin(std::int32_t) override {}
    void End() override {}
    std::optional<std::int32_t> TryConsumeEndedStage() override { return std::nullopt; }
    const Quellmark::Contracts::ArkRunDiagnostics& RunDiagnostics() const override { return _diagnostics; }
    void SetRunDiagnostics(Quellmark::Contracts::ArkRunDiagnostics) override {}
    bool TryConsumeReturnToArkLobby() override { return false; }

private:
    Quellmark::Contracts::ArkRunDiagnostics _diagnostics;
};

} // namespace Testing
