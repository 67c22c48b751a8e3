#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quellmark::Contracts {

// What the game-over flow reports of the Ark run that ended last.
struct ArkRunDiagnostics
{
    // The end reason of a run whose last enemy fell.
    static constexpr std::string_view ClearReason = "clear";

    // ClearReason, "timeout", "bunker_dead" or "abort".
    std::string EndReason;
    float ElapsedSeconds = 0.0f;
    std::int32_t TotalToSpawn = 0;
    std::int32_t Spawned = 0;
    std::int32_t AliveCounter = 0;
    std::int32_t AliveFacades = 0;
    std::int32_t MindControlled = 0;
    std::int32_t Offscreen = 0;
    std::int32_t OutOfRange = 0;
    float MaxDistance = 0.0f;
    std::int32_t BunkerHp = 0;
    float SpeedMultiplier = 0.0f;
    // Equipped Ark unit ids joined by ",".
    std::string EquippedUnits;

    bool IsCleared() const { return EndReason == ClearReason; }
};

// Whether an Ark battle run is in progress and on which stage; every Ark battle service and decorator
// asks it before it acts.
class IArkSessionState
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkSessionState> Declared{"Quellmark.Contracts",
                                                                                  "IArkSessionState"};

    virtual ~IArkSessionState() = default;

    virtual bool IsActive() const = 0;
    virtual std::int32_t CurrentStage() const = 0;
    virtual void Begin(std::int32_t stageId) = 0;
    virtual void End() = 0;
    // The stage of the run that ended last, once.
    virtual std::optional<std::int32_t> TryConsumeEndedStage() = 0;
    virtual const ArkRunDiagnostics& RunDiagnostics() const = 0;
    virtual void SetRunDiagnostics(ArkRunDiagnostics diagnostics) = 0;
    virtual bool TryConsumeReturnToArkLobby() = 0;
};

} // namespace Quellmark::Contracts
