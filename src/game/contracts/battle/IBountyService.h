#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark::Contracts {

// The player-summoned bounty enemies of a stage run: their summon cooldown and the account's highest
// wave.
class IBountyService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IBountyService> Declared{"Quellmark.Battle", "IBountyService"};

    virtual ~IBountyService() = default;

    // Resets the bounty state and starts the cooldown; a ready summon at once when told to skip it.
    virtual void StartSession(bool skipInitialCooldown) = 0;
    virtual void StopSession() = 0;
    virtual void Cleanup() = 0;
    virtual void Update(float deltaTime) = 0;
    // Raises the account's highest wave; true when it rose.
    virtual bool ProcessGameOver(std::int32_t waveReached) = 0;
};

} // namespace Quellmark::Contracts
