#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/configs/EnemyConfigs.h"

#include <cstdint>
#include <vector>

namespace Quellmark::Contracts {

// The player-summoned bounty enemies of a stage run: the list that unlocks one after another over the
// player's career, the summon cooldown, and the account's highest wave.
class IBountyService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IBountyService> Declared{"Quellmark.Battle", "IBountyService"};

    virtual ~IBountyService() = default;

    virtual bool IsSummonReady() const = 0;
    // Seconds.
    virtual float CooldownRemaining() const = 0;
    // By sort index.
    virtual std::vector<BountyConfig> GetUnlockedBounties() const = 0;
    virtual std::vector<BountyConfig> GetAllBounties() const = 0;
    virtual bool IsBountyUnlocked(std::int32_t bountyId) const = 0;
    // The player's summon: refused silently, or with a toast when locked or cooling down.
    virtual void TrySummon(std::int32_t bountyId) = 0;
    // Summons without any check and leaves the cooldown alone.
    virtual void ForceSummon(std::int32_t bountyId) = 0;
    virtual void ResetCooldown() = 0;
    // Resets the bounty state and starts the cooldown; a ready summon at once when told to skip it.
    virtual void StartSession(bool skipInitialCooldown) = 0;
    virtual void StopSession() = 0;
    virtual void Cleanup() = 0;
    virtual void Update(float deltaTime) = 0;
    // Raises the account's highest wave; true when it rose.
    virtual bool ProcessGameOver(std::int32_t waveReached) = 0;
};

} // namespace Quellmark::Contracts
