#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>
#include <optional>

namespace Quellmark::Contracts {

// The kills and cleared waves of the Horde run in progress; the Horde wave runner alone writes them.
class HordeRunCounters final
{
public:
    std::int32_t NormalKills = 0;
    // Elite and bounty enemies.
    std::int32_t EliteKills = 0;
    std::int32_t BossKills = 0;
    // The highest wave index cleared.
    std::int32_t ClearedWaves = 0;

    void Reset()
    {
        NormalKills = 0;
        EliteKills = 0;
        BossKills = 0;
        ClearedWaves = 0;
    }
};

// A finished Horde run, handed to the game-over flow.
struct HordeRunSnapshot
{
    std::int32_t ThemeId = 0;
    std::int32_t Difficulty = 0;
    std::int32_t StageConfigId = 0;
    std::int32_t NormalKills = 0;
    std::int32_t EliteKills = 0;
    std::int32_t BossKills = 0;
    std::int32_t ClearedWaves = 0;
    bool IsCleared = false;
};

// Whether a Horde run is in progress, what it plays and its counters; the finished run waits here for
// the game-over flow.
class IHordeSessionState
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IHordeSessionState> Declared{"Quellmark.Contracts",
                                                                                    "IHordeSessionState"};

    virtual ~IHordeSessionState() = default;

    virtual bool IsActive() const = 0;
    virtual std::int32_t ThemeId() const = 0;
    virtual std::int32_t Difficulty() const = 0;
    virtual std::int32_t StageConfigId() const = 0;
    virtual HordeRunCounters& Counters() = 0;
    virtual void Begin(std::int32_t themeId, std::int32_t difficulty, std::int32_t stageConfigId) = 0;
    virtual void End(bool isCleared) = 0;
    // The finished run, once.
    virtual std::optional<HordeRunSnapshot> TryConsumeEndedRun() = 0;
    virtual void MarkReturnToHordeLobby() = 0;
    virtual bool TryConsumeReturnToHordeLobby() = 0;
};

} // namespace Quellmark::Contracts
